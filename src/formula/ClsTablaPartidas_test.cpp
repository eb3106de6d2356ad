#include "formula/ClsTablaPartidas.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/Aplicacion.h"
#include "core/Fallo.h"
#include "testing/PruebasFallo.h"

namespace tarvo {
namespace {

TEST(ClsTablaPartidas, StartsEmptyAndReadingCreatesNothing) {
  ClsTablaPartidas tabla;
  EXPECT_EQ(tabla.ListCount(), 0);
  EXPECT_EQ(tabla.strNombre, "");
  EXPECT_EQ(tabla.strValor(4300), "");
  EXPECT_EQ(tabla.ListCount(), 0);
}

TEST(ClsTablaPartidas, ALaterWriteReplacesTheValueOfTheSameItem) {
  ClsTablaPartidas tabla;
  tabla.strValor(4300, "1,00");
  tabla.strValor(4300, "2,00");
  EXPECT_EQ(tabla.ListCount(), 1);
  EXPECT_EQ(tabla.strValor(4300), "2,00");
}

TEST(ClsTablaPartidas, AnyNumberIsAnItemOfItsOwn) {
  ClsTablaPartidas tabla;
  const std::int32_t numeros[] = {0, -5, 5, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max()};
  for (std::int32_t n : numeros) tabla.strValor(n, "v" + std::to_string(n));
  EXPECT_EQ(tabla.ListCount(), 5);
  for (std::int32_t n : numeros) EXPECT_EQ(tabla.strValor(n), "v" + std::to_string(n));
  EXPECT_EQ(tabla.strValor(-4300), "");
}

TEST(ClsTablaPartidas, ItemsWrittenAfterManyOthersAreFoundAndReplaced) {
  // More entries than a 16-bit position holds come before numbers of the
  // direct range, which are written in rising and falling order.
  ClsTablaPartidas tabla;
  constexpr std::int32_t kOtros = 70000;
  for (std::int32_t i = 0; i < kOtros; ++i) tabla.strValor(100000 + i, std::to_string(i));
  const std::int32_t directos[] = {3, 9999, 0, 5000, 10000};
  for (std::int32_t n : directos) tabla.strValor(n, "d" + std::to_string(n));
  tabla.strValor(9999, "otra");
  EXPECT_EQ(tabla.ListCount(), kOtros + 5);
  EXPECT_EQ(tabla.strValor(3), "d3");
  EXPECT_EQ(tabla.strValor(0), "d0");
  EXPECT_EQ(tabla.strValor(5000), "d5000");
  EXPECT_EQ(tabla.strValor(9999), "otra");
  EXPECT_EQ(tabla.strValor(10000), "d10000");
  EXPECT_EQ(tabla.strValor(4), "");
  EXPECT_EQ(tabla.strValor(100000 + kOtros - 1), std::to_string(kOtros - 1));
}

TEST(ClsTablaPartidas, ReadsValuesAsAmountsWithTheRegionalSettingsInUse) {
  Separadores anteriores = FijarSeparadoresRegionales(kSeparadoresEspanoles);
  ClsTablaPartidas tabla;
  tabla.strValor(4300, "1.234,50");
  tabla.strValor(1, "");
  tabla.strValor(2, "no es un importe");
  EXPECT_EQ(tabla.curValor(4300), Importe::DeCentimos(123450));
  EXPECT_EQ(tabla.curValor(1), Importe());
  EXPECT_EQ(tabla.curValor(9), Importe());
  EXPECT_EQ(tabla.ListCount(), 3);
  for (int vez = 0; vez < 2; ++vez) {
    pruebas::EsperarFallo([&] { tabla.curValor(2); }, 13);
  }
  tabla.strValor(4300, "-10,00");  // a new text is read afresh
  EXPECT_EQ(tabla.curValor(4300), Importe::DeCentimos(-1000));
  FijarSeparadoresRegionales(Separadores{'.', ','});  // and so are new settings
  tabla.strValor(7, "1,234.50");
  EXPECT_EQ(tabla.curValor(7), Importe::DeCentimos(123450));
  EXPECT_EQ(tabla.curValor(4300), Importe::DeUnidades(-1000));  // "-10,00" read anew
  FijarSeparadoresRegionales(anteriores);
}

TEST(ClsTablaPartidas, IsFoundInTheRegistryUnderItsName) {
  colAplicacion = std::make_shared<Coleccion>();
  auto tabla = std::make_shared<ClsTablaPartidas>();
  tabla->strNombre = claves::kTablaValores;
  colAplicacion->Add(ObjetoPtr(tabla), tabla->strNombre);
  Registrado<ClsTablaPartidas>(claves::kTablaValores)->strValor(100, "1.000,00");
  EXPECT_EQ(tabla->strValor(100), "1.000,00");
  LiberarAplicacion();
}

}  // namespace
}  // namespace tarvo
