#include "shell/Arranque.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Aplicacion.h"
#include "testing/Programa.h"
#include "testing/Pruebas.h"

namespace tarvo {
namespace {

using pruebas::DirectorioTemporal;
using pruebas::EscribirFichero;
using pruebas::LeerFichero;

const std::string kBin = TARVO_TEST_BIN_DIR;

const char* kCreando = "Creando la colección de objetos de la aplicación ...";
const char* kParametros = "Cargando fichero de parámetros ...";
const char* kLectura = "Abriendo base de datos de lectura ...";

// The program's directory is a folder of a temporary folder that holds a
// copy of the delivered databases, the parameter files and the backup; its
// TARVO.INI points at them, so every test has its own files. (Nothing the
// run writes may be in the program's folder.)
class MainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::copy_file(kBin + "/TARVO_LECTURA.db", dir / "TARVO_LECTURA.db");
    fs::copy_file(kBin + "/TARVO_ESCRITURA.db", dir / "TARVO_ESCRITURA.db");
    fs::create_directory(dir / "programa");
    EscribirFichero(dir / "programa/TARVO.INI",
                    "[CONFIGURACION]\r\nCONFIGURACION=($APP.PATH)/../TARVO_LECTURA.db\r\n"
                    "BASEDATOS=($APP.PATH)/../TARVO_ESCRITURA.db\r\n"
                    "FicheroParamBAK=($APP.PATH)/../PARAMETROS.BAK\r\n");
    FijarDirectorioPrograma(dir / "programa");
    FijarIdiomaAplicacion(std::nullopt);
  }

  bool Ejecutar(const std::string& linea) { return Main(linea); }

  std::string Parametros(const std::string& cuerpo) {
    std::string ruta = dir / "p.ini";
    EscribirFichero(ruta, "[PARAMETROS]\r\n" + cuerpo);
    return ruta;
  }

  DirectorioTemporal dir;
  pruebas::GuionInstalado ui;
};

TEST_F(MainTest, ShowsTheSplashForATestBuildAndClosesItOnce) {
  EXPECT_FALSE(Ejecutar(""));
  EXPECT_EQ(ui.guion.programa, "P.G.C. 2003");
  EXPECT_TRUE(ui.guion.pruebas);  // version 1.02
  EXPECT_TRUE(ui.guion.presentacion_mostrada);
  EXPECT_EQ(ui.guion.presentaciones_descargadas, 1);
  EXPECT_EQ(colAplicacion, nullptr);  // the registry is released at the end
}

struct CasoParametros {
  const char* nombre;
  const char* contenido;  // nullptr: the file is not written
  std::string razon;      // the whole text of the box
};

TEST_F(MainTest, ABadParameterFileStopsTheStartUpWithItsReason) {
  const std::string mil_c(300, 'C');
  const std::string kCas = "Error relacionado con el fichero de parámetros:\r\n";
  const std::string kEus = "Parametro-fitxategiarekin lotutako errorea:\r\n";
  const std::string largo = "IDIOMA incorrecto: '" + std::string(255, 'C') + "' (C o E)";
  const CasoParametros casos[] = {
      {"IdiomaMinuscula", "IDIOMA=e\r\nMODELO=200\r\nACCION=CONFIGURAR\r\n",
       kCas + "IDIOMA incorrecto: 'e' (C o E)"},
      {"IdiomaLargo", nullptr, kCas + largo},
      {"Modelo202", "IDIOMA=C\r\nMODELO=202\r\nACCION=CONFIGURAR\r\n",
       kCas + "MODELO incorrecto: '202' (200 o 201)"},
      // The box of a run in Basque is in Basque.
      {"AccionMinuscula", "IDIOMA=E\r\nMODELO=201\r\nACCION=convertir\r\n",
       kEus + "ACCION okerra: 'convertir' (CONVERTIR edo CONFIGURAR)"},
      {"SinEntrada", "IDIOMA=C\r\nMODELO=200\r\nACCION=CONVERTIR\r\nFicheroEntrada=  \r\n",
       kCas + "Si desea CONVERTIR un fichero es obligatorio consignar el FICHERO de ENTRADA"},
      {"Binario", "\x01\x02\xff\xfe\x00[\x7f", kCas + "IDIOMA incorrecto: '' (C o E)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    ui.guion.cajas.clear();
    ui.guion.progreso.clear();
    std::string ruta = dir / "p.ini";
    if (c.contenido != nullptr) {
      EscribirFichero(ruta, std::string("[PARAMETROS]\r\n") + c.contenido +
                                (std::string(c.nombre) == "Binario" ? std::string(7, '\0') : ""));
    } else {
      EscribirFichero(ruta, "[PARAMETROS]\r\nIDIOMA=" + mil_c + "\r\n");
    }
    EXPECT_FALSE(Ejecutar(ruta));
    ASSERT_EQ(ui.guion.cajas.size(), 1u);
    EXPECT_EQ(ui.guion.cajas[0].titulo, "Zelveria");
    EXPECT_EQ(ui.guion.cajas[0].icono, ui::Icono::Advertencia);
    EXPECT_EQ(ui.guion.cajas[0].texto, c.razon);
    EXPECT_EQ(ui.guion.progreso, (std::vector<std::string>{kCreando, kParametros}));
  }
  EXPECT_FALSE(pruebas::Existe(dir / "PARAMETROS.BAK"));
}

TEST_F(MainTest, AMissingParameterFileIsCreatedOnlyWhereItsFolderExists) {
  EXPECT_FALSE(Ejecutar(dir / "nuevo.ini"));
  EXPECT_EQ(LeerFichero(dir / "nuevo.ini"), "[PARAMETROS]\r\nFicheroObtenido=\r\n");
  EXPECT_FALSE(Ejecutar(dir / "no/existe.ini"));
  EXPECT_FALSE(pruebas::Existe(dir / "no"));
  // A folder as parameter file is refused before anything is written to it.
  EXPECT_FALSE(Ejecutar(dir.ruta()));
  EXPECT_FALSE(Ejecutar("   "));
  ASSERT_EQ(ui.guion.cajas.size(), 4u);
  EXPECT_EQ(ui.guion.cajas[0].texto,
            "Error relacionado con el fichero de parámetros:\r\nel fichero de parámetros '" +
                (dir / "nuevo.ini") + "' no existía: se ha creado");
  EXPECT_EQ(ui.guion.cajas[1].texto,
            "Error relacionado con el fichero de parámetros:\r\nel fichero de parámetros '" +
                (dir / "no/existe.ini") + "' no existe");
  EXPECT_EQ(ui.guion.cajas[2].texto,
            "Error relacionado con el fichero de parámetros:\r\nNo se puede leer el fichero '" +
                dir.ruta() + "': no es un fichero regular sino una carpeta");
  EXPECT_EQ(ui.guion.cajas[3].texto,
            "Error relacionado con el fichero de parámetros:\r\n"
            "No se ha especificado el fichero de parámetros");
  for (const auto& caja : ui.guion.cajas) EXPECT_EQ(caja.titulo, "Zelveria");
}

TEST_F(MainTest, AGoodStartUpOpensBothDatabasesLoadsTheMasterAndCopiesTheParameters) {
  std::string p =
      Parametros("IDIOMA=E\r\nMODELO=201\r\nACCION=CONFIGURAR\r\nFicheroObtenido=viejo\r\n");
  EXPECT_FALSE(Ejecutar(p));  // no display for the configuration window
  EXPECT_TRUE(ui.guion.cajas.empty());
  // In the locale's language until the parameter file sets the run's.
  EXPECT_EQ(ui.guion.progreso,
            (std::vector<std::string>{
                kCreando, kParametros, "Konfigurazio-fitxategia kargatzen ...",
                "Irakurketa-datu-basea irekitzen ...", "Idazketa-datu-basea irekitzen ...",
                "Mezu-zerbitzaria kargatzen ...",
                "Kontabilitate-plan orokorraren partiden taula kargatzen ...",
                "PGC-201 partiden maisua kargatzen ..."}));
  EXPECT_EQ(IdiomaAplicacion(), Idioma::Euskera);
  EXPECT_EQ(ui.guion.idioma, Idioma::Euskera);
  EXPECT_EQ(ui.guion.modelo, Modelo::Simplificado);  // the window is asked for the run's model
  // The backup holds the parameter file as it stood after FicheroObtenido was cleared.
  EXPECT_EQ(LeerFichero(dir / "PARAMETROS.BAK"), LeerFichero(p));
  EXPECT_NE(LeerFichero(p).find("FicheroObtenido=\r\n"), std::string::npos);
}

TEST_F(MainTest, AParameterFileWithCopyrightIsItsOwnConfiguration) {
  std::string p = Parametros(
      "IDIOMA=C\r\nMODELO=200\r\nACCION=CONFIGURAR\r\n"
      "[CONFIGURACION]\r\nCOPYRIGHT=Zelveria\r\nCONFIGURACION=" +
      (dir / "falta.db") + "\r\n");
  EXPECT_FALSE(Ejecutar(p));
  ASSERT_EQ(ui.guion.cajas.size(), 1u);  // Cancel by default: no retry
  EXPECT_EQ(ui.guion.cajas[0].titulo, "Base de Datos");
  EXPECT_EQ(ui.guion.cajas[0].botones, ui::Botones::ReintentarCancelar);
  EXPECT_EQ(ui.guion.cajas[0].icono, ui::Icono::Advertencia);
  EXPECT_NE(ui.guion.cajas[0].texto.find("falta.db"), std::string::npos);
  EXPECT_EQ(ui.guion.progreso.back(), kLectura);          // nothing else is opened
  EXPECT_FALSE(pruebas::Existe(dir / "PARAMETROS.BAK"));  // its own configuration has no backup
}

TEST_F(MainTest, RetryOpensTheReadDatabaseOnceItIsThere) {
  std::filesystem::rename(dir / "TARVO_LECTURA.db", dir / "aparte.db");
  ui.guion.Responder(ui::Respuesta::Reintentar);
  ui.guion.AlMostrar(0,
                     [&] { std::filesystem::rename(dir / "aparte.db", dir / "TARVO_LECTURA.db"); });
  EXPECT_FALSE(Ejecutar(Parametros("IDIOMA=C\r\nMODELO=200\r\nACCION=CONFIGURAR\r\n")));
  ASSERT_EQ(ui.guion.cajas.size(), 1u);
  EXPECT_EQ(ui.guion.progreso.back(), "Cargando maestro de partidas del PGC-200 ...");
}

TEST_F(MainTest, AnActionChangedAfterTheChecksIsNotReadAgain) {
  std::string p = Parametros("IDIOMA=C\r\nMODELO=200\r\nACCION=CONVERTIR\r\nFicheroEntrada=/b\r\n");
  std::filesystem::rename(dir / "TARVO_LECTURA.db", dir / "aparte.db");
  ui.guion.Responder(ui::Respuesta::Reintentar);
  ui.guion.AlMostrar(0, [&] {
    std::filesystem::rename(dir / "aparte.db", dir / "TARVO_LECTURA.db");
    EscribirFichero(p, "[PARAMETROS]\r\nIDIOMA=C\r\nMODELO=200\r\n");
  });
  // The checked action: a conversion, of a balance file that is not there.
  EXPECT_FALSE(Ejecutar(p));
  ASSERT_EQ(ui.guion.cajas.size(), 2u);
  EXPECT_EQ(ui.guion.progreso.back(), "Cargando fichero de entrada ...");
  EXPECT_EQ(colAplicacion, nullptr);
}

// The run acts on the parameter file as the start-up read and checked it: a
// rewrite while a box of the start-up waits (here: FicheroSalida switched to
// the run's own write database) is not read.
TEST_F(MainTest, TheConversionUsesThePathsTheStartUpCheckedNotARewriteAfterIt) {
  const std::string entrada = TARVO_TEST_SRC_DIR "/examples/balance_ejemplo.txt";
  DirectorioTemporal fuera;  // results never go to the program's folder
  const std::string cuerpo = "IDIOMA=C\r\nMODELO=200\r\nACCION=CONVERTIR\r\nFicheroEntrada=";
  std::string p =
      Parametros(cuerpo + entrada + "\r\nFicheroSalida=" + (fuera / "antes.txt") + "\r\n");
  const std::string escritura = dir / "TARVO_ESCRITURA.db";
  const std::string base = LeerFichero(escritura);
  std::filesystem::rename(dir / "TARVO_LECTURA.db", dir / "aparte.db");
  ui.guion.Responder(ui::Respuesta::Reintentar);
  ui.guion.AlMostrar(0, [&] {
    std::filesystem::rename(dir / "aparte.db", dir / "TARVO_LECTURA.db");
    EscribirFichero(
        p, "[PARAMETROS]\r\n" + cuerpo + entrada + "\r\nFicheroSalida=" + escritura + "\r\n");
  });
  EXPECT_TRUE(Ejecutar(p));
  EXPECT_EQ(ui.guion.cajas.size(), 1u);  // the Retry box only
  EXPECT_EQ(LeerFichero(escritura), base);
  EXPECT_EQ(LeerFichero(fuera / "antes.txt").rfind("KX7RT", 0), 0u);
  EXPECT_NE(LeerFichero(p).find("FicheroObtenido=" + (fuera / "antes.txt")), std::string::npos);
}

// --- The real program, as a calling program runs it -------------------------

using Entorno = std::vector<std::pair<std::string, std::string>>;

// The program without a display or a Qt platform, unless `entorno` gives one;
// started with SIGCHLD ignored, as some callers hand it on, when asked.
pruebas::Resultado Programa(std::vector<std::string> argumentos, Entorno entorno = {},
                            bool sin_sigchld = false) {
  pruebas::Orden orden{.programa = kBin + "/tarvo",
                       .argumentos = std::move(argumentos),
                       .entorno = std::move(entorno),
                       .sin_entorno = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}};
  if (sin_sigchld) {
    orden.argumentos.insert(orden.argumentos.begin(), {"--ignore-signal=CHLD", orden.programa});
    orden.programa = "env";
  }
  return pruebas::Ejecutar(orden);
}

// A configuration run's parameter file in `dir`, its own configuration file
// over copies of the delivered databases, its backup kept in `dir` too: the
// run writes nothing beside the program.
std::string ParametrosConfigurar(const DirectorioTemporal& dir) {
  namespace fs = std::filesystem;
  fs::copy_file(kBin + "/TARVO_LECTURA.db", dir / "L.db");
  fs::copy_file(kBin + "/TARVO_ESCRITURA.db", dir / "E.db");
  EscribirFichero(dir / "p.ini",
                  "[PARAMETROS]\r\nIDIOMA=C\r\nMODELO=200\r\nACCION=CONFIGURAR\r\n"
                  "[CONFIGURACION]\r\nCOPYRIGHT=Zelveria\r\nCONFIGURACION=" +
                      (dir / "L.db") + "\r\nBASEDATOS=" + (dir / "E.db") +
                      "\r\nFicheroParamBAK=" + (dir / "p.bak") + "\r\n");
  return dir / "p.ini";
}

// A conversion of the shipped example whose parameter file `nombre` in `dir`
// is its own configuration file, over the copies ParametrosConfigurar makes.
std::string ParametrosConvertir(const DirectorioTemporal& dir, const std::string& nombre,
                                const std::string& salida) {
  EscribirFichero(dir / nombre,
                  "[PARAMETROS]\r\nIDIOMA=C\r\nMODELO=200\r\nACCION=CONVERTIR\r\n"
                  "FicheroEntrada=" TARVO_TEST_SRC_DIR
                  "/examples/balance_ejemplo.txt\r\n"
                  "FicheroSalida=" +
                      salida + "\r\n[CONFIGURACION]\r\nCOPYRIGHT=Zelveria\r\nCONFIGURACION=" +
                      (dir / "L.db") + "\r\nBASEDATOS=" + (dir / "E.db") + "\r\n");
  return dir / nombre;
}

TEST(Programa, WithoutArgumentItFailsWithTheReasonOnStandardError) {
  pruebas::Resultado s = Programa({});
  EXPECT_EQ(s.estado, 1);
  EXPECT_EQ(s.errores,
            "[Zelveria]\nError relacionado con el fichero de parámetros:\n"
            "No se ha especificado el fichero de parámetros\n"
            "Uso: tarvo [--] FICHERO_DE_PARAMETROS   (tarvo --help)\n");
}

TEST(Programa, ARunWithoutDisplayMapsNoQtLibraryNorASharedCppRuntime) {
  DirectorioTemporal dir;
  // The dynamic loader lists every library it maps.
  pruebas::Resultado s = Programa({ParametrosConfigurar(dir)}, {{"LD_DEBUG", "files"}});
  EXPECT_EQ(s.estado, 1);
  EXPECT_NE(s.errores.find("libsqlite3"), std::string::npos);  // the listing works
  // The program carries its core: no library of it is mapped at all.
  EXPECT_EQ(s.errores.find("libtarvo"), std::string::npos);
  EXPECT_EQ(s.errores.find("libQt6"), std::string::npos);
  EXPECT_EQ(s.errores.find("libtarvo_qt"), std::string::npos);
  EXPECT_NE(s.errores.find("CONFIGURAR necesita una pantalla"), std::string::npos);
  // Nor the C++ runtime: the batch program carries its own (but for the
  // sanitizers, whose libraries bring the shared one).
  if (TARVO_TEST_RUNTIME_PROPIO) {
    EXPECT_EQ(s.errores.find("libstdc++"), std::string::npos);
    EXPECT_EQ(s.errores.find("libgcc_s"), std::string::npos);
  }
}

// Without a display, a run says what it shows in its own language: the box
// whose database does not open, under the program's title, with the answer
// taken, and the window that needs a display.
TEST(Programa, WithoutADisplayTheBoxesAndTheWindowsLineAreInTheRunsLanguage) {
  struct Caso {
    const char* idioma;
    const char* respuesta;
    const char* pantalla;
    const char* caja;  // the database's box: its title and text, in the run's language
  };
  const Caso casos[] = {
      {"C", "(sin pantalla, se responde: Cancelar)",
       "TARVO: CONFIGURAR necesita una pantalla (no hay DISPLAY ni WAYLAND_DISPLAY).\n",
       "[Base de Datos]\nno se puede abrir el fichero de la base de datos: "},
      {"E", "(pantailarik gabe, erantzuna: Utzi)",
       "TARVO: CONFIGURAR ekintzak pantaila bat behar du (ez dago ez DISPLAY ez WAYLAND_DISPLAY "
       "aldagairik).\n",
       "[Datu-basea]\nezin da datu-basearen fitxategia ireki: "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.idioma);
    DirectorioTemporal dir;
    const std::string p = ParametrosConfigurar(dir);
    std::string texto = LeerFichero(p);
    texto.replace(texto.find("IDIOMA=C"), 8, std::string("IDIOMA=") + c.idioma);
    EscribirFichero(p, texto);
    pruebas::Resultado s = Programa({p});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.errores, c.pantalla);

    // The write database is not there: its box, under its plain title.
    std::filesystem::remove(dir / "E.db");
    s = Programa({p});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.errores, c.caja + (dir / "E.db") + "\n" + c.respuesta + "\n");
  }
}

TEST(Programa, ADisplayThatCannotBeOpenedLeavesTheConsoleInCharge) {
  if (!TARVO_TEST_CON_QT) GTEST_SKIP() << "built without the Qt module";
  DirectorioTemporal dir;
  const std::string p = ParametrosConfigurar(dir);
  // No X server listens on display 9999: Qt would end the process. A caller
  // may also hand on SIGCHLD ignored, which must not hide how the trial ended.
  for (bool sin_sigchld : {false, true}) {
    pruebas::Resultado s = Programa({p}, {{"DISPLAY", ":9999"}}, sin_sigchld);
    EXPECT_EQ(s.estado, 1) << sin_sigchld;
    EXPECT_EQ(s.errores,
              "TARVO: No se pudo cargar la interfaz gráfica: no se puede abrir la pantalla\n"
              "TARVO: CONFIGURAR necesita una pantalla (no se ha podido abrir).\n")
        << sin_sigchld;
  }
  // The warning comes before the parameter file is read: in the locale's language.
  pruebas::Resultado eus = Programa({p}, {{"DISPLAY", ":9999"}, {"LC_ALL", "eu_ES.UTF-8"}});
  EXPECT_TRUE(eus.errores.starts_with(
      "TARVO: Ezin izan da interfaze grafikoa kargatu: ezin da pantaila ireki\n"))
      << eus.errores;

  // A conversion under that display converts with the console after the
  // same line, its result the one a run without a display writes.
  const std::string conversion = ParametrosConvertir(dir, "c.ini", dir / "r.txt");
  pruebas::Resultado conv = Programa({conversion}, {{"DISPLAY", ":9999"}});
  EXPECT_EQ(conv.estado, 0) << conv.errores;
  EXPECT_EQ(conv.errores,
            "TARVO: No se pudo cargar la interfaz gráfica: no se puede abrir la pantalla\n");
  const std::string con_pantalla = LeerFichero(dir / "r.txt");
  ASSERT_EQ(Programa({conversion}).estado, 0);
  EXPECT_EQ(LeerFichero(dir / "r.txt"), con_pantalla);
  EXPECT_TRUE(con_pantalla.starts_with("KX7RT"));

  // A platform that opens is taken once tried. A conversion, which ends
  // without a window or a box, shows it: the Qt module is mapped and the run
  // succeeds. The parameter file is its own configuration file, over the
  // same copies of the delivered databases.
  std::filesystem::remove(dir / "r.txt");
  pruebas::Resultado s =
      Programa({conversion},
               {{"LD_DEBUG", "files"}, {"DISPLAY", ":9999"}, {"QT_QPA_PLATFORM", "offscreen"}});
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(s.errores.find("No se pudo cargar"), std::string::npos) << s.errores;
  EXPECT_NE(s.errores.find("libtarvo_qt"), std::string::npos);
  // The module finds the core in the program; a second copy of it would be a
  // second registry.
  EXPECT_EQ(s.errores.find("libtarvo_program"), std::string::npos);
  EXPECT_TRUE(pruebas::Existe(dir / "r.txt"));
}

// With a display, the program hands the run to the windows program from its
// own folder. When that cannot be started, the run says why, as when the Qt
// module is missing, and converts with the console.
TEST(Programa, WithADisplayAndNoWindowsProgramToStartTheConsoleConverts) {
  namespace fs = std::filesystem;
  struct Caso {
    const char* nombre;
    bool presente;  // there, but not executable
    const char* razon;
  };
  const Caso casos[] = {{"missing", false, "No such file or directory"},
                        {"not executable", true, "Permission denied"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    DirectorioTemporal dir;
    ParametrosConfigurar(dir);
    const std::string conversion = ParametrosConvertir(dir, "c.ini", dir / "r.txt");
    // The program's folder copied without the windows program: it is found
    // beside the program that runs, never through PATH.
    const std::string programa = dir / "programa";
    fs::create_directory(programa);
    for (const char* nombre : {"tarvo", "TARVO.INI"}) {
      fs::copy_file(kBin + "/" + nombre, programa + "/" + nombre);
    }
    const std::string ventanas = programa + "/tarvo-ventanas";
    if (c.presente) {
      EscribirFichero(ventanas, "#!/bin/sh\nexit 0\n");
      fs::permissions(ventanas, fs::perms::owner_read | fs::perms::owner_write);
    }
    // The built windows program is in PATH: it must not be taken from there.
    pruebas::Resultado s =
        pruebas::Ejecutar({.programa = programa + "/tarvo",
                           .argumentos = {conversion},
                           .entorno = {{"DISPLAY", ":9999"}, {"PATH", kBin + ":/usr/bin:/bin"}},
                           .sin_entorno = {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}});
    EXPECT_EQ(s.estado, 0) << s.errores;
    EXPECT_EQ(s.errores,
              "TARVO: No se pudo cargar la interfaz gráfica: " + ventanas + ": " + c.razon + "\n");
    EXPECT_TRUE(LeerFichero(dir / "r.txt").starts_with("KX7RT"));
  }
  // In the locale's language before the parameter file is read.
  DirectorioTemporal dir;
  fs::copy_file(kBin + "/tarvo", dir / "tarvo");
  pruebas::Resultado eus =
      pruebas::Ejecutar({.programa = dir / "tarvo",
                         .entorno = {{"DISPLAY", ":9999"}, {"LC_ALL", "eu_ES.UTF-8"}},
                         .sin_entorno = {"WAYLAND_DISPLAY"}});
  EXPECT_EQ(eus.estado, 1);
  EXPECT_TRUE(eus.errores.starts_with(
      "TARVO: Ezin izan da interfaze grafikoa kargatu: " + (dir / "tarvo-ventanas") + ": "))
      << eus.errores;
}

}  // namespace
}  // namespace tarvo
