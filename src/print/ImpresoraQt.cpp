#include "print/ImpresoraQt.h"

#include <cups/cups.h>
#include <stdlib.h>
#include <unistd.h>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/Bilingue.h"
#include "core/Fallo.h"
#include "print/MaquetaQt.h"

namespace tarvo {

namespace {

// The smallest margins, in points: 10 mm at the top and the bottom (64 lines
// of 7 points fit between them), and half a millimetre more at the sides,
// where a glyph may reach a little past its advance; inside what any printer
// prints.
constexpr double kMilimetro = 72.0 / 25.4;
constexpr double kMargenVertical = 10.0 * kMilimetro;
constexpr double kMargenLateral = 10.5 * kMilimetro;

QString Qs(std::string_view texto) {
  return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

std::string Std(const QString& texto) { return texto.toUtf8().toStdString(); }

// One text, one line: control characters print as blanks.
QString TextoLinea(std::string_view texto) {
  QString q = Qs(texto);
  for (QChar& c : q) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char(' ');
  }
  return q;
}

// The family the system draws for `familia`: the installed one of that name,
// else the fixed-pitch font fontconfig resolves for it, else the system's
// fixed-pitch font, else the first installed fixed-pitch family.
QString FamiliaResuelta(const QString& familia) {
  for (const QString& instalada : QFontDatabase::families()) {
    if (instalada.compare(familia, Qt::CaseInsensitive) == 0) return instalada;
  }
  QFont pedida(familia);
  pedida.setStyleHint(QFont::TypeWriter);
  pedida.setFixedPitch(true);
  for (const QFont& letra : {pedida, QFontDatabase::systemFont(QFontDatabase::FixedFont)}) {
    const QString resuelta = QFontInfo(letra).family();
    if (QFontDatabase::isFixedPitch(resuelta)) return resuelta;
  }
  for (const QString& instalada : QFontDatabase::families()) {
    if (QFontDatabase::isFixedPitch(instalada)) return instalada;
  }
  return QFontInfo(pedida).family();
}

// The faults of a print job (482), in the run's language: a name in quotes
// sits where each language puts it.
std::string SinIniciar(const std::string& impresora) {
  return Traducir({"No se ha podido iniciar la impresión en la impresora '",
                   "Ezin izan da inprimatzen hasi '"}) +
         impresora + Traducir({"'", "' inprimagailuan"});
}
std::string SinEscribir(const std::string& fichero) {
  return Traducir({"No se ha podido escribir el fichero '", "Ezin izan da '"}) + fichero +
         Traducir({"'", "' fitxategia idatzi"});
}
std::string Rechazado(const std::string& impresora) {
  return Traducir({"La impresora '", "'"}) + impresora +
         Traducir({"' ha rechazado el trabajo", "' inprimagailuak lana baztertu du"});
}
std::string SinEnviar(const std::string& impresora) {
  return Traducir({"No se ha podido enviar el trabajo a la impresora '", "Ezin izan da lana '"}) +
         impresora + Traducir({"'", "' inprimagailura bidali"});
}

}  // namespace

struct ImpresoraQt::Documento {
  ~Documento() {
    if (!temporal.empty()) std::remove(temporal.c_str());
  }
  QPrinter printer{QPrinter::HighResolution};
  std::string temporal;  // the PDF made for a system printer
  QPainter painter;
  double y = 0;           // top of the next line, in device pixels
  int lineas_pagina = 0;  // lines on the current page
  bool salto_pendiente = false;
};

ImpresoraQt::ImpresoraQt() {
  actual_ = Std(QPrinterInfo::defaultPrinterName());
  // Without a default printer, the first one installed.
  if (actual_.empty()) {
    const QStringList nombres = QPrinterInfo::availablePrinterNames();
    if (!nombres.isEmpty()) actual_ = Std(nombres.front());
  }
}

ImpresoraQt::ImpresoraQt(std::string ruta_pdf) : ruta_pdf_(std::move(ruta_pdf)) {
  actual_ = kImpresoraPdf;
}

std::unique_ptr<ImpresoraQt> ImpresoraQt::Pdf(std::string ruta) {
  return std::unique_ptr<ImpresoraQt>(new ImpresoraQt(std::move(ruta)));
}

ImpresoraQt::~ImpresoraQt() {
  if (documento_ && documento_->painter.isActive()) documento_->painter.end();
}

std::vector<std::string> ImpresoraQt::Impresoras() {
  if (!ruta_pdf_.empty()) return {kImpresoraPdf};
  std::vector<std::string> nombres;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) nombres.push_back(Std(n));
  return nombres;
}

std::string ImpresoraQt::ImpresoraActual() { return actual_; }

void ImpresoraQt::ElegirImpresora(const std::string& nombre) {
  const auto instaladas = Impresoras();
  if (std::find(instaladas.begin(), instaladas.end(), nombre) == instaladas.end()) {
    throw Fallo::ArgumentoNoValido();
  }
  actual_ = nombre;
}

void ImpresoraQt::PonerOrientacion(int orientacion) {
  if (orientacion != 1 && orientacion != 2) throw Fallo::ArgumentoNoValido();
  orientacion_ = orientacion;
}

void ImpresoraQt::PonerCopiasPorPasada(int copias) {
  if (copias < 1) throw Fallo::ArgumentoNoValido();
  copias_ = copias;
}

void ImpresoraQt::PonerFondoTransparente(bool transparente) { transparente_ = transparente; }

void ImpresoraQt::PonerFamilia(const std::string& familia) {
  familia_ = Std(FamiliaResuelta(Qs(familia)));
}

void ImpresoraQt::Empezar() {
  documento_ = std::make_unique<Documento>();
  QPrinter& printer = documento_->printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  bool hecho = true;
  if (ruta_pdf_.empty()) {
    // The job is made as a PDF file of its own and handed to CUPS whole.
    std::string plantilla =
        (std::filesystem::temp_directory_path() / "tarvo_impresion_XXXXXX.pdf").string();
    const int fd = mkstemps(plantilla.data(), 4);
    if (fd >= 0) {
      close(fd);
      documento_->temporal = plantilla;
      printer.setOutputFileName(Qs(plantilla));
    } else {
      hecho = false;
    }
  } else {
    printer.setOutputFileName(Qs(ruta_pdf_));
  }
  printer.setDocName(Qs(titulo_));
  printer.setCreator(QStringLiteral("TARVO"));
  printer.setCopyCount(copias_);
  printer.setFullPage(false);
  const auto orientacion = orientacion_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
  QPageLayout pagina(QPageSize(QPageSize::A4), orientacion, QMarginsF(), QPageLayout::Point);
  QMarginsF minimos;
  if (ruta_pdf_.empty()) {
    QPrinterInfo info = QPrinterInfo::printerInfo(Qs(actual_));
    if (!info.isNull()) {
      QPrinter impresora(info, QPrinter::HighResolution);
      minimos = impresora.pageLayout().minimumMargins();
    }
  }
  pagina.setMargins(QMarginsF(
      std::max(minimos.left(), kMargenLateral), std::max(minimos.top(), kMargenVertical),
      std::max(minimos.right(), kMargenLateral), std::max(minimos.bottom(), kMargenVertical)));
  printer.setPageLayout(pagina);
  if (!hecho || !documento_->painter.begin(&printer)) {
    documento_.reset();
    hubo_fallo_ = true;
    ultimo_ = FinTrabajo::Fallido;
    fallo_documento_ = ruta_pdf_.empty() ? SinIniciar(actual_) : SinEscribir(ruta_pdf_);
    throw Fallo(482, fallo_documento_);
  }
  paginas_ = 1;
}

void ImpresoraQt::Entregar(const std::string& fichero) {
  const std::string copias = std::to_string(copias_);
  cups_option_t* opciones = nullptr;
  int n = cupsAddOption("copies", copias.c_str(), 0, &opciones);
  const std::string titulo = titulo_.empty() ? std::string("TARVO") : titulo_;
  const int trabajo = cupsPrintFile2(CUPS_HTTP_DEFAULT, actual_.c_str(), fichero.c_str(),
                                     titulo.c_str(), n, opciones);
  cupsFreeOptions(n, opciones);
  if (trabajo > 0) {
    ultimo_ = FinTrabajo::Entregado;
    return;
  }
  const ipp_status_t estado = cupsLastError();
  const bool rechazado =
      estado == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS || estado == IPP_STATUS_ERROR_NOT_FOUND ||
      estado == IPP_STATUS_ERROR_FORBIDDEN || estado == IPP_STATUS_ERROR_NOT_AUTHORIZED;
  ultimo_ = rechazado ? FinTrabajo::Rechazado : FinTrabajo::Fallido;
  hubo_fallo_ = true;
  const char* motivo = cupsLastErrorString();
  throw Fallo(482, (rechazado ? Rechazado(actual_) : SinEnviar(actual_)) +
                       (motivo != nullptr ? std::string(": ") + motivo : std::string()));
}

void ImpresoraQt::ImprimirLinea(std::string_view texto) {
  if (!fallo_documento_.empty()) throw Fallo(482, fallo_documento_);
  if (!documento_) Empezar();
  Documento& d = *documento_;

  QFont letra(Qs(familia_));
  letra.setStyleHint(QFont::TypeWriter);
  letra.setFixedPitch(true);
  letra.setKerning(false);
  letra.setHintingPreference(QFont::PreferNoHinting);
  letra.setPointSizeF(puntos_ > 0 ? puntos_ : 8);
  letra.setBold(negrita_);
  QFontMetricsF medidas(letra, &d.printer);

  const QRectF area = d.printer.pageRect(QPrinter::DevicePixel);
  // Lines follow one another at the font's height, at most 1.2 times its
  // size, as on a typewriter: fonts with tall accents or wide line gaps
  // would otherwise take fewer lines to a page than the list puts there.
  const double alto =
      std::min(medidas.height(), 1.2 * letra.pointSizeF() * d.printer.resolution() / 72.0);
  const bool llena = d.lineas_pagina > 0 && d.y + alto > area.height();
  if (d.salto_pendiente || llena) {
    if (!d.printer.newPage()) {
      throw Fallo(482, Traducir({"No se ha podido empezar una página nueva",
                                 "Ezin izan da orri berri bat hasi"}));
    }
    ++paginas_;
    d.y = 0;
    d.lineas_pagina = 0;
    d.salto_pendiente = false;
  }

  const QString linea = TextoLinea(texto);
  d.painter.setFont(letra);
  d.painter.setBackgroundMode(transparente_ ? Qt::TransparentMode : Qt::OpaqueMode);
  const double ancho = medidas.horizontalAdvance(linea);
  const double base = d.y + medidas.ascent();
  if (ancho > area.width() && ancho > 0) {
    d.painter.save();
    d.painter.translate(0, base);
    d.painter.scale(area.width() / ancho, 1.0);
    d.painter.drawText(QPointF(0, 0), linea);
    d.painter.restore();
  } else {
    d.painter.drawText(QPointF(0, base), linea);
  }
  d.y += alto;
  ++d.lineas_pagina;
}

void ImpresoraQt::ImprimirMaqueta(const Maqueta& p_Maqueta) {
  if (!fallo_documento_.empty()) throw Fallo(482, fallo_documento_);
  if (!documento_) Empezar();
  Documento& d = *documento_;
  // From a page of its own: after lines, on the next one.
  if (d.lineas_pagina > 0) {
    if (!d.printer.newPage()) {
      throw Fallo(482, Traducir({"No se ha podido empezar una página nueva",
                                 "Ezin izan da orri berri bat hasi"}));
    }
    ++paginas_;
  }
  const int pintadas = PintarMaqueta(p_Maqueta, d.printer, d.painter);
  if (pintadas == 0) {
    throw Fallo(482, Traducir({"No se ha podido empezar una página nueva",
                               "Ezin izan da orri berri bat hasi"}));
  }
  paginas_ += pintadas - 1;
  // Lines printed after it go on from a new page.
  d.lineas_pagina = 1;
  d.salto_pendiente = true;
  d.y = 0;
}

void ImpresoraQt::NuevaPagina() {
  if (documento_ && documento_->lineas_pagina > 0) documento_->salto_pendiente = true;
}

void ImpresoraQt::FinDocumento() {
  fallo_documento_.clear();
  if (!documento_) return;
  std::unique_ptr<Documento> d = std::move(documento_);
  if (!d->painter.end()) {
    hubo_fallo_ = true;
    ultimo_ = FinTrabajo::Fallido;
    throw Fallo(482, ruta_pdf_.empty() ? Traducir({"No se ha podido terminar la impresión",
                                                   "Ezin izan da inprimaketa amaitu"})
                                       : SinEscribir(ruta_pdf_));
  }
  if (ruta_pdf_.empty()) {
    Entregar(d->temporal);
  } else {
    ultimo_ = FinTrabajo::Entregado;
  }
}

}  // namespace tarvo
