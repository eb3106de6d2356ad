// Loading of the PGC account master for a model from the write database
// ("BDE"): every row of [MAESTRO PGC] for the model, in account order, becomes
// an account of type "CUR" with an empty description, admitting a sign when
// its SIGNO, trimmed and upper-cased, is "S" (an empty or missing SIGNO does
// not). The start-up registers the master as "MAE_PGC" when this succeeds.
//
// A fault (no "BDE" or no open database behind it, a query that cannot be
// opened, a PARTIDA that is not a number) is shown in an information box
// titled "Funciones generales de colecciones:booCargarMaestroPGC" and makes
// the result false; an account that cannot be added (a second row for the
// same account) ends the load with false after the master's own box. The
// rows are closed in every case.
#pragma once

#include "core/Modelo.h"
#include "formula/clsMaestro.h"

namespace tarvo {

bool booCargarMaestroPGC(clsMaestro& p_Maestro, Modelo p_Modelo);

}  // namespace tarvo
