#include "lists/Caracteres.h"

#include "core/Texto.h"

namespace tarvo {

namespace {

// True when the text is well-formed UTF-8 with at least one character beyond
// ASCII: only then do characters and bytes differ.
bool CuentaPorCaracteres(std::string_view texto) {
  for (char c : texto) {
    if (static_cast<unsigned char>(c) >= 0x80) return EsUtf8(texto);
  }
  return false;
}

}  // namespace

std::size_t NumeroCaracteres(std::string_view texto) {
  if (!CuentaPorCaracteres(texto)) return texto.size();
  std::size_t n = 0;
  for (char c : texto) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string PrimerosCaracteres(std::string_view texto, std::size_t n) {
  if (!CuentaPorCaracteres(texto)) return std::string(texto.substr(0, n));
  std::size_t i = 0;
  std::size_t vistos = 0;
  while (i < texto.size()) {
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
      if (vistos == n) break;
      ++vistos;
    }
    ++i;
  }
  return std::string(texto.substr(0, i));
}

std::string AlineadoDerecha(std::string_view texto, std::size_t ancho) {
  const std::size_t n = NumeroCaracteres(texto);
  if (n >= ancho) return std::string(texto);
  return std::string(ancho - n, ' ') + std::string(texto);
}

}  // namespace tarvo
