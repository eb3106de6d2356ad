// The program: one argument, the path of the parameter file (or --help,
// --version; see Opciones.h). It carries its own C++ runtime, so it starts
// with fewer libraries to map; a run with a display is handed over at once to
// the windows program beside it (tarvo-ventanas), which loads the Qt module.
#include <csignal>
#include <cstdio>
#include <string>

#include "shell/Arranque.h"
#include "shell/Opciones.h"

int main(int argc, char** argv) {
  // A write past the file-size limit fails (EFBIG) and is undone like any
  // failed write, rather than killing the run half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string linea_comandos;
  if (auto fin = tarvo::AtenderOpciones(argc, argv, stdout, stderr, linea_comandos)) return *fin;
  return tarvo::EjecutarPrograma(linea_comandos, argc, argv, /*modulo_qt=*/false);
}
