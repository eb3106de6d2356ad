#include "db/BaseDatos.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/Aplicacion.h"
#include "testing/Pruebas.h"
#include "testing/PruebasBase.h"

namespace tarvo::db {
namespace {

using pruebas::CrearBase;
using pruebas::DirectorioTemporal;
using pruebas::EscribirFichero;
using pruebas::EsperarFallo;
using pruebas::LeerFichero;

using BaseDatosTest = pruebas::PruebaBaseEscritura;

// Runs `sql` as a cursor or as a statement.
void Lanzar(BaseDatos& db, const std::string& sql, bool cursor) {
  if (cursor) {
    db.AbrirCursor(sql);
  } else {
    db.Ejecutar(sql);
  }
}

// A database of several pages, for damaging.
std::string BaseGrande(const DirectorioTemporal& dir) {
  std::string ruta = dir / "grande.db";
  CrearBase(ruta,
            "CREATE TABLE T (N INTEGER PRIMARY KEY, A TEXT);"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 2000) "
            "INSERT INTO T (A) SELECT printf('%0100d', n) FROM c;");
  return ruta;
}

// A file that is no database, or one cut short, fails at its open; damage
// inside the file fails the read that meets it.
TEST_F(BaseDatosTest, FilesThatAreNoSoundDatabaseFailAtOpen) {
  std::string grande = LeerFichero(BaseGrande(dir_));
  std::string danada = grande;
  danada.replace(8192, 4096, std::string(4096, '\xff'));
  struct Caso {
    const char* nombre;
    std::string contenido;  // written to the file; "-" leaves no file
    long numero;
    const char* mensaje;
  } casos[] = {
      {"missing", "-", 14, "no se puede abrir el fichero de la base de datos"},
      {"empty", "", 26, "el fichero no es una base de datos"},
      {"text", "[CONFIGURACION]\r\nCOPYRIGHT=Zelveria\r\n", 26,
       "el fichero no es una base de datos"},
      {"truncated", grande.substr(0, grande.size() / 2), 11,
       "el fichero de la base de datos está dañado"},
  };
  for (const auto& c : casos) {
    std::string ruta = dir_ / (std::string(c.nombre) + ".db");
    if (c.contenido != "-") EscribirFichero(ruta, c.contenido);
    for (bool solo_lectura : {true, false}) {
      SCOPED_TRACE(std::string(c.nombre) + (solo_lectura ? " read-only" : " writable"));
      EsperarFallo([&] { BaseDatos::Abrir(ruta, false, solo_lectura); }, c.numero,
                   std::string(c.mensaje) + ": " + ruta);
    }
    if (c.contenido != "-") {
      EXPECT_EQ(LeerFichero(ruta), c.contenido) << c.nombre;
    }
  }
  const std::string ruta = dir_ / "danada.db";
  EscribirFichero(ruta, danada);
  for (bool solo_lectura : {true, false}) {
    SCOPED_TRACE(solo_lectura ? "damaged page read-only" : "damaged page writable");
    auto base = BaseDatos::Abrir(ruta, false, solo_lectura);
    EsperarFallo(
        [&] {
          auto filas = base->AbrirCursor("SELECT A FROM T ORDER BY N");
          while (!filas->FinDatos()) filas->MoverSiguiente();
        },
        11, "el fichero de la base de datos está dañado");
  }
  EXPECT_EQ(LeerFichero(ruta), danada);
  EsperarFallo([&] { BaseDatos::Abrir(dir_.ruta(), false, true); }, 14,
               "no se puede abrir el fichero de la base de datos: " + dir_.ruta());
  EsperarFallo([&] { BaseDatos::Abrir("", false, true); }, 14,
               "no se puede abrir el fichero de la base de datos: ");
}

// A read-only open of a database in WAL mode leaves no -wal or -shm file
// behind, unless another connection still uses them.
TEST_F(BaseDatosTest, AReadOnlyOpenOfAWalDatabaseLeavesNoWalFiles) {
  {
    sqlite3* wal = nullptr;
    ASSERT_EQ(sqlite3_open(ruta_.c_str(), &wal), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(wal, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(wal);
  }
  ASSERT_FALSE(std::filesystem::exists(ruta_ + "-wal"));
  {
    auto base = BaseDatos::Abrir(ruta_, false, true);
    auto filas = base->AbrirCursor("SELECT COUNT(*) FROM CORRESPONDENCIA");
    EXPECT_FALSE(filas->FinDatos());
    filas->Cerrar();
  }
  EXPECT_FALSE(std::filesystem::exists(ruta_ + "-wal"));
  EXPECT_FALSE(std::filesystem::exists(ruta_ + "-shm"));

  // Another program's connection keeps them: they are its to remove.
  sqlite3* otra = nullptr;
  ASSERT_EQ(sqlite3_open(ruta_.c_str(), &otra), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(otra, "SELECT 1 FROM sqlite_master", nullptr, nullptr, nullptr),
            SQLITE_OK);
  { BaseDatos::Abrir(ruta_, false, true); }
  EXPECT_TRUE(std::filesystem::exists(ruta_ + "-shm"));
  sqlite3_close(otra);
  EXPECT_FALSE(std::filesystem::exists(ruta_ + "-shm"));
}

// A writer killed in a transaction, with some of its pages already in the
// file: a read-only open rolls it back, as a writable one does.
TEST_F(BaseDatosTest, AReadOnlyOpenRollsBackAWriterKilledInATransaction) {
  DirectorioTemporal dir;
  const std::string ruta = BaseGrande(dir);
  const std::string antes = LeerFichero(ruta);
  pid_t hijo = fork();
  if (hijo == 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open(ruta.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE T SET A = 'x';", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
      _exit(1);
    _exit(0);  // killed: neither committed nor rolled back
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  ASSERT_TRUE(std::filesystem::exists(ruta + "-journal"));
  ASSERT_NE(LeerFichero(ruta), antes);

  for (bool solo_lectura : {true, false}) {
    auto base = BaseDatos::Abrir(ruta, false, solo_lectura);
    auto filas = base->AbrirCursor("SELECT COUNT(*) FROM T WHERE A = 'x'");
    EXPECT_EQ(filas->Campo(0).Entero32(), 0) << solo_lectura;
    filas->Cerrar();
  }
  EXPECT_FALSE(std::filesystem::exists(ruta + "-journal"));
}

// Runs `paso` in a child process without the super-user's rights (which
// ignore file permissions); answers what the child answered.
bool SinPrivilegios(const std::function<bool()>& paso) {
  pid_t hijo = fork();
  if (hijo == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(2);
    _exit(paso() ? 0 : 1);
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

TEST_F(BaseDatosTest, WritableOpenNeedsAWritableFileAndFolderAndSaysSoInTheUsersTerms) {
  struct stat carpeta {};
  ASSERT_EQ(stat(dir_.ruta().c_str(), &carpeta), 0);
  const struct group* grupo = getgrgid(carpeta.st_gid);
  ASSERT_NE(grupo, nullptr);
  struct Caso {
    const char* nombre;
    mode_t fichero;
    mode_t carpeta;
    long numero;
    std::string razon;
  } casos[] = {
      {"read-only file", 0444, 0777, 8, "no tiene permiso para escribir en '" + ruta_ + "'"},
      {"read-only folder", 0666, 0555, 8,
       "no tiene permiso para escribir en '" + dir_.ruta() + "'"},
      // A folder only its group may enter, as the package's write folder.
      {"folder of a group", 0660, 0070, 14,
       "no tiene permiso para escribir en '" + dir_.ruta() + "'; pida que le añadan al grupo " +
           grupo->gr_name}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    chmod(ruta_.c_str(), c.fichero);
    chmod(dir_.ruta().c_str(), c.carpeta);
    const bool entra = c.carpeta != 0070;
    EXPECT_TRUE(SinPrivilegios([&] {
      const auto f = pruebas::FalloDe([&] { BaseDatos::Abrir(ruta_, false, false); });
      const bool rechazada = f.numero == c.numero && f.descripcion == c.razon;
      if (!rechazada) std::fprintf(stderr, "%ld %s\n", f.numero, f.descripcion.c_str());
      if (!entra) return rechazada;
      // Read-only, the same file opens and reads.
      auto db = BaseDatos::Abrir(ruta_, false, true);
      return rechazada && db->AbrirCursor("SELECT * FROM CORRESPONDENCIA")->NumeroFilas() == 3;
    }));
  }
  chmod(dir_.ruta().c_str(), 0755);
}

// What a database another program holds is refused with, in Castilian.
std::string Ocupada(const std::string& ruta) {
  return "la base de datos '" + ruta +
         "' está bloqueada por otro programa; inténtelo de nuevo más tarde";
}

TEST_F(BaseDatosTest, ExclusiveOpenKeepsOthersOutAndWaitsForNobody) {
  const std::string ocupada = Ocupada(ruta_);
  {
    auto compartida = BaseDatos::Abrir(ruta_, false, true);
    EsperarFallo([&] { BaseDatos::Abrir(ruta_, true, false); }, 5, ocupada);
    EsperarFallo([&] { BaseDatos::Abrir(ruta_, true, true); }, 5, ocupada);
    auto otra = BaseDatos::Abrir(ruta_, false, false);  // shared opens share
    otra->Ejecutar("UPDATE CORRESPONDENCIA SET CALCULO = '+1' WHERE PARTIDA = 101");
  }
  auto exclusiva = BaseDatos::Abrir(ruta_, true, false);
  EsperarFallo([&] { BaseDatos::Abrir(ruta_, false, true); }, 5, ocupada);
  exclusiva->Ejecutar("UPDATE CORRESPONDENCIA SET CALCULO = '+2' WHERE PARTIDA = 101");
  exclusiva->Cerrar();
  auto despues = BaseDatos::Abrir(ruta_, false, true);
  EXPECT_EQ(despues->AbrirCursor("SELECT COUNT(*) FROM CORRESPONDENCIA WHERE CALCULO = '+2'")
                ->Campo(0)
                .Texto(),
            "2");
}

// Past the busy wait, an open and a statement of a database already open
// fail with the reason in the run's language, not SQLite's "database is
// locked"; the number stays SQLite's.
TEST_F(BaseDatosTest, DatabaseLockedByAnotherProgramFailsAtOpenUntilFree) {
  auto abierta = BaseDatos::Abrir(ruta_, false, true);
  int listo[2];
  int soltar[2];
  ASSERT_EQ(pipe(listo), 0);
  ASSERT_EQ(pipe(soltar), 0);
  pid_t hijo = fork();
  if (hijo == 0) {
    // Another SQLite program in the middle of writing the file.
    sqlite3* db = nullptr;
    sqlite3_open(ruta_.c_str(), &db);
    int rc =
        sqlite3_exec(db, "BEGIN EXCLUSIVE; DELETE FROM [MAESTRO PGC];", nullptr, nullptr, nullptr);
    char c = rc == SQLITE_OK ? 'S' : 'N';
    if (write(listo[1], &c, 1) != 1) _exit(1);
    if (read(soltar[0], &c, 1) != 1) _exit(1);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(listo[0], &c, 1), 1);
  ASSERT_EQ(c, 'S');
  EsperarFallo([&] { BaseDatos::Abrir(ruta_, false, true); }, 5, Ocupada(ruta_));
  FijarIdiomaAplicacion(Idioma::Euskera);
  EsperarFallo(
      [&] { abierta->AbrirCursor("SELECT * FROM [MAESTRO PGC]"); }, 5,
      "'" + ruta_ + "' datu-basea beste programa batek blokeatuta dauka; saiatu berriro geroago");
  FijarIdiomaAplicacion(std::nullopt);
  ASSERT_EQ(write(soltar[1], &c, 1), 1);
  int estado = 0;
  waitpid(hijo, &estado, 0);
  for (int fd : {listo[0], listo[1], soltar[0], soltar[1]}) close(fd);
  auto db = BaseDatos::Abrir(ruta_, false, true);
  EXPECT_EQ(db->AbrirCursor("SELECT * FROM [MAESTRO PGC]")->NumeroFilas(), 3);
  EXPECT_EQ(abierta->AbrirCursor("SELECT * FROM [MAESTRO PGC]")->NumeroFilas(), 3);
}

TEST_F(BaseDatosTest, GroupedReadsShareOneReadTransactionThatAWriteOrItsEndCloses) {
  // Another SQLite program that writes without waiting.
  sqlite3* otra = nullptr;
  ASSERT_EQ(sqlite3_open(ruta_.c_str(), &otra), SQLITE_OK);
  auto escribir = [&](int partida) {
    const std::string sql =
        "INSERT INTO [MAESTRO PGC] VALUES (200, " + std::to_string(partida) + ", 'S')";
    return sqlite3_exec(otra, sql.c_str(), nullptr, nullptr, nullptr);
  };
  auto cuantas = [](BaseDatos& bd) {
    return bd.AbrirCursor("SELECT COUNT(*) FROM [MAESTRO PGC]")->Campo(0).Entero32();
  };
  {
    auto bd = BaseDatos::Abrir(ruta_, false, true, true);
    EXPECT_EQ(cuantas(*bd), 3);
    EXPECT_EQ(escribir(1), SQLITE_BUSY);  // the reads see one state of the file
    EXPECT_EQ(cuantas(*bd), 3);
    bd->TerminarLecturas();
    bd->TerminarLecturas();  // harmless when repeated
    EXPECT_EQ(escribir(1), SQLITE_OK);
    EXPECT_EQ(cuantas(*bd), 4);
  }
  {
    // A write of the grouped connection commits on its own.
    auto bd = BaseDatos::Abrir(ruta_, false, false, true);
    EXPECT_EQ(cuantas(*bd), 4);
    bd->Ejecutar("INSERT INTO [MAESTRO PGC] VALUES (200, 2, 'S')");
    EXPECT_EQ(escribir(3), SQLITE_OK);
    EXPECT_EQ(cuantas(*bd), 6);
    bd->Cerrar();
    bd->TerminarLecturas();  // harmless once closed
  }
  {
    // Without grouping, nothing is held between reads.
    auto bd = BaseDatos::Abrir(ruta_, false, true);
    EXPECT_EQ(cuantas(*bd), 6);
    EXPECT_EQ(escribir(4), SQLITE_OK);
  }
  sqlite3_close(otra);
}

TEST_F(BaseDatosTest, CursorGivesFieldsByPositionAndByNameKeepingNullApart) {
  auto db = BaseDatos::Abrir(ruta_, false, true);
  auto rst = db->AbrirCursor(
      "SELECT PARTIDA, SIGNO, 2.5 AS Real, -7 AS Negativo FROM  [MAESTRO PGC] WHERE MODELO=200 "
      "ORDER BY PARTIDA");
  EXPECT_FALSE(rst->InicioDatos());
  EXPECT_EQ(rst->NumeroFilas(), 2);
  ASSERT_EQ(rst->NumeroCampos(), 4);
  EXPECT_EQ(rst->NombreCampo(0), "PARTIDA");
  EXPECT_EQ(rst->NombreCampo(2), "Real");
  ASSERT_FALSE(rst->FinDatos());
  EXPECT_EQ(rst->Campo("partida").Entero32(), 100);
  EXPECT_EQ(rst->Campo(0).Texto(), "100");
  EXPECT_EQ(rst->Campo("Signo").Texto(), "S");
  EXPECT_EQ(rst->Campo("REAL").Texto(), "2.5");
  EXPECT_EQ(rst->Campo("negativo").Texto(), "-7");
  rst->MoverSiguiente();
  EXPECT_EQ(rst->Campo("PARTIDA").Entero32(), 4300);
  EXPECT_TRUE(rst->Campo("SIGNO").EsNulo());
  EXPECT_EQ(rst->Campo("SIGNO").TextoONulo(), "");
  EsperarFallo([&] { rst->Campo("SIGNO").Texto(); }, 94, "Uso no válido de Null");
  EsperarFallo([&] { rst->Campo("CALCULO"); }, 3265, "Elemento no encontrado en esta colección.");
  rst->MoverSiguiente();
  EXPECT_TRUE(rst->FinDatos());
  EsperarFallo([&] { rst->Campo(0); }, 3021, "No hay un registro activo.");
  EsperarFallo([&] { rst->MoverSiguiente(); }, 3021, "No hay un registro activo.");
  rst->Cerrar();
  rst->Cerrar();

  // The empty text is a value, not NULL.
  auto vacio = db->AbrirCursor("SELECT SIGNO FROM [MAESTRO PGC] WHERE MODELO = 201");
  EXPECT_FALSE(vacio->Campo(0).EsNulo());
  EXPECT_EQ(vacio->Campo(0).Texto(), "");

  auto ninguna = db->AbrirCursor("SELECT * FROM CORRESPONDENCIA WHERE MODELO = 999");
  EXPECT_TRUE(ninguna->FinDatos());
  EXPECT_TRUE(ninguna->InicioDatos());
  EXPECT_EQ(ninguna->NumeroFilas(), 0);
}

// Whatever order the names are asked in, a name gives the first field that
// has it, without regard to case, on every row.
TEST_F(BaseDatosTest, AFieldNameGivesTheFirstFieldOfThatNameInAnyOrderOfReading) {
  auto db = BaseDatos::Abrir(ruta_, false, true);
  auto rst = db->AbrirCursor(
      "SELECT PARTIDA AS x, 2 AS X, SIGNO AS y, 4 AS Y, 5 AS z FROM [MAESTRO PGC] WHERE "
      "MODELO=200 ORDER BY PARTIDA");
  const struct {
    const char* nombre;
    const char* valor;
  } lecturas[] = {{"x", "100"}, {"X", "100"}, {"y", "S"}, {"Y", "S"}, {"z", "5"},
                  {"y", "S"},   {"x", "100"}, {"z", "5"}, {"Z", "5"}, {"X", "100"}};
  for (const auto& l : lecturas) {
    SCOPED_TRACE(l.nombre);
    EXPECT_EQ(rst->Campo(l.nombre).Texto(), l.valor);
  }
  EsperarFallo([&] { rst->Campo("w"); }, 3265, "Elemento no encontrado en esta colección.");
  rst->MoverSiguiente();
  EXPECT_EQ(rst->Campo("x").Texto(), "4300");
  EXPECT_EQ(rst->Campo("X").Texto(), "4300");
  EXPECT_TRUE(rst->Campo("Y").EsNulo());
  rst->MoverSiguiente();
  EsperarFallo([&] { rst->Campo("X"); }, 3021, "No hay un registro activo.");
  EsperarFallo([&] { rst->Campo("w"); }, 3265, "Elemento no encontrado en esta colección.");
}

// A field taken out of the snapshot is its value once, then NULL; the
// position of a name is found with no row too.
TEST_F(BaseDatosTest, AFieldTakenOutOfTheCursorReadsNullAfterwards) {
  auto db = BaseDatos::Abrir(ruta_, false, true);
  auto rst =
      db->AbrirCursor("SELECT PARTIDA, SIGNO FROM [MAESTRO PGC] WHERE MODELO=200 ORDER BY PARTIDA");
  EXPECT_EQ(rst->IndiceCampo("signo"), 1);
  EXPECT_EQ(rst->SacarCampo(1).Texto(), "S");
  EXPECT_TRUE(rst->Campo("SIGNO").EsNulo());
  EXPECT_TRUE(rst->SacarCampo(1).EsNulo());
  EXPECT_EQ(rst->Campo(0).Texto(), "100");
  rst->MoverSiguiente();
  EXPECT_EQ(rst->SacarCampo(0).Entero32(), 4300);
  EsperarFallo([&] { rst->SacarCampo(2); }, 3265, "Elemento no encontrado en esta colección.");
  rst->MoverSiguiente();
  EsperarFallo([&] { rst->SacarCampo(0); }, 3021, "No hay un registro activo.");
  auto ninguna = db->AbrirCursor("SELECT PARTIDA FROM CORRESPONDENCIA WHERE MODELO = 999");
  EXPECT_EQ(ninguna->IndiceCampo("Partida"), 0);
  EsperarFallo([&] { ninguna->IndiceCampo("SIGNO"); }, 3265,
               "Elemento no encontrado en esta colección.");
  ninguna->Cerrar();
  EsperarFallo([&] { ninguna->IndiceCampo("PARTIDA"); }, 3420,
               "El objeto no es válido o ya no está definido.");
}

TEST_F(BaseDatosTest, CursorIsASnapshot) {
  auto db = BaseDatos::Abrir(ruta_, false, false);
  auto rst = db->AbrirCursor("SELECT CALCULO FROM CORRESPONDENCIA ORDER BY CONTADOR");
  db->Ejecutar("UPDATE CORRESPONDENCIA SET CALCULO = 'cambiado'");
  db->Ejecutar("DELETE FROM CORRESPONDENCIA WHERE CONTADOR = 3");
  EXPECT_EQ(rst->Campo(0).Texto(), "+200+201");
  rst->MoverSiguiente();
  rst->MoverSiguiente();
  EXPECT_EQ(rst->Campo(0).Texto(), "+100-101");
}

TEST_F(BaseDatosTest, RejectedStatementsRaiseAndChangeNothing) {
  auto db = BaseDatos::Abrir(ruta_, false, false);
  struct Caso {
    const char* sql;
    bool cursor;  // through AbrirCursor, else Ejecutar
    long numero;
    const char* mensaje;
  } casos[] = {
      {"SELECT NADA FROM CORRESPONDENCIA", true, 1, "no existe la columna NADA"},
      {"SELECT * FROM NADA", true, 1, "no existe la tabla NADA"},
      {"SELEC * FROM CORRESPONDENCIA", true, 1,
       "error de sintaxis en la instrucción SQL, cerca de \"SELEC\""},
      {"UPDATE CORRESPONDENCIA SET CALCULO = ''", true, 1,
       "Sólo una instrucción SELECT puede abrir un cursor"},
      {"SELECT 1; DELETE FROM CORRESPONDENCIA", true, 1,
       "El texto SQL contiene más de una instrucción"},
      {"UPDATE CORRESPONDENCIA SET CALCULO = ''; DROP TABLE CORRESPONDENCIA", false, 1,
       "El texto SQL contiene más de una instrucción"},
      {"  -- nada\n", false, 1, "El texto SQL no contiene ninguna instrucción"},
      {"UPDATE CORRESPONDENCIA SET PARTIDA = 102 WHERE CONTADOR = 2", false, 3022,
       "ya hay un registro con el mismo valor en CORRESPONDENCIA.MODELO, CORRESPONDENCIA.PARTIDA"},
      {"INSERT INTO [MAESTRO PGC] VALUES (200, 100, 'N')", false, 3022,
       "ya hay un registro con el mismo valor en MAESTRO PGC.MODELO, MAESTRO PGC.PARTIDA"},
      {"INSERT INTO CORRESPONDENCIA (CONTADOR, MODELO, PARTIDA) VALUES (1, 201, 7)", false, 3022,
       "ya hay un registro con el mismo valor en CORRESPONDENCIA.CONTADOR"},
      {"UPDATE CORRESPONDENCIA SET MODELO = NULL", false, SQLITE_CONSTRAINT_NOTNULL,
       "falta un valor obligatorio en CORRESPONDENCIA.MODELO"},
      {"UPDATE NADA SET A = 1", false, 1, "no existe la tabla NADA"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    EsperarFallo([&] { Lanzar(*db, c.sql, c.cursor); }, c.numero, c.mensaje);
  }
  auto rst = db->AbrirCursor(
      "SELECT group_concat(CONTADOR || MODELO || PARTIDA || CALCULO, ' ') FROM CORRESPONDENCIA");
  EXPECT_EQ(rst->Campo(0).Texto(), "1200102+200+201 2200101+100 3201101+100-101");
}

// The refusals of the database layer itself are in the run's language (the
// engine's own reasons are its own).
TEST_F(BaseDatosTest, TheLayersOwnRefusalsAreInTheRunsLanguage) {
  auto db = BaseDatos::Abrir(ruta_, false, false);
  struct Caso {
    std::string sql;
    bool cursor;
    const char* eus;
  } casos[] = {
      {"UPDATE CORRESPONDENCIA SET CALCULO = ''", true,
       "SELECT instrukzio batek bakarrik ireki dezake kurtsore bat"},
      {"SELECT 1; DELETE FROM CORRESPONDENCIA", true,
       "SQL testuak instrukzio bat baino gehiago dauka"},
      {"  -- nada\n", false, "SQL testuak ez dauka instrukziorik"},
      {std::string("SELECT 1\0", 9), true, "SQL testuak karaktere nulu bat dauka"},
  };
  FijarIdiomaAplicacion(Idioma::Euskera);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    EsperarFallo([&] { Lanzar(*db, c.sql, c.cursor); }, 1, c.eus);
  }
  FijarIdiomaAplicacion(std::nullopt);
}

TEST_F(BaseDatosTest, ReadOnlyDatabaseRefusesEveryChange) {
  auto db = BaseDatos::Abrir(ruta_, false, true);
  EsperarFallo([&] { db->Ejecutar("DELETE FROM CORRESPONDENCIA"); }, 8,
               "no se puede escribir en la base de datos: es de solo lectura");
  EXPECT_EQ(db->AbrirCursor("SELECT * FROM CORRESPONDENCIA")->NumeroFilas(), 3);
}

TEST_F(BaseDatosTest, CatalogueFindsTablesQueriesAndFieldsWithoutRegardToCase) {
  auto db = BaseDatos::Abrir(ruta_, false, true);
  EXPECT_TRUE(db->ExisteTabla("maestro pgc"));
  EXPECT_TRUE(db->ExisteTabla("CORRESPONDENCIA"));
  EXPECT_FALSE(db->ExisteTabla("PartidasDeModelo"));
  EXPECT_FALSE(db->ExisteTabla("NADA"));
  EXPECT_TRUE(db->ExisteConsulta("partidasdemodelo"));
  EXPECT_FALSE(db->ExisteConsulta("CORRESPONDENCIA"));
  EXPECT_EQ(db->CamposDe("Maestro PGC"), (std::vector<std::string>{"MODELO", "PARTIDA", "SIGNO"}));
  EXPECT_EQ(db->CamposDe("PARTIDASDEMODELO"), (std::vector<std::string>{"PARTIDA", "SIGNO"}));
  EsperarFallo([&] { db->CamposDe("NADA"); }, 3265, "Elemento no encontrado en esta colección.");
  EsperarFallo([&] { db->AbrirConsulta("NADA"); }, 3265,
               "Elemento no encontrado en esta colección.");
}

TEST_F(BaseDatosTest, StoredQueryBindsItsNamedParameters) {
  auto db = BaseDatos::Abrir(ruta_, false, true);
  auto consulta = db->AbrirConsulta("PartidasDeModelo");
  EsperarFallo([&] { consulta->AbrirCursor(); }, 3061, "Pocos parámetros. Se esperaba 1.");
  EsperarFallo([&] { consulta->PonerParametro("PARTIDA", "1"); }, 3265,
               "Elemento no encontrado en esta colección.");
  consulta->PonerParametro("modelo", "200");
  auto rst = consulta->AbrirCursor();
  EXPECT_EQ(rst->NumeroFilas(), 2);
  EXPECT_EQ(rst->Campo("PARTIDA").Texto(), "100");
  // A value is bound, never pasted into the text: it cannot widen the query.
  consulta->PonerParametro(":Modelo", "200' OR '1'='1");
  EXPECT_EQ(consulta->AbrirCursor()->NumeroFilas(), 0);
  consulta->Cerrar();
  EsperarFallo([&] { consulta->AbrirCursor(); }, 3420,
               "El objeto no es válido o ya no está definido.");
}

TEST_F(BaseDatosTest, ClosedDatabaseAndItsQueriesRaise3420) {
  auto db = BaseDatos::Abrir(ruta_, false, false);
  auto consulta = db->AbrirConsulta("PARTIDASDEMODELO");
  db->Cerrar();
  db->Cerrar();
  EXPECT_FALSE(db->Abierta());
  const std::string cerrado = "El objeto no es válido o ya no está definido.";
  EsperarFallo([&] { db->AbrirCursor("SELECT 1"); }, 3420, cerrado);
  EsperarFallo([&] { db->Ejecutar("DELETE FROM CORRESPONDENCIA"); }, 3420, cerrado);
  EsperarFallo([&] { db->ExisteTabla("CORRESPONDENCIA"); }, 3420, cerrado);
  EsperarFallo([&] { consulta->PonerParametro("MODELO", "200"); }, 3420, cerrado);
  consulta->Cerrar();
  // Closed means released: another connection may now take it exclusively.
  BaseDatos::Abrir(ruta_, true, false);
}

TEST(ValorCampo, Entero32) {
  struct Caso {
    ValorCampo valor;
    long esperado;  // the value, or the fault's number when `fallo`
    bool fallo;
  } casos[] = {
      {ValorCampo::DeEntero(4300), 4300, false},
      {ValorCampo::DeEntero(-2147483648LL), -2147483648L, false},
      {ValorCampo::DeEntero(2147483648LL), 6, true},
      {ValorCampo::DeTexto(" 12 "), 12, false},
      {ValorCampo::DeTexto("+7"), 7, false},
      {ValorCampo::DeTexto("-7"), -7, false},
      {ValorCampo::DeTexto("12a"), 13, true},
      {ValorCampo::DeTexto("+-7"), 13, true},
      {ValorCampo::DeTexto("1.5"), 13, true},
      {ValorCampo::DeTexto(""), 13, true},
      {ValorCampo::DeTexto("99999999999"), 6, true},
      {ValorCampo::DeReal(2.5), 2, false},
      {ValorCampo::DeReal(3.5), 4, false},
      {ValorCampo::DeReal(1e12), 6, true},
      {ValorCampo::Nulo(), 94, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor.TextoONulo());
    if (c.fallo) {
      EsperarFallo([&] { c.valor.Entero32(); }, c.esperado);
    } else {
      EXPECT_EQ(c.valor.Entero32(), c.esperado);
    }
  }
}

}  // namespace
}  // namespace tarvo::db
