/*
 * Turns a bilingual text into one string, leaving the choice to Traducir.
 */
#include "maintenance/Textos.h"

namespace tarvo::util {

std::string Tr(const Texto& texto) { return Traducir(texto); }

}  // namespace tarvo::util
