// The printing back end the print service drives: the installed printers and
// the current one, and on the current printer the page orientation, the font,
// line output, page breaks and the end of the document.
//
// Two implementations: the system's printers through Qt (CUPS), and a PDF
// file (ImpresoraQt.h); tests also use a recording fake. The service never
// sees which one it drives.
//
// Faults are raised as Fallo for the service to trap: a document that cannot
// be started (the printer or the file refuses it), a line or a page that
// cannot be drawn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

struct Maqueta;

class DispositivoImpresion {
 public:
  virtual ~DispositivoImpresion() = default;

  // The device names of the installed printers, in the platform's order.
  virtual std::vector<std::string> Impresoras() = 0;
  // The current printer's device name; "" when there is none.
  virtual std::string ImpresoraActual() = 0;
  // Makes the installed printer of that exact name the current one.
  virtual void ElegirImpresora(const std::string& nombre) = 0;

  // Page orientation of the next document: 1 portrait, 2 landscape.
  virtual void PonerOrientacion(int orientacion) = 0;
  // One copy of the document per pass; text drawn without a background.
  virtual void PonerCopiasPorPasada(int copias) = 0;
  virtual void PonerFondoTransparente(bool transparente) = 0;

  // The font of the lines printed from now on. A family the system lacks is
  // replaced by a fixed-pitch font; the family in use reads back as the one
  // actually chosen.
  virtual void PonerFamilia(const std::string& familia) = 0;
  virtual std::string Familia() = 0;
  virtual void PonerTamano(double puntos) = 0;
  virtual void PonerNegrita(bool negrita) = 0;
  virtual bool Negrita() = 0;

  // Prints the text and a line break; the first line starts the document, a
  // full page goes on on a new one.
  virtual void ImprimirLinea(std::string_view texto) = 0;
  // Ends the current page; the next line starts a new one. Nothing happens
  // before the first line or right after another break.
  virtual void NuevaPagina() = 0;
  // Prints a document it lays out itself (print/Maqueta.h), from a page of
  // its own; the job goes on until FinDocumento. A back end that lays
  // nothing out prints it as the plain lines of LineasMaqueta.
  virtual void ImprimirMaqueta(const Maqueta& p_Maqueta);
  // Ends the document and hands the job to the printer. Nothing happens when
  // no line was printed.
  virtual void FinDocumento() = 0;

  // The title of the next document: the job's name on the printer, the
  // title of a PDF file.
  virtual void PonerTitulo(const std::string& titulo) { static_cast<void>(titulo); }

  // How the last document ended: handed to the printer, refused by it (it
  // takes no jobs now), or failed (it could not be made or the print system
  // did not take it). Ninguno before any document ended.
  enum class FinTrabajo { Ninguno, Entregado, Rechazado, Fallido };
  virtual FinTrabajo UltimoTrabajo() const { return FinTrabajo::Ninguno; }
};

}  // namespace tarvo
