#include "screens/CampoFormula.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <utility>

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace tarvo::pantallas {

namespace {

bool EsOperador(QChar c) { return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'('; }

// The box's own line breaking. Qt's follows the Unicode rules, which keep
// "201-202+203" together as one number-like run and then break it anywhere;
// here every block is laid out again, line by line, ending each line at the
// last place CortePermitido allows within the width. The text box paints,
// scrolls and moves the cursor by the lines of each block's layout, so the
// new lines are all it needs; the line counts and the document size are kept
// in step with them.
class LineasFormula final : public QPlainTextDocumentLayout {
 public:
  // `ancho` gives the width to fill: the box's viewport, which is also what
  // the text box gives the layout as its text width.
  LineasFormula(QTextDocument* documento, std::function<int()> ancho)
      : QPlainTextDocumentLayout(documento), ancho_(std::move(ancho)) {
    // A new width clears every block's layout and then asks for an update:
    // lay the cleared blocks out here at once, before anything else lays
    // them out Qt's way.
    connect(this, &QAbstractTextDocumentLayout::update, this, [this] { Completar(); });
  }

  void documentChanged(int desde, int quitados, int puestos) override {
    QPlainTextDocumentLayout::documentChanged(desde, quitados, puestos);
    Rehacer(false);
  }

  QRectF blockBoundingRect(const QTextBlock& bloque) const override {
    if (bloque.isValid() && bloque.layout()->lineCount() == 0)
      const_cast<LineasFormula*>(this)->Colocar(bloque);
    return QPlainTextDocumentLayout::blockBoundingRect(bloque);
  }

 private:
  void Completar() {
    if (!rehaciendo_) Rehacer(true);
  }

  void Rehacer(bool solo_vacios) {
    rehaciendo_ = true;
    const int antes = document()->lineCount();
    for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next()) {
      if (!solo_vacios || b.layout()->lineCount() == 0) Colocar(b);
    }
    rehaciendo_ = false;
    if (document()->lineCount() != antes) emit documentSizeChanged(documentSize());
  }

  void Colocar(const QTextBlock& bloque) {
    QTextDocument* doc = document();
    const qreal margen = doc->documentMargin();
    const int visible = ancho_();
    qreal ancho = visible > 0 ? visible : qreal(INT_MAX);
    ancho -= 2 * margen;
    QTextLayout* capa = bloque.layout();
    QTextOption opcion = doc->defaultTextOption();
    opcion.setWrapMode(QTextOption::WrapAnywhere);
    capa->setTextOption(opcion);
    const QString texto = bloque.text();
    qreal alto = 0;
    capa->beginLayout();
    for (QTextLine linea = capa->createLine(); linea.isValid(); linea = capa->createLine()) {
      linea.setLeadingIncluded(true);
      linea.setLineWidth(ancho);
      const int inicio = linea.textStart();
      const int fin = inicio + linea.textLength();
      if (fin < texto.size()) {
        int corte = fin;
        while (corte > inicio && !CortePermitido(texto, corte)) --corte;
        if (corte > inicio && corte < fin) linea.setNumColumns(corte - inicio);
      }
      linea.setPosition(QPointF(margen, alto));
      alto += linea.height();
      if (linea.leading() < 0) alto += std::ceil(linea.leading());
    }
    capa->endLayout();
    const_cast<QTextBlock&>(bloque).setLineCount(bloque.isVisible() ? capa->lineCount() : 0);
  }

  std::function<int()> ancho_;
  bool rehaciendo_ = false;
};

}  // namespace

bool CortePermitido(const QString& texto, qsizetype i) {
  if (i <= 0 || i >= texto.size()) return false;
  const QChar antes = texto[i - 1];
  const QChar ahora = texto[i];
  return EsOperador(ahora) || ahora == u' ' || antes == u' ' || antes == u')';
}

CampoFormula::CampoFormula(QWidget* padre) : QPlainTextEdit(padre) {
  auto* documento = new QTextDocument(this);
  documento->setDocumentLayout(
      new LineasFormula(documento, [this] { return viewport()->width(); }));
  setDocument(documento);
  setFrameShape(QFrame::NoFrame);
  setTabChangesFocus(true);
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
