#include "screens/VistaPreviaLista.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace tarvo::pantallas {

void GrabadoraImpresion::ImprimirLinea(std::string_view texto) {
  if (documento_.paginas.empty() || salto_) documento_.paginas.emplace_back();
  salto_ = false;
  documento_.paginas.back().push_back({std::string(texto), negrita_, puntos_, familia_});
}

bool PintarDocumento(const DocumentoImpreso& documento, QPrinter& impresora) {
  impresora.setPageOrientation(documento.orientacion == 2 ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait);
  impresora.setPageSize(QPageSize(QPageSize::A4));
  impresora.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  if (!documento.titulo.empty()) impresora.setDocName(QString::fromStdString(documento.titulo));
  const int total = static_cast<int>(documento.paginas.size());
  int desde = 1, hasta = total;
  if (impresora.fromPage() > 0) {
    desde = std::max(1, impresora.fromPage());
    hasta = std::min(total, impresora.toPage() > 0 ? impresora.toPage() : total);
  }
  QPainter pintor;
  if (!pintor.begin(&impresora)) return false;
  const QRectF area = impresora.pageRect(QPrinter::DevicePixel);
  for (int n = desde; n <= hasta; ++n) {
    if (n > desde) impresora.newPage();
    double y = 0;
    for (const DocumentoImpreso::Linea& l : documento.paginas[static_cast<std::size_t>(n - 1)]) {
      QFont letra(QString::fromStdString(l.familia));
      letra.setStyleHint(QFont::TypeWriter);
      letra.setFixedPitch(true);
      letra.setKerning(false);
      letra.setPointSizeF(l.puntos > 0 ? l.puntos : 8);
      letra.setBold(l.negrita);
      QFontMetricsF medidas(letra, &impresora);
      const double alto =
          std::min(medidas.height(), 1.2 * letra.pointSizeF() * impresora.resolution() / 72.0);
      QString texto = QString::fromStdString(l.texto);
      for (QChar& c : texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char(' ');
      pintor.setFont(letra);
      const double ancho = medidas.horizontalAdvance(texto);
      const double base = y + medidas.ascent();
      if (ancho > area.width() && ancho > 0) {
        // Condensed to the page's width, as the PDF back end does.
        pintor.save();
        pintor.translate(0, base);
        pintor.scale(area.width() / ancho, 1.0);
        pintor.drawText(QPointF(0, 0), texto);
        pintor.restore();
      } else {
        pintor.drawText(QPointF(0, base), texto);
      }
      y += alto;
    }
  }
  return pintor.end();
}

}  // namespace tarvo::pantallas
