/*
 * Picks one text of a pair: a language given by the caller decides, otherwise the run's, and
 * failing that the locale's.
 */
#include "core/Bilingue.h"

#include <cstdlib>
#include <string_view>

#include "core/Aplicacion.h"

namespace tarvo {

Idioma IdiomaDelEntorno() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* valor = std::getenv(variable);
    // The first non-empty variable decides alone, so LC_ALL=C hides LANG=eu_ES.
    if (valor == nullptr || *valor == '\0') continue;
    return std::string_view(valor).starts_with("eu") ? Idioma::Euskera : Idioma::Castellano;
  }
  return Idioma::Castellano;
}

Idioma IdiomaDeLosTextos() { return IdiomaAplicacion().value_or(IdiomaDelEntorno()); }

std::string Traducir(const Bilingue& texto) { return Traducir(texto, IdiomaDeLosTextos()); }

std::string Traducir(const Bilingue& texto, Idioma idioma) {
  return idioma == Idioma::Euskera ? texto.eus : texto.cas;
}

}  // namespace tarvo
