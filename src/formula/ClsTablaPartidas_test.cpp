#include "formula/ClsTablaPartidas.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/Aplicacion.h"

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

TEST(ClsTablaPartidas, IsFoundInTheRegistryUnderItsName) {
  colAplicacion = std::make_shared<Coleccion>();
  auto tabla = std::make_shared<ClsTablaPartidas>();
  tabla->strNombre = "PGC";
  colAplicacion->Add(ObjetoPtr(tabla), tabla->strNombre);
  Registrado<ClsTablaPartidas>("PGC")->strValor(100, "1.000,00");
  EXPECT_EQ(tabla->strValor(100), "1.000,00");
  LiberarAplicacion();
}

}  // namespace
}  // namespace tarvo
