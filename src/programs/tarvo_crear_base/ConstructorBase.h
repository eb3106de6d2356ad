// Builds a delivered database from SQL text files at build time: the
// statements of each file, in the order given, one by one, into a new
// temporary database that takes the final name only when every statement
// succeeded. Kept apart from the program: it links SQLite only.
//
// On failure nothing is left at the final name (an older database there is
// removed too, so no stale data survives a broken build) and the error names
// the file, the line where the failing statement begins, SQLite's message and
// the statement itself.
#pragma once

#include <string>
#include <vector>

namespace tarvo::herramientas {

// One statement of a file and the line (1-based) where its text begins.
struct Sentencia {
  std::string texto;
  int linea;
};

// Splits SQL text into complete statements (as sqlite3_complete sees them:
// semicolons inside quotes, comments and trigger bodies do not end one).
// Blank space and comments between statements are dropped. Text left after
// the last complete statement that is not blank or a comment is returned in
// `resto`, with its line in `linea_resto`.
std::vector<Sentencia> Partir(const std::string& sql, std::string& resto, int& linea_resto);

// Builds `destino` from `ficheros`. True on success; on failure `error`
// holds the report and no database is left at `destino`.
bool ConstruirBase(const std::string& destino, const std::vector<std::string>& ficheros,
                   std::string& error);

}  // namespace tarvo::herramientas
