-- Schema version 1 of the write database: the history of every change to a
-- model's items and the reference cases. The program adds these tables to an
-- older write database the first time it opens it for writing (this same
-- text, compiled into the program), and PRAGMA user_version says which
-- version a database has. Every statement can run twice: an open that finds
-- the tables already there changes nothing. See doc/utilidades.md.

-- One row per change. CUANDO is UTC ("2027-01-04T09:30:00Z"). QUIEN is the
-- login name when one of the programs wrote, NULL when another SQLite
-- client did. ORIGEN: VENTANA (the configuration window), IMPORTAR (tarvo-util
-- importar, FICHERO the file imported), CASOS (tarvo-util casos), OTRO
-- (another client). CAMBIO: ALTA (an item added: no values before), BAJA (an
-- item removed: none after), CAMBIO (its descriptions or its formula), and
-- for the reference cases CASO_GUARDADO and CASO_ACEPTADO (PARTIDA NULL,
-- CASO the case's name).
CREATE TABLE IF NOT EXISTS TARVO_HISTORIAL (
  ID INTEGER PRIMARY KEY,
  CUANDO TEXT NOT NULL,
  QUIEN TEXT,
  ORIGEN TEXT NOT NULL,
  FICHERO TEXT,
  MODELO INTEGER NOT NULL,
  PARTIDA INTEGER,
  CASO TEXT,
  CAMBIO TEXT NOT NULL,
  DES_CAS_ANTES TEXT,
  DES_EUS_ANTES TEXT,
  CALCULO_ANTES TEXT,
  DES_CAS_DESPUES TEXT,
  DES_EUS_DESPUES TEXT,
  CALCULO_DESPUES TEXT
);
CREATE INDEX IF NOT EXISTS TARVO_HISTORIAL_PARTIDA ON TARVO_HISTORIAL (MODELO, PARTIDA, ID);

-- Who is writing, and from where: the programs put one row here at the start
-- of their own write transaction and take it out before they commit, so the
-- row is only ever seen by the triggers of that transaction. A committed
-- database holds no row, and another client's writes are recorded as OTRO.
CREATE TABLE IF NOT EXISTS TARVO_SESION (
  QUIEN TEXT,
  ORIGEN TEXT NOT NULL,
  FICHERO TEXT
);

CREATE TRIGGER IF NOT EXISTS TARVO_HISTORIAL_ALTA AFTER INSERT ON CORRESPONDENCIA
BEGIN
  INSERT INTO TARVO_HISTORIAL (CUANDO, QUIEN, ORIGEN, FICHERO, MODELO, PARTIDA, CAMBIO,
                               DES_CAS_DESPUES, DES_EUS_DESPUES, CALCULO_DESPUES)
  VALUES (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), (SELECT QUIEN FROM TARVO_SESION LIMIT 1),
          COALESCE((SELECT ORIGEN FROM TARVO_SESION LIMIT 1), 'OTRO'),
          (SELECT FICHERO FROM TARVO_SESION LIMIT 1), NEW.MODELO, NEW.PARTIDA, 'ALTA',
          NEW.DES_CAS, NEW.DES_EUS, NEW.CALCULO);
END;

CREATE TRIGGER IF NOT EXISTS TARVO_HISTORIAL_BAJA AFTER DELETE ON CORRESPONDENCIA
BEGIN
  INSERT INTO TARVO_HISTORIAL (CUANDO, QUIEN, ORIGEN, FICHERO, MODELO, PARTIDA, CAMBIO,
                               DES_CAS_ANTES, DES_EUS_ANTES, CALCULO_ANTES)
  VALUES (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), (SELECT QUIEN FROM TARVO_SESION LIMIT 1),
          COALESCE((SELECT ORIGEN FROM TARVO_SESION LIMIT 1), 'OTRO'),
          (SELECT FICHERO FROM TARVO_SESION LIMIT 1), OLD.MODELO, OLD.PARTIDA, 'BAJA',
          OLD.DES_CAS, OLD.DES_EUS, OLD.CALCULO);
END;

-- An update that keeps the item's model and number and changes a value.
CREATE TRIGGER IF NOT EXISTS TARVO_HISTORIAL_CAMBIO AFTER UPDATE ON CORRESPONDENCIA
WHEN OLD.MODELO IS NEW.MODELO AND OLD.PARTIDA IS NEW.PARTIDA
     AND (OLD.DES_CAS IS NOT NEW.DES_CAS OR OLD.DES_EUS IS NOT NEW.DES_EUS
          OR OLD.CALCULO IS NOT NEW.CALCULO)
BEGIN
  INSERT INTO TARVO_HISTORIAL (CUANDO, QUIEN, ORIGEN, FICHERO, MODELO, PARTIDA, CAMBIO,
                               DES_CAS_ANTES, DES_EUS_ANTES, CALCULO_ANTES,
                               DES_CAS_DESPUES, DES_EUS_DESPUES, CALCULO_DESPUES)
  VALUES (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), (SELECT QUIEN FROM TARVO_SESION LIMIT 1),
          COALESCE((SELECT ORIGEN FROM TARVO_SESION LIMIT 1), 'OTRO'),
          (SELECT FICHERO FROM TARVO_SESION LIMIT 1), NEW.MODELO, NEW.PARTIDA, 'CAMBIO',
          OLD.DES_CAS, OLD.DES_EUS, OLD.CALCULO, NEW.DES_CAS, NEW.DES_EUS, NEW.CALCULO);
END;

-- An update that moves a row to another model or item number: the item it
-- was is removed, the one it is now added.
CREATE TRIGGER IF NOT EXISTS TARVO_HISTORIAL_TRASLADO AFTER UPDATE ON CORRESPONDENCIA
WHEN OLD.MODELO IS NOT NEW.MODELO OR OLD.PARTIDA IS NOT NEW.PARTIDA
BEGIN
  INSERT INTO TARVO_HISTORIAL (CUANDO, QUIEN, ORIGEN, FICHERO, MODELO, PARTIDA, CAMBIO,
                               DES_CAS_ANTES, DES_EUS_ANTES, CALCULO_ANTES)
  VALUES (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), (SELECT QUIEN FROM TARVO_SESION LIMIT 1),
          COALESCE((SELECT ORIGEN FROM TARVO_SESION LIMIT 1), 'OTRO'),
          (SELECT FICHERO FROM TARVO_SESION LIMIT 1), OLD.MODELO, OLD.PARTIDA, 'BAJA',
          OLD.DES_CAS, OLD.DES_EUS, OLD.CALCULO);
  INSERT INTO TARVO_HISTORIAL (CUANDO, QUIEN, ORIGEN, FICHERO, MODELO, PARTIDA, CAMBIO,
                               DES_CAS_DESPUES, DES_EUS_DESPUES, CALCULO_DESPUES)
  VALUES (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), (SELECT QUIEN FROM TARVO_SESION LIMIT 1),
          COALESCE((SELECT ORIGEN FROM TARVO_SESION LIMIT 1), 'OTRO'),
          (SELECT FICHERO FROM TARVO_SESION LIMIT 1), NEW.MODELO, NEW.PARTIDA, 'ALTA',
          NEW.DES_CAS, NEW.DES_EUS, NEW.CALCULO);
END;

-- The reference cases: a balance file's lines (SALDOS, as the file gives
-- them, one per line) and, in TARVO_CASO_IMPORTE, the amount every item of
-- the model must give on them (IMPORTE in ten-thousandths). tarvo-util casos
-- guardar makes a case, casos comprobar converts every case of a model with
-- the formulas as they are now, casos aceptar takes the new amounts.
CREATE TABLE IF NOT EXISTS TARVO_CASOS (
  MODELO INTEGER NOT NULL,
  NOMBRE TEXT NOT NULL,
  SALDOS TEXT NOT NULL,
  PRIMARY KEY (MODELO, NOMBRE)
);
CREATE TABLE IF NOT EXISTS TARVO_CASO_IMPORTE (
  MODELO INTEGER NOT NULL,
  NOMBRE TEXT NOT NULL,
  PARTIDA INTEGER NOT NULL,
  IMPORTE INTEGER NOT NULL,
  PRIMARY KEY (MODELO, NOMBRE, PARTIDA)
);

PRAGMA user_version = 1;
