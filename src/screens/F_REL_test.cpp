#include "screens/F_REL.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "formula/ClsExpresion.h"
#include "screens/Diseno.h"
#include "screens/PruebasPantallas.h"
#include "ui/qt/InterfazQt.h"

namespace tarvo::pantallas {
namespace {

using ui::Respuesta;

// One dialog on an item record, shown (not modally: the buttons close it as
// they would the modal one) with the delivered messages in Castilian.
class Dialogo : public ::testing::Test {
 protected:
  void SetUp() override {
    sesion.Registrar();
    registro = Coleccion::Nueva();
    registro->Add(std::string("12"));
    registro->Add(std::string("200"));
    registro->Add(std::string("I. Inmovilizado intangible"));
    registro->Add(std::string("1110"));
    registro->Add(std::string("20-280-290"));
  }

  void Abrir() {
    d = std::make_unique<F_REL>();
    d->colRegistro = registro;
    d->booInicializando = true;
    d->show();
  }
  QLineEdit* Linea(const char* nombre) { return d->findChild<QLineEdit*>(nombre); }
  CampoFormula* Formula() { return d->findChild<CampoFormula*>("Txt5"); }
  void Pulsar(int boton) { d->findChild<QPushButton*>("Cmd" + QString::number(boton))->click(); }
  std::vector<ui::CajaRegistrada>& Cajas() { return sesion.guion.guion.cajas; }
  std::string Texto(const char* grupo, const char* codigo) {
    return pruebas::SesionPantallas::Texto(grupo, codigo);
  }

  pruebas::SesionPantallas sesion;
  ColeccionPtr registro;
  std::unique_ptr<F_REL> d;
};

TEST_F(Dialogo, FillsItselfFromTheRecordWithCaptionsOfTheRun) {
  Abrir();
  EXPECT_EQ(d->windowTitle().toStdString(), Texto("F_REL", "2"));  // no leading blank
  EXPECT_EQ(d->findChild<QLabel*>("lbl3")->text().toStdString(), Texto("F_REL", "1"));
  EXPECT_EQ(d->findChild<QLabel*>("lbl4")->text().toStdString(), Texto("F_REL", "5"));
  EXPECT_EQ(d->findChild<QPushButton*>("Cmd1")->text().toStdString(), Texto("F_REL", "4"));
  EXPECT_EQ(Linea("Txt2")->text(), "200");
  EXPECT_EQ(Linea("Txt4")->text(), "1110");
  EXPECT_EQ(Linea("Txt3")->text(), "I. Inmovilizado intangible");
  EXPECT_EQ(Formula()->toPlainText(), "20-280-290");
  EXPECT_TRUE(Linea("Txt2")->isReadOnly());
  EXPECT_TRUE(Linea("Txt4")->isReadOnly());
  EXPECT_EQ(Linea("Txt3")->maxLength(), 255);
  EXPECT_FALSE(d->booInicializando);
  EXPECT_TRUE(Cajas().empty());
  Pulsar(0);  // Aceptar without a change saves nothing
  EXPECT_FALSE(d->isVisible());
  EXPECT_FALSE(d->booGuardarDatos);
  EXPECT_TRUE(Cajas().empty());
}

// The question has Yes, No and Cancel; Cancel (what Esc on the box gives)
// goes back to editing with the text as typed.
TEST_F(Dialogo, ClosingAfterAChangeAsksAndKeepsOrDropsItOrGoesBackToEditing) {
  struct Caso {
    const char* como;
    Respuesta respuesta;
    bool guardar;
    bool abierto = false;
  } casos[] = {{"Cancelar", Respuesta::No, false},
               {"Esc", Respuesta::No, false},
               {"close box", Respuesta::No, false},
               {"Cancelar", Respuesta::Si, true},
               {"close box", Respuesta::Si, true},
               {"Esc", Respuesta::Cancelar, false, true},
               {"close box", Respuesta::Cancelar, false, true}};
  for (const Caso& c : casos) {
    Cajas().clear();
    Abrir();
    Linea("Txt3")->setText("Otra descripción");
    sesion.guion.guion.Responder(c.respuesta);
    std::string como = c.como;
    if (como == "Cancelar") Pulsar(1);
    if (como == "Esc") QTest::keyClick(Linea("Txt3"), Qt::Key_Escape);
    if (como == "close box") d->close();
    SCOPED_TRACE(como);
    ASSERT_EQ(Cajas().size(), 1u);
    EXPECT_EQ(Cajas()[0].texto, Texto("GLOBAL", "3"));
    EXPECT_EQ(Cajas()[0].titulo, "Zelveria");
    EXPECT_EQ(Cajas()[0].botones, ui::Botones::SiNoCancelar);
    EXPECT_EQ(ui::RespuestaPorDefecto(Cajas()[0].botones), Respuesta::Cancelar);
    EXPECT_EQ(Cajas()[0].icono, ui::Icono::Pregunta);
    EXPECT_EQ(d->isVisible(), c.abierto);
    if (c.abierto) {
      EXPECT_EQ(Linea("Txt3")->text(), "Otra descripción");
      continue;
    }
    EXPECT_EQ(d->booGuardarDatos, c.guardar);
    if (c.guardar) {
      ASSERT_NE(d->colRegistro, registro);  // a new record; the one handed in is unchanged
      EXPECT_EQ(d->colRegistro->Item(1L), Valor(std::int64_t{12}));
      EXPECT_EQ(d->colRegistro->Texto(3L), "Otra descripción");
      EXPECT_EQ(d->colRegistro->Texto(5L), "20-280-290");
      EXPECT_EQ(registro->Texto(3L), "I. Inmovilizado intangible");
    }
  }
}

TEST_F(Dialogo, ValidationKeepsTheDialogOpenOnTheFaultyField) {
  struct Caso {
    const char* descripcion;
    const char* formula;
    const char* mensaje;
    const char* campo;
  } casos[] = {{"   ", "+1", "1", "Txt3"},
               {"Activo", "  ", "1", "Txt5"},
               {"Activo", "+100+2X0", "3", "Txt5"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.formula);
    Cajas().clear();
    Abrir();
    Linea("Txt3")->setText(c.descripcion);
    Formula()->setPlainText(c.formula);
    Pulsar(0);
    ASSERT_EQ(Cajas().size(), 1u);
    EXPECT_EQ(Cajas()[0].texto, Texto("VAL", c.mensaje));
    EXPECT_EQ(Cajas()[0].icono, ui::Icono::Informacion);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->booGuardarDatos);
    EXPECT_EQ(d->focusWidget()->objectName(), c.campo);
    // The close box after a refusal does not ask again: it validates again.
    d->close();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Cajas().size(), 2u);
    EXPECT_EQ(Cajas()[1].texto, Texto("VAL", c.mensaje));
    // Corrected, Aceptar saves.
    Linea("Txt3")->setText("Activo");
    Formula()->setPlainText("+100+200");
    Pulsar(0);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->booGuardarDatos);
    EXPECT_EQ(d->colRegistro->Texto(5L), "+100+200");
  }
}

TEST_F(Dialogo, AFormulaThatDoesNotCompileShowsTheFaultAndPutsTheCursorThere) {
  Abrir();
  QLabel* fallo = d->findChild<QLabel*>("lblFallo");
  EXPECT_EQ(fallo->text(), "");
  Formula()->setPlainText("  +100+4300*2-57X+3");
  Pulsar(0);
  // Position 15 of the formula as compiled, after its two leading blanks.
  EXPECT_EQ(Formula()->textCursor().position(), 2 + 14);
  ClsExpresion compilada;
  compilada.strCadena("+100+4300*2-57X+3");
  ASSERT_EQ(compilada.intPosError(), 15);
  EXPECT_EQ(fallo->text().toStdString(),
            Texto("F_REL", "51") + " (" + Texto("F_REL", "9") + " 15)");
  EXPECT_EQ(Cajas().back().texto, Texto("VAL", "3"));
  Formula()->setPlainText("+1");  // the fault belongs to the text refused
  EXPECT_EQ(fallo->text(), "");
}

TEST(IndiceDePosicion, CountsCharactersFromTheFormulasStart) {
  EXPECT_EQ(IndiceDePosicion("+1+X", 4), 3);
  EXPECT_EQ(IndiceDePosicion("  +1+X", 4), 5);
  EXPECT_EQ(IndiceDePosicion("+ñ+X", 5), 3);  // ñ is two bytes, one character
  EXPECT_EQ(IndiceDePosicion("*5", 0), 0);
  EXPECT_EQ(IndiceDePosicion("+1", 40), 2);
}

TEST_F(Dialogo, AChangeUndoneStillCounts) {
  Abrir();
  Formula()->setPlainText("+1");
  Formula()->setPlainText("20-280-290");
  Pulsar(1);
  EXPECT_EQ(Cajas().size(), 1u);  // asked
  EXPECT_FALSE(d->booGuardarDatos);
}

TEST_F(Dialogo, EnterMovesTheFocusAndNeverBreaksTheLine) {
  Abrir();
  d->activateWindow();
  Linea("Txt3")->setFocus();
  QTest::keyClick(Linea("Txt3"), Qt::Key_Return);
  EXPECT_EQ(d->focusWidget(), Formula());
  QTest::keyClick(Formula(), Qt::Key_End);
  QTest::keyClick(Formula(), Qt::Key_Enter);
  EXPECT_EQ(Formula()->toPlainText(), "20-280-290");
  EXPECT_EQ(d->focusWidget()->objectName(), "Cmd0");
  QTest::keyClick(d->focusWidget(), Qt::Key_Return);  // moves on, does not accept
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->focusWidget()->objectName(), "Cmd1");
}

TEST_F(Dialogo, ATextBoxWithTheFocusIsWhiteOnBlue) {
  Abrir();
  d->activateWindow();
  QApplication::setActiveWindow(d.get());
  Formula()->setFocus();
  QApplication::processEvents();
  Linea("Txt3")->setFocus();
  QApplication::processEvents();
  QPalette con = Linea("Txt3")->palette();
  EXPECT_EQ(con.color(QPalette::Base), QColor(0, 0, 255));
  EXPECT_EQ(con.color(QPalette::Text), QColor(255, 255, 255));
  EXPECT_EQ(Linea("Txt3")->selectedText(), Linea("Txt3")->text());
  QPalette sin = Formula()->palette();
  EXPECT_EQ(sin.color(QPalette::Base), QColor(255, 255, 255));
  EXPECT_EQ(sin.color(QPalette::Text), QColor(0, 0, 0));
}

// Tab into the formula puts the cursor at its end, not a selection one key
// would replace; the focus coming back to the dialog (after a box) leaves the
// cursor where it was. Ctrl+Y redoes what Ctrl+Z undid, as Ctrl+Shift+Z does.
TEST_F(Dialogo, TabIntoTheFormulaPutsTheCursorAtItsEndAndCtrlYRedoes) {
  Abrir();
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
  Linea("Txt3")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Linea("Txt3"), Qt::Key_Tab);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), Formula());
  EXPECT_FALSE(Formula()->textCursor().hasSelection());
  EXPECT_EQ(Formula()->textCursor().position(), Formula()->toPlainText().size());
  QTest::keyClicks(Formula(), "+1");
  EXPECT_EQ(Formula()->toPlainText(), "20-280-290+1");

  Formula()->PonerCursor(3);
  Linea("Txt3")->setFocus(Qt::ActiveWindowFocusReason);
  Formula()->setFocus(Qt::ActiveWindowFocusReason);
  QApplication::processEvents();
  EXPECT_FALSE(Formula()->textCursor().hasSelection());
  EXPECT_EQ(Formula()->textCursor().position(), 3);

  struct Caso {
    QWidget* caja;
    std::function<QString()> texto;
  };
  const Caso casos[] = {{Formula(), [&] { return Formula()->toPlainText(); }},
                        {Linea("Txt3"), [&] { return Linea("Txt3")->text(); }}};
  for (const Caso& c : casos) {
    c.caja->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(c.caja, Qt::Key_End);
    QTest::keyClick(c.caja, Qt::Key_X);
    const QString escrito = c.texto();
    QTest::keyClick(c.caja, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(c.texto(), escrito);
    QTest::keyClick(c.caja, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(c.texto(), escrito) << c.caja->objectName().toStdString();
    QTest::keyClick(c.caja, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(c.caja, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(c.texto(), escrito);
  }
}

// Every label reads on what it is painted on, with a contrast of 4.5 or
// more, under a dark scheme; a light one keeps the dialog's own colours.
TEST_F(Dialogo, EveryLabelReadsUnderADarkSchemeAndALightOneKeepsItsColours) {
  EXPECT_DOUBLE_EQ(Contraste(Qt::black, Qt::white), 21.0);
  EXPECT_DOUBLE_EQ(Contraste(QColor(128, 0, 0), QColor(128, 0, 0)), 1.0);
  {
    pruebas::ConPaleta oscura(EsquemaOscuro());
    Abrir();
    d->findChild<QLabel*>("lblFallo")->setText("x");
    int vistas = 0;
    for (QLabel* l : d->findChildren<QLabel*>()) {
      if (l->text().isEmpty()) continue;
      ++vistas;
      EXPECT_GE(Contraste(l->palette().color(l->foregroundRole()), pruebas::FondoDe(*l)), 4.5)
          << l->objectName().toStdString();
    }
    EXPECT_GE(vistas, 6);
    for (QLineEdit* t : d->findChildren<QLineEdit*>())
      EXPECT_GE(Contraste(t->palette().color(QPalette::Text), t->palette().color(QPalette::Base)),
                4.5)
          << t->objectName().toStdString();
    d.reset();
  }
  Abrir();
  EXPECT_EQ(d->findChild<QWidget*>("Pnl")->palette().color(QPalette::Window),
            QColor(212, 208, 200));
  EXPECT_EQ(d->findChild<QLabel*>("lbl4")->palette().color(QPalette::WindowText),
            QColor(128, 64, 0));
}

// Qt's own texts speak the run's language: the context menu of the
// description and of the formula, in Castilian (Qt's translation) and in
// Basque (the program's).
TEST_F(Dialogo, TheTextBoxesContextMenuSpeaksTheRunsLanguage) {
  int argc = 1;
  char nombre[] = "tarvo";
  char* argv[] = {nombre, nullptr};
  ui::InterfazQt qt(&argc, argv);
  auto menu = [](QWidget* caja) {
    std::unique_ptr<QMenu> m;
    if (auto* linea = qobject_cast<QLineEdit*>(caja)) m.reset(linea->createStandardContextMenu());
    if (auto* texto = qobject_cast<QPlainTextEdit*>(caja))
      m.reset(texto->createStandardContextMenu());
    QStringList textos;
    for (QAction* a : m->actions())
      if (!a->isSeparator()) textos << a->text().section('\t', 0, 0).remove('&');
    return textos;
  };
  struct Caso {
    Idioma idioma;
    QStringList textos;
  };
  const Caso casos[] = {
      {Idioma::Castellano,
       {"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "Borrar", "Seleccionar todo"}},
      {Idioma::Euskera,
       {"Desegin", "Berregin", "Ebaki", "Kopiatu", "Itsatsi", "Ezabatu", "Hautatu dena"}},
  };
  Abrir();
  for (const Caso& c : casos) {
    qt.PonerIdioma(c.idioma);
    EXPECT_EQ(menu(Linea("Txt3")), c.textos) << static_cast<int>(c.idioma);
    EXPECT_EQ(menu(Formula()), c.textos) << static_cast<int>(c.idioma);
  }
}

// The dialog opens over the window that opened it, not at the screen's centre.
TEST_F(Dialogo, OpensOverItsWindow) {
  QWidget ventana;
  ventana.setGeometry(100, 100, 700, 450);
  ventana.show();
  d = std::make_unique<F_REL>(&ventana);
  d->colRegistro = registro;
  d->booInicializando = true;
  d->show();
  QApplication::processEvents();
  const QPoint centro = ventana.frameGeometry().center();
  EXPECT_LE(std::abs(d->geometry().center().x() - centro.x()), 2);
  EXPECT_LE(std::abs(d->geometry().center().y() - centro.y()), 12);
  d.reset();
}

TEST_F(Dialogo, StoredTextsLongerThanTheTypingLimitsAreKeptWhole) {
  const std::string formulaLarga =
      sesion.Leer("SELECT CALCULO FROM CORRESPONDENCIA WHERE MODELO=200 AND PARTIDA=2900");
  ASSERT_GT(formulaLarga.size(), 255u);  // beyond the old text column's limit
  const std::string larga(300, 'd');
  registro = Coleccion::Nueva();
  for (const std::string& v :
       {std::string("5"), std::string("200"), larga, std::string("2900"), formulaLarga})
    registro->Add(v);
  Abrir();
  EXPECT_EQ(Linea("Txt3")->text().toStdString(), larga);
  EXPECT_EQ(Formula()->toPlainText().toStdString(), formulaLarga);
  Linea("Txt3")->setText(QString::fromStdString(larga + "x"));  // one more is refused
  EXPECT_EQ(Linea("Txt3")->text().size(), 300);
  Formula()->setPlainText(QString::fromStdString(formulaLarga + "+1"));
  Pulsar(0);
  ASSERT_TRUE(d->booGuardarDatos);
  EXPECT_EQ(d->colRegistro->Texto(5L), formulaLarga + "+1");
  EXPECT_EQ(d->colRegistro->Texto(3L), larga);
}

TEST(CampoFormula, TypingStopsAtTheLimitAndPastedLinesJoin) {
  pruebas::AplicacionQt();
  CampoFormula campo;
  campo.setMaxLength(5);
  campo.show();
  campo.setFocus();
  QTest::keyClicks(&campo, "+1+2+3+4");
  EXPECT_EQ(campo.toPlainText(), "+1+2+");
  campo.clear();
  campo.setMaxLength(100);
  QMimeData pegado;
  pegado.setText("+1\r\n+2\n+3");
  campo.insertFromMimeData(&pegado);
  EXPECT_EQ(campo.toPlainText(), "+1+2+3");
}

// Where the formula box's lines end: never inside an account number, at its
// first width, after a resize and while the user types; a run longer than a
// whole line is still cut at the line's end rather than running off it.
TEST(CampoFormula, WrapsOnlyAtOperatorsBracketsAndBlanks) {
  pruebas::AplicacionQt();
  struct Caso {
    const char* nombre;
    QString texto;
  };
  QString cuentas;
  for (int i = 0; cuentas.size() < 400; ++i)
    cuentas += (i % 3 == 0 ? "+" : "-") + QString::number(200 + i * 37) + (i % 5 == 0 ? "00" : "");
  const Caso casos[] = {
      {"cuentas", cuentas},
      {"parentesis", "(" + cuentas.mid(1, 180) + ")*0,5+(" + cuentas.mid(1, 150) + ") / 2"},
      {"blancos", "+201 -202 " + cuentas.mid(0, 200)},
  };
  CampoFormula campo;
  campo.resize(300, campo.AltoLineas(4));
  campo.show();
  auto Comprobar = [&](const char* nombre, const QString& texto) {
    SCOPED_TRACE(nombre);
    QApplication::processEvents();
    ASSERT_EQ(campo.toPlainText(), texto);  // the text itself is untouched
    QTextLayout* capa = campo.document()->firstBlock().layout();
    ASSERT_GT(capa->lineCount(), 2);
    EXPECT_EQ(campo.document()->lineCount(), capa->lineCount());
    for (int l = 0; l + 1 < capa->lineCount(); ++l) {
      const QTextLine linea = capa->lineAt(l);
      const int fin = linea.textStart() + linea.textLength();
      EXPECT_TRUE(CortePermitido(texto, fin))
          << "line " << l << " ends in \"" << texto.mid(fin - 4, 8).toStdString() << "\"";
      EXPECT_LE(linea.naturalTextWidth(), campo.viewport()->width());
    }
  };
  for (const Caso& c : casos) {
    campo.setPlainText(c.texto);
    Comprobar(c.nombre, c.texto);
  }
  campo.resize(217, campo.height());
  Comprobar("estrecho", casos[2].texto);
  campo.clear();
  campo.setFocus();
  QTest::keyClicks(&campo, casos[0].texto.left(200));
  Comprobar("tecleado", casos[0].texto.left(200));
  // Down moves to the next of these lines, not to one of Qt's own.
  campo.moveCursor(QTextCursor::Start);
  QTest::keyClick(&campo, Qt::Key_Down);
  EXPECT_EQ(campo.textCursor().position(),
            campo.document()->firstBlock().layout()->lineAt(1).textStart());

  // A run with no operator in it is cut where the line ends.
  campo.setPlainText(QString(200, '1'));
  QApplication::processEvents();
  EXPECT_GT(campo.document()->firstBlock().layout()->lineCount(), 2);
}

// The formula box shows four whole lines of a long formula: not three and a
// half, not four and a piece of a fifth.
TEST_F(Dialogo, TheFormulaBoxShowsFourWholeLines) {
  Abrir();
  auto* formula = d->findChild<CampoFormula*>("Txt5");
  formula->setPlainText(QString(400, '1'));
  QApplication::processEvents();
  const int linea = formula->fontMetrics().lineSpacing();
  const int visible =
      formula->viewport()->height() - 2 * static_cast<int>(formula->document()->documentMargin());
  EXPECT_GE(visible, 4 * linea);
  EXPECT_LT(visible, 5 * linea);
  // The fault's line sits below the box.
  EXPECT_GT(d->findChild<QLabel*>("lblFallo")->y(), formula->geometry().bottom());
}

}  // namespace
}  // namespace tarvo::pantallas
