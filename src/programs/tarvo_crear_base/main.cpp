// tarvo_crear_base DESTINO FICHERO.sql...
// Builds the database DESTINO from the SQL files, in the order given. Exit
// status 0 on success; on any error it prints the file, the line and the
// statement, leaves no database at DESTINO and exits 1.
#include <cstdio>
#include <string>
#include <vector>

#include "programs/tarvo_crear_base/ConstructorBase.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("uso: tarvo_crear_base DESTINO FICHERO.sql...\n", stderr);
    return 2;
  }
  std::vector<std::string> ficheros(argv + 2, argv + argc);
  std::string error;
  if (!tarvo::herramientas::ConstruirBase(argv[1], ficheros, error)) {
    std::fprintf(stderr, "tarvo_crear_base: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
