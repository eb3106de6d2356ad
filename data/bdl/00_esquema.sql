-- Read database (TARVO_LECTURA.db): the message table the message server
-- loads at start-up, and the catalogue of stored queries.

-- Every caption and user message, by group (GRP) and code (NDX), in
-- Castilian (CAS) and Basque (EUS). Groups and codes are texts and compare
-- without regard to letter case, as the program looks them up.
CREATE TABLE T_MENSAJES (
  GRP TEXT NOT NULL COLLATE NOCASE,
  NDX TEXT NOT NULL COLLATE NOCASE,
  CAS TEXT,
  EUS TEXT,
  PRIMARY KEY (GRP, NDX)
);

-- Stored queries: named SELECTs with named parameters (:name), kept in the
-- database itself. See doc/almacen.md.
CREATE TABLE TARVO_CONSULTAS (
  NOMBRE TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
  SQL TEXT NOT NULL
);
