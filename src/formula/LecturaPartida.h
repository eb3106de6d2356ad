// How an item operand ("4300", "A4300", "P4300", "N4300") reads its value,
// shared by the operand alone and by the compiled formula so that both read
// it the same way. Internal to the formula engine.
#pragma once

#include <cstdint>

#include "formula/ClsOperando.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/Importe.h"

namespace tarvo::lectura {

// Shows the fault being handled in the operand's evaluation box
// ("Operando:curEvaluarOperando"). Only to be called inside a handler.
void MostrarFalloDeOperando() noexcept;

// The item's value for that kind of operand. An item read that fails counts
// as empty text and a value that does not convert counts as 0: either way
// the box is shown and the value is 0. Inline: formulas read one value per
// operand and nearly every read ends well.
[[gnu::always_inline]] inline Importe LeerPartida(ClsOperando::Tipo tipo, std::int32_t partida,
                                                  TablaRegistrada& tabla) noexcept {
  try {
    Importe valor = tabla.Tabla().curValor(partida);
    switch (tipo) {
      case ClsOperando::Tipo::Absoluto:
        valor = valor.Absoluto();
        break;
      case ClsOperando::Tipo::Positiva:
        if (valor.EsNegativo()) valor = Importe();
        break;
      case ClsOperando::Tipo::Negativa:
        if (!valor.EsNegativo() && !valor.EsCero()) valor = Importe();
        break;
      default:
        break;
    }
    return valor;
  } catch (...) {
    MostrarFalloDeOperando();
    return Importe();
  }
}

}  // namespace tarvo::lectura
