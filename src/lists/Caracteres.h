// Character counts of the texts the lists lay out in fixed-width fields:
// UTF-8 characters when the text is valid UTF-8 (descriptions and captions
// are), bytes otherwise, as strAjustar counts them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo {

std::size_t NumeroCaracteres(std::string_view texto);
// The first `n` characters of the text (all of it when shorter).
std::string PrimerosCaracteres(std::string_view texto, std::size_t n);
// The text right-aligned in a field of `ancho` characters, padded with blanks
// on the left; never cut when longer.
std::string AlineadoDerecha(std::string_view texto, std::size_t ancho);

}  // namespace tarvo
