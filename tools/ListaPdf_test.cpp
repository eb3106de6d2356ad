// tarvo-lista-pdf run as a program, on copies of the delivered databases.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "print/PruebasPdf.h"
#include "testing/Programa.h"
#include "testing/Pruebas.h"

namespace tarvo {
namespace {

using pruebas::DirectorioTemporal;

const std::string kBin = TARVO_TEST_BIN_DIR;

struct Resultado {
  int estado;
  std::string salida;  // standard output and error together
};

Resultado Ejecutar(std::vector<std::string> argumentos) {
  const pruebas::Resultado r =
      pruebas::Ejecutar({.programa = kBin + "/tarvo-lista-pdf",
                         .argumentos = std::move(argumentos),
                         .sin_entorno = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}});
  return {r.estado, r.salida + r.errores};
}

// A parameter file that is its own configuration file, on copies of the
// delivered databases in the test's folder.
class ListaPdfPrograma : public testing::Test {
 protected:
  ListaPdfPrograma() {
    namespace fs = std::filesystem;
    fs::copy_file(kBin + "/TARVO_LECTURA.db", dir / "TARVO_LECTURA.db");
    fs::copy_file(kBin + "/TARVO_ESCRITURA.db", dir / "TARVO_ESCRITURA.db");
  }
  std::string Parametros(const std::string& idioma, const std::string& modelo) {
    const std::string ruta = dir / "p.ini";
    pruebas::EscribirFichero(
        ruta, "[PARAMETROS]\r\nACCION=CONFIGURAR\r\nIDIOMA=" + idioma + "\r\nMODELO=" + modelo +
                  "\r\n[CONFIGURACION]\r\nCOPYRIGHT=Zelveria\r\nCONFIGURACION=" +
                  (dir / "TARVO_LECTURA.db") + "\r\nBASEDATOS=" + (dir / "TARVO_ESCRITURA.db") +
                  "\r\nFicheroParamBAK=" + (dir / "p.bak") + "\r\n");
    return ruta;
  }
  // Files of the folder whose names start with `prefijo`.
  int Ficheros(const std::string& carpeta, const std::string& prefijo) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(carpeta)) {
      if (e.path().filename().string().rfind(prefijo, 0) == 0) ++n;
    }
    return n;
  }
  DirectorioTemporal dir;
};

TEST_F(ListaPdfPrograma, AWrongCallPrintsTheUsage) {
  const std::vector<std::string> malos[] = {
      {}, {"solo_uno"}, {"uno", "dos", "tres"}, {"", "salida.pdf"}};
  for (const auto& argumentos : malos) {
    SCOPED_TRACE(argumentos.size());
    const Resultado r = Ejecutar(argumentos);
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.salida.rfind("Uso: tarvo-lista-pdf FICHERO_PARAMETROS SALIDA.pdf", 0), 0u)
        << r.salida;
  }
  EXPECT_EQ(Ejecutar({"--help"}).estado, 0);
}

TEST_F(ListaPdfPrograma, PrintsTheDeliveredModelInTheRunsLanguage) {
  const std::string pdf = dir / "lista 200.pdf";
  const Resultado r = Ejecutar({Parametros("E", "200"), pdf});
  ASSERT_EQ(r.estado, 0) << r.salida;
  EXPECT_GE(pruebas::PaginasPdf(pdf), 1);
  const auto lineas = pruebas::LineasPagina(pdf, 1);
  ASSERT_GE(lineas.size(), 5u);
  EXPECT_EQ(lineas[0].rfind("Sozietateen gaineko zergaren partiden", 0), 0u) << lineas[0];
  EXPECT_EQ(lineas[2].rfind("Deskribapena", 0), 0u) << lineas[2];
  EXPECT_EQ(Ficheros(dir.ruta(), ".lista 200.pdf"), 0);  // no temporary file left
}

TEST_F(ListaPdfPrograma, AnOutputThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  const std::string p = Parametros("C", "201");
  const Resultado r = Ejecutar({p, dir / "no/existe.pdf"});
  EXPECT_EQ(r.estado, 1);
  EXPECT_NE(r.salida.find("no se puede escribir '" + (dir / "no/existe.pdf") +
                          "': No se ha encontrado el archivo"),
            std::string::npos)
      << r.salida;
  const Resultado carpeta = Ejecutar({p, dir.ruta()});
  EXPECT_EQ(carpeta.estado, 1);
  EXPECT_NE(carpeta.salida.find("no se puede escribir"), std::string::npos) << carpeta.salida;
}

TEST_F(ListaPdfPrograma, ABadParameterFileStopsBeforeAnyFileIsWritten) {
  const std::string pdf = dir / "lista.pdf";
  const Resultado r = Ejecutar({Parametros("C", "999"), pdf});
  EXPECT_EQ(r.estado, 1);
  EXPECT_NE(r.salida.find("MODELO incorrecto"), std::string::npos) << r.salida;
  EXPECT_FALSE(pruebas::Existe(pdf));
  EXPECT_EQ(Ficheros(dir.ruta(), ".lista.pdf"), 0);
}

}  // namespace
}  // namespace tarvo
