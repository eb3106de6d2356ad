/*
 * Tests the account master through its public methods: the standard types, sign handling, the
 * record fields and the two refusals. Boxes are captured by the installed script instead of being
 * shown, so each test can check the title and text of a fault, or that there was none. Each test
 * builds its own master, so no account carries over.
 */
#include "formula/clsMaestro.h"

#include <gtest/gtest.h>

#include "formula/PruebasFormula.h"
#include "testing/Pruebas.h"

namespace tarvo {
namespace {

using pruebas::RegistroFormula;

// Reads an amount written with Spanish separators, so "12,5" is twelve and a half.
Importe I(const char* texto) { return Importe::DesdeTexto(texto, kSeparadoresEspanoles); }

// The script is declared first, so it is in place before the message registry is built and is
// removed after it.
class Maestro : public testing::Test {
 protected:
  pruebas::GuionInstalado ui;
  RegistroFormula registro;
};

TEST_F(Maestro, StartsWithTheFiveStandardTypesAndNoAccounts) {
  clsMaestro maestro;
  ASSERT_EQ(maestro.colTipos().Count(), 5);
  const char* tipos[] = {"CUR", "STR", "LNG", "DBL", "BOO"};
  // Collection positions count from 1 and the array from 0, hence i - 1; the types must come in
  // the order of registration.
  for (long i = 1; i <= 5; ++i) EXPECT_EQ(maestro.colTipos().Texto(i), tipos[i - 1]);
  EXPECT_EQ(maestro.colPartidas().Count(), 0);
  EXPECT_TRUE(ui.guion.cajas.empty());
}

// Covers a signed account (129), an unsigned one (100) and one never added (4300), with negative,
// zero and positive balances. Only a negative balance on 100 or 4300 may change.
TEST_F(Maestro, NegativeBalancesTurnPositiveUnlessTheAccountAdmitsASign) {
  clsMaestro maestro;
  ASSERT_TRUE(maestro.booAddPartida(129, "", "CUR", true));
  ASSERT_TRUE(maestro.booAddPartida(100, "", "CUR", false));
  struct Caso {
    std::int32_t cuenta;
    const char* saldo;
    const char* normalizado;
  } casos[] = {
      {129, "-300", "-300"},
      {100, "-300", "300"},
      {4300, "-300", "300"},
      {129, "0", "0"},
      {100, "0", "0"},
      {4300, "0", "0"},
      {129, "12,5", "12,5"},
      {100, "12,5", "12,5"},
      {4300, "0,0001", "0,0001"},
      {100, "-0,0001", "0,0001"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.cuenta << " " << c.saldo);
    EXPECT_EQ(maestro.curNormalizarSigno(c.cuenta, I(c.saldo)), I(c.normalizado));
  }
  EXPECT_TRUE(maestro.booAdmiteSigno(129));
  EXPECT_FALSE(maestro.booAdmiteSigno(100));
  EXPECT_FALSE(maestro.booAdmiteSigno(4300));
  EXPECT_TRUE(ui.guion.cajas.empty());
}

TEST_F(Maestro, AnAccountRecordHoldsItsFourFields) {
  clsMaestro maestro;
  ASSERT_TRUE(maestro.booAddPartida(-5, "Caja", " cur ", true));
  // The key is "C" followed by the number with its sign, so -5 is found as "C-5"; the type given
  // as " cur " comes back as "CUR".
  auto registro = maestro.colPartidas().Sub("C-5");
  EXPECT_EQ(registro->Item("CON"), Valor(std::int64_t{-5}));
  EXPECT_EQ(registro->Texto("DES"), "Caja");
  EXPECT_EQ(registro->Texto("TIP"), "CUR");
  EXPECT_EQ(registro->Item("SIG"), Valor(true));
}

TEST_F(Maestro, AnUnregisteredTypeIsRefusedWithItsName) {
  clsMaestro maestro;
  EXPECT_FALSE(maestro.booAddPartida(4300, "", "xyz", true));
  ASSERT_EQ(ui.guion.cajas.size(), 1u);
  EXPECT_EQ(ui.guion.cajas[0].icono, ui::Icono::Informacion);
  EXPECT_EQ(ui.guion.cajas[0].titulo, "Maestro:booAddPartida");
  // The message ends with the normalised name, XYZ, though the caller passed xyz.
  EXPECT_EQ(ui.guion.cajas[0].texto, RegistroFormula::Texto("1", "GLOBAL") + "XYZ");
  EXPECT_EQ(maestro.colPartidas().Count(), 0);

  // Registering the type with blanks and in lower case is enough for the same account to be
  // accepted under "XYZ".
  maestro.AddTipo(" xyz ");
  EXPECT_TRUE(maestro.booAddPartida(4300, "", "XYZ", true));
  maestro.AddTipo("XYZ");  // twice: the collection's fault
  ASSERT_EQ(ui.guion.cajas.size(), 2u);
  EXPECT_EQ(ui.guion.cajas[1].titulo, "Maestro:AddTipo");
  EXPECT_EQ(ui.guion.cajas[1].texto, Fallo::ClaveDuplicada().Descripcion());
}

TEST_F(Maestro, ASecondRecordForAnAccountIsRefusedAndTheFirstStays) {
  clsMaestro maestro;
  ASSERT_TRUE(maestro.booAddPartida(129, "", "CUR", true));
  EXPECT_FALSE(maestro.booAddPartida(129, "", "CUR", false));
  ASSERT_EQ(ui.guion.cajas.size(), 1u);
  EXPECT_EQ(ui.guion.cajas[0].titulo, "Maestro:booAddPartida");
  EXPECT_EQ(ui.guion.cajas[0].texto, Fallo::ClaveDuplicada().Descripcion());
  EXPECT_EQ(maestro.colPartidas().Count(), 1);
  // The refused record had the flag false, so a true answer shows that the first record was not
  // overwritten.
  EXPECT_TRUE(maestro.booAdmiteSigno(129));
}

}  // namespace
}  // namespace tarvo
