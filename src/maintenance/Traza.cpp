/*
 * Compiles a formula, walks its compiled text operand by operand and gathers the results into
 * terms, going down into brackets by recursion. TrazarFormula starts the walk, Terminos cuts the
 * operands and TrazarOperando values each one and updates the list of terms it shares with
 * Terminos. The total is evaluated separately from the whole expression and not added up from the
 * terms.
 */
#include "maintenance/Traza.h"

#include <memory>

#include "core/Atrapar.h"
#include "formula/ClsExpresion.h"
#include "formula/Tokenizador.h"
#include "maintenance/Avisos.h"

namespace tarvo::util {

namespace {

// Brackets deeper than this are valued but not traced inside, so that no
// formula takes the trace's stack far.
constexpr int kNivelesTrazados = 64;

std::vector<TerminoTraza> Terminos(const ClsExpresion& expresion, const std::string& tabla,
                                   int nivel);

OperandoTraza TrazarOperando(const std::string& texto, const std::string& tabla,
                             std::vector<TerminoTraza>& terminos, int nivel) {
  OperandoTraza traza;
  traza.texto = texto;
  ClsOperando operando;
  operando.strCadena(texto);
  traza.operacion = operando.strTipoOperacion().front();
  traza.tipo = operando.tipo();
  // The other kinds have an account number as their body; for these two cuenta stays at -1, which
  // is what EsCuenta tests.
  if (traza.tipo != ClsOperando::Tipo::Expresion && traza.tipo != ClsOperando::Tipo::Valor) {
    traza.cuenta = std::stoi(operando.strCuerpo());
  }
  if (traza.tipo == ClsOperando::Tipo::Expresion && nivel < kNivelesTrazados) {
    // The bracket's own formula, compiled as the operand's nested
    // expression compiles it: the text between the brackets.
    ClsExpresion interior;
    // Drops the sign and both brackets: "+(100-110)" has 10 characters, so 7 are taken from index
    // 2, giving "100-110".
    interior.strCadena(std::string_view(texto).substr(2, texto.size() - 3));
    traza.formula_interior = interior.strFormula();
    traza.interior = Terminos(interior, tabla, nivel + 1);
  }

  AvisosRecogidos avisos;
  if (operando.booProducto() || operando.booDivision()) {
    // A product or division with no term before it still needs one to work on, so it starts from a
    // default amount.
    if (terminos.empty()) terminos.emplace_back();
    TerminoTraza& termino = terminos.back();
    traza.valor = operando.curEvaluarOperando(tabla);
    traza.termino = operando.curAplicarOperando(termino.valor, tabla);
    termino.valor = traza.termino;
  } else {
    traza.valor = operando.curEvaluarOperando(tabla);
    traza.termino = traza.valor;
    // If the negation fails, the term falls back to a default amount and the trace goes on.
    if (traza.operacion == '-' && !Ignorando([&] { traza.termino = -traza.valor; })) {
      traza.termino = Importe();
    }
    terminos.emplace_back().valor = traza.termino;
  }
  traza.avisos = avisos.Textos();
  return traza;
}

std::vector<TerminoTraza> Terminos(const ClsExpresion& expresion, const std::string& tabla,
                                   int nivel) {
  std::vector<TerminoTraza> terminos;
  if (!expresion.booCompilada()) return terminos;
  const std::string& formula = expresion.strFormula();
  const auto largo = static_cast<std::int32_t>(formula.size());
  // Positions count from 1, so the last character is at largo itself.
  std::int32_t posicion = 1;
  std::string texto;
  while (posicion <= largo) {
    // The formula compiled, so every operand is cut without a fault.
    if (ExtraerOperando(formula, posicion, texto) != nullptr) break;
    OperandoTraza operando = TrazarOperando(texto, tabla, terminos, nivel);
    // TrazarOperando has either added a term or used the last one, so back() exists here.
    terminos.back().operandos.push_back(std::move(operando));
  }
  return terminos;
}

}  // namespace

Traza TrazarFormula(std::string_view p_strFormula, const std::string& p_strTabla) {
  Traza traza;
  ClsExpresion expresion;
  expresion.strCadena(p_strFormula);
  traza.formula = expresion.strFormula();
  traza.compilada = expresion.booCompilada();
  if (!traza.compilada) {
    traza.error = expresion.strMsgError();
    traza.posicion = expresion.intPosError();
    return traza;
  }
  traza.terminos = Terminos(expresion, p_strTabla, 0);
  // Collects the boxes of this second evaluation apart from those already kept with the operands.
  AvisosRecogidos avisos;
  traza.importe = expresion.curEvaluarExpresion(p_strTabla);
  traza.avisos = avisos.Textos();
  return traza;
}

}  // namespace tarvo::util
