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
            "   2 [+X]= Fórmula no válida: Carácter erróneo en la cadena (posición 2)|"
            "   3 [+Y]= Fórmula no válida: Carácter erróneo en la cadena (posición 2)");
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
// A long formula's tooltip comes in lines that fit a screen, each ending
// between operands, and nothing of the text is lost.
TEST(TextoEnLineas, BreaksALongFormulaBetweenOperandsOnly) {
  QString formula;
  for (int cuenta = 1000; cuenta < 1600; ++cuenta) formula += "+" + QString::number(cuenta);
  formula += "-(2000*3)";
  const QStringList lineas = TextoEnLineas(formula, 100).split('\n');
  ASSERT_GT(lineas.size(), 20);
  for (const QString& l : lineas) {
    EXPECT_LE(l.size(), 100);
    EXPECT_TRUE(l.startsWith('+') || l.startsWith('-')) << l.toStdString();
  }
  EXPECT_EQ(lineas.join(""), formula);
  EXPECT_EQ(TextoEnLineas("corto", 100), "corto");
}

// The lower list's line of a long faulty formula shows the part around the
// fault, so the fault's text at the end of the line shows too; a short one
// stays whole.
TEST(LineaFalloCorta, ShowsTheFormulaAroundTheFault) {
  QString formula;
  for (int cuenta = 1000; cuenta < 1400; ++cuenta) formula += "+" + QString::number(cuenta);
  const qsizetype donde = formula.indexOf("+1300");
  formula.insert(donde + 5, "X");
  const QString linea = "2900 [" + formula + "]= Fórmula no válida: Carácter erróneo";
  const QString corta = LineaFalloCorta(linea, 80);
  EXPECT_LE(corta.size(), 6 + 82 + 40);
  EXPECT_TRUE(corta.startsWith("2900 […")) << corta.toStdString();
  EXPECT_TRUE(corta.endsWith("…]= Fórmula no válida: Carácter erróneo")) << corta.toStdString();
  EXPECT_TRUE(corta.contains("+1300X+1301")) << corta.toStdString();
  const QString breve = "   2 [+X]= Fórmula no válida: Carácter erróneo";
  EXPECT_EQ(LineaFalloCorta(breve, 80), breve);
}

}  // namespace tarvo
