#include "formula/ClsTablaPartidas.h"

#include <utility>

#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "ui/Mostrando.h"

namespace tarvo {

const ClsTablaPartidas::Entrada* ClsTablaPartidas::Buscar(std::int32_t numero) const {
  const std::uint32_t posicion = indice_.Posicion(numero);
  return posicion == 0 ? nullptr : &entradas_[posicion - 1];
}

ClsTablaPartidas::Entrada& ClsTablaPartidas::Lugar(std::int32_t numero) {
  const std::uint32_t posicion = indice_.Posicion(numero);
  if (posicion != 0) return entradas_[posicion - 1];
  entradas_.emplace_back();
  try {
    indice_.Fijar(numero, static_cast<std::uint32_t>(entradas_.size()));
  } catch (...) {
    entradas_.pop_back();  // no entry that cannot be found
    throw;
  }
  return entradas_.back();
}

const std::string& ClsTablaPartidas::TextoDe(const Entrada& entrada) {
  if (entrada.pendiente) {
    entrada.texto = entrada.importe.Texto(entrada.leido_con);
    entrada.pendiente = false;
  }
  return entrada.texto;
}

std::string ClsTablaPartidas::strValor(std::int32_t p_lngNum) const {
  std::string valor;
  if (!Mostrando("Tabla de Partidas:curValor (get)", [&] {
        const Entrada* entrada = Buscar(p_lngNum);
        if (entrada != nullptr) valor = TextoDe(*entrada);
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
    entrada.pendiente = false;
  });
}

void ClsTablaPartidas::strValorImporte(std::int32_t p_lngNum, Importe p_curValor) {
  Mostrando("Tabla de Partidas:curValor (let)", [&] {
    Entrada& entrada = Lugar(p_lngNum);
    // The text has two decimals, so it reads back as the amount in cents
    // (a balance is one already).
    entrada.importe = p_curValor.Diezmilesimas() % (Importe::kEscala / 100) == 0
                          ? p_curValor
                          : Importe::DeCentimos(p_curValor.Centimos());
    entrada.leido_con = SeparadoresRegionales();
    entrada.leido = true;
    entrada.pendiente = true;
    entrada.texto.clear();
  });
}

Importe ClsTablaPartidas::Leer(const Entrada& entrada) {
  const Separadores& separadores = SeparadoresRegionales();
  entrada.importe = Importe::DesdeTexto(TextoDe(entrada), separadores);  // may raise
  entrada.leido_con = separadores;
  entrada.leido = true;
  return entrada.importe;
}

void TablaRegistrada::Encontrar() { tabla_ = Registrado<ClsTablaPartidas>(nombre_); }

std::shared_ptr<ClsTablaPartidas> TablaValores() {
  return Registrado<ClsTablaPartidas>(claves::kTablaValores);
}

}  // namespace tarvo
