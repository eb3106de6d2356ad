// tarvo-util historial, exportar, importar and casos run as a program on
// copies of the delivered databases.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/Programa.h"
#include "testing/PruebasBase.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using pruebas::ConsultarSql;
using pruebas::DirectorioTemporal;
using pruebas::EjecutarSql;
using pruebas::LeerFichero;
using pruebas::Resultado;

const std::string kBin = TARVO_TEST_BIN_DIR;
const std::string kEjemplos = std::string(TARVO_TEST_SRC_DIR) + "/examples/";

bool Contiene(const std::string& texto, const std::string& parte) {
  return texto.find(parte) != std::string::npos;
}

// Each test gets a fresh fixture, so it may damage or edit its databases without touching the
// delivered ones or another test's. The programs run as separate processes and learn about these
// copies only through the parameter file. Results are then checked from outside, by exit status,
// printed text, direct SQL on the write database or the raw bytes of its file.
class Cambios : public testing::Test {
 protected:
  Cambios() {
    fs::copy_file(kBin + "/TARVO_LECTURA.db", dir / "TARVO_LECTURA.db");
    fs::copy_file(kBin + "/TARVO_ESCRITURA.db", base);
  }
  // The file name depends on the model alone, so a second call for the same model overwrites the
  // first file, input included. A test that passes its own `entrada` for 200 must not call this
  // again for 200 while it still needs that input. A call for 201 writes p201.ini and leaves
  // p200.ini as it was.
  std::string Parametros(const std::string& modelo,
                         const std::string& entrada = kEjemplos + "balance_ejemplo.txt") {
    const std::string ruta = dir / ("p" + modelo + ".ini");
    pruebas::EscribirFichero(
        ruta, "[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=C\r\nMODELO=" + modelo +
                  "\r\nFicheroEntrada=" + entrada + "\r\nFicheroSalida=" + (dir / "r.txt") +
                  "\r\nFicheroObtenido=\r\n[CONFIGURACION]\r\nCOPYRIGHT=Zelveria\r\n"
                  "CONFIGURACION=" +
                  (dir / "TARVO_LECTURA.db") + "\r\nBASEDATOS=" + base + "\r\nFicheroParamBAK=" +
                  (dir / "p.bak") + "\r\nFicheroEntradaBAK=" + (dir / "e.bak") +
                  "\r\nFicheroSalidaBAK=" + (dir / "s.bak") + "\r\n");
    return ruta;
  }
  // Runs the real executable and waits for its result. In the tests below status 0 means done or
  // nothing differs, 1 means that a reference case changes or would change, and 2 means that the
  // call, the file or the database was refused.
  Resultado Util(std::vector<std::string> argumentos) {
    return pruebas::Ejecutar({.programa = kBin + "/tarvo-util",
                              .argumentos = std::move(argumentos),
                              .entorno = {{"LC_ALL", "C.UTF-8"}}});
  }
  std::vector<pruebas::FilaSql> Filas(const std::string& sql) { return ConsultarSql(base, sql); }
  // Reads the items of both models, so a change that strays into the other model shows up when the
  // whole list is compared. The fixed order makes two readings comparable row by row.
  std::vector<pruebas::FilaSql> Partidas() {
    return Filas(
        "SELECT MODELO, PARTIDA, DES_CAS, DES_EUS, CALCULO FROM CORRESPONDENCIA ORDER BY "
        "MODELO, PARTIDA");
  }
  // Writes to the database without going through the tool, as another program would. It returns
  // the error text, which is "" on success, hence the comparisons with "".
  std::string Sql(const std::string& sql) { return EjecutarSql(base, sql); }
  // The exported text of model 200, edited by `editar`, written to `nombre`.
  std::string Editado(const std::string& nombre, std::string (*editar)(std::string)) {
    // Exports first and edits that same file, so the line numbers and the escapes are the tool's
    // own. It calls `Parametros("200")`, which rewrites p200.ini with the default input. The check
    // is an EXPECT because an ASSERT cannot be used in a function that returns a value. `editar`
    // is a plain function pointer, so the lambdas passed to it cannot capture anything.
    const std::string ruta = dir / nombre;
    EXPECT_EQ(Util({"exportar", Parametros("200"), ruta}).estado, 0);
    pruebas::EscribirFichero(ruta, editar(LeerFichero(ruta)));
    return ruta;
  }
  // Must stay declared before `base`: members are initialised in the order of declaration, and
  // `base` is built from this folder's path.
  DirectorioTemporal dir;
  const std::string base = dir / "TARVO_ESCRITURA.db";
};

// Replaces the first `viejo` in the text.
std::string Cambiar(std::string texto, const std::string& viejo, const std::string& nuevo) {
  const std::size_t i = texto.find(viejo);
  // An edit that finds nothing to replace would leave the test running on an unedited file, so it
  // is reported as a failure. The text then comes back unchanged, since `replace` at npos would
  // throw.
  EXPECT_NE(i, std::string::npos) << viejo;
  if (i != std::string::npos) texto.replace(i, viejo.size(), nuevo);
  return texto;
}

// The line of item 1111 of model 200 as exported.
const std::string k1111 = "1111\t1. Desarrollo\t1. Garapena\t201-2801-2901\n";

// The cases are stored in the delivered write database itself. Changing a delivered formula so
// that an amount of a case moves makes this test fail until that case is accepted in the delivered
// data too.
TEST_F(Cambios, TheDeliveredDataPassesItsReferenceCasesInBothModels) {
  for (const std::string modelo : {"200", "201"}) {
    const Resultado r = Util({"casos", "comprobar", Parametros(modelo)});
    EXPECT_EQ(r.estado, 0) << r.salida << r.errores;
    // Both example balances are cases of both models.
    EXPECT_TRUE(Contiene(r.salida, "Caso ejemplo (modelo " + modelo + "): sin cambios\n"))
        << r.salida;
    EXPECT_TRUE(Contiene(r.salida, "Caso subvencion (modelo " + modelo + "): sin cambios\n"))
        << r.salida;
  }
}

// Follows one change through its whole life: a case is saved, a formula is altered behind the
// tool's back, the check reports it, and each case is accepted in turn. Three cases of model 200
// are in play, the delivered `ejemplo` and `subvencion` and the new `propio`.
TEST_F(Cambios, ACasePinsTheResultUntilTheChangeIsAccepted) {
  const std::string p = Parametros("200", kEjemplos + "balance_subvencion.txt");
  ASSERT_EQ(Util({"casos", "guardar", p, "propio"}).estado, 0);
  EXPECT_EQ(Util({"casos", "comprobar", p}).estado, 0);
  // A formula that still compiles but no longer reads the intangible assets.
  ASSERT_EQ(Sql("UPDATE CORRESPONDENCIA SET CALCULO='202-2802' WHERE MODELO=200 AND "
                "PARTIDA=1100"),
            "");
  Resultado r = Util({"casos", "comprobar", p});
  EXPECT_EQ(r.estado, 1) << r.errores;
  // The item, its description, both amounts and the formula, in every case.
  const std::string cambio = "  1100  A) ACTIVO NO CORRIENTE\n        antes ";
  // Only the start of the entry is compared here, up to "antes ". The amounts themselves are
  // checked for `ejemplo` just below, where item 1100 falls from 410348.67 to 0.00.
  EXPECT_TRUE(Contiene(r.salida, "Caso propio (modelo 200): partidas que cambian: 1\n" + cambio))
      << r.salida;
  EXPECT_TRUE(Contiene(r.salida, "Caso ejemplo (modelo 200): partidas que cambian: 1\n" + cambio +
                                     "410348.67  ahora 0.00\n        fórmula: 202-2802\n"))
      << r.salida;
  EXPECT_TRUE(Contiene(r.salida, "Hay casos que cambian.\n"));

  // Accepting works on one case at a time. After `ejemplo` the check still ends with 1, because
  // `propio` and `subvencion` keep their old amounts; it returns to 0 only once all three are
  // accepted.
  ASSERT_EQ(Util({"casos", "aceptar", p, "ejemplo"}).estado, 0);
  r = Util({"casos", "comprobar", p});
  EXPECT_EQ(r.estado, 1);
  EXPECT_TRUE(Contiene(r.salida, "Caso ejemplo (modelo 200): sin cambios\n")) << r.salida;
  ASSERT_EQ(Util({"casos", "aceptar", p, "propio"}).estado, 0);
  ASSERT_EQ(Util({"casos", "aceptar", p, "subvencion"}).estado, 0);
  EXPECT_EQ(Util({"casos", "comprobar", p}).estado, 0);

  // Both accepted, in the history, with the plain SQL change before them.
  r = Util({"historial", p});
  EXPECT_EQ(r.estado, 0);
  const std::size_t sql = r.salida.find("partida 1100  cambiada  desconocido  otro programa\n");
  const std::size_t aceptado = r.salida.find("Caso ejemplo  caso aceptado");
  // Both positions must be checked against npos before they are compared: npos is the largest
  // value, so a missing acceptance would otherwise pass the order check below.
  EXPECT_NE(sql, std::string::npos) << r.salida;
  EXPECT_NE(aceptado, std::string::npos) << r.salida;
  EXPECT_LT(sql, aceptado);
  // Another model's cases are not this one's.
  EXPECT_EQ(Util({"casos", "aceptar", p, "nada"}).estado, 2);
  // The formula was changed and the cases were accepted for model 200 only, so model 201 must
  // still match its own saved amounts.
  EXPECT_EQ(Util({"casos", "comprobar", Parametros("201")}).estado, 0);
}

TEST_F(Cambios, ExportingIsStableAndImportingTheSameFileChangesNothing) {
  const std::string p = Parametros("200");
  ASSERT_EQ(Util({"exportar", p, dir / "a.tsv"}).estado, 0);
  ASSERT_EQ(Util({"exportar", p, dir / "b.tsv"}).estado, 0);
  const std::string texto = LeerFichero(dir / "a.tsv");
  EXPECT_EQ(LeerFichero(dir / "b.tsv"), texto);
  // The first line is 11 characters long: "modelo" is 6, the tab 1, "200" 3 and the line break 1.
  EXPECT_EQ(texto.substr(0, 11), "modelo\t200\n");
  // The line break before each number ties the match to the start of a line, so the same digits
  // inside a formula or a longer number do not count. Item 1110 has to come before 1111.
  EXPECT_TRUE(Contiene(texto, "\n1110\tI. Inmovilizado intangible\tI. Ibilgetu ukiezina\t") &&
              Contiene(texto, "\n" + k1111) && texto.find("\n1110\t") < texto.find("\n1111\t"))
      << texto.substr(0, 400);
  EXPECT_TRUE(Contiene(texto, "\nidentidad\t1\tTOTAL ACTIVO = TOTAL PATRIMONIO NETO Y PASIVO\t"));

  const std::string antes = LeerFichero(base);
  Resultado r = Util({"importar", p, dir / "a.tsv"});
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(r.salida, "Sin diferencias con la base de datos.\n");
  // The bytes of the whole file are compared, not its rows. An import without differences must not
  // even rewrite rows with the values they already have.
  EXPECT_EQ(LeerFichero(base), antes);
  r = Util({"importar", "--prueba", p, dir / "a.tsv"});
  EXPECT_EQ(r.estado, 0) << r.salida << r.errores;
}

// The items are read as every reader reads them: a database that holds one
// twice (its unique index gone) is not exported, nor one whose index names
// other items than the table holds.
TEST_F(Cambios, ADamagedDatabaseIsNotExported) {
  const std::string original = dir / "original.db";
  fs::copy_file(base, original);
  const struct {
    const char* nombre;
    std::string (*danar)(const std::string&);
    std::string razon;
  } casos[] = {
      {"item twice", [](const std::string& b) { return pruebas::PartidaRepetida(b, 1111); },
       "más de una vez la partida 1111"},
      {"index that keeps the count",
       [](const std::string& b) { return pruebas::IndiceConLaMismaCuenta(b, 1111); },
       "no se han podido leer todas las partidas del modelo 200 ("},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Puts the intact database back before each kind of damage, so that the second case does not
    // inherit the repeated item of the first.
    fs::copy_file(original, base, fs::copy_options::overwrite_existing);
    ASSERT_EQ(c.danar(base), "");
    const std::string ruta = dir / "m.tsv";
    const Resultado r = Util({"exportar", Parametros("200"), ruta});
    EXPECT_EQ(r.estado, 2);
    EXPECT_TRUE(Contiene(r.errores, c.razon)) << r.errores;
    // A refused export must leave no file behind, not even an empty or partial one that could
    // later be imported. Both cases use the same path, so a file left by the first would also show
    // in the second.
    EXPECT_FALSE(fs::exists(ruta));
  }
}

TEST_F(Cambios, AChangedFileChangesExactlyItsRowsInOneRecordedImport) {
  const std::string fichero = Editado("año 2027.tsv", [](std::string t) {
    // In the file a tab inside a field is written as a backslash and a "t", and a backslash as
    // two. The edited text therefore holds `Garapen\tberria` in two characters, and the database
    // must receive one real tab.
    t = Cambiar(t, k1111, "1111\t1. Desarrollo\t1. Garapen\\tberria\t201-2801\n");
    // The new item goes just before the first identity, which is after the last item of the model.
    // It has to stand where an export would put it, because the test ends by comparing a new
    // export with this file byte by byte. Its empty third field must arrive as an empty
    // description.
    return Cambiar(t, "\nidentidad\t", "\n9999\tNueva\\\\partida\t\t1\nidentidad\t");
  });
  auto esperadas = Partidas();
  for (auto& f : esperadas) {
    if (f[0] == "200" && f[1] == "1111") {
      f[3] = "1. Garapen\tberria";
      f[4] = "201-2801";
    }
  }
  esperadas.push_back({"200", "9999", "Nueva\\partida", "", "1"});
  // Item 9999 was added at the end, behind the rows of model 201, and has to move to the end of
  // those of 200. The columns arrive as text, so they are turned into numbers to match the order
  // of the query; as text, "9999" would sort after "10000".
  std::sort(esperadas.begin(), esperadas.end(), [](const auto& a, const auto& b) {
    return std::make_pair(std::stoi(*a[0]), std::stoi(*a[1])) <
           std::make_pair(std::stoi(*b[0]), std::stoi(*b[1]));
  });

  const Resultado r = Util({"importar", Parametros("200"), fichero});
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(Contiene(r.salida, "Partidas añadidas: 1\n  + 9999  Nueva\\partida\n")) << r.salida;
  EXPECT_TRUE(Contiene(r.salida,
                       "Partidas cambiadas: 1\n  ~ 1111  1. Desarrollo\n"
                       "        descripción en euskera: '1. Garapena' -> '1. Garapen\tberria'\n"
                       "        fórmula: '201-2801-2901' -> '201-2801'\n"))
      << r.salida;
  EXPECT_EQ(Partidas(), esperadas);
  // Recorded as an import of that file, by the user who ran it.
  const auto historial =
      Filas("SELECT PARTIDA, CAMBIO, ORIGEN, FICHERO, QUIEN IS NOT NULL FROM TARVO_HISTORIAL");
  // Exactly two rows: the untouched items leave no trace in the history. The file is recorded by
  // the path given in the call, space and "ñ" included. The user's name depends on who runs the
  // test, so only its presence is checked.
  EXPECT_EQ(historial, (std::vector<pruebas::FilaSql>{
                           {"1111", "CAMBIO", "IMPORTAR", fichero, "1"},
                           {"9999", "ALTA", "IMPORTAR", fichero, "1"},
                       }));
  // What is exported now is the file.
  ASSERT_EQ(Util({"exportar", Parametros("200"), dir / "otra.tsv"}).estado, 0);
  EXPECT_EQ(LeerFichero(dir / "otra.tsv"), LeerFichero(fichero));
}

TEST_F(Cambios, AFileWithOneFaultIsRefusedWholeWithTheLineOfTheFault) {
  struct CasoFallo {
    const char* nombre;
    std::string (*editar)(std::string);
    const char* error;
  };
  const CasoFallo casos[] = {
      {"formula",
       [](std::string t) {
         // A valid change placed before the faulty line. It shows that nothing of the file is
         // applied, not even the part that comes before the fault.
         t = Cambiar(t, k1111, "1111\t1. Desarrollo\t1. Garapena\t201-2801\n");
         return Cambiar(t, "\t202-2802-2902\n", "\t202-(2802\n");
       },
       ": partida 1112: fórmula no válida '202-(2802': "},
      {"campos", [](std::string t) { return Cambiar(t, k1111, "1111\t1. Desarrollo\t201\n"); },
       ": línea mal formada: se esperaban 4 campos"},
      {"escape", [](std::string t) { return Cambiar(t, k1111, "1111\ta\\x\tb\t1\n"); },
       ": línea mal formada: una barra inversa"},
      {"identidad",
       [](std::string t) {
         // `i` is the line break before item 1900. Erasing from `i + 1` up to and including the
         // next line break removes the whole line: in "\n1900\tX\n" `i` is 0, the next break is at
         // 7, and the 7 characters from 1 to 7 go. The identity that names the item stays and is
         // now left without it.
         const std::size_t i = t.find("\n1900\t");
         return t.erase(i + 1, t.find('\n', i + 1) - i);
       },
       ": identidad 1 nombra la partida 1900 que no está en el fichero"},
      {"modelo", [](std::string t) { return Cambiar(t, "modelo\t200\n", "modelo\t201\n"); },
       "línea 1: la primera línea debe ser «modelo<TAB>200»"},
      {"repetida", [](std::string t) { return Cambiar(t, k1111, k1111 + k1111); },
       ": partida 1111 ya está en la línea"},
      // An identity's line is checked first as an item's is: its fields, its
      // number, not twice.
      {"campos de identidad",
       [](std::string t) {
         const std::size_t i = t.find("\nidentidad\t");
         // The search starts at `i + 1` because `i` is itself a line break. The extra field goes
         // at the end of the first identity's line, giving it seven fields instead of six.
         return t.insert(t.find('\n', i + 1), "\tde sobra");
       },
       ": línea mal formada: se esperaban 6 campos"},
      {"número de identidad",
       [](std::string t) { return Cambiar(t, "\nidentidad\t1\t", "\nidentidad\tuno\t"); },
       ": línea mal formada: el número no es válido 'uno'"},
      {"identidad repetida",
       [](std::string t) {
         const std::size_t i = t.find("\nidentidad\t");
         // The copied piece begins with the line break before the identity and stops short of the
         // one after it, so inserting it at `i` gives two equal lines with no empty line between
         // them.
         const std::string linea = t.substr(i, t.find('\n', i + 1) - i);
         return t.insert(i, linea);
       },
       ": identidad 1 ya está en la línea"},
  };
  const std::string antes = LeerFichero(base);
  for (const CasoFallo& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string fichero = Editado(std::string(c.nombre) + ".tsv", c.editar);
    // A trial must refuse the same files with the same message as a real import; otherwise a clean
    // trial would say nothing about the import that follows it.
    for (const bool prueba : {false, true}) {
      std::vector<std::string> argumentos{"importar", Parametros("200"), fichero};
      // The option goes right after the subcommand, at position 1: importar, --prueba, parameter
      // file, file.
      if (prueba) argumentos.insert(argumentos.begin() + 1, "--prueba");
      const Resultado r = Util(argumentos);
      EXPECT_EQ(r.estado, 2);
      EXPECT_TRUE(Contiene(r.errores, "Fichero rechazado; no se ha cambiado nada:\n  línea "))
          << r.errores;
      EXPECT_TRUE(Contiene(r.errores, c.error)) << r.errores;
      EXPECT_EQ(LeerFichero(base), antes);
    }
  }
}

TEST_F(Cambios, ATrialImportShowsTheDifferencesAndTheCasesThatWouldChangeWritingNothing) {
  const std::string fichero = Editado(
      "prueba.tsv", [](std::string t) { return Cambiar(t, "\t206-2806-2906\n", "\t0V\n"); });
  const std::string antes = LeerFichero(base);
  const Resultado r = Util({"importar", "--prueba", Parametros("200"), fichero});
  // The trial ends with 1 because a reference case would change, not because the file differs from
  // the database.
  EXPECT_EQ(r.estado, 1) << r.errores;
  EXPECT_TRUE(Contiene(r.salida,
                       "Partidas cambiadas: 1\n  ~ 1115  5. Aplicaciones informáticas\n"
                       "        fórmula: '206-2806-2906' -> '0V'\n"))
      << r.salida;
  // Only the example balance has 206.
  EXPECT_TRUE(Contiene(r.salida,
                       "Casos de referencia que cambiarían:\nCaso ejemplo (modelo 200): "
                       "partidas que cambian: 1\n  1115  5. Aplicaciones informáticas\n"
                       "        antes 5920.00  ahora 0.00\n        fórmula: 0V\n"
                       "Caso subvencion (modelo 200): sin cambios\n"))
      << r.salida;
  EXPECT_TRUE(Contiene(r.salida, "Prueba: no se ha escrito nada.\n"));
  EXPECT_EQ(LeerFichero(base), antes);
}

TEST_F(Cambios, AnOldWriteDatabaseIsReadAsItIsAndGainsTheTablesAtTheFirstWrite) {
  // The delivered database as it was before the history.
  ASSERT_EQ(Sql("DROP TRIGGER TARVO_HISTORIAL_ALTA; DROP TRIGGER TARVO_HISTORIAL_BAJA;"
                "DROP TRIGGER TARVO_HISTORIAL_CAMBIO; DROP TRIGGER TARVO_HISTORIAL_TRASLADO;"
                "DROP TABLE TARVO_HISTORIAL; DROP TABLE TARVO_SESION; DROP TABLE TARVO_CASOS;"
                "DROP TABLE TARVO_CASO_IMPORTE; PRAGMA user_version=0; VACUUM;"),
            "");
  const std::string p = Parametros("200");
  // Taken after the tables are dropped, so it is the old database that the reading subcommands
  // must leave byte for byte as it is.
  const std::string vieja = LeerFichero(base);
  const auto partidas = Partidas();
  // Read-only subcommands leave it as it is.
  Resultado r = Util({"historial", p});
  EXPECT_EQ(r.estado, 0);
  EXPECT_TRUE(Contiene(r.salida, "no tiene historial todavía")) << r.salida;
  EXPECT_EQ(Util({"casos", "comprobar", p}).salida, "El modelo no tiene casos de referencia.\n");
  ASSERT_EQ(Util({"exportar", p, dir / "m.tsv"}).estado, 0);
  EXPECT_EQ(LeerFichero(base), vieja);

  // The first write brings them in, once; the rows stay.
  const std::string fichero = Editado("m.tsv", [](std::string t) {
    return Cambiar(t, k1111, "1111\t1. Desarrollo\t1. Garapena\t201\n");
  });
  ASSERT_EQ(Util({"importar", p, fichero}).estado, 0);
  // The import adds the tables and triggers before it touches the items. That is why its own
  // change to item 1111 is already in the history, with the formula before and after.
  EXPECT_EQ(Filas("PRAGMA user_version"), (std::vector<pruebas::FilaSql>{{"1"}}));
  EXPECT_EQ(Filas("SELECT PARTIDA, CALCULO_ANTES, CALCULO_DESPUES FROM TARVO_HISTORIAL"),
            (std::vector<pruebas::FilaSql>{{"1111", "201-2801-2901", "201"}}));
  auto esperadas = partidas;
  for (auto& f : esperadas) {
    if (f[0] == "200" && f[1] == "1111") f[4] = "201";
  }
  EXPECT_EQ(Partidas(), esperadas);
  ASSERT_EQ(Util({"casos", "guardar", p, "uno"}).estado, 0);
  // Counted after a second write, to show that saving a case does not add the objects again. The
  // table and the four triggers dropped above are five of the six names that match.
  EXPECT_EQ(Filas("SELECT count(*) FROM sqlite_master WHERE name LIKE 'TARVO_HISTORIAL%'"),
            (std::vector<pruebas::FilaSql>{{"6"}}));
}

// Here the converter, not tarvo-util, is the first to write to the old database. It must add the
// history while keeping the items, and adding it must not count as a change: the history starts
// empty.
TEST_F(Cambios, AConversionBringsTheHistoryIntoAnOldWriteDatabase) {
  ASSERT_EQ(Sql("DROP TRIGGER TARVO_HISTORIAL_ALTA; DROP TRIGGER TARVO_HISTORIAL_BAJA;"
                "DROP TRIGGER TARVO_HISTORIAL_CAMBIO; DROP TRIGGER TARVO_HISTORIAL_TRASLADO;"
                "DROP TABLE TARVO_HISTORIAL; DROP TABLE TARVO_SESION; DROP TABLE TARVO_CASOS;"
                "DROP TABLE TARVO_CASO_IMPORTE; PRAGMA user_version=0;"),
            "");
  const auto partidas = Partidas();
  const Resultado r = pruebas::Ejecutar({.programa = kBin + "/tarvo",
                                         .argumentos = {Parametros("200")},
                                         .entorno = {{"LC_ALL", "C.UTF-8"}}});
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(Filas("PRAGMA user_version"), (std::vector<pruebas::FilaSql>{{"1"}}));
  EXPECT_EQ(Partidas(), partidas);
  EXPECT_TRUE(Filas("SELECT * FROM TARVO_HISTORIAL").empty());
  // From then on a plain write is recorded.
  ASSERT_EQ(Sql("DELETE FROM CORRESPONDENCIA WHERE MODELO=201 AND PARTIDA=1100"), "");
  // The deletion was made with plain SQL, outside both programs. It is recorded all the same
  // because the triggers live in the database file, and its origin is `OTRO` where an import has
  // `IMPORTAR`.
  EXPECT_EQ(Filas("SELECT CAMBIO, ORIGEN FROM TARVO_HISTORIAL"),
            (std::vector<pruebas::FilaSql>{{"BAJA", "OTRO"}}));
}

TEST_F(Cambios, BadCallsAreRefusedBeforeAnythingStarts) {
  const std::string p = Parametros("200");
  // Each call has a single fault. "12a" must not be read as item 12, and " x" is refused for its
  // leading space.
  const struct {
    std::vector<std::string> argumentos;
    const char* error;
  } casos[] = {
      {{"casos", "borrar", p, "x"}, "acción de casos desconocida"},
      {{"casos", "guardar", p}, "falta el nombre del caso"},
      {{"historial", p, "12a"}, "partida no válida"},
      {{"exportar", "--prueba", p, "f"}, "--prueba"},
      {{"importar", p}, "falta el fichero;"},
      {{"casos", "guardar", p, " x"}, "nombre de caso no válido"},
  };
  const std::string antes = LeerFichero(base);
  for (const auto& c : casos) {
    const Resultado r = Util(c.argumentos);
    EXPECT_EQ(r.estado, 2) << c.argumentos[0];
    EXPECT_TRUE(Contiene(r.errores, c.error)) << r.errores;
  }
  EXPECT_EQ(LeerFichero(base), antes);
}

TEST_F(Cambios, AUserOutsideTheGroupIsToldWhichGroupToJoinAndNothingIsWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  // The shared folder: the group may write it, this user not.
  const std::string p = Parametros("200");
  // The export has to come before the permissions change, since it writes its file into the very
  // folder that is about to be closed to this user.
  ASSERT_EQ(Util({"exportar", p, dir / "m.tsv"}).estado, 0);
  const std::string antes = LeerFichero(base);
  // 0575 gives the owner read and search only, while the group may also write. The system applies
  // just the owner's bits to the owner, so this user cannot create files here even as a member of
  // the group. The database file keeps its own permissions; it is the folder that stops the
  // import.
  ASSERT_EQ(::chmod(dir.ruta().c_str(), 0575), 0);
  // No ASSERT may stand between the two chmod calls: it would leave the test with the folder still
  // closed to writing, and its files could not be deleted afterwards.
  const Resultado r = Util({"importar", p, dir / "m.tsv"});
  ::chmod(dir.ruta().c_str(), 0755);
  EXPECT_EQ(r.estado, 2);
  struct stat st {};
  ASSERT_EQ(::stat(dir.ruta().c_str(), &st), 0);
  // The group to name is the one that owns the folder, so it is read from the folder and not from
  // the user running the test.
  const struct group* grupo = ::getgrgid(st.st_gid);
  ASSERT_NE(grupo, nullptr);
  EXPECT_TRUE(Contiene(r.errores,
                       "no se puede escribir en la base de datos: no tiene permiso "
                       "para escribir en '"))
      << r.errores;
  EXPECT_TRUE(Contiene(r.errores, std::string("; pida que le añadan al grupo ") + grupo->gr_name))
      << r.errores;
  EXPECT_EQ(LeerFichero(base), antes);
}

}  // namespace
}  // namespace tarvo
