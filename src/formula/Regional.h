// The user's regional settings for amount texts: the decimal separator and
// the thousands separator that amounts are written and read with (the value
// table keeps balances in that form, the screens show amounts in it).
//
// They come from the numeric category of the user's locale, read once on
// first use; a locale that is not installed falls back to the C locale
// (decimal point, no grouping). Tests set them explicitly so that they run
// with Spanish settings on any machine. Nothing here fails.
#pragma once

namespace tarvo {

struct Separadores {
  char decimal = '.';  // between the units and the decimals
  char miles = '\0';   // between groups of three digits; '\0' writes no grouping
  friend bool operator==(const Separadores&, const Separadores&) = default;
};

// Spanish settings: 1234.5 is written 1.234,50.
inline constexpr Separadores kSeparadoresEspanoles{',', '.'};
// The C locale: 1234.5 is written 1234.50.
inline constexpr Separadores kSeparadoresC{'.', '\0'};

// The separators of a named locale ("" for the user's own, from the
// environment); the C locale's when that locale cannot be made.
Separadores SeparadoresDeLocale(const char* nombre);

// The separators of the user's locale, named by the environment as the C
// library names it; the C locale and its UTF-8 variant are not loaded.
Separadores SeparadoresDelEntorno();

namespace detalle {
// The separators in use once known; null before the first use.
extern const Separadores* separadores_en_uso;
const Separadores& LeerSeparadoresRegionales();
}  // namespace detalle

// The separators in use: the user's locale, read once, unless set. Inline:
// every amount read or written asks for them.
inline const Separadores& SeparadoresRegionales() {
  const Separadores* en_uso = detalle::separadores_en_uso;
  return en_uso != nullptr ? *en_uso : detalle::LeerSeparadoresRegionales();
}

// Replaces the separators in use and returns the ones in use before.
Separadores FijarSeparadoresRegionales(const Separadores& separadores);

}  // namespace tarvo
