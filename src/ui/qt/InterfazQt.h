// The interface with a display: real windows and QMessageBoxes. Owns the
// QApplication of the run. Box buttons speak the run's language (Castilian
// until the parameter file has set Basque).
#pragma once

#include <QApplication>
#include <QTranslator>
#include <functional>
#include <memory>
#include <string>

#include "ui/Interfaz.h"

namespace tarvo::ui {

class InterfazQt final : public Interfaz {
 public:
  // Uses the QApplication that exists, or creates one with argc/argv (which
  // must outlive the interface). `directorio`: the program's directory.
  // `configuracion` runs the configuration session (the windows live above
  // this layer); without one, AbrirConfiguracion fails.
  InterfazQt(int* argc, char** argv, std::string directorio = {},
             std::function<bool(Modelo)> configuracion = {});
  ~InterfazQt() override;
  InterfazQt(const InterfazQt&) = delete;
  InterfazQt& operator=(const InterfazQt&) = delete;

  Respuesta MostrarMensaje(Icono icono, Botones botones, std::string_view titulo,
                           std::string_view texto) override;
  std::unique_ptr<Presentacion> CrearPresentacion() override;
  void DejarPasarEventos() override;
  void CursorOcupado(bool ocupado) override;
  bool HayPantalla() const override { return true; }
  // Also Qt's own texts (the text boxes' context menu, the print dialog):
  // Qt's Castilian translation, or the program's Basque one.
  void PonerIdioma(Idioma idioma) override;
  bool AbrirConfiguracion(Modelo modelo) override;

  Idioma idioma() const { return idioma_; }
  const std::string& directorio() const { return directorio_; }

 private:
  std::unique_ptr<QApplication> propia_;    // null when the application existed already
  std::unique_ptr<QTranslator> traductor_;  // Qt's texts in the run's language
  int cursores_ = 0;                        // override cursors set and not yet restored
  Idioma idioma_ = Idioma::Castellano;
  std::string directorio_;
  std::function<bool(Modelo)> configuracion_;
};

// Qt's own texts that the windows show, in Basque: the context menu of the
// text boxes. Qt ships no Basque translation.
class TraductorEuskera final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* contexto, const char* texto, const char* desambiguacion = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return false; }
};

// Box texts use CR LF between lines; Qt wants plain line feeds.
QString TextoDeCaja(std::string_view texto);

}  // namespace tarvo::ui
