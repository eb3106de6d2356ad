#include "screens/VistaComprobacion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>

#include "lists/PruebasListados.h"
#include "testing/PruebasQt.h"
#include "ui/qt/Twips.h"

namespace tarvo {
namespace {

class Vista : public pruebas::RegistroListados {
 protected:
  QStringList Textos(int i) {
    QStringList t;
    for (int k = 0; k < vista.lst(i)->count(); ++k) t << vista.lst(i)->item(k)->text();
    return t;
  }
  QApplication& aplicacion = pruebas::AplicacionQt();  // before any widget
  VistaComprobacion vista;
};

TEST_F(Vista, WithoutFaultsTheUpperListFillsTheFrameUntilVolver) {
  Base({{200, 1, "a", "+1"}, {200, 2, "b", "+2"}});
  vista.Vaciar();
  vista.Comprobar(Modelo::Ordinario, Accion::Configurar);
  EXPECT_EQ(Textos(0),
            (QStringList{"   1=                  0   [+1]", "   2=                  0   [+2]"}));
  EXPECT_EQ(vista.lst(0)->currentRow(), 0);
  EXPECT_TRUE(vista.lst(1)->isHidden());
  EXPECT_EQ(vista.lst(0)->height(), ui::Twips(5700));
  EXPECT_EQ(ui.guion.cajas.back().texto, "Todas las fórmulas son válidas");
  EXPECT_FALSE(ui.guion.cursor_ocupado);

  // Volver, then a check that finds faults: both lists at their own height.
  vista.Volver();
  EXPECT_FALSE(vista.lst(1)->isHidden());
  EXPECT_EQ(vista.lst(0)->height(), ui::Twips(2790));
  Base({{200, 1, "a", "+1"}, {200, 2, "b", "+X"}, {200, 3, "c", "+Y"}});
  vista.Vaciar();
  vista.Comprobar(Modelo::Ordinario, Accion::Configurar);
  EXPECT_EQ(Textos(0), QStringList{"   1=                  0   [+1]"});
  EXPECT_EQ(Textos(1).join('|').toStdString(),
            "   2 [+X]= Fórmula no válida: Caracter erróneo en la cadena (posición 2)|"
            "   3 [+Y]= Fórmula no válida: Caracter erróneo en la cadena (posición 2)");
  EXPECT_EQ(vista.lst(1)->currentRow(), 0);
  EXPECT_FALSE(vista.lst(1)->isHidden());
  EXPECT_EQ(vista.lst(0)->height(), ui::Twips(2790));
  EXPECT_EQ(vista.lst(1)->height(), ui::Twips(2790));
  EXPECT_EQ(ui.guion.cajas.back().texto, "Hay fórmulas no válidas");
}

TEST_F(Vista, AModelWithoutItemsLeavesBothListsEmptyAndHidesTheLowerOne) {
  Base({});
  vista.Comprobar(Modelo::Ordinario, Accion::Configurar);
  EXPECT_EQ(vista.lst(0)->count(), 0);
  EXPECT_TRUE(vista.lst(1)->isHidden());
  EXPECT_EQ(ui.guion.cajas.back().texto, "Todas las fórmulas son válidas");
}

}  // namespace
}  // namespace tarvo
