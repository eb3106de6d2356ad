#include "formula/ClsTablaPartidas.h"

#include <utility>

#include "core/Aplicacion.h"
#include "core/Atrapar.h"

namespace tarvo {

const ClsTablaPartidas::Entrada* ClsTablaPartidas::Buscar(std::int32_t numero) const {
  std::uint32_t posicion = 0;
  if (numero >= 0 && numero < kDirectos) {
    if (!directos_.empty()) posicion = directos_[static_cast<std::size_t>(numero)];
  } else {
    auto it = otros_.find(numero);
    if (it != otros_.end()) posicion = it->second;
  }
  return posicion == 0 ? nullptr : &entradas_[posicion - 1];
}

ClsTablaPartidas::Entrada& ClsTablaPartidas::Lugar(std::int32_t numero) {
  std::uint32_t* posicion = nullptr;
  if (numero >= 0 && numero < kDirectos) {
    if (directos_.empty()) directos_.resize(kDirectos, 0);
    posicion = &directos_[static_cast<std::size_t>(numero)];
  } else {
    posicion = &otros_[numero];
  }
  if (*posicion == 0) {
    entradas_.emplace_back();
    *posicion = static_cast<std::uint32_t>(entradas_.size());
  }
  return entradas_[*posicion - 1];
}

std::string ClsTablaPartidas::strValor(std::int32_t p_lngNum) const {
  std::string valor;
  if (!Mostrando("Tabla de Partidas:curValor (get)", [&] {
        const Entrada* entrada = Buscar(p_lngNum);
        if (entrada != nullptr) valor = entrada->texto;
      })) {
    valor.clear();
  }
  return valor;
}

void ClsTablaPartidas::strValor(std::int32_t p_lngNum, std::string p_strValor) {
  Mostrando("Tabla de Partidas:curValor (let)", [&] {
    Entrada& entrada = Lugar(p_lngNum);
    entrada.texto = std::move(p_strValor);
    entrada.leido = false;
  });
}

Importe ClsTablaPartidas::curValor(std::int32_t p_lngNum) const {
  const Entrada* entrada = Buscar(p_lngNum);
  if (entrada == nullptr || entrada->texto.empty()) return Importe();
  const Separadores& separadores = SeparadoresRegionales();
  if (!entrada->leido || !(entrada->leido_con == separadores)) {
    entrada->importe = Importe::DesdeTexto(entrada->texto, separadores);  // may raise
    entrada->leido_con = separadores;
    entrada->leido = true;
  }
  return entrada->importe;
}

const ClsTablaPartidas& TablaRegistrada::Tabla() {
  if (!tabla_) tabla_ = Registrado<ClsTablaPartidas>(nombre_);
  return *tabla_;
}

}  // namespace tarvo
