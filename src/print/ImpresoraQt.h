// The printing back end over Qt PrintSupport: the system's printers (CUPS
// through Qt), or a PDF file that stands in for a printer.
//
// Pages are A4 in the orientation asked for, with a margin of 10 mm on every
// side, or the printer's own where it is wider, so that nothing falls
// outside what a printer can print. A line wider than the printable width is
// drawn condensed to that width, so no line is ever cut at the edge (the
// 200-character line of the item list, 840 points at 7 points, is squeezed
// into the 785 points of A4 landscape); lines of equal length are condensed
// alike and their columns stay aligned. Control characters (tabs, line
// breaks) print as blanks, so one text is one line.
//
// On a system printer the document is made as a PDF file in the temporary
// folder and handed to CUPS as one job named by the title; the job's fate at
// hand-over (taken, refused by a printer that rejects jobs, or failed) is
// what UltimoTrabajo reports, and a job not taken raises Fallo at
// FinDocumento.
//
// A QGuiApplication must exist while the object prints. A document that
// cannot be started raises Fallo at its first line and at every later line of
// the same document, without trying again until FinDocumento.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "print/DispositivoImpresion.h"

namespace tarvo {

// The one printer of a PDF back end.
inline constexpr const char* kImpresoraPdf = "PDF";

class ImpresoraQt final : public DispositivoImpresion {
 public:
  // The system's printers; the current one is the system's default printer.
  ImpresoraQt();
  // A PDF file: one printer, kImpresoraPdf; every document replaces the file.
  static std::unique_ptr<ImpresoraQt> Pdf(std::string ruta);
  // An open document is closed as it stands.
  ~ImpresoraQt() override;
  ImpresoraQt(const ImpresoraQt&) = delete;
  ImpresoraQt& operator=(const ImpresoraQt&) = delete;

  std::vector<std::string> Impresoras() override;
  std::string ImpresoraActual() override;
  void ElegirImpresora(const std::string& nombre) override;
  void PonerOrientacion(int orientacion) override;
  void PonerCopiasPorPasada(int copias) override;
  void PonerFondoTransparente(bool transparente) override;
  void PonerFamilia(const std::string& familia) override;
  std::string Familia() override { return familia_; }
  void PonerTamano(double puntos) override { puntos_ = puntos; }
  void PonerNegrita(bool negrita) override { negrita_ = negrita; }
  bool Negrita() override { return negrita_; }
  void ImprimirLinea(std::string_view texto) override;
  void ImprimirMaqueta(const Maqueta& p_Maqueta) override;
  void NuevaPagina() override;
  void FinDocumento() override;
  void PonerTitulo(const std::string& titulo) override { titulo_ = titulo; }
  FinTrabajo UltimoTrabajo() const override { return ultimo_; }

  // Pages of the document in progress, or of the last one ended.
  int Paginas() const { return paginas_; }
  // True once a document of this object failed to start or to end.
  bool HuboFallo() const { return hubo_fallo_; }

 private:
  struct Documento;
  explicit ImpresoraQt(std::string ruta_pdf);
  void Empezar();
  void Entregar(const std::string& fichero);  // hands a made document to CUPS

  std::string ruta_pdf_;  // "" for the system's printers
  std::string actual_;    // the current printer's name
  int orientacion_ = 1;
  int copias_ = 1;
  bool transparente_ = true;
  std::string familia_;
  double puntos_ = 8;
  bool negrita_ = false;
  std::string titulo_;
  FinTrabajo ultimo_ = FinTrabajo::Ninguno;
  std::unique_ptr<Documento> documento_;  // the open document, if any
  std::string fallo_documento_;           // why the current document could not start
  int paginas_ = 0;
  bool hubo_fallo_ = false;
};

}  // namespace tarvo
