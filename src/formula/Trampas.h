// The trap helpers of core/Atrapar.h for the formula engine's hot paths,
// which run once per operand of every formula: the step runs in a plain try
// block, and only when it fails is the fault handed to Mostrando or
// Reaccionando, which then react exactly as they always do (the same box,
// the same description). Nothing is paid on the way when nothing fails.
#pragma once

#include <string_view>

#include "core/Atrapar.h"

namespace tarvo::formula {

template <class Paso>
bool MostrandoSiFalla(std::string_view titulo, Paso&& paso) noexcept {
  try {
    paso();
    return true;
  } catch (...) {
    // Inside the handler, "throw;" hands the same fault on to the trap.
    return Mostrando(titulo, [] { throw; });
  }
}

template <class Paso, class Reaccion>
bool ReaccionandoSiFalla(Paso&& paso, Reaccion&& reaccion) noexcept {
  try {
    paso();
    return true;
  } catch (...) {
    return Reaccionando([] { throw; }, reaccion);
  }
}

}  // namespace tarvo::formula
