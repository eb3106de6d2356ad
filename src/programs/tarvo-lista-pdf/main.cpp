// The program tarvo-lista-pdf: see ListaPdf.h beside this file.
#include "programs/tarvo-lista-pdf/ListaPdf.h"

int main(int argc, char** argv) { return tarvo::EjecutarListaPdf(argc, argv); }
