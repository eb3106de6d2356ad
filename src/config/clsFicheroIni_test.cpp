/*
 * Checks the INI accessors against real files in a temporary directory: typed reads and writes,
 * the length limit, path tokens and the report of write faults. The fixture points ini at p.ini,
 * Escribir fills that file, and a scripted user interface records the boxes shown so that tests
 * can count them. Tests of the user state folder also change environment variables, which Entorno
 * puts back.
 */
#include "config/clsFicheroIni.h"

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/Aplicacion.h"
#include "testing/Pruebas.h"

namespace tarvo {
namespace {

using pruebas::LeerFichero;

class FicheroIni : public ::testing::Test {
 protected:
  // Only the path and section are set; the file does not exist until Escribir or a write by the
  // accessors creates it.
  void SetUp() override {
    ini.strFichero = dir / "p.ini";
    ini.strSeccion = "CONFIGURACION";
  }
  void Escribir(const std::string& lineas) {
    pruebas::EscribirFichero(ini.strFichero, "[CONFIGURACION]\r\n" + lineas);
  }

  pruebas::GuionInstalado ui;
  pruebas::DirectorioTemporal dir;
  clsFicheroIni ini;
};

// Reads each key through all three typed accessors, so a value good for one type also shows what
// the others make of it: "S" is true as a flag and 0 as a number.
TEST_F(FicheroIni, TypedReadsTakeOnlyWhatTheirTypeHolds) {
  Escribir(
      "si=S\r\nsi_minuscula=s\r\nsi_largo=SI\r\n"
      "n=123\r\nnegativo= -45 \r\nmas=+7\r\nletras=12abc\r\ndecimal=1.5\r\nsigno=-\r\n"
      "max32=2147483647\r\nmin32=-2147483648\r\nfuera32=2147483648\r\n"
      "max16=32767\r\nmin16=-32768\r\nfuera16=40000\r\n"
      "blancos=   dentro   \r\n");
  struct Caso {
    const char* clave;
    bool boo;
    std::int32_t lng;
    std::int16_t entero;
  };
  // The limits and their neighbours show that out-of-range values become 0 and are not truncated:
  // 2147483648 fails for 32 bits, and 40000 passes for 32 bits but fails for 16.
  const Caso casos[] = {
      {"falta", false, 0, 0},
      {"si", true, 0, 0},
      {"si_minuscula", false, 0, 0},
      {"si_largo", false, 0, 0},
      {"n", false, 123, 123},
      {"negativo", false, -45, -45},
      {"mas", false, 7, 7},
      {"letras", false, 0, 0},
      {"decimal", false, 0, 0},
      {"signo", false, 0, 0},
      {"max32", false, 2147483647, 0},
      {"min32", false, -2147483647 - 1, 0},
      {"fuera32", false, 0, 0},
      {"max16", false, 32767, 32767},
      {"min16", false, -32768, -32768},
      {"fuera16", false, 40000, 0},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ini.booValor(c.clave), c.boo) << c.clave;
    EXPECT_EQ(ini.lngValor(c.clave), c.lng) << c.clave;
    EXPECT_EQ(ini.intValor(c.clave), c.entero) << c.clave;
  }
  EXPECT_EQ(ini.strValor("blancos"), "dentro");
  EXPECT_EQ(ini.strValor("falta"), "");
  // Missing keys and malformed numbers are ordinary results, not faults, so no box may appear.
  EXPECT_TRUE(ui.guion.cajas.empty());
}

// Starts without a file, so the first write has to create it. The exact text checks key order,
// CRLF line ends, a new section added at the end, and that an empty value is stored as "T=" and
// does not remove the key.
TEST_F(FicheroIni, TypedWritesStoreTheirTexts) {
  EXPECT_TRUE(ini.booValor("B", true));
  EXPECT_TRUE(ini.booValor("N", false));
  // The literal 2147483648 does not fit a 32-bit int, so the minimum is written as a subtraction.
  EXPECT_TRUE(ini.lngValor("L", -2147483647 - 1));
  EXPECT_TRUE(ini.intValor("I", 32767));
  EXPECT_TRUE(ini.strValor("T", "texto"));
  ini.strSeccion = "OTRA";
  EXPECT_TRUE(ini.strValor("T", ""));
  EXPECT_EQ(LeerFichero(ini.strFichero),
            "[CONFIGURACION]\r\nB=S\r\nN=N\r\nL=-2147483648\r\nI=32767\r\nT=texto\r\n"
            "[OTRA]\r\nT=\r\n");
}

TEST_F(FicheroIni, ALongValueReadsAsItsFirst255Characters) {
  // 300 characters in all. The first 255 are the 254 x's and one blank, which the trim then
  // removes; trimming before the cut would leave that blank in the result.
  std::string largo = std::string(254, 'x') + "  y" + std::string(43, 'z');
  Escribir("k=" + largo + "\r\n");
  EXPECT_EQ(ini.strValor("k"), std::string(254, 'x'));  // cut, then trimmed
}

TEST_F(FicheroIni, TranslatesALeadingPathTokenAndKeepsLetterCase) {
  // Fixes what ($APP.PATH) stands for, so the expected paths do not depend on where the test
  // binary is.
  FijarDirectorioPrograma("/apps/Prog");
  Escribir(
      "a=($APP.PATH)/datos/base.db\r\n"
      "b=($APP.PATH)base.db\r\n"
      "c=($windir)/temp/p.bak\r\n"
      "d=  /Copias/P.bak  \r\n"
      "e=($APP.PATH)\r\n"
      "f=\r\n"
      "g=/x/($WINDIR)\r\n"
      "h=($App.Path)($WINDIR)/x\r\n"
      "i=  ($WINDIR)  \r\n");
  struct Caso {
    const char* clave;
    const char* esperado;
  };
  const Caso casos[] = {
      {"a", "/apps/Prog/datos/base.db"},
      {"b", "/apps/Prog/base.db"},
      {"c", "/etc/temp/p.bak"},
      {"d", "/Copias/P.bak"},
      {"e", "/apps/Prog"},
      {"f", ""},
      {"falta", ""},
      {"g", "/x/($WINDIR)"},  // a token is only a token at the start
      {"h", "/apps/Prog/($WINDIR)/x"},
      {"i", "/etc"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ini.strFicheroTraducido(c.clave), c.esperado) << c.clave;
  }
}

// Sets an environment variable (nullptr: unsets it) for the object's life.
class Entorno {
 public:
  Entorno(const char* nombre, const char* valor) : nombre_(nombre) {
    // getenv's pointer may stop being valid once the variable changes, so the text is copied. The
    // optional keeps an unset variable apart from an empty one, and each is restored as it was.
    if (const char* antes = std::getenv(nombre)) antes_ = antes;
    Poner(valor);
  }
  ~Entorno() { Poner(antes_ ? antes_->c_str() : nullptr); }
  // A copy would restore the variable a second time, at the end of its own life.
  Entorno(const Entorno&) = delete;
  Entorno& operator=(const Entorno&) = delete;
  // Can be called repeatedly: antes_ keeps the value from before construction, so the destructor
  // still restores that one.
  void Poner(const char* valor) {
    if (valor != nullptr) {
      ::setenv(nombre_, valor, 1);
    } else {
      ::unsetenv(nombre_);
    }
  }

 private:
  const char* nombre_;
  std::optional<std::string> antes_;
};

TEST_F(FicheroIni, TheUserStateTokenIsTheUsersOwnStateFolder) {
  Escribir(
      "a=($USER.STATE)/SALIDA.BAK\r\n"
      "b=($user.state)\r\n"
      "c=/x/($USER.STATE)/SALIDA.BAK\r\n");
  Entorno xdg("XDG_STATE_HOME", nullptr);
  Entorno home("HOME", nullptr);
  // The account's home folder is the expected fallback when HOME is unset or not absolute, so it
  // is taken from the system and not written into the table.
  const struct passwd* cuenta = ::getpwuid(::geteuid());
  // Copied into a string because getpwuid may reuse its storage on the next call, which the code
  // under test may make.
  const std::string de_la_cuenta = cuenta != nullptr ? cuenta->pw_dir : "";
  struct Caso {
    const char* xdg;
    const char* home;
    const char* clave;
    std::string esperado;
  };
  // An absolute XDG_STATE_HOME wins and gets "/tarvo"; a relative or empty one is passed over for
  // HOME with "/.local/state/tarvo". A trailing slash in either must not be doubled.
  const Caso casos[] = {
      {"/estado/ana", "/home/ana", "a", "/estado/ana/tarvo/SALIDA.BAK"},
      {"/estado/ana/", "/home/ana", "b", "/estado/ana/tarvo"},
      {nullptr, "/home/ana", "a", "/home/ana/.local/state/tarvo/SALIDA.BAK"},
      {"relativa", "/home/ana", "a", "/home/ana/.local/state/tarvo/SALIDA.BAK"},  // not absolute
      {"", "/home/ana/", "b", "/home/ana/.local/state/tarvo"},
      {nullptr, nullptr, "b", de_la_cuenta + "/.local/state/tarvo"},
      {nullptr, "casa", "b", de_la_cuenta + "/.local/state/tarvo"},
      {"/estado/ana", "/home/ana", "c", "/x/($USER.STATE)/SALIDA.BAK"},  // only at the start
  };
  // Both variables are set again on each pass, nullptr included, so no case inherits from the one
  // before.
  for (const auto& c : casos) {
    xdg.Poner(c.xdg);
    home.Poner(c.home);
    EXPECT_EQ(ini.strFicheroTraducido(c.clave), c.esperado)
        << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-") << " " << c.clave;
  }
}

TEST_F(FicheroIni, TheSharedFileLivesInTheSystemConfigurationDirectory) {
  EXPECT_EQ(ini.strDirectorioWindows(), "/etc");
  EXPECT_EQ(ini.strFicheroZLV(), "/etc/ZLV.INI");
  // Reads the machine's real /etc, so it asks for a section no one would have; the answer is ""
  // whether or not the file exists.
  EXPECT_EQ(ini.strLeerZLV("TARVO prueba sin seccion", "falta"), "");
}

TEST_F(FicheroIni, AWriteFaultIsShownAndAMissingDirectoryIsNot) {
  ini.strFichero = dir / "no/p.ini";
  EXPECT_FALSE(ini.strValor("k", "v"));
  EXPECT_TRUE(ui.guion.cajas.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "no"));

  // The path now names the directory itself, which exists but cannot be written as a file, so this
  // failure does reach the user.
  ini.strFichero = dir.ruta();
  EXPECT_FALSE(ini.strValor("k", "v"));
  // ASSERT ends the test here if no box was shown, before cajas[0] is indexed.
  ASSERT_EQ(ui.guion.cajas.size(), 1u);
  EXPECT_EQ(ui.guion.cajas[0].icono, ui::Icono::Informacion);
  EXPECT_EQ(ui.guion.cajas[0].botones, ui::Botones::Aceptar);
  EXPECT_EQ(ui.guion.cajas[0].titulo, "Zelveria");
  EXPECT_EQ(ui.guion.cajas[0].texto, "Error de acceso a la ruta o el archivo: es un directorio");
  EXPECT_EQ(ini.strValor("k"), "");  // reading a directory is just an absent file
  EXPECT_EQ(ui.guion.cajas.size(), 1u);
}

}  // namespace
}  // namespace tarvo
