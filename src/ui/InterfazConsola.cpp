#include "ui/InterfazConsola.h"

#include <string>

#include "core/Bilingue.h"
#include "core/Texto.h"

namespace tarvo::ui {

namespace {

class PresentacionNula final : public Presentacion {
 public:
  void PonerPrograma(const std::string&) override {}
  void PonerPruebas(bool) override {}
  void Mostrar() override {}
  void Mensaje(const std::string&) override {}
  void Descargar() override {}
};

}  // namespace

Respuesta InterfazConsola::MostrarMensaje(Icono, Botones botones, std::string_view titulo,
                                          std::string_view texto) {
  Respuesta r = RespuestaPorDefecto(botones);
  std::string bloque;
  bloque.append("[").append(TituloVisible(titulo)).append("]\n");
  // Box texts use CR LF between lines; the console shows plain line breaks.
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') continue;
    bloque.push_back(texto[i] == '\r' ? '\n' : texto[i]);
  }
  bloque.push_back('\n');
  // The texts may carry what a database or a file holds: its control
  // characters are shown, never sent to the terminal.
  bloque = VisibleEnTerminal(bloque);
  if (botones != Botones::Aceptar) {
    bloque.append("(").append(NombreRespuesta(r, IdiomaDeLosTextos())).append(")\n");
  }
  std::fwrite(bloque.data(), 1, bloque.size(), salida_);
  std::fflush(salida_);
  return r;
}

std::unique_ptr<Presentacion> InterfazConsola::CrearPresentacion() {
  return std::make_unique<PresentacionNula>();
}

bool InterfazConsola::AbrirConfiguracion(Modelo) {
  const std::string linea =
      Traducir({"TARVO: CONFIGURAR necesita una pantalla",
                "TARVO: CONFIGURAR ekintzak pantaila bat behar du"}) +
      (HayDisplay() ? Traducir({" (no se ha podido abrir).\n", " (ezin izan da ireki).\n"})
                    : Traducir({" (no hay DISPLAY ni WAYLAND_DISPLAY).\n",
                                " (ez dago ez DISPLAY ez WAYLAND_DISPLAY aldagairik).\n"}));
  std::fputs(linea.c_str(), salida_);
  return false;
}

}  // namespace tarvo::ui
