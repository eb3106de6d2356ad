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
  std::size_t i = 0, fin = texto.size();
  while (i < fin && texto[i] == ' ') ++i;
  while (fin > i && texto[fin - 1] == ' ') --fin;

  bool negativo = false;
  if (i < fin && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';

  // Magnitude in ten-thousandths; beyond 2^63 it is only remembered as too
  // large, so the whole text is still checked before overflow is reported.
  constexpr Ancho kTope = kMaximo + 1;
  Ancho magnitud = 0;
  bool grande = false;
  bool digitos = false;
  auto Acumular = [&](char c) {
    if (!grande) magnitud = magnitud * 10 + (c - '0');
    if (magnitud > kTope) grande = true;
  };

  for (; i < fin; ++i) {
    char c = texto[i];
    if (EsDigito(c)) {
      Acumular(c);
      digitos = true;
    } else if (separadores.miles != '\0' && c == separadores.miles && digitos && i + 1 < fin &&
               EsDigito(texto[i + 1])) {
      // a thousands separator only between digits of the units
    } else {
      break;
    }
  }
  magnitud *= Importe::kEscala;

  if (i < fin && texto[i] == separadores.decimal) {
    ++i;
    Ancho peso = Importe::kEscala / 10;
    bool redondear = false;
    for (; i < fin && EsDigito(texto[i]); ++i) {
      int d = texto[i] - '0';
      if (peso > 0) {
        magnitud += d * peso;
        peso /= 10;
      } else if (peso == 0) {
        redondear = d >= 5;  // the fifth decimal decides, halves away from zero
        peso = -1;
      }
      digitos = true;
    }
    if (redondear) magnitud += 1;
  }
  if (i != fin || !digitos) throw Fallo::TiposNoCoinciden();
  if (grande) throw Fallo::Desbordamiento();
  return EnRango(negativo ? -magnitud : magnitud);
}

}  // namespace tarvo
