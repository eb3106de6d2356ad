// The two tax-form models, by their number. The run holds its model as this
// enum; the text "200" or "201" and the number in SQL are made from it where
// a file, a screen or a query needs them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

enum class Modelo : std::int16_t { Ordinario = 200, Simplificado = 201 };

constexpr std::int16_t Numero(Modelo modelo) { return static_cast<std::int16_t>(modelo); }

// "200" or "201".
inline std::string Codigo(Modelo modelo) { return std::to_string(Numero(modelo)); }

// The model of the code "200" or "201" (exactly); none for any other text.
constexpr std::optional<Modelo> ModeloDeCodigo(std::string_view codigo) {
  if (codigo == "200") return Modelo::Ordinario;
  if (codigo == "201") return Modelo::Simplificado;
  return std::nullopt;
}

}  // namespace tarvo
