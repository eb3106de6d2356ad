#include "maintenance/Textos.h"

namespace tarvo::util {

namespace {
Idioma g_idioma = Idioma::Castellano;
}

void FijarIdioma(Idioma idioma) { g_idioma = idioma; }
Idioma IdiomaTextos() { return g_idioma; }
std::string Tr(const Texto& texto) { return Traducir(texto, g_idioma); }

}  // namespace tarvo::util
