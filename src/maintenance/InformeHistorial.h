// An item's history as the tools and the window show it: one entry per
// change, its head line (when, the item or case, what changed, who, from
// where) and, for an item, each value before and after, in the tool's
// language (FijarIdioma).
#pragma once

#include <string>

#include "db/Historial.h"

namespace tarvo::util {

std::string LineaHistorial(const historial::Entrada& p_Entrada);

}  // namespace tarvo::util
