// Shared pieces of the conversion tests: the message texts a conversion
// shows, and the read and write databases made from the delivered schemas
// with the items, accounts and messages a test gives. Header-only; tests
// include it, the program never does.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "testing/Pruebas.h"
#include "testing/PruebasMensajes.h"

namespace tarvo::pruebas {

// Stand-ins for the message table's texts that a conversion may show.
inline constexpr TextoMensaje kMensajesConversion[] = {
    {"MAIN", "1", "No se ha podido leer el fichero de saldos de entrada."},
    {"MAIN", "2", "No se ha podido generar el fichero de resultados."},
    {"F_PGC", "31", "Número de cuenta no válido:"},
    {"F_PGC", "32", "Importe no válido en el saldo de la cuenta:"},
    {"F_PGC", "33", "Línea:"},
    {"F_PGC", "34", "La fórmula de una partida no es válida."},
    {"F_PGC", "35", "Partida: "},
    {"F_PGC", "36", "Fórmula: "},
    {"GLOBAL", "1", "Tipo de registro no registrado: "},
    {"GLOBAL", "4", "La fórmula no está compilada"},
    {"OPERANDO", "2", "Operando sin definir"},
    {"OPERANDO", "3", "El operando no comienza por un signo"},
    {"OPERANDO", "4", "El número de partida debe estar entre 0 y 9999"},
    {"OPERANDO", "5", "División por cero: el término vale 0"},
};

// The stand-in text of a message.
inline std::string TextoDe(const std::string& codigo, const std::string& grupo) {
  return TextoDe(kMensajesConversion, codigo, grupo);
}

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

inline std::string Literal(const char* texto) {
  if (texto == nullptr) return "NULL";
  std::string s = "'";
  for (const char* p = texto; *p != '\0'; ++p) {
    if (*p == '\'') s.push_back('\'');
    s.push_back(*p);
  }
  return s + "'";
}

// Runs SQL text into a new database file; "" on success, else SQLite's message.
inline std::string CrearBaseSqlite(const std::string& ruta, const std::string& sql) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string error;
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  } else {
    char* mensaje = nullptr;
    // One transaction, not synced: a test's database need not survive a crash.
    std::string todo = "PRAGMA synchronous=OFF; BEGIN;\n" + sql + "\nCOMMIT;";
    if (sqlite3_exec(db, todo.c_str(), nullptr, nullptr, &mensaje) != SQLITE_OK) {
      error = mensaje ? mensaje : "error";
      sqlite3_free(mensaje);
    }
  }
  sqlite3_close(db);
  return error;
}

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
  for (const auto& m : kMensajesConversion) {
    sql += std::string("INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES (") + Literal(m.grupo) +
           ", " + Literal(m.codigo) + ", " + Literal(m.texto) + ", " + Literal(m.texto) + ");\n";
  }
  return sql;
}

}  // namespace tarvo::pruebas
