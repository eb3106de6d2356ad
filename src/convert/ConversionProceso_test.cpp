// The conversion as a caller sees it: the real program, run without a display
// on a parameter file that is its own configuration file, with real balance
// files and real databases, all in the test's folder. The caller's answer is
// the exit status, FicheroObtenido and the result file; the boxes of a failed
// run go to standard error.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/clsFicheroIni.h"
#include "convert/PruebasProceso.h"
#include "core/Fallo.h"
#include "core/Texto.h"
#include "testing/Pruebas.h"
#include "testing/PruebasBase.h"

namespace tarvo {
namespace {

using pruebas::Caja;
using pruebas::Cuenta;
using pruebas::DirectorioTemporal;
using pruebas::EscribirFichero;
using pruebas::EsperarFallo;
using pruebas::Existe;
using pruebas::LeerFichero;
using pruebas::ObtenidoDe;
using pruebas::Partida;
using pruebas::Proceso;
using pruebas::TextoDe;

TEST_F(Proceso, ABalanceFileBecomesAResultFileNamedInFicheroObtenido) {
  std::string balance = "Balance de prueba\r\n" + std::string(1 << 20, 'x') +
                        "\n"                             // 1 MB that is no balance line
                        "KX7RT4300+000000000123450\r"    // CR
                        "KX7RT0129-000000000030000\n"    // LF; 129 keeps its sign
                        "KX7RT4750-000000000001000\r\n"  // CR LF; 4750 does not
                        "\r\n";
  EscribirFichero(dir / "saldos.txt", balance);
  Parametros(dir / "saldos.txt", dir / "resultado.txt");

  EXPECT_EQ(Ejecutar(), 0);
  EXPECT_EQ(error, "");
  const std::string esperado =
      "KX7RT0010+00000000123450\r\n"
      "KX7RT0020-00000000029000\r\n";
  EXPECT_EQ(LeerFichero(dir / "resultado.txt"), esperado);
  EXPECT_EQ(Obtenido(), dir / "resultado.txt");
  EXPECT_EQ(LeerFichero(dir / "bak/entrada.bak"), balance);
  EXPECT_EQ(LeerFichero(dir / "bak/salida.bak"), esperado);
  EXPECT_TRUE(Existe(dir / "bak/parametros.bak"));
}

TEST_F(Proceso, InputsWithoutBalanceLinesSucceed) {
  struct Caso {
    const char* nombre;
    std::string balance;
    std::string resultado;
  } casos[] = {
      {"empty file", "", "KX7RT0010+00000000000000\r\nKX7RT0020+00000000000000\r\n"},
      {"binary bytes", std::string("\x00\x01\xfe\xff\x7fKX7R\x80\r\x00T", 13) + "\x1b[0m\xc3",
       "KX7RT0010+00000000000000\r\nKX7RT0020+00000000000000\r\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EscribirFichero(dir / "saldos.txt", c.balance);
    Parametros(dir / "saldos.txt", dir / "resultado.txt");
    EXPECT_EQ(Ejecutar(), 0);
    EXPECT_EQ(error, "");
    EXPECT_EQ(LeerFichero(dir / "resultado.txt"), c.resultado);
    EXPECT_EQ(Obtenido(), dir / "resultado.txt");
    EXPECT_EQ(LeerFichero(dir / "bak/salida.bak"), c.resultado);
  }
}

// A result from other rows than the database holds for the model is no
// result: a model without items, an index that lost a row (AnadirSinIndice),
// an index that keeps the count but names another model's row, an item held
// twice by a database without its unique index.
TEST_F(Proceso, AModelWithoutItemsOrADamagedIndexConvertsNothing) {
  const std::string escritura = dir / "escritura.db";
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    std::string razon;
  } casos[] = {
      {"model without items",
       [&] {
         BaseEscritura({{201, 10, "4300"}}, {});
       },
       TextoDe("40", "F_PGC") + " 200"},
      {"row missing from the index",
       [&] {
         ASSERT_EQ(pruebas::AnadirSinIndice(escritura,
                                            "INSERT INTO CORRESPONDENCIA (MODELO, PARTIDA, "
                                            "CALCULO) VALUES (200, 30, '4300')"),
                   "");
       },
       TextoDe("41", "F_PGC") + " 200 (2 / 3)"},
      {"index that keeps the count",
       [&] {
         pruebas::CrearBase(escritura,
                            "INSERT INTO CORRESPONDENCIA (MODELO, PARTIDA, CALCULO) VALUES (201, "
                            "30, '4300')");
         ASSERT_EQ(pruebas::IndiceConLaMismaCuenta(escritura, 10), "");
       },
       TextoDe("41", "F_PGC") + " 200 (1 / 2)"},
      {"item held twice", [&] { ASSERT_EQ(pruebas::PartidaRepetida(escritura, 20), ""); },
       "La base de datos de escritura está dañada: el modelo 200 tiene más de una vez la partida "
       "20"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    BaseEscritura({{200, 10, "4300"}, {200, 20, "129+4750"}}, {});
    c.preparar();
    EscribirFichero(dir / "resultado.txt", "anterior\r\n");
    EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000123450\r\n");
    Parametros(dir / "saldos.txt", dir / "resultado.txt");
    const int estado = Ejecutar();
    EsperarFallo("", estado, Obtenido(), error, Caja("2", c.razon));
    EXPECT_EQ(LeerFichero(dir / "resultado.txt"), "anterior\r\n");
    EXPECT_FALSE(Existe(dir / "bak/salida.bak"));
  }
}

TEST_F(Proceso, WithoutFicheroSalidaTheResultIsATemporaryFile) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000100\r\n");
  Parametros(dir / "saldos.txt", "");
  EXPECT_EQ(Ejecutar(), 0);
  std::string obtenido = Obtenido();
  EXPECT_EQ(obtenido.rfind(dir / "ZLV", 0), 0u) << obtenido;
  EXPECT_EQ(obtenido.substr(obtenido.size() - 4), ".TMP");
  EXPECT_EQ(LeerFichero(obtenido), "KX7RT0010+00000000000100\r\nKX7RT0020+00000000000000\r\n");
}

// A result of the temporary directory is for whoever ran the conversion; a
// temporary directory whose every name someone else took sends it to the
// user's own folder; a failure there names the folder.
TEST_F(Proceso, ATemporaryResultIsTheUsersAloneAndFindsRoomInTheirOwnFolder) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000100\r\n");
  Parametros(dir / "saldos.txt", "");
  const std::string esperado = "KX7RT0010+00000000000100\r\nKX7RT0020+00000000000000\r\n";
  const mode_t mascara = ::umask(022);
  auto convertir = [&](const std::string& cache) {
    const pruebas::Resultado r =
        pruebas::Ejecutar({.programa = pruebas::ProgramaConstruido("tarvo"),
                           .argumentos = {parametros},
                           .entorno = {{"TMPDIR", dir.ruta()}, {"XDG_CACHE_HOME", cache}}});
    error = r.errores;
    return r.estado;
  };
  auto modo = [](const std::string& ruta) {
    struct stat datos {};
    EXPECT_EQ(::stat(ruta.c_str(), &datos), 0) << ruta;
    return datos.st_mode & 07777;
  };
  EXPECT_EQ(convertir(dir / "cache"), 0) << error;
  EXPECT_EQ(Obtenido().rfind(dir / "ZLV", 0), 0u) << Obtenido();
  EXPECT_EQ(modo(Obtenido()), 0600u);

  for (unsigned n = 1; n <= 0xFFFF; ++n) {
    char nombre[16];
    std::snprintf(nombre, sizeof nombre, "/ZLV%04X.TMP", n);
    const int fd = ::open((dir.ruta() + nombre).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
  }
  EXPECT_EQ(convertir(dir / "cache"), 0) << error;
  const std::string obtenido = Obtenido();
  EXPECT_EQ(obtenido.rfind(dir / "cache/tarvo/ZLV", 0), 0u) << obtenido;
  EXPECT_EQ(LeerFichero(obtenido), esperado);
  EXPECT_EQ(modo(obtenido), 0600u);
  EXPECT_EQ(modo(dir / "cache/tarvo"), 0700u);

  // A folder of that name that others may enter is not the user's own.
  std::filesystem::create_directories(dir / "abierta/tarvo");
  ::chmod((dir / "abierta/tarvo").c_str(), 0755);
  EXPECT_EQ(convertir(dir / "abierta"), 1);
  EXPECT_NE(error.find("Permiso denegado\n" + (dir / "abierta/tarvo")), std::string::npos) << error;
  EXPECT_EQ(Obtenido(), "");
  ::umask(mascara);
}

TEST_F(Proceso, BalanceFilesThatCannotBeOpenedAreNotCopied) {
  std::filesystem::create_directory(dir / "carpeta");
  EscribirFichero(dir / "cerrado.txt", "KX7RT4300+000000000000100\r\n");
  chmod((dir / "cerrado.txt").c_str(), 0);
  // A pipe nobody writes to would hold the run at its open.
  ASSERT_EQ(::mkfifo((dir / "tuberia").c_str(), 0600), 0);
  struct Caso {
    std::string ruta;
    std::string razon;
  } casos[] = {
      {dir / "no_existe.txt", DescripcionSistema(ENOENT)},
      {dir / "carpeta", DescripcionSistema(EISDIR)},
      {dir / "cerrado.txt", DescripcionSistema(EACCES)},
      {dir / "tuberia",
       "'" + (dir / "tuberia") + "' no es un fichero regular sino una tubería: no se lee"},
  };
  for (const auto& c : casos) {
    if (c.ruta == dir / "cerrado.txt" && geteuid() == 0) continue;  // root reads any file
    Parametros(c.ruta, dir / "resultado.txt");
    int estado = Ejecutar();
    EsperarFallo(c.ruta.c_str(), estado, Obtenido(), error,
                 Caja("1", c.razon + "\r\n'" + c.ruta + "'"));
    EXPECT_FALSE(Existe(dir / "bak/entrada.bak"));
    EXPECT_FALSE(Existe(dir / "resultado.txt"));
  }
}

TEST_F(Proceso, BalanceFilesRefusedWhileReadingAreCopied) {
  const std::string linea33 = "\r\n" + TextoDe("33", "F_PGC") + " ";
  struct Caso {
    std::string linea;
    std::string razon;
  } casos[] = {
      {"KX7RT43A0+000000000123450",
       TextoDe("31", "F_PGC") + " 43A0" + linea33 + "KX7RT43A0+000000000123450"},
      {"KX7RT4300+1234.50", TextoDe("32", "F_PGC") + " 4300" + linea33 + "KX7RT4300+1234.50"},
      {"KX7RT4300", "No coinciden los tipos"},
      {"KX7RT4300+" + std::string(30, '9'),
       TextoDe("42", "F_PGC") + " 4300" + linea33 + "KX7RT4300+" + std::string(30, '9')},
      // Two subaccounts whose account, which the file does not state, is
      // beyond the amount type: the same reason, naming that account.
      {"KX7RT4300+090000000000000000\r\nKX7RT4301+090000000000000000\r\n"
       "KX7RT5720+000000000000010000",
       TextoDe("42", "F_PGC") + " 0430"},
      {std::string("KX7RT4300+000000000123450\x00\x01\xfe\xff", 29),
       TextoDe("32", "F_PGC") + " 4300" + linea33 +
           std::string("KX7RT4300+000000000123450\x00\x01\xfe\xff", 29)},
      // Padded with NUL bytes to the end: quoted only so far.
      {"KX7RT4300+000000000123450" + std::string(1 << 20, '\0'),
       TextoDe("32", "F_PGC") + " 4300" + linea33 + "KX7RT4300+000000000123450" +
           std::string(4096 - 25, '\0') + "..."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linea.substr(0, 40));
    std::filesystem::remove(dir / "bak/entrada.bak");
    std::string balance = "KX7RT0129+000000000000100\r\n" + c.linea + "\r\n";
    EscribirFichero(dir / "saldos.txt", balance);
    Parametros(dir / "saldos.txt", dir / "resultado.txt");
    int estado = Ejecutar();
    // The line's control bytes are shown as escapes on standard error.
    EsperarFallo("", estado, Obtenido(), error, VisibleEnTerminal(Caja("1", c.razon)));
    EXPECT_EQ(LeerFichero(dir / "bak/entrada.bak"), balance);
    EXPECT_FALSE(Existe(dir / "resultado.txt"));
  }
}

TEST_F(Proceso, AReadErrorIsRefusedWithTheSystemsDescription) {
  // No memory is mapped at address 0, so reading the program's own memory
  // from the start fails.
  Parametros("/proc/self/mem", dir / "resultado.txt");
  int estado = Ejecutar();
  // Its backup cannot be read either, which is said first.
  EsperarFallo("", estado, Obtenido(), error,
               "[Zelveria]\nNo se ha podido hacer la copia de seguridad '" +
                   (dir / "bak/entrada.bak") + "': " + DescripcionSistema(EIO) + "\n" +
                   Caja("1", DescripcionSistema(EIO)));
}

TEST_F(Proceso, AFormulaThatDoesNotCompileStopsTheResultBeforeItsItem) {
  BaseEscritura(
      {{200, 1, "4300"}, {200, 2, "4300*2V"}, {200, 3, "4300+X1"}, {200, 4, "1V"}, {200, 5, "2V"}},
      {});
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  Parametros(dir / "saldos.txt", dir / "resultado.txt");
  int estado = Ejecutar();
  EsperarFallo("", estado, Obtenido(), error,
               Caja("2", TextoDe("34", "F_PGC") + "\r\n" + TextoDe("35", "F_PGC") + "3\r\n" +
                             TextoDe("36", "F_PGC") + "4300+X1"));
  // The result is whole or absent: no line of the items before it is left.
  EXPECT_FALSE(Existe(dir / "resultado.txt"));
  EXPECT_FALSE(Existe(dir / "bak/salida.bak"));
}

TEST_F(Proceso, AFormulaThatIsNullStopsTheResultBeforeItsItem) {
  BaseEscritura({{200, 1, "4300"}, {200, 2, nullptr}, {200, 3, "1V"}}, {});
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  Parametros(dir / "saldos.txt", dir / "resultado.txt");
  int estado = Ejecutar();
  EsperarFallo("", estado, Obtenido(), error, Caja("2", "Uso no válido de Null"));
  EXPECT_FALSE(Existe(dir / "resultado.txt"));
  EXPECT_FALSE(Existe(dir / "bak/salida.bak"));
}

// The description the system gives for creating `ruta`.
std::string DescripcionAlCrear(const std::string& ruta) {
  int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(ruta.c_str());
    return "(se pudo crear)";
  }
  return DescripcionSistema(errno);
}

TEST_F(Proceso, AResultFileThatCannotBeWrittenIsAFailedRun) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  std::filesystem::create_directory(dir / "solo_lectura");
  chmod((dir / "solo_lectura").c_str(), 0555);
  // Root writes in any folder of its own; sysfs takes no new files from anyone.
  const std::string sin_permiso =
      geteuid() == 0 ? "/sys/tarvo_resultado.txt" : dir / "solo_lectura/resultado.txt";
  struct Caso {
    std::string ruta;
    std::string razon;
  } casos[] = {
      {dir / "no_existe/resultado.txt",
       "No se ha encontrado el archivo\r\n" + (dir / "no_existe/resultado.txt")},
      {sin_permiso, DescripcionAlCrear(sin_permiso) + "\r\n" + sin_permiso},
  };
  for (const auto& c : casos) {
    Parametros(dir / "saldos.txt", c.ruta);
    int estado = Ejecutar();
    EsperarFallo(c.ruta.c_str(), estado, Obtenido(), error, Caja("2", c.razon));
    EXPECT_FALSE(Existe(dir / "bak/salida.bak"));
  }
}

TEST_F(Proceso, TheShippedExampleConvertsWithTheDeliveredDatabases) {
  const std::string bin = TARVO_TEST_BIN_DIR;
  const std::string ejemplo = std::string(TARVO_TEST_SRC_DIR) + "/examples/balance_ejemplo.txt";
  Parametros(ejemplo, dir / "resultado.txt", bin + "/TARVO_LECTURA.db",
             bin + "/TARVO_ESCRITURA.db");
  EXPECT_EQ(Ejecutar(), 0);
  EXPECT_EQ(error, "");
  ASSERT_EQ(Obtenido(), dir / "resultado.txt");

  std::string resultado = LeerFichero(dir / "resultado.txt");
  ASSERT_FALSE(resultado.empty());
  ASSERT_EQ(resultado.size() % 26, 0u);
  std::size_t no_nulas = 0;
  std::string anterior;
  for (std::size_t i = 0; i < resultado.size(); i += 26) {
    std::string linea = resultado.substr(i, 26);
    SCOPED_TRACE(linea);
    EXPECT_EQ(linea.substr(0, 5), "KX7RT");
    EXPECT_TRUE(linea[9] == '+' || linea[9] == '-');
    EXPECT_EQ(linea.substr(24), "\r\n");
    EXPECT_GT(linea.substr(5, 4), anterior);  // item order
    anterior = linea.substr(5, 4);
    if (linea.substr(10, 14) != std::string(14, '0')) ++no_nulas;
  }
  EXPECT_GT(no_nulas, 0u);
}

// A balance whose debits and credits differ (a bank account alone, given by
// its subaccount) converts with the delivered databases: exit 0, the result
// whole and named in FicheroObtenido, and on standard error the warning of
// the identity it breaks, with both items and their amounts, in the run's
// language and for either model.
TEST_F(Proceso, AResultThatDoesNotBalanceIsWholeAndWarnsInTheRunsLanguage) {
  const std::string bin = TARVO_TEST_BIN_DIR;
  EscribirFichero(dir / "saldos.txt", "KX7RT5720+000000000100000\r\n");
  struct Caso {
    const char* idioma;
    const char* modelo;
    const char* aviso;
    const char* descripcion;
  } casos[] = {
      {"C", "200", "El resultado no cumple estas identidades del modelo",
       "TOTAL ACTIVO = TOTAL PATRIMONIO NETO Y PASIVO"},
      {"E", "201", "Emaitzak ez ditu betetzen ereduaren identitate hauek",
       "AKTIBOA GUZTIRA = ONDARE GARBIA ETA PASIBOA GUZTIRA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.idioma);
    Parametros(dir / "saldos.txt", dir / "resultado.txt", bin + "/TARVO_LECTURA.db",
               bin + "/TARVO_ESCRITURA.db");
    std::string texto = LeerFichero(parametros);
    texto.replace(texto.find("IDIOMA=C"), 8, std::string("IDIOMA=") + c.idioma);
    texto.replace(texto.find("MODELO=200"), 10, std::string("MODELO=") + c.modelo);
    EscribirFichero(parametros, texto);
    EXPECT_EQ(Ejecutar(), 0) << error;
    EXPECT_EQ(Obtenido(), dir / "resultado.txt");
    const std::string resultado = LeerFichero(dir / "resultado.txt");
    EXPECT_NE(resultado.find("KX7RT1900+00000000100000\r\n"), std::string::npos);
    EXPECT_NE(resultado.find("KX7RT2900+00000000000000\r\n"), std::string::npos);
    EXPECT_NE(resultado.find("KX7RT3205+00000000000000\r\n"), std::string::npos);  // to the end
    EXPECT_NE(error.find(c.aviso), std::string::npos) << error;
    EXPECT_NE(error.find(std::string(c.descripcion) + "\n  1900 = 1000.00\n  2900 = 0.00\n"),
              std::string::npos)
        << error;
  }
}

// ---------------------------------------------------------------------------
// A result that is whole or absent, and paths that cannot destroy the run's
// own files.

TEST_F(Proceso, ConcurrentRunsOnOneResultFileEachNameAWholeResult) {
  // Enough items for a result of some 100 KB, so that the writes overlap.
  std::vector<Partida> partidas;
  std::string esperado;
  for (int i = 0; i < 4000; ++i) {
    partidas.push_back({200, i, "4300"});
    char linea[32];
    std::snprintf(linea, sizeof linea, "KX7RT%04d+00000000000150\r\n", i);
    esperado += linea;
  }
  BaseEscritura(partidas, {});
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  Parametros(dir / "saldos.txt", dir / "resultado.txt");
  const std::string texto = LeerFichero(parametros);
  for (int par = 0; par < 50; ++par) {
    SCOPED_TRACE(par);
    const std::string a = dir / "a.ini";
    const std::string b = dir / "b.ini";
    EscribirFichero(a, texto);
    EscribirFichero(b, texto);
    pruebas::ProgramaEnCurso primero = Lanzar(a);
    // The second starts a little later in some pairs, at once in others.
    if (par % 2 == 1) ::usleep(static_cast<useconds_t>(par * 400));
    pruebas::ProgramaEnCurso segundo = Lanzar(b);
    const int estado_a = primero.Esperar().estado;
    const int estado_b = segundo.Esperar().estado;
    for (const auto& [estado, ini] : {std::pair{estado_a, a}, std::pair{estado_b, b}}) {
      if (estado != 0) continue;
      ASSERT_EQ(ObtenidoDe(ini), dir / "resultado.txt");
      ASSERT_EQ(LeerFichero(dir / "resultado.txt"), esperado);
    }
    EXPECT_TRUE(estado_a == 0 || estado_b == 0);
  }
  // No temporary file of any run is left.
  for (const auto& carpeta : {dir.ruta(), dir / "bak"}) {
    for (const auto& e : std::filesystem::directory_iterator(carpeta)) {
      EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
    }
  }
}

TEST_F(Proceso, PathsThatWouldOverwriteTheRunsOwnFilesAreRefused) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  std::filesystem::create_symlink(dir / "escritura.db", dir / "otra_escritura.db");
  const std::string lectura = LeerFichero(dir / "lectura.db");
  const std::string escritura = LeerFichero(dir / "escritura.db");
  struct Caso {
    const char* seccion;
    const char* clave;
    std::string ruta;
    std::string propio;  // what the reason names
  } casos[] = {
      {"PARAMETROS", "FicheroSalida", dir / "escritura.db",
       "la base de datos de escritura ('" + (dir / "escritura.db") + "')"},
      {"PARAMETROS", "FicheroSalida", dir / "./lectura.db",
       "la base de datos de lectura ('" + (dir / "lectura.db") + "')"},
      {"PARAMETROS", "FicheroSalida", parametros,
       "el fichero de parámetros ('" + parametros + "')"},
      {"PARAMETROS", "FicheroSalida", dir / "saldos.txt",
       "el fichero de entrada ('" + (dir / "saldos.txt") + "')"},
      {"CONFIGURACION", "FicheroParamBAK", dir / "otra_escritura.db",
       "la base de datos de escritura ('" + (dir / "escritura.db") + "')"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ruta);
    Parametros(dir / "saldos.txt", dir / "resultado.txt");
    clsFicheroIni ini;
    ini.strFichero = parametros;
    ASSERT_TRUE(ini.strValorEn(c.seccion, c.clave, c.ruta));
    const std::string antes = LeerFichero(parametros);
    EXPECT_EQ(Ejecutar(), 1);
    EXPECT_NE(error.find(std::string(c.clave) + " ('" + c.ruta + "') es " + c.propio +
                         ": no se escribe nada"),
              std::string::npos)
        << error;
    EXPECT_EQ(LeerFichero(dir / "lectura.db"), lectura);
    EXPECT_EQ(LeerFichero(dir / "escritura.db"), escritura);
    EXPECT_EQ(LeerFichero(dir / "saldos.txt"), "KX7RT4300+000000000000150\r\n");
    EXPECT_EQ(Obtenido(), "");
    EXPECT_FALSE(Existe(dir / "resultado.txt"));
    EXPECT_FALSE(Existe(dir / "bak/parametros.bak"));
  }
  // A run in Basque says it in Basque.
  Parametros(dir / "saldos.txt", dir / "escritura.db");
  clsFicheroIni ini;
  ini.strFichero = parametros;
  ASSERT_TRUE(ini.strValorEn("PARAMETROS", "IDIOMA", "E"));
  EXPECT_EQ(Ejecutar(), 1);
  EXPECT_NE(
      error.find("FicheroSalida ('" + (dir / "escritura.db") + "') hau da: idazketa-datu-basea ('" +
                 (dir / "escritura.db") + "'): ez da ezer idazten"),
      std::string::npos)
      << error;
}

// Sets a file's times back by `segundos`.
void Envejecer(const std::string& ruta, long segundos) {
  struct timespec tiempos[2] = {{::time(nullptr) - segundos, 0}, {::time(nullptr) - segundos, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, ruta.c_str(), tiempos, 0), 0) << ruta;
}

// Whether some process holds the flock of the file.
bool Bloqueado(const std::string& ruta) {
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return !libre;
}

// A temporary file is an orphan when nobody holds its lock; one named as by
// the earlier version, which did not lock, and a result file of a run that
// named none (ZLV in the temporary folder), only once an hour old and, for
// the latter, empty. The users of a file may be processes this one cannot
// see (another PID namespace: a container).
TEST_F(Proceso, TheTemporaryFilesOfAKilledRunAreRemovedByTheNextRun) {
  constexpr long kDosHoras = 7200;
  const std::vector<std::string> huerfanos = {
      dir / ".parametros.ini.tarvo.Ab12Cd",          dir / "bak/.entrada.bak.tarvo.Ab12Cd",
      dir / "bak/.parametros.bak.tarvo.Ab12Cd",      dir / ".resultado.txt.tarvo.Ab12Cd",
      dir / ".parametros.ini.tarvo-99999999.Ab12Cd", dir / "ZLV1A2B.TMP"};
  const std::vector<std::string> ajenos = {
      dir / "bak/.salida.bak.tarvo-99999999.Ab12Cd",  // earlier version's, but recent
      dir / ".oculto", dir / "bak/.entrada.bak.Ab12Cd", dir / "ZLV1A2C.TMP",  // recent
      dir / "ZLV1A2D.TMP"};  // old, but not empty: a result
  for (const auto& f : huerfanos) EscribirFichero(f, "");
  for (const auto& f : ajenos) EscribirFichero(f, "mio");
  EscribirFichero(dir / "ZLV1A2C.TMP", "");
  for (const auto& f : {huerfanos[4], huerfanos[5], ajenos[4]}) Envejecer(f, kDosHoras);
  // Files in use by a live run: locked, one of them by a process that the
  // program cannot see, when this test may make one.
  std::vector<std::string> en_uso = {dir / ".resultado.txt.tarvo.Zz99Yy"};
  EscribirFichero(en_uso[0], "vivo");
  const int cerrojo = ::open(en_uso[0].c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(cerrojo, LOCK_EX), 0);
  pruebas::ProgramaEnCurso otro_espacio;
  if (::geteuid() == 0 &&
      pruebas::Ejecutar({.programa = "unshare", .argumentos = {"--pid", "--fork", "true"}})
              .estado == 0) {
    const std::string de_otro = dir / ".parametros.ini.tarvo.Qq11Ww";
    const std::string antiguo_de_otro = dir / "ZLV9F9F.TMP";
    EscribirFichero(de_otro, "vivo");
    EscribirFichero(antiguo_de_otro, "");
    Envejecer(antiguo_de_otro, kDosHoras);
    // It says so once it holds both locks, and holds them until its input
    // ends.
    otro_espacio = pruebas::Lanzar(
        {.programa = "unshare",
         .argumentos = {"--pid", "--fork", "--kill-child", "flock", de_otro, "flock",
                        antiguo_de_otro, "sh", "-c", "echo listo; read fin || :"},
         .entrada_abierta = true});
    ASSERT_EQ(otro_espacio.LeerLinea(), "listo\n");
    ASSERT_TRUE(Bloqueado(de_otro) && Bloqueado(antiguo_de_otro));
    en_uso.push_back(de_otro);
    en_uso.push_back(antiguo_de_otro);
  }

  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  Parametros(dir / "saldos.txt", "");  // the result goes to the temporary folder
  EXPECT_EQ(Ejecutar(), 0) << error;
  for (const auto& f : huerfanos) EXPECT_FALSE(Existe(f)) << f;
  for (const auto& f : ajenos) EXPECT_TRUE(Existe(f)) << f;
  for (const auto& f : en_uso) EXPECT_TRUE(Existe(f)) << f;
  ::close(cerrojo);
  otro_espacio.CerrarEntrada();
  if (otro_espacio.Pid() > 0) {
    EXPECT_EQ(otro_espacio.Esperar().estado, 0);
  }
}

TEST_F(Proceso, AnAmountBeyondFourteenDigitsOfCentsFailsNamingItsItem) {
  EscribirFichero(dir / "resultado.txt", "anterior\r\n");
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+92233720368547758\r\n");
  Parametros(dir / "saldos.txt", dir / "resultado.txt");
  int estado = Ejecutar();
  EsperarFallo("", estado, Obtenido(), error,
               Caja("2",
                    "El importe de la partida 10 (922337203685477.58) no cabe en los 14 "
                    "dígitos de céntimos del fichero de resultado"));
  EXPECT_EQ(LeerFichero(dir / "resultado.txt"), "anterior\r\n");
  EXPECT_FALSE(Existe(dir / "bak/salida.bak"));
}

// The reasons of a failed run, in the run's language.
TEST_F(Proceso, TheReasonsOfAFailedRunAreInTheRunsLanguage) {
  struct Caso {
    std::vector<Partida> partidas;
    std::string saldo;
    std::string cas;
    std::string eus;
  } casos[] = {
      {{{200, 10, "4300"}}, "KX7RT4300", "No coinciden los tipos", "Motak ez datoz bat"},
      {{{200, 10, nullptr}},
       "KX7RT4300+000000000000150",
       "Uso no válido de Null",
       "Null-en erabilera baliogabea"},
      {{{200, 10, "4300"}},
       "KX7RT4300+92233720368547758",
       "El importe de la partida 10 (922337203685477.58) no cabe en los 14 dígitos de céntimos "
       "del fichero de resultado",
       "10 partidaren zenbatekoa (922337203685477.58) ez da sartzen emaitza-fitxategiko "
       "zentimoen 14 digituetan"},
  };
  for (const auto& c : casos) {
    BaseEscritura(c.partidas, {});
    EscribirFichero(dir / "saldos.txt", c.saldo + "\r\n");
    for (const char* idioma : {"C", "E"}) {
      SCOPED_TRACE(c.cas + " " + idioma);
      Parametros(dir / "saldos.txt", dir / "resultado.txt");
      clsFicheroIni ini;
      ini.strFichero = parametros;
      ASSERT_TRUE(ini.strValorEn("PARAMETROS", "IDIOMA", idioma));
      EXPECT_EQ(Ejecutar(), 1);
      const std::string& razon = *idioma == 'E' ? c.eus : c.cas;
      EXPECT_NE(error.find("\n" + razon + "\n"), std::string::npos) << error;
      EXPECT_FALSE(Existe(dir / "resultado.txt"));
    }
  }
}

// What a power cut while the parameter file was replaced could leave before
// its text was synced first: nothing, or its room full of NUL bytes. The
// run says what it found, in the language of the user's locale (the file
// gives none), and writes nothing at all.
TEST_F(Proceso, AParameterFileLeftEmptyOrAllNulIsRefusedSayingWhatWasFound) {
  struct Caso {
    std::string contenido;
    std::string cas;
    std::string eus;
  } casos[] = {
      {"", "el fichero de parámetros '" + parametros + "' está vacío (0 bytes)",
       "'" + parametros + "' parametro-fitxategia hutsik dago (0 byte)"},
      {std::string(700, '\0'),
       "No se puede leer el fichero '" + parametros +
           "': solo contiene bytes nulos (700 bytes), ningún texto",
       "Ezin da fitxategia irakurri: '" + parametros +
           "': byte nuluak baino ez ditu (700 byte), testurik ez"},
  };
  auto ficheros = [&] {
    std::vector<std::string> nombres;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.ruta())) {
      nombres.push_back(e.path().string());
    }
    std::sort(nombres.begin(), nombres.end());
    return nombres;
  };
  for (const auto& c : casos) {
    for (const char* locale : {"es_ES.UTF-8", "eu_ES.UTF-8"}) {
      SCOPED_TRACE(std::string(locale) + " " + c.cas);
      EscribirFichero(parametros, c.contenido);
      const auto antes = ficheros();
      const pruebas::Resultado r =
          pruebas::Ejecutar({.programa = pruebas::ProgramaConstruido("tarvo"),
                             .argumentos = {parametros},
                             .entorno = {{"TMPDIR", dir.ruta()}, {"LC_ALL", locale}}});
      EXPECT_EQ(r.estado, 1);
      const std::string& razon = locale[1] == 'u' ? c.eus : c.cas;
      EXPECT_NE(r.errores.find(razon + "\n"), std::string::npos) << r.errores;
      EXPECT_EQ(LeerFichero(parametros), c.contenido);
      EXPECT_EQ(ficheros(), antes);
    }
  }
}

TEST_F(Proceso, AFormulaOf16000NestedBracketsConverts) {
  const std::string formula = std::string(16000, '(') + "4300" + std::string(16000, ')');
  BaseEscritura({{200, 1, formula.c_str()}}, {});
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  Parametros(dir / "saldos.txt", dir / "resultado.txt");
  EXPECT_EQ(Ejecutar(), 0) << error;
  EXPECT_EQ(LeerFichero(dir / "resultado.txt"), "KX7RT0001+00000000000150\r\n");
}

TEST_F(Proceso, PipesAndDevicesAsParameterOrResultFileAreLeftAsTheyWere) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  ASSERT_EQ(::mkfifo((dir / "tuberia").c_str(), 0600), 0);
  std::vector<std::pair<std::string, std::string>> especiales = {{dir / "tuberia", "una tubería"}};
  // A stand-in for /dev/null, made here; only root may make one.
  if (::geteuid() == 0) {
    ASSERT_EQ(::mknod((dir / "nulo").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    especiales.emplace_back(dir / "nulo", "un dispositivo");
  }
  for (const auto& [ruta, clase] : especiales) {
    SCOPED_TRACE(ruta);
    Parametros(dir / "saldos.txt", ruta);
    int estado = Ejecutar();
    EsperarFallo("", estado, Obtenido(), error,
                 Caja("2", "'" + ruta + "' no es un fichero regular sino " + clase +
                               ": no se escribe ni se reemplaza\r\n" + ruta));
    EXPECT_FALSE(std::filesystem::is_regular_file(ruta));

    // The same path as the parameter file: the run ends at once, saying why.
    const std::string guardado = parametros;
    parametros = ruta;
    EXPECT_EQ(Ejecutar(), 1);
    parametros = guardado;
    EXPECT_NE(error.find("no es un fichero regular sino " + clase), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::is_regular_file(ruta));
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "tuberia"));
  if (::geteuid() == 0) {
    EXPECT_TRUE(std::filesystem::is_character_file(dir / "nulo"));
  }
}

TEST_F(Proceso, ASymbolicLinkAsParameterFileIsWrittenThroughAndStaysALink) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  Parametros(dir / "saldos.txt", dir / "resultado.txt");
  std::filesystem::create_directory(dir / "real");
  std::filesystem::rename(parametros, dir / "real/p.ini");
  std::filesystem::create_symlink(dir / "real/p.ini", parametros);
  EXPECT_EQ(Ejecutar(), 0) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(parametros));
  EXPECT_EQ(ObtenidoDe(dir / "real/p.ini"), dir / "resultado.txt");
}

}  // namespace
}  // namespace tarvo
