/*
 * Checks the loading of the account master against small databases written for each case, and
 * finally against the delivered write database. A test fills the table, registers the database
 * under the write key, runs the load and then looks at the result, the accounts held and the boxes
 * recorded in `ui.guion.cajas`. Registration has to come before the load, which takes no database
 * argument and finds it through the application registry.
 */
#include "formula/CargarMaestroPGC.h"

#include <gtest/gtest.h>

#include "db/clsInterfazDAO.h"
#include "formula/PruebasFormula.h"
#include "testing/Pruebas.h"
#include "testing/PruebasBase.h"

namespace tarvo {
namespace {

// Spelled out again because the loader keeps its title in a constant local to the function; a
// change there must be made here too.
constexpr const char* kTitulo = "Funciones generales de colecciones:booCargarMaestroPGC";

// A master table without its key, so that it can hold the rows a damaged
// database might.
constexpr const char* kTabla = "CREATE TABLE [MAESTRO PGC] (MODELO INTEGER, PARTIDA, SIGNO TEXT);";

class CargaMaestro : public testing::Test {
 protected:
  // Registers "BDE" on a new database holding `sql`.
  void Base(const std::string& sql) {
    std::string ruta = carpeta / "escritura.db";
    pruebas::CrearBase(ruta, sql);
    bde = std::make_shared<clsInterfazDAO>();
    bde->dtbDataBase(db::BaseDatos::Abrir(ruta, false, false));
    tarvo::Registrar(bde, claves::kBaseEscritura);
  }

  // Members are destroyed in reverse order, so the folder outlives the registry and `bde`, which
  // hold the database opened inside it.
  pruebas::DirectorioTemporal carpeta;
  pruebas::GuionInstalado ui;
  pruebas::RegistroFormula registro;
  std::shared_ptr<clsInterfazDAO> bde;
  clsMaestro maestro;
};

TEST_F(CargaMaestro, LoadsTheAccountsOfTheModelWithTheirSignFlags) {
  // Seven rows, six of them for model 200: account 160 belongs to 201 and must be left out. ' s '
  // counts as "S" only after trimming and upper-casing.
  Base(std::string(kTabla) +
       "INSERT INTO [MAESTRO PGC] VALUES (200, 129, 'S'), (200, 100, 'N'), (200, 133, ' s '),"
       " (200, 140, ''), (200, 150, NULL), (201, 160, 'S'), (200, -5, 'S');");
  ASSERT_TRUE(booCargarMaestroPGC(maestro, Modelo::Ordinario));
  EXPECT_TRUE(ui.guion.cajas.empty());
  const auto& cuentas = maestro.colPartidas();
  ASSERT_EQ(cuentas.Count(), 6);
  EXPECT_EQ(*cuentas.Clave(1), "C-5");  // in account order
  EXPECT_EQ(*cuentas.Clave(6), "C150");
  EXPECT_EQ(cuentas.Sub("C129")->Texto("TIP"), "CUR");
  EXPECT_EQ(cuentas.Sub("C129")->Texto("DES"), "");
  struct Caso {
    std::int32_t cuenta;
    // 160 is expected false although its row says 'S', since an account that was not loaded admits
    // no sign.
    bool admite;
  } casos[] = {{129, true},  {100, false}, {133, true}, {140, false},
               {150, false}, {160, false}, {-5, true}};
  for (const auto& c : casos) EXPECT_EQ(maestro.booAdmiteSigno(c.cuenta), c.admite) << c.cuenta;
}

TEST_F(CargaMaestro, AModelWithoutRowsLoadsAnEmptyMaster) {
  Base(std::string(kTabla) + "INSERT INTO [MAESTRO PGC] VALUES (201, 129, 'S');");
  ASSERT_TRUE(booCargarMaestroPGC(maestro, Modelo::Ordinario));
  EXPECT_EQ(maestro.colPartidas().Count(), 0);
  // With no account 129 in the master no sign is admitted, so -300 comes back as 300.
  EXPECT_EQ(maestro.curNormalizarSigno(129, Importe::DeUnidades(-300)), Importe::DeUnidades(300));
}

TEST_F(CargaMaestro, ADuplicateAccountEndsTheLoadWithFalse) {
  Base(std::string(kTabla) +
       "INSERT INTO [MAESTRO PGC] VALUES (200, 100, 'S'), (200, 129, 'S'), (200, 129, 'N'),"
       " (200, 4300, 'S');");
  EXPECT_FALSE(booCargarMaestroPGC(maestro, Modelo::Ordinario));
  // Just one box, the master's own: the loader leaves its loop by returning, not by raising, so it
  // adds none under its title.
  ASSERT_EQ(ui.guion.cajas.size(), 1u);
  EXPECT_EQ(ui.guion.cajas[0].titulo, "Maestro:booAddPartida");
  EXPECT_EQ(maestro.colPartidas().Count(), 2);  // reading stopped there
  // 4300 has 'S' in its row, so false here shows that it was never added.
  EXPECT_FALSE(maestro.booAdmiteSigno(4300));
}

TEST_F(CargaMaestro, FaultsAreShownAndMakeTheLoadFail) {
  struct Caso {
    const char* nombre;
    std::string sql;  // empty: no open database behind "BDE"
    std::string texto;
  } casos[] = {
      {"not a number", std::string(kTabla) + "INSERT INTO [MAESTRO PGC] VALUES (200, 'x', 'S');",
       Fallo::TiposNoCoinciden().Descripcion()},
      {"null account", std::string(kTabla) + "INSERT INTO [MAESTRO PGC] VALUES (200, NULL, 'S');",
       Fallo::NullNoValido().Descripcion()},
      {"no table", "CREATE TABLE OTRA (A);", "no existe la tabla MAESTRO PGC"},
      {"closed", "", "Variable de objeto o bloque With no establecido"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    ui.guion.cajas.clear();
    if (colAplicacion->Existe(claves::kBaseEscritura))
      colAplicacion->Remove(claves::kBaseEscritura);
    // Each case creates its tables anew, so the file of the previous one must go; on the first
    // pass there is none and `remove` merely returns false.
    std::filesystem::remove(carpeta / "escritura.db");
    if (c.sql.empty()) {
      // Here the key exists but its object holds no database, so the loader raises
      // `Fallo::SinObjeto` itself before any query.
      tarvo::Registrar(std::make_shared<clsInterfazDAO>(), claves::kBaseEscritura);
    } else {
      Base(c.sql);
    }
    clsMaestro nuevo;
    EXPECT_FALSE(booCargarMaestroPGC(nuevo, Modelo::Ordinario));
    ASSERT_EQ(ui.guion.cajas.size(), 1u);
    EXPECT_EQ(ui.guion.cajas[0].icono, ui::Icono::Informacion);
    EXPECT_EQ(ui.guion.cajas[0].titulo, kTitulo);
    EXPECT_EQ(ui.guion.cajas[0].texto, c.texto);
  }
}

// Unlike the "closed" case above, the key itself is absent, so the lookup fails first and the text
// shown is a different one.
TEST_F(CargaMaestro, WithoutTheWriteDatabaseRegisteredTheLoadFails) {
  EXPECT_FALSE(booCargarMaestroPGC(maestro, Modelo::Ordinario));
  ASSERT_EQ(ui.guion.cajas.size(), 1u);
  EXPECT_EQ(ui.guion.cajas[0].titulo, kTitulo);
  EXPECT_EQ(ui.guion.cajas[0].texto, Fallo::ArgumentoNoValido().Descripcion());
}

TEST_F(CargaMaestro, TheDeliveredWriteDatabaseLoadsForBothModels) {
  bde = std::make_shared<clsInterfazDAO>();
  bde->dtbDataBase(db::BaseDatos::Abrir(TARVO_TEST_BIN_DIR "/TARVO_ESCRITURA.db", false, true));
  tarvo::Registrar(bde, claves::kBaseEscritura);
  for (Modelo modelo : {Modelo::Ordinario, Modelo::Simplificado}) {
    SCOPED_TRACE(Codigo(modelo));
    // A new master for each model: an account present in both would otherwise be refused as a
    // duplicate.
    clsMaestro delModelo;
    EXPECT_TRUE(booCargarMaestroPGC(delModelo, modelo));
    EXPECT_GT(delModelo.colPartidas().Count(), 0);
  }
  EXPECT_TRUE(ui.guion.cajas.empty());
}

}  // namespace
}  // namespace tarvo
