// The boxes of a stretch of work, kept instead of shown: while an
// AvisosRecogidos lives it is the interface in use, and every box is noted
// (its text) and answered with its default button. The interface in use
// before comes back when it goes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Interfaz.h"

namespace tarvo::util {

class AvisosRecogidos final : public ui::Interfaz {
 public:
  AvisosRecogidos() : anterior_(ui::Instalar(this)) {}
  ~AvisosRecogidos() override { ui::Instalar(anterior_); }
  AvisosRecogidos(const AvisosRecogidos&) = delete;
  AvisosRecogidos& operator=(const AvisosRecogidos&) = delete;

  const std::vector<std::string>& Textos() const { return textos_; }

  ui::Respuesta MostrarMensaje(ui::Icono, ui::Botones botones, std::string_view,
                               std::string_view texto) override {
    textos_.emplace_back(texto);
    return ui::RespuestaPorDefecto(botones);
  }
  std::unique_ptr<ui::Presentacion> CrearPresentacion() override {
    return anterior_ ? anterior_->CrearPresentacion() : nullptr;
  }
  void DejarPasarEventos() override {}
  void CursorOcupado(bool) override {}
  bool HayPantalla() const override { return false; }
  void PonerIdioma(Idioma) override {}
  bool AbrirConfiguracion(Modelo) override { return false; }

 private:
  ui::Interfaz* anterior_;
  std::vector<std::string> textos_;
};

}  // namespace tarvo::util
