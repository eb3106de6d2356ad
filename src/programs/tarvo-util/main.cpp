// The program tarvo-util: see src/maintenance/Util.h.
#include <csignal>

#include "maintenance/Util.h"

int main(int argc, char** argv) {
  // A write past the file-size limit fails (EFBIG) and is undone like any
  // failed write, rather than killing the run half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  return tarvo::util::EjecutarUtil(argc, argv);
}
