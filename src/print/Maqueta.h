// A document the printing back end lays out itself, for reports that read as
// printed statements rather than as a line printer's listing: a header block
// on the first page, then sections, each a table whose columns are measured
// in the font in use (one column takes the width the others leave and wraps
// its text), with a heading row repeated on every page of the section, a
// running head on every page after the first and "page N of M" at every
// page's foot.
//
// Rows are never split across pages; a row marked con_siguiente goes on the
// page of the row after it, so a heading never ends a page and a group of
// rows (an identity and its sides) stays together. A section's title stays
// with its first rows. Amounts in a Decimal column line up on their decimal
// comma, a closing bracket hanging past the others.
//
// No Qt here: the Qt back end lays it out (MaquetaQt.h); a back end without
// layout prints it as plain lines (DispositivoImpresion::ImprimirMaqueta).
#pragma once

#include <string>
#include <vector>

namespace tarvo {

enum class Alineacion { Izquierda, Derecha, Decimal };

struct ColumnaMaqueta {
  std::string titulo;  // in the heading row; "" for none
  Alineacion alineacion = Alineacion::Izquierda;
  bool flexible = false;  // takes the width left over and wraps its text
};

struct FilaMaqueta {
  std::vector<std::string> celdas;  // one per column; missing ones are empty
  int sangria = 0;                  // indentation steps of the flexible column's text
  bool negrita = false;
  bool regla = false;          // a rule above its cells right of the flexible column: a total
  bool con_siguiente = false;  // printed on the page of the next row
  bool espacio = false;        // half a line of space above it
};

struct SeccionMaqueta {
  std::string titulo;         // in bold at its start; none when ""
  std::string cabecera;       // the running head's right part on its pages
  bool pagina_nueva = false;  // starts on a page of its own
  std::vector<ColumnaMaqueta> columnas;
  std::vector<FilaMaqueta> filas;
};

// A line of the first page's header block: a text on the left and one on
// the right of the same line.
struct LineaEncabezado {
  std::string izquierda;
  std::string derecha;
  bool grande = false;  // the document's name: larger and bold
  bool negrita = false;
};

struct Maqueta {
  std::vector<LineaEncabezado> encabezado;  // at the top of the first page
  std::string cabecera;  // the running head's left part, on every page after the first
  // The foot of every page, with "%1" for the page's number and "%2" for
  // the number of pages ("Página %1 de %2").
  std::string pie = "%1 / %2";
  std::vector<SeccionMaqueta> secciones;
  std::string familia = "DejaVu Sans";  // a proportional font
  double puntos = 8.5;
};

// The document as plain text lines, for back ends that lay nothing out: the
// header block, then each section's title, heading row and rows, their cells
// separated by two blanks and the flexible one indented two blanks a step.
std::vector<std::string> LineasMaqueta(const Maqueta& p_Maqueta);

}  // namespace tarvo
