#include "messages/ClavesMensaje.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "messages/clsGesMSG.h"
#include "testing/Pruebas.h"

namespace tarvo {
namespace {

TEST(ClavesMensaje, EveryKeyIsNamedOnce) {
  std::set<std::string> vistas;
  for (const auto& clave : mensajes::kTodas)
    EXPECT_TRUE(vistas.insert(std::string(clave.grupo) + "/" + clave.codigo).second)
        << clave.grupo << " " << clave.codigo;
}

// The read database delivered beside the program loads as the start-up loads
// it and has a text in both languages for every key the program asks for.
TEST(ClavesMensaje, DeliveredReadDatabaseHoldsEveryKeyInBothLanguages) {
  pruebas::GuionInstalado ui;
  auto dtb =
      db::BaseDatos::Abrir(std::string(TARVO_TEST_BIN_DIR) + "/TARVO_LECTURA.db", false, true);
  clsGesMSG men;
  men.UsarTablaMensajes("C");
  ASSERT_TRUE(men.booCargarGrupo(dtb, ""));
  for (const char* idioma : {"C", "E"}) {
    men.strIdioma = idioma;
    for (const auto& clave : mensajes::kTodas) {
      EXPECT_NE(men.strMensaje(clave.codigo, clave.grupo), "")
          << idioma << " " << clave.grupo << " " << clave.codigo;
      // A text of the program's own is the delivered row's: a read
      // database that lacks the row says what the delivered one says.
      if (clave.cas) {
        EXPECT_EQ(men.strMensaje(clave.codigo, clave.grupo),
                  idioma[0] == 'C' ? clave.cas : clave.eus)
            << idioma << " " << clave.grupo << " " << clave.codigo;
      }
    }
  }
  EXPECT_TRUE(ui.guion.cajas.empty());
}

// The messages added since the system's first message table (the identities'
// warnings, the damaged database, the amount beyond range, the window's
// newer texts, the compiler's faults) each carry a text of the program's own.
TEST(ClavesMensaje, TheMessagesTheProgramAddedHaveTextsOfItsOwn) {
  for (const ClaveMensaje& clave :
       {mensajes::kPgcIdentidadesIncumplidas, mensajes::kPgcIdentidadesIlegibles,
        mensajes::kPgcIdentidadesSinPartida, mensajes::kPgcModeloSinPartidas,
        mensajes::kPgcBaseDanada, mensajes::kPgcEntradaImporteFueraRango,
        mensajes::kPgcGuardarBloqueada, mensajes::kPgcBuscar, mensajes::kPgcBotonImprimir,
        mensajes::kRelPosicionFallo, mensajes::kRelFalloCaracterInicio,
        mensajes::kRelFalloFormulaLarga}) {
    EXPECT_TRUE(clave.cas && clave.eus) << clave.grupo << " " << clave.codigo;
  }
}

}  // namespace
}  // namespace tarvo
