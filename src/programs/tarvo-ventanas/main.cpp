// The windows program: the program itself over the shared C++ runtime, which
// loads the Qt module when a display is there. The batch program hands every
// run with a display over to it with the same arguments.
#include <csignal>
#include <cstdio>
#include <string>

#include "shell/Arranque.h"
#include "shell/Opciones.h"

int main(int argc, char** argv) {
  // As the batch program: a write past the file-size limit fails (EFBIG).
  std::signal(SIGXFSZ, SIG_IGN);
  std::string linea_comandos;
  if (auto fin = tarvo::AtenderOpciones(argc, argv, stdout, stderr, linea_comandos)) return *fin;
  return tarvo::EjecutarPrograma(linea_comandos, argc, argv, /*modulo_qt=*/true);
}
