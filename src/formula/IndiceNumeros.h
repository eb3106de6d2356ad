// Where each number of a table sits: the position (1-based) of its entry in
// the table's own vector, 0 for none. The numbers formulas and balance lines
// can name, 0 to 9999, are found by direct index; any other 32-bit number
// (0 and negative ones are numbers too) through a hash map. Used by the value
// table and the account master, which keep their entries in the order first
// written.
//
// The direct index holds 16-bit positions and only reaches the largest
// number set so far (growing by doubling), so a table of a few accounts
// touches a few hundred bytes rather than the whole range. A position that
// does not fit in 16 bits is marked in the direct index and kept in the map.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tarvo {

class IndiceNumeros {
 public:
  // The position of the number's entry, or 0.
  std::uint32_t Posicion(std::int32_t numero) const {
    if (numero >= 0 && numero < kDirectos) {
      const auto n = static_cast<std::size_t>(numero);
      if (n >= directos_.size()) return 0;
      if (directos_[n] != kEnMapa) return directos_[n];
    }
    auto it = otros_.find(numero);
    return it == otros_.end() ? 0 : it->second;
  }
  // Sets the number's position (not 0).
  void Fijar(std::int32_t numero, std::uint32_t posicion) {
    if (numero >= 0 && numero < kDirectos) {
      const auto n = static_cast<std::size_t>(numero);
      if (n >= directos_.size()) {
        directos_.resize(
            std::min<std::size_t>(kDirectos, std::max<std::size_t>(n + 1, directos_.size() * 2)),
            0);
      }
      if (posicion < kEnMapa) {
        directos_[n] = static_cast<std::uint16_t>(posicion);
        return;
      }
      directos_[n] = kEnMapa;
    }
    otros_[numero] = posicion;
  }

 private:
  static constexpr std::int32_t kDirectos = 10000;
  static constexpr std::uint16_t kEnMapa = 0xFFFF;         // the position is in otros_
  std::vector<std::uint16_t> directos_;                    // number -> position; 0: none
  std::unordered_map<std::int32_t, std::uint32_t> otros_;  // number -> position
};

}  // namespace tarvo
