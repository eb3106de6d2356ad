// The program tarvo-util: see src/mantenimiento/Util.h.
#include "mantenimiento/Util.h"

int main(int argc, char** argv) { return tarvo::util::EjecutarUtil(argc, argv); }
