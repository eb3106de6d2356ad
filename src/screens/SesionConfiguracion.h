// The configuration session the Qt interface opens: the correspondence window,
// shown until it closes.
#pragma once

#include "core/Modelo.h"

namespace tarvo::pantallas {

// Loads the correspondence window on `modelo` and runs its event loop until
// Salir closes it. False when the window could not fill its grid (it has then
// closed itself and said why): the run failed.
bool AbrirConfiguracion(Modelo modelo);

}  // namespace tarvo::pantallas
