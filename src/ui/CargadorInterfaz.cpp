/*
 * Chooses the interface for the run and installs it as the one Actual() returns. With a display it
 * tries a Qt module in the program's directory; if no interface comes of it, the console serves
 * instead. A failed load or a missing entry point leaves its reason in aviso.
 */
#include "ui/CargadorInterfaz.h"

#include <dlfcn.h>

#include <cstdlib>

#include "core/Aplicacion.h"
#include "ui/InterfazConsola.h"

namespace tarvo::ui {

bool HayDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (w != nullptr && *w != '\0');
}

CargadorInterfaz::~CargadorInterfaz() {
  // Only an interface that is still the installed one is withdrawn, so one installed later stays.
  // This runs before propia_ is destroyed, so Actual() is not left pointing at it.
  if (propia_ && &Actual() == propia_.get()) Instalar(nullptr);
  // The module stays mapped: Qt does not support being unloaded.
}

void CargadorInterfaz::Cargar(int argc, char** argv, std::string& aviso) {
  aviso.clear();
  if (HayDisplay()) {
    std::string ruta = DirectorioPrograma() + "/" + kModuloQt;
    void* modulo = dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (modulo == nullptr) {
      const char* e = dlerror();
      aviso = std::string("No se pudo cargar la interfaz gráfica: ") + (e != nullptr ? e : ruta);
    } else if (auto fabrica = reinterpret_cast<FabricaInterfaz>(dlsym(modulo, kFabricaQt))) {
      static int s_argc;
      s_argc = argc;
      propia_.reset(fabrica(&s_argc, argv));
      es_qt_ = propia_ != nullptr;
    } else {
      aviso = std::string("No se pudo cargar la interfaz gráfica: falta ") + kFabricaQt;
    }
  }
  if (!propia_) propia_ = std::make_unique<InterfazConsola>();
  Instalar(propia_.get());
}

}  // namespace tarvo::ui
