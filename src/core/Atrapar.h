// The "trap the fault, react, go on with the next step" pattern of every
// procedure, in one place, so procedures read as their steps:
//
//   bool ok = true;
//   ok &= Mostrando("Maestro:booAddPartida", [&] { ...step... });  // ui/Mostrando.h
//   Ignorando([&] { ...step whose fault does not matter... });
//   if (!Describiendo(strError, [&] { ...step... })) return false;
//
// Each runs one step and returns true when it ended without a fault. Any
// exception is turned into a Fallo first (memory exhaustion is 7).
#pragma once

#include <new>
#include <optional>
#include <string>

#include "core/Fallo.h"

namespace tarvo {

namespace detalle {
// Runs the step; nothing is paid when it ends well. A fault comes back as a
// Fallo (memory exhaustion is 7, any other exception 51).
template <class Paso>
std::optional<Fallo> Ejecutar(Paso&& paso) noexcept {
  try {
    paso();
    return std::nullopt;
  } catch (const Fallo& f) {
    return f;
  } catch (const std::bad_alloc&) {
    return Fallo::MemoriaInsuficiente();
  } catch (const std::exception& e) {
    return Fallo::Interno(e.what());
  } catch (...) {
    return Fallo::Interno();
  }
}
}  // namespace detalle

// A fault is ignored; false is returned.
template <class Paso>
bool Ignorando(Paso&& paso) noexcept {
  return !detalle::Ejecutar(paso);
}

// A fault's description goes to `strError`; false is returned.
template <class Paso>
bool Describiendo(std::string& strError, Paso&& paso) noexcept {
  auto fallo = detalle::Ejecutar(paso);
  if (!fallo) return true;
  try {
    strError = fallo->Descripcion();
  } catch (...) {
  }
  return false;
}

// The fault itself is handed to `reaccion` (for the few procedures whose
// reaction depends on the fault's number).
template <class Paso, class Reaccion>
bool Reaccionando(Paso&& paso, Reaccion&& reaccion) noexcept {
  auto fallo = detalle::Ejecutar(paso);
  if (!fallo) return true;
  try {
    reaccion(*fallo);
  } catch (...) {
  }
  return false;
}

}  // namespace tarvo
