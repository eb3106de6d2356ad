-- Write database (TARVO_ESCRITURA.db): the items of each model with their
-- descriptions and formulas, the master of the accounts whose balances keep
-- their sign, and the catalogue of stored queries.

-- One row per form item of a model. CONTADOR is the row key the screens
-- update by; SQLite gives it when a row is inserted without one. A model
-- holds each item once.
CREATE TABLE CORRESPONDENCIA (
  CONTADOR INTEGER PRIMARY KEY,
  MODELO INTEGER NOT NULL,
  DES_CAS TEXT,
  DES_EUS TEXT,
  PARTIDA INTEGER NOT NULL,
  CALCULO TEXT
);
CREATE UNIQUE INDEX CORRESPONDENCIA_MODELO_PARTIDA ON CORRESPONDENCIA (MODELO, PARTIDA);

-- The PGC accounts of each model; SIGNO 'S' when the account's balance
-- keeps its sign.
CREATE TABLE [MAESTRO PGC] (
  MODELO INTEGER NOT NULL,
  PARTIDA INTEGER NOT NULL,
  SIGNO TEXT,
  PRIMARY KEY (MODELO, PARTIDA)
);

-- Stored queries: named SELECTs with named parameters (:name), kept in the
-- database itself. See doc/almacen.md.
CREATE TABLE TARVO_CONSULTAS (
  NOMBRE TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
  SQL TEXT NOT NULL
);

-- The identities every result of a model must satisfy whatever the balance,
-- checked after each conversion: both sides are item numbers joined by + and
-- - ("1900", "1110+1120+1130"), each the signed sum of what the items'
-- formulas give. A result that breaks one is still written, with a warning
-- that names the identity, its items and their amounts. See
-- doc/correspondencias.md.
CREATE TABLE IDENTIDAD (
  MODELO INTEGER NOT NULL,
  NUMERO INTEGER NOT NULL,
  DES_CAS TEXT NOT NULL,
  DES_EUS TEXT NOT NULL,
  IZQUIERDA TEXT NOT NULL,
  DERECHA TEXT NOT NULL,
  PRIMARY KEY (MODELO, NUMERO)
);
