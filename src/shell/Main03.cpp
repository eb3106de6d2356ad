#include "shell/Main03.h"

#include <cstdio>
#include <string>

#include "core/Aplicacion.h"
#include "ui/CargadorInterfaz.h"

namespace tarvo {

bool Main() {
  std::fputs("TARVO: el arranque todavía no está completo.\n", stderr);
  return false;
}

int EjecutarPrograma(int argc, char** argv) {
  std::string linea;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) linea.push_back(' ');
    linea.append(argv[i]);
  }
  FijarLineaComandos(linea);
  ui::CargadorInterfaz cargador;
  std::string aviso;
  cargador.Cargar(argc, argv, aviso);
  if (!aviso.empty()) std::fprintf(stderr, "%s\n", aviso.c_str());
  return Main() ? 0 : 1;
}

}  // namespace tarvo
