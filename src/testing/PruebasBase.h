// The one database fixture of the tests: SQLite files made from SQL text and
// SQL run on them from outside the program,
// the delivered schemas with the rows a test gives (items, accounts, the
// stand-in messages), a small write database like the delivered one, and the
// fault check (PruebasFallo.h). Tests include it; the program never does.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Coleccion.h"
#include "core/Fallo.h"
#include "db/BaseDatos.h"
#include "testing/Pruebas.h"
#include "testing/PruebasFallo.h"
#include "testing/PruebasMensajes.h"

namespace tarvo::pruebas {

// One row of CORRESPONDENCIA; a null formula is stored as NULL.
struct Partida {
  int modelo;
  int partida;
  const char* calculo;
};

// One row of [MAESTRO PGC].
struct Cuenta {
  int modelo;
  int cuenta;
  const char* signo;
};

// A quoted SQL literal of the text; NULL for none.
inline std::string Literal(const char* texto) {
  if (texto == nullptr) return "NULL";
  std::string s = "'";
  for (const char* p = texto; *p != '\0'; ++p) {
    if (*p == '\'') s.push_back('\'');
    s.push_back(*p);
  }
  return s + "'";
}

// Runs SQL text on the SQLite file `ruta` (made when missing) from outside
// the program, as the text stands; "" on success, else SQLite's message.
inline std::string EjecutarSql(const std::string& ruta, const std::string& sql) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string error;
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  } else {
    char* mensaje = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &mensaje) != SQLITE_OK) {
      error = mensaje ? mensaje : "error";
      sqlite3_free(mensaje);
    }
  }
  sqlite3_close(db);
  return error;
}

// One row of a query: each value as text, none for NULL.
using FilaSql = std::vector<std::optional<std::string>>;

// The rows of a query on the SQLite file `ruta`, opened read-only; none when
// the file or the query fails.
inline std::vector<FilaSql> ConsultarSql(const std::string& ruta, const std::string& sql) {
  std::vector<FilaSql> filas;
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      FilaSql fila;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const auto* t = sqlite3_column_text(st, i);
        if (t == nullptr) {
          fila.emplace_back();
        } else {
          fila.emplace_back(std::string(reinterpret_cast<const char*>(t),
                                        static_cast<std::size_t>(sqlite3_column_bytes(st, i))));
        }
      }
      filas.push_back(std::move(fila));
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return filas;
}

// Runs SQL text into a new database file; "" on success, else SQLite's message.
inline std::string CrearBaseSqlite(const std::string& ruta, const std::string& sql) {
  // One transaction, not synced: a test's database need not survive a crash.
  return EjecutarSql(ruta, "PRAGMA synchronous=OFF; BEGIN;\n" + sql + "\n;\nCOMMIT;");
}

// Creates (or adds to) the SQLite file `ruta` by running `sql`.
inline void CrearBase(const std::string& ruta, const std::string& sql) {
  ASSERT_EQ(CrearBaseSqlite(ruta, sql), "");
}

// Damages the write database `ruta` as a lost index row would, with SQLite's
// own pages: CORRESPONDENCIA's index is hidden from SQLite while `insercion`
// adds rows, so they are in the table only. Whatever reads the items by the
// index misses them; the check at open does not see it. "" or SQLite's error.
inline std::string AnadirSinIndice(const std::string& ruta, const std::string& insercion) {
  const std::string indice = "CORRESPONDENCIA_MODELO_PARTIDA";
  std::string error = CrearBaseSqlite(
      ruta,
      "PRAGMA writable_schema=ON; UPDATE sqlite_master SET type='table', name='OCULTO', "
      "tbl_name='OCULTO', sql='CREATE TABLE OCULTO(A)' WHERE name='" +
          indice + "'");
  if (error.empty()) error = CrearBaseSqlite(ruta, insercion);
  if (error.empty()) {
    error = CrearBaseSqlite(
        ruta,
        "PRAGMA writable_schema=ON; UPDATE sqlite_master SET "
        "type='index', name='" +
            indice + "', tbl_name='CORRESPONDENCIA', sql='CREATE UNIQUE INDEX " + indice +
            " ON CORRESPONDENCIA (MODELO, PARTIDA)' WHERE "
            "name='OCULTO'");
  }
  return error;
}

// Damages the index of CORRESPONDENCIA in `ruta` and keeps its count for
// model 200: the index loses item `perdida` of model 200 and gains, as item
// 9990 of model 200, the row of model 201's first item. The table is left as
// it was. Built with SQLite's own pages: the rows are changed while the index
// sees them, then changed back while it is hidden (AnadirSinIndice). "" or
// SQLite's error.
inline std::string IndiceConLaMismaCuenta(const std::string& ruta, int perdida) {
  const std::string p = std::to_string(perdida);
  std::string error = CrearBaseSqlite(
      ruta,
      "CREATE TABLE AJENA AS SELECT CONTADOR, PARTIDA FROM CORRESPONDENCIA WHERE MODELO=201 "
      "ORDER BY PARTIDA LIMIT 1;"
      "UPDATE CORRESPONDENCIA SET MODELO=200, PARTIDA=9990 WHERE CONTADOR=(SELECT CONTADOR FROM "
      "AJENA);"
      "CREATE TABLE PERDIDA AS SELECT * FROM CORRESPONDENCIA WHERE MODELO=200 AND PARTIDA=" +
          p +
          ";"
          "DELETE FROM CORRESPONDENCIA WHERE MODELO=200 AND PARTIDA=" +
          p);
  if (!error.empty()) return error;
  return AnadirSinIndice(
      ruta,
      "UPDATE CORRESPONDENCIA SET MODELO=201, PARTIDA=(SELECT PARTIDA FROM AJENA) WHERE "
      "CONTADOR=(SELECT CONTADOR FROM AJENA);"
      "INSERT INTO CORRESPONDENCIA SELECT * FROM PERDIDA; DROP TABLE PERDIDA; DROP TABLE AJENA");
}

// Drops the unique index of CORRESPONDENCIA in `ruta` and adds item `partida`
// of model 200 a second time. "" or SQLite's error.
inline std::string PartidaRepetida(const std::string& ruta, int partida) {
  return CrearBaseSqlite(ruta,
                         "DROP INDEX CORRESPONDENCIA_MODELO_PARTIDA; INSERT INTO CORRESPONDENCIA "
                         "(MODELO, PARTIDA, CALCULO) VALUES (200, " +
                             std::to_string(partida) + ", '+4300')");
}

// The schema a delivered database is built from ("bde" or "bdl").
inline std::string EsquemaEntregado(const char* carpeta) {
  return LeerFichero(std::string(TARVO_TEST_SRC_DIR) + "/data/" + carpeta + "/00_esquema.sql");
}

// The write database: the delivered schema with these rows.
inline std::string SqlEscritura(const std::vector<Partida>& partidas,
                                const std::vector<Cuenta>& cuentas) {
  std::string sql = EsquemaEntregado("bde");
  for (const auto& p : partidas) {
    sql += "INSERT INTO CORRESPONDENCIA (MODELO, PARTIDA, DES_CAS, DES_EUS, CALCULO) VALUES (" +
           std::to_string(p.modelo) + ", " + std::to_string(p.partida) + ", 'd', 'd', " +
           Literal(p.calculo) + ");\n";
  }
  for (const auto& c : cuentas) {
    sql += "INSERT INTO [MAESTRO PGC] (MODELO, PARTIDA, SIGNO) VALUES (" +
           std::to_string(c.modelo) + ", " + std::to_string(c.cuenta) + ", " + Literal(c.signo) +
           ");\n";
  }
  return sql;
}

// The read database: the delivered schema with the stand-in texts.
inline std::string SqlLectura() {
  std::string sql = EsquemaEntregado("bdl");
  for (const auto& m : kMensajesPrueba) {
    sql += std::string("INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES (") + Literal(m.grupo) +
           ", " + Literal(m.codigo) + ", " + Literal(m.texto) + ", " + Literal(m.texto) + ");\n";
  }
  return sql;
}

// The write database's tables with a few rows of models 200 and 201.
inline const std::string kEsquemaEscritura = EsquemaEntregado("bde") + R"sql(
INSERT INTO CORRESPONDENCIA (MODELO, DES_CAS, DES_EUS, PARTIDA, CALCULO) VALUES
  (200, 'Inmovilizado intangible', 'Ibilgetu ukiezina', 102, '+200+201'),
  (200, '  Activo  ', NULL, 101, '+100'),
  (201, 'Capital', 'Kapitala', 101, '+100-101');
INSERT INTO [MAESTRO PGC] VALUES (200, 100, 'S'), (200, 4300, NULL), (201, 5, '');
INSERT INTO TARVO_CONSULTAS VALUES ('PartidasDeModelo',
  'SELECT PARTIDA, SIGNO FROM [MAESTRO PGC] WHERE MODELO = :Modelo ORDER BY PARTIDA');
)sql";

// A test over a small write database like the delivered one
// (kEsquemaEscritura) in a fresh folder, with the scripted interface
// installed for the test's life.
class PruebaBaseEscritura : public ::testing::Test {
 protected:
  void SetUp() override { CrearBase(ruta_, kEsquemaEscritura); }

  GuionInstalado ui_;
  DirectorioTemporal dir_;
  std::string ruta_ = dir_ / "escritura.db";
};

// The same with the database open in `dtb_` (read-write, shared).
class PruebaBaseAbierta : public PruebaBaseEscritura {
 protected:
  void SetUp() override {
    PruebaBaseEscritura::SetUp();
    dtb_ = db::BaseDatos::Abrir(ruta_, false, false);
  }

  db::BaseDatosPtr dtb_;
};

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
