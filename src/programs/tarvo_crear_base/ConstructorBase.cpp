/*
 * Cuts SQL text into statements with sqlite3_complete and runs them one at a time into a file
 * named after the destination plus ".tmp". ConstruirBase reads each file whole, passes it to
 * Partir and executes what comes back; text that Partir leaves over is an error. Closing the
 * database and renaming it come last, and every failure goes through one lambda that deletes both
 * files.
 */
#include "programs/tarvo_crear_base/ConstructorBase.h"

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace tarvo::herramientas {

namespace {

// The position of the first character at or after `pos` that is neither
// blank nor part of a comment; text.size() when there is none.
std::size_t SaltarBlancos(const std::string& text, std::size_t pos) {
  while (pos < text.size()) {
    char c = text[pos];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      ++pos;
    } else if (text.compare(pos, 2, "--") == 0) {
      std::size_t fin = text.find('\n', pos);
      pos = fin == std::string::npos ? text.size() : fin + 1;
    } else if (text.compare(pos, 2, "/*") == 0) {
      std::size_t fin = text.find("*/", pos + 2);
      pos = fin == std::string::npos ? text.size() : fin + 2;
    } else {
      break;
    }
  }
  return pos;
}

struct Cerrar {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};

void Borrar(const std::string& ruta) {
  std::remove(ruta.c_str());
  std::remove((ruta + "-journal").c_str());
}

}  // namespace

std::vector<Sentencia> Partir(const std::string& sql, std::string& resto, int& linea_resto) {
  std::vector<Sentencia> sentencias;
  int linea = 1;  // line of position `contado`
  std::size_t contado = 0;
  auto linea_de = [&](std::size_t pos) {
    // The count resumes where the last call stopped, so each newline is counted once. This needs
    // positions asked for in ascending order.
    for (; contado < pos; ++contado) linea += sql[contado] == '\n' ? 1 : 0;
    return linea;
  };
  std::size_t inicio = SaltarBlancos(sql, 0);
  for (std::size_t pos = sql.find(';', inicio); pos != std::string::npos;
       pos = sql.find(';', pos + 1)) {
    std::string candidata = sql.substr(inicio, pos + 1 - inicio);
    // A semicolon inside a quoted text gives an incomplete candidate: inicio stays and the next
    // semicolon extends it. For VALUES ('a;b'); the first try ends at "('a;" and the second is
    // whole.
    if (!sqlite3_complete(candidata.c_str())) continue;
    sentencias.push_back({std::move(candidata), linea_de(inicio)});
    inicio = SaltarBlancos(sql, pos + 1);
    if (inicio >= sql.size()) break;
    // The loop searches from pos + 1, which is inicio, so semicolons in the skipped comments are
    // not seen.
    pos = inicio - 1;
  }
  resto.clear();
  linea_resto = 0;
  if (inicio < sql.size()) {
    resto = sql.substr(inicio);
    linea_resto = linea_de(inicio);
  }
  return sentencias;
}

bool ConstruirBase(const std::string& destino, const std::vector<std::string>& ficheros,
                   std::string& error) {
  const std::string temporal = destino + ".tmp";
  auto fallar = [&](std::string mensaje) {
    error = std::move(mensaje);
    Borrar(temporal);
    Borrar(destino);
    return false;
  };
  if (ficheros.empty()) return fallar("no se ha indicado ningún fichero SQL");
  // Tables left in the file by an interrupted build would make CREATE TABLE fail.
  Borrar(temporal);

  sqlite3* crudo = nullptr;
  int rc = sqlite3_open_v2(temporal.c_str(), &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  // SQLite can hand out a handle even when opening fails, so it is owned before rc is looked at.
  std::unique_ptr<sqlite3, Cerrar> db(crudo);
  if (rc != SQLITE_OK)
    return fallar(temporal + ": " + (crudo ? sqlite3_errmsg(crudo) : sqlite3_errstr(rc)));
  // A database being built is thrown away on any error: no journal needed.
  sqlite3_exec(db.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr,
               nullptr);

  for (const std::string& fichero : ficheros) {
    std::ifstream f(fichero, std::ios::binary);
    if (!f) return fallar(fichero + ": no se puede leer el fichero");
    std::string sql((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::string resto;
    int linea_resto = 0;
    for (const Sentencia& s : Partir(sql, resto, linea_resto)) {
      char* mensaje = nullptr;
      if (sqlite3_exec(db.get(), s.texto.c_str(), nullptr, nullptr, &mensaje) != SQLITE_OK) {
        std::string texto = mensaje ? mensaje : sqlite3_errmsg(db.get());
        sqlite3_free(mensaje);
        return fallar(fichero + ":" + std::to_string(s.linea) + ": " + texto + "\n    " + s.texto);
      }
    }
    if (!resto.empty())
      return fallar(fichero + ":" + std::to_string(linea_resto) +
                    ": instrucción sin terminar (falta ';')\n    " + resto);
  }
  // The handle is closed before the rename, so the final name is given to a finished file.
  db.reset();
  if (std::rename(temporal.c_str(), destino.c_str()) != 0)
    return fallar(destino + ": no se puede crear el fichero");
  return true;
}

}  // namespace tarvo::herramientas
