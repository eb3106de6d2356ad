// The formula field of the edit dialog: a borderless text box that shows a
// long formula on several lines, yet holds one paragraph. A line ends only
// before an operator (+ - * / or an open bracket), after a close bracket or
// at a blank, so an account number is never split across two lines; only a
// run longer than the whole line is cut where the line ends. Line breaks never enter it: Enter and
// Tab are the dialog's (they move the focus) and pasted text loses its line breaks. What the user
// types stops at setMaxLength characters; a longer text set by the program is kept whole.
#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace tarvo::pantallas {

// Whether a formula's line may end before the character at `i` (0 < i <
// size): before an operator or an open bracket, after a close bracket, at a
// blank.
bool CortePermitido(const QString& texto, qsizetype i);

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
