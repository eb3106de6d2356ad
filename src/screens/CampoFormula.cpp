#include "screens/CampoFormula.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace tarvo::pantallas {

CampoFormula::CampoFormula(QWidget* padre) : QPlainTextEdit(padre) {
  setFrameShape(QFrame::NoFrame);
  setTabChangesFocus(true);
  setWordWrapMode(QTextOption::WrapAnywhere);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(this, &QPlainTextEdit::textChanged, this, [this] { Recortar(); });
}

int CampoFormula::AltoLineas(int lineas) const {
  const QMargins m = contentsMargins();
  const QMargins v = viewportMargins();
  return lineas * fontMetrics().lineSpacing() +
         static_cast<int>(2 * document()->documentMargin() + 0.5) + m.top() + m.bottom() + v.top() +
         v.bottom() + 2 * frameWidth();
}

void CampoFormula::PonerCursor(int indice) {
  QTextCursor c = textCursor();
  c.setPosition(std::clamp(indice, 0, static_cast<int>(toPlainText().size())));
  setTextCursor(c);
  ensureCursorVisible();
}

void CampoFormula::insertFromMimeData(const QMimeData* origen) {
  if (origen == nullptr || !origen->hasText()) return;
  QString texto = origen->text();
  texto.remove(QLatin1Char('\r'));
  texto.remove(QLatin1Char('\n'));
  texto.remove(QChar::ParagraphSeparator);
  texto.remove(QChar::LineSeparator);
  insertPlainText(texto);
}

void CampoFormula::keyPressEvent(QKeyEvent* evento) {
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
    evento->ignore();  // the dialog moves the focus on
    return;
  }
  QPlainTextEdit::keyPressEvent(evento);
}

void CampoFormula::Recortar() {
  if (recortando_) return;
  QString texto = toPlainText();
  // Only text that grew past the limit is cut back: a longer stored formula
  // set whole is kept, and so is any edit that shortens it.
  if (texto.size() > largo_maximo_ && texto.size() > anterior_.size()) {
    recortando_ = true;
    int posicion = textCursor().position();
    int exceso =
        static_cast<int>(texto.size() - std::max<qsizetype>(largo_maximo_, anterior_.size()));
    QTextCursor c = textCursor();
    c.setPosition(std::max(0, posicion - exceso));
    c.setPosition(posicion, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    recortando_ = false;
    texto = toPlainText();
  }
  anterior_ = texto;
}

}  // namespace tarvo::pantallas
