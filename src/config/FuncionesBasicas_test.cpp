#include "config/FuncionesBasicas.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "testing/Pruebas.h"

namespace tarvo {
namespace {

TEST(FuncionesBasicas, BlanknessConcernsSpacesOnly) {
  EXPECT_TRUE(booVacio(""));
  EXPECT_TRUE(booVacio("   "));
  EXPECT_FALSE(booVacio("0"));
  EXPECT_FALSE(booVacio("\t"));
}

TEST(FuncionesBasicas, FitsTextsToAWidth) {
  struct Caso {
    std::string texto;
    int ancho;
    std::string relleno;
    std::string esperado;
  };
  const Caso casos[] = {
      {"ab", 5, " ", "ab   "},     {"abcdef", 4, " ", "abcd"},
      {"abcd", 4, "x", "abcd"},    {"ab", 4, "xy", "abxx"},  // only the fill's first character
      {"ab", 0, " ", ""},          {"", 2, "-", "--"},
      {"ab", -1, " ", "ab"},    // a negative width is a fault: text unchanged
      {"ab", 4, "", "ab"},      // nothing to pad with: text unchanged
      {"año", 4, ".", "año."},  // UTF-8 texts count characters, not bytes
      {"niñería", 3, " ", "niñ"},  {"ab", 3, "ñ", "abñ"},
      {"a\xF1o", 2, " ", "a\xF1"},  // not UTF-8: bytes
  };
  for (const auto& c : casos) {
    EXPECT_EQ(strAjustar(c.texto, static_cast<std::int16_t>(c.ancho), c.relleno), c.esperado)
        << "'" << c.texto << "' to " << c.ancho << " with '" << c.relleno << "'";
  }
}

TEST(FuncionesBasicas, TemporaryDirectoryEndsInASlash) {
  pruebas::DirectorioTemporal dir;
  const char* antes = std::getenv("TMPDIR");
  std::string guardado = antes != nullptr ? antes : "";
  ::setenv("TMPDIR", dir.ruta().c_str(), 1);
  EXPECT_EQ(strDirectorioTemporal(), dir.ruta() + "/");
  if (antes != nullptr) {
    ::setenv("TMPDIR", guardado.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

}  // namespace
}  // namespace tarvo
