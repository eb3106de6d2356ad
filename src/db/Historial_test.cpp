// The history kept by the write database's triggers, the schema version
// brought in at a writable open, and the programs' own writes.
#include "db/Historial.h"

#include <gtest/gtest.h>

#include "core/Fallo.h"
#include "db/BaseDatos.h"
#include "testing/PruebasBase.h"

namespace tarvo::historial {
namespace {

using pruebas::ConsultarSql;
using pruebas::DirectorioTemporal;
using pruebas::EjecutarSql;

// Each test starts from a new file with three CORRESPONDENCIA rows and no history tables. Entradas
// and ConsultarSql work from the path and not from a test's open handle, so they see what was
// committed.
class Historial : public testing::Test {
 protected:
  Historial() { pruebas::CrearBase(ruta, pruebas::kEsquemaEscritura); }
  db::BaseDatosPtr Abrir(bool solo_lectura = false) {
    return db::BaseDatos::Abrir(ruta, false, solo_lectura);
  }
  db::BaseDatosPtr AbrirActualizada() {
    db::BaseDatosPtr base = Abrir();
    std::string error;
    EXPECT_TRUE(booActualizarEsquema(*base, error)) << error;
    return base;
  }
  // Each entry as "CAMBIO PARTIDA QUIEN ORIGEN antes|despues" of the formula.
  std::vector<std::string> Entradas() {
    std::vector<std::string> entradas;
    for (const auto& f :
         ConsultarSql(ruta,
                      "SELECT CAMBIO, PARTIDA, QUIEN, ORIGEN, CALCULO_ANTES, CALCULO_DESPUES, "
                      "FICHERO FROM TARVO_HISTORIAL ORDER BY ID")) {
      // NULLs get visible marks: "-" for no item, "?" for an unknown author, "NULL" for no
      // formula. The file name is appended only when there is one.
      entradas.push_back(f[0].value_or("") + " " + f[1].value_or("-") + " " + f[2].value_or("?") +
                         " " + f[3].value_or("") + " " + f[4].value_or("NULL") + "|" +
                         f[5].value_or("NULL") + (f[6] ? " " + *f[6] : ""));
    }
    return entradas;
  }
  // Must stay declared before ruta, which is built from it; members are initialised in declaration
  // order.
  DirectorioTemporal dir;
  const std::string ruta = dir / "e.db";
};

TEST_F(Historial, AnOldDatabaseGainsTheTablesOnceAndKeepsItsRows) {
  // Taken before the upgrade, to compare the items' rows with those found after it.
  const auto filas = ConsultarSql(ruta, "SELECT * FROM CORRESPONDENCIA ORDER BY CONTADOR");
  {
    db::BaseDatosPtr base = Abrir();
    EXPECT_EQ(VersionEsquema(*base), 0);
    EXPECT_FALSE(TieneHistorial(*base));
    std::string error;
    ASSERT_TRUE(booActualizarEsquema(*base, error)) << error;
    EXPECT_EQ(VersionEsquema(*base), kVersionEsquema);
    EXPECT_TRUE(TieneHistorial(*base));
  }
  EXPECT_EQ(ConsultarSql(ruta, "SELECT * FROM CORRESPONDENCIA ORDER BY CONTADOR"), filas);
  // Adding the tables is no change of an item.
  EXPECT_TRUE(Entradas().empty());
  // A second open finds them there and writes nothing.
  const std::string antes = pruebas::LeerFichero(ruta);
  {
    // The handle lives only in this block, so the file is compared once this connection is
    // finished with it.
    db::BaseDatosPtr base = Abrir();
    std::string error;
    ASSERT_TRUE(booActualizarEsquema(*base, error)) << error;
  }
  EXPECT_EQ(pruebas::LeerFichero(ruta), antes);
}

TEST_F(Historial, AReadOnlyOpenCannotBringTheSchemaInAndLeavesTheFileAlone) {
  const std::string antes = pruebas::LeerFichero(ruta);
  {
    db::BaseDatosPtr base = Abrir(true);
    std::string error;
    // The version is still 0, so the upgrade is tried and fails for lack of write access.
    // LeerHistorial then finds no table and returns nothing.
    EXPECT_FALSE(booActualizarEsquema(*base, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(LeerHistorial(*base, Modelo::Ordinario).empty());
  }
  EXPECT_EQ(pruebas::LeerFichero(ruta), antes);
}

TEST_F(Historial, EveryWriteOfAnotherClientIsRecordedWithWhoUnknown) {
  // The returned handle is dropped at once; only the schema left in the file is needed, since the
  // writes below use a connection of their own.
  AbrirActualizada();
  // As a plain sqlite3 client would write: no session of the programs.
  ASSERT_EQ(EjecutarSql(ruta,
                        "UPDATE CORRESPONDENCIA SET CALCULO='+100+1' WHERE MODELO=200 AND "
                        "PARTIDA=101;"
                        "UPDATE CORRESPONDENCIA SET CALCULO=CALCULO WHERE MODELO=200;"
                        "INSERT INTO CORRESPONDENCIA (MODELO, PARTIDA, CALCULO) VALUES (200, 103, "
                        "'7');"
                        "DELETE FROM CORRESPONDENCIA WHERE MODELO=201;"
                        "UPDATE CORRESPONDENCIA SET PARTIDA=104 WHERE MODELO=200 AND PARTIDA=103;"),
            "");
  // The update that changes nothing is not recorded; a renumbered item is
  // the old one removed and the new one added.
  EXPECT_EQ(Entradas(), (std::vector<std::string>{
                            "CAMBIO 101 ? OTRO +100|+100+1",
                            "ALTA 103 ? OTRO NULL|7",
                            "BAJA 101 ? OTRO +100-101|NULL",
                            "BAJA 103 ? OTRO 7|NULL",
                            "ALTA 104 ? OTRO NULL|7",
                        }));
  // Of the five entries only the first is item 101 of this model: the BAJA of 101 belongs to model
  // 201, and the others are items 103 and 104.
  const auto entradas = LeerHistorial(*Abrir(true), Modelo::Ordinario, 101);
  ASSERT_EQ(entradas.size(), 1u);
  // The blanks around the text are kept as stored, and the NULL Basque text comes back as nullopt,
  // not as "".
  EXPECT_EQ(entradas[0].antes.des_cas, "  Activo  ");
  EXPECT_EQ(entradas[0].antes.des_eus, std::nullopt);
  EXPECT_EQ(entradas[0].despues.calculo, "+100+1");
  // Ten characters of date, the T, eight of time and the Z make 20.
  EXPECT_EQ(entradas[0].cuando.size(), 20u) << entradas[0].cuando;  // 2027-01-04T09:30:00Z
  EXPECT_EQ(entradas[0].cuando.back(), 'Z');
}

TEST_F(Historial, AWriteOfTheProgramsSaysWhoAndFromWhereAndLeavesNoSession) {
  db::BaseDatosPtr base = AbrirActualizada();
  {
    // The quote and the non-ASCII letter show that the file name reaches the table intact as a
    // bound value.
    Escritura escritura(*base, Origen::Importar, "a\u00f1o'2027.tsv");
    base->Ejecutar("UPDATE CORRESPONDENCIA SET CALCULO='+9' WHERE MODELO=201");
    escritura.Confirmar();
  }
  // A user without a login name is stored as NULL, which Entradas shows as "?".
  const std::string quien = Usuario().empty() ? "?" : Usuario();
  EXPECT_EQ(Entradas(), (std::vector<std::string>{"CAMBIO 101 " + quien +
                                                  " IMPORTAR +100-101|+9 a\u00f1o'2027.tsv"}));
  EXPECT_TRUE(ConsultarSql(ruta, "SELECT * FROM TARVO_SESION").empty());
  // A later plain write is another client's again.
  ASSERT_EQ(EjecutarSql(ruta, "UPDATE CORRESPONDENCIA SET CALCULO='+8' WHERE MODELO=201"), "");
  // The formula before is '+9', which the confirmed write left. The origin is OTRO although base
  // is still open, because the session row went with its transaction.
  EXPECT_EQ(Entradas().back(), "CAMBIO 101 ? OTRO +9|+8");
}

TEST_F(Historial, AWriteNotConfirmedLeavesNothingBehind) {
  db::BaseDatosPtr base = AbrirActualizada();
  const auto filas = ConsultarSql(ruta, "SELECT * FROM CORRESPONDENCIA ORDER BY CONTADOR");
  {
    // Never confirmed, so the closing brace rolls it back.
    Escritura escritura(*base, Origen::Ventana);
    base->Ejecutar("UPDATE CORRESPONDENCIA SET CALCULO='+9' WHERE MODELO=201");
    // Item 101 of model 201 exists already and the unique index refuses a second. Only this
    // statement fails: the UPDATE before it is still pending, and it is the destructor that must
    // undo it.
    EXPECT_THROW(base->Ejecutar("INSERT INTO CORRESPONDENCIA (MODELO, PARTIDA) VALUES (201, 101)"),
                 Fallo);
  }
  EXPECT_EQ(ConsultarSql(ruta, "SELECT * FROM CORRESPONDENCIA ORDER BY CONTADOR"), filas);
  EXPECT_TRUE(Entradas().empty());
  EXPECT_TRUE(ConsultarSql(ruta, "SELECT * FROM TARVO_SESION").empty());
}

TEST_F(Historial, AWriterThatMustWaitForAnotherProgramSaysSoFirst) {
  db::BaseDatosPtr base = AbrirActualizada();
  db::BaseDatosPtr otro = Abrir();
  // Holds the write lock during the whole constructor below, so both of its BEGIN attempts fail,
  // the second after the full wait.
  otro->Ejecutar("BEGIN IMMEDIATE");
  int avisos = 0;
  // The notice comes between the two attempts, hence exactly one call before the fault.
  EXPECT_THROW(Escritura(*base, Origen::Casos, {}, [&] { ++avisos; }), Fallo);
  EXPECT_EQ(avisos, 1);
  otro->Ejecutar("ROLLBACK");
  // Free again: no wait, nothing said.
  Escritura escritura(*base, Origen::Casos, {}, [&] { ++avisos; });
  escritura.Confirmar();
  // The count stays at 1 because the attempt without a wait got the lock.
  EXPECT_EQ(avisos, 1);
}

}  // namespace
}  // namespace tarvo::historial
