#include "formula/Regional.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <locale>
#include <optional>
#include <string_view>

namespace tarvo {

namespace {

std::optional<Separadores>& EnUso() {
  static std::optional<Separadores> en_uso;
  return en_uso;
}

// A single byte that cannot stand alone in a UTF-8 text (the first byte of a
// separator that the locale writes with several bytes, such as a narrow
// no-break space) is written as a plain blank.
char SeparadorEscribible(char c) { return static_cast<unsigned char>(c) >= 0x80 ? ' ' : c; }

// The separators as the C++ library's numeric facet of the whole locale
// gives them, for a locale whose thousands separator takes several bytes
// (the facet narrows it to one).
Separadores SeparadoresDelFacet(const char* nombre) {
  Separadores s = kSeparadoresC;
  try {
    std::locale locale(nombre);
    const auto& numeros = std::use_facet<std::numpunct<char>>(locale);
    s.decimal = SeparadorEscribible(numeros.decimal_point());
    s.miles = numeros.grouping().empty() ? '\0' : SeparadorEscribible(numeros.thousands_sep());
  } catch (...) {
    return kSeparadoresC;
  }
  // Amounts must read back as they were written: a separator that cannot be
  // told from the decimal one, or no decimal separator at all, is not usable.
  if (s.decimal == '\0' || s.decimal == ' ') s = kSeparadoresC;
  if (s.miles == s.decimal) s.miles = '\0';
  return s;
}

// The name the numeric category takes from the environment, as the C
// library resolves it: LC_ALL, then LC_NUMERIC, then LANG, the first that is
// set and not empty; "C" when none is.
const char* NombreNumericoDelEntorno() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* valor = std::getenv(variable);
    if (valor != nullptr && valor[0] != '\0') return valor;
  }
  return "C";
}

// The C locale and the C library's UTF-8 variant of it share their numeric
// category (a decimal point, no grouping): nothing to load for them.
bool EsNumericoC(std::string_view nombre) {
  return nombre == "C" || nombre == "POSIX" || nombre == "C.UTF-8" || nombre == "C.utf8";
}

}  // namespace

Separadores SeparadoresDelEntorno() {
  const char* nombre = NombreNumericoDelEntorno();
  if (EsNumericoC(nombre)) return kSeparadoresC;
  return SeparadoresDeLocale(nombre);
}

// Only the numeric category of the locale is loaded: the separators are all
// that amounts need, and loading every category costs a file each. The
// values are the ones the C++ numeric facet gives: the first byte of the
// decimal point, the thousands separator only when the locale groups digits.
Separadores SeparadoresDeLocale(const char* nombre) {
  locale_t numerico = ::newlocale(LC_NUMERIC_MASK, nombre, static_cast<locale_t>(nullptr));
  if (numerico == static_cast<locale_t>(nullptr)) return kSeparadoresC;
  const char* decimal = ::nl_langinfo_l(DECIMAL_POINT, numerico);
  const char* miles = ::nl_langinfo_l(THOUSANDS_SEP, numerico);
  const char* agrupacion = ::nl_langinfo_l(GROUPING, numerico);
  const bool miles_de_varios_bytes = miles != nullptr && miles[0] != '\0' && miles[1] != '\0';
  Separadores s = kSeparadoresC;
  s.decimal = decimal != nullptr ? SeparadorEscribible(decimal[0]) : '\0';
  const bool agrupa =
      miles != nullptr && miles[0] != '\0' && agrupacion != nullptr && std::strlen(agrupacion) > 0;
  s.miles = agrupa ? SeparadorEscribible(miles[0]) : '\0';
  ::freelocale(numerico);
  if (miles_de_varios_bytes) return SeparadoresDelFacet(nombre);
  if (s.decimal == '\0' || s.decimal == ' ') s = kSeparadoresC;
  if (s.miles == s.decimal) s.miles = '\0';
  return s;
}

namespace detalle {

const Separadores* separadores_en_uso = nullptr;

const Separadores& LeerSeparadoresRegionales() {
  auto& en_uso = EnUso();
  if (!en_uso) en_uso = SeparadoresDelEntorno();
  separadores_en_uso = &*en_uso;
  return *en_uso;
}

}  // namespace detalle

Separadores FijarSeparadoresRegionales(const Separadores& separadores) {
  Separadores anterior = SeparadoresRegionales();
  EnUso() = separadores;
  detalle::separadores_en_uso = &*EnUso();
  return anterior;
}

}  // namespace tarvo
