// The trace of a formula: its terms and, operand by operand, what the
// formula engine reads and makes of it, so that an item's amount can be
// followed back to the balances.
//
// Built from the engine's own pieces only: the formula is compiled by
// ClsExpresion (whose text, trimmed and upper-cased, is the one walked), cut
// into operands by the tokenizer, each operand parsed by ClsOperando and
// valued by it against the value table (curEvaluarOperando, and
// curAplicarOperando for a product or a division); a bracket is traced from
// its own compiled expression. The item's amount is the expression's
// curEvaluarExpresion. The trace only groups the operands into the terms they
// belong to: an operand signed "+" or "-" starts a term, one signed "*" or "/"
// works on the term before it.
//
// Boxes that the evaluation shows (a division by zero, a value that does not
// convert) are not shown: they are kept with the operand, or with the whole
// formula, as warnings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formula/ClsOperando.h"
#include "formula/Importe.h"

namespace tarvo::util {

struct TerminoTraza;

struct OperandoTraza {
  std::string texto;  // as the tokenizer cut it: "+4300", "*2V", "+(100-110)"
  char operacion = '+';
  ClsOperando::Tipo tipo = ClsOperando::Tipo::Valor;
  std::int32_t cuenta = -1;            // the four item kinds: the account read
  Importe valor;                       // the operand's own value
  Importe termino;                     // the term once this operand is applied
  std::vector<std::string> avisos;     // boxes its evaluation showed
  std::vector<TerminoTraza> interior;  // a bracket: the terms of its formula
  std::string formula_interior;        // a bracket: its formula as compiled

  bool EsCuenta() const { return cuenta >= 0; }
};

struct TerminoTraza {
  std::vector<OperandoTraza> operandos;
  Importe valor;
};

struct Traza {
  std::string formula;  // as compiled: trimmed and upper-cased
  bool compilada = false;
  std::string error;  // the compile fault, as the compiler gives it (Castilian)
  std::int16_t posicion = 0;
  std::vector<TerminoTraza> terminos;
  Importe importe;                  // the expression's value
  std::vector<std::string> avisos;  // boxes the whole evaluation showed
};

// Traces the formula against the value table registered under p_strTabla.
// A formula that does not compile has its fault and no terms.
Traza TrazarFormula(std::string_view p_strFormula, const std::string& p_strTabla);

// Calls p_Visitar for every operand of the trace that reads an account,
// brackets included, with the operations of the brackets around it (outer
// first).
template <class Visitar>
void RecorrerCuentas(const std::vector<TerminoTraza>& p_Terminos, Visitar&& p_Visitar,
                     std::string& p_strCamino) {
  for (const TerminoTraza& termino : p_Terminos) {
    for (const OperandoTraza& operando : termino.operandos) {
      if (operando.EsCuenta()) p_Visitar(operando, std::string_view(p_strCamino));
      if (!operando.interior.empty()) {
        p_strCamino.push_back(operando.operacion);
        RecorrerCuentas(operando.interior, p_Visitar, p_strCamino);
        p_strCamino.pop_back();
      }
    }
  }
}

}  // namespace tarvo::util
