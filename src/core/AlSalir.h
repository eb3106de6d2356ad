// A clean-up that runs when the scope holding it ends, however it ends (a
// return on any path, or a fault on its way up), so a procedure with many
// ways out writes its clean-up once:
//
//   AlSalir limpiar([&] { temporal.Borrar(); });
//   ...
//   limpiar.Cancelar();  // the work is done: nothing to clean
//
// The clean-up must not raise; a fault it raises is ignored.
#pragma once

#include <utility>

#include "core/Atrapar.h"

namespace tarvo {

template <class Limpieza>
class AlSalir {
 public:
  explicit AlSalir(Limpieza limpieza) : limpieza_(std::move(limpieza)) {}
  ~AlSalir() {
    if (activo_) Ignorando(limpieza_);
  }
  AlSalir(const AlSalir&) = delete;
  AlSalir& operator=(const AlSalir&) = delete;

  // The clean-up will not run.
  void Cancelar() { activo_ = false; }

 private:
  Limpieza limpieza_;
  bool activo_ = true;
};

}  // namespace tarvo
