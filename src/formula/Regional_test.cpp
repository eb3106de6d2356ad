#include "formula/Regional.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tarvo {
namespace {

TEST(Regional, ALocaleThatCannotBeMadeFallsBackToTheCLocale) {
  EXPECT_EQ(SeparadoresDeLocale("C"), kSeparadoresC);
  EXPECT_EQ(SeparadoresDeLocale("xx_NO.EXISTE"), kSeparadoresC);
}

// The environment names the locale as the C library reads it, and the names
// that are not loaded give what loading them gives.
TEST(Regional, TheEnvironmentNamesTheLocaleAsTheCLibraryDoes) {
  struct Entorno {
    const char* lc_all;
    const char* lc_numeric;
    const char* lang;
    const char* nombre;  // the locale the C library would make
  };
  const Entorno casos[] = {
      {"C.UTF-8", nullptr, nullptr, "C.UTF-8"},
      {"", "C.utf8", "xx_NO.EXISTE", "C.utf8"},
      {nullptr, nullptr, "POSIX", "POSIX"},
      {nullptr, nullptr, nullptr, "C"},
      {nullptr, "", "C", "C"},
      {"xx_NO.EXISTE", "C", "C", "xx_NO.EXISTE"},
  };
  const char* nombres[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  std::string guardado[3];
  bool habia[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(nombres[i]);
    habia[i] = v != nullptr;
    if (v != nullptr) guardado[i] = v;
  }
  for (const Entorno& caso : casos) {
    const char* valores[] = {caso.lc_all, caso.lc_numeric, caso.lang};
    for (int i = 0; i < 3; ++i) {
      if (valores[i] == nullptr) {
        unsetenv(nombres[i]);
      } else {
        setenv(nombres[i], valores[i], 1);
      }
    }
    EXPECT_EQ(SeparadoresDelEntorno(), SeparadoresDeLocale(caso.nombre)) << caso.nombre;
    // "" makes the locale from the same environment inside the C library.
    EXPECT_EQ(SeparadoresDelEntorno(), SeparadoresDeLocale("")) << caso.nombre;
  }
  for (int i = 0; i < 3; ++i) {
    if (habia[i]) {
      setenv(nombres[i], guardado[i].c_str(), 1);
    } else {
      unsetenv(nombres[i]);
    }
  }
}

TEST(Regional, SeparadoresSetForATestAreUsedUntilRestored) {
  // The tests run under LC_ALL=C.UTF-8: a decimal point and no grouping.
  EXPECT_EQ(SeparadoresRegionales(), kSeparadoresC);
  Separadores anteriores = FijarSeparadoresRegionales(kSeparadoresEspanoles);
  EXPECT_EQ(anteriores, kSeparadoresC);
  EXPECT_EQ(SeparadoresRegionales(), kSeparadoresEspanoles);
  FijarSeparadoresRegionales(anteriores);
  EXPECT_EQ(SeparadoresRegionales(), kSeparadoresC);
}

}  // namespace
}  // namespace tarvo
