#include "ui/InterfazConsola.h"

#include <string>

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

const char* NombreRespuesta(Respuesta r) {
  switch (r) {
    case Respuesta::Aceptar:
      return "Aceptar";
    case Respuesta::Cancelar:
      return "Cancelar";
    case Respuesta::Reintentar:
      return "Reintentar";
    case Respuesta::Si:
      return "Sí";
    case Respuesta::No:
      return "No";
  }
  return "";
}

}  // namespace

Respuesta InterfazConsola::MostrarMensaje(Icono, Botones botones, std::string_view titulo,
                                          std::string_view texto) {
  Respuesta r = RespuestaPorDefecto(botones);
  std::string bloque;
  bloque.append("[").append(titulo).append("]\n");
  // Box texts use CR LF between lines; the console shows plain line breaks.
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') continue;
    bloque.push_back(texto[i] == '\r' ? '\n' : texto[i]);
  }
  bloque.push_back('\n');
  if (botones != Botones::Aceptar) bloque.append("(").append(NombreRespuesta(r)).append(")\n");
  std::fwrite(bloque.data(), 1, bloque.size(), salida_);
  std::fflush(salida_);
  return r;
}

std::unique_ptr<Presentacion> InterfazConsola::CrearPresentacion() {
  return std::make_unique<PresentacionNula>();
}

bool InterfazConsola::AbrirConfiguracion(Modelo) {
  std::fputs(HayDisplay() ? "TARVO: CONFIGURAR necesita una pantalla (no se ha podido abrir).\n"
                          : "TARVO: CONFIGURAR necesita una pantalla (no hay DISPLAY ni "
                            "WAYLAND_DISPLAY).\n",
             salida_);
  return false;
}

}  // namespace tarvo::ui
