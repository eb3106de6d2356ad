// A recording printing back end for tests: a list of installed printers and a
// current one, and a log of what the service asked for, one entry per call
// that prints ("linea:", "negrita:", "pagina", "fin", ...). It fails lines on
// demand. Header-only; tests include it, the program never does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Fallo.h"
#include "print/DispositivoImpresion.h"

namespace tarvo::pruebas {

class ImpresoraGrabadora final : public DispositivoImpresion {
 public:
  std::vector<std::string> instaladas{"Oficina", "Planta 2"};
  std::string actual = "Oficina";
  bool fallar_lineas = false;  // every line raises 482
  // What becomes of a job at its end: handed over, or refused or failed
  // (FinDocumento then raises 482).
  FinTrabajo fin = FinTrabajo::Entregado;
  FinTrabajo ultimo = FinTrabajo::Ninguno;
  std::string titulo;

  // What was done, in order.
  std::vector<std::string> registro;
  // The printed lines only, bold ones marked with a leading "*".
  std::vector<std::string> lineas;
  int paginas_nuevas = 0;
  int documentos = 0;
  int orientacion = 1;
  int copias = 0;
  bool transparente = false;
  std::string familia;
  double puntos = 0;
  bool negrita = false;

  std::vector<std::string> Impresoras() override { return instaladas; }
  std::string ImpresoraActual() override { return actual; }
  void ElegirImpresora(const std::string& nombre) override {
    actual = nombre;
    registro.push_back("impresora:" + nombre);
  }
  void PonerOrientacion(int o) override { orientacion = o; }
  void PonerCopiasPorPasada(int c) override { copias = c; }
  void PonerFondoTransparente(bool t) override { transparente = t; }
  // Neither Courier is installed here: both read back as a stand-in.
  void PonerFamilia(const std::string& f) override { familia = f == "Courier" ? "Mono" : f + "?"; }
  std::string Familia() override { return familia; }
  void PonerTamano(double p) override { puntos = p; }
  void PonerNegrita(bool n) override { negrita = n; }
  bool Negrita() override { return negrita; }
  void ImprimirLinea(std::string_view texto) override {
    if (fallar_lineas) throw Fallo(482, "Error de impresora");
    std::string linea = (negrita ? "*" : "") + std::string(texto);
    registro.push_back("linea:" + linea);
    lineas.push_back(linea);
  }
  void NuevaPagina() override {
    registro.push_back("pagina");
    ++paginas_nuevas;
  }
  void FinDocumento() override {
    registro.push_back("fin");
    ++documentos;
    ultimo = fin;
    if (fin != FinTrabajo::Entregado) throw Fallo(482, "Trabajo no entregado");
  }
  void PonerTitulo(const std::string& t) override { titulo = t; }
  FinTrabajo UltimoTrabajo() const override { return ultimo; }
};

}  // namespace tarvo::pruebas
