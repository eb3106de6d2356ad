#include "formula/Importe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "core/Fallo.h"
#include "testing/PruebasFallo.h"

namespace tarvo {
namespace {

using pruebas::EsperarFallo;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

Importe D(std::int64_t diezmilesimas) { return Importe::DeDiezmilesimas(diezmilesimas); }

TEST(Importe, SumsAreExactAndOverflowIsAFaultNotAWrappedValue) {
  EXPECT_EQ(D(12345) + D(-345), D(12000));
  EXPECT_EQ(D(kMax) - D(kMax), D(0));
  EXPECT_EQ(D(kMin) + D(kMax), D(-1));
  EsperarFallo([] { (void)(D(kMax) + D(1)); }, 6);
  EsperarFallo([] { (void)(D(kMin) - D(1)); }, 6);
  EsperarFallo([] { (void)(-D(kMin)); }, 6);
  EsperarFallo([] { (void)D(kMin).Absoluto(); }, 6);
  EXPECT_EQ(-D(kMax), D(kMin + 1));
}

TEST(Importe, ProductsRoundToFourDecimalsWithHalvesAwayFromZero) {
  struct Caso {
    std::int64_t a, b, producto;
  } casos[] = {
      {10000000, 25050000, 25050000000},  // 1000 * 2505 = 2.505.000
      {20001, 5000, 10001},               // 2,0001 * 0,5 = 1,00005 -> 1,0001
      {-20001, 5000, -10001},             // -1,00005 -> -1,0001
      {20001, -5000, -10001},
      {19999, 5000, 10000},  // 0,99995 -> 1,0000
      {10001, 4999, 4999},   // 0,49994999: below the half -> 0,4999
      {1, 1, 0},             // 0,00000001 -> 0
      {5000, 1, 1},          // 0,00005 -> 0,0001
      {-5000, 1, -1},
      {kMax, 10000, kMax},  // times one
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.a << " * " << c.b);
    EXPECT_EQ(D(c.a) * D(c.b), D(c.producto));
  }
  EsperarFallo([] { (void)(D(kMax) * D(20000)); }, 6);
  EsperarFallo([] { (void)(D(kMin) * D(-10000)); }, 6);
}

TEST(Importe, QuotientsRoundToFourDecimals) {
  EXPECT_EQ(D(1000000) / D(30000), D(333333));  // 100 / 3 = 33,3333
  EXPECT_EQ(D(20000) / D(30000), D(6667));      // 2 / 3 = 0,6667
  EXPECT_EQ(D(-20000) / D(30000), D(-6667));
  EXPECT_EQ(D(10000) / D(80000), D(1250));  // 1 / 8, exact
  EXPECT_EQ(D(1) / D(20000), D(1));         // 0,00005 -> 0,0001
  EsperarFallo([] { (void)(D(10000) / D(0)); }, 11);
  EsperarFallo([] { (void)(D(kMax) / D(1)); }, 6);
  EsperarFallo([] { (void)(D(kMin) / D(-1)); }, 6);
}

TEST(Importe, CentsRoundHalvesAwayFromZero) {
  EXPECT_EQ(Importe::DeCentimos(123450), D(12345000));
  EXPECT_EQ(Importe::DeCentimos(-30000), D(-3000000));
  EXPECT_EQ(D(50).Centimos(), 1);    // 0,005
  EXPECT_EQ(D(-40).Centimos(), 0);   // -0,004
  EXPECT_EQ(D(-50).Centimos(), -1);  // -0,005
  EXPECT_EQ(D(3333333).Centimos(), 33333);
  EXPECT_EQ(D(kMin).Centimos(), kMin / 100);  // ...477,5808 -> ...477,58
  EsperarFallo([] { Importe::DeCentimos(kMax / 10); }, 6);
  EsperarFallo([] { Importe::DeUnidades(kMax / 1000); }, 6);
}

TEST(Importe, TextFormGroupsThreesWithTheRegionalSeparators) {
  struct Caso {
    std::int64_t diezmilesimas;
    const char* espanol;
    const char* c;
  } casos[] = {
      {0, "0,00", "0.00"},
      {12345000, "1.234,50", "1234.50"},
      {-12345000, "-1.234,50", "-1234.50"},
      {3000000, "300,00", "300.00"},
      {9999950, "1.000,00", "1000.00"},  // 999,995 rounds up into a new group
      {50, "0,01", "0.01"},
      {-50, "-0,01", "-0.01"},
      {-40, "0,00", "0.00"},  // negative only below the second decimal: no sign
      {12345678901200, "1.234.567.890,12", "1234567890.12"},
      {kMax, "922.337.203.685.477,58", "922337203685477.58"},
      {kMin, "-922.337.203.685.477,58", "-922337203685477.58"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.espanol);
    EXPECT_EQ(D(c.diezmilesimas).Texto(kSeparadoresEspanoles), c.espanol);
    EXPECT_EQ(D(c.diezmilesimas).Texto(kSeparadoresC), c.c);
  }
}

TEST(Importe, EveryWrittenTextReadsBackExactly) {
  std::mt19937_64 azar(20240611);
  std::vector<std::int64_t> centimos = {0,       1,         -1,         99,        100,
                                        -100000, 123456789, kMax / 100, kMin / 100};
  for (int i = 0; i < 2000; ++i) centimos.push_back(static_cast<std::int64_t>(azar()) / 1000);
  for (std::int64_t c : centimos) {
    Importe importe = Importe::DeCentimos(c);
    for (const Separadores& s : {kSeparadoresEspanoles, kSeparadoresC, Separadores{'.', ','}}) {
      ASSERT_EQ(Importe::DesdeTexto(importe.Texto(s), s), importe) << importe.Texto(s);
    }
  }
}

TEST(Importe, ReadsTheFormsAUserWritesAndRefusesTheRest) {
  struct Caso {
    const char* texto;
    std::int64_t diezmilesimas;
  } leidos[] = {
      {"1.234,50", 12345000},
      {" 1234,5 ", 12345000},
      {"+5", 50000},
      {"-10,00", -100000},
      {"1.234.567", 12345670000},
      {",5", 5000},
      {"7,", 70000},
      {"1,23456", 12346},
      {"-0,00005", -1},
      {"0,00004999", 0},
      {"-922.337.203.685.477,5808", kMin},
  };
  for (const auto& c : leidos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(Importe::DesdeTexto(c.texto, kSeparadoresEspanoles), D(c.diezmilesimas));
  }
  struct Fallido {
    const char* texto;
    long numero;
  } fallidos[] = {
      {"", 13},
      {" ", 13},
      {"-", 13},
      {"1,2,3", 13},
      {"1 234", 13},
      {".5", 13},
      {"1.", 13},
      {"12e3", 13},
      {"1.234,50-", 13},
      {"--1", 13},
      {"922.337.203.685.477,5808", 6},
      {"123456789012345678901234567890", 6},
      {"99999999999999999999999999999999999999999999", 6},
  };
  for (const auto& c : fallidos) {
    SCOPED_TRACE(c.texto);
    EsperarFallo([&] { Importe::DesdeTexto(c.texto, kSeparadoresEspanoles); }, c.numero);
  }
  // Without grouping no thousands separator is read either.
  EsperarFallo([] { Importe::DesdeTexto("1,234.50", kSeparadoresC); }, 13);
  EXPECT_EQ(Importe::DesdeTexto("1234.50", kSeparadoresC), D(12345000));
}

}  // namespace
}  // namespace tarvo
