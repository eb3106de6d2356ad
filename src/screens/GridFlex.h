// The item grid: a table widget that behaves as the flex grid the screens are
// written against. Row 0 is the one fixed row, the header with the column
// titles (the table's horizontal header); rows 1 and on are the data rows
// (table rows 0 and on). There are no fixed columns. Its cells are read-only.
//
// Rows are inserted at an index from one TAB-separated text and removed by
// index; the current cell and the selection end are kept as row and column
// numbers, the header row included, and a selection from the current cell to
// the selection end always takes whole rows. Column widths come in twips
// (width 0 hides the column); alignments take the flex grid's column codes.
//
// Faults (raised as Fallo): a row or column outside the grid (9 / 5), and
// removing the last data row, which the grid always keeps (5).
#pragma once

#include <QTableWidget>
#include <string>
#include <vector>

namespace tarvo::pantallas {

class GridFlex final : public QTableWidget {
 public:
  explicit GridFlex(QWidget* padre = nullptr);

  // Rows of the grid, the header row included (design shape: 2).
  int Rows() const { return rowCount() + 1; }
  int FixedRows() const { return 1; }
  int Cols() const { return columnCount(); }
  void Cols(int columnas);

  // The current cell; row 0 is the header row.
  int Row() const { return fila_; }
  void Row(int fila);
  int Col() const { return columna_; }
  void Col(int columna);
  // The selection end; setting either selects the rows from Row to RowSel.
  int RowSel() const { return fila_sel_; }
  void RowSel(int fila);
  int ColSel() const { return columna_sel_; }
  void ColSel(int columna);

  // Width of a column in twips; 0 hides it.
  void ColWidth(int columna, int twips);
  int ColWidth(int columna) const;
  // Alignment code of a column: 0-2 left, 3-5 centred, 6-8 right (top,
  // centre, bottom in each group); 9 general (left, centred vertically).
  void ColAlignment(int columna, int codigo);
  int ColAlignment(int columna) const;

  // The text of the current cell.
  std::string Text() const;
  void Text(const std::string& texto);
  std::string TextMatrix(int fila, int columna) const;

  // Inserts a row at `indice` (1 to Rows) with the cells of `fila`, split at
  // each TAB; cells past the last column are dropped.
  void AddItem(const std::string& fila, int indice);
  // Removes row `indice` (a data row; the last data row cannot go).
  void RemoveItem(int indice);

 private:
  void ComprobarFila(int fila) const;
  void ComprobarColumna(int columna) const;
  QTableWidgetItem* Celda(int fila, int columna) const;
  int ColumnaVisible(int columna) const;       // `columna`, or the first shown when it is hidden
  void Sincronizar();                          // the table's current cell and selection from ours
  void AlCambiarCelda(int fila, int columna);  // the user moved the current cell

  int fila_ = 0;
  int columna_ = 0;
  int fila_sel_ = 0;
  int columna_sel_ = 0;
  bool sincronizando_ = false;
  std::vector<int> alineaciones_;
  std::vector<int> anchos_;  // twips
};

// The Qt alignment of a flex grid column code.
Qt::Alignment AlineacionDeCodigo(int codigo);

}  // namespace tarvo::pantallas
