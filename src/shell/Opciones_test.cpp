#include "shell/Opciones.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/Programa.h"
#include "testing/Pruebas.h"

namespace tarvo {
namespace {

using pruebas::DirectorioTemporal;

const std::string kBin = TARVO_TEST_BIN_DIR;

struct Salida {
  int estado = -1;
  std::string texto;  // standard output, then standard error
};

// The real program run with `argumentos` inside the folder `dir`, in the
// locale `idioma` ("C.UTF-8" or "eu_ES.UTF-8": only its name counts).
Salida Programa(const std::string& dir, std::vector<std::string> argumentos,
                const std::string& idioma = "C.UTF-8") {
  const pruebas::Resultado r =
      pruebas::Ejecutar({.programa = kBin + "/tarvo",
                         .argumentos = std::move(argumentos),
                         .entorno = {{"LC_ALL", idioma}},
                         .sin_entorno = {"DISPLAY", "WAYLAND_DISPLAY", "LANG", "LC_MESSAGES"},
                         .carpeta = dir});
  return {r.estado, r.salida + r.errores};
}

constexpr const char* kEuskera = "eu_ES.UTF-8";

TEST(Opciones, HelpAndVersionAnswerInTheLocalesLanguageAndTouchNoFile) {
  DirectorioTemporal dir;
  for (const char* opcion : {"--help", "-h"}) {
    Salida cas = Programa(dir.ruta(), {opcion});
    EXPECT_EQ(cas.estado, 0);
    EXPECT_EQ(cas.texto.rfind("Uso: tarvo [--] FICHERO_DE_PARAMETROS\n", 0), 0u) << cas.texto;
    EXPECT_NE(cas.texto.find("Estado de salida: 0"), std::string::npos);
    EXPECT_EQ(cas.texto.find("Erabilera"), std::string::npos);
    Salida eus = Programa(dir.ruta(), {opcion}, kEuskera);
    EXPECT_EQ(eus.estado, 0);
    EXPECT_EQ(eus.texto.rfind("Erabilera: tarvo [--] PARAMETRO_FITXATEGIA\n", 0), 0u) << eus.texto;
    EXPECT_EQ(eus.texto.find("Uso:"), std::string::npos);
  }
  for (const char* opcion : {"--version", "-V"}) {
    EXPECT_EQ(Programa(dir.ruta(), {opcion}).texto,
              "TARVO 1.02\nCopyright (C) 2003-2026 Zelveria. Reservados todos los derechos; uso "
              "bajo licencia de Zelveria.\n");
    Salida eus = Programa(dir.ruta(), {opcion}, kEuskera);
    EXPECT_EQ(eus.estado, 0);
    EXPECT_EQ(eus.texto,
              "TARVO 1.02\nCopyright (C) 2003-2026 Zelveria. Eskubide guztiak erreserbatuta; "
              "Zelveriaren lizentziapean erabiltzekoa.\n");
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.ruta()));
}

// A word that starts with "-" is no path unless the command line names a file
// that is there: one line that names it, status 1, and no parameter file made.
TEST(Opciones, UnknownOptionsAreUsageErrorsThatCreateNoFile) {
  DirectorioTemporal dir;
  const std::vector<std::string> casos[] = {{"-x"}, {"-x", "p.ini"}, {"p.ini", "-v"}, {"-"}};
  for (const auto& argumentos : casos) {
    const std::string opcion = argumentos[0] == "p.ini" ? argumentos[1] : argumentos[0];
    SCOPED_TRACE(opcion);
    Salida cas = Programa(dir.ruta(), argumentos);
    EXPECT_EQ(cas.estado, 1);
    EXPECT_EQ(cas.texto,
              "tarvo: opción no reconocida: '" + opcion + "'; más información: tarvo --help\n");
    Salida eus = Programa(dir.ruta(), argumentos, kEuskera);
    EXPECT_EQ(eus.estado, 1);
    EXPECT_EQ(eus.texto,
              "tarvo: aukera ezezaguna: '" + opcion + "'; informazio gehiago: tarvo --help\n");
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.ruta()));
}

// After "--", or when the file is there, a word with a leading "-" is a path.
TEST(Opciones, DoubleDashAndAnExistingFileMakeAPath) {
  DirectorioTemporal dir;
  Salida creado = Programa(dir.ruta(), {"--", "-x.ini"});
  EXPECT_EQ(creado.estado, 1);
  EXPECT_NE(creado.texto.find("el fichero de parámetros '-x.ini' no existía: se ha creado"),
            std::string::npos)
      << creado.texto;
  EXPECT_EQ(pruebas::LeerFichero(dir / "-x.ini"), "[PARAMETROS]\r\nFicheroObtenido=\r\n");

  // Now that it is there, it is read without "--".
  pruebas::EscribirFichero(dir / "-x.ini", "[PARAMETROS]\r\nIDIOMA=E\r\nMODELO=202\r\n");
  Salida leido = Programa(dir.ruta(), {"-x.ini"});
  EXPECT_EQ(leido.estado, 1);
  EXPECT_NE(leido.texto.find("MODELO okerra: '202' (200 edo 201)"), std::string::npos)
      << leido.texto;
}

TEST(Opciones, TheRunsCommandLineIsTheWordsAfterTheOptions) {
  struct Caso {
    std::vector<const char*> argv;
    const char* linea;
  };
  const Caso casos[] = {{{"tarvo"}, ""},
                        {{"tarvo", "./--help"}, "./--help"},
                        {{"tarvo", "p.ini"}, "p.ini"},
                        {{"tarvo", "mis", "datos.ini"}, "mis datos.ini"},
                        {{"tarvo", "--"}, ""},
                        {{"tarvo", "--", "-x", "--help"}, "-x --help"}};
  for (const Caso& c : casos) {
    std::string linea = "sin tocar";
    EXPECT_FALSE(
        AtenderOpciones(static_cast<int>(c.argv.size()), c.argv.data(), stdout, stderr, linea)
            .has_value())
        << c.linea;
    EXPECT_EQ(linea, c.linea);
  }
}

}  // namespace
}  // namespace tarvo
