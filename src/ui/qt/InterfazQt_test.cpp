#include "ui/qt/InterfazQt.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "core/Aplicacion.h"
#include "ui/qt/F_INICIO.h"

namespace tarvo::ui {
namespace {

InterfazQt& Qt() {
  static int argc = 1;
  static char nombre[] = "tarvo";
  static char* argv[] = {nombre, nullptr};
  static InterfazQt interfaz(&argc, argv);
  return interfaz;
}

TEST(F_INICIO, ShowsTheLabelsInTheirPlacesAndTheTestBuildNote) {
  auto p = Qt().CrearPresentacion();
  auto* ventana = dynamic_cast<F_INICIO*>(p.get());
  ASSERT_NE(ventana, nullptr);
  auto* mensaje = ventana->findChild<QLabel*>("LblMensaje");
  ASSERT_NE(mensaje, nullptr);
  EXPECT_EQ(mensaje->text(), "Cargando...");  // design text until the window loads
  p->PonerPrograma("P.G.C. 2003");
  p->PonerPruebas(true);
  p->Mostrar();
  EXPECT_EQ(ventana->size(), QSize(Twips(4200), Twips(4860)));
  EXPECT_EQ(Twips(4200), 280);  // 15 twips per pixel at 96 DPI
  EXPECT_EQ(ventana->findChild<QLabel*>("Label1")->text(), "Zelveria");
  EXPECT_EQ(ventana->findChild<QLabel*>("Label1")->font().pointSizeF(), 18);
  auto* programa = ventana->findChild<QLabel*>("LblPrograma");
  EXPECT_EQ(programa->text(), "P.G.C. 2003");
  EXPECT_EQ(programa->geometry(), QRect(0, Twips(420), Twips(4095), Twips(345)));
  auto* desarrollo = ventana->findChild<QLabel*>("LblDesarrollo");
  EXPECT_EQ(desarrollo->text(), QString::fromUtf8("Versión en Pruebas"));
  EXPECT_TRUE(desarrollo->isVisible());
  EXPECT_TRUE(desarrollo->font().bold());
  EXPECT_EQ(mensaje->text(), "");
  p->Mensaje("Cargando fichero de parámetros ...");
  EXPECT_EQ(mensaje->text(), QString::fromUtf8("Cargando fichero de parámetros ..."));
  EXPECT_FALSE(ventana->windowFlags() & Qt::WindowCloseButtonHint);
  p->Descargar();
  EXPECT_FALSE(ventana->isVisible());
  p->Descargar();  // harmless
}

TEST(F_INICIO, TheTestBuildNoteIsInTheRunsLanguage) {
  FijarIdiomaAplicacion(Idioma::Euskera);
  auto p = Qt().CrearPresentacion();
  p->PonerPruebas(true);
  p->Mostrar();
  auto* ventana = dynamic_cast<F_INICIO*>(p.get());
  EXPECT_EQ(ventana->findChild<QLabel*>("LblDesarrollo")->text(), "Proba-bertsioa");
  p->Descargar();
  FijarIdiomaAplicacion(std::nullopt);
}

TEST(F_INICIO, AReleaseBuildHidesTheTestBuildNote) {
  auto p = Qt().CrearPresentacion();
  p->PonerPruebas(false);
  p->Mostrar();
  auto* ventana = dynamic_cast<F_INICIO*>(p.get());
  EXPECT_FALSE(ventana->findChild<QLabel*>("LblDesarrollo")->isVisible());
  p->Descargar();
}

// Answers the next modal box by pressing the button with the given text, after
// recording what the box shows.
struct Caja {
  QString titulo, texto;
  QMessageBox::Icon icono = QMessageBox::NoIcon;
  QStringList botones;
};

void PulsarAlAparecer(const QString& boton, Caja& vista) {
  QTimer::singleShot(0, [boton, &vista] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    vista.titulo = caja->windowTitle();
    vista.texto = caja->text();
    vista.icono = caja->icon();
    // The captions carry their mnemonic ("&Sí"); the texts compared are without it.
    for (QAbstractButton* b : caja->buttons()) {
      EXPECT_TRUE(b->text().startsWith('&')) << b->text().toStdString();
      vista.botones << QString(b->text()).remove('&');
    }
    for (QAbstractButton* b : caja->buttons()) {
      if (QString(b->text()).remove('&') == boton) b->click();
    }
  });
}

TEST(InterfazQt, BoxesShowTitleTextIconAndButtonsAndReturnTheAnswer) {
  Caja vista;
  PulsarAlAparecer("Reintentar", vista);
  EXPECT_EQ(Qt().MostrarMensaje(Icono::Advertencia, Botones::ReintentarCancelar, "Base de Datos",
                                "no se abre\r\nla base"),
            Respuesta::Reintentar);
  EXPECT_EQ(vista.titulo, "TARVO");  // the step's name is not shown
  EXPECT_EQ(vista.texto, "no se abre\nla base");
  EXPECT_EQ(vista.icono, QMessageBox::Warning);
  EXPECT_TRUE(vista.botones.contains("Reintentar"));
  EXPECT_TRUE(vista.botones.contains("Cancelar"));

  Caja info;
  PulsarAlAparecer("Aceptar", info);
  EXPECT_EQ(Qt().MostrarMensaje(Icono::Informacion, Botones::Aceptar, "Main", "x"),
            Respuesta::Aceptar);
  EXPECT_EQ(info.icono, QMessageBox::Information);

  Qt().PonerIdioma(Idioma::Euskera);
  Caja euskera;
  PulsarAlAparecer("Ez", euskera);
  EXPECT_EQ(Qt().MostrarMensaje(Icono::Pregunta, Botones::SiNo, "Zelveria", "?"), Respuesta::No);
  EXPECT_TRUE(euskera.botones.contains("Bai"));
  Qt().PonerIdioma(Idioma::Castellano);
}

// The code names a box after the step that raised it; the box's title is the
// program's then. Its buttons speak the run's language.
TEST(InterfazQt, AStepsNameIsNotShownAsTheTitle) {
  struct Caso {
    const char* titulo;
    Idioma idioma;
    const char* mostrado;
    const char* boton;
  };
  const Caso casos[] = {
      {"F_PGC:Comprobar", Idioma::Castellano, "TARVO", "Aceptar"},
      {"Operando:curEvaluarOperando", Idioma::Euskera, "TARVO", "Ados"},
      {"Impresion Programa Ayuda:EstablecerImpresora", Idioma::Euskera, "TARVO", "Ados"},
      {"Cargar Grid", Idioma::Castellano, "TARVO", "Aceptar"},
      {"[GESTIÓN FICHEROS INI:EscribirIni]", Idioma::Castellano, "TARVO", "Aceptar"},
      {"Zelveria", Idioma::Euskera, "Zelveria", "Ados"},
      {"TARVO", Idioma::Castellano, "TARVO", "Aceptar"},
  };
  for (const Caso& c : casos) {
    Qt().PonerIdioma(c.idioma);
    Caja vista;
    PulsarAlAparecer(c.boton, vista);
    EXPECT_EQ(Qt().MostrarMensaje(Icono::Informacion, Botones::Aceptar, c.titulo, "t"),
              Respuesta::Aceptar)
        << c.titulo;
    EXPECT_EQ(vista.titulo.toStdString(), c.mostrado) << c.titulo;
    EXPECT_EQ(vista.botones, QStringList{c.boton}) << c.titulo;
  }
  Qt().PonerIdioma(Idioma::Castellano);
}

TEST(InterfazQt, ALongListJoinedByCommasWrapsInsideTheBox) {
  std::string lista = "Cuentas:\n\r";
  for (int cuenta = 5500; cuenta < 5700; ++cuenta) lista += std::to_string(cuenta) + ",";
  lista += "57, 58";
  QSize tamano;
  int ancho_etiqueta = 0;
  int ancho_texto = 0;  // the widest line of the label's text, wrapped at its width
  Caja vista;
  QTimer::singleShot(0, [&] {
    if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      tamano = caja->size();
      for (QLabel* l : caja->findChildren<QLabel*>()) {
        if (l->text() != caja->text()) continue;
        ancho_etiqueta = l->width();
        ancho_texto =
            l->fontMetrics()
                .boundingRect(QRect(0, 0, l->width(), 100000), Qt::TextWordWrap, l->text())
                .width();
      }
    }
  });
  // Copied from the box, the text comes without the break chances. The box
  // is closed by the same step that copies, once the copy is done.
  QString copiado;
  QTimer::singleShot(0, [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    vista.texto = caja->text();
    if (QTest::qWaitForWindowActive(caja)) {
      for (QLabel* l : caja->findChildren<QLabel*>()) {
        if (l->text() != caja->text()) continue;
        // The user selects the whole text and copies it (what the label's
        // Ctrl+C puts on the clipboard; a simulated key would outlive this
        // test program's application).
        // Assistive tools read the text without the break chances.
        EXPECT_EQ(l->accessibleName(), QString(l->text()).remove(QChar(0x200B)));
        l->setSelection(0, static_cast<int>(l->text().size()));
        EXPECT_TRUE(l->selectedText().contains(QChar(0x200B)));
        QGuiApplication::clipboard()->setText(l->selectedText());
      }
      QApplication::processEvents();
      copiado = QGuiApplication::clipboard()->text();
    }
    for (QAbstractButton* b : caja->buttons())
      if (QString(b->text()).remove('&') == "Aceptar") b->click();
  });
  Qt().MostrarMensaje(Icono::Informacion, Botones::Aceptar, "Zelveria", lista);
  EXPECT_FALSE(copiado.isEmpty());
  EXPECT_FALSE(copiado.contains(QChar(0x200B)));
  EXPECT_TRUE(copiado.contains("5500,5501,5502"));
  // The same text, with nothing but invisible break chances added.
  EXPECT_EQ(vista.texto.remove(QChar(0x200B)).toStdString(), "Cuentas:\n\n" + lista.substr(10));
  const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(tamano.width(), pantalla.width());
  // Every wrapped line fits the label: nothing runs off its edge.
  EXPECT_GT(ancho_etiqueta, 0);
  EXPECT_LE(ancho_texto, ancho_etiqueta);
}

TEST(InterfazQt, BusyPointerIsSetAndRestored) {
  Qt().CursorOcupado(true);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Qt().CursorOcupado(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  Qt().CursorOcupado(false);  // one restore too many is harmless
}

}  // namespace
}  // namespace tarvo::ui
