// The item list through Qt's print dialog and its preview: the print service
// prints the list onto a recorder, and the pages recorded are painted on
// whatever printer the dialog gives (the preview's, the printer chosen,
// "print to file" as PDF), as the PDF back end lays them out: A4 in the
// orientation asked, 10 mm margins, lines wider than the page condensed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "print/DispositivoImpresion.h"

class QPrinter;

namespace tarvo::pantallas {

struct DocumentoImpreso {
  struct Linea {
    std::string texto;
    bool negrita = false;
    double puntos = 8;
    std::string familia;
  };
  std::vector<std::vector<Linea>> paginas;
  int orientacion = 1;  // 1 portrait, 2 landscape
  std::string titulo;
};

// Records what is printed on it; its one printer is named `nombre`.
class GrabadoraImpresion final : public DispositivoImpresion {
 public:
  explicit GrabadoraImpresion(std::string nombre) : nombre_(std::move(nombre)) {}

  std::vector<std::string> Impresoras() override { return {nombre_}; }
  std::string ImpresoraActual() override { return nombre_; }
  void ElegirImpresora(const std::string&) override {}
  void PonerOrientacion(int orientacion) override { documento_.orientacion = orientacion; }
  void PonerCopiasPorPasada(int) override {}
  void PonerFondoTransparente(bool) override {}
  void PonerFamilia(const std::string& familia) override { familia_ = familia; }
  std::string Familia() override { return familia_; }
  void PonerTamano(double puntos) override { puntos_ = puntos; }
  void PonerNegrita(bool negrita) override { negrita_ = negrita; }
  bool Negrita() override { return negrita_; }
  void ImprimirLinea(std::string_view texto) override;
  void NuevaPagina() override { salto_ = !documento_.paginas.empty(); }
  void FinDocumento() override { terminado_ = !documento_.paginas.empty(); }
  void PonerTitulo(const std::string& titulo) override { documento_.titulo = titulo; }
  FinTrabajo UltimoTrabajo() const override {
    return terminado_ ? FinTrabajo::Entregado : FinTrabajo::Ninguno;
  }

  const DocumentoImpreso& Documento() const { return documento_; }

 private:
  std::string nombre_;
  DocumentoImpreso documento_;
  std::string familia_;
  double puntos_ = 8;
  bool negrita_ = false;
  bool salto_ = false;
  bool terminado_ = false;
};

// Paints the document on the printer: the pages of its range (every page
// when it has none), in the document's orientation. False when the printer
// could not be painted on.
bool PintarDocumento(const DocumentoImpreso& documento, QPrinter& impresora);

}  // namespace tarvo::pantallas
