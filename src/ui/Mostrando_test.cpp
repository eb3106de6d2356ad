#include "ui/Mostrando.h"

#include <gtest/gtest.h>

#include "testing/Pruebas.h"

namespace tarvo {
namespace {

TEST(Mostrando, AFaultIsShownInAnInformationBoxTitledAsAsked) {
  pruebas::GuionInstalado ui;
  auto& guion = ui.guion;
  EXPECT_TRUE(Mostrando("M:P", [] {}));
  EXPECT_TRUE(guion.cajas.empty());
  EXPECT_FALSE(Mostrando("Maestro:booAddPartida", [] { throw Fallo::ClaveDuplicada(); }));
  ASSERT_EQ(guion.cajas.size(), 1u);
  EXPECT_EQ(guion.cajas[0].titulo, "Maestro:booAddPartida");
  EXPECT_EQ(guion.cajas[0].texto, "Esta clave ya está asociada a un elemento de esta colección");
  EXPECT_EQ(guion.cajas[0].icono, ui::Icono::Informacion);
  EXPECT_EQ(guion.cajas[0].botones, ui::Botones::Aceptar);
}

}  // namespace
}  // namespace tarvo
