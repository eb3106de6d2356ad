/*
 * Lays a Maqueta out into pages of texts and rules at device-pixel positions, then paints them on
 * the printer. Maquetar works downwards with the cursor y_: the header block first, then section
 * by section, measuring columns and rows before placing them so that page breaks rest on known
 * heights. Painting waits for the finished layout because the foot shows the number of pages,
 * which Pies fills in last. The flag contenido_ tells whether a break or a gap is due; a fresh
 * page clears it, so that one break does not straight away cause another.
 */
#include "print/MaquetaQt.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <vector>

namespace tarvo {

namespace {

// Control characters become blanks here, before measuring, so the measured text and the painted
// text are the same.
QString Qs(const std::string& texto) {
  QString q = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
  for (QChar& c : q) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char(' ');
  }
  return q;
}

// One thing to paint: a text at its baseline, or a rule.
struct Trazo {
  // Texto, Regla and Pies fill this struct by position, so the order of the fields matters.
  bool regla = false;
  QPointF desde;  // a text's baseline start, a rule's start
  QPointF hasta;  // a rule's end
  QString texto;
  int letra = 0;  // index into Maquetador::letras_
};

struct Pagina {
  std::vector<Trazo> trazos;
};

// A row of a section, measured.
struct FilaMedida {
  // Holds at least one line once Medir returns, possibly an empty one; Fila relies on that to
  // place the other cells.
  std::vector<QString> lineas;  // the flexible column's text, broken into lines
  double alto = 0;
};

// Keeps references to the document and the printer, which must both outlive it. Positions count
// from the top left corner of the printable area.
class Maquetador {
 public:
  Maquetador(const Maqueta& maqueta, QPrinter& impresora)
      : maqueta_(maqueta), impresora_(impresora) {
    area_ = impresora.pageRect(QPrinter::DevicePixel);
    // Device pixels per point: at 1200 dots per inch, 9 points are 150 pixels.
    escala_ = impresora.resolution() / 72.0;
    const double p = maqueta.puntos > 0 ? maqueta.puntos : 8.5;
    // The order must match the enum below, whose values index this list. The list and escala_ must
    // be set before the measures that follow, since Medidas and Px read them. With 8.5 points, the
    // large font has 12.75 and the small one 7.225.
    letras_ = {Letra(p, false), Letra(p, true), Letra(p * 1.5, true), Letra(p * 1.25, true),
               Letra(p * 0.85, false)};
    alto_linea_ = Medidas(kNormal).lineSpacing();
    hueco_ = Px(9);
    pie_ = Medidas(kPequena).lineSpacing() * 1.8;
  }

  std::vector<Pagina> Maquetar() {
    paginas_.emplace_back();
    y_ = 0;
    Encabezado();
    for (const SeccionMaqueta& s : maqueta_.secciones) Seccion(s);
    // Hands the pages over, which is why Pies takes them as a parameter instead of reading the
    // member.
    return std::move(paginas_);
  }

  // The page numbers at each page's foot, once the pages are known.
  void Pies(std::vector<Pagina>& paginas) const {
    const QFontMetricsF m = Medidas(kPequena);
    for (std::size_t i = 0; i < paginas.size(); ++i) {
      // "%1 / %2" on the second of three pages becomes "2 / 3".
      QString texto = Qs(maqueta_.pie);
      texto.replace(QStringLiteral("%1"), QString::number(i + 1));
      texto.replace(QStringLiteral("%2"), QString::number(paginas.size()));
      // The baseline sits one descent above the bottom edge, so descenders still fall inside the
      // printable area.
      const double y = area_.height() - m.descent();
      paginas[i].trazos.push_back(
          {false, QPointF(area_.width() - m.horizontalAdvance(texto), y), {}, texto, kPequena});
    }
  }

  const QFont& LetraDe(int i) const { return letras_[static_cast<std::size_t>(i)]; }
  double Grosor() const { return Px(0.5); }

 private:
  enum { kNormal = 0, kNegrita = 1, kGrande = 2, kTitulo = 3, kPequena = 4 };

  QFont Letra(double puntos, bool negrita) const {
    QFont letra(Qs(maqueta_.familia));
    letra.setStyleHint(QFont::SansSerif);
    letra.setPointSizeF(puntos);
    letra.setBold(negrita);
    // Without ligatures ("fi" as one glyph), so the text reads back and
    // copies as written: Qt shapes none once any letter spacing is set.
    letra.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    return letra;
  }
  // Measuring against the printer gives device pixels, the unit of the other positions; screen
  // metrics would not match what is painted.
  QFontMetricsF Medidas(int letra) const { return QFontMetricsF(LetraDe(letra), &impresora_); }
  double Px(double puntos) const { return puntos * escala_; }
  double Ancho(const QString& texto, int letra) const {
    return Medidas(letra).horizontalAdvance(texto);
  }
  // Lowest y that rows may reach; the strip below it, 1.8 small lines high, is kept for the page
  // number.
  double Fondo() const { return area_.height() - pie_; }

  void Texto(const QString& texto, double x, double base, int letra) {
    paginas_.back().trazos.push_back({false, QPointF(x, base), {}, texto, letra});
  }
  void Regla(double x0, double x1, double y) {
    paginas_.back().trazos.push_back({true, QPointF(x0, y), QPointF(x1, y), {}, 0});
  }

  // The first page's header block.
  void Encabezado() {
    for (const LineaEncabezado& l : maqueta_.encabezado) {
      const int letra = l.grande ? kGrande : (l.negrita ? kNegrita : kNormal);
      const QFontMetricsF m = Medidas(letra);
      const double base = y_ + m.ascent();
      Texto(Qs(l.izquierda), 0, base, letra);
      const QString derecha = Qs(l.derecha);
      // The right text is in the normal font whatever the left one uses, but shares its baseline.
      if (!derecha.isEmpty())
        Texto(derecha, area_.width() - Ancho(derecha, kNormal), base, kNormal);
      y_ += m.lineSpacing();
    }
    if (!maqueta_.encabezado.empty()) {
      y_ += alto_linea_ * 0.3;
      Regla(0, area_.width(), y_);
      y_ += alto_linea_ * 0.7;
    }
    // The header block does not count as content, so the first section follows it with neither a
    // page break nor an extra gap, even when it is marked pagina_nueva.
    contenido_ = false;
  }

  // A new page with the running head; the section's heading row again.
  void NuevaPagina(const SeccionMaqueta& s) {
    // Paints just the running head. Callers that break inside a table call CabeceraColumnas next,
    // while Seccion places a title first if there is one.
    paginas_.emplace_back();
    y_ = 0;
    const QFontMetricsF m = Medidas(kPequena);
    const double base = m.ascent();
    Texto(Qs(maqueta_.cabecera), 0, base, kPequena);
    const QString derecha = Qs(s.cabecera);
    Texto(derecha, area_.width() - Ancho(derecha, kPequena), base, kPequena);
    y_ = m.lineSpacing() + Px(2);
    Regla(0, area_.width(), y_);
    y_ += alto_linea_ * 0.8;
    contenido_ = false;
  }

  struct Columna {
    double x = 0;
    double ancho = 0;
    double derecha_decimal = 0;  // the widest part from the decimal comma on
  };

  // The part of an amount from its decimal comma on; "" without one.
  static qsizetype Coma(const QString& texto) { return texto.lastIndexOf(QLatin1Char(',')); }

  // The columns' widths, from every section with as many columns as this
  // one, so that the statements of one document line up alike.
  std::vector<Columna> MedirColumnas(const SeccionMaqueta& s) const {
    // Cells are taken from the sections with the same number of columns, but headings, alignment
    // and the flexible column come from s alone. At most one column is expected to be flexible.
    const std::size_t n = s.columnas.size();
    std::vector<Columna> columnas(n);
    std::vector<double> izquierda(n, 0);
    std::size_t flexible = n;
    std::vector<const FilaMaqueta*> filas;
    for (const SeccionMaqueta& otra : maqueta_.secciones) {
      if (otra.columnas.size() != n) continue;
      for (const FilaMaqueta& f : otra.filas) filas.push_back(&f);
    }
    for (std::size_t c = 0; c < n; ++c) {
      if (s.columnas[c].flexible) {
        flexible = c;
        continue;
      }
      double ancho = Ancho(Qs(s.columnas[c].titulo), kNegrita);
      for (const FilaMaqueta* fila : filas) {
        const FilaMaqueta& f = *fila;
        if (c >= f.celdas.size()) continue;
        const QString t = Qs(f.celdas[c]);
        const int letra = f.negrita ? kNegrita : kNormal;
        const qsizetype coma = Coma(t);
        // The parts before and from the comma are measured apart, as their widest cases may be in
        // different rows. With parts of 30 and 8 in one row and 10 and 14 in another, the column
        // needs 30 + 14 = 44, though neither amount is wider than 38.
        if (s.columnas[c].alineacion == Alineacion::Decimal && coma >= 0) {
          izquierda[c] = std::max(izquierda[c], Ancho(t.left(coma), letra));
          columnas[c].derecha_decimal =
              std::max(columnas[c].derecha_decimal, Ancho(t.mid(coma), letra));
        } else {
          ancho = std::max(ancho, Ancho(t, letra));
        }
      }
      columnas[c].ancho = std::max(ancho, izquierda[c] + columnas[c].derecha_decimal);
    }
    double fijos = 0;
    for (std::size_t c = 0; c < n; ++c) {
      if (c != flexible) fijos += columnas[c].ancho;
    }
    const double huecos = n > 1 ? hueco_ * static_cast<double>(n - 1) : 0;
    if (flexible < n) {
      // What the fixed columns and the gaps leave, but at least a fifth of the page: of 500 with
      // 200 fixed and two gaps of 10, it gets 280.
      columnas[flexible].ancho = std::max(area_.width() - fijos - huecos, area_.width() * 0.2);
    }
    double x = 0;
    for (Columna& c : columnas) {
      c.x = x;
      x += c.ancho + hueco_;
    }
    return columnas;
  }

  double Sangria() const { return Px(9); }

  // Breaks the flexible cell into lines and works out the row's height without painting, so
  // Seccion can choose the page first.
  FilaMedida Medir(const SeccionMaqueta& s, const FilaMaqueta& f,
                   const std::vector<Columna>& columnas) const {
    FilaMedida m;
    const int letra = f.negrita ? kNegrita : kNormal;
    for (std::size_t c = 0; c < s.columnas.size(); ++c) {
      if (!s.columnas[c].flexible || c >= f.celdas.size()) continue;
      // Indentation narrows the text, but never below 40 points, so deep levels still have room
      // for words.
      const double ancho = std::max(columnas[c].ancho - Sangria() * f.sangria, Px(40));
      const QString texto = Qs(f.celdas[c]);
      QTextLayout capa(texto, LetraDe(letra), &impresora_);
      QTextOption opcion;
      opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      capa.setTextOption(opcion);
      capa.beginLayout();
      for (QTextLine l = capa.createLine(); l.isValid(); l = capa.createLine()) {
        // The width must be set before the next createLine, since it decides where this line ends
        // and the next one starts.
        l.setLineWidth(ancho);
        m.lineas.push_back(texto.mid(l.textStart(), l.textLength()).trimmed());
      }
      capa.endLayout();
    }
    // A row without flexible text still takes one line, which gives its other cells a baseline.
    if (m.lineas.empty()) m.lineas.emplace_back();
    const double linea = Medidas(letra).lineSpacing();
    // Must equal what Fila adds to y_: half a line when espacio is set, 0.11 of a line above and
    // below, and the text lines. Two lines of 10 with espacio make 20 + 2.2 + 5 = 27.2.
    m.alto = linea * static_cast<double>(m.lineas.size()) + alto_linea_ * 0.22 +
             (f.espacio ? alto_linea_ * 0.5 : 0);
    return m;
  }

  // The 1.6 is the sum of the 1.2 and 0.4 that CabeceraColumnas moves down; change them together.
  // Zero means that no column has a heading and nothing is drawn.
  double AltoCabeceraColumnas(const SeccionMaqueta& s) const {
    for (const ColumnaMaqueta& c : s.columnas) {
      if (!c.titulo.empty()) return alto_linea_ * 1.6;
    }
    return 0;
  }

  void CabeceraColumnas(const SeccionMaqueta& s, const std::vector<Columna>& columnas) {
    if (AltoCabeceraColumnas(s) == 0) return;
    const double base = y_ + Medidas(kNegrita).ascent();
    const double cierre = Ancho(QStringLiteral(")"), kNegrita);
    for (std::size_t c = 0; c < s.columnas.size(); ++c) {
      const QString t = Qs(s.columnas[c].titulo);
      const Columna& col = columnas[c];
      double x = col.x;
      if (s.columnas[c].alineacion == Alineacion::Derecha) {
        x = col.x + col.ancho - Ancho(t, kNegrita);
      } else if (s.columnas[c].alineacion == Alineacion::Decimal) {
        // Over the amounts' last digit, a closing bracket past it.
        x = col.x + col.ancho - cierre - Ancho(t, kNegrita);
      }
      Texto(t, x, base, kNegrita);
    }
    y_ += alto_linea_ * 1.2;
    Regla(0, area_.width(), y_);
    y_ += alto_linea_ * 0.4;
  }

  // A row: the texts of the left-aligned cells on its first line, the
  // flexible column's lines, the other cells on its last line. A row taller
  // than a page goes on on the next one, line by line.
  void Fila(const SeccionMaqueta& s, const FilaMaqueta& f, const FilaMedida& m,
            const std::vector<Columna>& columnas) {
    const int letra = f.negrita ? kNegrita : kNormal;
    const QFontMetricsF medidas = Medidas(letra);
    const double linea = medidas.lineSpacing();
    if (f.espacio) y_ += alto_linea_ * 0.5;
    // Taken after the extra space, so a total's rule lies close to its own row and not to the one
    // before.
    const double arriba = y_;
    y_ += alto_linea_ * 0.11;
    std::size_t flexible = s.columnas.size();
    for (std::size_t c = 0; c < s.columnas.size(); ++c) {
      const ColumnaMaqueta& def = s.columnas[c];
      const Columna& col = columnas[c];
      if (def.flexible) flexible = c;
      // Drawn over each Decimal column, including those where this row has no cell.
      if (f.regla && def.alineacion == Alineacion::Decimal) {
        Regla(col.x, col.x + col.ancho, arriba + Px(0.5));
      }
      if (def.flexible || def.alineacion != Alineacion::Izquierda || c >= f.celdas.size()) continue;
      Texto(Qs(f.celdas[c]), col.x, y_ + medidas.ascent(), letra);
    }
    // Wrapped lines start at the same x as the first, so the whole text is indented.
    const double x = flexible < columnas.size() ? columnas[flexible].x + Sangria() * f.sangria : 0;
    for (std::size_t i = 0; i < m.lineas.size(); ++i) {
      // The first line is never moved: Seccion has already chosen its page, and the left-aligned
      // cells are painted beside it.
      if (i > 0 && y_ + linea > Fondo()) {
        NuevaPagina(s);
        CabeceraColumnas(s, columnas);
      }
      Texto(m.lineas[i], x, y_ + medidas.ascent(), letra);
      y_ += linea;
    }
    // y_ is already past the last line, so this steps back one line to its baseline. If the row
    // ran over to a new page, the amounts land there too.
    const double ultima = y_ - linea + medidas.ascent();
    for (std::size_t c = 0; c < s.columnas.size() && c < f.celdas.size(); ++c) {
      const ColumnaMaqueta& def = s.columnas[c];
      const Columna& col = columnas[c];
      if (def.flexible || def.alineacion == Alineacion::Izquierda || f.celdas[c].empty()) continue;
      const QString t = Qs(f.celdas[c]);
      const qsizetype coma = Coma(t);
      // Amounts on the description's last line, on their decimal comma.
      const double xt = def.alineacion == Alineacion::Decimal && coma >= 0
                            ? col.x + col.ancho - col.derecha_decimal - Ancho(t.left(coma), letra)
                            : col.x + col.ancho - Ancho(t, letra);
      Texto(t, xt, ultima, letra);
    }
    y_ += alto_linea_ * 0.11;
    contenido_ = true;
  }

  // Measures everything first, then places the title, the heading row and the groups, breaking the
  // page where the next piece would pass Fondo.
  void Seccion(const SeccionMaqueta& s) {
    const std::vector<Columna> columnas = MedirColumnas(s);
    std::vector<FilaMedida> medidas;
    medidas.reserve(s.filas.size());
    for (const FilaMaqueta& f : s.filas) medidas.push_back(Medir(s, f, columnas));
    // The groups: rows chained by con_siguiente, with the row after them.
    std::vector<std::pair<std::size_t, std::size_t>> grupos;
    // Half-open ranges: rows flagged yes, yes, no, no give [0, 3) and [3, 4). A flag on the last
    // row has no effect, as no row follows it.
    for (std::size_t i = 0; i < s.filas.size();) {
      std::size_t j = i;
      while (j + 1 < s.filas.size() && s.filas[j].con_siguiente) ++j;
      grupos.emplace_back(i, j + 1);
      i = j + 1;
    }
    auto alto = [&](std::pair<std::size_t, std::size_t> g) {
      double h = 0;
      for (std::size_t i = g.first; i < g.second; ++i) h += medidas[i].alto;
      return h;
    };
    const double titulo = s.titulo.empty() ? 0 : Medidas(kTitulo).lineSpacing() * 1.5;
    const double cabecera = AltoCabeceraColumnas(s);
    const double primero = grupos.empty() ? 0 : alto(grupos.front());
    // The title and heading row are weighed together with the first group, so they are not left
    // alone at the foot of a page. On a page still without content there is no break, since a
    // fresh one would gain nothing.
    if ((s.pagina_nueva && contenido_) ||
        (contenido_ && y_ + titulo + cabecera + primero > Fondo())) {
      NuevaPagina(s);
    } else if (contenido_) {
      y_ += alto_linea_;
    }
    if (!s.titulo.empty()) {
      Texto(Qs(s.titulo), 0, y_ + Medidas(kTitulo).ascent(), kTitulo);
      y_ += titulo;
    }
    CabeceraColumnas(s, columnas);
    for (const auto& g : grupos) {
      const double h = alto(g);
      // Height left on a fresh page below the running head and the heading row. The head is
      // rounded to one small line plus one body line, close to what NuevaPagina really uses.
      const double pagina_entera =
          Fondo() - (Medidas(kPequena).lineSpacing() + alto_linea_) - AltoCabeceraColumnas(s);
      // A group moves whole only if a fresh page can hold it; a taller one starts here and is
      // broken up below.
      if (y_ + h > Fondo() && contenido_ && h <= pagina_entera) {
        NuevaPagina(s);
        CabeceraColumnas(s, columnas);
      }
      for (std::size_t i = g.first; i < g.second; ++i) {
        // A group taller than a page goes on row by row, and a row taller
        // than a page line by line.
        if (y_ + medidas[i].alto > Fondo() && contenido_ &&
            (medidas[i].alto <= pagina_entera || y_ + 3 * alto_linea_ > Fondo())) {
          NuevaPagina(s);
          CabeceraColumnas(s, columnas);
        }
        Fila(s, s.filas[i], medidas[i], columnas);
      }
    }
    contenido_ = true;
  }

  const Maqueta& maqueta_;
  QPrinter& impresora_;
  QRectF area_;
  double escala_ = 1;
  std::vector<QFont> letras_;
  // Line spacing of the normal font, the unit for most vertical gaps.
  double alto_linea_ = 0;
  double hueco_ = 0;
  double pie_ = 0;
  std::vector<Pagina> paginas_;
  // Top of the next thing to place on the last page of paginas_.
  double y_ = 0;
  bool contenido_ = false;  // the current page holds rows or a header block
};

}  // namespace

// Paints from the printer's current page and returns the number of pages used, that one included,
// so the caller adds one less to its count. Returns 0 if a new page cannot be started; pages
// painted before that remain.
int PintarMaqueta(const Maqueta& p_Maqueta, QPrinter& p_Impresora, QPainter& p_Pintor) {
  Maquetador maquetador(p_Maqueta, p_Impresora);
  std::vector<Pagina> paginas = maquetador.Maquetar();
  maquetador.Pies(paginas);
  // The pen, font and background mode are put back on both ways out, so lines printed later are
  // not affected.
  p_Pintor.save();
  p_Pintor.setBackgroundMode(Qt::TransparentMode);
  p_Pintor.setPen(QPen(Qt::black, maquetador.Grosor()));
  for (std::size_t i = 0; i < paginas.size(); ++i) {
    // The first page is already open on the printer; asking for one here would leave a blank page
    // in front.
    if (i > 0 && !p_Impresora.newPage()) {
      p_Pintor.restore();
      return 0;
    }
    for (const Trazo& t : paginas[i].trazos) {
      if (t.regla) {
        p_Pintor.drawLine(t.desde, t.hasta);
      } else {
        p_Pintor.setFont(maquetador.LetraDe(t.letra));
        p_Pintor.drawText(t.desde, t.texto);
      }
    }
  }
  p_Pintor.restore();
  return static_cast<int>(paginas.size());
}

}  // namespace tarvo
