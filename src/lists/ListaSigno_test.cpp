/*
 * Runs the sign list on a temporary write database that the fixture builds and checks the boxes
 * the scripted interface records. The cases cover a filled list, an empty one and a read that
 * faults.
 */
#include "lists/ListaSigno.h"

#include <gtest/gtest.h>

#include "core/Fallo.h"
#include "lists/PruebasListados.h"

namespace tarvo {
namespace {

class ListaSigno : public pruebas::RegistroListados {};

TEST_F(ListaSigno, ThreeAccountsFollowTheHeadingSeparatedByCommas) {
  // The row of 201 belongs to another model; were it not filtered out, the length check below
  // would fail.
  Base({}, {{200, 4300}, {200, 129}, {201, 5}, {200, 4750}});
  ListaPartidasConSigno(Modelo::Ordinario);
  ASSERT_EQ(ui.guion.cajas.size(), 1u);
  const std::string texto = ui.guion.cajas[0].texto;
  EXPECT_EQ(texto.substr(0, texto.find('\n')), "Cuentas que admiten signo:");
  EXPECT_EQ(texto.substr(texto.find('\n'), 2), "\n\r");
  // In the order the database gives them.
  const std::string lista = texto.substr(texto.find('\n') + 2);
  // Equal length and the three searches check the content without fixing the order, which the
  // query leaves open.
  EXPECT_EQ(lista.size(), std::string("129,4300,4750").size());
  for (const char* cuenta : {"129", "4300", "4750"}) {
    EXPECT_NE(lista.find(cuenta), std::string::npos) << lista;
  }
  EXPECT_EQ(lista.find(' '), std::string::npos);
  EXPECT_EQ(ui.guion.cajas[0].titulo, "Zelveria");
  EXPECT_EQ(ui.guion.cajas[0].icono, ui::Icono::Informacion);
}

TEST_F(ListaSigno, NoAccountForTheModelShowsOnlyTheNoAccountMessage) {
  Base({}, {{201, 5}});
  ListaPartidasConSigno(Modelo::Ordinario);
  ASSERT_EQ(ui.guion.cajas.size(), 1u);
  EXPECT_EQ(ui.guion.cajas[0].texto, "Ninguna cuenta admite signo");
}

TEST_F(ListaSigno, AFaultReadingTheAccountsIsShownUnderTheListsTitle) {
  // No write database is registered.
  EXPECT_EQ(strTextoPartidasConSigno(Modelo::Ordinario), "Ninguna cuenta admite signo");
  // The one box is the read's fault; composing the text from an empty collection adds none.
  ASSERT_EQ(ui.guion.cajas.size(), 1u);
  EXPECT_EQ(ui.guion.cajas[0].titulo, "F_PGC:ListaPartidasConSigno");
  EXPECT_EQ(ui.guion.cajas[0].texto, Fallo::ArgumentoNoValido().Descripcion());
}

}  // namespace
}  // namespace tarvo
