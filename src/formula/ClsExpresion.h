// A formula compiled into its ordered operands and evaluated against a value
// table. The text is trimmed of blanks and upper-cased, then cut into signed
// operands by the tokenizer and parsed by ClsOperando; the first fault found
// ends the compilation and stays in strMsgError and intPosError (1-based, in
// the trimmed text; 0 for a first operand that is a product or a division).
// An empty text compiles to a formula without operands, worth 0.
//
// The formula is a sum of terms: an operand signed "+" or "-" starts a term,
// one signed "*" or "/" multiplies or divides the term before it, left to
// right, rounding to four decimals at each step. A formula is compiled once
// and may be evaluated any number of times; evaluation makes one pass over the
// operands and one over the term values.
//
// Limit of the 16-bit positions: a formula longer than 32767 characters does
// not compile ("La expresión tiene más de 32767 caracteres", position 0).
// Brackets may nest as deep as that length allows: compiling and evaluating
// a formula walk its brackets with a stack of their own, so the machine
// stack stays a few frames deep whatever the text.
// A fault inside brackets takes its position as every nested fault does: the
// operand's start plus the nested position, less one.
//
// Compile faults are never shown here; each caller reports them its own way.
// Evaluating a formula that did not compile shows an information box with
// group "GLOBAL" message "4" titled "Expresion:curEvaluarExpresion" and gives
// 0. Operands show their own evaluation faults and count as 0; a term whose
// addition would overflow the sum is shown in the same box and left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Fallo.h"
#include "formula/ClsOperando.h"
#include "formula/Importe.h"

namespace tarvo {

class TablaRegistrada;

inline constexpr const char* kErrPrimerOperando =
    "El primer operando de una expresión no puede ser un producto o una división";
inline constexpr const char* kErrFormulaLarga = "La expresión tiene más de 32767 caracteres";

class ClsExpresion {
 public:
  static constexpr std::size_t kLargoMaximo = 32767;

  ClsExpresion();
  ~ClsExpresion();
  ClsExpresion(const ClsExpresion&) = delete;
  ClsExpresion& operator=(const ClsExpresion&) = delete;

  // Replaces the formula and compiles it at once.
  void strCadena(std::string_view p_strCadena);

  bool booCompilada() const { return compilada_; }
  const std::string& strMsgError() const { return msg_error_; }
  std::int16_t intPosError() const { return pos_error_; }
  // The formula as compiled: trimmed and upper-cased.
  const std::string& strFormula() const { return formula_; }
  // The operands kept, in formula order (after a fault, those before it).
  std::size_t NumeroOperandos() const { return operandos_; }

  // The formula's value against the value table registered under that name.
  Importe curEvaluarExpresion(const std::string& p_strTablaPartidas) const;

 private:
  friend class ClsOperando;
  // One step of the compiled formula. Operands are kept in formula order,
  // the insides of brackets flattened between an opening and a closing step,
  // so that a formula is one compact list however its brackets nest.
  enum class Clase : std::uint8_t { Abre, Cierra, Absoluto, Positiva, Negativa, Valor, Partida };
  struct Paso {
    Importe constante;      // Valor: the constant
    std::int32_t dato = 0;  // item kinds: the item number; Valor: 1 + the index of its
                            // fault in fallos_, 0 for none
    char operacion = '+';   // the sign of the operand (for Cierra, of the bracket)
    Clase clase = Clase::Partida;
  };

  // Compiles trabajo_, brackets included, into pasos_.
  void Compilar();
  // The step of an operand that is not a bracket; false when it is not
  // correct, with the fault and its position inside the operand text.
  bool PasoDe(char signo, std::string_view cuerpo, Paso& paso, std::string& error,
              std::int16_t& posicion);
  // Adds the steps of the operands of the usual shape (a sign, digits, an
  // item letter) of `texto` from `posicion` on, one after the other while
  // they last; `posicion` and `operandos` (those of the level) move past
  // them. True when the level's first operand is a product or a division,
  // which is left unread.
  bool LeerSencillos(std::string_view texto, std::int32_t& posicion, std::size_t& operandos);
  Importe Evaluar(TablaRegistrada& tabla) const;
  // The value of an operand's step, before its sign: a constant, or an
  // item of the value table as its kind reads it.
  Importe ValorOperando(const Paso& paso, TablaRegistrada& tabla) const;

  std::string formula_;
  // formula_ followed by eight NULs: the text compiled, which the compiler
  // may read eight bytes at a time anywhere inside it.
  std::string trabajo_;
  std::vector<Paso> pasos_;
  std::vector<Fallo> fallos_;  // constants that do not convert, in formula order
  std::size_t operandos_ = 0;  // operands kept outside any bracket
  bool compilada_ = false;
  std::string msg_error_;
  std::int16_t pos_error_ = 0;
};

}  // namespace tarvo
