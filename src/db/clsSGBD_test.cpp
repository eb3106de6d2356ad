/*
 * Checks clsSGBD directly on the open handle dtb_ that the fixture provides, without an interface
 * object in between. The tests cover building SELECT texts, reading rows, running statements,
 * opening with retries, validating a design and running stored queries. Results are compared
 * through Filas or by key, and the boxes in ui_.guion.cajas show which step reported a fault.
 * Several tests put a text "vieja" in an output collection first, to prove that the call empties
 * it. User answers and actions during a box are scripted before the call that shows it.
 */
#include "db/clsSGBD.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "testing/Pruebas.h"
#include "testing/PruebasBase.h"

namespace tarvo {
namespace {

using pruebas::CrearBase;
using ui::Botones;
using ui::Icono;
using ui::Respuesta;

// Appends the names as unkeyed texts and gives back the same collection, so repeated calls on one
// collection add up.
Coleccion& Lista(Coleccion& c, std::initializer_list<const char*> nombres) {
  for (const char* n : nombres) c.Add(std::string(n));
  return c;
}

using pruebas::Filas;

// GoogleTest builds a new fixture object for each test, so sgbd_ starts with no recorded error
// every time.
class clsSGBDTest : public pruebas::PruebaBaseAbierta {
 protected:
  clsSGBD sgbd_;
};

TEST_F(clsSGBDTest, ConstruirSelectBracketsEveryName) {
  Coleccion campos, tablas, orden, vacia;
  Lista(campos, {"PARTIDA", "CALCULO"});
  Lista(tablas, {"CORRESPONDENCIA"});
  Lista(orden, {"PARTIDA"});
  // The leading blank of the condition survives, hence the two spaces after WHERE. The next case
  // passes only blanks, so the whole WHERE part disappears and leaves a double space before ORDER
  // BY.
  EXPECT_EQ(sgbd_.strConstruirSELECT(campos, tablas, " MODELO=200", orden),
            "SELECT DISTINCT [PARTIDA],[CALCULO] FROM [CORRESPONDENCIA] WHERE  MODELO=200 ORDER BY "
            "[PARTIDA]");
  Coleccion maestro;
  Lista(maestro, {"MAESTRO PGC"});
  EXPECT_EQ(sgbd_.strConstruirSELECT(campos, maestro, "  ", orden),
            "SELECT DISTINCT [PARTIDA],[CALCULO] FROM [MAESTRO PGC]  ORDER BY [PARTIDA]");
  // With nothing after the table name, the trailing blanks are cut. The gap where the fields would
  // stand remains, which a later test uses to provoke a syntax error.
  EXPECT_EQ(sgbd_.strConstruirSELECT(vacia, tablas, "", vacia),
            "SELECT DISTINCT  FROM [CORRESPONDENCIA]");
  // A name that is not a text is left out after its box.
  Coleccion mixta;
  mixta.Add(std::string("A"));
  // A collection in the place of a name cannot be read as text. It sits in the middle so that the
  // expected "[A],[B]" also proves no extra comma is left.
  mixta.Add(Coleccion::Nueva());
  mixta.Add(std::string("B"));
  EXPECT_EQ(sgbd_.strConstruirSELECT(mixta, tablas, "", vacia),
            "SELECT DISTINCT [A],[B] FROM [CORRESPONDENCIA]");
  ASSERT_EQ(ui_.guion.cajas.size(), 1u);
  EXPECT_EQ(ui_.guion.cajas[0].titulo, "Lista Campos");
  EXPECT_EQ(ui_.guion.cajas[0].texto, "No coinciden los tipos");
}

// An empty name list asks for every column and comes back filled with the six column names. The
// stored "  Activo  " arrives trimmed, and its missing DES_EUS arrives as an empty text.
TEST_F(clsSGBDTest, RecuperarDatosWithSqlAndNoNamesGivesEveryColumnTrimmed) {
  Coleccion campos, nada, datos;
  datos.Add(std::string("vieja"));
  ASSERT_TRUE(sgbd_.booRecuperarDatos(
      dtb_, campos, nada, "", nada, datos,
      "SELECT CONTADOR, MODELO, DES_CAS, DES_EUS, PARTIDA, CALCULO FROM CORRESPONDENCIA WHERE "
      "MODELO = 200 ORDER BY PARTIDA"));
  EXPECT_EQ(
      Filas(datos),
      "2|200|Activo||101|+100 / 1|200|Inmovilizado intangible|Ibilgetu ukiezina|102|+200+201");
  ASSERT_EQ(campos.Count(), 6);
  EXPECT_EQ(campos.Texto(3L), "DES_CAS");
  EXPECT_TRUE(ui_.guion.cajas.empty());

  // With names, only those fields, in that order; keyed when asked.
  Coleccion dos;
  // The order asked for differs from the table's, and one name is in lower case: values follow the
  // list, and fields are found without regard to case.
  Lista(dos, {"calculo", "PARTIDA"});
  ASSERT_TRUE(sgbd_.booRecuperarDatos_Extendida(
      dtb_, dos, nada, "", nada, datos, "SELECT * FROM CORRESPONDENCIA WHERE MODELO = 201", true));
  EXPECT_EQ(Filas(datos), "+100-101|101");
  // Looking up "Partida" when the key was given as PARTIDA shows that keys ignore case as well.
  EXPECT_EQ(datos.Sub(1L)->Texto("Partida"), "101");

  // No rows: true, nothing, and the names as they were.
  Coleccion sin_nombres;
  ASSERT_TRUE(sgbd_.booRecuperarDatos(dtb_, sin_nombres, nada, "", nada, datos,
                                      "SELECT * FROM CORRESPONDENCIA WHERE MODELO = 999"));
  EXPECT_EQ(datos.Count(), 0);
  EXPECT_EQ(sin_nombres.Count(), 0);
}

// The empty last argument is what makes the lists count; with any SQL text given, they would not
// be used to build the query. PARTIDA 4300 has no SIGNO, so its row ends in an empty value.
TEST_F(clsSGBDTest, RecuperarDatosFromListsBuildsTheSelect) {
  Coleccion campos, tablas, orden, datos;
  Lista(campos, {"PARTIDA", "SIGNO"});
  Lista(tablas, {"MAESTRO PGC"});
  Lista(orden, {"PARTIDA"});
  ASSERT_TRUE(sgbd_.booRecuperarDatos(dtb_, campos, tablas, "MODELO=200", orden, datos, ""));
  EXPECT_EQ(Filas(datos), "100|S / 4300|");
}

// Each case fails while the query is being opened, before any row is read, so exactly one box
// appears and it carries the title of booConsulta.
TEST_F(clsSGBDTest, FailedQueriesShowTheirBoxAndLeaveEmptyRows) {
  Coleccion nada, datos;
  datos.Add(std::string("vieja"));
  struct Caso {
    const char* sql;
    const char* texto;
  } casos[] = {
      {"SELECT NADA FROM CORRESPONDENCIA", "no such column: NADA"},
      {"SELECT * FROM NADA", "no such table: NADA"},
      {"SELECT 1; DROP TABLE CORRESPONDENCIA", "El texto SQL contiene más de una instrucción"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    // Cleared for each case so that box 0 belongs to the statement under test.
    ui_.guion.cajas.clear();
    Coleccion campos;
    EXPECT_FALSE(sgbd_.booRecuperarDatos(dtb_, campos, nada, "", nada, datos, c.sql));
    EXPECT_EQ(datos.Count(), 0);
    ASSERT_EQ(ui_.guion.cajas.size(), 1u);
    EXPECT_EQ(ui_.guion.cajas[0].titulo, "Consulta SQL");
    EXPECT_EQ(ui_.guion.cajas[0].texto, c.texto);
    EXPECT_EQ(ui_.guion.cajas[0].icono, Icono::Informacion);
  }
  // An empty field list makes a SELECT the engine rejects.
  ui_.guion.cajas.clear();
  Coleccion tablas, campos;
  Lista(tablas, {"CORRESPONDENCIA"});
  // Empty names and empty SQL together build "SELECT DISTINCT  FROM [CORRESPONDENCIA]", which only
  // the engine refuses, with its own message.
  EXPECT_FALSE(sgbd_.booRecuperarDatos(dtb_, campos, tablas, "", nada, datos, ""));
  ASSERT_EQ(ui_.guion.cajas.size(), 1u);
  EXPECT_EQ(ui_.guion.cajas[0].texto, "near \"FROM\": syntax error");

  db::CursorPtr rst;
  // The null handle is reported inside the trapped step, so the call answers false after a box
  // instead of throwing, and rst stays unset.
  EXPECT_FALSE(sgbd_.booConsulta(nullptr, "SELECT 1", rst));
  EXPECT_EQ(rst, nullptr);
  EXPECT_EQ(ui_.guion.cajas.back().texto, "Variable de objeto o bloque With no establecido");
}

TEST_F(clsSGBDTest, ObtenerValoresWithAMissingFieldStopsReadingButKeepsEveryPlace) {
  db::CursorPtr rst;
  ASSERT_TRUE(sgbd_.booConsulta(
      dtb_, "SELECT PARTIDA, DES_CAS FROM CORRESPONDENCIA WHERE CONTADOR = 2", rst));
  Coleccion campos, valores;
  // The missing name sits between two good ones, so the test can tell a value read before the
  // failure from a place merely kept after it.
  Lista(campos, {"DES_CAS", "NADA", "PARTIDA"});
  valores.Add(std::string("vieja"));
  EXPECT_FALSE(sgbd_.booObtenerValores_Extendida(*rst, campos, valores, true));
  ASSERT_EQ(valores.Count(), 3);
  EXPECT_EQ(valores.Texto("DES_CAS"), "Activo");
  EXPECT_EQ(valores.Texto("NADA"), "");
  EXPECT_EQ(valores.Texto("PARTIDA"), "");  // read no more after the failure
  ASSERT_EQ(ui_.guion.cajas.size(), 1u);
  EXPECT_EQ(ui_.guion.cajas[0].titulo, "booObtenerValores 'NADA'");
  EXPECT_EQ(ui_.guion.cajas[0].texto, "Elemento no encontrado en esta colección.");

  // A name listed twice cannot take its key twice.
  Coleccion repetidos;
  // "partida" clashes with the key PARTIDA because keys ignore case. The placeholder for it
  // clashes too, which is why only one value remains instead of two.
  Lista(repetidos, {"PARTIDA", "partida"});
  EXPECT_FALSE(sgbd_.booObtenerValores_Extendida(*rst, repetidos, valores, true));
  EXPECT_EQ(valores.Count(), 1);
  EXPECT_EQ(ui_.guion.cajas.back().titulo, "booObtenerValores 'partida'");
  // Without keys the same list works and gives 101 twice. The cursor has not moved, so it still
  // reads the same row.
  EXPECT_TRUE(sgbd_.booObtenerValores(*rst, repetidos, valores));
  EXPECT_EQ(valores.Texto(1L) + "," + valores.Texto(2L), "101,101");
}

TEST_F(clsSGBDTest, EjecutarSqlRecordsTheErrorAndShowsItUnlessADuplicateIsToBeQuiet) {
  // Row 2 holds MODELO 200 and PARTIDA 101, and row 1 already holds 200 and 102, so this update
  // breaks the unique pair each time it is run.
  const std::string duplicado = "UPDATE CORRESPONDENCIA SET PARTIDA = 102 WHERE CONTADOR = 2";
  EXPECT_FALSE(sgbd_.booClaveDuplicada());
  // Messages are on but duplicates are to be quiet: the error is recorded in full and no box is
  // shown.
  EXPECT_FALSE(sgbd_.booEjecutarSQL(duplicado, true, false, dtb_));
  EXPECT_TRUE(sgbd_.booClaveDuplicada());
  EXPECT_EQ(sgbd_.lngUltimoError, 3022);
  EXPECT_EQ(sgbd_.strUltimoError, "Error 3022");
  EXPECT_TRUE(ui_.guion.cajas.empty());

  EXPECT_FALSE(sgbd_.booEjecutarSQL(duplicado, true, true, dtb_));
  ASSERT_EQ(ui_.guion.cajas.size(), 1u);
  EXPECT_EQ(ui_.guion.cajas[0].titulo, "Error de grabación en Base de Datos ");
  EXPECT_EQ(ui_.guion.cajas[0].icono, Icono::Informacion);
  EXPECT_EQ(ui_.guion.cajas[0].texto,
            "Error 3022\r\n\r\n" + duplicado +
                "\r\n\r\nUNIQUE constraint failed: CORRESPONDENCIA.MODELO, "
                "CORRESPONDENCIA.PARTIDA");

  // The quiet setting covers duplicates only; a missing table still shows its box, and the
  // duplicate mark from before is gone.
  EXPECT_FALSE(sgbd_.booEjecutarSQL("UPDATE NADA SET A = 1", true, false, dtb_));
  EXPECT_FALSE(sgbd_.booClaveDuplicada());
  EXPECT_EQ(sgbd_.strUltimoError, "Error 1");
  ASSERT_EQ(ui_.guion.cajas.size(), 2u);
  EXPECT_EQ(ui_.guion.cajas[1].texto,
            "Error 1\r\n\r\nUPDATE NADA SET A = 1\r\n\r\nno such table: NADA");

  // With messages off, the duplicate setting has no effect and the count stays at 2.
  EXPECT_FALSE(sgbd_.booEjecutarSQL("UPDATE NADA SET A = 1", false, true, dtb_));
  EXPECT_EQ(ui_.guion.cajas.size(), 2u);

  EXPECT_TRUE(sgbd_.booEjecutarSQL("UPDATE CORRESPONDENCIA SET CALCULO = '+1' WHERE CONTADOR = 2",
                                   true, true, dtb_));
  EXPECT_EQ(sgbd_.lngUltimoError, 0);
  EXPECT_EQ(sgbd_.strUltimoError, "");
  // Only the last statement changed the table.
  Coleccion campos, nada, datos;
  ASSERT_TRUE(
      sgbd_.booRecuperarDatos(dtb_, campos, nada, "", nada, datos,
                              "SELECT PARTIDA, CALCULO FROM CORRESPONDENCIA ORDER BY CONTADOR"));
  // Rows follow CONTADOR 1, 2, 3. Row 2 still has PARTIDA 101, so neither attempt at the duplicate
  // changed it, and "+1" comes from the one statement that succeeded.
  EXPECT_EQ(Filas(datos), "102|+200+201 / 101|+1 / 101|+100-101");
}

TEST_F(clsSGBDTest, AbrirBaseDatosAsksRetryOrCancel) {
  const std::string falta = dir_ / "lectura.db";
  db::BaseDatosPtr dtb;
  // The silent call comes first, while no answers are scripted: it must make one attempt and
  // return without asking.
  EXPECT_FALSE(sgbd_.booAbrirBaseDatos(dtb, falta, false, true, true));
  EXPECT_TRUE(ui_.guion.cajas.empty());

  // Two answers mean two attempts: the first box says Retry, the second Cancel, so two boxes are
  // expected with the same content.
  ui_.guion.Responder(Respuesta::Reintentar);
  ui_.guion.Responder(Respuesta::Cancelar);
  EXPECT_FALSE(sgbd_.booAbrirBaseDatos(dtb, falta, false, true, false));
  EXPECT_EQ(dtb, nullptr);
  ASSERT_EQ(ui_.guion.cajas.size(), 2u);
  for (const auto& caja : ui_.guion.cajas) {
    EXPECT_EQ(caja.titulo, "Base de Datos");
    EXPECT_EQ(caja.texto, "unable to open database file: " + falta);
    EXPECT_EQ(caja.icono, Icono::Advertencia);
    EXPECT_EQ(caja.botones, Botones::ReintentarCancelar);
  }

  // The file turns up while the box is shown; Retry then opens it.
  ui_.guion.Responder(Respuesta::Reintentar);
  // Boxes are counted from 0 and two have already been shown, so 2 names the next one. The file is
  // created while that box is up, and the scripted Retry then finds it.
  ui_.guion.AlMostrar(2, [&] { CrearBase(falta, "CREATE TABLE T (A);"); });
  EXPECT_TRUE(sgbd_.booAbrirBaseDatos(dtb, falta, false, true, false));
  ASSERT_NE(dtb, nullptr);
  EXPECT_TRUE(dtb->ExisteTabla("T"));
  EXPECT_EQ(ui_.guion.cajas.size(), 3u);
}

TEST_F(clsSGBDTest, AbrirBaseDatosRetrySucceedsOnceTheLockIsFree) {
  // The fixture's own handle must go first, or the exclusive open on the next line could not get
  // the file.
  dtb_->Cerrar();
  auto retenida = db::BaseDatos::Abrir(ruta_, true, false);
  ui_.guion.Responder(Respuesta::Reintentar);
  // The lock is released while the first box is showing, so the retry is the attempt that succeeds
  // and only one box appears.
  ui_.guion.AlMostrar(0, [&] { retenida->Cerrar(); });
  db::BaseDatosPtr dtb;
  EXPECT_TRUE(sgbd_.booAbrirBaseDatos(dtb, ruta_, false, false, false));
  ASSERT_EQ(ui_.guion.cajas.size(), 1u);
  EXPECT_EQ(ui_.guion.cajas[0].texto,
            "la base de datos '" + ruta_ +
                "' está bloqueada por otro programa; inténtelo de nuevo más tarde");
  EXPECT_TRUE(dtb->ExisteTabla("CORRESPONDENCIA"));
}

// Builds one design entry: a name under TABLA and a list of field names under CAMPOS. It is made
// fresh for each use because validation empties the field list.
ColeccionPtr Tabla(const char* nombre, std::initializer_list<const char*> campos) {
  auto t = Coleccion::Nueva();
  t->Add(std::string(nombre), "TABLA");
  auto c = Coleccion::Nueva();
  Lista(*c, campos);
  t->Add(c, "CAMPOS");
  return t;
}

TEST_F(clsSGBDTest, ValidarDisenoChecksTablesQueriesAndFields) {
  Coleccion diseno;
  // An empty design asks for nothing, so it passes.
  EXPECT_TRUE(sgbd_.booValidarDisenoBaseDatos(dtb_, diseno));
  // The three entries cover a table with a field in lower case, a table name in another case, and
  // a stored query, whose fields are checked just like a table's.
  diseno.Add(Tabla("CORRESPONDENCIA", {"CONTADOR", "calculo"}));
  diseno.Add(Tabla("maestro pgc", {"SIGNO"}));
  diseno.Add(Tabla("PartidasDeModelo", {"PARTIDA", "SIGNO"}));
  EXPECT_TRUE(sgbd_.booValidarDisenoBaseDatos(dtb_, diseno));
  EXPECT_EQ(diseno.Count(), 0);
  EXPECT_TRUE(ui_.guion.cajas.empty());

  struct Caso {
    ColeccionPtr tabla;
    const char* texto;
  } casos[] = {
      {Tabla("NADA", {"A"}), "No existe la tabla ni la consulta 'NADA' en la base de datos."},
      {Tabla("CORRESPONDENCIA", {"MODELO", "SIGNO"}),
       "No existe el campo 'SIGNO' en la Tabla 'CORRESPONDENCIA' de la base de datos."},
      {Tabla("PartidasDeModelo", {"MODELO"}),
       "No existe el campo 'MODELO' en la consulta 'PartidasDeModelo' de la base de datos."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    ui_.guion.cajas.clear();
    // The bad entry stands between two good ones. The first must pass without a box, the second
    // fails with the only box, and the third must be left unread.
    diseno.Add(Tabla("CORRESPONDENCIA", {"MODELO"}));
    diseno.Add(c.tabla);
    diseno.Add(Tabla("CORRESPONDENCIA", {"PARTIDA"}));
    EXPECT_FALSE(sgbd_.booValidarDisenoBaseDatos(dtb_, diseno));
    ASSERT_EQ(ui_.guion.cajas.size(), 1u);
    EXPECT_EQ(ui_.guion.cajas[0].titulo, "Comprobación del diseño de la Base de Datos");
    EXPECT_EQ(ui_.guion.cajas[0].texto, c.texto);
    // The descriptions after the failed one stay.
    ASSERT_EQ(diseno.Count(), 1);
    // PARTIDA identifies the survivor as the entry after the failed one; the failed entry was
    // already taken out before its check.
    EXPECT_EQ(diseno.Sub(1L)->Sub("CAMPOS")->Texto(1L), "PARTIDA");
    // The survivor would otherwise be checked first in the next case.
    diseno.Clear();
  }

  // Without a database nothing can be found (an interface object not connected).
  ui_.guion.cajas.clear();
  diseno.Add(Tabla("CORRESPONDENCIA", {"MODELO"}));
  // The null handle causes no fault box of its own; the lookups simply find nothing, so the user
  // sees the ordinary message for a missing table.
  EXPECT_FALSE(sgbd_.booValidarDisenoBaseDatos(nullptr, diseno));
  ASSERT_EQ(ui_.guion.cajas.size(), 1u);
  EXPECT_EQ(ui_.guion.cajas[0].texto,
            "No existe la tabla ni la consulta 'CORRESPONDENCIA' en la base de datos.");
}

TEST_F(clsSGBDTest, ObtenerDatosQueryGivesUntrimmedRowsKeyedByField) {
  // Adds the stored query to the file that dtb_ already has open, and the handle must see the new
  // row. The query text names its parameters :modelo and :desde.
  CrearBase(
      ruta_,
      "INSERT INTO TARVO_CONSULTAS VALUES ('Descripciones', 'SELECT PARTIDA, DES_CAS, DES_EUS "
      "FROM CORRESPONDENCIA WHERE MODELO = :modelo AND PARTIDA >= :desde ORDER BY PARTIDA')");
  auto parametros = Coleccion::Nueva();
  // MODELO is in upper case while the query says :modelo, so parameter names must match without
  // regard to case. The values are texts even though the columns compared are numbers.
  for (auto [nombre, valor] : {std::pair{"MODELO", "200"}, std::pair{"desde", "0"}}) {
    auto p = Coleccion::Nueva();
    p->Add(std::string(nombre), "PARAMETRO");
    p->Add(std::string(valor), "VALOR");
    parametros->Add(p);
  }
  Coleccion resultado;
  resultado.Add(std::string("vieja"));
  ASSERT_TRUE(sgbd_.booObtenerDatosQuery(dtb_, "descripciones", *parametros, resultado));
  ASSERT_EQ(resultado.Count(), 2);
  // Unlike booRecuperarDatos, this path keeps the blanks around the stored text.
  EXPECT_EQ(resultado.Sub(1L)->Texto("des_cas"), "  Activo  ");
  EXPECT_EQ(resultado.Sub(1L)->Texto("DES_EUS"), "");
  EXPECT_EQ(resultado.Sub(2L)->Texto("PARTIDA"), "102");
  EXPECT_EQ(resultado.Sub(1L)->Clave(1L).value(), "PARTIDA");

  // Sub gives the entry itself, not a copy, so this changes the list. The old VALOR must be
  // removed first, because a key cannot be added twice.
  parametros->Sub(1L)->Remove("VALOR");
  parametros->Sub(1L)->Add(std::string("999"), "VALOR");
  EXPECT_TRUE(sgbd_.booObtenerDatosQuery(dtb_, "Descripciones", *parametros, resultado));
  // No row has MODELO 999, so the call succeeds and still clears the two rows of the previous
  // result.
  EXPECT_EQ(resultado.Count(), 0);
  EXPECT_TRUE(ui_.guion.cajas.empty());

  struct Caso {
    const char* consulta;
    const char* parametro;
    const char* texto;
  } casos[] = {
      {"NADA", "MODELO", "Elemento no encontrado en esta colección."},
      {"Descripciones", "OTRO", "Elemento no encontrado en esta colección."},
  };
  // An unknown query and an unknown parameter fail at different steps but give the same text. Only
  // the first box is checked, so the test does not fix how many follow.
  for (const auto& c : casos) {
    ui_.guion.cajas.clear();
    Coleccion uno;
    auto p = Coleccion::Nueva();
    p->Add(std::string(c.parametro), "PARAMETRO");
    p->Add(std::string("200"), "VALOR");
    uno.Add(p);
    EXPECT_FALSE(sgbd_.booObtenerDatosQuery(dtb_, c.consulta, uno, resultado)) << c.consulta;
    ASSERT_FALSE(ui_.guion.cajas.empty());
    EXPECT_EQ(ui_.guion.cajas[0].titulo, "booObtenerDatosQuery");
    EXPECT_EQ(ui_.guion.cajas[0].texto, c.texto);
  }
}

}  // namespace
}  // namespace tarvo
