/*
 * Drives clsInterfazDAO through connecting, querying, executing, condition building and list
 * loading. Apart from the condition-building test, which needs no database, the tests connect to
 * the fixture's file at ruta_ or to one in dir_, then check two things: the rows, flattened into
 * one text by Filas, and the message boxes collected in ui_.guion.cajas. Boxes pile up within a
 * test, so a check on their number covers everything done since the start or since the last clear.
 */
#include "db/clsInterfazDAO.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/Pruebas.h"
#include "testing/PruebasBase.h"

namespace tarvo {
namespace {

using pruebas::CrearBase;
using ui::Botones;
using ui::Respuesta;

using pruebas::Filas;

// Builds one condition entry for strConstruirWhere: three texts keyed CAMPO, TIPO and VALOR. The
// value is passed as text even for numbers, which is what lets the tests hand in malformed numeric
// values.
ColeccionPtr Opcion(const char* campo, const char* tipo, const std::string& valor) {
  auto o = Coleccion::Nueva();
  o->Add(std::string(campo), "CAMPO");
  o->Add(std::string(tipo), "TIPO");
  o->Add(valor, "VALOR");
  return o;
}

using clsInterfazDAOTest = pruebas::PruebaBaseEscritura;

// No answer is scripted for the box, so it comes back as Cancelar. That ends the attempt with a
// single box and leaves the object without a database.
TEST_F(clsInterfazDAOTest, ConectarSharedOnAMissingFileAsksRetryOrCancel) {
  clsInterfazDAO dao;
  EXPECT_EQ(dao.dtbDataBase(), nullptr);
  const std::string falta = dir_ / "no.db";
  EXPECT_FALSE(dao.booConectar(falta, false, true));
  EXPECT_EQ(dao.dtbDataBase(), nullptr);
  ASSERT_EQ(ui_.guion.cajas.size(), 1u);
  EXPECT_EQ(ui_.guion.cajas[0].titulo, "Base de Datos");
  EXPECT_EQ(ui_.guion.cajas[0].botones, Botones::ReintentarCancelar);
  EXPECT_EQ(ui_.guion.cajas[0].texto, "unable to open database file: " + falta);
  EXPECT_EQ(ui_.guion.cajas[0].respuesta, Respuesta::Cancelar);
}

// Checks which events release a database file. Each exclusive open that succeeds below proves that
// the earlier holder of the same file has let go of it.
TEST_F(clsInterfazDAOTest, ConectarExclusiveOnAnOpenDatabaseFailsWithoutABox) {
  clsInterfazDAO abierta;
  ASSERT_TRUE(abierta.booConectar(ruta_, false, true));
  clsInterfazDAO exclusiva;
  EXPECT_FALSE(exclusiva.booConectar(ruta_, true, false));
  EXPECT_TRUE(ui_.guion.cajas.empty());
  // Once closed, the exclusive connection gets in; destruction closes as well.
  abierta.CerrarBD();
  EXPECT_EQ(abierta.dtbDataBase(), nullptr);
  {
    // The inner scope matters: otra holds ruta_ exclusively, and only its destruction at the
    // closing brace lets the next exclusive open succeed.
    clsInterfazDAO otra;
    ASSERT_TRUE(otra.booConectar(ruta_, true, false));
  }
  EXPECT_TRUE(exclusiva.booConectar(ruta_, true, false));
  // Connecting again closes the database held before.
  const std::string segunda = dir_ / "segunda.db";
  // A second file is needed so that exclusiva can move away from ruta_ without being closed by
  // hand; abierta then opens ruta_ exclusively to prove the move released it.
  CrearBase(segunda, "CREATE TABLE T (A);");
  EXPECT_TRUE(exclusiva.booConectar(segunda, false, true));
  EXPECT_TRUE(abierta.booConectar(ruta_, true, false));
  EXPECT_TRUE(ui_.guion.cajas.empty());
}

// Filas joins values with "|" and rows with " / ". CONTADOR 2 comes first because its PARTIDA 101
// sorts before the 102 of CONTADOR 1.
TEST_F(clsInterfazDAOTest, ScreensQueryGivesFiveValueRowsInItemOrder) {
  clsInterfazDAO dao;
  ASSERT_TRUE(dao.booConectar(ruta_, false, false));
  Coleccion datos;
  ASSERT_TRUE(dao.booRecuperarDatosSQL(
      "SELECT CONTADOR, MODELO, DES_CAS, PARTIDA, CALCULO FROM CORRESPONDENCIA WHERE MODELO=200 "
      "ORDER BY PARTIDA",
      datos));
  EXPECT_EQ(Filas(datos), "2|200|Activo|101|+100 / 1|200|Inmovilizado intangible|102|+200+201");
  // A query without matches still succeeds, and it must clear the two rows left in datos by the
  // previous call.
  ASSERT_TRUE(dao.booRecuperarDatosSQL("SELECT * FROM CORRESPONDENCIA WHERE MODELO=999", datos));
  EXPECT_EQ(datos.Count(), 0);
}

// The cursor arrives already placed on its first row, so a field can be read without moving. A
// failed query gives a null pointer after its box, and so does a call made once the database is
// closed.
TEST_F(clsInterfazDAOTest, ObtenerRecordSetGivesACursorOrNothingAfterTheBox) {
  clsInterfazDAO dao;
  ASSERT_TRUE(dao.booConectar(ruta_, false, true));
  auto rst = dao.ObtenerRecordSet("SELECT PARTIDA,CALCULO FROM CORRESPONDENCIA WHERE MODELO=201");
  ASSERT_NE(rst, nullptr);
  EXPECT_EQ(rst->Campo("CALCULO").Texto(), "+100-101");
  EXPECT_EQ(dao.ObtenerRecordSet("SELECT PARTIDA FROM NADA"), nullptr);
  ASSERT_EQ(ui_.guion.cajas.size(), 1u);
  EXPECT_EQ(ui_.guion.cajas[0].titulo, "Consulta SQL");
  EXPECT_EQ(ui_.guion.cajas[0].texto, "no such table: NADA");
  dao.CerrarBD();
  EXPECT_EQ(dao.ObtenerRecordSet("SELECT 1"), nullptr);
}

// CONTADOR 2 has PARTIDA 101 and CONTADOR 1 already has 102 in the same MODELO, so the first
// update breaks the unique pair. The duplicate must still be reported by booClaveDuplicada
// although no box appears.
TEST_F(clsInterfazDAOTest, EjecutarSqlIsSilentOnADuplicateWhenAskedAndChangesNothing) {
  clsInterfazDAO dao;
  ASSERT_TRUE(dao.booConectar(ruta_, false, false));
  EXPECT_FALSE(
      dao.booEjecutarSQL("UPDATE CORRESPONDENCIA SET PARTIDA=102 WHERE CONTADOR=2", true, false));
  EXPECT_TRUE(dao.booClaveDuplicada());
  EXPECT_TRUE(ui_.guion.cajas.empty());
  EXPECT_TRUE(
      dao.booEjecutarSQL("UPDATE CORRESPONDENCIA SET CALCULO='+9' WHERE CONTADOR=2", true, false));
  // A successful statement has to clear the duplicate mark, or a caller would take the old failure
  // for a new one.
  EXPECT_FALSE(dao.booClaveDuplicada());
  Coleccion datos;
  ASSERT_TRUE(
      dao.booRecuperarDatosSQL("SELECT PARTIDA, CALCULO FROM CORRESPONDENCIA WHERE "
                               "CONTADOR=2",
                               datos));
  // PARTIDA is still 101, so the rejected update left nothing behind, while CALCULO shows the
  // accepted one.
  EXPECT_EQ(Filas(datos), "101|+9");
}

// A value goes in bare only when the type is exactly NUMERICO and the text is a plain number;
// otherwise it is quoted, with inner quotes doubled. Quoting keeps text such as "200 OR 1=1" a
// single value instead of extra SQL.
TEST_F(clsInterfazDAOTest, ConstruirWhereQuotesTextsAndOnlyBarePlainNumbers) {
  clsInterfazDAO dao;
  Coleccion opciones;
  EXPECT_EQ(dao.strConstruirWhere(opciones), "");
  opciones.Add(Opcion("MODELO", "NUMERICO", "200"));
  opciones.Add(Opcion("CALCULO", "TEXTO", "100"));
  EXPECT_EQ(dao.strConstruirWhere(opciones), "[MODELO]=200 AND [CALCULO]='100'");

  struct Caso {
    const char* tipo;
    std::string valor;
    const char* condicion;
  } casos[] = {
      {"TEXTO", "O'Brien", "[C]='O''Brien'"},
      {"numerico", "7", "[C]='7'"},  // the type word is compared exactly
      {"NUMERICO", "-12.5", "[C]=-12.5"},
      {"NUMERICO", "200 OR 1=1", "[C]='200 OR 1=1'"},
      {"NUMERICO", "0); DROP TABLE CORRESPONDENCIA; --",
       "[C]='0); DROP TABLE CORRESPONDENCIA; --'"},
      {"NUMERICO", "", "[C]=''"},
  };
  // Each case gets its own collection, so the expected condition never carries an AND from an
  // earlier case.
  for (const auto& c : casos) {
    Coleccion una;
    una.Add(Opcion("C", c.tipo, c.valor));
    EXPECT_EQ(dao.strConstruirWhere(una), c.condicion) << c.valor;
  }
  EXPECT_TRUE(ui_.guion.cajas.empty());
  Coleccion mala;
  // An entry that is a bare text has no CAMPO to read. It is skipped after one box and the valid
  // entry after it is still used, with no leading AND.
  mala.Add(std::string("no es una condición"));
  mala.Add(Opcion("MODELO", "NUMERICO", "201"));
  EXPECT_EQ(dao.strConstruirWhere(mala), "[MODELO]=201");
  ASSERT_EQ(ui_.guion.cajas.size(), 1u);
  EXPECT_EQ(ui_.guion.cajas[0].titulo, "Construir Where");
}

// The stored text holds a quote, a semicolon and a comment mark, so the row is found only if the
// condition carries the value through unchanged.
TEST_F(clsInterfazDAOTest, RecuperarDatosSelectsWithTheOptions) {
  CrearBase(ruta_, "UPDATE CORRESPONDENCIA SET DES_CAS = 'D''Arcy; --' WHERE CONTADOR = 3");
  clsInterfazDAO dao;
  ASSERT_TRUE(dao.booConectar(ruta_, false, true));
  Coleccion campos, tablas, orden, datos;
  campos.Add(std::string("PARTIDA"));
  campos.Add(std::string("DES_CAS"));
  tablas.Add(std::string("CORRESPONDENCIA"));
  orden.Add(std::string("PARTIDA"));
  Coleccion opciones;
  opciones.Add(Opcion("DES_CAS", "TEXTO", "D'Arcy; --"));
  ASSERT_TRUE(dao.booRecuperarDatos(campos, tablas, opciones, orden, datos));
  EXPECT_EQ(Filas(datos), "101|D'Arcy; --");

  Coleccion intruso;
  // The malformed number is compared as one quoted text that equals no MODELO. The call therefore
  // succeeds with zero rows, where a bare value would have matched the whole table.
  intruso.Add(Opcion("MODELO", "NUMERICO", "200 OR 1=1"));
  ASSERT_TRUE(dao.booRecuperarDatos(campos, tablas, intruso, orden, datos));
  EXPECT_EQ(datos.Count(), 0);
  EXPECT_TRUE(ui_.guion.cajas.empty());
}

// Codes are trimmed and put in upper case, so 'b ' becomes B under the key K_B. Numeric codes are
// reduced to their number: '007' becomes 7 and 'x' becomes 0.
TEST_F(clsInterfazDAOTest, AgregarListaBuildsACodeListUnderItsName) {
  CrearBase(ruta_,
            "CREATE TABLE TIPOS (COD TEXT, CAS TEXT, EUS TEXT, ORDEN INTEGER);"
            "INSERT INTO TIPOS VALUES ('b ', 'Balance', 'Balantzea', 2), ('a', 'Activo', "
            "'Aktiboa', 1);"
            "CREATE TABLE NUMEROS (COD TEXT, CAS TEXT, EUS TEXT, ORDEN INTEGER);"
            "INSERT INTO NUMEROS VALUES ('007', 'Siete', 'Zazpi', 1), ('x', 'Equis', 'Ixa', 2);"
            "CREATE TABLE DOBLES (COD TEXT, CAS TEXT, EUS TEXT, ORDEN INTEGER);"
            "INSERT INTO DOBLES VALUES ('007', 'Siete', 'Zazpi', 1), ('7', 'Otro', 'Beste', 2);");
  clsInterfazDAO dao;
  ASSERT_TRUE(dao.booConectar(ruta_, false, true));
  Coleccion listas;
  ASSERT_TRUE(dao.booAgregarLista(" tipos ", "COD", false, "CAS", "EUS", "ORDEN", "TIPOS", listas));
  ColeccionPtr tipos = listas.Sub("TIPOS");
  ASSERT_EQ(tipos->Count(), 2);
  // ORDEN decides the positions: 'a' has 1 and comes first, although it was inserted second.
  EXPECT_EQ(tipos->Clave(1L).value(), "K_A");
  EXPECT_EQ(tipos->Sub("K_B")->Texto("CODIGO"), "B");
  EXPECT_EQ(tipos->Sub("K_B")->Texto("DES_EUS"), "Balantzea");

  ASSERT_TRUE(
      dao.booAgregarLista("NUMEROS", "COD", true, "CAS", "EUS", "ORDEN", "NUMEROS", listas));
  EXPECT_EQ(listas.Sub("NUMEROS")->Sub("K_7")->Texto("DES_CAS"), "Siete");
  EXPECT_EQ(listas.Sub("NUMEROS")->Sub("K_0")->Texto("CODIGO"), "0");
  EXPECT_TRUE(ui_.guion.cajas.empty());

  // 007 and 7 both become K_7: the list fails and is not added.
  EXPECT_FALSE(dao.booAgregarLista("DOBLES", "COD", true, "CAS", "EUS", "ORDEN", "DOBLES", listas));
  EXPECT_FALSE(listas.Existe("DOBLES"));
  ASSERT_EQ(ui_.guion.cajas.size(), 1u);
  EXPECT_EQ(ui_.guion.cajas[0].titulo, "Crear Lista");
  EXPECT_EQ(ui_.guion.cajas[0].texto,
            "Esta clave ya está asociada a un elemento de esta colección");

  // A name already taken.
  EXPECT_FALSE(dao.booAgregarLista("Tipos", "COD", false, "CAS", "EUS", "ORDEN", "TIPOS", listas));
  EXPECT_EQ(ui_.guion.cajas.back().titulo, "Agregar Lista");
  // Only TIPOS and NUMEROS remain; neither the failed list nor the repeated name changed the
  // collection.
  EXPECT_EQ(listas.Count(), 2);
}

TEST_F(clsInterfazDAOTest, ForwardsToTheWrapperAndTheLoaderOnItsDatabase) {
  clsInterfazDAO dao;
  Coleccion col;
  EXPECT_FALSE(dao.booCargarColeccion(col, "SELECT 1", 0));  // not connected
  // The unconnected call may have left boxes behind, so they are dropped to let the final check
  // cover only the connected calls.
  ui_.guion.cajas.clear();
  ASSERT_TRUE(dao.booConectar(ruta_, false, true));
  ASSERT_TRUE(dao.booCargarColeccion(col, "SELECT PARTIDA, SIGNO FROM [MAESTRO PGC]", 1));
  ASSERT_EQ(col.Count(), 1);
  EXPECT_EQ(col.Sub(1L)->Texto("SIGNO"), "S");

  Coleccion diseno;
  // A design entry pairs the name under TABLA with a list of field names under CAMPOS. Validation
  // uses the entries up, so diseno cannot be checked a second time without refilling it.
  auto tabla = Coleccion::Nueva();
  tabla->Add(std::string("MAESTRO PGC"), "TABLA");
  auto campos = Coleccion::Nueva();
  campos->Add(std::string("SIGNO"));
  tabla->Add(campos, "CAMPOS");
  diseno.Add(tabla);
  EXPECT_TRUE(dao.booValidarDisenoBaseDatos(diseno));

  Coleccion parametros, resultado;
  auto p = Coleccion::Nueva();
  p->Add(std::string("MODELO"), "PARAMETRO");
  p->Add(std::string("201"), "VALOR");
  parametros.Add(p);
  ASSERT_TRUE(dao.booObtenerDatosQuery("PartidasDeModelo", parametros, resultado));
  ASSERT_EQ(resultado.Count(), 1);
  EXPECT_EQ(resultado.Sub(1L)->Texto("PARTIDA"), "5");
  EXPECT_TRUE(ui_.guion.cajas.empty());
}

}  // namespace
}  // namespace tarvo
