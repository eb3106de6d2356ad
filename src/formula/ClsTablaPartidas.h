// The item value table: one text value per item number, which the formulas
// read. Here the items are accounts of the general accounting plan and the
// values their balances, written by the balance reader as amount texts in
// the user's regional form ("1.234,50" with Spanish settings). An account
// that is not in the table reads as empty text, which formulas count as 0.
//
// One instance per run, registered as "PGC" under its own name; every
// consumer finds it in the registry by that name. It owns its entries; item
// numbers are any 32-bit values (0 and negative ones included), one entry
// per number, stored and replaced in constant time. Formulas read a value as
// an amount through curValor, which converts each text once and keeps the
// amount for as long as the text and the regional settings stay the same.
//
// Faults inside a read or a write are shown in an information box titled
// "Tabla de Partidas:curValor (get)" or "Tabla de Partidas:curValor (let)";
// the read then gives empty text and the write is abandoned. Nothing is
// reported to the caller; an absent item is not a fault.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Coleccion.h"
#include "formula/Importe.h"
#include "formula/IndiceNumeros.h"
#include "formula/Regional.h"

namespace tarvo {

class ClsTablaPartidas final : public Objeto {
 public:
  ClsTablaPartidas() = default;
  ClsTablaPartidas(const ClsTablaPartidas&) = delete;
  ClsTablaPartidas& operator=(const ClsTablaPartidas&) = delete;

  std::string strNombre;  // the table's registry key; "PGC" in a run

  // The stored text of the item, or empty text; reading creates nothing.
  std::string strValor(std::int32_t p_lngNum) const;
  // Stores the text for the item, replacing an earlier one.
  void strValor(std::int32_t p_lngNum, std::string p_strValor);
  // Stores the amount as its text in the regional settings in use
  // (Importe::Texto), exactly as strValor(p_lngNum, p_curValor.Texto())
  // would; the text is only made when it is read, and the amount it reads
  // back as is kept, so that a balance costs neither.
  void strValorImporte(std::int32_t p_lngNum, Importe p_curValor);
  // The item's value as an amount: its text read with the user's regional
  // settings; 0 for an item without an entry or with empty text. A text that
  // is not an amount raises 13 (6 when beyond the range) for the caller to
  // handle.
  // Inline, as formulas read one value per operand: an entry read before
  // with the settings still in use costs one index lookup.
  [[gnu::always_inline]] Importe curValor(std::int32_t p_lngNum) const {
    const std::uint32_t posicion = indice_.Posicion(p_lngNum);
    if (posicion == 0) return Importe();
    const Entrada& entrada = entradas_[posicion - 1];
    if (!entrada.pendiente && entrada.texto.empty()) return Importe();
    if (entrada.leido && entrada.leido_con == SeparadoresRegionales()) return entrada.importe;
    return Leer(entrada);
  }
  // Number of entries.
  std::int32_t ListCount() const { return static_cast<std::int32_t>(entradas_.size()); }

 private:
  struct Entrada {
    mutable std::string texto;      // empty while pendiente
    mutable Importe importe;        // the text as an amount, once read
    mutable Separadores leido_con;  // the settings it was read with
    mutable bool leido = false;
    mutable bool pendiente = false;  // texto is still to be made from importe and leido_con
  };
  // The entry's text, made from its amount when it was stored as one.
  static const std::string& TextoDe(const Entrada& entrada);
  const Entrada* Buscar(std::int32_t numero) const;
  // The entry's text read as an amount with the settings in use, and kept.
  static Importe Leer(const Entrada& entrada);
  Entrada& Lugar(std::int32_t numero);

  // Each number is its own key (the same identity as the "C" + number keys
  // of the program's keyed collections).
  std::vector<Entrada> entradas_;  // in the order first written
  IndiceNumeros indice_;           // number -> position in entradas_ + 1
};

// The value table that one evaluation of a formula reads: found in the
// registry by its name when an item first needs it, then kept for the rest
// of that evaluation, so that a formula of many items looks it up once. A
// lookup that fails is not kept: the next item asks again and meets the same
// fault, as it would on its own.
class TablaRegistrada {
 public:
  explicit TablaRegistrada(std::string nombre) : nombre_(std::move(nombre)) {}
  TablaRegistrada(const TablaRegistrada&) = delete;
  TablaRegistrada& operator=(const TablaRegistrada&) = delete;

  // The table registered under the name. Faults of the registry: no
  // registry (91), no such name (5), an object that is not a value table (13).
  const ClsTablaPartidas& Tabla() {
    if (!tabla_) Encontrar();
    return *tabla_;
  }

 private:
  void Encontrar();
  std::string nombre_;
  std::shared_ptr<const ClsTablaPartidas> tabla_;
};

// The registered value table ("PGC"), as Registrado gives it.
std::shared_ptr<ClsTablaPartidas> TablaValores();

}  // namespace tarvo
