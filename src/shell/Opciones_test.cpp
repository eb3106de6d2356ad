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

// The real program run with `argumentos` inside the folder `dir`.
pruebas::Resultado Programa(const std::string& dir, std::vector<std::string> argumentos) {
  return pruebas::Ejecutar(
      {.programa = kBin + "/tarvo", .argumentos = std::move(argumentos), .carpeta = dir});
}

TEST(Opciones, HelpAndVersionAnswerAndTouchNoFile) {
  DirectorioTemporal dir;
  pruebas::Resultado ayuda = Programa(dir.ruta(), {"--help"});
  EXPECT_EQ(ayuda.estado, 0);
  EXPECT_EQ(ayuda.salida.rfind("Uso: tarvo FICHERO_DE_PARAMETROS\n", 0), 0u) << ayuda.salida;
  EXPECT_NE(ayuda.salida.find("Erabilera: tarvo PARAMETRO_FITXATEGIA\n"), std::string::npos);
  EXPECT_NE(ayuda.salida.find("Estado de salida: 0"), std::string::npos);
  EXPECT_EQ(ayuda.errores, "");

  pruebas::Resultado version = Programa(dir.ruta(), {"--version"});
  EXPECT_EQ(version.estado, 0);
  EXPECT_EQ(version.salida + version.errores, "TARVO 1.02\n");

  // More words after either: the usage line, a failed run.
  for (const auto& mal : {std::vector<std::string>{"--help", "x"}, {"--version", "--help"}}) {
    pruebas::Resultado s = Programa(dir.ruta(), mal);
    EXPECT_EQ(s.estado, 1) << mal[0];
    EXPECT_EQ(s.salida + s.errores, kLineaUso) << mal[0];
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.ruta()));
}

// Any other first word is a path, as it always was.
TEST(Opciones, OtherCommandLinesAreLeftToTheRun) {
  const char* casos[][3] = {{"tarvo", nullptr},
                            {"tarvo", "./--help"},
                            {"tarvo", "--helpx"},
                            {"tarvo", "-h"},
                            {"tarvo", "p.ini"}};
  for (const auto& c : casos) {
    int argc = c[1] == nullptr ? 1 : 2;
    EXPECT_FALSE(AtenderOpciones(argc, c, stdout, stderr).has_value()) << (c[1] ? c[1] : "");
  }
}

}  // namespace
}  // namespace tarvo
