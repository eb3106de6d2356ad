#include "screens/VistaComprobacion.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QListWidget>
#include <QStringList>

#include "core/Atrapar.h"
#include "ui/Interfaz.h"
#include "ui/Mostrando.h"
#include "ui/qt/Twips.h"

namespace tarvo {

namespace {

// Positions inside the check frame (11295 x 5895 twips).
constexpr int kIzquierda = 120;
constexpr int kAncho = 11055;
constexpr int kArribaSuperior = 120;
constexpr int kArribaInferior = 3030;

// How often the lists show the lines checked so far: often enough to see the
// progress, seldom enough that showing it costs nothing next to the check.
constexpr qint64 kIntervaloProgresoMs = 100;

}  // namespace

VistaComprobacion::VistaComprobacion(QWidget* parent) : QWidget(parent) {
  setObjectName("frameComprobar");
  resize(ui::Twips(11295), ui::Twips(5895));
  const QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (int i = 0; i < 2; ++i) {
    listas_[i] = new QListWidget(this);
    listas_[i]->setObjectName(QString("lst%1").arg(i));
    listas_[i]->setFont(fija);
    listas_[i]->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every line has the same height in the fixed-pitch font; the list then
    // lays out thousands of lines without measuring each one.
    listas_[i]->setUniformItemSizes(true);
    listas_[i]->setGeometry(ui::Twips(kIzquierda),
                            ui::Twips(i == 0 ? kArribaSuperior : kArribaInferior),
                            ui::Twips(kAncho), ui::Twips(kAltoLista));
  }
}

void VistaComprobacion::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  Colocar();
}

void VistaComprobacion::Colocar() {
  const int dx = width() - ui::Twips(11295);
  const int dy = height() - ui::Twips(5895);
  const int ancho = ui::Twips(kAncho) + dx;
  if (unica_) {
    listas_[0]->setGeometry(ui::Twips(kIzquierda), ui::Twips(kArribaSuperior), ancho,
                            ui::Twips(kAltoListaUnica) + dy);
    return;
  }
  const int alto = ui::Twips(kAltoLista) + dy / 2;
  listas_[0]->setGeometry(ui::Twips(kIzquierda), ui::Twips(kArribaSuperior), ancho, alto);
  listas_[1]->setGeometry(ui::Twips(kIzquierda), ui::Twips(kArribaInferior) + dy / 2, ancho, alto);
}

QListWidget* VistaComprobacion::lst(int indice) const { return listas_[indice == 0 ? 0 : 1]; }

void VistaComprobacion::Vaciar() {
  listas_[0]->clear();
  listas_[1]->clear();
}

ResultadoComprobacion VistaComprobacion::Comprobar(Modelo p_Modelo, Accion accion) {
  Ignorando([] { ui::Actual().CursorOcupado(true); });
  // The lines wait in two batches and go into the lists together, with the
  // last one selected and the lists repainted, at most every
  // kIntervaloProgresoMs and at the end: the cost stays linear in the items
  // while the progress still shows on a long check.
  QStringList pendientes[2];
  QElapsedTimer reloj;
  reloj.start();
  auto volcar = [this, &pendientes] {
    for (int i = 0; i < 2; ++i) {
      if (pendientes[i].isEmpty()) continue;
      QListWidget* l = listas_[i];
      l->addItems(pendientes[i]);
      pendientes[i].clear();
      l->setCurrentRow(l->count() - 1);
      l->repaint();
    }
  };
  const ResultadoComprobacion resultado = tarvo::Comprobar(
      p_Modelo, accion == Accion::Convertir,
      [&](ListaComprobacion lista, const std::string& linea) {
        pendientes[static_cast<int>(lista)].push_back(
            QString::fromUtf8(linea.data(), static_cast<qsizetype>(linea.size())));
        if (reloj.elapsed() >= kIntervaloProgresoMs) {
          volcar();
          reloj.restart();
        }
      },
      true);
  Mostrando("F_PGC:Comprobar", volcar);
  Mostrando("F_PGC:Comprobar", [&] {
    if (listas_[0]->count() > 0) listas_[0]->setCurrentRow(0);
    if (listas_[1]->count() > 0) {
      listas_[1]->setCurrentRow(0);
    } else {
      listas_[1]->hide();
      unica_ = true;
      Colocar();
    }
  });
  Ignorando([] { ui::Actual().CursorOcupado(false); });
  MostrarResumenComprobacion(resultado);
  return resultado;
}

void VistaComprobacion::Volver() {
  if (listas_[1]->isHidden()) {
    listas_[1]->show();
    unica_ = false;
    Colocar();
  }
}

}  // namespace tarvo
