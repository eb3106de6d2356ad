#include "maintenance/Revision.h"

#include <gtest/gtest.h>

#include "formula/PruebasFormula.h"
#include "formula/clsMaestro.h"
#include "maintenance/Informe.h"
#include "maintenance/Traza.h"
#include "testing/Pruebas.h"

namespace tarvo::util {
namespace {

// A balance file of the test's own, read as the tools read it, with a
// master in which 129 admits a sign and a natural-side table of a few
// accounts.
class RevisionTest : public testing::Test {
 protected:
  RevisionTest() {
    maestro.booAddPartida(129, "", "CUR", true);
    std::string error;
    naturaleza.booCargarTexto("1 H\n10 H\n100 H\n129 H\n5 S\n57 D\n570 D\n572 D\n6 D\n", error);
  }
  Revision De(const std::string& contenido) {
    pruebas::EscribirFichero(dir / "b.txt", contenido);
    std::string error;
    EXPECT_TRUE(booLeerBalance(dir / "b.txt", balance, error)) << error;
    return Revisar(balance, maestro, naturaleza);
  }
  pruebas::RegistroFormula registro;  // the messages of the refused lines
  pruebas::DirectorioTemporal dir;
  clsMaestro maestro;
  TablaNaturaleza naturaleza;
  Balance balance;
};

// Capital 1000 in credit, cash 1000 in debit, every level given.
const std::string kLimpio =
    "Cabecera del balance\n"
    "KX7RT0001-000000000100000\nKX7RT0010-000000000100000\nKX7RT0100-000000000100000\n"
    "KX7RT0005+000000000100000\nKX7RT0057+000000000100000\nKX7RT0570+000000000060000\n"
    "KX7RT0572+000000000040000\n";

TEST_F(RevisionTest, ACleanBalanceHasNoFinding) {
  const Revision r = De(kLimpio + "KX7RT0129-000000000000000\n");
  EXPECT_TRUE(r.rechazadas.empty());
  EXPECT_TRUE(r.repetidas.empty());
  EXPECT_TRUE(r.niveles.empty());
  EXPECT_TRUE(r.lados.empty());
  EXPECT_TRUE(r.Cuadra());
  EXPECT_EQ(r.debe, Importe::DeUnidades(1000));
  EXPECT_FALSE(r.CambiaImportes());
}

TEST_F(RevisionTest, EveryLineTheConversionRefusesIsListedWithItsReason) {
  const Revision r = De(kLimpio +
                        "KX7RT43A0+000000000010000\nkx7rt0600+12.50\nKX7RT0600\n"
                        "KX7RT0600+999999999999999999999999999999\n");
  ASSERT_EQ(r.rechazadas.size(), 4u);
  EXPECT_EQ(r.rechazadas[0]->numero, 9);
  EXPECT_EQ(r.rechazadas[0]->motivo,
            "Número de cuenta no válido: 43A0\r\nLínea: KX7RT43A0+000000000010000");
  EXPECT_EQ(r.rechazadas[1]->motivo,
            "Importe no válido en el saldo de la cuenta: 0600\r\nLínea: KX7RT0600+12.50");
  EXPECT_EQ(r.rechazadas[2]->motivo, "No coinciden los tipos");
  EXPECT_EQ(r.rechazadas[3]->motivo,
            "Importe fuera de rango en el saldo de la cuenta: 0600\r\nLínea: "
            "KX7RT0600+999999999999999999999999999999");
  EXPECT_TRUE(r.CambiaImportes());
  EXPECT_NE(balance.PrimeraRechazada(), nullptr);
}

// Two subaccounts whose sum, the account the file does not state, is beyond
// the amount type: refused as the conversion refuses it, naming that account,
// without a line of its own; the report and the tools' refusal say it so.
TEST_F(RevisionTest, ADerivedLevelBeyondTheAmountTypeIsRefusedNamingIt) {
  const Revision r = De(
      "KX7RT4300+090000000000000000\nKX7RT4301+090000000000000000\nKX7RT5720+000000000000010000\n");
  ASSERT_EQ(r.rechazadas.size(), 1u);
  EXPECT_EQ(r.rechazadas[0]->numero, 0);
  EXPECT_EQ(r.rechazadas[0]->motivo, "Importe fuera de rango en el saldo de la cuenta: 0430");
  EXPECT_EQ(balance.lineas, 3);
  EXPECT_FALSE(r.sumas_en_rango);
  EXPECT_TRUE(r.CambiaImportes());
  EXPECT_NE(InformeRevision(balance, r, naturaleza)
                .find("Debe y haber: sus sumas no caben en el tipo de importe\n"),
            std::string::npos);
  EXPECT_EQ(InformeRechazo(balance, *balance.PrimeraRechazada()),
            "La conversión rechazaría el fichero de saldos: " + (dir / "b.txt") +
                "\n  Importe fuera de rango en el saldo de la cuenta: 0430\n");
  // Without the overflow nothing is refused.
  EXPECT_TRUE(
      De("KX7RT4300+090000000000000000\nKX7RT5720+000000000000010000\n").rechazadas.empty());
}

TEST_F(RevisionTest, AnAccountOnTwoLinesChangesAnAmountOnlyWhenTheBalancesDiffer) {
  Revision r = De(kLimpio + "KX7RT0572+000000000040000\n");
  ASSERT_EQ(r.repetidas.size(), 1u);
  EXPECT_EQ(r.repetidas[0].cuenta, 572);
  EXPECT_FALSE(r.repetidas[0].distintas);
  EXPECT_FALSE(r.CambiaImportes());

  r = De(kLimpio + "KX7RT0572+000000000050000\n");
  ASSERT_EQ(r.repetidas.size(), 1u);
  EXPECT_TRUE(r.repetidas[0].distintas);
  ASSERT_EQ(r.repetidas[0].lineas.size(), 2u);
  EXPECT_EQ(r.repetidas[0].lineas[1]->numero, 9);
  EXPECT_TRUE(r.CambiaImportes());
  EXPECT_EQ(balance.Saldo(572), Importe::DeUnidades(500));  // the last line counts
}

// What is kept of a long file is bounded: of an account on many lines the
// first ones and the last (which counts), of the refused lines the first
// ones; the counts stay whole, and the table is filled as the conversion
// fills it.
TEST_F(RevisionTest, ALongFileKeepsAFewLinesOfEachKindAndWholeCounts) {
  std::string contenido = kLimpio;
  for (int i = 1; i <= 30; ++i)
    contenido += "KX7RT0572+0000000000" + std::to_string(10000 + i) + "\n";
  for (int i = 0; i < 25; ++i) contenido += "KX7RT0600+1.5\n";
  const Revision r = De(contenido);
  ASSERT_EQ(r.repetidas.size(), 1u);
  EXPECT_EQ(r.repetidas[0].total, 31);  // with the line of kLimpio
  ASSERT_EQ(r.repetidas[0].lineas.size(), kLineasPorCuenta);
  EXPECT_EQ(r.repetidas[0].lineas.front()->numero, 8);
  EXPECT_EQ(r.repetidas[0].lineas.back()->numero, 38);
  EXPECT_TRUE(r.repetidas[0].distintas);
  EXPECT_EQ(balance.Saldo(572), Importe::DeCentimos(10030));
  EXPECT_EQ(balance.total_rechazadas, 25);
  EXPECT_EQ(r.rechazadas.size(), kLineasGuardadas);
  EXPECT_EQ(r.rechazadas.front()->numero, 39);
  EXPECT_EQ(balance.lineas, 8 + 30 + 25 - 1);  // every balance line but the header

  const std::string informe = InformeRevision(balance, r, naturaleza);
  EXPECT_NE(informe.find("... líneas sin mostrar: 5\n"), std::string::npos) << informe;
  EXPECT_NE(informe.find("... líneas sin mostrar: 26\n"), std::string::npos) << informe;
}

TEST_F(RevisionTest, ALevelThatIsNotTheSumOfTheLevelBelowIsFound) {
  // 57 says 1000 while its accounts 570 and 572 give 1100, and 570 says 700
  // while its subaccount 5700 gives 600.
  Revision r =
      De("KX7RT0001-000000000110000\nKX7RT0010-000000000110000\nKX7RT0100-000000000110000\n"
         "KX7RT0005+000000000110000\nKX7RT0057+000000000100000\nKX7RT0570+000000000070000\n"
         "KX7RT5700+000000000060000\nKX7RT0572+000000000040000\n");
  ASSERT_EQ(r.niveles.size(), 3u);
  EXPECT_EQ(r.niveles[0].cuenta, 5);  // 5: 1100, its subgroup 57: 1000
  EXPECT_EQ(r.niveles[1].cuenta, 57);
  EXPECT_EQ(r.niveles[1].suma, Importe::DeUnidades(1100));
  EXPECT_EQ(r.niveles[1].inferiores, (std::vector<std::int32_t>{570, 572}));
  EXPECT_EQ(r.niveles[2].cuenta, 570);
  EXPECT_TRUE(r.CambiaImportes());

  // A level without a line of its own is derived from those below it, as the
  // conversion does, and counts with them one level up: 5 (600) is 57,
  // derived from 570 alone; 57 is compared with nothing.
  r =
      De("KX7RT0570+000000000060000\nKX7RT0100-000000000060000\nKX7RT0005+000000000060000\n"
         "KX7RT0001-000000000070000\n");
  ASSERT_EQ(r.niveles.size(), 1u);
  EXPECT_EQ(r.niveles[0].cuenta, 1);  // 1 says 700, 10 (from 100) gives 600
  EXPECT_EQ(r.niveles[0].inferiores, (std::vector<std::int32_t>{10}));
}

TEST_F(RevisionTest, DebitsAndCreditsAreCountedOnTheHighestLevelGiven) {
  // Groups 1 and 5 are the highest levels given; 57, 570 and 572 are under
  // 5 and not counted again.
  const Revision r =
      De("KX7RT0001-000000000100000\nKX7RT0005+000000000090000\nKX7RT0057+000000000090000\n"
         "KX7RT0570+000000000050000\n"
         "KX7RT0572+000000000040000\n");
  EXPECT_EQ(r.debe, Importe::DeUnidades(900));
  EXPECT_EQ(r.haber, Importe::DeUnidades(1000));
  EXPECT_FALSE(r.Cuadra());
  EXPECT_TRUE(r.niveles.empty());
  EXPECT_TRUE(r.CambiaImportes());
}

TEST_F(RevisionTest, ABalanceOnTheSideOppositeToItsNatureIsFoundWithWhatTheConversionMakesOfIt) {
  // Cash in credit, capital in debit (and their parents); 129 admits a sign
  // and 5 may lie on either side, so neither is a finding; 6 is a debit
  // account in debit; 7 and 0 are not in the table.
  const Revision r =
      De("KX7RT0001+000000000100000\nKX7RT0010+000000000100000\nKX7RT0100+000000000100000\n"
         "KX7RT0005-000000000100000\nKX7RT0057-000000000100000\nKX7RT0570-000000000100000\n"
         "KX7RT0129+000000000050000\nKX7RT0006+000000000050000\nKX7RT0007-000000000100000\n"
         "KX7RT0000+000000000000000\n");
  std::vector<std::int32_t> cuentas;
  for (const LadoContrario& l : r.lados) cuentas.push_back(l.cuenta);
  EXPECT_EQ(cuentas, (std::vector<std::int32_t>{1, 10, 57, 100, 570}));
  const LadoContrario& caja = r.lados.back();
  EXPECT_EQ(caja.naturaleza, Lado::Deudor);
  EXPECT_EQ(caja.saldo, Importe::DeUnidades(-1000));
  EXPECT_EQ(caja.leido, Importe::DeUnidades(1000));
  EXPECT_EQ(caja.linea->numero, 6);
  const LadoContrario& capital = r.lados[3];
  EXPECT_EQ(capital.naturaleza, Lado::Acreedor);
  EXPECT_EQ(capital.leido, Importe::DeUnidades(1000));
  EXPECT_EQ(r.sin_naturaleza, (std::vector<std::int32_t>{0, 7}));
  EXPECT_TRUE(r.CambiaImportes());
}

// What the balance alone cannot tell is said: a tax effect in equity (8301)
// open with a valuation adjustment (800) goes to the grants line; a bank
// account (572) and a debt current account (555) given without subaccounts
// are each read as their own subaccount, by their side, while 570 with a
// subaccount is read by that subaccount.
TEST_F(RevisionTest, WhatTheBalanceCannotTellIsSaidAndChangesNoAmount) {
  for (std::int32_t c : {555, 5550, 570, 5700, 572, 5720})
    maestro.booAddPartida(c, "", "CUR", true);
  const Revision r =
      De("KX7RT0572-000000000010000\nKX7RT0555+000000000010000\nKX7RT0570+000000000010000\n"
         "KX7RT5700+000000000010000\nKX7RT8301+000000000002500\nKX7RT0800+000000000010000\n"
         "KX7RT0940-000000000001000\n");
  EXPECT_EQ(r.efecto_impositivo, std::vector<std::int32_t>{8301});
  EXPECT_EQ(r.ajustes_abiertos, std::vector<std::int32_t>{800});
  ASSERT_EQ(r.sin_subcuentas.size(), 2u);
  EXPECT_EQ(r.sin_subcuentas[0].cuenta, 555);
  EXPECT_EQ(r.sin_subcuentas[0].subcuenta, 5550);
  EXPECT_EQ(r.sin_subcuentas[1].cuenta, 572);
  EXPECT_EQ(r.sin_subcuentas[1].subcuenta, 5720);
  // explicar says where the subaccount's balance comes from.
  LlenarTabla(balance, maestro, *registro.tabla);
  const std::string explicacion =
      InformeExplicacion(2332, "Deudas", Modelo::Ordinario, balance, maestro,
                         TrazarFormula("-N5720", std::string(claves::kTablaValores)));
  EXPECT_NE(explicacion.find("sin línea propia: se lee como la cuenta 572, que el fichero da sin "
                             "subcuentas\n"),
            std::string::npos)
      << explicacion;
  EXPECT_NE(explicacion.find("valor -100,00"), std::string::npos) << explicacion;
  const std::string informe = InformeRevision(balance, r, naturaleza);
  EXPECT_NE(
      informe.find("572: saldo -100,00; se lee como la subcuenta 5720, en haber: en el pasivo"),
      std::string::npos)
      << informe;

  // A tax effect without valuation adjustments (a grant alone) is no note.
  EXPECT_TRUE(
      De("KX7RT8301+000000000002500\nKX7RT0940-000000000001000\n").efecto_impositivo.empty());
}

}  // namespace
}  // namespace tarvo::util
