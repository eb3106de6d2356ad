// The program tarvo-lista-pdf: see ListaPdf.h beside this file.
#include <csignal>

#include "programs/tarvo-lista-pdf/ListaPdf.h"

int main(int argc, char** argv) {
  // A write past the file-size limit fails (EFBIG) and is undone like any
  // failed write, rather than killing the run half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  return tarvo::EjecutarListaPdf(argc, argv);
}
