/*
 * Runs the message server against small database files: load, look up by group, code and language,
 * then compare the texts and the boxes shown. The scripted interface records the boxes, so tests
 * can also expect silence. A load of all groups tries one ordered query first and, if that fails,
 * goes without a box to the longer route, which reports the fault. The last two tests fill and
 * release the global application registry themselves.
 */
#include "messages/clsGesMSG.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Aplicacion.h"
#include "messages/ClavesMensaje.h"
#include "testing/Pruebas.h"
#include "testing/PruebasBase.h"

namespace tarvo {
namespace {

using pruebas::CrearBase;
using pruebas::DirectorioTemporal;
using pruebas::GuionInstalado;

// Code 1 stands in both MAIN and O'G, since a code is unique only within its group; the doubled
// quote is how SQL writes the name O'G. L1 has a NULL Basque text to tell an empty message from a
// missing one.
constexpr const char* kFilas = R"sql(
INSERT INTO T_MENSAJES VALUES ('MAIN', '1', 'No se ha podido leer el fichero.', 'Ezin izan da fitxategia irakurri.');
INSERT INTO T_MENSAJES VALUES ('F_PGC', '31', ' Cuenta no válida: ', ' Kontu baliogabea: ');
INSERT INTO T_MENSAJES VALUES ('F_PGC', 'L1', 'Modelo', NULL);
INSERT INTO T_MENSAJES VALUES ('F_REL', '2', 'Fórmula', 'Formula');
INSERT INTO T_MENSAJES VALUES ('O''G', '1', 'Comilla', 'Komatxoa');
)sql";

class clsGesMSGTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CrearBase(ruta_, pruebas::EsquemaEntregado("bdl") + kFilas);
    dtb_ = db::BaseDatos::Abrir(ruta_, false, true);
    men_.strTabla = "T_MENSAJES";
    men_.strCampoCodigo = "NDX";
    men_.strCampoCas = "CAS";
    men_.strCampoEus = "EUS";
    men_.strCampoGrupo = "GRP";
  }

  GuionInstalado ui_;
  DirectorioTemporal dir_;
  // Members are built in this order and destroyed in reverse: dir_ must exist before ruta_ is made
  // from it, and dtb_ drops its hold on the database before dir_ goes.
  std::string ruta_ = dir_ / "lectura.db";
  db::BaseDatosPtr dtb_;
  clsGesMSG men_;
};

TEST_F(clsGesMSGTest, GivesEveryTextInTheRunsLanguageWithoutRegardToCase) {
  ASSERT_TRUE(men_.booCargarGrupo(dtb_, ""));
  struct Caso {
    const char* idioma;
    const char* grupo;
    const char* codigo;
    const char* texto;
  } casos[] = {
      {"C", "MAIN", "1", "No se ha podido leer el fichero."},
      {"E", "main", "1", "Ezin izan da fitxategia irakurri."},
      {"e", "Main", "1", "Ezin izan da fitxategia irakurri."},  // the letter without case too
      {"C", "f_pgc", "31", " Cuenta no válida: "},
      {"E", "F_PGC", "31", " Kontu baliogabea: "},
      {"C", "F_pgc", "l1", "Modelo"},
      {"E", "F_PGC", "L1", ""},  // NULL Basque text: empty, no box
      {"E", "F_REL", "2", "Formula"},
      {"C", "o'g", "1", "Comilla"},
  };
  for (const auto& c : casos) {
    men_.strIdioma = c.idioma;
    EXPECT_EQ(men_.strMensaje(c.codigo, c.grupo), c.texto) << c.grupo << " " << c.codigo;
  }
  EXPECT_TRUE(ui_.guion.cajas.empty());
}

TEST_F(clsGesMSGTest, AMissingMessageShowsItsBoxAndGivesEmpty) {
  ASSERT_TRUE(men_.booCargarGrupo(dtb_, ""));
  // Codes compare as text, so 031 is not 31; NADA is no group; X is no language, though MAIN 1 is
  // loaded; no row has the empty code. X gets the Castilian wording because the Basque one is
  // chosen for E alone.
  struct Caso {
    const char* idioma;
    const char* grupo;
    const char* codigo;
    const char* caja;
  } casos[] = {
      {"C", "F_PGC", "031",
       "No se pudo encontrar el mensaje '031' en el idioma 'C'. Falta en el grupo F_PGC de la "
       "tabla de mensajes."},
      {"E", "NADA", "1",
       "Ez da aurkitu '1' mezua 'E' hizkuntzan. Mezuen taulako NADA taldean falta da."},
      {"X", "MAIN", "1",
       "No se pudo encontrar el mensaje '1' en el idioma 'X'. Falta en el grupo MAIN de la tabla "
       "de mensajes."},
      {"C", "MAIN", "",
       "No se pudo encontrar el mensaje '' en el idioma 'C'. Falta en el grupo MAIN de la tabla "
       "de mensajes."},
  };
  for (const auto& c : casos) {
    ui_.guion.cajas.clear();
    men_.strIdioma = c.idioma;
    EXPECT_EQ(men_.strMensaje(c.codigo, c.grupo), "");
    ASSERT_EQ(ui_.guion.cajas.size(), 1u);
    EXPECT_EQ(ui_.guion.cajas[0].texto, c.caja);
    EXPECT_EQ(ui_.guion.cajas[0].titulo, "TARVO");
    EXPECT_EQ(ui_.guion.cajas[0].icono, ui::Icono::Informacion);
  }
}

TEST_F(clsGesMSGTest, ANamedGroupGetsItsMessagesOnlyAndItsNameCannotChangeTheQuery) {
  ASSERT_TRUE(men_.booCargarGrupo(dtb_, "F_REL"));
  // The group list comes from a query without a filter, the messages from one limited to F_REL.
  EXPECT_EQ(men_.colMensajes->Grupos(), 4u);  // every group, empty but the named one
  EXPECT_EQ(men_.colMensajes->Mensajes(), 1u);
  EXPECT_EQ(men_.strMensaje("2", "F_REL"), "Fórmula");

  ASSERT_TRUE(men_.booCargarGrupo(dtb_, "O'G"));
  EXPECT_EQ(men_.strMensaje("1", "O'G"), "Comilla");
  // A successful load replaces the whole table, so the F_REL message loaded before is gone.
  EXPECT_EQ(men_.colMensajes->Mensajes("F_REL"), 0u);

  // Read as SQL, the quotes in this name would make the condition true for every row; kept as text
  // it matches no group, so the load succeeds with four empty groups.
  ASSERT_TRUE(men_.booCargarGrupo(dtb_, "X' OR '1'='1"));
  EXPECT_EQ(men_.colMensajes->Grupos(), 4u);
  EXPECT_EQ(men_.colMensajes->Mensajes(), 0u);
  EXPECT_TRUE(ui_.guion.cajas.empty());
}

TEST_F(clsGesMSGTest, FailedLoadsKeepThePreviousTexts) {
  ASSERT_TRUE(men_.booCargarGrupo(dtb_, ""));
  // The same group and code twice (the table lacks its key here).
  const std::string doble = dir_ / "doble.db";
  CrearBase(doble,
            "CREATE TABLE T_MENSAJES (GRP TEXT, NDX TEXT, CAS TEXT, EUS TEXT);"
            "INSERT INTO T_MENSAJES VALUES ('MAIN', '1', 'uno', 'bat'), ('MAIN', '1', 'otro', "
            "'beste');");
  // The single query meets the duplicate first and gives up without a box; the longer route meets
  // it again and shows it, hence exactly one box. Its empty title tells it from a query fault,
  // titled booBAS_CargarColeccion.
  EXPECT_FALSE(men_.booCargarGrupo(db::BaseDatos::Abrir(doble, false, true), ""));
  ASSERT_EQ(ui_.guion.cajas.size(), 1u);
  EXPECT_EQ(ui_.guion.cajas[0].titulo, "");
  EXPECT_EQ(ui_.guion.cajas[0].texto,
            "Esta clave ya está asociada a un elemento de esta colección");

  struct Caso {
    const char* nombre;
    std::string clsGesMSG::*campo;
    const char* valor;
    const char* caja;
  } casos[] = {
      {"no group column", &clsGesMSG::strCampoGrupo, "",
       "error de sintaxis en la instrucción SQL, cerca de \"FROM\""},
      {"unknown table", &clsGesMSG::strTabla, "MENSAJES", "no existe la tabla MENSAJES"},
      {"unknown column", &clsGesMSG::strCampoEus, "DES_EUS", "no existe la columna DES_EUS"},
  };
  // The first two faults stop the load at its query for the groups. The wrong Basque column passes
  // that query and fails at the one for the texts, when the new table already has its groups.
  for (const auto& c : casos) {
    ui_.guion.cajas.clear();
    clsGesMSG mal;
    // The loaded table is shared, not copied, so comparing the pointers later shows whether the
    // failed load replaced it.
    mal.colMensajes = men_.colMensajes;
    // The class cannot be copied, so the good settings are carried over one by one; the wrong
    // value must be set after this loop, which would overwrite it.
    for (auto campo : {&clsGesMSG::strTabla, &clsGesMSG::strCampoCodigo, &clsGesMSG::strCampoCas,
                       &clsGesMSG::strCampoEus, &clsGesMSG::strCampoGrupo})
      mal.*campo = men_.*campo;
    mal.*(c.campo) = c.valor;
    EXPECT_FALSE(mal.booCargarGrupo(dtb_, "")) << c.nombre;
    ASSERT_EQ(ui_.guion.cajas.size(), 1u) << c.nombre;
    EXPECT_EQ(ui_.guion.cajas[0].titulo, "booBAS_CargarColeccion");
    EXPECT_EQ(ui_.guion.cajas[0].texto, c.caja);
    EXPECT_EQ(mal.colMensajes, men_.colMensajes);
  }
  ui_.guion.cajas.clear();
  EXPECT_EQ(men_.strMensaje("1", "MAIN"), "No se ha podido leer el fichero.");
  EXPECT_TRUE(ui_.guion.cajas.empty());
}

TEST_F(clsGesMSGTest, AGroupSpelledInTwoCasesIsOneGroup) {
  // A table whose columns tell letter case apart.
  const std::string casos = dir_ / "casos.db";
  CrearBase(casos,
            "CREATE TABLE T_MENSAJES (GRP TEXT, NDX TEXT, CAS TEXT, EUS TEXT);"
            "INSERT INTO T_MENSAJES VALUES ('MAIN', '1', 'uno', 'bat'), ('main', '2', 'dos', "
            "'bi');");
  ASSERT_TRUE(men_.booCargarGrupo(db::BaseDatos::Abrir(casos, false, true), ""));
  ASSERT_EQ(men_.colMensajes->Grupos(), 1u);
  EXPECT_EQ(men_.colMensajes->NombreGrupo(0), "MAIN");
  EXPECT_EQ(men_.strMensaje("1", "Main") + men_.strMensaje("2", "MAIN"), "unodos");
  EXPECT_TRUE(ui_.guion.cajas.empty());

  // The same code under both spellings is the same message twice.
  CrearBase(casos, "INSERT INTO T_MENSAJES VALUES ('Main', '2', 'otro', 'beste');");
  // The insert ran on the file made above, so main 2 and Main 2 now meet in one group and the
  // second finds its code taken.
  EXPECT_FALSE(men_.booCargarGrupo(db::BaseDatos::Abrir(casos, false, true), ""));
  ASSERT_EQ(ui_.guion.cajas.size(), 1u);
  EXPECT_EQ(ui_.guion.cajas[0].texto,
            "Esta clave ya está asociada a un elemento de esta colección");
}

// A window of tagged controls; a control with `sin_texto` has no caption.
class VentanaFalsa final : public ui::VentanaEtiquetada {
 public:
  struct Control {
    std::string etiqueta;
    std::string texto;
    bool sin_texto = false;
  };
  void PonerTitulo(const std::string& titulo) override { this->titulo = titulo; }
  int NumeroControles() const override { return static_cast<int>(controles.size()); }
  std::string Etiqueta(int i) const override {
    return controles[static_cast<std::size_t>(i)].etiqueta;
  }
  void PonerTexto(int i, const std::string& texto) override {
    auto& c = controles[static_cast<std::size_t>(i)];
    if (c.sin_texto) throw Fallo(438, "El objeto no admite esta propiedad o método");
    c.texto = texto;
  }

  std::string titulo = "sin tocar";
  std::vector<Control> controles;
};

TEST_F(clsGesMSGTest, CargarMensajesFillsCaptionsByTag) {
  ASSERT_TRUE(men_.booCargarGrupo(dtb_, ""));
  VentanaFalsa ventana;
  // The first letter of a tag is dropped: T31 asks for 31, and Ll1 for l1, which finds L1. An
  // empty tag is skipped. Bl1 finds its text but the control refuses it, and the loop goes on. L
  // leaves the empty code and L99 leaves 99, both missing, so two captions are emptied and two
  // boxes appear in control order.
  ventana.controles = {{"T31", "x"},        {"", "sin etiqueta"}, {"Bl1", "x", true},
                       {"Ll1", "[Modelo]"}, {"L", "x"},           {"L99", "x"}};
  men_.CargarMensajes(ventana, "", "f_pgc");
  EXPECT_EQ(ventana.titulo, "sin tocar");
  EXPECT_EQ(ventana.controles[0].texto, " Cuenta no válida: ");
  EXPECT_EQ(ventana.controles[1].texto, "sin etiqueta");
  EXPECT_EQ(ventana.controles[3].texto, "Modelo");
  EXPECT_EQ(ventana.controles[4].texto, "");
  EXPECT_EQ(ventana.controles[5].texto, "");
  ASSERT_EQ(ui_.guion.cajas.size(), 2u);
  EXPECT_EQ(
      ui_.guion.cajas[0].texto.rfind("No se pudo encontrar el mensaje '' en el idioma 'C'.", 0),
      0u);
  EXPECT_EQ(
      ui_.guion.cajas[1].texto.rfind("No se pudo encontrar el mensaje '99' en el idioma 'C'.", 0),
      0u);

  men_.strIdioma = "E";
  // The controls' tags are looked up in F_REL too, where none has a message; only the title is
  // checked here.
  men_.CargarMensajes(ventana, "2", "F_REL");
  EXPECT_EQ(ventana.titulo, "Formula");
}

TEST_F(clsGesMSGTest, MensajeAsksTheRegisteredServer) {
  ASSERT_TRUE(men_.booCargarGrupo(dtb_, ""));
  // The registry takes a shared pointer, so a second server is made for it and borrows the table
  // the fixture's server loaded.
  auto men = std::make_shared<clsGesMSG>();
  men->colMensajes = men_.colMensajes;
  men->strIdioma = "E";
  colAplicacion = std::make_shared<Coleccion>();
  tarvo::Registrar(men, claves::kMensajes);
  EXPECT_EQ(Mensaje(mensajes::kMainFalloEntrada), "Ezin izan da fitxategia irakurri.");
  LiberarAplicacion();
  EXPECT_THROW(Mensaje(mensajes::kMainFalloEntrada), Fallo);
}

// A message the program added itself, asked of a read database that lacks
// its row (a caller's own, with the messages the system always had): the
// program's own text in the server's language, without a box. A row for
// it, when there is one, is the text; a message without a text of its own
// still shows the missing message's box.
TEST_F(clsGesMSGTest, AMessageTheProgramAddedFallsBackToItsOwnTextWhenTheRowIsMissing) {
  // Nothing is loaded into this server: its table starts empty, so the first lookups fail and the
  // key's own texts are used.
  auto men = std::make_shared<clsGesMSG>();
  colAplicacion = std::make_shared<Coleccion>();
  tarvo::Registrar(men, claves::kMensajes);
  for (const char* idioma : {"C", "e"}) {
    men->strIdioma = idioma;
    EXPECT_EQ(Mensaje(mensajes::kPgcModeloSinPartidas),
              idioma[0] == 'C' ? "La base de datos de escritura no tiene ninguna partida del modelo"
                               : "Idazketa-datu-baseak ez du eredu honen partidarik:");
  }
  EXPECT_TRUE(ui_.guion.cajas.empty());

  // Grupo has to add F_PGC first, as the table has no groups yet and Anadir needs a valid
  // position. The language is still e from the loop, so the Basque text is expected before the
  // Castilian one.
  men->colMensajes->Anadir(men->colMensajes->Grupo("F_PGC"), "40",
                           {"del llamador", "deitzailearena"});
  EXPECT_EQ(Mensaje(mensajes::kPgcModeloSinPartidas), "deitzailearena");
  men->strIdioma = "C";
  EXPECT_EQ(Mensaje(mensajes::kPgcModeloSinPartidas), "del llamador");

  EXPECT_EQ(Mensaje(mensajes::kPgcEntradaLinea), "");
  ASSERT_EQ(ui_.guion.cajas.size(), 1u);
  EXPECT_EQ(ui_.guion.cajas[0].texto,
            "No se pudo encontrar el mensaje '33' en el idioma 'C'. Falta en el grupo F_PGC de la "
            "tabla de mensajes.");
  LiberarAplicacion();
}

}  // namespace
}  // namespace tarvo
