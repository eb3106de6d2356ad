#include "ui/qt/F_INICIO.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include "core/Bilingue.h"

namespace tarvo::ui {

namespace {

QFont Fuente(double puntos, bool negrita = false) {
  QFont f;
  f.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "DejaVu Sans", "Sans Serif"});
  f.setPointSizeF(puntos);
  f.setBold(negrita);
  return f;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, int left, int top, int width, int height) {
  auto* l = new QLabel(padre);
  l->setObjectName(nombre);
  l->setGeometry(Twips(left), Twips(top), Twips(width), Twips(height));
  l->setAttribute(Qt::WA_TranslucentBackground);
  l->setAutoFillBackground(false);
  return l;
}

}  // namespace

// The splash picture: a ledger sheet with its columns of accounts and amounts.
QPixmap DibujoPresentacion(int ancho, int alto) {
  QPixmap p(ancho, alto);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QRectF hoja(ancho * 0.18, alto * 0.08, ancho * 0.64, alto * 0.84);
  g.setPen(QPen(QColor(0, 0, 128), 2));
  g.setBrush(QColor(235, 242, 255));
  g.drawRoundedRect(hoja, 6, 6);
  g.setPen(QPen(QColor(120, 140, 200), 1));
  for (int i = 1; i < 8; ++i) {
    double y = hoja.top() + hoja.height() * i / 8.0;
    g.drawLine(QPointF(hoja.left() + 6, y), QPointF(hoja.right() - 6, y));
  }
  double x1 = hoja.left() + hoja.width() * 0.28;
  double x2 = hoja.left() + hoja.width() * 0.66;
  g.drawLine(QPointF(x1, hoja.top() + 6), QPointF(x1, hoja.bottom() - 6));
  g.drawLine(QPointF(x2, hoja.top() + 6), QPointF(x2, hoja.bottom() - 6));
  g.setPen(QColor(0, 0, 128));
  g.setFont(Fuente(9, true));
  g.drawText(QRectF(hoja.left(), hoja.top(), x1 - hoja.left(), hoja.height() / 8.0),
             Qt::AlignCenter, "PGC");
  return p;
}

F_INICIO::F_INICIO()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("F_INICIO");
  setWindowTitle(QString());
  setFixedSize(Twips(4200), Twips(4860));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  Imagen_ = new QLabel(this);
  Imagen_->setObjectName("Image1");
  Imagen_->setGeometry(Twips(300), Twips(2560), Twips(3600), Twips(1900));
  Imagen_->setPixmap(DibujoPresentacion(Imagen_->width(), Imagen_->height()));

  Label1_ = Etiqueta(this, "Label1", 30, 0, 4125, 525);
  Label1_->setText(QString::fromUtf8("Zelveria"));
  Label1_->setFont(Fuente(18));
  Label1_->setAlignment(Qt::AlignCenter);

  LblPrograma_ = Etiqueta(this, "LblPrograma", 0, 420, 4095, 345);
  LblPrograma_->setFont(Fuente(13.5));
  LblPrograma_->setAlignment(Qt::AlignCenter);

  LblDesarrollo_ = Etiqueta(this, "LblDesarrollo", 60, 2160, 4065, 345);
  LblDesarrollo_->setFont(Fuente(12, true));
  LblDesarrollo_->setAlignment(Qt::AlignCenter);
  QPalette azul = LblDesarrollo_->palette();
  azul.setColor(QPalette::WindowText, QColor(0, 0, 128));
  LblDesarrollo_->setPalette(azul);
  LblDesarrollo_->setVisible(false);

  LblMensaje_ = Etiqueta(this, "LblMensaje", 30, 4650, 4155, 225);
  LblMensaje_->setText(QString::fromStdString(Traducir({"Cargando...", "Kargatzen..."})));
}

void F_INICIO::PonerPrograma(const std::string& programa) { strPrograma_ = programa; }
void F_INICIO::PonerPruebas(bool pruebas) { booPruebas_ = pruebas; }

void F_INICIO::Cargar() {
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    QRect pantalla = s->geometry();
    move(pantalla.left() + (pantalla.width() - width()) / 2,
         pantalla.top() + (pantalla.height() - height()) / 2);
  }
  LblMensaje_->clear();
  LblPrograma_->setText(QString::fromStdString(strPrograma_));
  // Shown in the run's language, known by now.
  LblDesarrollo_->setText(
      QString::fromStdString(Traducir({"Versión en Pruebas", "Proba-bertsioa"})));
  LblDesarrollo_->setVisible(booPruebas_);
  cargada_ = true;
}

void F_INICIO::Mostrar() {
  Cargar();
  show();
  QCoreApplication::processEvents();
}

void F_INICIO::Mensaje(const std::string& texto) {
  LblMensaje_->setText(QString::fromStdString(texto));
  LblMensaje_->repaint();
  QCoreApplication::processEvents();
  cargada_ = true;
}

void F_INICIO::Descargar() {
  if (!cargada_) return;
  cargada_ = false;
  close();
}

}  // namespace tarvo::ui
