#include "formula/ClsExpresion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/Atrapar.h"
#include "core/Texto.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/LecturaPartida.h"
#include "formula/Tokenizador.h"
#include "messages/ClavesMensaje.h"
#include "messages/clsGesMSG.h"
#include "ui/Mostrando.h"

namespace tarvo {

namespace {

constexpr const char* kTituloCompilar = "Expresion:booCompilar";
constexpr const char* kTituloEvaluar = "Expresion:curEvaluarExpresion";
// Where a constant that does not convert is shown, as an operand alone shows it.
constexpr const char* kTituloOperando = "Operando:curEvaluarOperando";

// A fault position as the 16-bit value it is kept in. Within the length
// limit only one position does not fit: one past the end of a formula of
// exactly 32767 characters, which is given as its last character.
std::int16_t Posicion(std::int64_t posicion) {
  return static_cast<std::int16_t>(
      std::clamp<std::int64_t>(posicion, 0, std::numeric_limits<std::int16_t>::max()));
}

// The eight bytes at `p` as one word, the first byte lowest.
std::uint64_t Palabra(const char* p) {
  static_assert(std::endian::native == std::endian::little);
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

constexpr std::uint64_t kUnos = 0x0101010101010101ULL;

// The number of digits that the word begins with. Each byte is tested on
// its own: its high nibble must be 3 and its low one below 10, and no sum
// below carries from one byte into the next.
std::size_t CifrasAlPrincipio(std::uint64_t w) {
  // 0 for each byte that is a digit.
  const std::uint64_t otros = ((w & (0xF0 * kUnos)) ^ (0x30 * kUnos)) |
                              (((w & (0x0F * kUnos)) + 0x06 * kUnos) & (0x10 * kUnos));
  // The top bit of each byte that is not a digit.
  const std::uint64_t marcas = (otros | ((otros & (0x7F * kUnos)) + 0x7F * kUnos)) & (0x80 * kUnos);
  return marcas == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(marcas)) / 8;
}

// The value of the first `cifras` (at most four) digits of the word.
std::int32_t ValorDeCifras(std::uint64_t w, std::size_t cifras) {
  const auto cifra = [w](int k) { return static_cast<std::int32_t>((w >> (8 * k)) & 0x0F); };
  switch (cifras) {
    case 1:
      return cifra(0);
    case 2:
      return cifra(0) * 10 + cifra(1);
    case 3:
      return cifra(0) * 100 + cifra(1) * 10 + cifra(2);
    case 4:
      return cifra(0) * 1000 + cifra(1) * 100 + cifra(2) * 10 + cifra(3);
    default:
      return 0;
  }
}

// A stack whose first N entries live inside it (on the machine stack for a
// local one) and the rest on the heap, so that a formula of ordinary size
// is compiled and evaluated without touching the heap. Those N places are
// not initialised until used.
template <class T, std::size_t N>
class PilaCorta {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  PilaCorta() = default;
  PilaCorta(const PilaCorta&) = delete;
  PilaCorta& operator=(const PilaCorta&) = delete;

  std::size_t size() const { return n_; }
  T& operator[](std::size_t i) { return i < N ? *Fijo(i) : resto_[i - N]; }
  T& back() { return (*this)[n_ - 1]; }
  void push_back(const T& valor) {
    if (n_ < N) {
      ::new (static_cast<void*>(fijos_ + n_ * sizeof(T))) T(valor);
    } else {
      resto_.push_back(valor);
    }
    ++n_;
  }
  void pop_back() {
    --n_;
    if (n_ >= N) resto_.pop_back();
  }

 private:
  T* Fijo(std::size_t i) { return std::launder(reinterpret_cast<T*>(fijos_ + i * sizeof(T))); }

  alignas(T) unsigned char fijos_[N * sizeof(T)];
  std::vector<T> resto_;
  std::size_t n_ = 0;
};

bool EsProducto(char operacion) { return operacion == '*' || operacion == '/'; }
// What a character can be in an operand of the usual shape, looked up once:
// a sign, one of the item letters (numbered from 1) or anything else.
enum Forma : unsigned char { kOtra, kSignoForma, kLetraA, kLetraP, kLetraN };
constexpr std::array<Forma, 256> TablaDeFormas() {
  std::array<Forma, 256> t{};
  for (char c : {'+', '-', '*', '/'}) t[static_cast<unsigned char>(c)] = kSignoForma;
  t['A'] = kLetraA;
  t['P'] = kLetraP;
  t['N'] = kLetraN;
  return t;
}
constexpr std::array<Forma, 256> kFormas = TablaDeFormas();
Forma FormaDe(char c) { return kFormas[static_cast<unsigned char>(c)]; }
bool EsSigno(char c) { return FormaDe(c) == kSignoForma; }
bool EsDigito(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The operand at `i` (0-based) when it has the shape nearly every operand
// of a model has: an optional sign, an optional item letter and digits up
// to the next sign or the end of text, with no blank, and an item number in
// range. It is then read here in one pass, exactly as the tokenizer and the
// operand would read it; anything else is left to them (false).
struct Sencillo {
  char signo;
  unsigned char letra;  // 0 for none, 1 to 3 for 'A', 'P', 'N'
  std::int32_t numero;
  std::size_t fin;  // the index just past the operand
};
// REQUIRES: eight bytes can be read from anywhere inside `texto`.
bool LeerSencillo(std::string_view texto, std::size_t i, Sencillo& leido) {
  const char* const p = texto.data();
  const std::size_t largo = texto.size();
  leido.signo = '+';
  if (i < largo && EsSigno(p[i])) leido.signo = p[i++];
  if (i >= largo) return false;
  const Forma forma = FormaDe(p[i]);
  leido.letra = 0;
  if (forma >= kLetraA) {
    leido.letra = static_cast<unsigned char>(forma - kLetraA + 1);
    ++i;
  } else if (!EsDigito(p[i])) {
    return false;
  }
  // Up to four digits are always an item number; a longer run is left to
  // the general reading (leading zeros, numbers out of range).
  const std::uint64_t w = Palabra(p + i);
  std::size_t cifras = CifrasAlPrincipio(w);
  if (cifras > largo - i) cifras = largo - i;
  if (cifras > 4) return false;
  const std::int32_t numero = ValorDeCifras(w, cifras);
  i += cifras;
  if (i < largo && !EsSigno(p[i])) return false;
  leido.numero = numero;
  leido.fin = i;
  return true;
}

// Sums and negations are checked here without raising; only one that does
// leave the range goes the way that raises and shows it.
bool Sumar(Importe a, Importe b, Importe& suma) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a.Diezmilesimas(), b.Diezmilesimas(), &r)) return false;
  suma = Importe::DeDiezmilesimas(r);
  return true;
}

}  // namespace

ClsExpresion::ClsExpresion() = default;
ClsExpresion::~ClsExpresion() = default;

void ClsExpresion::strCadena(std::string_view p_strCadena) {
  pasos_.clear();
  fallos_.clear();
  operandos_ = 0;
  compilada_ = false;
  msg_error_.clear();
  pos_error_ = 0;
  Reaccionando(
      [&] {
        // Without its outer blanks, letters upper-cased (ASCII letters only);
        // the buffers of a reused expression are kept.
        trabajo_.assign(Recortado(p_strCadena));
        PonerMayusculasAscii(trabajo_);
        formula_.assign(trabajo_);
        trabajo_.append(8, '\0');
        Compilar();
      },
      [&](const Fallo& f) {
        compilada_ = false;
        if (msg_error_.empty()) msg_error_ = f.Descripcion();
        ui::MsgBox(f.Descripcion(), ui::Icono::Informacion, ui::Botones::Aceptar, kTituloCompilar);
      });
}

bool ClsExpresion::PasoDe(char signo, std::string_view cuerpo, Paso& paso, std::string& error,
                          std::int16_t& posicion) {
  // The kinds as ClsOperando tells them from the operand text (the sign,
  // then `cuerpo`); the bracket has been taken care of.
  paso.operacion = signo;
  const char primero = cuerpo.front();
  bool correcto = true;
  if (primero == 'A' || primero == 'P' || primero == 'N') {
    paso.clase = primero == 'A'   ? Clase::Absoluto
                 : primero == 'P' ? Clase::Positiva
                                  : Clase::Negativa;
    correcto = ClsOperando::NumeroDe(cuerpo.substr(1), paso.dato);
  } else if (cuerpo.back() == 'V') {
    paso.clase = Clase::Valor;
    if (std::optional<Fallo> fallo =
            ClsOperando::Constante(cuerpo.substr(0, cuerpo.size() - 1), paso.constante)) {
      fallos_.push_back(std::move(*fallo));
      paso.dato = static_cast<std::int32_t>(fallos_.size());
    }
  } else {
    paso.clase = Clase::Partida;
    correcto = ClsOperando::NumeroDe(cuerpo, paso.dato);
  }
  if (correcto) return true;
  // A fault: the operand parses its own text, so that the fault and its
  // position are the ones it gives alone.
  std::string texto;
  texto.reserve(cuerpo.size() + 1);
  texto.push_back(signo);
  texto.append(cuerpo);
  ClsOperando operando{ClsOperando::SinTexto{}};
  operando.strCadena(texto);
  error = operando.strMsgError();
  posicion = operando.intPosError();
  return false;
}

bool ClsExpresion::LeerSencillos(std::string_view texto, std::int32_t& posicion,
                                 std::size_t& operandos) {
  constexpr Clase kPorLetra[] = {Clase::Partida, Clase::Absoluto, Clase::Positiva, Clase::Negativa};
  const auto largo = static_cast<std::int32_t>(texto.size());
  Sencillo leido;
  std::int32_t leyendo = posicion;
  std::size_t leidos = operandos;
  bool primero_producto = false;
  while (leyendo <= largo && LeerSencillo(texto, static_cast<std::size_t>(leyendo) - 1, leido)) {
    if (leidos == 0 && EsProducto(leido.signo)) {
      primero_producto = true;
      break;
    }
    Paso paso;
    paso.operacion = leido.signo;
    paso.dato = leido.numero;
    paso.clase = kPorLetra[leido.letra];
    pasos_.push_back(paso);
    ++leidos;
    leyendo = static_cast<std::int32_t>(leido.fin) + 1;
  }
  posicion = leyendo;
  operandos = leidos;
  return primero_producto;
}

void ClsExpresion::Compilar() {
  if (formula_.size() > kLargoMaximo) {
    msg_error_ = kErrFormulaLarga;
    return;
  }
  // One level per bracket being compiled, the whole formula at the bottom.
  // A bracket's inside is compiled on top of the level that holds it, its
  // steps between the bracket's opening and closing ones; when it is done,
  // the bracket is checked as an operand of the level below. Every inner
  // text is part of the formula, so no length check is needed further up.
  struct Nivel {
    std::string_view texto;
    std::int32_t posicion = 1;  // next character to read, 1-based
    std::int32_t inicio = 0;    // where the bracket starts in the level below
    std::size_t operandos = 0;  // operands kept at this level
    char operacion = '+';       // the bracket's sign
  };
  PilaCorta<Nivel, 16> pila;
  pila.push_back({std::string_view(trabajo_.data(), formula_.size()), 1, 0, 0, '+'});
  std::string sin_blancos;  // an operand body with blanks dropped
  std::string error;
  std::int16_t posicion = 0;
  for (;;) {
    Nivel& nivel = pila.back();
    if (nivel.posicion > static_cast<std::int32_t>(nivel.texto.size())) {
      if (pila.size() == 1) {
        operandos_ = nivel.operandos;
        compilada_ = true;
        return;
      }
      const Nivel hecho = nivel;
      pila.pop_back();
      Nivel& abajo = pila.back();
      if (abajo.operandos == 0 && EsProducto(hecho.operacion)) {
        error = kErrPrimerOperando;
        posicion = Posicion(hecho.inicio - 1);
        break;
      }
      Paso cierre;
      cierre.operacion = hecho.operacion;
      cierre.clase = Clase::Cierra;
      pasos_.push_back(cierre);
      ++abajo.operandos;
      continue;
    }
    const auto largo = static_cast<std::int32_t>(nivel.texto.size());
    if (LeerSencillos(nivel.texto, nivel.posicion, nivel.operandos)) {
      error = kErrPrimerOperando;
      posicion = Posicion(nivel.posicion - 1);
      break;
    }
    if (nivel.posicion > largo) continue;
    const std::int32_t inicio = nivel.posicion;
    char signo = '+';
    std::string_view cuerpo;
    if (const char* fallo =
            CortarOperando(nivel.texto, nivel.posicion, signo, cuerpo, sin_blancos)) {
      error = fallo;
      posicion = Posicion(nivel.posicion);
      break;
    }
    if (cuerpo.front() == '(') {
      // A bracket "(...)": its inside, trimmed, is a view into trabajo_.
      Paso abre;
      abre.operacion = signo;
      abre.clase = Clase::Abre;
      pasos_.push_back(abre);
      pila.push_back({Recortado(cuerpo.substr(1, cuerpo.size() - 2)), 1, inicio, 0, signo});
      continue;
    }
    Paso paso;
    std::int16_t en_operando = 0;
    if (!PasoDe(signo, cuerpo, paso, error, en_operando)) {
      posicion = Posicion(std::int64_t{inicio} + en_operando - 1);
      break;
    }
    if (nivel.operandos == 0 && EsProducto(signo)) {
      error = kErrPrimerOperando;
      posicion = Posicion(inicio - 1);
      break;
    }
    pasos_.push_back(paso);
    ++nivel.operandos;
  }
  // A fault inside brackets takes, at each level on the way down, the start
  // of the bracket that holds it.
  for (std::size_t k = pila.size() - 1; k > 0; --k) {
    posicion = Posicion(std::int64_t{pila[k].inicio} + posicion - 1);
  }
  operandos_ = pila[0].operandos;
  msg_error_ = std::move(error);
  pos_error_ = posicion;
}

Importe ClsExpresion::curEvaluarExpresion(const std::string& p_strTablaPartidas) const {
  TablaRegistrada tabla(p_strTablaPartidas);
  return Evaluar(tabla);
}

Importe ClsExpresion::ValorOperando(const Paso& paso, TablaRegistrada& tabla) const {
  switch (paso.clase) {
    case Clase::Valor:
      if (paso.dato != 0) {
        Mostrando(kTituloOperando, [&] { throw fallos_[static_cast<std::size_t>(paso.dato - 1)]; });
        return Importe();
      }
      return paso.constante;
    case Clase::Absoluto:
      return lectura::LeerPartida(ClsOperando::Tipo::Absoluto, paso.dato, tabla);
    case Clase::Positiva:
      return lectura::LeerPartida(ClsOperando::Tipo::Positiva, paso.dato, tabla);
    case Clase::Negativa:
      return lectura::LeerPartida(ClsOperando::Tipo::Negativa, paso.dato, tabla);
    default:
      return lectura::LeerPartida(ClsOperando::Tipo::Partida, paso.dato, tabla);
  }
}

Importe ClsExpresion::Evaluar(TablaRegistrada& tabla) const {
  if (!compilada_) {
    Mostrando(kTituloEvaluar, [] {
      ui::MsgBox(Mensaje(mensajes::kGlobalFormulaSinCompilar), ui::Icono::Informacion,
                 ui::Botones::Aceptar, kTituloEvaluar);
    });
    return Importe();
  }
  Importe suma;
  Mostrando(kTituloEvaluar, [&] {
    // One pass over the steps builds the terms: an operand signed "+" or
    // "-" starts one, a product or a division works on the one just before
    // it (a compiled formula or bracket never begins with one). A bracket
    // opens a level whose terms follow those of the level below, from its
    // `base` on; when it closes they are summed and the sum is taken by the
    // bracket's sign as any operand's value is. The terms of a formula of
    // ordinary size live on the stack.
    struct Nivel {
      std::size_t base;
      char operacion;
    };
    constexpr std::size_t kEnPila = 256;
    // Never more terms than steps; a term is written before it is read, so
    // the places on the stack are left as they are until then.
    alignas(Importe) unsigned char en_pila[kEnPila * sizeof(Importe)];
    std::vector<Importe> en_monton;
    Importe* terminos = std::launder(reinterpret_cast<Importe*>(en_pila));
    if (pasos_.size() > kEnPila) {
      en_monton.resize(pasos_.size());
      terminos = en_monton.data();
    }
    std::size_t cuantos = 0;
    PilaCorta<Nivel, 8> niveles;
    std::size_t base = 0;
    // The terms of a level summed; a term that would take the sum out of
    // range is left out of it.
    auto sumar = [&](std::size_t desde) {
      Importe total;
      for (std::size_t i = desde; i < cuantos; ++i) {
        const Importe termino = terminos[i];
        if (!Sumar(total, termino, total)) {
          Mostrando(kTituloEvaluar, [&] { total = total + termino; });
        }
      }
      return total;
    };
    for (const Paso& paso : pasos_) {
      char operacion = paso.operacion;
      Importe valor;
      switch (paso.clase) {
        case Clase::Abre:
          niveles.push_back({base, paso.operacion});
          base = cuantos;
          continue;
        case Clase::Cierra: {
          valor = sumar(base);
          cuantos = base;
          const Nivel nivel = niveles.back();
          niveles.pop_back();
          base = nivel.base;
          operacion = nivel.operacion;
          break;
        }
        default:
          valor = ValorOperando(paso, tabla);
          break;
      }
      // The value taken by its sign: a product or a division works on the
      // term before it, any other operand starts a term of its own.
      if (EsProducto(operacion)) {
        if (cuantos == base) ::new (&terminos[cuantos++]) Importe();
        terminos[cuantos - 1] = ClsOperando::Combinar(operacion, terminos[cuantos - 1], valor);
        continue;
      }
      if (operacion == '-') {
        if (valor.Diezmilesimas() != std::numeric_limits<std::int64_t>::min()) {
          valor = Importe::DeDiezmilesimas(-valor.Diezmilesimas());
        } else if (!Mostrando(kTituloEvaluar, [&] { valor = -valor; })) {
          valor = Importe();
        }
      }
      ::new (&terminos[cuantos++]) Importe(valor);
    }
    suma = sumar(0);
  });
  return suma;
}

}  // namespace tarvo
