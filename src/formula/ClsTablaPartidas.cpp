#include "formula/ClsTablaPartidas.h"

#include <utility>

#include "core/Atrapar.h"

namespace tarvo {

std::string ClsTablaPartidas::strValor(std::int32_t p_lngNum) const {
  std::string valor;
  if (!Mostrando("Tabla de Partidas:curValor (get)", [&] {
        auto it = entradas_.find(p_lngNum);
        if (it != entradas_.end()) valor = it->second;
      })) {
    valor.clear();
  }
  return valor;
}

void ClsTablaPartidas::strValor(std::int32_t p_lngNum, std::string p_strValor) {
  Mostrando("Tabla de Partidas:curValor (let)",
            [&] { entradas_.insert_or_assign(p_lngNum, std::move(p_strValor)); });
}

}  // namespace tarvo
