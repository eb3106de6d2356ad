#include "formula/Regional.h"

#include <locale>
#include <optional>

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

}  // namespace

Separadores SeparadoresDeLocale(const char* nombre) {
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

const Separadores& SeparadoresRegionales() {
  auto& en_uso = EnUso();
  if (!en_uso) en_uso = SeparadoresDeLocale("");
  return *en_uso;
}

Separadores FijarSeparadoresRegionales(const Separadores& separadores) {
  Separadores anterior = SeparadoresRegionales();
  EnUso() = separadores;
  return anterior;
}

}  // namespace tarvo
