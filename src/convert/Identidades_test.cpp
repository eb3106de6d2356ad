/*
 * Exercises the identities from text to warning: sides parsed from literals, rows read from small
 * databases built for each case, and broken identities shown in a scripted message box. The
 * database tests share a fixture that creates the file and opens it. Language, separators and the
 * application's collection are global state, so the tests that set them put them back or release
 * them at their end.
 */
#include "convert/Identidades.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Aplicacion.h"
#include "db/BaseDatos.h"
#include "formula/Regional.h"
#include "messages/clsGesMSG.h"
#include "testing/Pruebas.h"
#include "testing/PruebasBase.h"

namespace tarvo {
namespace {

using pruebas::DirectorioTemporal;

TEST(Identidades, ASideIsItemsJoinedByPlusAndMinus) {
  using T = std::vector<TerminoIdentidad>;
  // An empty optional in lado means that the text must be refused as a whole, with no partial
  // list.
  struct Caso {
    const char* texto;
    std::optional<T> lado;
  } casos[] = {
      {"1900", T{{1900, false}}},
      {" 1110 + 1120+1130 ", T{{1110, false}, {1120, false}, {1130, false}}},
      {"-3150+3140 - 7", T{{3150, true}, {3140, false}, {7, true}}},
      {"0", T{{0, false}}},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"1110 1120", std::nullopt},  // nothing between two items
      {"1110+", std::nullopt},
      {"1110++1120", std::nullopt},
      {"12345", std::nullopt},  // beyond four digits
      {"11a0", std::nullopt},
      {"+", std::nullopt},
  };
  // The quotes in the failure message make the empty and the all-blank texts visible.
  for (const Caso& c : casos) {
    EXPECT_EQ(LeerLadoIdentidad(c.texto), c.lado) << "'" << c.texto << "'";
  }
  // Uneven spacing goes in and even spacing comes out, with the leading minus kept tight against
  // its number.
  EXPECT_EQ(strLadoIdentidad(*LeerLadoIdentidad("-3150+3140-7")), "-3150 + 3140 - 7");
}

class IdentidadesBase : public testing::Test {
 protected:
  // Without con_tabla the file holds an unrelated table, so the database is valid but has no
  // IDENTIDAD. The rows are SQL appended to the schema.
  db::BaseDatosPtr Base(const std::string& filas, bool con_tabla = true) {
    std::string sql = con_tabla ? pruebas::EsquemaEntregado("bde") : "CREATE TABLE OTRA (A);";
    pruebas::CrearBase(dir / "escritura.db", sql + filas);
    return db::BaseDatos::Abrir(dir / "escritura.db", false, true);
  }
  // As a member it outlives the database handles that a test body keeps in its locals.
  DirectorioTemporal dir;
};

// Number 2 is inserted before number 1, so the expected order must come from the query; the row of
// model 201 must be left out.
TEST_F(IdentidadesBase, TheRowsOfTheModelAreReadInTheirOrder) {
  auto base = Base(
      "INSERT INTO IDENTIDAD VALUES (200, 2, 'Activo', 'Aktiboa', '10', '11+12-13');"
      "INSERT INTO IDENTIDAD VALUES (200, 1, 'Totales', 'Guztira', '1900', '2900');"
      "INSERT INTO IDENTIDAD VALUES (201, 1, 'Otro', 'Beste', '5', '6');");
  std::vector<Identidad> identidades;
  // Starts with an old text to show that a successful read clears it.
  std::string error = "anterior";
  ASSERT_TRUE(booLeerIdentidades(*base, Modelo::Ordinario, identidades, error));
  EXPECT_EQ(error, "");
  // Stops the test here on a wrong size, as the lines below index the list.
  ASSERT_EQ(identidades.size(), 2u);
  EXPECT_EQ(identidades[0].numero, 1);
  EXPECT_EQ(identidades[0].Descripcion(Idioma::Euskera), "Guztira");
  EXPECT_EQ(identidades[1].Descripcion(Idioma::Castellano), "Activo");
  EXPECT_EQ(strLadoIdentidad(identidades[1].derecha), "11 + 12 - 13");
}

// A database made before the identities were delivered has none; a row that
// is not well written is refused, naming it, and nothing is read.
TEST_F(IdentidadesBase, AnOlderDatabaseHasNoneAndABadRowIsRefusedByName) {
  // Starts with one element, so finding it empty shows that a missing table replaces the list
  // instead of leaving it alone.
  std::vector<Identidad> identidades(1);
  std::string error;
  EXPECT_TRUE(booLeerIdentidades(*Base("", false), Modelo::Ordinario, identidades, error));
  EXPECT_TRUE(identidades.empty());

  // The expected texts may be just the beginning of the message, as in the case of number 4.
  struct Caso {
    const char* fila;
    const char* cas;
    const char* eus;
  } casos[] = {
      {"(200, 3, 'a', 'b', '1900', '2900 2901')",
       "IDENTIDAD 200/3: '2900 2901' no es una suma de partidas (números de 0 a 9999 unidos por + "
       "y -)",
       "IDENTIDAD 200/3: '2900 2901' ez da partiden batura bat (+ eta - ikurrez lotutako 0 eta "
       "9999 arteko zenbakiak)"},
      {"(200, 4, 'a', 'b', '', '2900')", "IDENTIDAD 200/4: '' no es una suma de partidas",
       "IDENTIDAD 200/4: '' ez da partiden batura bat"},
      {"(200, 5, ' ', 'b', '1', '2')", "IDENTIDAD 200/5: falta la descripción en DES_CAS o DES_EUS",
       "IDENTIDAD 200/5: deskribapena falta da DES_CAS edo DES_EUS eremuan"},
  };
  for (const Caso& c : casos) {
    for (Idioma idioma : {Idioma::Castellano, Idioma::Euskera}) {
      SCOPED_TRACE(c.fila);
      // The reason is worded in the application's language, so it has to be set before the read.
      FijarIdiomaAplicacion(idioma);
      const char* razon = idioma == Idioma::Euskera ? c.eus : c.cas;
      // A new directory for each of the six runs lets them use the same file name without meeting
      // the rows of the run before.
      DirectorioTemporal otro;
      // A good row with number 1 comes first, so the refusal happens after one identity has
      // already been gathered.
      pruebas::CrearBase(otro / "e.db", pruebas::EsquemaEntregado("bde") +
                                            "INSERT INTO IDENTIDAD VALUES (200, 1, 'a', 'b', '1', "
                                            "'2'); INSERT INTO IDENTIDAD VALUES " +
                                            c.fila + ";");
      auto base = db::BaseDatos::Abrir(otro / "e.db", false, true);
      identidades.assign(1, Identidad{});
      EXPECT_FALSE(booLeerIdentidades(*base, Modelo::Ordinario, identidades, error));
      // Searching backwards from position 0 can match only at the start, which makes this a test
      // for a prefix.
      EXPECT_EQ(error.rfind(razon, 0), 0u) << error;
      EXPECT_EQ(identidades.size(), 1u);  // left as it was
    }
  }
  // Takes back the language set in the loop, which would otherwise reach later tests.
  FijarIdiomaAplicacion(std::nullopt);
}

// Only the identities that do not hold are reported, each with both sides'
// amounts; an item the model lacks counts as 0. The warning gives the
// description in the run's language, the items and the amounts.
TEST(Identidades, TheWarningNamesEachBrokenIdentityItsItemsAndAmounts) {
  // The amounts expected below, such as 74.500,00, depend on these separators; the earlier ones
  // are kept to be restored.
  const Separadores anteriores = FijarSeparadoresRegionales(kSeparadoresEspanoles);
  pruebas::GuionInstalado ui;
  // The warning's heading comes from the message server, so one loaded with test texts is
  // registered before anything asks for it.
  colAplicacion = std::make_shared<Coleccion>();
  auto men = std::make_shared<clsGesMSG>();
  pruebas::CargarTextos(*men, pruebas::kMensajesPrueba);
  tarvo::Registrar(men, claves::kMensajes);
  // The first differs, 74.500,00 against 81.500,00. The second holds, as 7,00 - 2,00 is 5,00. The
  // third gives 5,00 against 7,00, since item 99 has no amount.
  std::vector<Identidad> identidades = {
      {1, "TOTAL ACTIVO = TOTAL PASIVO", "AKTIBOA = PASIBOA", {{1900, false}}, {{2900, false}}},
      {2, "Cuadra", "Bat dator", {{10, false}}, {{11, false}, {12, true}}},
      {3,
       "Con una partida ausente",
       "Partida bat falta",
       {{10, false}},
       {{11, false}, {99, false}}},
  };
  const ValoresPartidas valores = {{1900, Importe::DeCentimos(7'450'000)},
                                   {2900, Importe::DeCentimos(8'150'000)},
                                   {10, Importe::DeCentimos(500)},
                                   {11, Importe::DeCentimos(700)},
                                   {12, Importe::DeCentimos(200)}};
  const auto fallos = Incumplidas(identidades, valores);
  ASSERT_EQ(fallos.size(), 2u);
  // Compares addresses, not contents: each result must point into the very list that was passed
  // in.
  EXPECT_EQ(fallos[0].identidad, &identidades[0]);
  EXPECT_EQ(fallos[1].identidad, &identidades[2]);
  EXPECT_EQ(fallos[1].derecha, Importe::DeCentimos(700));
  EXPECT_EQ(PartidasAusentes(identidades[2], valores), std::vector<std::int32_t>{99});

  AvisarIdentidades(fallos, Idioma::Euskera);
  ASSERT_EQ(ui.guion.cajas.size(), 1u);
  EXPECT_EQ(ui.guion.cajas[0].titulo, "Zelveria");
  // The local variable ui does not hide the namespace here, because a name before :: is looked up
  // without regard to variables.
  EXPECT_EQ(ui.guion.cajas[0].icono, ui::Icono::Advertencia);
  // The absent item 99 is still written in its side, though it adds nothing to the 7,00.
  EXPECT_EQ(ui.guion.cajas[0].texto, pruebas::TextoDe("37", "F_PGC") +
                                         "\nAKTIBOA = PASIBOA"
                                         "\n  1900 = 74.500,00"
                                         "\n  2900 = 81.500,00"
                                         "\nPartida bat falta"
                                         "\n  10 = 5,00"
                                         "\n  11 + 99 = 7,00");
  AvisarIdentidades({}, Idioma::Euskera);  // nothing to say: no box
  EXPECT_EQ(ui.guion.cajas.size(), 1u);
  LiberarAplicacion();
  FijarSeparadoresRegionales(anteriores);
}

}  // namespace
}  // namespace tarvo
