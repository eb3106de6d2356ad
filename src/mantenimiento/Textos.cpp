/*
 * Keeps one language for the whole process, Castilian until changed, and picks each text by it.
 */
#include "mantenimiento/Textos.h"

namespace tarvo::util {

namespace {
Idioma g_idioma = Idioma::Castellano;
}

void FijarIdioma(Idioma idioma) { g_idioma = idioma; }
Idioma IdiomaTextos() { return g_idioma; }
std::string Tr(const Texto& texto) { return g_idioma == Idioma::Euskera ? texto.eus : texto.cas; }

}  // namespace tarvo::util
