// A database the fuzz targets fill: one SQLite file of the process, opened
// once through the program's own storage, whose table is emptied and filled
// again for every input. Values come from the input as NULL, whole numbers
// or texts of any bytes, and reach the SQL only as numbers and hexadecimal
// literals.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Apoyo.h"
#include "db/BaseDatos.h"

namespace tarvo::fuzz {

// One value of a row: none for NULL.
struct Valor {
  bool nulo = true;
  bool numero = false;
  std::int64_t entero = 0;
  std::string texto;  // the text, or the number's decimal form
};

// Takes a value off the front of the input: a kind byte, then for a number
// 8 bytes, for a text a length byte and that many bytes.
inline Valor TomarValor(std::string_view& resto) {
  Valor v;
  if (resto.empty()) return v;
  const auto tipo = static_cast<unsigned char>(resto[0]) % 4;
  resto.remove_prefix(1);
  if (tipo == 0) return v;
  v.nulo = false;
  if (tipo == 1) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8 && !resto.empty(); ++i) {
      bits = (bits << 8) | static_cast<unsigned char>(resto[0]);
      resto.remove_prefix(1);
    }
    v.numero = true;
    v.entero = static_cast<std::int64_t>(bits);
    v.texto = std::to_string(v.entero);
    return v;
  }
  if (tipo == 2) {
    // A small number, so that rows meet on the same keys often.
    v.numero = true;
    v.entero = resto.empty() ? 0 : static_cast<unsigned char>(resto[0]) % 16;
    if (!resto.empty()) resto.remove_prefix(1);
    v.texto = std::to_string(v.entero);
    return v;
  }
  std::size_t largo = resto.empty() ? 0 : static_cast<unsigned char>(resto[0]) % 24;
  if (!resto.empty()) resto.remove_prefix(1);
  largo = std::min(largo, resto.size());
  v.texto = std::string(resto.substr(0, largo));
  resto.remove_prefix(largo);
  return v;
}

inline std::string Literal(const Valor& v) {
  if (v.nulo) return "NULL";
  if (v.numero) return v.texto;
  std::string hex = "CAST(X'";
  char par[3];
  for (unsigned char c : v.texto) {
    std::snprintf(par, sizeof par, "%02X", c);
    hex += par;
  }
  return hex + "' AS TEXT)";
}

// Creates the file with `esquema` (tables without column types, so every
// value keeps the kind it was given) and opens it through the storage.
inline db::BaseDatosPtr AbrirBase(const char* nombre, const char* esquema) {
  const std::string ruta = Carpeta() + "/" + nombre;
  sqlite3* db = nullptr;
  if (sqlite3_open(ruta.c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db, esquema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::abort();
  }
  sqlite3_close(db);
  auto base = db::BaseDatos::Abrir(ruta, true, false);
  // Each input empties and fills the table again, a statement at a time:
  // kept in memory, not synced, as nothing of it has to survive the process.
  base->Ejecutar("PRAGMA journal_mode=MEMORY");
  base->Ejecutar("PRAGMA synchronous=OFF");
  return base;
}

}  // namespace tarvo::fuzz
