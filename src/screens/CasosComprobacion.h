// The reference cases under the window's formula check: when a case of the
// model no longer gives what it pinned, after the compile lines of the upper
// list a heading and, for each case, "sin cambios" or every item whose
// amount the formulas as they are now change, with both amounts and the
// formula, as tarvo-util casos comprobar lists them (a case that cannot be
// converted says why), the heading made current and scrolled into view.
// When every case gives what it pinned, nothing is added. Nothing is
// written.
#pragma once

#include "core/Modelo.h"

class QListWidget;

namespace tarvo::pantallas {

// Appends the cases' lines to the list; returns whether any case changed.
bool MostrarCasosCambiados(QListWidget& p_Lista, Modelo p_Modelo);

}  // namespace tarvo::pantallas
