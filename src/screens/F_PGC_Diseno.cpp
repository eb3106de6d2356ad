// The correspondence window's controls, placed in twips, with their tags and
// design-time captions.
#include <QFont>
#include <QHeaderView>
#include <QListWidget>

#include "screens/Dibujos.h"
#include "screens/Diseno.h"
#include "screens/F_PGC.h"
#include "screens/VistaComprobacion.h"
#include "ui/qt/F_INICIO.h"
#include "ui/qt/Twips.h"

namespace tarvo::pantallas {

namespace {

// Buttons and their places along the bottom row (left, width in twips).
struct Boton {
  int indice;
  const char* etiqueta;
  const char* rotulo;
  int left;
  int width;
};
constexpr Boton kBotones[] = {
    {0, "L12", "[&Modificar]", 60, 1335},
    {1, "L23", "[&Evaluar]", 1455, 1335},
    {2, "L14", "[&Comprobar]", 2850, 1335},
    {3, "L11", "[Lista cuentas PGC que admiten signo]", 4245, 2655},
    {5, "", "", 6960, 600},
    {4, "L15", "[&Salir]", 9930, 1335},
};
constexpr int kBotonesTop = 6480;
constexpr int kBotonesAlto = 510;

}  // namespace

void F_PGC::Etiquetar(QWidget* control, const char* etiqueta) {
  etiquetados_.push_back({control, etiqueta});
}

void F_PGC::Disenar() {
  setObjectName("F_PGC");
  setWindowTitle(QString());
  // The design size is where the window opens and the least it shrinks to;
  // it grows from there (Colocar) with the grid and the Fórmula column.
  resize(ui::Twips(kAncho), ui::Twips(kAlto));
  setMinimumSize(size());
  setWindowIcon(QIcon(ui::DibujoPresentacion(64, 64)));
  setFont(Fuente(8));

  Img_ = Control<QLabel>(this, "Img", Zona(60, 45, 480, 480));
  Img_->setPixmap(DibujoLibro(Img_->width()));

  Lbl_P2_ = Control<QLabel>(this, "Lbl_P2", Zona(600, 30, 10665, 510));
  Lbl_P2_->setText(QString::fromUtf8(
      "[Relación entre las partidas del impuesto de sociedades (del balace y de la cuenta de "
      "pérdidas y ganancias) y las partidas del plan general contable (P.G.C)]"));
  Lbl_P2_->setFont(Fuente(8, true));
  Lbl_P2_->setAlignment(Qt::AlignCenter);
  Lbl_P2_->setWordWrap(true);
  Lbl_P2_->setAutoFillBackground(true);
  Colorear(Lbl_P2_, QPalette::Window, QColor(0, 0, 128));
  Colorear(Lbl_P2_, QPalette::WindowText, QColor(255, 255, 192));
  Etiquetar(Lbl_P2_, "L10");

  DisenarVistas();
  DisenarBotones();

  // Tab goes through the grid view from the grid to the model options and
  // then the buttons from left to right; in the check view from the upper
  // list to the lower one and Volver. Hidden controls are passed over.
  QWidget* orden[] = {grdPGC_,
                      optModelo_[0],
                      optModelo_[1],
                      optModelo_[2],
                      optModelo_[3],
                      txtBuscar_,
                      vistaComprobacion_->lst(0),
                      vistaComprobacion_->lst(1),
                      Cmd_[0],
                      Cmd_[1],
                      Cmd_[2],
                      Cmd_[3],
                      Cmd_[5],
                      CmdVolver_,
                      Cmd_[4]};
  for (std::size_t i = 0; i + 1 < std::size(orden); ++i) setTabOrder(orden[i], orden[i + 1]);
  for (QWidget* w : {static_cast<QWidget*>(Lbl_P2_), static_cast<QWidget*>(Img_)})
    w->setFocusPolicy(Qt::NoFocus);
  grdPGC_->horizontalHeader()->setStretchLastSection(true);
}

void F_PGC::DisenarVistas() {
  // The grid view.
  framePGC_ = Control<QGroupBox>(this, "framePGC", Zona(15, 555, 11295, 5895));
  grdPGC_ = Control<GridFlex>(framePGC_, "grdPGC", Zona(60, 150, 11160, 5235));
  lbl0_ = Control<QLabel>(framePGC_, "lbl0", Zona(120, 5460, 900, 315));
  lbl0_->setText("[Modelo]");
  Etiquetar(lbl0_, "L8");
  const struct {
    const char* nombre;
    const char* etiqueta;
    const char* rotulo;
    int left;
  } opciones[] = {{"optModelo0", "L5", "[Ordinario]", 1080},
                  {"optModelo1", "L6", "[Simplificado]", 3240},
                  {"optModelo2", "L29", "[Otros A]", 5400},
                  {"optModelo3", "L30", "[Otros B]", 7000}};
  for (std::size_t i = 0; i < optModelo_.size(); ++i) {
    optModelo_[i] = Control<QRadioButton>(framePGC_, opciones[i].nombre,
                                          Zona(opciones[i].left, 5445, 2100, 345));
    optModelo_[i]->setText(QString::fromUtf8(opciones[i].rotulo));
    Etiquetar(optModelo_[i], opciones[i].etiqueta);
  }
  // The search box, where the spare model options would be.
  txtBuscar_ = Control<QLineEdit>(framePGC_, "txtBuscar", Zona(5400, 5445, 3200, 345));
  txtBuscar_->setClearButtonEnabled(true);
  Label2_ = Control<QLabel>(framePGC_, "Label2", Zona(8700, 5460, 1000, 315));
  Label2_->setText("[Total]");
  Label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Etiquetar(Label2_, "L9");
  lblTotal_ = Control<QLabel>(framePGC_, "lblTotal", Zona(9780, 5460, 1300, 315));
  lblTotal_->setText("[0]");
  AplicarColores();

  // The check view, on top of the grid view: the frame holds the check's two
  // lists, which keep their own places inside it (lst0 above, lst1 below).
  frameComprobar_ = Control<QGroupBox>(this, "frameComprobar", Zona(15, 555, 11295, 5895));
  vistaComprobacion_ = new VistaComprobacion(frameComprobar_);
  vistaComprobacion_->setObjectName("vistaComprobacion");
  vistaComprobacion_->move(0, 0);
  for (int i = 0; i < 2; ++i) vistaComprobacion_->lst(i)->setFont(Fuente(8, false, true));
  frameComprobar_->setVisible(false);
}

void F_PGC::DisenarBotones() {
  // The row of buttons.
  for (const Boton& b : kBotones) {
    std::string nombre = "Cmd" + std::to_string(b.indice);
    auto* boton = Control<QPushButton>(this, nombre.c_str(),
                                       Zona(b.left, kBotonesTop, b.width, kBotonesAlto));
    boton->setText(QString::fromUtf8(b.rotulo));
    boton->setAutoDefault(false);
    boton->setEnabled(false);
    if (*b.etiqueta != '\0') Etiquetar(boton, b.etiqueta);
    Cmd_[static_cast<std::size_t>(b.indice)] = boton;
  }
  Cmd_[3]->setFont(Fuente(6.5));
  Cmd_[3]->setStyleSheet("QPushButton { padding: 1px; }");
  Cmd_[5]->setIcon(QIcon(DibujoImpresora(ui::Twips(420))));
  Cmd_[5]->setIconSize(QSize(ui::Twips(390), ui::Twips(390)));
  lblEstado_ = Control<QLabel>(this, "lblEstado", Zona(60, 7035, 11205, 270));
  lblEstado_->setFocusPolicy(Qt::NoFocus);
  CmdVolver_ = Control<QPushButton>(this, "CmdVolver", Zona(8520, kBotonesTop, 1335, kBotonesAlto));
  CmdVolver_->setText("[&Volver]");
  CmdVolver_->setAutoDefault(false);
  Etiquetar(CmdVolver_, "L22");
}

void F_PGC::Colocar() {
  if (framePGC_ == nullptr) return;
  // What the window has grown past its design size goes to the banner's and
  // the frames' width and to the frames' height; the controls under the grid
  // and the buttons move down with the bottom edge, the total and Salir
  // with the right one.
  const int dx = std::max(0, width() - ui::Twips(kAncho));
  const int dy = std::max(0, height() - ui::Twips(kAlto));
  auto z = [](int twips) { return ui::Twips(twips); };
  Lbl_P2_->setGeometry(z(600), z(30), z(10665) + dx, z(510));
  for (QWidget* marco : {static_cast<QWidget*>(framePGC_), static_cast<QWidget*>(frameComprobar_)})
    marco->setGeometry(z(15), z(555), z(11295) + dx, z(5895) + dy);
  vistaComprobacion_->setGeometry(0, 0, frameComprobar_->width(), frameComprobar_->height());
  grdPGC_->setGeometry(z(60), z(150), z(11160) + dx, z(5235) + dy);
  lbl0_->move(lbl0_->x(), z(5460) + dy);
  for (QRadioButton* o : optModelo_) o->move(o->x(), z(5445) + dy);
  txtBuscar_->move(txtBuscar_->x(), z(5445) + dy);
  Label2_->move(z(8700) + dx, z(5460) + dy);
  lblTotal_->move(z(9780) + dx, z(5460) + dy);
  for (QPushButton* b : Cmd_) b->move(b->x(), z(kBotonesTop) + dy);
  lblEstado_->setGeometry(z(60), z(7035) + dy, z(11205) + dx, z(270));
  Cmd_[4]->move(z(9930) + dx, Cmd_[4]->y());
  CmdVolver_->move(intEstado_ == kVistaComprobar ? Cmd_[4]->x() : z(8520) + dx,
                   z(kBotonesTop) + dy);
}

}  // namespace tarvo::pantallas
