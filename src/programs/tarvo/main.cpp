// The program: one argument, the path of the parameter file (or --help,
// --version; see Opciones.h).
#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "shell/Arranque.h"
#include "shell/Opciones.h"

int main(int argc, char** argv) {
  // A write past the file-size limit fails (EFBIG) and is undone like any
  // failed write, rather than killing the run half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  // A conversion allocates a few megabytes at most: the heap grows by a
  // megabyte at a time and is not given back until the end, instead of a
  // system call every few pages (untouched pages cost no memory).
  mallopt(M_TOP_PAD, 1 << 20);
  mallopt(M_TRIM_THRESHOLD, 8 << 20);
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  std::string linea_comandos;
  if (auto fin = tarvo::AtenderOpciones(argc, argv, stdout, stderr, linea_comandos)) return *fin;
  return tarvo::EjecutarPrograma(linea_comandos, argc, argv);
}
