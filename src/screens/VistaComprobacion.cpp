#include "screens/VistaComprobacion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QListWidget>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/Atrapar.h"
#include "formula/ClsExpresion.h"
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

// A line longer than this gets its whole text as tooltip.
constexpr qsizetype kLineaLarga = 120;

bool Operador(QChar c) { return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'('; }

}  // namespace

QString TextoEnLineas(const QString& texto, int ancho) {
  QStringList lineas;
  qsizetype inicio = 0;
  while (texto.size() - inicio > ancho) {
    qsizetype corte = inicio + ancho;
    while (corte > inicio + 1 && !(Operador(texto[corte]) || texto[corte] == u' ' ||
                                   texto[corte - 1] == u')' || texto[corte - 1] == u' '))
      --corte;
    if (corte <= inicio + 1) corte = inicio + ancho;
    lineas << texto.mid(inicio, corte - inicio).trimmed();
    inicio = corte;
  }
  lineas << texto.mid(inicio).trimmed();
  return lineas.join('\n');
}

QString LineaFalloCorta(const QString& linea, int largo) {
  // "PPPP [formula]= fault": the formula between the first " [" and the
  // last "]= ".
  const qsizetype abre = linea.indexOf(QStringLiteral(" ["));
  const qsizetype cierra = linea.lastIndexOf(QStringLiteral("]= "));
  if (abre < 0 || cierra < abre) return linea;
  const QString formula = linea.mid(abre + 2, cierra - abre - 2);
  if (formula.size() <= largo) return linea;
  ClsExpresion expresion;
  expresion.strCadena(formula.toStdString());
  int posicion = 0;
  if (!expresion.booCompilada()) posicion = expresion.intPosError();
  // The position counts bytes of the formula without its leading blanks.
  const QByteArray bytes = formula.toUtf8();
  qsizetype blancos = 0;
  while (blancos < bytes.size() && bytes[blancos] == ' ') ++blancos;
  const qsizetype hasta = std::min<qsizetype>(bytes.size(), blancos + std::max(posicion - 1, 0));
  const qsizetype indice = QString::fromUtf8(bytes.left(hasta)).size();
  const qsizetype desde = std::clamp<qsizetype>(indice - largo / 2, 0, formula.size() - largo);
  const QString trozo = (desde > 0 ? QStringLiteral("…") : QString()) + formula.mid(desde, largo) +
                        (desde + largo < formula.size() ? QStringLiteral("…") : QString());
  return linea.left(abre + 2) + trozo + linea.mid(cierra);
}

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
  // The long lines' whole texts, for their tooltips, by row.
  std::vector<std::pair<int, QString>> enteras[2];
  QElapsedTimer reloj;
  reloj.start();
  auto volcar = [this, &pendientes, &enteras] {
    for (int i = 0; i < 2; ++i) {
      if (pendientes[i].isEmpty()) continue;
      QListWidget* l = listas_[i];
      l->addItems(pendientes[i]);
      pendientes[i].clear();
      for (const auto& [fila, texto] : enteras[i])
        if (QListWidgetItem* item = l->item(fila)) item->setToolTip(TextoEnLineas(texto));
      enteras[i].clear();
      l->setCurrentRow(l->count() - 1);
      l->repaint();
    }
    // What the window system asks meanwhile (a close, a repaint) reaches
    // the window now rather than while the summary box blocks it; the keys
    // and clicks wait for the end of the check.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  const ResultadoComprobacion resultado = tarvo::Comprobar(
      p_Modelo, accion == Accion::Convertir,
      [&](ListaComprobacion lista, const std::string& linea) {
        const int i = static_cast<int>(lista);
        const QString texto = QString::fromUtf8(linea.data(), static_cast<qsizetype>(linea.size()));
        if (texto.size() > kLineaLarga) {
          enteras[i].emplace_back(listas_[i]->count() + pendientes[i].size(), texto);
          pendientes[i].push_back(i == 1 ? LineaFalloCorta(texto) : texto);
        } else {
          pendientes[i].push_back(texto);
        }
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
