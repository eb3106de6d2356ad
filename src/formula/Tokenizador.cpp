#include "formula/Tokenizador.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/Atrapar.h"
#include "ui/Mostrando.h"

namespace tarvo {

namespace {

// What a character can be in a formula, looked up once per character.
enum Clase : unsigned char {
  kOtro,    // erroneous
  kCuerpo,  // digit, comma or item letter: part of a plain body
  kBlanco,
  kFinValor,  // V
  kSigno,     // + - * /
  kAbre,      // (
};

constexpr std::array<Clase, 256> TablaDeClases() {
  std::array<Clase, 256> t{};
  for (char c = '0'; c <= '9'; ++c) t[static_cast<unsigned char>(c)] = kCuerpo;
  for (char c : {',', 'P', 'N', 'A'}) t[static_cast<unsigned char>(c)] = kCuerpo;
  t[' '] = kBlanco;
  t['V'] = kFinValor;
  for (char c : {'+', '-', '*', '/'}) t[static_cast<unsigned char>(c)] = kSigno;
  t['('] = kAbre;
  return t;
}
constexpr std::array<Clase, 256> kClases = TablaDeClases();

Clase ClaseDe(char c) { return kClases[static_cast<unsigned char>(c)]; }

// An operand may begin (without a sign) with a digit, an item letter or an
// open bracket; not with a comma.
bool EsInicio(char c) { return c != ',' && (ClaseDe(c) == kCuerpo || c == '('); }

}  // namespace

const char* CortarOperando(std::string_view p_strCadena, std::int32_t& p_lngPos, char& p_chrSigno,
                           std::string_view& p_strCuerpo, std::string& p_strSinBlancos) {
  // Indexes here are 0-based; the end of text is told by index, so a NUL
  // inside the text is just an erroneous character.
  const char* const s = p_strCadena.data();
  const std::size_t largo = p_strCadena.size();
  std::size_t i = p_lngPos < 1 ? 0 : static_cast<std::size_t>(p_lngPos) - 1;
  p_strCuerpo = {};
  auto Volver = [&](const char* error) {
    if (error != nullptr) p_strCuerpo = {};
    // A text beyond the 32-bit range stops at its largest position rather
    // than wrap round to a negative one.
    constexpr std::size_t kUltima = std::numeric_limits<std::int32_t>::max();
    p_lngPos = static_cast<std::int32_t>(std::min(i + 1, kUltima));
    return error;
  };

  while (i < largo && s[i] == ' ') ++i;
  if (i >= largo) return Volver(kErrCaracterInicio);
  char signo = '+';
  char c = s[i];
  if (ClaseDe(c) == kSigno) {
    signo = c;
    ++i;
    while (i < largo && s[i] == ' ') ++i;
  } else if (!EsInicio(c)) {
    return Volver(kErrCaracterInicio);
  }
  p_chrSigno = signo;

  if (i < largo && s[i] == '(') {
    // A bracketed group, matched by depth; its inside is left unchecked for
    // the nested expression.
    const std::size_t apertura = i;
    int profundidad = 0;
    for (std::size_t j = apertura + 1; j < largo; ++j) {
      if (s[j] == '(') {
        ++profundidad;
      } else if (s[j] == ')') {
        if (profundidad == 0) {
          p_strCuerpo = std::string_view(s + apertura, j - apertura + 1);
          i = j + 1;
          return Volver(nullptr);
        }
        --profundidad;
      }
    }
    return Volver(kErrSinCierre);
  }

  // A plain body: digits, commas and the item letters, blanks dropped,
  // ended by a sign, the end of text or a V (which it keeps).
  const std::size_t inicio = i;
  bool con_blancos = false;
  for (; i < largo; ++i) {
    const Clase clase = ClaseDe(s[i]);
    if (clase == kCuerpo) continue;
    if (clase == kBlanco) {
      con_blancos = true;
    } else if (clase == kFinValor) {
      ++i;
      break;
    } else if (clase == kSigno) {
      break;
    } else {
      return Volver(kErrCaracterCuerpo);
    }
  }
  if (con_blancos) {
    p_strSinBlancos.clear();
    for (std::size_t j = inicio; j < i; ++j) {
      if (s[j] != ' ') p_strSinBlancos.push_back(s[j]);
    }
    p_strCuerpo = p_strSinBlancos;
  } else {
    p_strCuerpo = std::string_view(s + inicio, i - inicio);
  }
  if (p_strCuerpo.empty()) return Volver(kErrFaltaOperando);
  return Volver(nullptr);
}

const char* ExtraerOperando(std::string_view p_strCadena, std::int32_t& p_lngPos,
                            std::string& p_strOperando) {
  char signo = '+';
  std::string_view cuerpo;
  std::string sin_blancos;
  const char* error = CortarOperando(p_strCadena, p_lngPos, signo, cuerpo, sin_blancos);
  p_strOperando.clear();
  if (error == nullptr) {
    p_strOperando.push_back(signo);
    p_strOperando.append(cuerpo);
  }
  return error;
}

std::string strExtraerOperando(std::string_view p_strCadena, std::int32_t& p_lngPos,
                               std::string& p_strError) {
  std::string resultado;
  const char* error = ExtraerOperando(p_strCadena, p_lngPos, resultado);
  if (error != nullptr) {
    p_strError = error;
  } else {
    p_strError.clear();
  }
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
