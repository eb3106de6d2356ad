// The Qt layout of a Maqueta (print/Maqueta.h): every width, line break and
// page break comes from the font's metrics on the printer (QFontMetricsF,
// QTextLayout), not from counted characters. The whole document is laid out
// first and painted after, so that every page's foot can say how many pages
// there are.
#pragma once

#include "print/Maqueta.h"

class QPainter;
class QPrinter;

namespace tarvo {

// Lays the document out on the printer's pages and paints it with the
// painter, already begun on the printer, from its current page, which must
// be empty; a further page is started with newPage for each one after it.
// Returns the number of pages painted (at least 1), or 0 when a page could
// not be started.
int PintarMaqueta(const Maqueta& p_Maqueta, QPrinter& p_Impresora, QPainter& p_Pintor);

}  // namespace tarvo
