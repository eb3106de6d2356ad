// The interface without a display: each box is written to standard error as
// one block (title, then text) and answered with its default button. No
// splash is shown and no window can be opened.
#pragma once

#include <cstdio>

#include "ui/Interfaz.h"

namespace tarvo::ui {

class InterfazConsola final : public Interfaz {
 public:
  explicit InterfazConsola(std::FILE* salida = stderr) : salida_(salida) {}

  Respuesta MostrarMensaje(Icono icono, Botones botones, std::string_view titulo,
                           std::string_view texto) override;
  std::unique_ptr<Presentacion> CrearPresentacion() override;
  void DejarPasarEventos() override {}
  void CursorOcupado(bool) override {}
  bool HayPantalla() const override { return false; }
  void PonerIdioma(Idioma) override {}
  // Says on standard error that the window needs a display; false.
  bool AbrirConfiguracion(Modelo modelo) override;

 private:
  std::FILE* salida_;  // not owned
};

}  // namespace tarvo::ui
