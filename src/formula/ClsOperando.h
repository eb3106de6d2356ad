// One operand of a formula: an operation sign, a kind and a body, parsed from
// the operand text that the tokenizer cuts off a formula ("+4300", "-A4750",
// "*2V", "+(4300+4400)"). An expression keeps the operands of a formula as
// compact steps of its own, read and evaluated with the same pieces as an
// operand alone (NumeroDe, Constante, Combinar, LecturaPartida.h), so that an
// operand means the same in a formula as on its own.
//
// The kinds, chosen by the character after the sign:
//   "(" inner formula ")"   Expresión: the value of the nested expression
//   A + item number         Partida en valor absoluto: the amount unsigned
//   P + item number         Partida que opera si es positiva: else 0
//   N + item number         Partida que opera si es negativa: else 0
//   digits/commas, then V   VALOR: the constant, comma as decimal separator
//   item number             Partida: the item's amount
// Item numbers run from 0 to 9999. Item values are read from the value table
// registered under the name the caller gives (always "PGC"), looked up each
// time, and converted with the user's regional settings; an empty value is 0.
// The sign is not part of the value: "+" and "-" are applied by the
// expression, "*" and "/" by curAplicarOperando.
//
// Parse faults are kept in strMsgError and intPosError (the position inside
// the operand text) and never shown: group "OPERANDO" message "3" for a text
// that does not begin with a sign, "4" for an item number out of range, or
// the nested expression's fault. A new operand holds message "2" and is not
// correct until it is given a text. Evaluation faults are shown in an
// information box titled "Operando:curEvaluarOperando" (the value counts as 0)
// or "Operando:curAplicarOperando" (the result is 0); a division by zero shows
// a warning box (text "OPERANDO" "5", title "OPERANDO" "2") and gives 0.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Fallo.h"
#include "formula/Importe.h"

namespace tarvo {

class ClsExpresion;
class TablaRegistrada;

// What a warning of an evaluation (a division by zero) says after its own
// text: which item of which formula, set by the caller that evaluates many
// (the conversion) for as long as this object lives; none when not set.
// The text is the caller's, not copied: it must outlive this object.
class ContextoEvaluacion {
 public:
  explicit ContextoEvaluacion(const std::string& texto);
  explicit ContextoEvaluacion(std::string&&) = delete;
  ~ContextoEvaluacion();
  ContextoEvaluacion(const ContextoEvaluacion&) = delete;
  ContextoEvaluacion& operator=(const ContextoEvaluacion&) = delete;
  // The innermost one's text; empty when none is set.
  static const std::string& Actual();

 private:
  const std::string* anterior_;
};

class ClsOperando {
 public:
  enum class Tipo { Expresion, Absoluto, Positiva, Negativa, Valor, Partida };

  ClsOperando();
  ~ClsOperando();
  ClsOperando(const ClsOperando&) = delete;
  ClsOperando& operator=(const ClsOperando&) = delete;
  ClsOperando(ClsOperando&&) noexcept;
  ClsOperando& operator=(ClsOperando&&) noexcept;

  // Parses an operand text, replacing operation, kind and body.
  void strCadena(std::string_view p_strCadena);

  bool booCorrecto() const { return correcto_; }
  const std::string& strMsgError() const { return msg_error_; }
  std::int16_t intPosError() const { return pos_error_; }

  std::string strTipoOperacion() const { return std::string(1, operacion_); }
  bool booProducto() const { return operacion_ == '*'; }
  bool booDivision() const { return operacion_ == '/'; }
  Tipo tipo() const { return tipo_; }
  // The program's own name of the kind ("Expresión", "Partida", ...).
  static const char* Etiqueta(Tipo tipo);
  // The item number in decimal, the constant's text or the inner formula.
  const std::string& strCuerpo() const { return cuerpo_; }

  // The operand's own value against the named value table.
  Importe curEvaluarOperando(const std::string& p_strTablaPartidas) const;
  // p_curValor combined with the operand's value by its operation.
  Importe curAplicarOperando(Importe p_curValor, const std::string& p_strTablaPartidas) const;

  // An operand that an expression creates and parses at once (to report the
  // fault of an operand of its formula). Only the expression can make the key.
  class SinTexto {
    friend class ClsExpresion;
    SinTexto() = default;
  };
  explicit ClsOperando(SinTexto);

 private:
  friend class ClsExpresion;
  void Analizar(std::string_view s);
  void Anotar(std::string texto, std::int16_t posicion);
  void ComprobarNumero(std::string_view cuerpo);
  // Evaluation and application against a table that the whole evaluation
  // of a formula shares.
  Importe Evaluar(TablaRegistrada& tabla) const;
  Importe Aplicar(Importe p_curValor, TablaRegistrada& tabla) const;

  // The pieces the expression compiles and evaluates its operands with
  // too (with LeerPartida), so that an operand means the same inside a
  // formula and alone.
  // p_curValor combined with valor by the operation.
  static Importe Combinar(char operacion, Importe p_curValor, Importe valor);
  // A VALOR body (the text between the sign and the V) as its constant, or
  // the fault that it is reported with each time it is evaluated.
  static std::optional<Fallo> Constante(std::string_view cuerpo, Importe& constante);
  // The number formed by the leading digits of the body; false when it is
  // beyond the last item number.
  static bool NumeroDe(std::string_view cuerpo, std::int32_t& numero);

  char operacion_ = '+';
  Tipo tipo_ = Tipo::Valor;
  std::string cuerpo_;
  std::int32_t partida_ = 0;                 // item kinds: the item number
  Importe constante_;                        // VALOR: the converted constant
  std::unique_ptr<Fallo> fallo_constante_;   // VALOR: why the constant does not convert
  std::unique_ptr<ClsExpresion> expresion_;  // Expresión: made on first use
  bool correcto_ = false;
  std::string msg_error_;
  std::int16_t pos_error_ = 0;
};

}  // namespace tarvo
