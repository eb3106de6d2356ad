/*
 * Checks how the language of a text is chosen and that fault descriptions follow it. The tests
 * drive two pieces of process-wide state, the locale variables and the run's language, and the
 * fixture resets both after each test. The first tests cover the choice itself, the later ones the
 * faults, whose numbers must stay the same while their texts change.
 */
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
    // The run's language is global; left set, it would win over the locale in the next test of the
    // same process.
    FijarIdiomaAplicacion(std::nullopt);
  }
  static void Poner(const char* variable, const char* valor) {
    // Null removes the variable, which is a different case from setting it to an empty text; the
    // table below has both.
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
  // With LC_MESSAGES at es_ES and LANG at eu_ES the answer is Castilian, because the search stops
  // at the first non-empty value even when it is not Basque. ES_eu is Castilian too, as only the
  // beginning of the value counts.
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
  // No run language is set yet, so the Basque locale decides. The same call must change its answer
  // after the next line, with LC_ALL left as it was.
  EXPECT_EQ(Traducir(kTexto), "fitxategia");
  FijarIdiomaAplicacion(Idioma::Castellano);
  EXPECT_EQ(Traducir(kTexto), "fichero");
  EXPECT_EQ(Traducir(kTexto, Idioma::Euskera), "fitxategia");
}

TEST_F(BilingueTest, SystemErrorsAreDescribedInTheRunsLanguage) {
  FijarIdiomaAplicacion(Idioma::Euskera);
  EXPECT_EQ(DescripcionSistema(ENOENT), "Ez da fitxategia aurkitu");
  EXPECT_EQ(Fallo::DelSistema(ENOSPC).Descripcion(), "Ez dago lekurik diskoan");
  // The fault carries its own number, 61, not the errno value, which is 28 on Linux.
  EXPECT_EQ(Fallo::DelSistema(ENOSPC).Numero(), 61);
  EXPECT_EQ(DescripcionSistema(EFBIG), "Fitxategia handiegia da");
  FijarIdiomaAplicacion(Idioma::Castellano);
  EXPECT_EQ(DescripcionSistema(EACCES), "Permiso denegado");
}

TEST_F(BilingueTest, TheRuntimeFaultsKeepTheirNumbersInBothLanguages) {
  struct Caso {
    // A function and not a ready fault, so that the loop can create the same fault once under each
    // language.
    Fallo (*crear)();
    long numero;
    const char* cas;
    const char* eus;
  };
  const Caso casos[] = {
      {Fallo::ArgumentoNoValido, 5, "Llamada a procedimiento o argumento no válidos",
       "Prozedura-dei edo argumentu baliogabea"},
      {Fallo::Desbordamiento, 6, "Desbordamiento", "Gainezkatzea"},
      {Fallo::MemoriaInsuficiente, 7, "Memoria insuficiente", "Ez dago memoria nahikorik"},
      {Fallo::SubindiceFuera, 9, "Subíndice fuera del intervalo",
       "Azpiindizea tartetik kanpo dago"},
      {Fallo::DivisionPorCero, 11, "División por cero", "Zeroz zatitzea"},
      {Fallo::TiposNoCoinciden, 13, "No coinciden los tipos", "Motak ez datoz bat"},
      {Fallo::SinObjeto, 91, "Variable de objeto o bloque With no establecido",
       "Objektu-aldagaia edo With blokea ezarri gabe dago"},
      {Fallo::NullNoValido, 94, "Uso no válido de Null", "Null-en erabilera baliogabea"},
      {Fallo::NoAdmitePropiedad, 438, "El objeto no admite esta propiedad o método",
       "Objektuak ez du propietate edo metodo hau onartzen"},
      {[] { return Fallo::Interno(); }, 51, "Error interno", "Barne-errorea"},
      {[] { return Fallo::Interno("x"); }, 51, "Error interno: x", "Barne-errorea: x"},
      {Fallo::ClaveDuplicada, 457, "Esta clave ya está asociada a un elemento de esta colección",
       "Gako hori bilduma honetako elementu bati lotuta dago jada"},
  };
  for (const Caso& c : casos) {
    FijarIdiomaAplicacion(Idioma::Castellano);
    const Fallo cas = c.crear();
    FijarIdiomaAplicacion(Idioma::Euskera);
    const Fallo eus = c.crear();
    EXPECT_EQ(cas.Numero(), c.numero) << c.cas;
    EXPECT_EQ(eus.Numero(), c.numero) << c.cas;
    // This fault is read after the language has become Basque and must still be Castilian: the
    // text is fixed when the fault is created.
    EXPECT_EQ(cas.Descripcion(), c.cas);
    EXPECT_EQ(eus.Descripcion(), c.eus);
    EXPECT_STREQ(eus.what(), c.eus);
  }
  // Before the run's language is set, the locale's.
  FijarIdiomaAplicacion(std::nullopt);
  ::setenv("LC_ALL", "eu_ES.UTF-8", 1);
  EXPECT_EQ(Fallo::Desbordamiento().Descripcion(), "Gainezkatzea");
}

}  // namespace
}  // namespace tarvo
