// The amount of the program: a signed fixed-point number with four decimal
// places, held as a 64-bit count of ten-thousandths (the range runs from
// -922.337.203.685.477,5808 to 922.337.203.685.477,5807).
//
// Sums and differences are exact. Products are rounded to four decimals with
// exact integer arithmetic; quotients are computed in double precision and
// then rounded to four decimals. Every rounding of this type, to four
// decimals and to the two decimals of the text form and of cents, takes
// halves away from zero (2,00005 -> 2,0001; -2,00005 -> -2,0001).
//
// Faults (raised as Fallo, handled by the caller): a result outside the range
// is 6 "Desbordamiento", never a wrapped value; a quotient by zero is 11; a
// text that is not an amount is 13 "No coinciden los tipos".
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "formula/Regional.h"

namespace tarvo {

class Importe {
 public:
  static constexpr std::int64_t kEscala = 10000;  // ten-thousandths per unit

  constexpr Importe() = default;
  static constexpr Importe DeDiezmilesimas(std::int64_t diezmilesimas) {
    Importe i;
    i.valor_ = diezmilesimas;
    return i;
  }
  // An amount from a whole number of cents (12345 is 123,45) or of units.
  // Beyond the range: 6.
  static Importe DeCentimos(std::int64_t centimos);
  static Importe DeUnidades(std::int64_t unidades);

  constexpr std::int64_t Diezmilesimas() const { return valor_; }
  // The amount in whole cents, halves away from zero: 0,005 is 1, -0,004 is 0.
  // Always in range.
  std::int64_t Centimos() const;
  constexpr bool EsCero() const { return valor_ == 0; }
  constexpr bool EsNegativo() const { return valor_ < 0; }

  // The amount without its sign, and the amount negated. The most negative
  // amount has no positive counterpart: 6.
  Importe Absoluto() const { return EsNegativo() ? -*this : *this; }
  Importe operator-() const;

  friend Importe operator+(Importe a, Importe b);
  friend Importe operator-(Importe a, Importe b);
  friend Importe operator*(Importe a, Importe b);  // rounded to four decimals
  friend Importe operator/(Importe a, Importe b);  // double precision, rounded
  Importe& operator+=(Importe b) { return *this = *this + b; }
  Importe& operator-=(Importe b) { return *this = *this - b; }

  friend constexpr auto operator<=>(Importe a, Importe b) = default;
  friend constexpr bool operator==(Importe a, Importe b) = default;

  // The text form "###,###,###,##0.00": digits grouped in threes, at least
  // one integer digit, two decimals (halves away from zero) and a leading
  // minus sign for an amount that is negative at two decimals; with the
  // given separators, or those of the user's regional settings.
  std::string Texto(const Separadores& separadores) const;
  std::string Texto() const { return Texto(SeparadoresRegionales()); }

  // Reads an amount text back: blanks around it, an optional sign, digits
  // that may carry thousands separators between them, and optionally the
  // decimal separator followed by decimals (beyond four they are rounded).
  // Every text that Texto writes reads back exactly. Not an amount: 13;
  // beyond the range: 6.
  static Importe DesdeTexto(std::string_view texto, const Separadores& separadores);
  static Importe DesdeTexto(std::string_view texto) {
    return DesdeTexto(texto, SeparadoresRegionales());
  }

 private:
  std::int64_t valor_ = 0;
};

}  // namespace tarvo
