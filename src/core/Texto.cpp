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

std::string VisibleEnTerminal(std::string_view texto) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string visible;
  visible.reserve(texto.size());
  auto escapar = [&](const char* inicio, unsigned valor, int cifras) {
    visible.append(inicio);
    for (int i = cifras - 1; i >= 0; --i) visible.push_back(kHex[(valor >> (4 * i)) & 0xF]);
  };
  std::size_t i = 0;
  while (i < texto.size()) {
    const auto c = static_cast<unsigned char>(texto[i]);
    if (c < 0x80) {
      if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
        escapar("\\x", c, 2);
      } else {
        visible.push_back(static_cast<char>(c));
      }
      ++i;
      continue;
    }
    // The length of a well-formed sequence starting here, 0 when none.
    std::size_t largo = c >= 0xC2 && c <= 0xDF   ? 2
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4
                                                 : 0;
    if (largo != 0 && !EsUtf8(texto.substr(i, largo))) largo = 0;
    if (largo == 0) {
      escapar("\\x", c, 2);
      ++i;
      continue;
    }
    const auto segundo = static_cast<unsigned char>(texto[i + 1]);
    if (c == 0xC2 && segundo < 0xA0) {
      escapar("\\u00", segundo, 2);  // a C1 control: U+0080 to U+009F
    } else {
      visible.append(texto.substr(i, largo));
    }
    i += largo;
  }
  return visible;
}

}  // namespace tarvo
