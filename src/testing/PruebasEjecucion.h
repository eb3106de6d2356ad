// The run's record as the registered parameter and configuration files give
// it now ("FPAR", "FINI"), read as the start-up reads them, for tests that
// call a step of the run without a start-up.
#pragma once

#include <string>

#include "config/LeerEjecucion.h"
#include "config/Perfil.h"
#include "config/clsFicheroIni.h"
#include "core/Ejecucion.h"

namespace tarvo::pruebas {

// The paths of both files over `base` (its action, language and model).
inline Ejecucion EjecucionRegistrada(const Ejecucion& base = {}) {
  Ejecucion ejecucion = base;
  const PerfilLeido parametros(FicheroParametros()->strFichero);
  LeerParametros(parametros, ejecucion);
  const std::string configuracion = FicheroConfiguracion()->strFichero;
  if (configuracion == parametros.Fichero()) {
    LeerConfiguracion(parametros, ejecucion);
  } else {
    LeerConfiguracion(PerfilLeido(configuracion), ejecucion);
  }
  return ejecucion;
}

}  // namespace tarvo::pruebas
