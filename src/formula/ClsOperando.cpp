/*
 * Parses one signed operand and works out its value, alone or combined with a running amount.
 * strCadena clears the previous outcome and Analizar chooses the kind, handing the inside of a
 * bracket to a nested ClsExpresion. Evaluar then returns the stored constant, the nested value or
 * an item of the table, and Aplicar passes that value to Combinar with the sign. Parse faults are
 * noted in the object, while faults during evaluation go through Mostrando and end as 0.
 */
#include "formula/ClsOperando.h"

#include <exception>
#include <utility>

#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "formula/ClsExpresion.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/LecturaPartida.h"
#include "messages/ClavesMensaje.h"
#include "messages/clsGesMSG.h"
#include "ui/Mostrando.h"

namespace tarvo {

namespace {

constexpr const char* kTituloAnalizar = "Operando:strCadena (get)";
constexpr const char* kTituloEvaluar = "Operando:curEvaluarOperando";
constexpr const char* kTituloAplicar = "Operando:curAplicarOperando";
constexpr std::int32_t kPartidaMaxima = 9999;

// Constants are written with the comma as decimal separator and no grouping,
// whatever the user's regional settings.
constexpr Separadores kSeparadoresConstante{',', '\0'};

bool EsSigno(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }
// Comparing ranges does not depend on the C locale and accepts negative char values, for which
// isdigit is undefined.
bool EsDigito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace lectura {

// Call it only from inside a catch block: elsewhere current_exception() is null, and rethrowing a
// null pointer is undefined. The exception is thrown again inside Mostrando so that it is reported
// like a fault raised there.
void MostrarFalloDeOperando() noexcept {
  const std::exception_ptr fallo = std::current_exception();
  Mostrando(kTituloEvaluar, [&] { std::rethrow_exception(fallo); });
}

}  // namespace lectura

ClsOperando::ClsOperando() {
  // Not correct until given a text; the reason is the message server's.
  Reaccionando([&] { msg_error_ = Mensaje(mensajes::kOperandoSinTexto); },
               [&](const Fallo& f) { msg_error_ = f.Descripcion(); });
}

// Skips the message lookup of the default constructor. Until strCadena runs the operand is not
// correct and its message is empty.
ClsOperando::ClsOperando(SinTexto) {}

// The destructor and the moves are defined here because unique_ptr needs the complete ClsExpresion
// to delete it, and the header only declares that class.
ClsOperando::~ClsOperando() = default;
ClsOperando::ClsOperando(ClsOperando&&) noexcept = default;
ClsOperando& ClsOperando::operator=(ClsOperando&&) noexcept = default;

const char* ClsOperando::Etiqueta(Tipo tipo) {
  switch (tipo) {
    case Tipo::Expresion:
      return "Expresión";
    case Tipo::Absoluto:
      return "Partida en valor absoluto";
    case Tipo::Positiva:
      return "Partida que opera si es positiva";
    case Tipo::Negativa:
      return "Partida que opera si es negativa";
    case Tipo::Valor:
      return "VALOR";
    case Tipo::Partida:
      return "Partida";
  }
  return "";
}

void ClsOperando::strCadena(std::string_view p_strCadena) {
  // The operand starts as correct and a fault turns it off, so these three resets must come before
  // Analizar.
  correcto_ = true;
  msg_error_.clear();
  pos_error_ = 0;
  Reaccionando([&] { Analizar(p_strCadena); },
               [&](const Fallo& f) {
                 // Whatever went wrong, the operand is not usable.
                 correcto_ = false;
                 // A fault already noted by Anotar before the exception keeps its own text and
                 // position; otherwise the exception's description is stored at position 1.
                 if (msg_error_.empty()) {
                   msg_error_ = f.Descripcion();
                   pos_error_ = 1;
                 }
                 ui::MsgBox(f.Descripcion(), ui::Icono::Informacion, ui::Botones::Aceptar,
                            kTituloAnalizar);
               });
}

// The last fault noted wins. "123456" is first noted for its missing sign, then "23456" is beyond
// 9999 and the range message replaces it.
void ClsOperando::Anotar(std::string texto, std::int16_t posicion) {
  correcto_ = false;
  msg_error_ = std::move(texto);
  pos_error_ = posicion;
}

void ClsOperando::Analizar(std::string_view s) {
  cuerpo_.clear();
  partida_ = 0;
  constante_ = Importe();
  fallo_constante_.reset();

  if (!s.empty() && EsSigno(s[0])) {
    // Parsing goes on after a missing sign, with the first character still taken as the sign's
    // place.
    operacion_ = s[0];
  } else {
    Anotar(Mensaje(mensajes::kOperandoSinSigno), 1);  // the operation stays as it was
  }

  const char segundo = s.size() >= 2 ? s[1] : '\0';
  if (s.size() >= 2 && segundo == '(') {
    tipo_ = Tipo::Expresion;
    // Leaves out the sign and both brackets, three characters: "+(100+110)" has 10, so 7 are taken
    // from index 2. The text must end in the bracket's own ")".
    if (s.size() >= 3) cuerpo_ = s.substr(2, s.size() - 3);
    if (!expresion_) expresion_ = std::make_unique<ClsExpresion>();
    expresion_->strCadena(cuerpo_);
    if (!expresion_->booCompilada()) {
      // The position stays relative to the inner formula: "+(100+)" gives 5, one past the end of
      // "100+".
      Anotar(expresion_->strMsgError(), expresion_->intPosError());
    }
  } else if (s.size() >= 2 && (segundo == 'A' || segundo == 'P' || segundo == 'N')) {
    // The letter after the sign is tested before the final V, so "+A1V" is item 1 in absolute
    // value and not a constant.
    tipo_ = segundo == 'A' ? Tipo::Absoluto : segundo == 'P' ? Tipo::Positiva : Tipo::Negativa;
    ComprobarNumero(s.substr(2));
  } else if (!s.empty() && s.back() == 'V') {
    tipo_ = Tipo::Valor;
    if (s.size() >= 2) cuerpo_ = s.substr(1, s.size() - 2);
    // Converted once here; a constant that does not convert is reported
    // each time it is evaluated.
    if (std::optional<Fallo> fallo = Constante(cuerpo_, constante_)) {
      // The operand stays correct: a constant that does not convert is an evaluation fault and
      // does not stop the formula from compiling.
      fallo_constante_ = std::make_unique<Fallo>(std::move(*fallo));
    }
  } else {
    tipo_ = Tipo::Partida;
    ComprobarNumero(s.size() >= 2 ? s.substr(1) : std::string_view());
  }
}

std::optional<Fallo> ClsOperando::Constante(std::string_view cuerpo, Importe& constante) {
  constante = Importe();
  // An operand such as "+V" has no body and is worth 0, without a fault.
  if (cuerpo.empty()) return std::nullopt;
  try {
    for (char c : cuerpo) {
      if (!EsDigito(c) && c != ',') throw Fallo::TiposNoCoinciden();
    }
    constante = Importe::DesdeTexto(cuerpo, kSeparadoresConstante);
  } catch (const Fallo& f) {
    constante = Importe();
    return f;
  }
  return std::nullopt;
}

bool ClsOperando::NumeroDe(std::string_view cuerpo, std::int32_t& numero) {
  // However many digits there are, the value is only followed as far as it
  // can still be valid; leading zeros add nothing to it.
  numero = 0;
  for (char c : cuerpo) {
    if (!EsDigito(c)) break;
    numero = numero * 10 + (c - '0');
    // Stopping here also prevents overflow: numero is at most 9999 before the next digit, so it
    // reaches 99999 at most. On false it holds a partial value that must not be used.
    if (numero > kPartidaMaxima) return false;
  }
  return true;
}

void ClsOperando::ComprobarNumero(std::string_view cuerpo) {
  // The number formed by the leading digits of the body, which becomes its
  // decimal form: "0043" is 43, "43A0" is 43, ",5" is 0.
  std::size_t fin = 0;
  while (fin < cuerpo.size() && EsDigito(cuerpo[fin])) ++fin;
  // The scan for leading zeros stops one digit before the end, so "0000" keeps a final "0" and
  // does not become empty.
  std::size_t inicio = 0;
  while (inicio + 1 < fin && cuerpo[inicio] == '0') ++inicio;
  if (fin == 0) {
    cuerpo_.assign(1, '0');
  } else {
    cuerpo_.assign(cuerpo.substr(inicio, fin - inicio));
  }
  std::int32_t numero = 0;
  if (!NumeroDe(cuerpo.substr(inicio, fin - inicio), numero)) {
    // partida_ keeps the 0 set by Analizar, while cuerpo_ retains the digits that were out of
    // range.
    Anotar(Mensaje(mensajes::kOperandoFueraRango), 1);
    return;
  }
  partida_ = numero;
}

Importe ClsOperando::curEvaluarOperando(const std::string& p_strTablaPartidas) const {
  TablaRegistrada tabla(p_strTablaPartidas);
  return Evaluar(tabla);
}

Importe ClsOperando::curAplicarOperando(Importe p_curValor,
                                        const std::string& p_strTablaPartidas) const {
  TablaRegistrada tabla(p_strTablaPartidas);
  return Aplicar(p_curValor, tabla);
}

Importe ClsOperando::Evaluar(TablaRegistrada& tabla) const {
  switch (tipo_) {
    case Tipo::Expresion:
      // The pointer is null after the operand has been moved from, because the move leaves tipo_
      // as it was; such an operand gives 0.
      return expresion_ ? expresion_->Evaluar(tabla) : Importe();
    case Tipo::Valor:
      if (fallo_constante_) {
        // Throws a copy, so the stored fault is still there for the next evaluation.
        Mostrando(kTituloEvaluar, [&] { throw *fallo_constante_; });
        return Importe();
      }
      return constante_;
    case Tipo::Absoluto:
    case Tipo::Positiva:
    case Tipo::Negativa:
    case Tipo::Partida:
      break;
  }

  return lectura::LeerPartida(tipo_, partida_, tabla);
}

Importe ClsOperando::Aplicar(Importe p_curValor, TablaRegistrada& tabla) const {
  Importe valor;
  // A fault that escapes from Evaluar makes the whole result 0; p_curValor is not returned.
  if (!Mostrando(kTituloAplicar, [&] { valor = Evaluar(tabla); })) return Importe();
  return Combinar(operacion_, p_curValor, valor);
}

namespace {
const std::string kSinContexto;
// Points to the text in force and falls back to the empty string, so Actual() can dereference it
// without a null check.
const std::string* g_contexto = &kSinContexto;
}  // namespace

// Each context remembers the one before it and its destructor puts that one back, so contexts must
// be destroyed in the reverse order of their creation, as local variables are.
ContextoEvaluacion::ContextoEvaluacion(const std::string& texto) : anterior_(g_contexto) {
  g_contexto = &texto;
}
ContextoEvaluacion::~ContextoEvaluacion() { g_contexto = anterior_; }
const std::string& ContextoEvaluacion::Actual() { return *g_contexto; }

Importe ClsOperando::Combinar(char operacion, Importe p_curValor, Importe valor) {
  Importe resultado;
  if (!Mostrando(kTituloAplicar, [&] {
        switch (operacion) {
          case '-':
            resultado = p_curValor - valor;
            break;
          case '*':
            resultado = p_curValor * valor;
            break;
          case '/':
            // Zero is tested before dividing so that it gives a warning with the current context
            // on a second line, and not the fault box of Mostrando.
            if (valor.EsCero()) {
              std::string texto = Mensaje(mensajes::kOperandoDivisionCero);
              if (!ContextoEvaluacion::Actual().empty()) {
                texto += "\r\n" + ContextoEvaluacion::Actual();
              }
              std::string titulo = Mensaje(mensajes::kOperandoSinTexto);
              ui::MsgBoxTituloPropio(texto, ui::Icono::Advertencia, ui::Botones::Aceptar, titulo);
              resultado = Importe();
            } else {
              resultado = p_curValor / valor;
            }
            break;
          default:
            resultado = p_curValor + valor;
            break;
        }
      })) {
    // If the operation fails, for example by overflow, the result is 0 and the running amount is
    // lost.
    resultado = Importe();
  }
  return resultado;
}

}  // namespace tarvo
