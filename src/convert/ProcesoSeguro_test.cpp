// The real program over files that others can reach: the permissions and the
// owner of what it writes, symbolic links it must not write through, and
// paths inside its own installation.
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "convert/PruebasProceso.h"
#include "testing/Pruebas.h"

namespace tarvo {
namespace {

using pruebas::EscribirFichero;
using pruebas::Existe;
using pruebas::LeerFichero;
using pruebas::Proceso;

constexpr uid_t kOtroUsuario = 54321;  // a user id that need not exist
constexpr gid_t kOtroGrupo = 54321;

mode_t Modo(const std::string& ruta) {
  struct stat datos {};
  EXPECT_EQ(::stat(ruta.c_str(), &datos), 0) << ruta;
  return datos.st_mode & 07777;
}

TEST_F(Proceso, BackupsAndResultsGetPermissionBitsOnlyAndAReplacedResultKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make set-user-id files of another user";
  const std::string saldos = dir / "saldos.txt";
  const std::string resultado = dir / "resultado.txt";
  EscribirFichero(saldos, "KX7RT4300+000000000000150\r\n");
  ASSERT_EQ(::chmod(saldos.c_str(), 06755), 0);
  EscribirFichero(resultado, "anterior\r\n");
  ASSERT_EQ(::chown(resultado.c_str(), kOtroUsuario, kOtroGrupo), 0);
  ASSERT_EQ(::chmod(resultado.c_str(), 04640), 0);
  Parametros(saldos, resultado);

  EXPECT_EQ(Ejecutar(), 0) << error;
  EXPECT_EQ(Modo(dir / "bak/entrada.bak"), 0755u);
  EXPECT_EQ(Modo(resultado), 0640u);
  EXPECT_EQ(Modo(dir / "bak/salida.bak"), 0640u);
  struct stat datos {};
  ASSERT_EQ(::stat(resultado.c_str(), &datos), 0);
  EXPECT_EQ(datos.st_uid, kOtroUsuario);
  EXPECT_EQ(datos.st_gid, kOtroGrupo);
  EXPECT_EQ(LeerFichero(resultado), "KX7RT0010+00000000000150\r\nKX7RT0020+00000000000000\r\n");
}

TEST_F(Proceso, LinksAreFollowedOnlyWhenNobodyElseCanHavePlantedThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user";
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  // A folder shared with a group, as the package's write folder, that
  // belongs to another user; and one that only root can write.
  const std::string comun = dir / "comun";
  const std::string propia = dir / "propia";
  std::filesystem::create_directory(comun);
  std::filesystem::create_directory(propia);
  ASSERT_EQ(::chown(comun.c_str(), kOtroUsuario, 0), 0);
  ASSERT_EQ(::chmod(comun.c_str(), 03770), 0);
  ASSERT_EQ(::chmod(propia.c_str(), 0755), 0);
  struct Caso {
    const char* clave;
    std::string carpeta;
    uid_t dueno;  // of the link
    bool seguido;
  } casos[] = {
      {"FicheroSalida", comun, kOtroUsuario, false},
      {"FicheroSalidaBAK", comun, kOtroUsuario, false},
      {"FicheroEntradaBAK", comun, kOtroUsuario, false},
      {"FicheroParamBAK", comun, kOtroUsuario, false},
      {"FicheroSalida", comun, 0, true},              // the runner's own link
      {"FicheroSalida", propia, kOtroUsuario, true},  // a folder only the runner writes
  };
  const std::string privado = dir / "privado.txt";
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.clave) + " in " + c.carpeta + " of " + std::to_string(c.dueno));
    EscribirFichero(privado, "secreto\n");
    const std::string enlace = c.carpeta + "/enlace";
    std::filesystem::remove(enlace);
    std::filesystem::create_symlink(privado, enlace);
    ASSERT_EQ(::lchown(enlace.c_str(), c.dueno, 0), 0);
    Parametros(dir / "saldos.txt", dir / "resultado.txt");
    clsFicheroIni ini;
    ini.strFichero = parametros;
    ASSERT_TRUE(ini.strValorEn(
        std::string(c.clave) == "FicheroSalida" ? "PARAMETROS" : "CONFIGURACION", c.clave, enlace));
    if (c.seguido) {
      EXPECT_EQ(Ejecutar(), 0) << error;
      EXPECT_EQ(LeerFichero(privado), "KX7RT0010+00000000000150\r\nKX7RT0020+00000000000000\r\n");
    } else {
      EXPECT_EQ(Ejecutar(), 1);
      EXPECT_NE(error.find("'" + enlace +
                           "' es un enlace simbólico de otro usuario en una carpeta en la que "
                           "otros pueden escribir: no se escribe a través de él"),
                std::string::npos)
          << error;
      EXPECT_EQ(LeerFichero(privado), "secreto\n");
      EXPECT_EQ(Obtenido(), "");
      EXPECT_FALSE(Existe(dir / "resultado.txt"));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(enlace));
    std::filesystem::remove(dir / "resultado.txt");
  }
}

TEST_F(Proceso, ADanglingLinkAsAPathToWriteIsRefused) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  const std::string roto = dir / "roto";
  const std::string destino = dir / "no_esta.txt";
  std::filesystem::create_symlink(destino, roto);
  const std::string en_castellano = "'" + roto +
                                    "' es un enlace simbólico que no lleva a ningún fichero ('" +
                                    destino + "'): no se escribe";
  struct Caso {
    const char* clave;
    const char* idioma;
    std::string razon;
  } casos[] = {
      {"FicheroSalida", "C", en_castellano},
      {"FicheroSalidaBAK", "C", en_castellano},
      {"FicheroSalida", "E",
       "'" + roto + "' ez doa inongo fitxategitara esteka sinboliko hau ('" + destino +
           "'): ez da idazten"},
  };
  for (const auto& c : casos) {
    const std::string clave = c.clave;
    SCOPED_TRACE(clave + " " + c.idioma);
    Parametros(dir / "saldos.txt", dir / "resultado.txt");
    clsFicheroIni ini;
    ini.strFichero = parametros;
    ASSERT_TRUE(ini.strValorEn("PARAMETROS", "IDIOMA", c.idioma));
    ASSERT_TRUE(
        ini.strValorEn(clave == "FicheroSalida" ? "PARAMETROS" : "CONFIGURACION", clave, roto));
    EXPECT_EQ(Ejecutar(), 1);
    EXPECT_NE(error.find(c.razon), std::string::npos) << error;
    EXPECT_FALSE(Existe(destino));
    EXPECT_TRUE(std::filesystem::is_symlink(roto));
    EXPECT_EQ(Obtenido(), "");
  }
}

TEST_F(Proceso, AResultInsideTheProgramsFolderIsRefused) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  const std::string programa = TARVO_TEST_BIN_DIR;
  const std::string configuracion = LeerFichero(programa + "/TARVO.INI");
  for (const std::string& salida :
       {programa + "/TARVO.INI", programa + "/nuevo.txt", programa + "/../bin/./tarvo"}) {
    SCOPED_TRACE(salida);
    Parametros(dir / "saldos.txt", salida);
    EXPECT_EQ(Ejecutar(), 1);
    EXPECT_NE(error.find("FicheroSalida ('" + salida + "') está en la carpeta del programa"),
              std::string::npos)
        << error;
    EXPECT_EQ(Obtenido(), "");
  }
  EXPECT_EQ(LeerFichero(programa + "/TARVO.INI"), configuracion);
  EXPECT_FALSE(Existe(programa + "/nuevo.txt"));
}

// A copy of the installed program (the program, its configuration, the core
// library, the account table) in the test's folder, which the test may try
// to damage.
std::map<std::string, std::string> CopiarPrograma(const std::string& carpeta) {
  std::filesystem::create_directory(carpeta);
  std::map<std::string, std::string> contenido;
  for (const char* nombre : {"tarvo", "TARVO.INI", "libtarvo_program.so", "CUENTAS_PGC.txt"}) {
    const std::string origen = std::string(TARVO_TEST_BIN_DIR) + "/" + nombre;
    std::filesystem::copy_file(origen, carpeta + "/" + nombre);
    contenido[nombre] = LeerFichero(origen);
  }
  return contenido;
}

// Every path the run writes is refused when it reaches the program's own
// folder or files by a link, another spelling, a hard link or a bind mount:
// the folders and files are told by device and inode.
TEST_F(Proceso, NoPathTheRunWritesMayReachTheProgramsOwnFilesByAnyName) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  const std::string programa = dir / "programa";
  const auto contenido = CopiarPrograma(programa);
  std::filesystem::create_directory_symlink(programa, dir / "enlace");
  ASSERT_EQ(::link((programa + "/CUENTAS_PGC.txt").c_str(), (dir / "duro.txt").c_str()), 0);
  ASSERT_EQ(::link((programa + "/tarvo").c_str(), (dir / "bak/duro").c_str()), 0);
  std::filesystem::create_directory(dir / "montaje");
  std::filesystem::create_directory(programa + "/sub");
  // A file of the program's that is a link to a file elsewhere (as the
  // package links its configuration from /etc), and a file on which one of
  // the program's is mounted.
  EscribirFichero(dir / "fuera.ini", "[CONFIGURACION]\r\n");
  std::filesystem::create_symlink(dir / "fuera.ini", programa + "/ENLACE.INI");
  EscribirFichero(dir / "montado.txt", "");

  struct Caso {
    const char* clave;
    std::string ruta;
    const char* razon;
  } casos[] = {
      {"FicheroSalidaBAK", programa + "/TARVO.INI", "está en la carpeta del programa"},
      {"FicheroParamBAK", dir / "enlace/libtarvo_program.so", "está en la carpeta del programa"},
      {"FicheroEntradaBAK", dir / "duro.txt", "es un fichero del programa"},
      {"FicheroSalidaBAK", dir / "bak/duro", "es un fichero del programa"},
      {"FicheroSalida", dir / "enlace/sub/../nuevo.txt", "está en la carpeta del programa"},
      {"FicheroSalida", programa + "/sub/nuevo.txt", "está en la carpeta del programa"},
      {"FicheroSalida", dir / "montaje/TARVO.INI", "está en la carpeta del programa"},
      {"FicheroSalidaBAK", dir / "montaje/nuevo.txt", "está en la carpeta del programa"},
      {"FicheroParamBAK", dir / "fuera.ini", "es un fichero del programa"},
      {"FicheroSalida", dir / "montado.txt", "es un fichero del programa"},
  };
  const std::string montaje = dir / "montaje";
  const std::string montado_fichero = dir / "montado.txt";
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.clave) + " = " + c.ruta);
    const bool fichero_montado = c.ruta == montado_fichero;
    const bool montado = c.ruta.rfind(montaje, 0) == 0 || fichero_montado;
    Parametros(dir / "saldos.txt", dir / "resultado.txt");
    clsFicheroIni ini;
    ini.strFichero = parametros;
    ASSERT_TRUE(ini.strValorEn(
        std::string(c.clave) == "FicheroSalida" ? "PARAMETROS" : "CONFIGURACION", c.clave, c.ruta));
    pruebas::Orden orden{.programa = programa + "/tarvo",
                         .argumentos = {parametros},
                         .entorno = {{"TMPDIR", dir.ruta()}}};
    if (montado) {
      // The program's folder (or one of its files) mounted a second time, in
      // a mount namespace of the run's own that goes with it.
      if (::geteuid() != 0) continue;
      orden.en_el_hijo = [&] {
        return ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               (fichero_montado
                    ? ::mount((programa + "/TARVO.INI").c_str(), montado_fichero.c_str(), nullptr,
                              MS_BIND, nullptr)
                    : ::mount(programa.c_str(), montaje.c_str(), nullptr, MS_BIND, nullptr)) == 0;
      };
    }
    const pruebas::Resultado r = pruebas::Ejecutar(orden);
    if (montado && r.estado == 127) {
      ADD_FAILURE() << "no bind mount could be made";
      continue;
    }
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(r.errores.find(std::string(c.clave) + " ('" + c.ruta + "') " + c.razon),
              std::string::npos)
        << r.errores;
    EXPECT_EQ(Obtenido(), "");
  }
  for (const auto& [nombre, antes] : contenido) {
    EXPECT_EQ(LeerFichero(programa + "/" + nombre), antes) << nombre;
  }
  EXPECT_FALSE(Existe(programa + "/nuevo.txt"));
  EXPECT_FALSE(Existe(programa + "/sub/nuevo.txt"));

  // A temporary result is not made in the program's folder either, when the
  // temporary directory is that folder: it goes to the user's own.
  Parametros(dir / "saldos.txt", "");
  const pruebas::Resultado temporal = pruebas::Ejecutar(
      {.programa = programa + "/tarvo",
       .argumentos = {parametros},
       .entorno = {{"TMPDIR", dir / "enlace"}, {"XDG_CACHE_HOME", dir / "cache"}}});
  EXPECT_EQ(temporal.estado, 0) << temporal.errores;
  EXPECT_EQ(Obtenido().rfind(dir / "cache/tarvo/ZLV", 0), 0u) << Obtenido();
  for (const auto& e : std::filesystem::directory_iterator(programa)) {
    EXPECT_EQ(contenido.count(e.path().filename()) + (e.path().filename() == "sub") +
                  (e.path().filename() == "ENLACE.INI"),
              1u)
        << e.path();
  }

  // The parameter file itself is written too (FicheroObtenido, through a
  // temporary file beside it): one in the program's folder is left alone.
  Parametros(dir / "saldos.txt", dir / "resultado.txt");
  std::filesystem::copy_file(parametros, programa + "/parametros.ini");
  const std::string antes = LeerFichero(programa + "/parametros.ini");
  for (const std::string& ruta : {programa + "/parametros.ini", dir / "enlace/parametros.ini"}) {
    SCOPED_TRACE(ruta);
    const pruebas::Resultado r = pruebas::Ejecutar({.programa = programa + "/tarvo",
                                                    .argumentos = {ruta},
                                                    .entorno = {{"TMPDIR", dir.ruta()}}});
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(
        r.errores.find("El fichero de parámetros ('" + ruta + "') está en la carpeta del programa"),
        std::string::npos)
        << r.errores;
    EXPECT_EQ(LeerFichero(programa + "/parametros.ini"), antes);
  }
}

TEST_F(Proceso, AClearThatFailsStopsTheRunAndAFailedPublicationPutsTheOldResultBack) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  EscribirFichero(dir / "resultado.txt", "anterior\r\n");
  Parametros(dir / "saldos.txt", dir / "resultado.txt");
  const std::string antes = LeerFichero(parametros);
  const std::string stale = "FicheroObtenido=/resultado/de/otra/ejecucion.txt";

  // The clear itself cannot be written: the run stops at once, saying so
  // in one box, with the system's description.
  EXPECT_EQ(Ejecutar(antes.size() - stale.size()), 1);
  const std::string razon =
      "No se ha podido vaciar FicheroObtenido en el fichero de parámetros '" + parametros + "': ";
  const std::size_t desde = error.find(razon);
  ASSERT_NE(desde, std::string::npos) << error;
  const std::size_t hasta = error.find("; no se sigue\n", desde);
  ASSERT_NE(hasta, std::string::npos) << error;
  EXPECT_GT(hasta, desde + razon.size()) << error;  // the system's description
  EXPECT_EQ(error.find("[Zelveria]"), error.rfind("[Zelveria]")) << error;
  EXPECT_EQ(LeerFichero(parametros), antes);
  EXPECT_EQ(LeerFichero(dir / "resultado.txt"), "anterior\r\n");
  EXPECT_FALSE(Existe(dir / "bak/parametros.bak"));

  // The clear fits, the path of the result does not: the result goes back
  // to what it was.
  const std::size_t vaciado = antes.size() - stale.size() + std::string("FicheroObtenido=").size();
  EXPECT_EQ(Ejecutar(vaciado + 4), 1);
  EXPECT_NE(error.find("No se ha podido escribir FicheroObtenido"), std::string::npos) << error;
  EXPECT_EQ(error.find("[Zelveria]"), error.rfind("[Zelveria]")) << error;  // one box
  EXPECT_EQ(Obtenido(), "");
  EXPECT_EQ(LeerFichero(dir / "resultado.txt"), "anterior\r\n");
  EXPECT_FALSE(Existe(dir / "bak/salida.bak"));
  for (const auto& e : std::filesystem::directory_iterator(dir.ruta())) {
    EXPECT_EQ(e.path().filename().string().find(".resultado.txt"), std::string::npos) << e.path();
  }
}

// Two runs on one parameter file take turns: each one's FicheroObtenido is
// whole when it ends, whichever ends last.
TEST_F(Proceso, RunsOnOneParameterFileTakeTurns) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  Parametros(dir / "saldos.txt", "");  // each run names its own temporary result
  for (int par = 0; par < 20; ++par) {
    SCOPED_TRACE(par);
    pruebas::ProgramaEnCurso a = Lanzar(parametros);
    pruebas::ProgramaEnCurso b = Lanzar(parametros);
    EXPECT_EQ(a.Esperar().estado, 0);
    EXPECT_EQ(b.Esperar().estado, 0);
    const std::string obtenido = Obtenido();
    ASSERT_NE(obtenido, "");
    EXPECT_EQ(LeerFichero(obtenido), "KX7RT0010+00000000000150\r\nKX7RT0020+00000000000000\r\n");
  }
}

TEST_F(Proceso, ARunWaitsForTheParameterFilesLockThenFailsWritingNothing) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  Parametros(dir / "saldos.txt", dir / "resultado.txt");
  const std::string antes = LeerFichero(parametros);
  const int fd = ::open(parametros.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // another run at work
  EXPECT_EQ(Ejecutar(), 1);
  ::close(fd);
  EXPECT_NE(error.find("El fichero de parámetros '" + parametros +
                       "' lo está usando otra ejecución de TARVO: no se ha escrito nada"),
            std::string::npos)
      << error;
  EXPECT_EQ(LeerFichero(parametros), antes);
  EXPECT_FALSE(Existe(dir / "resultado.txt"));
  EXPECT_FALSE(Existe(dir / "bak/parametros.bak"));
}

// A run's lock on its parameter file lasts from the clear to the last write
// although the clear replaces the file: the lock goes on to the new file.
// The first run is held past its clear (another program holds the write
// database, and the run is stopped while it waits for it); a second run on
// the same file meanwhile is kept out and writes nothing; the first, let go,
// ends as ever.
TEST_F(Proceso, ASecondRunIsKeptOutOfAParameterFileTheFirstHasAlreadyReplaced) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  const std::string base = dir / "escritura.db";
  // Whether the parameter file is locked by someone: a lock of its own
  // cannot be taken.
  auto bloqueado = [&] {
    const int fd = ::open(parametros.c_str(), O_RDONLY | O_CLOEXEC);
    const bool libre = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) ::close(fd);
    return !libre;
  };
  // The first run must be stopped while it waits for the database, holding
  // the file; on a machine so loaded that it was seen only after its wait
  // for the database had run out (and it had ended), it is started again.
  std::optional<pruebas::ProgramaEnCurso> primero;
  for (int intento = 0; intento < 3 && !primero; ++intento) {
    Parametros(dir / "saldos.txt", dir / "resultado.txt");
    sqlite3* otro = nullptr;
    ASSERT_EQ(sqlite3_open(base.c_str(), &otro), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    pruebas::ProgramaEnCurso lanzado = Lanzar(parametros);
    const bool aguarda = pruebas::EsperarQueAguardeLaBase(lanzado, base);
    ASSERT_TRUE(aguarda && lanzado.Senal(SIGSTOP));
    const bool a_tiempo = bloqueado();
    sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otro);
    if (a_tiempo) {
      primero.emplace(std::move(lanzado));
    } else {
      ASSERT_TRUE(lanzado.Senal(SIGCONT));
      lanzado.Esperar();
    }
  }
  ASSERT_TRUE(primero) << "the first run was never seen waiting for the database in time";
  const std::string vaciado = LeerFichero(parametros);
  ASSERT_EQ(Obtenido(), "");

  EXPECT_EQ(Ejecutar(), 1);
  EXPECT_NE(error.find("El fichero de parámetros '" + parametros +
                       "' lo está usando otra ejecución de TARVO: no se ha escrito nada"),
            std::string::npos)
      << error;
  EXPECT_EQ(LeerFichero(parametros), vaciado);
  EXPECT_FALSE(Existe(dir / "resultado.txt"));

  ASSERT_TRUE(primero->Senal(SIGCONT));
  const pruebas::Resultado r = primero->Esperar();
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(Obtenido(), dir / "resultado.txt");
  EXPECT_EQ(LeerFichero(dir / "resultado.txt"),
            "KX7RT0010+00000000000150\r\nKX7RT0020+00000000000000\r\n");
}

// Two runs, each on its own parameter file, write one result file: the
// clean-up at the start of the second must leave alone the temporary
// result of the first, which the first holds locked while it writes it.
// The first is held with its temporary made (another program takes the
// write database once the run is reading the balance, after its start-up,
// and the run is stopped while it waits for it); the second runs whole
// meanwhile; the first, let go, still publishes its result.
TEST_F(Proceso, ARunsCleanUpLeavesAloneTheTemporaryResultOfAnotherRunAtWork) {
  // A long balance, so that the run is seen reading it well before it
  // comes to the database.
  std::string balance = "KX7RT4300+000000000000150\r\n";
  char linea[32];
  for (int i = 0; i < 1000000; ++i) {
    std::snprintf(linea, sizeof linea, "KX7RT%04d+000000000000001\r\n", 5000 + i % 5000);
    balance += linea;
  }
  EscribirFichero(dir / "saldos.txt", balance);
  Parametros(dir / "saldos.txt", dir / "resultado.txt");
  const std::string a = dir / "a.ini";
  const std::string b = dir / "b.ini";
  EscribirFichero(a, LeerFichero(parametros));
  EscribirFichero(b, LeerFichero(parametros));
  const std::string base = dir / "escritura.db";
  const std::string esperado = "KX7RT0010+00000000000150\r\nKX7RT0020+00000000000000\r\n";

  sqlite3* otro = nullptr;
  ASSERT_EQ(sqlite3_open(base.c_str(), &otro), SQLITE_OK);
  pruebas::ProgramaEnCurso primero = Lanzar(a);
  ASSERT_TRUE(pruebas::EsperarQueTengaAbiertos(primero, {base, dir / "saldos.txt"}));
  ASSERT_EQ(sqlite3_exec(otro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK)
      << "the run came to the database before it could be taken";
  const bool aguarda = pruebas::EsperarQueAguardeLaBase(primero, base);
  ASSERT_TRUE(aguarda && primero.Senal(SIGSTOP));
  sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(otro);
  std::vector<std::string> temporales;
  for (const auto& e : std::filesystem::directory_iterator(dir.ruta())) {
    if (e.path().filename().string().starts_with(".resultado.txt.tarvo.")) {
      temporales.push_back(e.path());
    }
  }
  ASSERT_EQ(temporales.size(), 1u);

  const std::string guardado = parametros;
  parametros = b;
  EXPECT_EQ(Ejecutar(), 0) << error;
  parametros = guardado;
  EXPECT_TRUE(Existe(temporales[0]));
  EXPECT_EQ(LeerFichero(dir / "resultado.txt"), esperado);

  ASSERT_TRUE(primero.Senal(SIGCONT));
  const pruebas::Resultado r = primero.Esperar();
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(pruebas::ObtenidoDe(a), dir / "resultado.txt");
  EXPECT_EQ(LeerFichero(dir / "resultado.txt"), esperado);
  EXPECT_FALSE(Existe(temporales[0]));
}

// Another program's commit holds the write database for a moment: the run
// waits for it rather than failing with "database is locked".
TEST_F(Proceso, ARunWaitsForAnotherProgramsCommitOnTheDatabase) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  Parametros(dir / "saldos.txt", dir / "resultado.txt");
  sqlite3* otro = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "escritura.db").c_str(), &otro), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(otro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  pruebas::ProgramaEnCurso run = Lanzar(parametros);
  EXPECT_TRUE(pruebas::EsperarQueAguardeLaBase(run, dir / "escritura.db"));
  EXPECT_EQ(sqlite3_exec(otro, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(otro);
  const pruebas::Resultado r = run.Esperar();
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(Obtenido(), dir / "resultado.txt");
}

// A lock that outlasts the wait fails the run with a reason in the run's
// language, not SQLite's "database is locked".
TEST_F(Proceso, ALockThatOutlastsTheWaitFailsTheRunWithAReasonInItsLanguage) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  const std::string base = dir / "escritura.db";
  struct Caso {
    const char* idioma;
    std::string razon;
  } casos[] = {
      {"C", "la base de datos '" + base +
                "' está bloqueada por otro programa; inténtelo de nuevo más tarde"},
      {"E",
       "'" + base + "' datu-basea beste programa batek blokeatuta dauka; saiatu berriro geroago"},
  };
  sqlite3* otro = nullptr;
  ASSERT_EQ(sqlite3_open(base.c_str(), &otro), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(otro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    Parametros(dir / "saldos.txt", dir / "resultado.txt");
    clsFicheroIni ini;
    ini.strFichero = parametros;
    ASSERT_TRUE(ini.strValorEn("PARAMETROS", "IDIOMA", c.idioma));
    EXPECT_EQ(Ejecutar(), 1);
    EXPECT_NE(error.find(c.razon), std::string::npos) << error;
    EXPECT_EQ(error.find("database is locked"), std::string::npos) << error;
    EXPECT_EQ(Obtenido(), "");
    EXPECT_FALSE(Existe(dir / "resultado.txt"));
  }
  sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(otro);
}

// A read of a database that fails (an I/O error of the disk, injected by
// strace at the n-th read) is said as what it is, in the run's language,
// naming the file: never as a damaged database.
TEST_F(Proceso, AReadErrorOfADatabaseIsSaidAsAnIoError) {
  EscribirFichero(dir / "saldos.txt", "KX7RT4300+000000000000150\r\n");
  Parametros(dir / "saldos.txt", dir / "resultado.txt");
  if (pruebas::Ejecutar({.programa = "strace", .argumentos = {"-o", dir / "strace.txt", "true"}})
          .estado != 0) {
    GTEST_SKIP() << "strace cannot trace here";
  }
  int vistos = 0;
  for (int n = 1; n <= 60; ++n) {
    SCOPED_TRACE(n);
    const pruebas::Resultado r = pruebas::Ejecutar(
        {.programa = "strace",
         // Only the databases' reads: the parameter file is read with
         // pread64 too, and a failure there is the parameter file's own.
         .argumentos = {"-f", "-o", dir / "strace.txt", "-P", dir / "lectura.db", "-P",
                        dir / "escritura.db", "-e", "trace=pread64", "-e",
                        "inject=pread64:error=EIO:when=" + std::to_string(n),
                        pruebas::ProgramaConstruido("tarvo"), parametros},
         // A leak check cannot run under a tracer (a build with sanitizers).
         .entorno = {{"TMPDIR", dir.ruta()}, {"ASAN_OPTIONS", "detect_leaks=0"}}});
    if (r.estado == 127 || r.estado == -1) {
      // The system's loader reading a library, or no tracing allowed here.
      ASSERT_NE(r.errores.find("shared libraries"), std::string::npos) << r.errores;
      continue;
    }
    EXPECT_EQ(r.errores.find("malformed"), std::string::npos) << r.errores;
    EXPECT_EQ(r.errores.find("disk I/O error"), std::string::npos) << r.errores;
    if (r.errores.find("Error de E/S en el dispositivo: " + dir.ruta()) != std::string::npos) {
      ++vistos;
    }
    EXPECT_TRUE(r.estado == 0 || Obtenido().empty()) << r.errores;
  }
  EXPECT_GT(vistos, 0);
}

// Another program takes a write lock on the write database after the
// start-up, while the run reads the balance: the run fails in one box that
// says why.
TEST_F(Proceso, ALockTakenAfterTheStartUpIsSaidInOneBox) {
  std::string balance;
  for (int i = 0; i < 1000000; ++i) balance += "KX7RT4300+000000000000150\n";
  const std::string saldos = dir / "saldos.txt";
  EscribirFichero(saldos, balance);
  Parametros(saldos, dir / "resultado.txt");
  pruebas::ProgramaEnCurso hijo = Lanzar(parametros);
  // Stopped as soon as it reads the balance, after the start-up.
  auto leyendo = [&] {
    std::error_code ec;
    for (const auto& e :
         std::filesystem::directory_iterator("/proc/" + std::to_string(hijo.Pid()) + "/fd", ec)) {
      if (std::filesystem::read_symlink(e.path(), ec) == saldos) return true;
    }
    return false;
  };
  bool visto = false;
  for (int i = 0; i < 100000 && !visto; ++i) visto = leyendo();
  hijo.Senal(SIGSTOP);
  sqlite3* otro = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "escritura.db").c_str(), &otro), SQLITE_OK);
  const bool bloqueada = sqlite3_exec(otro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == 0;
  hijo.Senal(SIGCONT);
  const pruebas::Resultado fin = hijo.Esperar();
  sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(otro);
  ASSERT_TRUE(visto);
  ASSERT_TRUE(bloqueada);
  error = fin.errores;
  EXPECT_EQ(fin.estado, 1);
  EXPECT_EQ(error.find("[Zelveria]"), 0u) << error;
  EXPECT_EQ(error.find('['), error.rfind("[Zelveria]")) << error;  // one box
  EXPECT_NE(error.find("la base de datos '" + (dir / "escritura.db") + "' está bloqueada"),
            std::string::npos)
      << error;
  EXPECT_EQ(Obtenido(), "");
  EXPECT_FALSE(Existe(dir / "resultado.txt"));
}

}  // namespace
}  // namespace tarvo
