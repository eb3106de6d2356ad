// The window's side of the history: an edit through the dialog and one by
// plain SQL both in the item's history, the restore of a version, and the
// changed reference cases under the check.
#include "screens/DialogoHistorial.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "db/Historial.h"
#include "screens/F_PGC.h"
#include "screens/F_REL.h"
#include "screens/PruebasPantallas.h"
#include "screens/VistaComprobacion.h"

namespace tarvo::pantallas {
namespace {

using pruebas::AlAbrirse;
using pruebas::SesionPantallas;

class HistorialVentana : public ::testing::Test {
 protected:
  void Abrir(const std::string& antes = "") {
    sesion = std::make_unique<SesionPantallas>();
    sesion->Registrar(antes);
    v = std::make_unique<F_PGC>();
    ASSERT_TRUE(v->booCargar(sesion->modelo));
    v->show();
  }
  GridFlex* Grid() { return v->findChild<GridFlex*>("grdPGC"); }
  int Fila(const std::string& partida) {
    for (int r = 1; r < Grid()->Rows(); ++r)
      if (Grid()->TextMatrix(r, 3) == partida) return r;
    return 0;
  }
  // Edits the formula of the item through the edit dialog, as a user would.
  void EditarFormula(const std::string& partida, const std::string& formula) {
    Grid()->setCurrentCell(Fila(partida) - 1, 2);
    AlAbrirse<F_REL>([formula](F_REL& d) {
      d.findChild<QPlainTextEdit*>("Txt5")->setPlainText(QString::fromStdString(formula));
      d.findChild<QPushButton*>("Cmd0")->click();
    });
    v->findChild<QPushButton*>("Cmd0")->click();
  }
  // Opens the item's history with Ctrl+H and lets `accion` work in it.
  void Historial(const std::string& partida, std::function<void(DialogoHistorial&)> accion) {
    v->activateWindow();  // the offscreen platform does not hand activation back by itself
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    Grid()->setCurrentCell(Fila(partida) - 1, 2);
    AlAbrirse<DialogoHistorial>(std::move(accion));
    QTest::keyClick(Grid(), Qt::Key_H, Qt::ControlModifier);
  }
  std::vector<pruebas::FilaSql> Entradas(const std::string& partida) {
    return pruebas::ConsultarSql(sesion->escritura,
                                 "SELECT ORIGEN, QUIEN IS NOT NULL, CALCULO_ANTES, CALCULO_DESPUES "
                                 "FROM TARVO_HISTORIAL WHERE MODELO=200 AND PARTIDA=" +
                                     partida + " ORDER BY ID");
  }
  std::string Formula(const std::string& partida) {
    return sesion->Leer("SELECT CALCULO FROM CORRESPONDENCIA WHERE MODELO=200 AND PARTIDA=" +
                        partida);
  }
  std::unique_ptr<SesionPantallas> sesion;
  std::unique_ptr<F_PGC> v;
};

TEST_F(HistorialVentana, EditsOfTheDialogAndOfPlainSqlAreBothInTheItemsHistory) {
  Abrir();
  EditarFormula("1111", "201-2801");
  ASSERT_EQ(Formula("1111"), "201-2801");
  ASSERT_EQ(pruebas::EjecutarSql(sesion->escritura,
                                 "UPDATE CORRESPONDENCIA SET CALCULO='201' WHERE MODELO=200 AND "
                                 "PARTIDA=1111"),
            "");
  const std::string quien = historial::Usuario().empty() ? "0" : "1";
  EXPECT_EQ(Entradas("1111"), (std::vector<pruebas::FilaSql>{
                                  {"VENTANA", quien, "201-2801-2901", "201-2801"},
                                  {"OTRO", "0", "201-2801", "201"},
                              }));
  std::vector<std::string> lineas;
  Historial("1111", [&](DialogoHistorial& d) {
    auto* lista = d.findChild<QListWidget*>("lstHistorial");
    for (int i = 0; i < lista->count(); ++i) lineas.push_back(lista->item(i)->text().toStdString());
    d.accept();
  });
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_NE(lineas[0].find("partida 1111  cambiada  "), std::string::npos) << lineas[0];
  EXPECT_NE(lineas[0].find("  ventana\n        fórmula: '201-2801-2901' -> '201-2801'"),
            std::string::npos)
      << lineas[0];
  EXPECT_NE(lineas[1].find("desconocido  otro programa\n        fórmula: '201-2801' -> '201'"),
            std::string::npos)
      << lineas[1];
}

// A change at the end of a long formula shows without scrolling sideways:
// the before and after go on under themselves, broken at operators.
TEST_F(HistorialVentana, ALongFormulasChangeIsShownOnLinesThatFit) {
  Abrir();
  const std::string antes = Formula("1100");
  ASSERT_GT(antes.size(), 300u);
  ASSERT_EQ(pruebas::EjecutarSql(sesion->escritura,
                                 "UPDATE CORRESPONDENCIA SET CALCULO=CALCULO||"
                                 "'+209' WHERE MODELO=200 AND PARTIDA=1100"),
            "");
  QString texto;
  Historial("1100", [&](DialogoHistorial& d) {
    texto = d.findChild<QListWidget*>("lstHistorial")->item(0)->text();
    d.accept();
  });
  QString junto;
  for (const QString& linea : texto.split(u'\n')) {
    EXPECT_LE(linea.size(), 96) << linea.toStdString();
    junto += linea.trimmed();
  }
  EXPECT_TRUE(junto.contains(QString::fromStdString("'" + antes + "'-> '" + antes + "+209'")))
      << texto.toStdString();
}

TEST_F(HistorialVentana, RestoringAVersionIsANewChangeAndTheGridShowsIt) {
  Abrir();
  EditarFormula("1111", "201-2801");
  EditarFormula("1111", "201");
  // The version before the first change, chosen in the list; the question
  // answered Yes.
  sesion->guion.guion.Responder(ui::Respuesta::Si);
  Historial("1111", [&](DialogoHistorial& d) {
    auto* lista = d.findChild<QListWidget*>("lstHistorial");
    ASSERT_EQ(lista->count(), 2);
    lista->setCurrentRow(0);
    d.findChild<QPushButton*>("cmdRestaurar")->click();
    EXPECT_TRUE(d.booRestaurado());
    EXPECT_EQ(lista->count(), 3);  // the restore is in the list at once
    d.accept();
  });
  EXPECT_EQ(Formula("1111"), "201-2801-2901");
  const auto entradas = Entradas("1111");
  ASSERT_EQ(entradas.size(), 3u);
  EXPECT_EQ(entradas[2][0], "VENTANA");
  EXPECT_EQ(entradas[2][2], "201");
  EXPECT_EQ(entradas[2][3], "201-2801-2901");
  EXPECT_EQ(Grid()->TextMatrix(Fila("1111"), 4), "201-2801-2901");

  // Answering No restores nothing; an addition has no version before it.
  ASSERT_EQ(pruebas::EjecutarSql(sesion->escritura,
                                 "INSERT INTO CORRESPONDENCIA (MODELO, PARTIDA, DES_CAS, DES_EUS, "
                                 "CALCULO) VALUES (200, 9999, 'n', 'n', '1')"),
            "");
  sesion->guion.guion.Responder(ui::Respuesta::No);
  Historial("1111", [&](DialogoHistorial& d) {
    d.findChild<QListWidget*>("lstHistorial")->setCurrentRow(0);
    d.findChild<QPushButton*>("cmdRestaurar")->click();
    EXPECT_FALSE(d.booRestaurado());
    d.accept();
  });
  EXPECT_EQ(Entradas("1111").size(), 3u);
}

TEST_F(HistorialVentana, TheCheckShowsTheChangedCasesUnderTheCompileLines) {
  Abrir("UPDATE CORRESPONDENCIA SET CALCULO='0V' WHERE MODELO=200 AND PARTIDA=1115");
  const int items = Grid()->Rows() - 1;
  sesion->guion.guion.cajas.clear();
  v->findChild<QPushButton*>("Cmd2")->click();
  auto* lista = v->findChild<VistaComprobacion*>()->lst(0);
  std::vector<std::string> lineas;
  for (int i = items; i < lista->count(); ++i)
    lineas.push_back(lista->item(i)->text().toStdString());
  ASSERT_GE(lineas.size(), 6u);
  EXPECT_EQ(lineas[0], "");
  EXPECT_EQ(lineas[1], "Casos de referencia:");
  EXPECT_EQ(lineas[2], "Caso ejemplo (modelo 200): partidas que cambian: 1");
  EXPECT_EQ(lineas[3], "  1115  5. Aplicaciones informáticas");
  EXPECT_EQ(lineas[4], "        antes 5920.00  ahora 0.00");
  EXPECT_EQ(lineas[5], "        fórmula: 0V");
  EXPECT_EQ(lista->currentRow(), items + 1);  // the cases' heading, in view
}

}  // namespace
}  // namespace tarvo::pantallas
