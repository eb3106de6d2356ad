#include "core/Bilingue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "core/Aplicacion.h"
#include "core/Fallo.h"

namespace tarvo {
namespace {

// The three variables as a case sets them; restored to the test's locale.
class BilingueTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANG");
    ::setenv("LC_ALL", "C.UTF-8", 1);
    FijarIdiomaAplicacion(std::nullopt);
  }
  static void Poner(const char* variable, const char* valor) {
    if (valor == nullptr) {
      ::unsetenv(variable);
    } else {
      ::setenv(variable, valor, 1);
    }
  }
};

TEST_F(BilingueTest, TheFirstOfLcAllLcMessagesAndLangThatIsSetGivesTheLanguage) {
  struct Caso {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    Idioma idioma;
  };
  const Caso casos[] = {
      {nullptr, nullptr, nullptr, Idioma::Castellano},
      {nullptr, nullptr, "eu_ES.UTF-8", Idioma::Euskera},
      {nullptr, nullptr, "eu", Idioma::Euskera},
      {nullptr, "es_ES.UTF-8", "eu_ES.UTF-8", Idioma::Castellano},
      {nullptr, "eu_ES", "es_ES.UTF-8", Idioma::Euskera},
      {"C", "eu_ES", "eu_ES", Idioma::Castellano},
      {"", "eu_ES", nullptr, Idioma::Euskera},  // an empty variable is not set
      {"eu_ES.UTF-8", nullptr, "es_ES", Idioma::Euskera},
      {nullptr, nullptr, "ES_eu", Idioma::Castellano},
  };
  for (const Caso& c : casos) {
    Poner("LC_ALL", c.lc_all);
    Poner("LC_MESSAGES", c.lc_messages);
    Poner("LANG", c.lang);
    EXPECT_EQ(IdiomaDelEntorno(), c.idioma)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

TEST_F(BilingueTest, TheRunsLanguageWinsOverTheLocalesOnceSet) {
  constexpr Bilingue kTexto{"fichero", "fitxategia"};
  ::setenv("LC_ALL", "eu_ES.UTF-8", 1);
  EXPECT_EQ(Traducir(kTexto), "fitxategia");
  FijarIdiomaAplicacion(Idioma::Castellano);
  EXPECT_EQ(Traducir(kTexto), "fichero");
  EXPECT_EQ(Traducir(kTexto, Idioma::Euskera), "fitxategia");
}

TEST_F(BilingueTest, SystemErrorsAreDescribedInTheRunsLanguage) {
  FijarIdiomaAplicacion(Idioma::Euskera);
  EXPECT_EQ(DescripcionSistema(ENOENT), "Ez da fitxategia aurkitu");
  EXPECT_EQ(Fallo::DelSistema(ENOSPC).Descripcion(), "Ez dago lekurik diskoan");
  EXPECT_EQ(Fallo::DelSistema(ENOSPC).Numero(), 61);
  FijarIdiomaAplicacion(Idioma::Castellano);
  EXPECT_EQ(DescripcionSistema(EACCES), "Permiso denegado");
}

}  // namespace
}  // namespace tarvo
