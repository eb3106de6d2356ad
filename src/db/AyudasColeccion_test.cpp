#include "db/AyudasColeccion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tarvo {
namespace {

TEST(ZlkCol, KeysAndCollections) {
  Coleccion col;
  col.Add(std::string("x"), "C4300");
  col.Add(std::string("y"));
  EXPECT_TRUE(booExisteClave("  c4300 ", col));
  EXPECT_FALSE(booExisteClave("C430", col));
  EXPECT_EQ(col.Count(), 2);
  VaciarColeccion(col);
  EXPECT_EQ(col.Count(), 0);
  VaciarColeccion(col);

  struct Caso {
    std::int32_t numero;
    const char* clave;
  } casos[] = {{4300, "C4300"}, {-5, "C-5"}, {0, "C0"}, {2147483647, "C2147483647"}};
  for (const auto& c : casos) EXPECT_EQ(strClave(c.numero), c.clave);
}

}  // namespace
}  // namespace tarvo
