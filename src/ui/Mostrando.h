// The reaction of the trap helpers (core/Atrapar.h) that shows the fault to
// the user, through the interface of the run.
#pragma once

#include <string_view>

#include "core/Atrapar.h"
#include "ui/Interfaz.h"

namespace tarvo {

// A fault is shown in an information box with the fault's description as text
// and `titulo` ("Modulo:Procedimiento") as title, which the displays show as
// the program's (ui::TituloVisible); false is returned.
template <class Paso>
bool Mostrando(std::string_view titulo, Paso&& paso) noexcept {
  auto fallo = detalle::Ejecutar(paso);
  if (!fallo) return true;
  try {
    ui::MsgBox(fallo->Descripcion(), ui::Icono::Informacion, ui::Botones::Aceptar, titulo);
  } catch (...) {
  }
  return false;
}

}  // namespace tarvo
