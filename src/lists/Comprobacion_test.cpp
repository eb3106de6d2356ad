/*
 * Pins the exact text of the lines and message boxes that come out when a model's formulas are
 * checked or a single formula is evaluated. The fixture's Ejecutar runs the check and sorts the
 * lines its callback receives into superior, for formulas that compile, and inferior, for the
 * rest. The tests compare both with the returned counts, and MostrarResumenComprobacion turns a
 * result into one box, read back from ui.guion. Items go in through Base and amounts through pgc
 * before the run that needs them.
 */
#include "lists/Comprobacion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/PruebasListados.h"

namespace tarvo {
namespace {

using Lineas = std::vector<std::string>;

// The item number is padded on the left to four characters, and the amount to eighteen after one
// blank: "-1.234,50" has nine, so ten blanks follow the "=". The 22-character amount widens its
// line instead of losing digits.
TEST(LineasComprobacion, FieldsAreRightAlignedAndNeverCut) {
  EXPECT_EQ(strFormatoPartida("7"), "   7");
  EXPECT_EQ(strFormatoPartida("1234"), "1234");
  EXPECT_EQ(strFormatoPartida("12345"), "12345");
  EXPECT_EQ(strLineaCompilada("7", "0", "+100"), "   7=                  0   [+100]");
  EXPECT_EQ(strLineaCompilada("101", "-1.234,50", "-100"), " 101=          -1.234,50   [-100]");
  EXPECT_EQ(strLineaCompilada("1", "123.456.789.012.345,67", "+1"),
            "   1= 123.456.789.012.345,67   [+1]");
  EXPECT_EQ(strLineaNoCompilada("12345", "+A", "Fórmula no válida"),
            "12345 [+A]= Fórmula no válida");
}

class Comprobar : public pruebas::RegistroListados {
 protected:
  ResultadoComprobacion Ejecutar(bool convertir) {
    superior.clear();
    inferior.clear();
    // The qualified name reaches the function, because inside this class plain Comprobar names the
    // fixture itself.
    return tarvo::Comprobar(
        Modelo::Ordinario, convertir, [&](ListaComprobacion l, const std::string& t) {
          (l == ListaComprobacion::Compiladas ? superior : inferior).push_back(t);
        });
  }
  Lineas superior, inferior;
};

TEST_F(Comprobar, AConfigurationRunShowsZeroForEveryFormulaThatCompiles) {
  // Items go in as 20, then 3, and must come out in numeric order. Account 100 holds 10,00, yet
  // both lines show 0 because this run converts nothing. The invalid "+A" belongs to model 201 and
  // must not be counted.
  Base({{200, 20, "b", "+100-101"}, {200, 3, "a", "+100"}, {201, 1, "otro", "+A"}});
  pgc->strValor(100, "10,00");
  const auto r = Ejecutar(false);
  EXPECT_EQ(superior,
            (Lineas{"   3=                  0   [+100]", "  20=                  0   [+100-101]"}));
  EXPECT_TRUE(inferior.empty());
  EXPECT_EQ(r.compiladas, 2);
  EXPECT_EQ(r.no_compiladas, 0);
  MostrarResumenComprobacion(r);
  ASSERT_EQ(ui.guion.cajas.size(), 1u);
  EXPECT_EQ(ui.guion.cajas[0].texto, "Todas las fórmulas son válidas");
  EXPECT_EQ(ui.guion.cajas[0].titulo, "Zelveria");
  EXPECT_EQ(ui.guion.cajas[0].icono, ui::Icono::Informacion);
}

// "+100 200" fails because no operator joins the two accounts; it goes to inferior while the other
// three items are still listed.
TEST_F(Comprobar, AConversionRunShowsEachAmountWithTheLocaleSeparators) {
  Base({{200, 1, "a", "+100"},
        {200, 2, "b", "-100"},
        {200, 3, "c", "+101"},
        {200, 4, "d", "+100 200"}});
  pgc->strValor(100, "1.234,5");
  pgc->strValor(101, "0,5");
  const auto r = Ejecutar(true);
  EXPECT_EQ(superior,
            (Lineas{"   1=           1.234,50   [+100]", "   2=          -1.234,50   [-100]",
                    "   3=               0,50   [+101]"}));
  EXPECT_EQ(inferior, Lineas{"   4 [+100 200]= Fórmula no válida"});
  EXPECT_EQ(r.no_compiladas, 1);
  MostrarResumenComprobacion(r);
  EXPECT_EQ(ui.guion.cajas.back().texto, "Hay fórmulas no válidas");
}

TEST_F(Comprobar, AModelWithoutItemsListsNothingAndEveryFormulaIsValid) {
  // The only item belongs to model 201, while Ejecutar asks for Modelo::Ordinario, whose items are
  // stored under 200.
  Base({{201, 1, "otro", "+1"}});
  const auto r = Ejecutar(false);
  EXPECT_TRUE(superior.empty());
  EXPECT_TRUE(inferior.empty());
  MostrarResumenComprobacion(r);
  EXPECT_EQ(ui.guion.cajas.back().texto, "Todas las fórmulas son válidas");
}

TEST_F(Comprobar, VeryLongAndDeeplyNestedFormulasAreListedWhole) {
  // Five characters are added at a time, so the loop stops at exactly 30000, which is 6000
  // accounts.
  std::string larga;
  while (larga.size() < 30000) larga += "+1234";
  const std::string anidada = std::string(100, '(') + "+1" + std::string(100, ')');
  const std::string profunda = std::string(101, '(') + "+1" + std::string(101, ')');
  // A bracket left open, deep down, is the formula's fault.
  const std::string abierta = std::string(101, '(') + "+1" + std::string(100, ')');
  Base({{200, 1, "larga", larga},
        {200, 2, "anidada", "+" + anidada},
        {200, 3, "profunda", "+" + profunda},
        {200, 4, "abierta", "+" + abierta}});
  const auto r = Ejecutar(false);
  EXPECT_EQ(superior, (Lineas{"   1=                  0   [" + larga + "]",
                              "   2=                  0   [+" + anidada + "]",
                              "   3=                  0   [+" + profunda + "]"}));
  EXPECT_EQ(inferior, Lineas{"   4 [+" + abierta + "]= Fórmula no válida"});
  EXPECT_EQ(r.compiladas, 3);
}

TEST_F(Comprobar, AFailingQueryIsShownAndTheCheckEndsEmpty) {
  // No write database registered: the step's fault is shown.
  const auto r = Ejecutar(false);
  EXPECT_EQ(r.compiladas + r.no_compiladas, 0);
  // A model without items lists nothing either, so completa is what tells a failed read from an
  // empty one.
  EXPECT_FALSE(r.completa);
  ASSERT_FALSE(ui.guion.cajas.empty());
  EXPECT_EQ(ui.guion.cajas[0].titulo, "F_PGC:Comprobar");
}

TEST_F(Comprobar, EvaluarShowsTheAmountInEurosOrThatTheFormulaIsNotValid) {
  pgc->strValor(100, "0,5");
  pgc->strValor(101, "1.000");
  // Minus 0,5 minus 1.000 gives -1.000,50.
  Evaluar("-100-101");
  Evaluar("+100 X");
  ASSERT_EQ(ui.guion.cajas.size(), 2u);
  EXPECT_EQ(ui.guion.cajas[0].texto, "-1.000,50 Euros");
  EXPECT_EQ(ui.guion.cajas[0].titulo, "Zelveria");
  EXPECT_EQ(ui.guion.cajas[0].icono, ui::Icono::Informacion);
  EXPECT_EQ(ui.guion.cajas[1].texto, "Fórmula no válida");
  EXPECT_EQ(ui.guion.cajas[1].titulo, "TARVO");
  EXPECT_EQ(ui.guion.cajas[1].icono, ui::Icono::Ninguno);
  Evaluar("+100");
  EXPECT_EQ(ui.guion.cajas.back().texto, "0,50 Euros");
}

}  // namespace
}  // namespace tarvo
