#include "core/Coleccion.h"

#include <gtest/gtest.h>

#include "testing/PruebasFallo.h"

namespace tarvo {
namespace {

using pruebas::EsperarFallo;

TEST(Coleccion, KeepsOrderAndFindsKeysWithoutRegardToCase) {
  Coleccion c;
  c.Add(std::string("uno"));
  c.Add(std::string("dos"), "Grp");
  c.Add(std::int64_t{3}, "c4300");
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Texto(1), "uno");
  EXPECT_EQ(c.Texto("grp"), "dos");
  EXPECT_EQ(c.Texto("GRP"), "dos");
  EXPECT_EQ(c.Texto("C4300"), "3");
  EXPECT_TRUE(c.Existe("gRp"));
  EXPECT_FALSE(c.Existe("nada"));
  EXPECT_EQ(*c.Clave(2), "Grp");
}

TEST(Coleccion, FaultsAreNumberedAndLeaveTheCollectionAsItWas) {
  Coleccion c;
  c.Add(std::string("a"), "K");
  EsperarFallo([&] { c.Add(std::string("b"), "k"); }, 457);
  EXPECT_EQ(c.Count(), 1);
  EsperarFallo([&] { c.Item("x"); }, 5);
  EsperarFallo([&] { c.Item(0L); }, 9);
  EsperarFallo([&] { c.Item(2L); }, 9);
  EsperarFallo([&] { c.Remove("x"); }, 5);
  EsperarFallo([&] { c.Sub(1L); }, 13);
}

TEST(Coleccion, RemovingKeepsTheKeysOfTheItemsAfterIt) {
  Coleccion c;
  for (int i = 1; i <= 5; ++i) c.Add(std::int64_t{i}, "K" + std::to_string(i));
  c.Remove(2L);
  c.Remove("k4");
  ASSERT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Texto("K3"), "3");
  EXPECT_EQ(c.Texto("K5"), "5");
  EXPECT_EQ(c.Texto(3L), "5");
  c.Add(std::int64_t{2}, "K2");  // a removed key can be used again
  EXPECT_EQ(c.Texto(4L), "2");
}

TEST(Coleccion, HoldsCollectionsAndObjects) {
  auto fila = Coleccion::Nueva();
  fila->Add(std::string("x"), "CAMPO");
  Coleccion c;
  c.Add(fila, "F1");
  EXPECT_EQ(c.Sub("f1")->Texto("campo"), "x");
  EsperarFallo([&] { c.Texto("F1"); }, 13);

  // An object is read as its own class or a base of it, never as another
  // class; an empty reference is no object.
  struct Otro final : Objeto {};
  auto otro = std::make_shared<Otro>();
  c.Add(Valor(ObjetoPtr(otro)), "O");
  c.Add(Valor(ObjetoPtr()), "N");
  EXPECT_EQ(c.Obj<Otro>("o"), otro);
  EXPECT_EQ(c.Obj<Objeto>("O"), otro);
  EXPECT_EQ(c.Obj<Objeto>("F1"), fila);
  EsperarFallo([&] { c.Sub("O"); }, 13);
  EsperarFallo([&] { c.Obj<Otro>("F1"); }, 13);
  EsperarFallo([&] { c.Sub("N"); }, 13);
  EsperarFallo([&] { c.Obj<Objeto>("N"); }, 13);
}

}  // namespace
}  // namespace tarvo
