#include "core/Texto.h"

#include <cstdint>
#include <cstring>

namespace tarvo {

void PonerMayusculasAscii(std::string& texto) {
  // Eight characters at a time: a byte is a lower-case ASCII letter when its
  // top bit is clear and its low seven bits lie from 'a' to 'z'; the sums
  // below never carry from one byte into the next, so each byte is told on
  // its own. Such a byte loses its 0x20 bit.
  constexpr std::uint64_t kUnos = 0x0101010101010101ULL;
  constexpr std::uint64_t kAltos = 0x8080808080808080ULL;
  char* p = texto.data();
  std::size_t resto = texto.size();
  for (; resto >= 8; p += 8, resto -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    const std::uint64_t bajos = w & ~kAltos;
    const std::uint64_t desde_a = bajos + (0x80 - 'a') * kUnos;     // top bit: >= 'a'
    const std::uint64_t tras_z = bajos + (0x80 - 'z' - 1) * kUnos;  // top bit: > 'z'
    const std::uint64_t minusculas = desde_a & ~tras_z & ~w & kAltos;
    w ^= minusculas >> 2;
    std::memcpy(p, &w, 8);
  }
  for (; resto > 0; ++p, --resto) *p = MayusculaAscii(*p);
}

std::string MayusculasAscii(std::string_view texto) {
  std::string copia(texto);
  PonerMayusculasAscii(copia);
  return copia;
}

bool IgualesSinMayusculas(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (MayusculaAscii(a[i]) != MayusculaAscii(b[i])) return false;
  }
  return true;
}

bool EsUtf8(std::string_view texto) {
  for (std::size_t i = 0; i < texto.size();) {
    auto c = static_cast<unsigned char>(texto[i]);
    std::size_t extra = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
    } else if (c >= 0x80) {
      return false;
    }
    if (texto.size() - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(texto[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace tarvo
