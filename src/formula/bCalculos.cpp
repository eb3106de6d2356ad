#include "formula/bCalculos.h"

#include <limits>

#include "core/Atrapar.h"

namespace tarvo {

namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }
bool EsLetraDePartida(char c) { return c == 'P' || c == 'N' || c == 'A'; }
bool EsSigno(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

}  // namespace

std::string strExtraerOperando(std::string_view p_strCadena, std::int32_t& p_lngPos,
                               std::string& p_strError) {
  const std::string_view s = p_strCadena;
  const auto largo = static_cast<std::int64_t>(s.size());
  std::int64_t pos = p_lngPos < 1 ? 1 : p_lngPos;
  // End of text is told by position, so a NUL inside the text is just an
  // erroneous character.
  auto Fin = [&] { return pos > largo; };
  auto Actual = [&] { return s[static_cast<std::size_t>(pos - 1)]; };
  auto SaltarBlancos = [&] {
    while (!Fin() && Actual() == ' ') ++pos;
  };
  auto Volver = [&](const char* error) {
    p_strError = error != nullptr ? error : "";
    p_lngPos = static_cast<std::int32_t>(pos);
  };

  p_strError.clear();
  SaltarBlancos();

  char signo = '+';
  if (Fin()) {
    Volver(kErrCaracterInicio);
    return {};
  }
  char c = Actual();
  if (EsSigno(c)) {
    signo = c;
    ++pos;
    SaltarBlancos();
  } else if (!(EsDigito(c) || EsLetraDePartida(c) || c == '(')) {
    Volver(kErrCaracterInicio);
    return {};
  }

  std::string resultado(1, signo);
  if (!Fin() && Actual() == '(') {
    // A bracketed group, matched by depth; its inside is left unchecked for
    // the nested expression.
    const std::int64_t apertura = pos;
    int profundidad = 0;
    for (std::int64_t i = apertura + 1; i <= largo; ++i) {
      char d = s[static_cast<std::size_t>(i - 1)];
      if (d == '(') {
        ++profundidad;
      } else if (d == ')') {
        if (profundidad == 0) {
          resultado.append(s.substr(static_cast<std::size_t>(apertura - 1),
                                    static_cast<std::size_t>(i - apertura + 1)));
          pos = i + 1;
          Volver(nullptr);
          return resultado;
        }
        --profundidad;
      }
    }
    Volver(kErrSinCierre);
    return {};
  }

  // A plain body: digits, commas and the item letters, blanks dropped,
  // ended by a sign, the end of text or a V (which it keeps).
  while (!Fin()) {
    c = Actual();
    if (c == ' ') {
      ++pos;
    } else if (EsSigno(c)) {
      break;
    } else if (EsDigito(c) || c == ',' || EsLetraDePartida(c)) {
      resultado.push_back(c);
      ++pos;
    } else if (c == 'V') {
      resultado.push_back(c);
      ++pos;
      break;
    } else {
      Volver(kErrCaracterCuerpo);
      return {};
    }
  }
  if (resultado.size() == 1) {
    Volver(kErrFaltaOperando);
    return {};
  }
  Volver(nullptr);
  return resultado;
}

std::string strExtraerOperando(std::string_view p_strCadena, std::int16_t& p_intPos,
                               std::string& p_strError) {
  std::int32_t pos = p_intPos;
  std::string resultado = strExtraerOperando(p_strCadena, pos, p_strError);
  constexpr std::int32_t kMaximo = std::numeric_limits<std::int16_t>::max();
  if (pos <= kMaximo) {
    p_intPos = static_cast<std::int16_t>(pos);
    return resultado;
  }
  // The position no longer fits: stop at the last one that does, rather than
  // hand back a wrapped position.
  p_intPos = kMaximo;
  p_strError = Fallo::Desbordamiento().Descripcion();
  Mostrando("Calculos:strExtraerOperando", [] { throw Fallo::Desbordamiento(); });
  return {};
}

}  // namespace tarvo
