// The run's record (core/Ejecucion.h) filled from the two registered profile
// files, each key read as clsFicheroIni reads it: the parameter file's
// action and paths, the configuration file's database and backup paths.
//
// The start-up reads each file once, checks what it read (the parameters in
// shell/CargarParametros.h, the paths the run writes in shell/Arranque.cpp)
// and hands the record it checked to the run: nothing after the start-up
// reads the files again.
//
// On failure: raises the registry's faults (no "FPAR" or "FINI"); a key that
// cannot be read reads "" as clsFicheroIni says.
#pragma once

#include <optional>
#include <string>

#include "core/Ejecucion.h"

namespace tarvo {

class PerfilLeido;

// The paths of the parameter file ("FPAR"), from `leido`, one read of it;
// the action, the language and the model are left to the caller's checks.
void LeerParametros(const PerfilLeido& leido, Ejecucion& ejecucion);

// The configuration file's paths ("FINI"), from `leido`, one read of it.
void LeerConfiguracion(const PerfilLeido& leido, Ejecucion& ejecucion);

// The language the parameter file `fichero` gives (IDIOMA, "C" or "E" as
// the start-up checks it), from one read of it; none when it gives none or
// cannot be read. For what a tool says before it starts up (its help).
std::optional<Idioma> IdiomaDeParametros(const std::string& fichero);

}  // namespace tarvo
