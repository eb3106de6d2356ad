// The program tarvo-util: see src/maintenance/Util.h.
#include "maintenance/Util.h"

int main(int argc, char** argv) { return tarvo::util::EjecutarUtil(argc, argv); }
