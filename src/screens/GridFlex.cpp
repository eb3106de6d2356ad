#include "screens/GridFlex.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

#include "core/Fallo.h"
#include "screens/VistaComprobacion.h"
#include "ui/qt/Twips.h"

namespace tarvo::pantallas {

Qt::Alignment AlineacionDeCodigo(int codigo) {
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (codigo >= 3 && codigo <= 5) horizontal = Qt::AlignHCenter;
  if (codigo >= 6 && codigo <= 8) horizontal = Qt::AlignRight;
  Qt::Alignment vertical = Qt::AlignVCenter;
  if (codigo >= 0 && codigo <= 8 && codigo % 3 == 0) vertical = Qt::AlignTop;
  if (codigo >= 0 && codigo <= 8 && codigo % 3 == 2) vertical = Qt::AlignBottom;
  return horizontal | vertical;
}

GridFlex::GridFlex(QWidget* padre) : QTableWidget(1, 2, padre) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setWordWrap(false);
  // Tab leaves the grid for the next control instead of walking its cells.
  setTabKeyNavigation(false);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(ui::Twips(255));
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setMinimumSectionSize(0);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  alineaciones_.assign(2, 9);
  anchos_.assign(2, 0);
  for (int c = 0; c < 2; ++c) ColWidth(c, 960);
  connect(this, &QTableWidget::currentCellChanged, this,
          [this](int fila, int columna, int, int) { AlCambiarCelda(fila, columna); });
}

void GridFlex::Cols(int columnas) {
  if (columnas < 1) throw Fallo::ArgumentoNoValido();
  int antes = columnCount();
  setColumnCount(columnas);
  alineaciones_.resize(static_cast<std::size_t>(columnas), 9);
  anchos_.resize(static_cast<std::size_t>(columnas), 0);
  for (int c = antes; c < columnas; ++c) ColWidth(c, 960);
  if (columna_ >= columnas) columna_ = columnas - 1;
  if (columna_sel_ >= columnas) columna_sel_ = columnas - 1;
}

void GridFlex::ComprobarFila(int fila) const {
  if (fila < 0 || fila >= Rows()) throw Fallo::SubindiceFuera();
}

void GridFlex::ComprobarColumna(int columna) const {
  if (columna < 0 || columna >= Cols()) throw Fallo::SubindiceFuera();
}

void GridFlex::Row(int fila) {
  ComprobarFila(fila);
  fila_ = fila;
  fila_sel_ = fila;
  Sincronizar();
}

void GridFlex::Col(int columna) {
  ComprobarColumna(columna);
  columna_ = columna;
  columna_sel_ = columna;
  Sincronizar();
}

void GridFlex::RowSel(int fila) {
  ComprobarFila(fila);
  fila_sel_ = fila;
  Sincronizar();
}

void GridFlex::ColSel(int columna) {
  ComprobarColumna(columna);
  columna_sel_ = columna;
  Sincronizar();
}

void GridFlex::ColWidth(int columna, int twips) {
  ComprobarColumna(columna);
  if (twips < 0) throw Fallo::ArgumentoNoValido();
  anchos_[static_cast<std::size_t>(columna)] = twips;
  setColumnHidden(columna, twips == 0);
  if (twips > 0) setColumnWidth(columna, ui::Twips(twips));
}

int GridFlex::ColWidth(int columna) const {
  ComprobarColumna(columna);
  return anchos_[static_cast<std::size_t>(columna)];
}

void GridFlex::ColAlignment(int columna, int codigo) {
  ComprobarColumna(columna);
  if (codigo < 0 || codigo > 9) throw Fallo::ArgumentoNoValido();
  alineaciones_[static_cast<std::size_t>(columna)] = codigo;
  Qt::Alignment a = AlineacionDeCodigo(codigo);
  for (int r = 0; r < rowCount(); ++r) {
    if (QTableWidgetItem* celda = item(r, columna)) celda->setTextAlignment(a);
  }
}

int GridFlex::ColAlignment(int columna) const {
  ComprobarColumna(columna);
  return alineaciones_[static_cast<std::size_t>(columna)];
}

QTableWidgetItem* GridFlex::Celda(int fila, int columna) const {
  ComprobarFila(fila);
  ComprobarColumna(columna);
  return fila == 0 ? horizontalHeaderItem(columna) : item(fila - 1, columna);
}

std::string GridFlex::TextMatrix(int fila, int columna) const {
  QTableWidgetItem* celda = Celda(fila, columna);
  return celda != nullptr ? celda->text().toStdString() : std::string();
}

std::string GridFlex::Text() const { return TextMatrix(fila_, columna_); }

void GridFlex::Text(const std::string& texto) {
  QString q = QString::fromStdString(texto);
  if (QTableWidgetItem* celda = Celda(fila_, columna_)) {
    celda->setText(q);
    return;
  }
  auto* nueva = new QTableWidgetItem(q);
  if (fila_ == 0) {
    setHorizontalHeaderItem(columna_, nueva);
  } else {
    nueva->setTextAlignment(AlineacionDeCodigo(alineaciones_[static_cast<std::size_t>(columna_)]));
    setItem(fila_ - 1, columna_, nueva);
  }
}

void GridFlex::AddItem(const std::string& fila, int indice) {
  if (indice < 1 || indice > Rows()) throw Fallo::SubindiceFuera();
  sincronizando_ = true;
  insertRow(indice - 1);
  std::size_t inicio = 0;
  for (int c = 0; c < Cols(); ++c) {
    std::size_t fin = fila.find('\t', inicio);
    std::string texto = fila.substr(inicio, fin == std::string::npos ? fin : fin - inicio);
    auto* celda = new QTableWidgetItem(QString::fromStdString(texto));
    celda->setTextAlignment(AlineacionDeCodigo(alineaciones_[static_cast<std::size_t>(c)]));
    // A long text shows whole in its tooltip, on lines that fit the screen.
    if (!texto.empty()) celda->setToolTip(TextoEnLineas(celda->text()));
    setItem(indice - 1, c, celda);
    if (fin == std::string::npos) break;
    inicio = fin + 1;
  }
  sincronizando_ = false;
  Sincronizar();
}

void GridFlex::RemoveItem(int indice) {
  if (indice < FixedRows() || indice >= Rows()) throw Fallo::SubindiceFuera();
  if (rowCount() <= 1) throw Fallo::ArgumentoNoValido();
  sincronizando_ = true;
  removeRow(indice - 1);
  sincronizando_ = false;
  if (fila_ >= Rows()) fila_ = Rows() - 1;
  if (fila_sel_ >= Rows()) fila_sel_ = Rows() - 1;
  Sincronizar();
}

void GridFlex::Sincronizar() {
  sincronizando_ = true;
  QItemSelectionModel* seleccion = selectionModel();
  if (fila_ >= 1) {
    // The table's current cell stays in a column that shows, so that the
    // arrow and page keys move it (the hidden key columns would stop them).
    setCurrentCell(fila_ - 1, ColumnaVisible(columna_), QItemSelectionModel::NoUpdate);
    int desde = std::min(fila_, std::max(fila_sel_, 1)) - 1;
    int hasta = std::max(fila_, fila_sel_) - 1;
    QItemSelection filas(model()->index(desde, 0), model()->index(hasta, Cols() - 1));
    seleccion->select(filas, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(model()->index(fila_ - 1, columna_));
  } else {
    seleccion->clearSelection();
  }
  sincronizando_ = false;
}

int GridFlex::ColumnaVisible(int columna) const {
  if (!isColumnHidden(columna)) return columna;
  for (int c = 0; c < Cols(); ++c)
    if (!isColumnHidden(c)) return c;
  return columna;
}

void GridFlex::AlCambiarCelda(int fila, int columna) {
  if (sincronizando_ || fila < 0) return;
  fila_ = fila_sel_ = fila + 1;
  // A move that stays in the column standing in for a hidden current column
  // (the arrow keys up and down) keeps the column the grid reports.
  if (columna >= 0 && columna != ColumnaVisible(columna_)) columna_ = columna_sel_ = columna;
}

}  // namespace tarvo::pantallas
