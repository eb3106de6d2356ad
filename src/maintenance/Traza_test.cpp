/*
 * Checks the trace against a small value table: how operands fall into terms, how brackets are
 * followed, where warnings end up, what a faulty formula returns and how RecorrerCuentas reports
 * the brackets around an account. The expected amounts can be worked out by hand from the three
 * balances the fixture loads.
 */
#include "maintenance/Traza.h"

#include <gtest/gtest.h>

#include "formula/ClsExpresion.h"
#include "formula/PruebasFormula.h"
#include "testing/Pruebas.h"

namespace tarvo::util {
namespace {

// The table is filled before each test, and the formulas reach it under the name "PGC". Account
// 129 is negative so that A129 and N129 give different values.
class TrazaTest : public testing::Test {
 protected:
  TrazaTest() {
    registro.tabla->strValor(100, "1.000,00");
    registro.tabla->strValor(110, "250,50");
    registro.tabla->strValor(129, "-300,00");
  }
  pruebas::RegistroFormula registro;
  pruebas::GuionInstalado guion;  // any box shown would be recorded here
};

Importe Unidades(std::int64_t u) { return Importe::DeUnidades(u); }

// Worked through: 110 holds 250,50, so the second term is -250,50 * 2 = -501. In the bracket A129
// gives 300 and N129 gives -300, so 300 - (-300) = 600, and 600 / 3 = 200. The total is 1000 - 501
// + 200 = 699.
TEST_F(TrazaTest, OperandsAreGroupedIntoTheTermsTheyBelongTo) {
  const Traza t = TrazarFormula(" 100 - 110*2v+(a129-N129)/3V ", "PGC");
  ASSERT_TRUE(t.compilada);
  EXPECT_EQ(t.formula, "100 - 110*2V+(A129-N129)/3V");
  ASSERT_EQ(t.terminos.size(), 3u);
  EXPECT_EQ(t.terminos[0].valor, Unidades(1000));
  ASSERT_EQ(t.terminos[1].operandos.size(), 2u);
  const OperandoTraza& resta = t.terminos[1].operandos[0];
  EXPECT_EQ(resta.texto, "-110");
  EXPECT_EQ(resta.cuenta, 110);
  EXPECT_EQ(resta.valor, Importe::DeCentimos(25050));
  EXPECT_EQ(resta.termino, Importe::DeCentimos(-25050));
  const OperandoTraza& por = t.terminos[1].operandos[1];
  EXPECT_EQ(por.tipo, ClsOperando::Tipo::Valor);
  EXPECT_FALSE(por.EsCuenta());
  EXPECT_EQ(por.termino, Unidades(-501));
  EXPECT_EQ(t.terminos[1].valor, Unidades(-501));

  // The bracket is traced inside, and its value divided by the next operand.
  const OperandoTraza& grupo = t.terminos[2].operandos[0];
  EXPECT_EQ(grupo.tipo, ClsOperando::Tipo::Expresion);
  EXPECT_EQ(grupo.formula_interior, "A129-N129");
  ASSERT_EQ(grupo.interior.size(), 2u);
  EXPECT_EQ(grupo.interior[0].operandos[0].tipo, ClsOperando::Tipo::Absoluto);
  EXPECT_EQ(grupo.interior[0].valor, Unidades(300));
  EXPECT_EQ(grupo.interior[1].operandos[0].valor, Unidades(-300));
  EXPECT_EQ(grupo.interior[1].valor, Unidades(300));
  EXPECT_EQ(grupo.valor, Unidades(600));
  EXPECT_EQ(t.terminos[2].valor, Unidades(200));

  EXPECT_EQ(t.importe, Unidades(1000 - 501 + 200));
  // The traced total must also match the engine run directly on the compiled text.
  ClsExpresion motor;
  motor.strCadena(t.formula);
  EXPECT_EQ(t.importe, motor.curEvaluarExpresion("PGC"));
}

// The divisor 100-100 is 0, so the second term adds nothing and the total stays at 1000. The same
// box is collected twice, once with the operand and once with the whole formula.
TEST_F(TrazaTest, BoxesOfTheEvaluationAreKeptAsWarningsAndNotShown) {
  const Traza t = TrazarFormula("100+110/(100-100)", "PGC");
  ASSERT_TRUE(t.compilada);
  EXPECT_EQ(t.importe, Unidades(1000));
  const OperandoTraza& division = t.terminos[1].operandos[1];
  ASSERT_EQ(division.avisos.size(), 1u);
  EXPECT_EQ(division.avisos[0], pruebas::RegistroFormula::Texto("5", "OPERANDO"));
  EXPECT_EQ(t.avisos.size(), 1u);
  EXPECT_TRUE(guion.guion.cajas.empty());
}

TEST_F(TrazaTest, AFormulaThatDoesNotCompileHasItsFaultAndNoTerms) {
  const Traza t = TrazarFormula("100+(110*)", "PGC");
  EXPECT_FALSE(t.compilada);
  EXPECT_EQ(t.error, "Falta un operando en la expresión");
  EXPECT_EQ(t.posicion, 8);  // the bracketed operand starts with its "+" at 4
  EXPECT_TRUE(t.terminos.empty());
  EXPECT_TRUE(TrazarFormula("", "PGC").terminos.empty());
}

TEST_F(TrazaTest, EveryAccountReadIsVisitedWithTheBracketsAroundIt) {
  const Traza t = TrazarFormula("57-(A570-(P572+1V))*2V", "PGC");
  std::vector<std::string> vistos;
  std::string camino;
  RecorrerCuentas(
      t.terminos,
      [&](const OperandoTraza& op, std::string_view en) {
        vistos.push_back(std::string(en) + op.texto);
      },
      camino);
  // Each entry is the path of bracket signs followed by the operand's text: P572 lies inside two
  // brackets that are both subtracted, hence "--" before "+P572". The constants 1V and 2V read no
  // account and are not visited.
  EXPECT_EQ(vistos, (std::vector<std::string>{"+57", "-+A570", "--+P572"}));
}

}  // namespace
}  // namespace tarvo::util
