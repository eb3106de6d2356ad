// Shared pieces of the database tests: a SQLite file made from SQL text, a
// fault check, and a small write database like the delivered one. Tests
// include it; the program never does.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "core/Coleccion.h"
#include "core/Fallo.h"

namespace tarvo::pruebas {

// Creates (or adds to) the SQLite file `ruta` by running `sql`.
inline void CrearBase(const std::string& ruta, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
            SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  std::string texto = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << texto;
}

// The write database's tables with a few rows of models 200 and 201.
inline const char* kEsquemaEscritura = R"sql(
CREATE TABLE CORRESPONDENCIA (CONTADOR INTEGER PRIMARY KEY, MODELO INTEGER NOT NULL,
  DES_CAS TEXT, DES_EUS TEXT, PARTIDA INTEGER NOT NULL, CALCULO TEXT);
CREATE UNIQUE INDEX CORRESPONDENCIA_MODELO_PARTIDA ON CORRESPONDENCIA (MODELO, PARTIDA);
CREATE TABLE [MAESTRO PGC] (MODELO INTEGER NOT NULL, PARTIDA INTEGER NOT NULL, SIGNO TEXT,
  PRIMARY KEY (MODELO, PARTIDA));
CREATE TABLE TARVO_CONSULTAS (NOMBRE TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, SQL TEXT NOT NULL);
INSERT INTO CORRESPONDENCIA (MODELO, DES_CAS, DES_EUS, PARTIDA, CALCULO) VALUES
  (200, 'Inmovilizado intangible', 'Ibilgetu ukiezina', 102, '+200+201'),
  (200, '  Activo  ', NULL, 101, '+100'),
  (201, 'Capital', 'Kapitala', 101, '+100-101');
INSERT INTO [MAESTRO PGC] VALUES (200, 100, 'S'), (200, 4300, NULL), (201, 5, '');
INSERT INTO TARVO_CONSULTAS VALUES ('PartidasDeModelo',
  'SELECT PARTIDA, SIGNO FROM [MAESTRO PGC] WHERE MODELO = :Modelo ORDER BY PARTIDA');
)sql";

// Runs `paso` and checks that it raises the fault (number, description).
inline void EsperarFallo(const std::function<void()>& paso, long numero,
                         const std::string& descripcion) {
  try {
    paso();
    ADD_FAILURE() << "no fault; expected " << numero << " " << descripcion;
  } catch (const Fallo& f) {
    EXPECT_EQ(f.Numero(), numero) << f.Descripcion();
    EXPECT_EQ(f.Descripcion(), descripcion);
  }
}

// The rows of a result as text: values joined by "|", rows by " / ".
inline std::string Filas(const Coleccion& datos) {
  std::string r;
  for (long i = 1; i <= datos.Count(); ++i) {
    if (i > 1) r += " / ";
    ColeccionPtr fila = datos.Sub(i);
    for (long j = 1; j <= fila->Count(); ++j) r += (j > 1 ? "|" : "") + fila->Texto(j);
  }
  return r;
}

}  // namespace tarvo::pruebas
