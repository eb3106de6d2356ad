// The accounts of the sign master [MAESTRO PGC] for a model, as the
// correspondence window shows them in one box: message "F_PGC" "27", a line
// feed and a carriage return, and the accounts joined by "," without blanks,
// in the order the database returns them; message "28" alone when the master
// holds no account for the model. The sign flag is not consulted: every
// account the master holds for the model is listed.
//
// Faults are shown in an information box titled "F_PGC:ListaPartidasConSigno"
// and the procedure goes on with its next step.
#pragma once

#include <string>

#include "core/Modelo.h"

namespace tarvo {

// The text of the box for model p_Modelo, read from the write database "BDE".
std::string strTextoPartidasConSigno(Modelo p_Modelo);

// Shows that text in an information box titled "Zelveria".
void ListaPartidasConSigno(Modelo p_Modelo);

}  // namespace tarvo
