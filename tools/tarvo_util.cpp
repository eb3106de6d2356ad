// The program tarvo-util: see src/mantenimiento/Util.h.
#include "mantenimiento/Util.h"
#include "shell/Arranque.h"

int main(int argc, char** argv) {
  return tarvo::util::EjecutarUtil(argc, argv, tarvo::booPrepararAplicacion);
}
