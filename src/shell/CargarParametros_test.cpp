/*
 * Runs booCargarParametros on real files in a temporary folder and compares the returned flag, the
 * reason text and, where a file exists, the bytes left on disk. A test writes its parameter file,
 * calls Cargar with the fixture's linea, ejecucion and error, then looks at the run's language and
 * registry, which are global. A load registers its file under claves::kParametros and that key can
 * be used once, so a test that loads again after a registration first gives colAplicacion a new
 * collection. System faults are injected with SistemaDePrueba, kept in a block around the load so
 * that the later look at the file is not affected.
 */
#include "shell/CargarParametros.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "config/FicheroAtomico.h"
#include "config/Perfil.h"
#include "config/clsFicheroIni.h"
#include "core/Aplicacion.h"
#include "core/Fallo.h"
#include "testing/Pruebas.h"
#include "testing/SistemaDePrueba.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using pruebas::Existe;
using pruebas::LeerFichero;

// LC_ALL names a Basque locale while it lives (only the name is read).
struct LocaleEuskera {
  LocaleEuskera() { ::setenv("LC_ALL", "eu_ES.UTF-8", 1); }
  // Sets C.UTF-8 whatever the variable held before: tests that run later in the same process
  // expect Spanish reasons while IDIOMA is not known.
  ~LocaleEuskera() { ::setenv("LC_ALL", "C.UTF-8", 1); }
  // A copy's destructor would set the locale back while the original still lives.
  LocaleEuskera(const LocaleEuskera&) = delete;
  LocaleEuskera& operator=(const LocaleEuskera&) = delete;
};

class CargarParametros : public ::testing::Test {
 protected:
  // Also called by hand between the cases of ChecksTheParametersInOrder, so it must reset whatever
  // a load leaves in the registry, the language and the record.
  void SetUp() override {
    colAplicacion = Coleccion::Nueva();
    // A language kept from an earlier load would decide the wording of the reasons given before
    // IDIOMA is checked.
    FijarIdiomaAplicacion(std::nullopt);
    ejecucion = {};
    // Only the path is set: no file exists until a test writes one, and the missing-file test
    // relies on that.
    linea = fichero;
  }
  void TearDown() override { LiberarAplicacion(); }
  // Takes the defaults, so FicheroObtenido is cleared and the read of the file is not handed back.
  // The reading-only variant is called directly where it is tested.
  bool Cargar() { return booCargarParametros(linea, ejecucion, error); }
  // The run's language as its code; "" while unset.
  static std::string Idioma() {
    return IdiomaAplicacion() ? std::string(Codigo(*IdiomaAplicacion())) : "";
  }
  // The checked model's code (the record holds one from the start).
  std::string Modelo() const { return Codigo(ejecucion.modelo); }

  // Collects the message boxes in guion.cajas. The tests expect none, because a refusal must reach
  // the caller through error.
  pruebas::GuionInstalado ui;
  pruebas::DirectorioTemporal dir;
  // Built from dir, so it must stay declared after it: members are initialised in declaration
  // order.
  std::string fichero = dir / "Param.ini";
  std::string linea;  // the command line
  // Starts non-empty, so that finding "" after a good load proves the loader wrote it.
  std::string error = "sin tocar";
  Ejecucion ejecucion;
};

// The keys stand in another order than the one they are checked in, and the clearing must keep
// that order: only the value after FicheroObtenido= may change.
TEST_F(CargarParametros, AValidFileRegistersItAndClearsTheResult) {
  const std::string antes =
      "[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=E\r\nMODELO=201\r\n"
      "FicheroEntrada=/datos/Balance.txt\r\nFicheroObtenido=/tmp/ZLV1234.TMP\r\n";
  pruebas::EscribirFichero(fichero, antes);
  linea = "  " + fichero + "  ";

  EXPECT_TRUE(Cargar());
  EXPECT_EQ(error, "");
  EXPECT_EQ(Idioma(), "E");
  EXPECT_EQ(Modelo(), "201");
  auto fpar = Registrado<clsFicheroIni>(claves::kParametros);
  EXPECT_EQ(fpar->strFichero, fichero);  // trimmed, letter case kept
  EXPECT_EQ(fpar->strSeccion, "PARAMETROS");
  // The run's record holds what was checked.
  EXPECT_EQ(ejecucion.parametros, fichero);
  EXPECT_EQ(ejecucion.accion, tarvo::Accion::Convertir);
  // The tarvo:: is needed here: inside the fixture, Idioma and Modelo are its helper methods and
  // hide the types of the same name.
  EXPECT_EQ(ejecucion.idioma, tarvo::Idioma::Euskera);
  EXPECT_EQ(ejecucion.modelo, tarvo::Modelo::Simplificado);
  EXPECT_EQ(ejecucion.entrada.ruta, "/datos/Balance.txt");
  // The file has no FicheroSalida line; its absence is no error and leaves the path empty.
  EXPECT_EQ(ejecucion.salida.ruta, "");
  EXPECT_EQ(LeerFichero(fichero),
            "[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=E\r\nMODELO=201\r\n"
            "FicheroEntrada=/datos/Balance.txt\r\nFicheroObtenido=\r\n");
  EXPECT_TRUE(ui.guion.cajas.empty());
}

// Both texts are empty once trimmed, so the load must stop before it registers or creates
// anything.
TEST_F(CargarParametros, ABlankCommandLineRegistersNothing) {
  for (const char* blanca : {"", "   "}) {
    linea = blanca;
    EXPECT_FALSE(Cargar());
    EXPECT_EQ(error, "No se ha especificado el fichero de parámetros") << "'" << blanca << "'";
    EXPECT_EQ(colAplicacion->Count(), 0);
  }
  EXPECT_TRUE(fs::is_empty(dir.ruta()));
}

// The checks run IDIOMA, MODELO, ACCION, FicheroEntrada and stop at the first refusal. The last
// two columns show how far a case got: MODELO=202 after IDIOMA=C leaves the language set to C
// although the run is refused.
TEST_F(CargarParametros, ChecksTheParametersInOrder) {
  struct Caso {
    std::string lineas;
    std::string error;  // "" when the run may go on
    const char* idioma;
    // "" means the model is not compared, as the record holds one before any check; for idioma, ""
    // is compared and means unset.
    const char* modelo;
  };
  // A valid action that needs no FicheroEntrada, so a case that ends with it can only be refused
  // for its IDIOMA or MODELO.
  const std::string conf = "ACCION=CONFIGURAR\r\n";
  // The cutting cases hold values of 300 characters. 200 and 297 zeros are cut to 255, which
  // leaves 200 and 252 zeros in the reason. E, 298 blanks and x lose the x in the cut and trim to
  // E, a valid language; trimming first would have kept the x and refused it. CONVERTIR with a
  // trailing blank is likewise accepted as an action and fails only at the missing input file.
  const Caso casos[] = {
      {"MODELO=200\r\n" + conf, "IDIOMA '' incorrecto: C o E", "", ""},
      {"IDIOMA=e\r\nMODELO=200\r\n" + conf, "IDIOMA 'e' incorrecto: C o E", "", ""},
      {"IDIOMA=CE\r\nMODELO=200\r\n" + conf, "IDIOMA 'CE' incorrecto: C o E", "", ""},
      {"IDIOMA=  E  \r\nMODELO= 201 \r\n" + conf, "", "E", "201"},
      {"IDIOMA=\"C\"\r\nMODELO=200\r\n" + conf, "", "C", "200"},
      {"IDIOMA=C\r\nMODELO=202\r\n" + conf, "MODELO '202' incorrecto: 200 o 201", "C", ""},
      {"IDIOMA=C\r\n" + conf, "MODELO '' incorrecto: 200 o 201", "C", ""},
      // Once IDIOMA is known, the reasons are in its language.
      {"IDIOMA=E\r\nMODELO=202\r\n" + conf, "MODELO '202' okerra: 200 edo 201", "E", ""},
      {"IDIOMA=E\r\nMODELO=200\r\nACCION=convertir\r\nFicheroEntrada=/b\r\n",
       "ACCION 'convertir' okerra: CONVERTIR edo CONFIGURAR", "E", "200"},
      {"IDIOMA=E\r\nMODELO=200\r\nACCION=CONVERTIR \r\n",
       "Fitxategi bat BIHURTU (CONVERTIR) nahi baduzu, SARRERA-FITXATEGIA adierazi behar da", "E",
       "200"},
      {"IDIOMA=C\r\nMODELO=200\r\nACCION=BORRAR\r\n",
       "ACCION 'BORRAR' incorrecta: CONVERTIR o CONFIGURAR", "C", "200"},
      {"IDIOMA=E\r\nMODELO=200\r\n", "ACCION '' okerra: CONVERTIR edo CONFIGURAR", "E", "200"},
      {"IDIOMA=C\r\nMODELO=200\r\nACCION=CONVERTIR\r\n",
       "Si desea CONVERTIR un fichero es obligatorio consignar el FICHERO de ENTRADA", "C", "200"},
      {"IDIOMA=C\r\nMODELO=200\r\nACCION=CONVERTIR\r\nFicheroEntrada=   \r\n",
       "Si desea CONVERTIR un fichero es obligatorio consignar el FICHERO de ENTRADA", "C", "200"},
      {"IDIOMA=C\r\nMODELO=200\r\nACCION=CONVERTIR\r\nFicheroEntrada=/b\r\n", "", "C", "200"},
      {"IDIOMA=C\r\nMODELO=200\r\nACCION=CONFIGURAR\r\n", "", "C", "200"},
      // Values of 300 characters are cut to 255 before they are trimmed.
      {"IDIOMA=C\r\nMODELO=200" + std::string(297, '0') + "\r\n" + conf,
       "MODELO '200" + std::string(252, '0') + "' incorrecto: 200 o 201", "C", ""},
      {"IDIOMA=C\r\nMODELO=200\r\nACCION=CONFIGURAR" + std::string(290, 'X') + "\r\n",
       "ACCION 'CONFIGURAR" + std::string(245, 'X') + "' incorrecta: CONVERTIR o CONFIGURAR", "C",
       "200"},
      {"IDIOMA=E" + std::string(298, ' ') + "x\r\nMODELO=200\r\n" + conf, "", "E", "200"},
  };
  for (const auto& c : casos) {
    // Without a new registry the second case would fail on the key already in use, not on its
    // parameters.
    SetUp();
    pruebas::EscribirFichero(fichero, "[PARAMETROS]\r\n" + c.lineas);
    EXPECT_EQ(Cargar(), c.error.empty()) << c.lineas;
    EXPECT_EQ(error, c.error) << c.lineas;
    EXPECT_EQ(Idioma(), c.idioma) << c.lineas;
    if (*c.modelo != '\0') {
      EXPECT_EQ(Modelo(), c.modelo) << c.lineas;
    }
    // Registration comes before the checks, so the refused cases are registered too.
    EXPECT_TRUE(colAplicacion->Existe(claves::kParametros)) << c.lineas;
    // None of the cases has the FicheroObtenido key, so the clearing adds it at the end of the
    // section. It happens for the refused cases as well: a refusal must not leave an old answer.
    EXPECT_EQ(LeerFichero(fichero), "[PARAMETROS]\r\n" + c.lineas + "FicheroObtenido=\r\n")
        << c.lineas;
  }
  // SetUp does not empty ui, so one look after the loop covers the whole table.
  EXPECT_TRUE(ui.guion.cajas.empty());
}

TEST_F(CargarParametros, AMissingFileIsCreatedWhereItsDirectoryExistsAndTheReasonSaysSo) {
  EXPECT_FALSE(Cargar());
  EXPECT_EQ(error, "el fichero de parámetros '" + fichero + "' no existía: se ha creado");
  // The created file gets the section and the empty key only, so loading it again is refused for
  // its IDIOMA.
  EXPECT_EQ(LeerFichero(fichero), "[PARAMETROS]\r\nFicheroObtenido=\r\n");
  EXPECT_TRUE(colAplicacion->Existe(claves::kParametros));

  // The folder "no" does not exist; the loader must neither create it nor say that it created the
  // file.
  linea = dir / "no/Param.ini";
  colAplicacion = Coleccion::Nueva();
  EXPECT_FALSE(Cargar());
  EXPECT_EQ(error, "el fichero de parámetros '" + linea + "' no existe");
  EXPECT_FALSE(Existe(dir / "no"));

  // A tool that only reads makes no file.
  linea = dir / "otro.ini";
  colAplicacion = Coleccion::Nueva();
  // The false is p_booLimpiarObtenido: nothing may be written, so a missing file stays missing
  // even though its folder exists.
  EXPECT_FALSE(booCargarParametros(linea, ejecucion, error, false));
  EXPECT_EQ(error, "el fichero de parámetros '" + linea + "' no existe");
  EXPECT_FALSE(Existe(linea));
  EXPECT_TRUE(ui.guion.cajas.empty());
}

// Before the parameter file has said its language, the reasons are in the
// locale's.
TEST_F(CargarParametros, ReasonsBeforeIdiomaFollowTheLocale) {
  // Needs a name: an unnamed temporary would end at once and put the other locale back before the
  // first load.
  LocaleEuskera eus;
  EXPECT_FALSE(Cargar());
  EXPECT_EQ(error, "'" + fichero + "' parametro-fitxategia ez zegoen: sortu egin da");
  colAplicacion = Coleccion::Nueva();
  // The file now exists, created by the load before, and holds no IDIOMA.
  EXPECT_FALSE(Cargar());
  EXPECT_EQ(error, "IDIOMA '' okerra: C edo E");
  colAplicacion = Coleccion::Nueva();
  // IDIOMA=C stands in another section, so it must not turn the reason into Spanish.
  pruebas::EscribirFichero(fichero, "[OTRA]\r\nIDIOMA=C\r\n");
  EXPECT_FALSE(Cargar());
  EXPECT_EQ(error, "'" + fichero + "' parametro-fitxategiak ez du [PARAMETROS] atalik");
  colAplicacion = Coleccion::Nueva();
  linea = dir.ruta();
  EXPECT_FALSE(Cargar());
  EXPECT_EQ(error, "Ezin da fitxategia irakurri: '" + dir.ruta() +
                       "': ez da fitxategi arrunta, baizik eta karpeta bat");
}

TEST_F(CargarParametros, ADirectoryIsNoParameterFile) {
  linea = dir.ruta();
  EXPECT_FALSE(Cargar());
  EXPECT_EQ(error, "No se puede leer el fichero '" + dir.ruta() +
                       "': no es un fichero regular sino una carpeta");
  // Refused before any write: no box.
  EXPECT_TRUE(ui.guion.cajas.empty());
  EXPECT_TRUE(fs::is_empty(dir.ruta()));
}

// Passes the checks by itself, so a refusal in the tests below comes from the fault they add. The
// x would disappear if the loader wrote the file.
constexpr const char* kValido =
    "[PARAMETROS]\r\nIDIOMA=C\r\nMODELO=200\r\nACCION=CONFIGURAR\r\nFicheroObtenido=x\r\n";

TEST_F(CargarParametros, AFileThatCannotBeReadFailsTheRunNamingItAndIsNotWritten) {
  pruebas::EscribirFichero(fichero, kValido);
  // Declared outside the block so that the result outlives sistema, whose fault must be over
  // before the file is read back.
  bool cargado = false;
  {
    pruebas::SistemaDePrueba sistema;
    sistema.Fallar("leer", EIO);
    cargado = Cargar();
  }
  EXPECT_FALSE(cargado);
  EXPECT_EQ(error, "No se puede leer el fichero '" + fichero + "': " + DescripcionSistema(EIO));
  EXPECT_TRUE(ui.guion.cajas.empty());  // no write was tried
  EXPECT_EQ(LeerFichero(fichero), kValido);
}

// A plain blocking open of a pipe that has no writer waits for one, so a loader that opened it
// that way would hang here instead of failing.
TEST_F(CargarParametros, PipesAndDevicesAreRefusedAndLeftAsTheyWere) {
  ASSERT_EQ(::mkfifo((dir / "tuberia").c_str(), 0600), 0);
  std::vector<std::pair<std::string, std::string>> casos = {{dir / "tuberia", "una tubería"}};
  // A stand-in for /dev/null, made here; only root may make one.
  if (::geteuid() == 0) {
    ASSERT_EQ(::mknod((dir / "nulo").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    casos.emplace_back(dir / "nulo", "un dispositivo");
  }
  for (const auto& [ruta, clase] : casos) {
    SCOPED_TRACE(ruta);
    ui.guion.cajas.clear();
    colAplicacion = Coleccion::Nueva();
    linea = ruta;
    EXPECT_FALSE(Cargar());
    EXPECT_EQ(error,
              "No se puede leer el fichero '" + ruta + "': no es un fichero regular sino " + clase);
    EXPECT_TRUE(ui.guion.cajas.empty());
    // A write that replaced the path by renaming a new file onto it would have left a regular file
    // here.
    EXPECT_FALSE(fs::is_regular_file(ruta));
  }
  EXPECT_TRUE(fs::is_fifo(dir / "tuberia"));
  // Nothing was made beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.ruta()), fs::directory_iterator()),
            static_cast<long>(casos.size()));
}

TEST_F(CargarParametros, AByteOrderMarkIsSkippedAndUtf16IsRefusedUntouched) {
  // The mark stands before the bracket of the first line; the section must still be found, and the
  // clearing must keep the mark.
  pruebas::EscribirFichero(fichero, std::string("\xEF\xBB\xBF") + kValido);
  EXPECT_TRUE(Cargar()) << error;
  EXPECT_EQ(LeerFichero(fichero), std::string("\xEF\xBB\xBF") +
                                      "[PARAMETROS]\r\nIDIOMA=C\r\nMODELO=200\r\n"
                                      "ACCION=CONFIGURAR\r\nFicheroObtenido=\r\n");

  // With a byte-order mark, or without one whatever the first line is, in
  // either byte order.
  auto en_utf16 = [](const std::string& marca, const std::string& texto, bool inverso) {
    // Widens the text byte by byte, which is exact for ASCII: 'A' becomes 41 00, or 00 41 with
    // inverso.
    std::string utf16 = marca;
    // The NUL is built as a one-character string because a "\0" literal would convert to an empty
    // one.
    for (char c : texto) utf16 += inverso ? std::string(1, '\0') + c : std::string(1, c) + '\0';
    return utf16;
  };
  for (const std::string& utf16 :
       {en_utf16("\xFF\xFE", kValido, false), en_utf16("", std::string("\r\n") + kValido, false),
        en_utf16("", std::string("; parámetros\r\n") + kValido, false),
        en_utf16("", std::string("\r\n") + kValido, true)}) {
    SCOPED_TRACE(utf16.substr(0, 8));
    pruebas::EscribirFichero(fichero, utf16);
    colAplicacion = Coleccion::Nueva();
    EXPECT_FALSE(Cargar());
    EXPECT_EQ(error, "No se puede leer el fichero '" + fichero +
                         "': está en UTF-16; guárdelo en ANSI o en UTF-8 y vuelva a intentarlo");
    EXPECT_EQ(LeerFichero(fichero), utf16);
  }
}

// A parameter file is a few hundred bytes: one beyond 1 MiB is not read
// into memory whole, nor written.
TEST_F(CargarParametros, AFileLargerThanOneMebibyteIsRefusedUntouched) {
  // The semicolons alone are 1,048,576 bytes, exactly 1 MiB; the valid text before them and the
  // line break after them take the file over the limit. As it starts with a valid section, only
  // its size can refuse it.
  const std::string grande = std::string(kValido) + std::string(1 << 20, ';') + "\r\n";
  pruebas::EscribirFichero(fichero, grande);
  EXPECT_FALSE(Cargar());
  EXPECT_EQ(error, "No se puede leer el fichero '" + fichero +
                       "': mide más de 1 MiB: no es un fichero de parámetros ni de configuración");
  EXPECT_EQ(LeerFichero(fichero), grande);
}

// Renaming a new file onto the link's own path would replace the link and leave the real file with
// its old answer, so both are checked.
TEST_F(CargarParametros, ASymbolicLinkIsWrittenThroughAndStaysALink) {
  fs::create_directory(dir / "real");
  pruebas::EscribirFichero(dir / "real/p.ini", kValido);
  fs::create_symlink(dir / "real/p.ini", dir / "enlace.ini");
  linea = dir / "enlace.ini";
  EXPECT_TRUE(Cargar()) << error;
  EXPECT_TRUE(fs::is_symlink(dir / "enlace.ini"));
  EXPECT_EQ(LeerFichero(dir / "real/p.ini"),
            "[PARAMETROS]\r\nIDIOMA=C\r\nMODELO=200\r\nACCION=CONFIGURAR\r\nFicheroObtenido=\r\n");
}

TEST_F(CargarParametros, AFileThatCannotBeReadIsLeftAlone) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  const std::string antes = "[PARAMETROS]\r\nIDIOMA=C\r\nMODELO=200\r\nACCION=CONFIGURAR\r\n";
  pruebas::EscribirFichero(fichero, antes);
  fs::permissions(fichero, fs::perms::none);
  EXPECT_FALSE(Cargar());
  EXPECT_EQ(error, "No se puede leer el fichero '" + fichero + "': Permiso denegado");
  EXPECT_TRUE(ui.guion.cajas.empty());
  // Reading is allowed again only so that the test itself can compare the contents.
  fs::permissions(fichero, fs::perms::owner_read);
  EXPECT_EQ(LeerFichero(fichero), antes);
}

// A file without the section, whatever it holds, is not given one.
// Refused untouched, saying what was found: a file without the section, an
// empty one and one of NUL bytes alone (what a power cut while it was being
// written may leave).
TEST_F(CargarParametros, AFileWithoutTheSectionIsRefusedUntouched) {
  std::string bytes;
  // 37 is odd, so it shares no factor with 256 and the loop gives each byte value once, in
  // scattered order: 0, 37, 74 and so on, with 3 at i = 7.
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>((i * 37) % 256));
  bytes.push_back('\x7f');  // ends without a line break
  const std::string sin_seccion = "' no tiene sección [PARAMETROS]";
  // [PARAMETRO] is one letter short, so a section name that matches only in part must not count.
  // The empty file and the one of NUL bytes have reasons of their own.
  const struct {
    std::string antes;
    std::string motivo;
  } casos[] = {
      {bytes, "el fichero de parámetros '" + fichero + sin_seccion},
      {"[PARAMETRO]\r\nIDIOMA=C\r\nMODELO=200\r\n",
       "el fichero de parámetros '" + fichero + sin_seccion},
      {"", "el fichero de parámetros '" + fichero + "' está vacío (0 bytes)"},
      {std::string(512, '\0'), "No se puede leer el fichero '" + fichero +
                                   "': solo contiene bytes nulos (512 bytes), ningún texto"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.motivo);
    pruebas::EscribirFichero(fichero, c.antes);
    colAplicacion = Coleccion::Nueva();
    EXPECT_FALSE(Cargar());
    EXPECT_EQ(error, c.motivo);
    EXPECT_EQ(LeerFichero(fichero), c.antes);
  }
}

// The previous run's answer must not outlive a run that could not clear it:
// a disk that fills up half way, a file the caller may not write. The clear
// that fails is said once, in the reason, with the system's description; no
// box of its own.
TEST_F(CargarParametros, AClearingThatFailsStopsTheRunWithOneReasonAndLeavesTheFileWhole) {
  const std::string antes =
      "[PARAMETROS]\r\nIDIOMA=C\r\nMODELO=200\r\nACCION=CONFIGURAR\r\nFicheroObtenido=/tmp/r\r\n";
  struct Caso {
    const char* nombre;
    bool disco_lleno;  // else the file is read-only (permissions do not stop root)
    const char* motivo;
  } casos[] = {
      {"full disk", true, "No queda espacio en el disco"},
      {"read-only file", false, "Permiso denegado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Skips only the read-only case for root; the full disk is simulated and works for any user.
    if (!c.disco_lleno && ::geteuid() == 0) continue;
    colAplicacion = Coleccion::Nueva();
    ui.guion.cajas.clear();
    pruebas::EscribirFichero(fichero, antes);
    // The folder stays writable, so a new file could still be renamed over this one; the loader
    // must refuse all the same, because the file itself may not be written.
    if (!c.disco_lleno) fs::permissions(fichero, fs::perms::owner_read | fs::perms::group_read);
    bool cargado = false;
    {
      pruebas::SistemaDePrueba sistema;
      if (c.disco_lleno) sistema.escritor = pruebas::SistemaDePrueba::DiscoQueSeLlena();
      cargado = Cargar();
    }

    EXPECT_FALSE(cargado);
    EXPECT_EQ(error, "No se ha podido vaciar FicheroObtenido en el fichero de parámetros '" +
                         fichero + "': " + c.motivo + "; no se sigue");
    EXPECT_TRUE(ui.guion.cajas.empty());
    EXPECT_EQ(LeerFichero(fichero), antes);
    // One entry means that the failed write left no temporary file beside the parameter file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.ruta()), fs::directory_iterator()), 1);
    // The next case, if there is one, has to write this file again.
    fs::permissions(fichero, fs::perms::owner_read | fs::perms::owner_write);
  }
}

TEST_F(CargarParametros, AnUnexpectedFaultBecomesTheReason) {
  // Takes the loader's key beforehand, so that its own registration fails; the fault must come
  // back as text in error and not leave the function.
  colAplicacion->Add(Valor(std::string("otro")), claves::kParametros);
  EXPECT_FALSE(Cargar());
  EXPECT_EQ(error, "Esta clave ya está asociada a un elemento de esta colección");
  // Registration comes before the file is touched, so the missing file was not created this time.
  EXPECT_FALSE(Existe(fichero));

  // With no registry at all the load must still return false with a reason. TearDown runs after
  // this, so LiberarAplicacion is called with the registry already gone.
  colAplicacion.reset();
  EXPECT_FALSE(Cargar());
  EXPECT_EQ(error, "Variable de objeto o bloque With no establecido");
}

}  // namespace
}  // namespace tarvo
