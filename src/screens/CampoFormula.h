// The formula field of the edit dialog: a borderless text box that shows a
// long formula on several lines, wrapped anywhere (formulas have no blanks),
// yet holds one paragraph. Line breaks never enter it: Enter and Tab are the
// dialog's (they move the focus) and pasted text loses its line breaks. What
// the user types stops at setMaxLength characters; a longer text set by the
// program is kept whole.
#pragma once

#include <QPlainTextEdit>

namespace tarvo::pantallas {

class CampoFormula final : public QPlainTextEdit {
 public:
  explicit CampoFormula(QWidget* padre = nullptr);

  void setMaxLength(int largo) { largo_maximo_ = largo; }
  int maxLength() const { return largo_maximo_; }
  // The height that shows `lineas` whole lines of its font, margins and
  // frame included.
  int AltoLineas(int lineas) const;
  // Places the cursor before the character at `indice` (0-based).
  void PonerCursor(int indice);
  // Pasting: the text without its line breaks.
  void insertFromMimeData(const QMimeData* origen) override;

 protected:
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void Recortar();  // drops what the user typed past the limit

  int largo_maximo_ = 32767;
  QString anterior_;  // the text before the last change, for the limit
  bool recortando_ = false;
};

}  // namespace tarvo::pantallas
