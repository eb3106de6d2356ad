// The program tarvo-util: see src/mantenimiento/Util.h.
#include <csignal>

#include "mantenimiento/Util.h"
#include "shell/Arranque.h"

int main(int argc, char** argv) {
  // A write past the file-size limit fails (EFBIG) and is undone like any
  // failed write, rather than killing the run half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  return tarvo::util::EjecutarUtil(argc, argv, tarvo::booPrepararAplicacion);
}
