// The item value table: one text value per item number, which the formulas
// read. Here the items are accounts of the general accounting plan and the
// values their balances, written by the balance reader as amount texts in
// the user's regional form ("1.234,50" with Spanish settings). An account
// that is not in the table reads as empty text, which formulas count as 0.
//
// One instance per run, registered as "PGC" under its own name; every
// consumer finds it in the registry by that name. It owns its entries; item
// numbers are any 32-bit values (0 and negative ones included), one entry
// per number, stored and replaced in constant time.
//
// Faults inside a read or a write are shown in an information box titled
// "Tabla de Partidas:curValor (get)" or "Tabla de Partidas:curValor (let)";
// the read then gives empty text and the write is abandoned. Nothing is
// reported to the caller; an absent item is not a fault.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/Coleccion.h"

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
  // Number of entries.
  std::int32_t ListCount() const { return static_cast<std::int32_t>(entradas_.size()); }

 private:
  // Keyed by the number itself: the same identity as the "C" + number keys
  // of the program's keyed collections.
  std::unordered_map<std::int32_t, std::string> entradas_;
};

}  // namespace tarvo
