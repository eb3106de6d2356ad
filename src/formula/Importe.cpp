#include "formula/Importe.h"

#include <cmath>
#include <limits>

#include "core/Fallo.h"

namespace tarvo {

namespace {

using Ancho = __int128;

constexpr Ancho kMinimo = std::numeric_limits<std::int64_t>::min();
constexpr Ancho kMaximo = std::numeric_limits<std::int64_t>::max();

Importe EnRango(Ancho diezmilesimas) {
  if (diezmilesimas < kMinimo || diezmilesimas > kMaximo) throw Fallo::Desbordamiento();
  return Importe::DeDiezmilesimas(static_cast<std::int64_t>(diezmilesimas));
}

// n / d rounded to a whole number, halves away from zero. REQUIRES: d > 0.
Ancho DividirRedondeando(Ancho n, Ancho d) {
  Ancho q = n / d;
  Ancho r = n % d;
  if (r < 0) r = -r;
  if (2 * r >= d) q += n < 0 ? -1 : 1;
  return q;
}

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Importe Importe::DeCentimos(std::int64_t centimos) {
  return EnRango(static_cast<Ancho>(centimos) * (kEscala / 100));
}

Importe Importe::DeUnidades(std::int64_t unidades) {
  return EnRango(static_cast<Ancho>(unidades) * kEscala);
}

std::int64_t Importe::Centimos() const {
  return static_cast<std::int64_t>(DividirRedondeando(valor_, kEscala / 100));
}

Importe Importe::operator-() const { return EnRango(-static_cast<Ancho>(valor_)); }

Importe operator+(Importe a, Importe b) { return EnRango(static_cast<Ancho>(a.valor_) + b.valor_); }

Importe operator-(Importe a, Importe b) { return EnRango(static_cast<Ancho>(a.valor_) - b.valor_); }

Importe operator*(Importe a, Importe b) {
  // The exact product has eight decimals; back to four.
  return EnRango(DividirRedondeando(static_cast<Ancho>(a.valor_) * b.valor_, Importe::kEscala));
}

Importe operator/(Importe a, Importe b) {
  if (b.valor_ == 0) throw Fallo::DivisionPorCero();
  double cociente = static_cast<double>(a.valor_) / static_cast<double>(b.valor_);
  double diezmilesimas = std::round(cociente * static_cast<double>(Importe::kEscala));
  // 2^63 is the first double beyond the range on either side but the lowest.
  constexpr double kLimite = 9223372036854775808.0;
  if (!(diezmilesimas >= -kLimite && diezmilesimas < kLimite)) throw Fallo::Desbordamiento();
  return Importe::DeDiezmilesimas(static_cast<std::int64_t>(diezmilesimas));
}

std::string Importe::Texto(const Separadores& separadores) const {
  std::int64_t centimos = Centimos();
  // The magnitude of the most negative count of cents still fits unsigned.
  std::uint64_t magnitud = centimos < 0 ? 0 - static_cast<std::uint64_t>(centimos)
                                        : static_cast<std::uint64_t>(centimos);
  std::string enteros = std::to_string(magnitud / 100);
  std::string texto;
  texto.reserve(enteros.size() + enteros.size() / 3 + 5);
  if (centimos < 0) texto.push_back('-');
  for (std::size_t i = 0; i < enteros.size(); ++i) {
    if (i > 0 && separadores.miles != '\0' && (enteros.size() - i) % 3 == 0) {
      texto.push_back(separadores.miles);
    }
    texto.push_back(enteros[i]);
  }
  unsigned decimales = static_cast<unsigned>(magnitud % 100);
  texto.push_back(separadores.decimal);
  texto.push_back(static_cast<char>('0' + decimales / 10));
  texto.push_back(static_cast<char>('0' + decimales % 10));
  return texto;
}

Importe Importe::DesdeTexto(std::string_view texto, const Separadores& separadores) {
  const char* p = texto.data();
  const char* fin = p + texto.size();
  while (p < fin && *p == ' ') ++p;
  while (fin > p && fin[-1] == ' ') --fin;

  bool negativo = false;
  if (p < fin && (*p == '+' || *p == '-')) negativo = *p++ == '-';

  // Units are followed while they can still be in range (the range ends
  // below 10^15 units); past that the text is only remembered as too large,
  // so that the whole of it is still checked before overflow is reported.
  constexpr std::uint64_t kUnidadesSeguras = 100000000000000000;  // 10^17
  std::uint64_t unidades = 0;
  bool grande = false;
  bool digitos = false;
  const char miles = separadores.miles;
  for (; p < fin; ++p) {
    const char c = *p;
    if (EsDigito(c)) {
      if (unidades < kUnidadesSeguras) {
        unidades = unidades * 10 + static_cast<std::uint64_t>(c - '0');
      } else {
        grande = true;
      }
      digitos = true;
    } else if (miles != '\0' && c == miles && digitos && p + 1 < fin && EsDigito(p[1])) {
      // a thousands separator, only between digits of the units
    } else {
      break;
    }
  }

  std::int64_t fraccion = 0;
  if (p < fin && *p == separadores.decimal) {
    ++p;
    std::int64_t peso = Importe::kEscala / 10;
    for (; p < fin && EsDigito(*p); ++p) {
      const int d = *p - '0';
      if (peso > 0) {
        fraccion += d * peso;
        peso /= 10;
      } else if (peso == 0) {
        if (d >= 5) ++fraccion;  // the fifth decimal decides, halves away from zero
        peso = -1;
      }
      digitos = true;
    }
  }
  if (p != fin || !digitos) throw Fallo::TiposNoCoinciden();
  if (grande) throw Fallo::Desbordamiento();
  Ancho magnitud = static_cast<Ancho>(unidades) * Importe::kEscala + fraccion;
  return EnRango(negativo ? -magnitud : magnitud);
}

}  // namespace tarvo
