// The edit dialog's controls, placed in twips, with their tags and
// design-time captions.
#include <QApplication>
#include <QFont>
#include <algorithm>

#include "screens/Diseno.h"
#include "screens/F_REL.h"
#include "ui/qt/Twips.h"

namespace tarvo::pantallas {

void F_REL::Etiquetar(QWidget* control, const char* etiqueta) {
  etiquetados_.push_back({control, etiqueta});
}

void F_REL::Disenar() {
  setObjectName("F_REL");
  // The formula field shows four lines and the compiler's fault goes under
  // it, so the dialog is taller than a one-line form would be.
  setFixedSize(ui::Twips(8910), ui::Twips(3420));
  setFont(Fuente(8));

  Pnl_ = Control<QWidget>(this, "Pnl", Zona(0, 0, 8910, 2865));

  const struct {
    int indice;
    const char* etiqueta;
    const char* rotulo;
    QRect zona;
  } etiquetas[] = {
      {3, "L1", "[Modelo]", Zona(120, 120, 780, 285)},
      {0, "L6", "[Número]", Zona(1860, 120, 900, 285)},
      {1, "L7", "[Descripción]", Zona(120, 525, 1200, 285)},
      {2, "L8", "[Fórmula de cálculo a partir de las partidas del Plan General Contable (P.G.C.)]",
       Zona(120, 915, 8670, 285)},
      {4, "L5",
       "[NOTA: Los números de grupo, subgrupo, cuenta ó subcuenta deberán estar comprendidos "
       "entre 1 y 9999]",
       Zona(120, 2385, 8670, 420)},
  };
  for (const auto& e : etiquetas) {
    std::string nombre = "lbl" + std::to_string(e.indice);
    auto* l = Control<QLabel>(Pnl_, nombre.c_str(), e.zona);
    l->setText(QString::fromUtf8(e.rotulo));
    lbl_[static_cast<std::size_t>(e.indice)] = l;
  }
  lbl_[4]->setWordWrap(true);
  lbl_[4]->setFont(Fuente(8, true));

  Txt2_ = Control<QLineEdit>(Pnl_, "Txt2", Zona(900, 120, 720, 285));
  Txt4_ = Control<QLineEdit>(Pnl_, "Txt4", Zona(2760, 120, 900, 285));
  for (QLineEdit* t : {Txt2_, Txt4_}) {
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignCenter);
    t->setFocusPolicy(Qt::ClickFocus);
  }
  Txt3_ = Control<QLineEdit>(Pnl_, "Txt3", Zona(1320, 525, 7470, 285));
  Txt3_->setMaxLength(kLargoDescripcion);
  Txt5_ = Control<CampoFormula>(Pnl_, "Txt5", Zona(120, 1200, 8670, 900));
  Txt5_->setMaxLength(kLargoFormula);
  for (QLineEdit* t : {Txt2_, Txt3_, Txt4_}) t->setFrame(false);

  // Four whole lines of the formula show; the fault goes just under them.
  Txt5_->setFont(font());
  Txt5_->resize(Txt5_->width(), Txt5_->AltoLineas(4));
  lblFallo_ = Control<QLabel>(Pnl_, "lblFallo", Zona(120, 2130, 8670, 255));
  lblFallo_->move(lblFallo_->x(), std::max(lblFallo_->y(), Txt5_->geometry().bottom() + 3));

  Cmd_[0] = Control<QPushButton>(this, "Cmd0", Zona(6300, 2955, 1215, 375));
  Cmd_[0]->setText("[&Aceptar]");
  Cmd_[1] = Control<QPushButton>(this, "Cmd1", Zona(7575, 2955, 1215, 375));
  Cmd_[1]->setText("[&Cancelar]");
  for (QPushButton* b : Cmd_) b->setAutoDefault(false);

  Etiquetar(lbl_[3], "L1");
  Etiquetar(lbl_[0], "L6");
  Etiquetar(lbl_[1], "L7");
  Etiquetar(lbl_[2], "L8");
  Etiquetar(lbl_[4], "L5");
  Etiquetar(Cmd_[0], "L3");
  Etiquetar(Cmd_[1], "L4");

  AplicarColores();

  setTabOrder(Txt3_, Txt5_);
  setTabOrder(Txt5_, Cmd_[0]);
  setTabOrder(Cmd_[0], Cmd_[1]);
}

}  // namespace tarvo::pantallas

namespace tarvo::pantallas {

void F_REL::AplicarColores() {
  // A light scheme gets the panel's grey-beige and the note's brown; a dark
  // one keeps its own window colour, and the note and the fault take their
  // colours' hue at a lightness that reads on it.
  const QPalette sistema = QApplication::palette();
  const bool oscura = PaletaOscura(sistema);
  const QColor fondo = oscura ? sistema.color(QPalette::Window) : QColor(212, 208, 200);
  Pnl_->setAutoFillBackground(true);
  Colorear(Pnl_, QPalette::Window, fondo);
  Colorear(Pnl_, QPalette::WindowText,
           oscura ? sistema.color(QPalette::WindowText) : QColor(0, 0, 0));
  Colorear(lbl_[4], QPalette::WindowText, ColorLegible(QColor(128, 64, 0), fondo));
  Colorear(lblFallo_, QPalette::WindowText, ColorLegible(QColor(192, 0, 0), fondo));
  for (QLineEdit* t : {Txt2_, Txt3_, Txt4_})
    if (t != nullptr) ColoresCaja(t, t->hasFocus());
  if (Txt5_ != nullptr) ColoresCaja(Txt5_, Txt5_->hasFocus());
}

}  // namespace tarvo::pantallas
