#include "screens/F_PGC.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "formula/ClsTablaPartidas.h"
#include "formula/Regional.h"
#include "lists/Caracteres.h"
#include "print/ImpresoraQt.h"
#include "print/PruebasImpresion.h"
#include "print/PruebasPdf.h"
#include "screens/Diseno.h"
#include "screens/F_REL.h"
#include "screens/PruebasPantallas.h"
#include "screens/SesionConfiguracion.h"
#include "screens/VistaComprobacion.h"
#include "ui/qt/InterfazQt.h"
#include "ui/qt/Twips.h"

namespace tarvo::pantallas {
namespace {

using pruebas::AlAbrirse;
using pruebas::SesionPantallas;
using ui::Respuesta;

class Ventana : public ::testing::Test {
 protected:
  // Opens the window on a session of the given language, model and action.
  void Abrir(const std::string& idioma = "C", const std::string& modelo = "200",
             const std::string& accion = "CONFIGURAR", const std::string& antes = "") {
    sesion = std::make_unique<SesionPantallas>(idioma, modelo, accion);
    sesion->Registrar(antes);
    v = std::make_unique<F_PGC>();
    ASSERT_TRUE(v->booCargar(sesion->modelo, AccionDeCodigo(accion).value()));
    v->show();
  }
  template <class T>
  T* Hijo(const char* nombre) {
    T* w = v->findChild<T*>(nombre);
    EXPECT_NE(w, nullptr) << nombre;
    return w;
  }
  QPushButton* Boton(const char* nombre) { return Hijo<QPushButton>(nombre); }
  GridFlex* Grid() { return Hijo<GridFlex>("grdPGC"); }
  std::string Celda(int fila, int columna) { return Grid()->TextMatrix(fila, columna); }
  // The grid row (1-based) of an item; 0 when the grid does not show it.
  int Fila(const std::string& partida) {
    for (int r = 1; r < Grid()->Rows(); ++r)
      if (Celda(r, 3) == partida) return r;
    return 0;
  }
  std::vector<ui::CajaRegistrada>& Cajas() { return sesion->guion.guion.cajas; }
  static std::string Texto(const char* grupo, const char* codigo) {
    return SesionPantallas::Texto(grupo, codigo);
  }
  // Fails, and closes it, when an edit dialog opens where none should.
  void NingunDialogo() {
    QTimer::singleShot(0, [] {
      if (auto* d = qobject_cast<F_REL*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "an edit dialog opened";
        d->done(0);
      }
    });
  }

  // The number of items the delivered database holds for a model.
  int Partidas(const char* modelo) const {
    return std::stoi(
        sesion->Leer(std::string("SELECT COUNT(*) FROM CORRESPONDENCIA WHERE MODELO=") + modelo));
  }

  std::unique_ptr<SesionPantallas> sesion;
  std::unique_ptr<F_PGC> v;
};

TEST_F(Ventana, LoadsTheRunsModelWithCaptionsInTheRunsLanguage) {
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    Abrir(idioma);
    EXPECT_EQ(v->size(), QSize(ui::Twips(11325), ui::Twips(F_PGC::kAlto)));
    EXPECT_EQ(Hijo<QLabel>("Lbl_P2")->text().toStdString(), Texto("F_PGC", "10"));
    EXPECT_EQ(Boton("Cmd0")->text().toStdString(), Texto("F_PGC", "12"));
    EXPECT_EQ(Boton("Cmd4")->text().toStdString(), Texto("F_PGC", "15"));
    EXPECT_EQ(Hijo<QRadioButton>("optModelo1")->text().toStdString(), Texto("F_PGC", "6"));
    EXPECT_EQ(Grid()->TextMatrix(0, 2), Texto("F_PGC", "2"));
    EXPECT_EQ(Grid()->TextMatrix(0, 4), Texto("F_PGC", "4"));
    EXPECT_TRUE(Hijo<QRadioButton>("optModelo0")->isChecked());
    EXPECT_FALSE(Hijo<QRadioButton>("optModelo2")->isVisible());
    EXPECT_FALSE(Hijo<QRadioButton>("optModelo3")->isVisible());
    EXPECT_EQ(Hijo<QLabel>("lblTotal")->text().toInt(), Partidas("200"));
    ASSERT_EQ(Grid()->Rows(), Partidas("200") + 1);
    EXPECT_EQ(Celda(1, 3), "1100");
    EXPECT_EQ(Celda(1, 2),
              std::string(idioma) == "E" ? "A) AKTIBO EZ-ARRUNTA" : "A) ACTIVO NO CORRIENTE");
    EXPECT_EQ(Celda(1, 1), "200");
    for (int r = 2; r < Grid()->Rows(); ++r)
      EXPECT_LT(std::stoi(Celda(r - 1, 3)), std::stoi(Celda(r, 3)));
    // Grid view of a configuration run: Evaluar hidden, the rest enabled.
    EXPECT_EQ(v->intEstado(), F_PGC::kVistaGrid);
    EXPECT_FALSE(Boton("Cmd1")->isVisible());
    for (const char* b : {"Cmd0", "Cmd2", "Cmd3", "Cmd4", "Cmd5"}) {
      EXPECT_TRUE(Boton(b)->isVisible()) << b;
      EXPECT_TRUE(Boton(b)->isEnabled()) << b;
    }
    EXPECT_FALSE(Boton("CmdVolver")->isVisible());
    EXPECT_FALSE(Hijo<QGroupBox>("frameComprobar")->isVisible());
    EXPECT_TRUE(Cajas().empty());
    v.reset();
    sesion.reset();
  }
}

TEST_F(Ventana, SwitchingTheModelReloadsItsItems) {
  Abrir("C", "201");
  EXPECT_TRUE(Hijo<QRadioButton>("optModelo1")->isChecked());
  EXPECT_EQ(Hijo<QLabel>("lblTotal")->text().toInt(), Partidas("201"));
  Hijo<QRadioButton>("optModelo0")->click();
  EXPECT_EQ(v->modelo(), Modelo::Ordinario);
  EXPECT_EQ(Hijo<QLabel>("lblTotal")->text().toInt(), Partidas("200"));
  EXPECT_EQ(Grid()->Rows(), Partidas("200") + 1);
  EXPECT_EQ(Celda(1, 1), "200");
  Hijo<QRadioButton>("optModelo1")->click();
  EXPECT_EQ(Grid()->Rows(), Partidas("201") + 1);
  EXPECT_EQ(Celda(Partidas("201"), 1), "201");
  EXPECT_EQ(v->objGrid().lngLinea(), 1);
}

// The keyboard alone: the grid has the focus at open and its arrows and page
// keys move the current row; Tab, Shift+Tab and Ctrl+Tab go grid, model
// option, buttons in their row and round again; the options' mnemonic
// switches the model and leaves the focus where Enter and the arrows work;
// Comprobar and Volver by their mnemonics put the focus on a list and back
// on the grid.
TEST_F(Ventana, TheKeyboardReachesEveryControlInANaturalOrder) {
  Abrir();
  ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
  auto foco = [] {
    QWidget* w = QApplication::focusWidget();
    return w != nullptr ? w->objectName().toStdString() : std::string("<ninguno>");
  };
  auto pulsar = [](Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    QTest::keyClick(w != nullptr ? w : QApplication::activeWindow(), tecla, mod);
    // A mnemonic presses its button as a short animated click: it is done
    // once the button is let go.
    if (mod & Qt::AltModifier) {
      EXPECT_TRUE(QTest::qWaitFor([] {
        for (const QWidget* ventana : QApplication::topLevelWidgets()) {
          for (const auto* b : ventana->findChildren<QAbstractButton*>()) {
            if (b->isDown()) return false;
          }
        }
        return true;
      }));
    }
    QApplication::processEvents();
  };
  EXPECT_EQ(foco(), "grdPGC");
  pulsar(Qt::Key_Down);
  EXPECT_EQ(v->objGrid().lngLinea(), 2);
  pulsar(Qt::Key_PageDown);
  EXPECT_GT(v->objGrid().lngLinea(), 3);
  pulsar(Qt::Key_Up);
  const long fila = v->objGrid().lngLinea();

  const std::vector<std::string> orden = {"optModelo0", "txtBuscar", "Cmd0", "Cmd2",
                                          "Cmd3",       "Cmd5",      "Cmd4", "grdPGC"};
  for (Qt::KeyboardModifiers mod : {Qt::NoModifier, Qt::ControlModifier}) {
    std::vector<std::string> vistos;
    for (std::size_t i = 0; i < orden.size(); ++i) {
      pulsar(Qt::Key_Tab, mod);
      vistos.push_back(foco());
    }
    EXPECT_EQ(vistos, orden) << "modifiers " << mod;
  }
  std::vector<std::string> atras;
  for (std::size_t i = 0; i < orden.size(); ++i) {
    pulsar(Qt::Key_Backtab, Qt::ShiftModifier);
    atras.push_back(foco());
  }
  std::vector<std::string> esperado(orden.rbegin() + 1, orden.rend());
  esperado.push_back("grdPGC");
  EXPECT_EQ(atras, esperado);
  EXPECT_EQ(v->objGrid().lngLinea(), fila);  // Tab does not move the current row

  // The model options: a mnemonic each, the focus kept after the reload.
  for (const char* o : {"optModelo0", "optModelo1"})
    EXPECT_TRUE(Hijo<QRadioButton>(o)->text().contains('&')) << o;
  pulsar(Qt::Key_I, Qt::AltModifier);
  EXPECT_EQ(v->modelo(), Modelo::Simplificado);
  EXPECT_EQ(foco(), "optModelo1");
  pulsar(Qt::Key_Left);
  EXPECT_EQ(v->modelo(), Modelo::Ordinario);
  EXPECT_EQ(foco(), "optModelo0");
  bool abierto = false;
  AlAbrirse<F_REL>([&](F_REL& d) {
    abierto = true;
    d.done(0);
  });
  pulsar(Qt::Key_Return);
  EXPECT_TRUE(abierto);
  v->activateWindow();  // the offscreen platform does not hand activation back by itself
  ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));

  pulsar(Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(v->intEstado(), F_PGC::kVistaComprobar);
  EXPECT_EQ(foco(), "lst0");
  pulsar(Qt::Key_Tab);
  EXPECT_EQ(foco(), "CmdVolver");
  pulsar(Qt::Key_V, Qt::AltModifier);
  EXPECT_EQ(v->intEstado(), F_PGC::kVistaGrid);
  EXPECT_EQ(foco(), "grdPGC");
}

// The window opens at its design size with a title bar (the banner's text,
// the splash's picture as icon), cannot shrink below that size, and grows
// with the grid and the Fórmula column; its size and column widths are the
// user's next time.
TEST_F(Ventana, TheWindowGrowsFromItsDesignSizeAndKeepsTheUsersSizeAndColumns) {
  Abrir();
  const QSize diseno(ui::Twips(F_PGC::kAncho), ui::Twips(F_PGC::kAlto));
  EXPECT_EQ(v->size(), diseno);
  EXPECT_EQ(v->minimumSize(), diseno);
  EXPECT_FALSE(v->windowFlags() & Qt::CustomizeWindowHint);
  EXPECT_EQ(v->windowTitle(), "TARVO - Modelo 200 (Ordinario)");  // names the model shown
  Hijo<QRadioButton>("optModelo1")->click();
  EXPECT_EQ(v->windowTitle(), "TARVO - Modelo 201 (Simplificado)");
  Hijo<QRadioButton>("optModelo0")->click();
  EXPECT_FALSE(v->windowIcon().isNull());
  // Whole texts as tooltips, a long one on lines that fit the screen.
  const QString tip = Grid()->item(0, 4)->toolTip();
  EXPECT_EQ(QString(tip).remove('\n'), Grid()->item(0, 4)->text());
  for (const QString& l : tip.split('\n')) EXPECT_LE(l.size(), 100);

  const QRect grid = Grid()->geometry();
  const int formula = Grid()->columnWidth(4);
  const QPoint salir = Boton("Cmd4")->pos();
  const QPoint modificar = Boton("Cmd0")->pos();
  const QPoint opcion = Hijo<QRadioButton>("optModelo0")->pos();
  v->resize(diseno + QSize(400, 300));
  QApplication::processEvents();
  EXPECT_EQ(Grid()->geometry().size(), grid.size() + QSize(400, 300));
  EXPECT_GE(Grid()->columnWidth(4), formula + 350);
  EXPECT_EQ(Boton("Cmd4")->pos(), salir + QPoint(400, 300));
  EXPECT_EQ(Boton("Cmd0")->pos(), modificar + QPoint(0, 300));
  EXPECT_EQ(Hijo<QRadioButton>("optModelo0")->pos(), opcion + QPoint(0, 300));
  // The check view's lists share the height gained.
  Boton("Cmd2")->click();
  auto* arriba = Hijo<QListWidget>("lst0");
  EXPECT_EQ(arriba->height(), ui::Twips(VistaComprobacion::kAltoListaUnica) + 300);
  EXPECT_EQ(arriba->width(), Hijo<QGroupBox>("frameComprobar")->width() - ui::Twips(240));
  EXPECT_EQ(Boton("CmdVolver")->pos(), Boton("Cmd4")->pos());
  Boton("CmdVolver")->click();
  EXPECT_EQ(arriba->height(), ui::Twips(VistaComprobacion::kAltoLista) + 150);
  EXPECT_EQ(Hijo<QListWidget>("lst1")->y(), ui::Twips(3030) + 150);

  // Below the design size it does not go.
  v->resize(diseno - QSize(200, 200));
  EXPECT_EQ(v->size(), diseno);

  v->resize(diseno + QSize(123, 45));
  Grid()->setColumnWidth(2, 150);
  QApplication::processEvents();
  v->close();
  v = std::make_unique<F_PGC>();
  ASSERT_TRUE(v->booCargar(sesion->modelo));
  v->show();
  QApplication::processEvents();
  EXPECT_EQ(v->size(), diseno + QSize(123, 45));
  EXPECT_EQ(Grid()->columnWidth(2), 150);
  EXPECT_TRUE(Grid()->isColumnHidden(0));
  EXPECT_TRUE(Grid()->isColumnHidden(1));
  EXPECT_TRUE(std::filesystem::exists(sesion->dir / "config/tarvo/tarvo.conf"));
}

// Under a dark scheme every text of the window reads on what it is painted
// on (contrast 4.5 or more); a light one keeps the total's dark red.
TEST_F(Ventana, EveryLabelReadsUnderADarkSchemeAndALightOneKeepsTheTotalsRed) {
  {
    pruebas::ConPaleta oscura(EsquemaOscuro());
    Abrir();
    int vistas = 0;
    for (QWidget* w : v->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      auto* etiqueta = qobject_cast<QLabel*>(w);
      auto* opcion = qobject_cast<QRadioButton*>(w);
      if ((etiqueta == nullptr || etiqueta->text().isEmpty()) && opcion == nullptr) continue;
      ++vistas;
      EXPECT_GE(Contraste(w->palette().color(w->foregroundRole()), pruebas::FondoDe(*w)), 4.5)
          << w->objectName().toStdString();
    }
    EXPECT_GE(vistas, 6);
    EXPECT_GE(
        Contraste(Grid()->palette().color(QPalette::Text), Grid()->palette().color(QPalette::Base)),
        4.5);
    v.reset();
    sesion.reset();
  }
  Abrir();
  EXPECT_EQ(Hijo<QLabel>("lblTotal")->palette().color(QPalette::WindowText), QColor(128, 0, 0));
  EXPECT_EQ(Hijo<QLabel>("Lbl_P2")->palette().color(QPalette::Window), QColor(0, 0, 128));
}

TEST_F(Ventana, AModelWithoutItemsShowsOneEmptyRowAndNoEdit) {
  Abrir("C", "200", "CONFIGURAR", "DELETE FROM CORRESPONDENCIA WHERE MODELO=200");
  EXPECT_EQ(Grid()->Rows(), 2);
  EXPECT_EQ(Celda(1, 2), "");
  EXPECT_EQ(Hijo<QLabel>("lblTotal")->text(), "0");
  for (const char* b : {"Cmd0", "Cmd2", "Cmd5"}) EXPECT_FALSE(Boton(b)->isEnabled()) << b;
  EXPECT_TRUE(Boton("Cmd3")->isEnabled());
  NingunDialogo();
  QTest::keyClick(Grid(), Qt::Key_Return);
  emit Grid()->cellDoubleClicked(0, 2);
  QApplication::processEvents();
  EXPECT_TRUE(Cajas().empty());
}

TEST_F(Ventana, EvaluarShowsOnlyInAConversionRun) {
  Abrir("C", "200", "CONVERTIR");
  EXPECT_TRUE(Boton("Cmd1")->isVisible());
  EXPECT_TRUE(Boton("Cmd1")->isEnabled());
  // The run's action, as checked at start-up: a later change to the file is
  // not read.
  pruebas::EscribirFichero(sesion->parametros, "[PARAMETROS]\r\nACCION=CONFIGURAR\r\n");
  v->EstadoPantalla(F_PGC::kVistaGrid);
  EXPECT_TRUE(Boton("Cmd1")->isVisible());
  v->close();
  Abrir("C", "200", "CONFIGURAR");
  EXPECT_FALSE(Boton("Cmd1")->isVisible());
}

// A write database that holds an item twice (its unique index gone) shows
// no items: an edit saved by the row's key could reach the wrong row. The
// load fails with the reason.
TEST_F(Ventana, ADatabaseWithAnItemTwiceLoadsNoItems) {
  sesion = std::make_unique<SesionPantallas>();
  sesion->Registrar(
      "DROP INDEX CORRESPONDENCIA_MODELO_PARTIDA; INSERT INTO CORRESPONDENCIA (MODELO, PARTIDA, "
      "CALCULO) VALUES (200, 1111, '+1')");
  v = std::make_unique<F_PGC>();
  EXPECT_FALSE(v->booCargar(sesion->modelo));
  ASSERT_FALSE(Cajas().empty());
  EXPECT_EQ(Cajas().front().texto,
            "La base de datos de escritura está dañada: el modelo 200 tiene más de una vez la "
            "partida 1111");
  EXPECT_EQ(v->objGrid().Rows, 0);
}

TEST_F(Ventana, ScreenStatesAndTheRefusalOfAnUnknownOne) {
  Abrir();
  int eventos = sesion->guion.guion.eventos;
  v->EstadoPantalla(F_PGC::kOcupada);
  EXPECT_EQ(v->intEstado(), F_PGC::kOcupada);
  EXPECT_FALSE(Hijo<QGroupBox>("framePGC")->isEnabled());
  for (const char* b : {"Cmd0", "Cmd1", "Cmd2", "Cmd3", "Cmd4", "Cmd5"})
    EXPECT_FALSE(Boton(b)->isEnabled()) << b;
  EXPECT_EQ(sesion->guion.guion.eventos, eventos + 1);  // one pass of the event loop
  for (long n : {2L, 4L}) {
    v->EstadoPantalla(n);
    EXPECT_EQ(v->intEstado(), n);
    EXPECT_FALSE(Boton("Cmd0")->isEnabled());  // nothing else changes
  }
  v->EstadoPantalla(7);
  EXPECT_EQ(v->intEstado(), 4);
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_EQ(Cajas()[0].texto, "Error en el estado de la pantalla '7'");
  EXPECT_EQ(Cajas()[0].botones, ui::Botones::Aceptar);
  v->EstadoPantalla(-1);
  EXPECT_EQ(Cajas().back().texto, "Error en el estado de la pantalla '-1'");
  const std::optional<Idioma> idioma = IdiomaAplicacion();
  FijarIdiomaAplicacion(Idioma::Euskera);
  v->EstadoPantalla(9);
  FijarIdiomaAplicacion(idioma);
  EXPECT_EQ(Cajas().back().texto, "Errorea pantailaren egoeran: '9'");
  v->EstadoPantalla(F_PGC::kVistaGrid);
  EXPECT_TRUE(Boton("Cmd0")->isEnabled());
}

// The check view: the two lists of the formula check, as the window shows them.
class ComprobacionVentana : public Ventana {
 protected:
  QListWidget* Lista(int i) { return Hijo<QListWidget>(i == 0 ? "lst0" : "lst1"); }
  std::vector<std::string> Lineas(int i) {
    std::vector<std::string> l;
    for (int k = 0; k < Lista(i)->count(); ++k)
      l.push_back(Lista(i)->item(k)->text().toStdString());
    return l;
  }
  // Comprobar pressed; the summary box it ends with, followed by `avisos`
  // warnings of the model's identities.
  ui::CajaRegistrada Comprobar(std::size_t avisos = 0) {
    Cajas().clear();
    Boton("Cmd2")->click();
    EXPECT_EQ(v->intEstado(), F_PGC::kVistaComprobar);
    EXPECT_EQ(Cajas().size(), 1u + avisos);
    return Cajas().empty() ? ui::CajaRegistrada{} : Cajas().front();
  }
  // The upper list alone, filling the frame: nothing was faulty.
  void SoloListaSuperior() {
    EXPECT_TRUE(Lista(1)->isHidden());
    EXPECT_EQ(Lista(0)->height(), ui::Twips(5700));
  }
  void DosListas() {
    EXPECT_TRUE(Lista(0)->isVisible());
    EXPECT_TRUE(Lista(1)->isVisible());
    EXPECT_EQ(Lista(0)->height(), ui::Twips(2790));
    EXPECT_EQ(Lista(1)->height(), ui::Twips(2790));
    EXPECT_LE(Lista(0)->geometry().bottom(), Lista(1)->geometry().top());
  }
};

TEST_F(ComprobacionVentana, TheDeliveredModelAllCompilesAndAConfigurationRunShowsZero) {
  Abrir();
  const ui::CajaRegistrada resumen = Comprobar();
  EXPECT_EQ(resumen.texto, Texto("F_PGC", "18"));
  EXPECT_EQ(resumen.titulo, "Zelveria");
  EXPECT_EQ(resumen.icono, ui::Icono::Informacion);
  EXPECT_TRUE(Hijo<QGroupBox>("frameComprobar")->isVisible());
  EXPECT_FALSE(Hijo<QGroupBox>("framePGC")->isVisible());
  EXPECT_TRUE(Boton("CmdVolver")->isVisible());
  EXPECT_EQ(Boton("CmdVolver")->x(), Boton("Cmd4")->x());
  EXPECT_FALSE(Boton("Cmd0")->isVisible());
  SoloListaSuperior();
  EXPECT_EQ(Lista(0)->currentRow(), 0);
  EXPECT_EQ(Lista(1)->count(), 0);
  // One line per item in item order, each with "0" at the end of its
  // 18-character amount field and the formula as stored.
  const std::vector<std::string> lineas = Lineas(0);
  ASSERT_EQ(static_cast<int>(lineas.size()), Partidas("200"));
  for (std::size_t k = 0; k < lineas.size(); ++k) {
    const std::string partida = Celda(static_cast<int>(k) + 1, 3);
    EXPECT_EQ(lineas[k], AlineadoDerecha(partida, 4) + "= " + std::string(17, ' ') + "0   [" +
                             Celda(static_cast<int>(k) + 1, 4) + "]")
        << k;
  }
  EXPECT_FALSE(sesion->guion.guion.cursor_ocupado);
  NingunDialogo();
  QTest::keyClick(Lista(0), Qt::Key_Return);  // no edit from the check view
  QApplication::processEvents();
  Boton("CmdVolver")->click();
  EXPECT_EQ(v->intEstado(), F_PGC::kVistaGrid);
  EXPECT_TRUE(Hijo<QGroupBox>("framePGC")->isVisible());
  EXPECT_FALSE(Boton("CmdVolver")->isVisible());
  EXPECT_EQ(Cajas().size(), 1u);
}

// The search counts what it shows ("5 de 192", in each language's order) and
// finds an item operand as the formula writes it (P407, not P4071).
TEST_F(Ventana, TheSearchCountsWhatItShowsAndFindsAnOperandAsWritten) {
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    Abrir(idioma);
    auto* buscar = Hijo<QLineEdit>("txtBuscar");
    const int total = Partidas("200");
    std::vector<std::string> vistas;
    auto escribir = [&](const char* texto) {
      buscar->setText(texto);
      vistas.clear();
      for (int r = 1; r < Grid()->Rows(); ++r)
        if (!Grid()->isRowHidden(r - 1)) vistas.push_back(Celda(r, 3));
    };
    escribir("p407");
    const int con_p407 = std::stoi(sesion->Leer(
        "SELECT COUNT(*) FROM CORRESPONDENCIA WHERE MODELO=200 AND CALCULO LIKE '%P407%'"));
    EXPECT_EQ(static_cast<int>(vistas.size()), con_p407);
    EXPECT_NE(std::find(vistas.begin(), vistas.end(), "1226"), vistas.end());
    const std::string cuenta = std::string(idioma) == "E"
                                   ? std::to_string(total) + "tik " + std::to_string(vistas.size())
                                   : std::to_string(vistas.size()) + " de " + std::to_string(total);
    EXPECT_EQ(Hijo<QLabel>("lblTotal")->text().toStdString(), cuenta);
    escribir("P4071");
    EXPECT_TRUE(vistas.empty());
    escribir("");
    EXPECT_EQ(Hijo<QLabel>("lblTotal")->text().toInt(), total);
    v.reset();
    sesion.reset();
  }
}

// The controls without a caption have a name for assistive tools, F1 shows
// the window's keys, and a model with more items than the grid can count
// says so with their number.
TEST_F(Ventana, NamesForAssistiveToolsF1AndAModelTooLargeForTheGrid) {
  Abrir("C", "200", "CONFIGURAR",
        "INSERT INTO CORRESPONDENCIA (MODELO, DES_CAS, DES_EUS, PARTIDA, CALCULO) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000) "
        "SELECT 201, 'x', 'x', 10000 + i, '+1' FROM n");
  EXPECT_EQ(Grid()->accessibleName().toStdString(), Texto("F_PGC", "80"));
  EXPECT_EQ(Hijo<QListWidget>("lst0")->accessibleName().toStdString(), Texto("F_PGC", "81"));
  EXPECT_EQ(Hijo<QListWidget>("lst1")->accessibleName().toStdString(), Texto("F_PGC", "82"));
  const auto botones = Hijo<QLineEdit>("txtBuscar")->findChildren<QToolButton*>();
  ASSERT_FALSE(botones.isEmpty());
  for (QToolButton* b : botones) EXPECT_EQ(b->accessibleName().toStdString(), Texto("F_PGC", "83"));

  v->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
  QTest::keyClick(Grid(), Qt::Key_F1);
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_EQ(Cajas()[0].texto, Texto("F_PGC", "84"));

  Hijo<QRadioButton>("optModelo1")->click();
  ASSERT_EQ(Cajas().size(), 2u);
  const int partidas = Partidas("201");
  EXPECT_EQ(Cajas()[1].texto, Texto("F_PGC", "85") + " " + std::to_string(partidas));
  EXPECT_EQ(Cajas()[1].icono, ui::Icono::Advertencia);
  EXPECT_EQ(Hijo<QLabel>("lblTotal")->text(), "0");
}

// A close asked while the check runs (the window system's close box) is not
// lost: the check ends, then the window closes.
TEST_F(ComprobacionVentana, ACloseAskedDuringTheCheckIsDoneOnceItEnds) {
  Abrir();
  bool cerrada = false;
  QObject::connect(v.get(), &F_PGC::Cerrada, [&] { cerrada = true; });
  sesion->guion.guion.AlMostrar(0, [&] {  // the summary, the check's last step
    v->close();
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(cerrada);
  });
  Boton("Cmd2")->click();
  EXPECT_TRUE(cerrada);
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(Cajas().size(), 1u);
}

// A double-click (or Enter) on a faulty formula of the check view opens it in
// the edit dialog; once saved, the model is checked again.
TEST_F(ComprobacionVentana, AFaultyFormulaOfTheCheckViewOpensInTheEditDialog) {
  Abrir("C", "200", "CONFIGURAR",
        "UPDATE CORRESPONDENCIA SET CALCULO='+1100+X' WHERE MODELO=200 AND PARTIDA=1110;"
        "UPDATE CORRESPONDENCIA SET CALCULO='+(20' WHERE MODELO=200 AND PARTIDA=2900");
  const ui::CajaRegistrada resumen = Comprobar();
  EXPECT_EQ(resumen.texto, Texto("F_PGC", "17"));
  EXPECT_EQ(resumen.icono, ui::Icono::Advertencia);  // faulty formulas are a warning
  auto corregir = [](const char* partida, const char* antes, const char* despues) {
    AlAbrirse<F_REL>([=](F_REL& d) {
      EXPECT_EQ(d.findChild<QLineEdit*>("Txt4")->text(), partida);
      auto* formula = d.findChild<QPlainTextEdit*>("Txt5");
      EXPECT_EQ(formula->toPlainText(), antes);
      formula->setPlainText(despues);
      d.findChild<QPushButton*>("Cmd0")->click();
    });
  };
  corregir("2900", "+(20", "+(20)");
  emit Lista(1)->itemDoubleClicked(Lista(1)->item(1));
  EXPECT_EQ(sesion->Leer("SELECT CALCULO FROM CORRESPONDENCIA WHERE MODELO=200 AND PARTIDA=2900"),
            "+(20)");
  EXPECT_EQ(v->intEstado(), F_PGC::kVistaComprobar);
  ASSERT_EQ(Lineas(1).size(), 1u);
  EXPECT_EQ(Lineas(1)[0].rfind("1110 ", 0), 0u);
  // From the keyboard: Enter on the faulty line.
  Lista(1)->setFocus();
  Lista(1)->setCurrentRow(0);
  corregir("1110", "+1100+X", "+1100");
  QTest::keyClick(Lista(1), Qt::Key_Return);
  EXPECT_EQ(Cajas().back().texto, Texto("F_PGC", "18"));
  EXPECT_TRUE(Lista(1)->isHidden());
  EXPECT_EQ(Celda(Fila("1110"), 4), "+1100");
}

// A Basque run shows no Castilian: the compiler's fault in the check view
// and under the formula comes from the message table, and the print button
// and the dialog's fields are named in Basque.
TEST_F(ComprobacionVentana, ABasqueRunShowsTheFormulaFaultsInBasque) {
  Abrir("E", "200", "CONFIGURAR",
        "UPDATE CORRESPONDENCIA SET CALCULO='+(20' WHERE MODELO=200 AND PARTIDA=2900");
  EXPECT_EQ(Boton("Cmd5")->accessibleName().toStdString(), Texto("F_PGC", "56"));
  EXPECT_EQ(Comprobar().texto, Texto("F_PGC", "17"));
  const std::string fallo = Texto("F_REL", "52") + " (" + Texto("F_REL", "9") + " 2)";
  ASSERT_EQ(Lineas(1),
            std::vector<std::string>{"2900 [+(20]= " + Texto("F_PGC", "16") + ": " + fallo});
  EXPECT_EQ(Lineas(1)[0].find("No se encontr"), std::string::npos);
  std::string bajo_formula;
  AlAbrirse<F_REL>([&](F_REL& d) {
    EXPECT_EQ(d.findChild<QPlainTextEdit*>("Txt5")->accessibleName().toStdString(),
              Texto("F_REL", "8"));
    EXPECT_EQ(d.findChild<QLineEdit*>("Txt3")->accessibleName().toStdString(), Texto("F_REL", "7"));
    d.findChild<QPlainTextEdit*>("Txt5")->setPlainText("+1+2X");
    d.findChild<QPushButton*>("Cmd0")->click();  // refused
    bajo_formula = d.findChild<QLabel*>("lblFallo")->text().toStdString();
    d.findChild<QPlainTextEdit*>("Txt5")->setPlainText("+(20)");
    d.findChild<QPushButton*>("Cmd0")->click();
  });
  emit Lista(1)->itemDoubleClicked(Lista(1)->item(0));
  EXPECT_EQ(bajo_formula, Texto("F_REL", "51") + " (" + Texto("F_REL", "9") + " 5)");
  EXPECT_EQ(Cajas().back().texto, Texto("F_PGC", "18"));
}

// The search box (Ctrl+F) keeps the rows whose item number or description,
// in either language, holds the text, or whose formula reads the account
// typed (the whole number: 280 is not 2801); Esc clears it; Enter edits the
// first row found.
TEST_F(Ventana, TheSearchBoxFiltersTheRowsAndEscClearsIt) {
  Abrir("E");
  ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
  auto* buscar = Hijo<QLineEdit>("txtBuscar");
  EXPECT_FALSE(buscar->placeholderText().isEmpty());
  QTest::keyClick(Grid(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(QApplication::focusWidget(), buscar);
  auto vistas = [&] {
    std::vector<std::string> partidas;
    for (int r = 1; r < Grid()->Rows(); ++r)
      if (!Grid()->isRowHidden(r - 1)) partidas.push_back(Celda(r, 3));
    return partidas;
  };
  auto escribir = [&](const char* texto) {
    buscar->clear();
    QTest::keyClicks(buscar, texto);
  };
  escribir("inmovilizado INTANGIBLE");  // Castilian, in a Basque run
  EXPECT_EQ(vistas(), (std::vector<std::string>{"1110", "1117"}));
  EXPECT_EQ(v->objGrid().lngLinea(), Fila("1110"));  // the first one found is current
  escribir("ukiezina");                              // Basque
  EXPECT_EQ(vistas(), (std::vector<std::string>{"1110", "1117"}));
  escribir("2801");
  const std::vector<std::string> con_2801 = vistas();
  EXPECT_NE(std::find(con_2801.begin(), con_2801.end(), "1111"), con_2801.end());
  for (const std::string& p : con_2801)
    EXPECT_NE(Celda(Fila(p), 4).find("2801"), std::string::npos) << p;
  escribir("280");
  const std::vector<std::string> con_280 = vistas();
  EXPECT_NE(std::find(con_280.begin(), con_280.end(), "1117"), con_280.end());
  EXPECT_EQ(std::find(con_280.begin(), con_280.end(), "1111"), con_280.end());
  escribir("1112");
  EXPECT_EQ(vistas(), std::vector<std::string>{"1112"});
  bool editada = false;
  AlAbrirse<F_REL>([&](F_REL& d) {
    editada = d.findChild<QLineEdit*>("Txt4")->text() == "1112";
    d.done(0);
  });
  QTest::keyClick(buscar, Qt::Key_Return);
  EXPECT_TRUE(editada);
  QTest::keyClick(buscar, Qt::Key_Escape);
  EXPECT_TRUE(buscar->text().isEmpty());
  EXPECT_EQ(static_cast<int>(vistas().size()), Partidas("200"));
  EXPECT_TRUE(v->isVisible());
}

TEST_F(ComprobacionVentana, FaultyFormulasGoToTheLowerListAndVolverThenRestoresBothLists) {
  Abrir();
  // A check without faults, Volver, then one with faults: both lists are back
  // at their own heights.
  EXPECT_EQ(Comprobar().texto, Texto("F_PGC", "18"));
  SoloListaSuperior();
  Boton("CmdVolver")->click();
  sesion->Ejecutar(
      "UPDATE CORRESPONDENCIA SET CALCULO='+1100+X' WHERE MODELO=200 AND PARTIDA=1110;"
      "UPDATE CORRESPONDENCIA SET CALCULO='+(20' WHERE MODELO=200 AND PARTIDA=2900");
  EXPECT_EQ(Comprobar().texto, Texto("F_PGC", "17"));
  DosListas();
  // Each with the compiler's fault and its position, as the edit dialog
  // shows it.
  EXPECT_EQ(Lineas(1),
            (std::vector<std::string>{"1110 [+1100+X]= " + Texto("F_PGC", "16") +
                                          ": Carácter erróneo en la cadena (posición 7)",
                                      "2900 [+(20]= " + Texto("F_PGC", "16") +
                                          ": No se encontró el carácter ')' (posición 2)"}));
  EXPECT_EQ(static_cast<int>(Lineas(0).size()), Partidas("200") - 2);
  EXPECT_EQ(Lista(0)->currentRow(), 0);
  EXPECT_EQ(Lista(1)->currentRow(), 0);
  // Comprobar is not offered again from the check view; Volver and a new
  // check start from empty lists.
  Boton("CmdVolver")->click();
  sesion->Ejecutar("UPDATE CORRESPONDENCIA SET CALCULO='+1' WHERE MODELO=200 AND PARTIDA=1110");
  EXPECT_EQ(Comprobar().texto, Texto("F_PGC", "17"));
  EXPECT_EQ(Lineas(1).size(), 1u);
  EXPECT_EQ(static_cast<int>(Lineas(0).size()), Partidas("200") - 1);
}

TEST_F(ComprobacionVentana, WithoutItemsTheButtonIsOffAndItemsGoneMeanwhileLeaveBothListsEmpty) {
  Abrir("C", "200", "CONFIGURAR", "DELETE FROM CORRESPONDENCIA WHERE MODELO=200");
  Boton("Cmd2")->click();
  EXPECT_EQ(v->intEstado(), F_PGC::kVistaGrid);
  EXPECT_TRUE(Cajas().empty());

  // The check reads the database, not the grid.
  Hijo<QRadioButton>("optModelo1")->click();
  sesion->Ejecutar("DELETE FROM CORRESPONDENCIA WHERE MODELO=201");
  // The identities of the model now name items it does not have: said after
  // the summary.
  EXPECT_EQ(Comprobar(1).texto, Texto("F_PGC", "18"));
  EXPECT_EQ(
      Cajas().back().texto.rfind(
          Texto("F_PGC", "39") + "\nTOTAL ACTIVO = TOTAL PATRIMONIO NETO Y PASIVO: 1900 2900\n", 0),
      0u)
      << Cajas().back().texto;
  EXPECT_EQ(Cajas().back().icono, ui::Icono::Advertencia);
  EXPECT_EQ(Lista(0)->count(), 0);
  EXPECT_EQ(Lista(1)->count(), 0);
  SoloListaSuperior();
}

// A conversion's parameter file: Evaluar is offered, and both it and the
// check compute amounts from the value table, with the regional separators.
class ConversionVentana : public ComprobacionVentana {
 protected:
  ConversionVentana() : anteriores_(FijarSeparadoresRegionales(kSeparadoresEspanoles)) {}
  ~ConversionVentana() override { FijarSeparadoresRegionales(anteriores_); }
  void AbrirConValores() {
    Abrir("C", "200", "CONVERTIR",
          "UPDATE CORRESPONDENCIA SET CALCULO='-100-101' WHERE MODELO=200 AND PARTIDA=1110;"
          "UPDATE CORRESPONDENCIA SET CALCULO='+100 X' WHERE MODELO=200 AND PARTIDA=1120");
    auto pgc = std::make_shared<ClsTablaPartidas>();
    pgc->strNombre = claves::kTablaValores;
    pgc->strValor(100, "0,5");
    pgc->strValor(101, "1.000");
    tarvo::Registrar(pgc, pgc->strNombre);
  }
  Separadores anteriores_;
};

TEST_F(ConversionVentana, EvaluarShowsTheCurrentRowsAmountOrThatItsFormulaIsNotValid) {
  AbrirConValores();
  // The formula in memory counts, not what the database holds meanwhile.
  sesion->Ejecutar("UPDATE CORRESPONDENCIA SET CALCULO='+101' WHERE MODELO=200 AND PARTIDA=1110");
  Grid()->setCurrentCell(Fila("1110") - 1, 2);
  Boton("Cmd1")->click();
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_EQ(Cajas()[0].texto, "-1.000,50 Euros");
  EXPECT_EQ(Cajas()[0].titulo, "Zelveria");
  EXPECT_EQ(Cajas()[0].icono, ui::Icono::Informacion);
  Grid()->setCurrentCell(Fila("1120") - 1, 2);
  Boton("Cmd1")->click();
  ASSERT_EQ(Cajas().size(), 2u);
  EXPECT_EQ(Cajas()[1].texto, Texto("F_PGC", "16"));
  EXPECT_EQ(Cajas()[1].titulo, kTituloAplicacion);
  EXPECT_EQ(Cajas()[1].icono, ui::Icono::Ninguno);
  EXPECT_EQ(v->intEstado(), F_PGC::kVistaGrid);
  EXPECT_EQ(v->objGrid().lngLinea(), Fila("1120"));
}

TEST_F(ConversionVentana, TheCheckShowsEachFormulasAmount) {
  AbrirConValores();
  // The amounts break the model's identities, which the conversion's own
  // warning then says, in the run's language.
  EXPECT_EQ(Comprobar(1).texto, Texto("F_PGC", "17"));
  EXPECT_EQ(Cajas().back().texto.rfind(Texto("F_PGC", "37") +
                                           "\nTOTAL ACTIVO = TOTAL PATRIMONIO NETO Y PASIVO\n"
                                           "  1900 = 0,00\n  2900 = 1.000,50\n",
                                       0),
            0u)
      << Cajas().back().texto;
  DosListas();
  const std::vector<std::string> lineas = Lineas(0);
  ASSERT_EQ(static_cast<int>(lineas.size()), Partidas("200") - 1);
  EXPECT_EQ(lineas[1], "1110= " + AlineadoDerecha("-1.000,50", 18) + "   [-100-101]");
  EXPECT_EQ(lineas[0].substr(4, 20), "= " + AlineadoDerecha("0,00", 18));
  EXPECT_EQ(Lineas(1), std::vector<std::string>{"1120 [+100 X]= " + Texto("F_PGC", "16") +
                                                ": Carácter erróneo en la cadena (posición 6)"});
}

TEST_F(Ventana, TheSignListShowsTheModelsAccountsOrThatThereAreNone) {
  const struct {
    const char* sql;
    std::string texto;
  } casos[] = {
      {"DELETE FROM [MAESTRO PGC] WHERE MODELO=200", "28"},
      {"DELETE FROM [MAESTRO PGC];"
       "INSERT INTO [MAESTRO PGC] (MODELO, PARTIDA, SIGNO) VALUES "
       "(200, 4700, 'S'), (200, 5523, 'N'), (200, 57, NULL), (201, 100, 'S')",
       "27"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    Abrir("C", "200", "CONFIGURAR", c.sql);
    Boton("Cmd3")->click();
    ASSERT_EQ(Cajas().size(), 1u);
    EXPECT_EQ(Cajas()[0].texto, c.texto == "28" ? Texto("F_PGC", "28")
                                                : Texto("F_PGC", "27") + "\n\r" + "57,4700,5523");
    EXPECT_EQ(Cajas()[0].titulo, "Zelveria");
    EXPECT_EQ(Cajas()[0].icono, ui::Icono::Informacion);
    EXPECT_EQ(v->intEstado(), F_PGC::kVistaGrid);
    v.reset();
    sesion.reset();
  }
}

TEST_F(Ventana, PrintingPutsTheBannerAndTheGridTitlesAtTheHeadOfEveryPage) {
  Abrir("E");
  const std::string pdf = sesion->dir / "lista.pdf";
  v->PonerImpresora([&] { return ImpresoraQt::Pdf(pdf); });
  Grid()->setCurrentCell(2, 2);
  Boton("Cmd5")->click();
  EXPECT_TRUE(Cajas().empty());
  // At least a page each 60 items; long formulas take more lines.
  const int paginas = pruebas::PaginasPdf(pdf);
  ASSERT_GE(paginas, 1 + Partidas("200") / 60);
  EXPECT_NE(pruebas::InfoPdf(pdf).find(Texto("F_PGC", "10") + " - 200"), std::string::npos);
  for (int pagina = 1; pagina <= paginas; ++pagina) {
    SCOPED_TRACE(pagina);
    const std::vector<std::string> lineas = pruebas::LineasPagina(pdf, pagina);
    ASSERT_GE(lineas.size(), 5u);
    // The banner, then the model and the page among all.
    EXPECT_EQ(lineas[0].rfind(Texto("F_PGC", "10") + " ", 0), 0u) << lineas[0];
    EXPECT_TRUE(lineas[0].ends_with("Eredua: 200   Orrialdea " + std::to_string(pagina) + " / " +
                                    std::to_string(paginas)))
        << lineas[0];
    EXPECT_EQ(lineas[1], std::string(200, '-'));
    EXPECT_EQ(lineas[2].rfind(Texto("F_PGC", "2"), 0), 0u) << lineas[2];
    EXPECT_NE(lineas[2].find(" " + Texto("F_PGC", "3") + " "), std::string::npos) << lineas[2];
    EXPECT_NE(lineas[2].find(" " + Texto("F_PGC", "4")), std::string::npos) << lineas[2];
    EXPECT_EQ(lineas[3], std::string(200, '-'));
  }
  // The first page's first item is the grid's first row, in its language.
  const std::string primera = pruebas::LineasPagina(pdf, 1)[4];
  EXPECT_EQ(primera.rfind(Celda(1, 2) + " ", 0), 0u) << primera;
  EXPECT_NE(primera.find(" " + Celda(1, 3) + " "), std::string::npos) << primera;
  // Printing leaves the current row where it was.
  EXPECT_EQ(v->objGrid().lngLinea(), 3);
  EXPECT_EQ(v->intEstado(), F_PGC::kVistaGrid);
}

// The print button tells, in the run's language, when nothing was printed:
// no printer, a job the printer refused, a job that failed.
// Ctrl+P opens Qt's preview of the list, from which the print dialog
// (printer, copies, pages, print to file) prints; what the preview prints is
// the list's pages, those of the range asked, and the status line says where
// the list went. Closing the preview prints nothing and says nothing.
TEST_F(Ventana, CtrlPOpensThePreviewOfTheListAndPrintingFromItIsConfirmed) {
  Abrir();
  // The shortcut presses the button as a click shows it, a moment later: the
  // preview is waited for.
  auto ctrl_p = [&](std::function<void(QPrintPreviewDialog&)> accion) {
    bool hecho = false;
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, [&] {
      if (auto* d = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
        espera.stop();
        accion(*d);
        hecho = true;
      }
    });
    espera.start();
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    QTest::keyClick(Grid(), Qt::Key_P, Qt::ControlModifier);
    for (int i = 0; i < 250 && !hecho; ++i) QTest::qWait(20);
    ASSERT_TRUE(hecho) << "no preview";
  };
  int paginas = 0;
  ctrl_p([&](QPrintPreviewDialog& d) {
    auto* vista = d.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(vista, nullptr);
    vista->updatePreview();
    paginas = vista->pageCount();
    EXPECT_EQ(vista->orientation(), QPageLayout::Landscape);
    d.reject();
  });
  EXPECT_GE(paginas, 2);
  EXPECT_TRUE(Hijo<QLabel>("lblEstado")->text().isEmpty());
  EXPECT_TRUE(Cajas().empty());

  struct Caso {
    int desde, hasta, paginas;
  };
  for (const Caso c : {Caso{0, 0, paginas}, Caso{2, 2, 1}}) {
    const std::string pdf = sesion->dir / ("lista" + std::to_string(c.desde) + ".pdf");
    ctrl_p([&](QPrintPreviewDialog& d) {
      // What the print dialog would set: a PDF file and the pages.
      d.printer()->setOutputFormat(QPrinter::PdfFormat);
      d.printer()->setOutputFileName(QString::fromStdString(pdf));
      d.printer()->setFromTo(c.desde, c.hasta);
      d.findChild<QPrintPreviewWidget*>()->print();
      d.accept();
    });
    ASSERT_EQ(pruebas::PaginasPdf(pdf), c.paginas) << c.desde;
    const std::string texto = pruebas::TextoPagina(pdf, 1);
    EXPECT_NE(texto.find(Texto("F_PGC", "4")), std::string::npos);  // the page head
    EXPECT_EQ(texto.find("A) ACTIVO NO CORRIENTE") != std::string::npos, c.desde == 0) << texto;
    EXPECT_EQ(Hijo<QLabel>("lblEstado")->text().toStdString(), Texto("F_PGC", "77") + " " + pdf);
  }
  EXPECT_TRUE(Cajas().empty());
}

TEST_F(Ventana, APrintThatPrintsNothingIsToldInTheRunsLanguage) {
  for (const char* idioma : {"C", "E"}) {
    Abrir(idioma);
    int pedidas = 0;
    v->PonerImpresora([&]() -> std::unique_ptr<DispositivoImpresion> {
      ++pedidas;
      auto sin_impresoras = std::make_unique<pruebas::ImpresoraGrabadora>();
      sin_impresoras->instaladas.clear();
      return sin_impresoras;
    });
    Boton("Cmd5")->click();
    EXPECT_EQ(pedidas, 1);
    ASSERT_EQ(Cajas().size(), 1u);
    EXPECT_EQ(Cajas()[0].texto, Texto("F_PGC", "52"));
    EXPECT_EQ(Cajas()[0].titulo, "Zelveria");
    EXPECT_FALSE(sesion->guion.guion.cursor_ocupado);

    // The printer refuses the job, or the job fails: one box each, naming
    // the printer; the job was named by the window's banner and the model.
    for (auto fin :
         {DispositivoImpresion::FinTrabajo::Rechazado, DispositivoImpresion::FinTrabajo::Fallido}) {
      v->PonerImpresora([&]() -> std::unique_ptr<DispositivoImpresion> {
        auto grabadora = std::make_unique<pruebas::ImpresoraGrabadora>();
        grabadora->fin = fin;
        return grabadora;
      });
      Cajas().clear();
      Boton("Cmd5")->click();
      ASSERT_EQ(Cajas().size(), 1u);
      const char* codigo = fin == DispositivoImpresion::FinTrabajo::Rechazado ? "53" : "54";
      EXPECT_EQ(Cajas()[0].texto, Texto("F_PGC", codigo) + " (Oficina)");
    }

    // A PDF file that cannot be written: the service's own box, then the
    // window's; the window goes on.
    const std::string pdf = sesion->dir / "no_existe/lista.pdf";
    v->PonerImpresora([&] { return ImpresoraQt::Pdf(pdf); });
    Cajas().clear();
    Boton("Cmd5")->click();
    ASSERT_EQ(Cajas().size(), 2u);
    EXPECT_EQ(Cajas()[0].titulo, "Impresion Programa Ayuda:ImprimirLinea");
    EXPECT_EQ(Cajas()[1].texto, Texto("F_PGC", "54") + " (PDF)");
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_FALSE(sesion->guion.guion.cursor_ocupado);
    EXPECT_TRUE(Boton("Cmd5")->isEnabled());
    EXPECT_EQ(v->intEstado(), F_PGC::kVistaGrid);
    v.reset();
    sesion.reset();
  }
}

// The edit flow, driven through the dialog as a user would.
class Edicion : public Ventana {
 protected:
  // Opens the dialog on grid row `fila` and lets `accion` work in it.
  void Editar(int fila, std::function<void(F_REL&)> accion, bool con_enter = false) {
    Grid()->setCurrentCell(fila - 1, 2);
    AlAbrirse<F_REL>(std::move(accion));
    if (con_enter) {
      QTest::keyClick(Grid(), Qt::Key_Return);
    } else {
      Boton("Cmd0")->click();
    }
  }
  static void Escribir(F_REL& d, const std::string& descripcion, const std::string& formula) {
    d.findChild<QLineEdit*>("Txt3")->setText(QString::fromStdString(descripcion));
    d.findChild<QPlainTextEdit*>("Txt5")->setPlainText(QString::fromStdString(formula));
  }
  static void Pulsar(F_REL& d, int boton) {
    d.findChild<QPushButton*>("Cmd" + QString::number(boton))->click();
  }
  std::string Guardado(const char* campo, int partida) {
    return sesion->Leer(
        std::string("SELECT ") + campo +
        " FROM CORRESPONDENCIA WHERE MODELO=200 AND PARTIDA=" + std::to_string(partida));
  }
};

TEST_F(Edicion, AnAcceptedEditIsStoredExactlyAndOnlyItsRowChanges) {
  Abrir();
  const std::string descripcion = "It's O'Brien; -- 100% ñÑ áé ü ç €\x01\x7f\t\"x\"";
  const std::string formula = "+20-280-290+P5523";
  std::vector<std::string> antes;
  for (int r = 1; r < Grid()->Rows(); ++r) antes.push_back(Celda(r, 2) + "|" + Celda(r, 4));
  Editar(2, [&](F_REL& d) {
    EXPECT_EQ(d.findChild<QLineEdit*>("Txt4")->text(), "1110");
    Escribir(d, descripcion, formula);
    Pulsar(d, 0);
  });
  EXPECT_TRUE(Cajas().empty());
  EXPECT_EQ(Guardado("DES_CAS", 1110), descripcion);
  EXPECT_EQ(Guardado("CALCULO", 1110), formula);
  EXPECT_EQ(Guardado("DES_EUS", 1110), "I. Ibilgetu ukiezina");
  for (int r = 1; r < Grid()->Rows(); ++r) {
    std::string ahora = Celda(r, 2) + "|" + Celda(r, 4);
    std::string visto = descripcion;
    std::replace(visto.begin(), visto.end(), '\t', ' ');  // the grid shows a TAB as a blank
    EXPECT_EQ(ahora, r == 2 ? visto + "|" + formula : antes[r - 1]) << r;
  }
  EXPECT_EQ(v->objGrid().lngLinea(), 2);
  EXPECT_EQ(Hijo<QLabel>("lblTotal")->text().toStdString(),
            sesion->Leer("SELECT COUNT(*) FROM CORRESPONDENCIA WHERE MODELO=200"));
  // A second edit of the row opens with the saved texts.
  Editar(2, [&](F_REL& d) {
    EXPECT_EQ(d.findChild<QLineEdit*>("Txt3")->text().toStdString(), descripcion);
    EXPECT_EQ(d.findChild<QPlainTextEdit*>("Txt5")->toPlainText().toStdString(), formula);
    Pulsar(d, 1);
  });
  EXPECT_TRUE(Cajas().empty());  // no change, no question
}

TEST_F(Edicion, ABasqueRunEditsTheBasqueDescription) {
  Abrir("E");
  Editar(
      1,
      [&](F_REL& d) {
        Escribir(d, "Aktibo berria", "+20");
        Pulsar(d, 0);
      },
      true);  // Enter acts as Modificar
  EXPECT_EQ(Guardado("DES_EUS", 1100), "Aktibo berria");
  EXPECT_EQ(Guardado("DES_CAS", 1100), "A) ACTIVO NO CORRIENTE");
}

TEST_F(Edicion, DeclinedCancelledAndRefusedEditsSaveNothing) {
  Abrir();
  const std::string calculo = Guardado("CALCULO", 1120);
  sesion->guion.guion.Responder(Respuesta::No);
  Editar(Fila("1120"), [&](F_REL& d) {
    Escribir(d, "Cambio", "+1");
    Pulsar(d, 1);  // asked; No
  });
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_EQ(Cajas()[0].texto, Texto("GLOBAL", "3"));
  Editar(Fila("1120"), [&](F_REL& d) {
    Escribir(d, "Cambio", "+1+X");
    Pulsar(d, 0);  // refused: stays open
    EXPECT_TRUE(d.isVisible());
    Escribir(d, "II. Inmovilizado material", calculo);
    d.close();  // validates again and saves what is now there
  });
  EXPECT_EQ(Cajas().back().texto, Texto("VAL", "3"));
  EXPECT_EQ(Guardado("CALCULO", 1120), calculo);
  EXPECT_EQ(Celda(Fila("1120"), 2), "II. Inmovilizado material");
  EXPECT_EQ(Celda(Fila("1120"), 4), calculo);
}

TEST_F(Edicion, ADoubleClickEditsAndALongStoredFormulaStaysWhole) {
  Abrir();
  const std::string larga = Guardado("CALCULO", 2900);
  ASSERT_GT(larga.size(), 255u);  // beyond the old text column's limit
  int fila = 0;
  for (int r = 1; r < Grid()->Rows(); ++r)
    if (Celda(r, 3) == "2900") fila = r;
  ASSERT_GT(fila, 0);
  Grid()->setCurrentCell(fila - 1, 2);
  AlAbrirse<F_REL>([&](F_REL& d) {
    EXPECT_EQ(d.findChild<QPlainTextEdit*>("Txt5")->toPlainText().toStdString(), larga);
    d.findChild<QLineEdit*>("Txt3")->setText("TOTAL PATRIMONIO NETO Y PASIVO");
    Pulsar(d, 0);
  });
  emit Grid()->cellDoubleClicked(fila - 1, 2);
  EXPECT_EQ(Guardado("CALCULO", 2900), larga);
  EXPECT_EQ(Guardado("DES_CAS", 2900), "TOTAL PATRIMONIO NETO Y PASIVO");
  EXPECT_EQ(Celda(fila, 4), larga);
}

// A save the database refuses: one box in the run's language, the dialog
// stays open with what was typed (Aceptar again, or Cancelar and No, are the
// user's choices), and the grid shows only what the database holds.
TEST_F(Edicion, ARefusedSaveKeepsTheDialogOpenWithTheTextsAndTheGridShowsTheDatabase) {
  for (const char* idioma : {"C", "E"}) {
    const std::string des = std::string(idioma) == "E" ? "DES_EUS" : "DES_CAS";
    Abrir(idioma, "200", "CONFIGURAR",
          "CREATE TRIGGER NO_CAMBIAR BEFORE UPDATE ON CORRESPONDENCIA "
          "BEGIN SELECT RAISE(ABORT, 'cambio rechazado'); END;");
    const std::string antes = Guardado(des.c_str(), 1100);
    sesion->guion.guion.Responder(Respuesta::Aceptar);  // the refusal
    sesion->guion.guion.Responder(Respuesta::No);       // keep the changes? No
    Editar(1, [&](F_REL& d) {
      Escribir(d, "Rechazada", "+1");
      Pulsar(d, 0);
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(d.findChild<QLineEdit*>("Txt3")->text(), "Rechazada");
      EXPECT_EQ(d.findChild<QPlainTextEdit*>("Txt5")->toPlainText(), "+1");
      Pulsar(d, 1);
    });
    ASSERT_EQ(Cajas().size(), 2u) << idioma;
    EXPECT_EQ(Cajas()[0].texto, Texto("F_PGC", "51") + " (Error 1811)") << idioma;
    EXPECT_EQ(Cajas()[0].titulo, "Zelveria");
    EXPECT_EQ(Cajas()[1].texto, Texto("GLOBAL", "3"));
    EXPECT_EQ(Guardado(des.c_str(), 1100), antes);
    EXPECT_EQ(Celda(1, 2), antes);
    EXPECT_TRUE(v->isVisible());
    v.reset();
    sesion.reset();
  }
}

// A save that the disk cannot take (full) says so in the run's language,
// naming the database, not by the engine's number; the dialog stays open.
TEST_F(Edicion, ASaveOnAFullDiskSaysSoInTheRunsLanguage) {
  for (const char* idioma : {"C", "E"}) {
    Abrir(idioma, "200", "CONFIGURAR");
    // The database may not grow by a page: as a disk with no room left.
    BaseEscritura()->dtbDataBase()->Ejecutar(
        "PRAGMA max_page_count=" +
        pruebas::ConsultarSql(sesion->escritura, "PRAGMA page_count")[0][0].value());
    sesion->guion.guion.Responder(Respuesta::Aceptar);  // the refusal
    sesion->guion.guion.Responder(Respuesta::No);       // keep the changes? No
    Editar(1, [&](F_REL& d) {
      std::string formula;
      for (int i = 0; i < 10000; ++i) formula += "+1";  // new pages for the row
      Escribir(d, "Lleno", formula);
      Pulsar(d, 0);
      EXPECT_TRUE(d.isVisible());
      Pulsar(d, 1);
    });
    ASSERT_GE(Cajas().size(), 1u) << idioma;
    const std::string lleno =
        std::string(idioma) == "E" ? "Ez dago lekurik diskoan" : "No queda espacio en el disco";
    EXPECT_EQ(Cajas()[0].texto, Texto("F_PGC", "51") + "\r\n" + lleno + ": " + sesion->escritura)
        << idioma;
    v.reset();
    sesion.reset();
  }
}

// Another program holds a write lock on the write database: a save waits for
// it; one that clears within the wait is saved, one that outlasts it is told
// in one box and saved by the next Aceptar once the lock is gone.
TEST_F(Edicion, ASaveWaitsForAnotherProgramsLockAndOneThatOutlastsTheWaitCanBeRetried) {
  Abrir();
  auto bloquear = [this](std::function<void(sqlite3*)> mientras) {
    return std::thread([ruta = sesion->escritura, mientras] {
      sqlite3* db = nullptr;
      sqlite3_open(ruta.c_str(), &db);
      sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
      mientras(db);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
    });
  };
  std::atomic<bool> bloqueada{false};
  // A lock of two seconds, inside the wait.
  std::thread corto = bloquear([&](sqlite3*) {
    bloqueada = true;
    std::this_thread::sleep_for(std::chrono::seconds(2));
  });
  while (!bloqueada) std::this_thread::yield();
  Editar(1, [&](F_REL& d) {
    Escribir(d, "Tras la espera", "+1");
    Pulsar(d, 0);
  });
  corto.join();
  EXPECT_TRUE(Cajas().empty());
  EXPECT_EQ(Guardado("DES_CAS", 1100), "Tras la espera");
  EXPECT_EQ(Celda(1, 2), "Tras la espera");

  // A lock that lasts until the refusal has been shown.
  std::promise<void> soltar;
  bloqueada = false;
  std::thread largo = bloquear([&, suelta = soltar.get_future().share()](sqlite3*) {
    bloqueada = true;
    suelta.wait();
  });
  while (!bloqueada) std::this_thread::yield();
  sesion->guion.guion.AlMostrar(0, [&] {
    soltar.set_value();
    largo.join();
  });
  Editar(1, [&](F_REL& d) {
    Escribir(d, "Segundo intento", "+2");
    Pulsar(d, 0);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.findChild<QLineEdit*>("Txt3")->text(), "Segundo intento");
    Pulsar(d, 0);  // the lock is gone now
  });
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_EQ(Cajas()[0].texto, Texto("F_PGC", "50"));
  EXPECT_EQ(Guardado("DES_CAS", 1100), "Segundo intento");
  EXPECT_EQ(Guardado("CALCULO", 1100), "+2");
  EXPECT_EQ(Celda(1, 2), "Segundo intento");
}

// Two windows on one write database, each with its own connection as two
// programs have. A saves a formula; B, which still shows the old one,
// changes only the description: the save is refused with both versions, and
// each answer does what it says. The grid of B follows A's changes.
TEST_F(Edicion, TwoWindowsOnOneDatabaseLoseNoUpdate) {
  Abrir();
  auto conexion = std::make_shared<clsInterfazDAO>();
  ASSERT_TRUE(conexion->booConectar(sesion->escritura, false, false));
  const std::string formula_a = "201-2801-2901+2804";
  auto editar_en_a = [&](const std::string& formula) {
    Editar(Fila("1111"), [&](F_REL& d) {
      d.findChild<QPlainTextEdit*>("Txt5")->setPlainText(QString::fromStdString(formula));
      Pulsar(d, 0);
    });
  };
  auto abrir_b = [&] {
    auto b = std::make_unique<F_PGC>();
    b->PonerBase(conexion);
    EXPECT_TRUE(b->booCargar(Modelo::Ordinario));
    b->show();
    return b;
  };
  auto celda_b = [](F_PGC& b, int columna) {
    auto* g = b.findChild<GridFlex*>("grdPGC");
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, 3) == "1111") return g->TextMatrix(r, columna);
    return std::string("<sin fila>");
  };
  // B changes the description, with `respuesta` to the conflict, and then
  // (in the dialog still open) does `despues`.
  auto editar_en_b = [&](F_PGC& b, Respuesta respuesta, std::function<void(F_REL&)> despues) {
    auto* g = b.findChild<GridFlex*>("grdPGC");
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, 3) == "1111") g->setCurrentCell(r - 1, 2);
    sesion->guion.guion.Responder(respuesta);
    AlAbrirse<F_REL>([&](F_REL& d) {
      EXPECT_EQ(d.findChild<QPlainTextEdit*>("Txt5")->toPlainText(), "201-2801-2901");
      // While B's dialog is open, A saves its formula.
      editar_en_a(formula_a);
      EXPECT_EQ(Guardado("CALCULO", 1111), formula_a);
      d.findChild<QLineEdit*>("Txt3")->setText("Desarrollo (B)");
      Pulsar(d, 0);
      if (despues) despues(d);
    });
    b.findChild<QPushButton*>("Cmd0")->click();
  };
  struct Caso {
    Respuesta respuesta;
    const char* descripcion;  // stored afterwards; the formula stays A's
  };
  const Caso casos[] = {{Respuesta::Si, "Desarrollo (B)"},
                        {Respuesta::No, "1. Desarrollo"},
                        {Respuesta::Cancelar, "1. Desarrollo"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.respuesta));
    sesion->Ejecutar(
        "UPDATE CORRESPONDENCIA SET DES_CAS='1. Desarrollo', CALCULO='201-2801-2901' "
        "WHERE CONTADOR=3");
    v->Refrescar();
    std::unique_ptr<F_PGC> b = abrir_b();
    Cajas().clear();
    bool abierto = false;
    editar_en_b(*b, c.respuesta, [&](F_REL& d) {
      abierto = d.isVisible();
      if (abierto) {
        // Back to editing: the texts as typed; closing without saving.
        EXPECT_EQ(d.findChild<QLineEdit*>("Txt3")->text(), "Desarrollo (B)");
        sesion->guion.guion.Responder(Respuesta::No);
        Pulsar(d, 1);
      }
    });
    EXPECT_EQ(abierto, c.respuesta == Respuesta::Cancelar);
    ASSERT_GE(Cajas().size(), 1u);
    const std::string& caja = Cajas()[0].texto;
    EXPECT_EQ(caja.rfind(Texto("F_PGC", "70"), 0), 0u) << caja;
    EXPECT_EQ(Cajas()[0].botones, ui::Botones::SiNoCancelar);
    // Both versions: B's description with the formula it read, and what
    // the database holds now.
    EXPECT_NE(caja.find(Texto("F_PGC", "71") + "\n" + Texto("F_PGC", "2") + ": Desarrollo (B)\n" +
                        Texto("F_PGC", "4") + ": 201-2801-2901"),
              std::string::npos)
        << caja;
    EXPECT_NE(caja.find(Texto("F_PGC", "72") + "\n" + Texto("F_PGC", "2") + ": 1. Desarrollo\n" +
                        Texto("F_PGC", "4") + ": " + formula_a),
              std::string::npos)
        << caja;
    // Nothing of A's is lost whatever the answer; B's grid shows the database.
    EXPECT_EQ(Guardado("CALCULO", 1111), formula_a);
    EXPECT_EQ(Guardado("DES_CAS", 1111), c.descripcion);
    EXPECT_EQ(celda_b(*b, 4), formula_a);
    EXPECT_EQ(celda_b(*b, 2), c.descripcion);
    // A follows B's change when it is told to look (F5) ...
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    QTest::keyClick(Grid(), Qt::Key_F5);
    EXPECT_EQ(Celda(Fila("1111"), 2), c.descripcion);
  }

  // ... and by itself within a few seconds, keeping the current row.
  std::unique_ptr<F_PGC> b = abrir_b();
  auto* g = b->findChild<GridFlex*>("grdPGC");
  g->setCurrentCell(9, 2);
  editar_en_a("201-2801");
  QTRY_COMPARE_WITH_TIMEOUT(celda_b(*b, 4), std::string("201-2801"), 6000);
  EXPECT_EQ(b->objGrid().lngLinea(), 10);
}

// The write database taken away while the window is open: the save says
// so in the run's language and keeps the dialog open with the texts; once the
// file is back, the next Aceptar saves into it.
TEST_F(Edicion, ASaveWithTheDatabaseTakenAwaySaysSoAndWorksOnceItIsBack) {
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    Abrir(idioma);
    namespace fs = std::filesystem;
    const std::string copia = sesion->dir / "copia.db";
    fs::copy_file(sesion->escritura, copia);
    fs::remove(sesion->escritura);
    Editar(1, [&](F_REL& d) {
      Escribir(d, "Tras volver", "+1");
      Pulsar(d, 0);
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(d.findChild<QLineEdit*>("Txt3")->text(), "Tras volver");
      fs::copy_file(copia, sesion->escritura);  // a new file in its place
      Pulsar(d, 0);
      EXPECT_FALSE(d.isVisible());
      if (d.isVisible()) d.done(QDialog::Rejected);
    });
    ASSERT_EQ(Cajas().size(), 1u);
    EXPECT_EQ(Cajas()[0].texto, Texto("F_PGC", "75") + "\n\n" + sesion->escritura);
    EXPECT_EQ(Cajas()[0].icono, ui::Icono::Advertencia);
    const std::string des = std::string(idioma) == "E" ? "DES_EUS" : "DES_CAS";
    EXPECT_EQ(Guardado(des.c_str(), 1100), "Tras volver");
    EXPECT_EQ(Guardado("CALCULO", 1100), "+1");
    EXPECT_EQ(Celda(1, 2), "Tras volver");
    v.reset();
    sesion.reset();
  }
}

// A folder made read-only: the journal cannot be written, the save says
// why, and goes through once the folder can be written again. (Root writes
// anywhere, so this only runs as a user.)
TEST_F(Edicion, ASaveToADatabaseMadeReadOnlySaysSoAndWorksOnceItIsWritable) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes a read-only folder";
  Abrir();
  namespace fs = std::filesystem;
  const fs::path carpeta = fs::path(sesion->escritura).parent_path();
  Editar(1, [&](F_REL& d) {
    fs::permissions(carpeta, fs::perms::owner_write, fs::perm_options::remove);
    fs::permissions(sesion->escritura, fs::perms::owner_write, fs::perm_options::remove);
    Escribir(d, "Con permiso", "+1");
    Pulsar(d, 0);
    EXPECT_TRUE(d.isVisible());
    fs::permissions(carpeta, fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(sesion->escritura, fs::perms::owner_write, fs::perm_options::add);
    Pulsar(d, 0);
    EXPECT_FALSE(d.isVisible());
    if (d.isVisible()) d.done(QDialog::Rejected);
  });
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_EQ(Cajas()[0].texto, Texto("F_PGC", "76") + "\n\n" + sesion->escritura);
  EXPECT_EQ(Guardado("DES_CAS", 1100), "Con permiso");
}

TEST(AbrirConfiguracion, SalirEndsTheSessionAndAGridThatCannotLoadFailsIt) {
  SesionPantallas sesion;
  int argc = 1;
  char nombre[] = "tarvo";
  char* argv[] = {nombre, nullptr};
  ui::InterfazQt qt(&argc, argv, {}, AbrirConfiguracion);
  sesion.Registrar();
  std::optional<Modelo> abierto;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "F_PGC" && w->isVisible()) {
        abierto = static_cast<F_PGC*>(w)->modelo();
        w->findChild<QPushButton*>("Cmd4")->click();
      }
    }
  });
  EXPECT_TRUE(qt.AbrirConfiguracion(Modelo::Simplificado));
  EXPECT_EQ(abierto, Modelo::Simplificado);  // the window opens on the run's model
  EXPECT_TRUE(sesion.guion.guion.cajas.empty());

  sesion.Ejecutar("DROP TABLE CORRESPONDENCIA");
  EXPECT_FALSE(qt.AbrirConfiguracion(Modelo::Ordinario));
  EXPECT_FALSE(sesion.guion.guion.cajas.empty());  // the database layer said why
}

}  // namespace
}  // namespace tarvo::pantallas
