/*
 * Runs formulas through compilation and evaluation and compares the value, the fault text, the
 * fault position and the message boxes. The fixture fills items 100, 110 and 129 of a table that
 * the formulas read under the name "PGC", and the boxes raised meanwhile collect in
 * ui.guion.cajas. That list grows for as long as one test runs, so tests that count boxes per case
 * clear it before evaluating. Later tests go to the edges: sums that overflow, the longest
 * formula, very deep brackets, and random texts given to both a reused and a fresh object.
 */
#include "formula/ClsExpresion.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "formula/ClsOperando.h"
#include "formula/PruebasFormula.h"
#include "formula/Tokenizador.h"
#include "testing/Pruebas.h"

namespace tarvo {
namespace {

using pruebas::RegistroFormula;

// Expected amounts are read with Spanish separators, so the point groups thousands and the comma
// starts the decimals: "1.000,00" is one thousand.
Importe I(const char* texto) { return Importe::DesdeTexto(texto, kSeparadoresEspanoles); }

class Expresion : public testing::Test {
 protected:
  // Two positive amounts and a negative one let the A, P and N kinds give different results: for
  // item 129 they read 300, 0 and -300.
  Expresion() {
    registro.tabla->strValor(100, "1.000,00");
    registro.tabla->strValor(110, "250,50");
    registro.tabla->strValor(129, "-300,00");
  }
  pruebas::GuionInstalado ui;
  RegistroFormula registro;
};

TEST_F(Expresion, WorkedExamplesEvaluate) {
  // The rows fix how operands group. "100 - 110*2V" is 1000 - (250.50 * 2) = 499, while
  // "100*110*2V" runs left to right to 501000. "100/3V*3V" gives 999.9999 because the quotient is
  // rounded to 333.3333 before it is multiplied. In "(100)110" the operand after the bracket has
  // no sign and is added.
  struct Caso {
    const char* formula;
    const char* valor;
    // A division by zero makes its own term 0 and leaves the others: "100+110/0V" is 1000 + 0 with
    // one warning.
    std::size_t avisos;  // division-by-zero warnings on the way
  } casos[] = {
      {"100+110", "1250,50", 0},
      {"100-110", "749,50", 0},
      {"100 - 110*2V", "499,00", 0},
      {"(100-110)*2V", "1499,00", 0},
      {"-100*2V+110", "-1749,50", 0},
      {"-129", "300,00", 0},
      {"A129+P129+N129", "0,00", 0},
      {"a129", "300,00", 0},
      {"100*0,5V", "500,00", 0},
      {"100/3V", "333,3333", 0},
      {"100/3V*3V", "999,9999", 0},
      {"100+110/0V", "1000,00", 1},
      {"110/(100-100)", "0,00", 1},
      {"9999", "0,00", 0},
      {"", "0,00", 0},
      {"    ", "0,00", 0},
      {"5V", "5", 0},
      {"100*110*2V", "501000", 0},  // left to right
      {"100-110/110", "999", 0},    // the division belongs to the second term
      {"  p100 + n 1 2 9 ", "700", 0},
      {"((100))", "1000", 0},
      {"(100)110", "1250,50", 0},
      {"00100+0110", "1250,50", 0},  // leading zeros, within four digits or beyond
      {"0000000100", "1000", 0},
      {"100+A", "1000", 0},  // a letter without digits is item 0
      {"A100+A129", "1300", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.formula);
    // The fixture is shared by all the rows, so warnings from the previous formula would otherwise
    // be counted again at the end of this one.
    ui.guion.cajas.clear();
    ClsExpresion expresion;
    expresion.strCadena(c.formula);
    ASSERT_TRUE(expresion.booCompilada()) << expresion.strMsgError();
    EXPECT_EQ(expresion.strMsgError(), "");
    EXPECT_EQ(expresion.intPosError(), 0);
    EXPECT_EQ(expresion.curEvaluarExpresion("PGC"), I(c.valor));
    EXPECT_EQ(ui.guion.cajas.size(), c.avisos);
    for (const auto& caja : ui.guion.cajas) {
      EXPECT_EQ(caja.icono, ui::Icono::Advertencia);
      EXPECT_EQ(caja.texto, RegistroFormula::Texto("5", "OPERANDO"));
    }
  }
}

TEST_F(Expresion, FaultsAndTheirPositions) {
  const std::string fuera = RegistroFormula::Texto("4", "OPERANDO");
  // Positions are 1-based and each nested fault adds the operand's start less one. In
  // "100+110+12345" the third operand starts at its sign, position 8, and the range fault is at 1
  // inside it, so 8 + 1 - 1 = 8. In "100+(*2)" the bracket starts at 4 and the inner fault is at
  // 0, which gives 3. A missing last operand is placed one past the end: 5 for "100+".
  struct Caso {
    const char* formula;
    std::string mensaje;
    std::int16_t posicion;
  } casos[] = {
      {"*100", "El primer operando de una expresión no puede ser un producto o una división", 0},
      {"  /100", kErrPrimerOperando, 0},  // positions count in the trimmed text
      {"100+", kErrFaltaOperando, 5},
      {"=100", kErrCaracterInicio, 1},
      {"100.5V", kErrCaracterCuerpo, 4},
      {"(100", kErrSinCierre, 1},
      {"100+12345", fuera, 4},
      {"100 110", fuera, 1},
      {"(100+)*2V", kErrFaltaOperando, 5},
      {"100+(*2)", kErrPrimerOperando, 3},
      {"100+-110", kErrFaltaOperando, 5},
      {"100)", kErrCaracterCuerpo, 4},
      {"100+110+12345", fuera, 8},
      {"100+0000012345", fuera, 4},
      {"09999+10000", fuera, 6},
      {"(100+12345)", fuera, 4},  // the bracket's start plus the inner position, less one
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.formula);
    ClsExpresion expresion;
    expresion.strCadena(c.formula);
    EXPECT_FALSE(expresion.booCompilada());
    EXPECT_EQ(expresion.strMsgError(), c.mensaje);
    EXPECT_EQ(expresion.intPosError(), c.posicion);
  }
  // The list is not cleared inside the loop, so this one check covers every formula above.
  EXPECT_TRUE(ui.guion.cajas.empty());  // compile faults are never shown
}

TEST_F(Expresion, AFaultKeepsTheOperandsBeforeItAndANewTextStartsAfresh) {
  ClsExpresion expresion;
  // Operands 100 and 110 are already stored when 12345 goes beyond 9999, so two remain.
  expresion.strCadena("100+110+12345");
  EXPECT_FALSE(expresion.booCompilada());
  EXPECT_EQ(expresion.NumeroOperandos(), 2u);
  // 110 is valid, but it lies inside a bracket that fails as a whole; only the 100 before it
  // counts.
  expresion.strCadena("100+(110+12345)");
  EXPECT_EQ(expresion.NumeroOperandos(), 1u);  // the bracket is not kept
  // Reusing the same object shows that the message, the position and the operands of the failed
  // text are gone after the next one.
  expresion.strCadena("100+110");
  EXPECT_TRUE(expresion.booCompilada());
  EXPECT_EQ(expresion.strMsgError(), "");
  EXPECT_EQ(expresion.intPosError(), 0);
  EXPECT_EQ(expresion.NumeroOperandos(), 2u);
  EXPECT_EQ(expresion.strFormula(), "100+110");
}

TEST_F(Expresion, EvaluatingWithoutACompiledFormulaShowsTheBoxAndGivesZero) {
  ClsExpresion nunca;
  ClsExpresion fallida;
  fallida.strCadena("100+");
  // An object that was not given a text and one whose text failed must behave alike, since both
  // have booCompilada() false.
  for (ClsExpresion* e : {&nunca, &fallida}) {
    ui.guion.cajas.clear();
    EXPECT_EQ(e->curEvaluarExpresion("PGC"), Importe());
    ASSERT_EQ(ui.guion.cajas.size(), 1u);
    EXPECT_EQ(ui.guion.cajas[0].icono, ui::Icono::Informacion);
    EXPECT_EQ(ui.guion.cajas[0].titulo, "Expresion:curEvaluarExpresion");
    EXPECT_EQ(ui.guion.cajas[0].texto, RegistroFormula::Texto("4", "GLOBAL"));
  }
}

TEST_F(Expresion, WithoutItsTableEveryItemShowsItsOwnBoxAndCountsAsZero) {
  ClsExpresion expresion;
  // Without a table the three items count as 0 and the constants keep their value: 0 + 5 - 0 * (0
  // + 2) = 5.
  expresion.strCadena("100+5V-A110*(129+2V)");
  ASSERT_TRUE(expresion.booCompilada());
  ui.guion.cajas.clear();
  EXPECT_EQ(expresion.curEvaluarExpresion("OTRA"), I("5"));
  ASSERT_EQ(ui.guion.cajas.size(), 3u);  // 100, A110 and 129; not the constants
  for (const auto& caja : ui.guion.cajas) {
    EXPECT_EQ(caja.icono, ui::Icono::Informacion);
    EXPECT_EQ(caja.titulo, "Operando:curEvaluarOperando");
    EXPECT_EQ(caja.texto, "Llamada a procedimiento o argumento no válidos");
  }
  // The table is looked up afresh at each evaluation.
  ui.guion.cajas.clear();
  // This table holds item 129 but not 100 or 110. An item absent from a registered table reads as
  // 0 without a box, unlike an item whose table is not registered.
  auto otra = std::make_shared<ClsTablaPartidas>();
  otra->strValor(129, "1,00");
  colAplicacion->Add(ObjetoPtr(otra), "OTRA");
  EXPECT_EQ(expresion.curEvaluarExpresion("OTRA"), I("5"));     // 0 + 5 - 0 * 3
  EXPECT_EQ(expresion.curEvaluarExpresion("PGC"), I("75654"));  // 1000 + 5 + -250,50 * -298
  EXPECT_TRUE(ui.guion.cajas.empty());
}

TEST_F(Expresion, CompiledOnceItReadsTheTableAtEachEvaluation) {
  ClsExpresion expresion;
  expresion.strCadena("100+110");
  EXPECT_EQ(expresion.curEvaluarExpresion("PGC"), I("1250,50"));
  // The compiled formula keeps the item number and not the amount, so the new value shows without
  // compiling again: 1000 + 0.50.
  registro.tabla->strValor(110, "0,50");
  EXPECT_EQ(expresion.curEvaluarExpresion("PGC"), I("1000,50"));
}

TEST_F(Expresion, ATermThatWouldOverflowTheSumIsShownAndLeftOut) {
  registro.tabla->strValor(1, "900.000.000.000.000,00");
  // This is the lowest amount that 64 bits with four decimals can hold. Its opposite would end in
  // 5808 where the highest amount ends in 5807, so it cannot be negated.
  registro.tabla->strValor(2, "-922.337.203.685.477,5808");
  // Only the term that overflows is dropped and the sum goes on. In "1+1-1" the second term would
  // pass the highest amount and is left out, then the third brings 900 billion thousand back to 0.
  struct Caso {
    const char* formula;
    const char* valor;
  } casos[] = {
      {"1+1", "900.000.000.000.000"},
      {"1+1-1", "0"},
      {"-2+100", "1000"},  // the term cannot be negated: it counts as 0
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.formula);
    ui.guion.cajas.clear();
    ClsExpresion expresion;
    expresion.strCadena(c.formula);
    EXPECT_EQ(expresion.curEvaluarExpresion("PGC"), I(c.valor));
    ASSERT_EQ(ui.guion.cajas.size(), 1u);
    EXPECT_EQ(ui.guion.cajas[0].titulo, "Expresion:curEvaluarExpresion");
    EXPECT_EQ(ui.guion.cajas[0].texto, "Desbordamiento");
  }
}

TEST_F(Expresion, TheLengthLimitIsAFaultNotAWrappedPosition) {
  registro.tabla->strValor(1, "1,00");
  std::string maxima = "1";
  while (maxima.size() < ClsExpresion::kLargoMaximo) maxima += "+1";
  // One character plus 16383 pairs "+1" makes exactly 32767 characters and 16384 operands worth 1,
  // hence the expected 16384.
  ASSERT_EQ(maxima.size(), 32767u);
  ClsExpresion expresion;
  expresion.strCadena(maxima);
  ASSERT_TRUE(expresion.booCompilada());
  EXPECT_EQ(expresion.curEvaluarExpresion("PGC"), I("16384"));

  // The two extra characters make 32769, so the text is refused for its length before its operands
  // matter.
  expresion.strCadena(maxima + "+1");
  EXPECT_FALSE(expresion.booCompilada());
  EXPECT_EQ(expresion.strMsgError(), kErrFormulaLarga);
  EXPECT_EQ(expresion.intPosError(), 0);

  // One past the end of the longest formula is not a 16-bit value: the last
  // character is given.
  std::string colgante = "1";
  while (colgante.size() < ClsExpresion::kLargoMaximo) colgante += "1+";
  // The text begins with "11" and ends in "+", so the missing operand would be at 32768, beyond a
  // signed 16-bit number.
  ASSERT_EQ(colgante.size(), 32767u);
  expresion.strCadena(colgante);
  EXPECT_EQ(expresion.strMsgError(), kErrFaltaOperando);
  EXPECT_EQ(expresion.intPosError(), 32767);
  // Without its first character the text has 32766, and one past its end is exactly 32767, reached
  // here without clamping.
  expresion.strCadena(colgante.substr(1));
  EXPECT_EQ(expresion.strMsgError(), kErrFaltaOperando);
  EXPECT_EQ(expresion.intPosError(), 32767);
}

TEST_F(Expresion, BracketsAsDeepAsTheLengthAllowsCompileAndEvaluate) {
  auto Anidada = [](int niveles, const std::string& dentro) {
    return std::string(static_cast<std::size_t>(niveles), '(') + dentro +
           std::string(static_cast<std::size_t>(niveles), ')');
  };
  ClsExpresion expresion;
  // 16,000 levels come close to the length limit; each level's value passes
  // through a sign, a product and a sum on its way out.
  for (int niveles : {101, 16000}) {
    // With 16000 levels the text has 32003 characters, still under the limit of 32767.
    SCOPED_TRACE(niveles);
    expresion.strCadena(Anidada(niveles, "100"));
    ASSERT_TRUE(expresion.booCompilada()) << expresion.strMsgError();
    EXPECT_EQ(expresion.curEvaluarExpresion("PGC"), I("1000"));
  }
  std::string texto = "100";
  // Each turn adds three characters and one change of sign. After 5000 turns, an even number, the
  // value is +1000 again, so the whole formula is 250.50 + 1000 * 2 = 2250.50.
  for (int i = 0; i < 5000; ++i) texto = "-(" + texto + ")";
  expresion.strCadena("110+(" + texto + ")*2V");
  ASSERT_TRUE(expresion.booCompilada()) << expresion.strMsgError();
  EXPECT_EQ(expresion.curEvaluarExpresion("PGC"), I("2250,50"));

  // A fault at the bottom of deep brackets comes up as from a shallow one:
  // each level gives the bracket's start plus the inner position, less one,
  // so "(100+)" and every deeper wrapping of it fault at 5.
  expresion.strCadena(Anidada(12000, "100+"));
  EXPECT_FALSE(expresion.booCompilada());
  EXPECT_EQ(expresion.strMsgError(), kErrFaltaOperando);
  EXPECT_EQ(expresion.intPosError(), 5);
  // A standalone operand holds deep brackets the same way.
  ClsOperando operando;
  // An operand text needs its leading sign. The operand takes off the outermost bracket itself and
  // hands the other 15999 levels to its nested expression.
  operando.strCadena("+" + Anidada(16000, "110"));
  ASSERT_TRUE(operando.booCorrecto()) << operando.strMsgError();
  EXPECT_EQ(operando.curEvaluarOperando("PGC"), I("250,50"));

  // Unclosed brackets by the thousand are found by the tokenizer alone.
  expresion.strCadena(std::string(30000, '('));
  EXPECT_EQ(expresion.strMsgError(), kErrSinCierre);
  EXPECT_EQ(expresion.intPosError(), 1);
}

TEST_F(Expresion, AnyTextCompilesOrCarriesAKnownFaultWithAPositionInsideIt) {
  // A letter without digits reads item 0, so random texts such as "A+P" reach a stored amount.
  registro.tabla->strValor(0, "7,00");
  // The length fault is not in the set because the random texts have at most 40 characters. A
  // message outside the set fails the test.
  const std::set<std::string> conocidos = {
      kErrCaracterInicio,
      kErrCaracterCuerpo,
      kErrSinCierre,
      kErrFaltaOperando,
      kErrPrimerOperando,
      RegistroFormula::Texto("3", "OPERANDO"),
      RegistroFormula::Texto("4", "OPERANDO"),
  };
  const std::string alfabeto = "0123456789PNAVpnav,+-*/()  ";
  // The NUL is appended as a character because a literal passed as a C string would be cut there.
  // "E;" is a separate literal because E is a hexadecimal digit and would be read as part of the
  // escape before it.
  const std::string ajenos = std::string(".=\t\r\nX%") + '\0' + "\xC3\xA9" + "E;";
  // The fixed seed repeats the same texts on each run with the same standard library, so a failure
  // can be reproduced.
  std::mt19937 azar(4300);
  std::uniform_int_distribution<int> largo(0, 40);
  std::uniform_int_distribution<int> cual(0, 99);
  std::uniform_int_distribution<std::size_t> del_alfabeto(0, alfabeto.size() - 1);
  // The distribution includes both of its ends, so the last valid index is the size less one.
  std::uniform_int_distribution<std::size_t> ajeno(0, ajenos.size() - 1);
  // The final comparison of sizes works because the characters in ajenos are all different; a
  // duplicate added there would make it fail.
  std::set<char> ajenos_vistos;
  // This object lives through all the rounds while nueva starts clean in each one, so state left
  // from an earlier text shows up as a difference between the two.
  ClsExpresion reutilizada;
  for (int vez = 0; vez < 5000; ++vez) {
    std::string texto;
    int n = largo(azar);
    for (int i = 0; i < n; ++i) {
      // About 95 of every 100 characters come from the formula alphabet, so many texts get past
      // the first characters before they fail.
      if (cual(azar) < 95) {
        texto.push_back(alfabeto[del_alfabeto(azar)]);
      } else {
        texto.push_back(ajenos[ajeno(azar)]);
        ajenos_vistos.insert(texto.back());
      }
    }
    SCOPED_TRACE(testing::Message() << "'" << texto << "'");
    reutilizada.strCadena(texto);
    ClsExpresion nueva;
    nueva.strCadena(texto);
    for (const ClsExpresion* e : {&reutilizada, &nueva}) {
      // Positions refer to the trimmed text, so the limit comes from strFormula() and not from the
      // random text with its blanks.
      const std::size_t recortado = e->strFormula().size();
      if (e->booCompilada()) {
        ASSERT_EQ(e->strMsgError(), "");
        ASSERT_EQ(e->intPosError(), 0);
        (void)e->curEvaluarExpresion("PGC");
      } else {
        ASSERT_EQ(conocidos.count(e->strMsgError()), 1u) << e->strMsgError();
        // Zero is a valid position, used when the first operand is a product or a division. The
        // upper limit allows one past the end, where a missing last operand is reported.
        ASSERT_GE(e->intPosError(), 0);
        ASSERT_LE(static_cast<std::size_t>(e->intPosError()), recortado + 1);
      }
    }
    ASSERT_EQ(reutilizada.booCompilada(), nueva.booCompilada());
    ASSERT_EQ(reutilizada.strMsgError(), nueva.strMsgError());
    ASSERT_EQ(reutilizada.intPosError(), nueva.intPosError());
  }
  // Every character from beyond the alphabet was tried.
  EXPECT_EQ(ajenos_vistos.size(), ajenos.size());
}

}  // namespace
}  // namespace tarvo
