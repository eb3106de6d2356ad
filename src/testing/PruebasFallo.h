// The fault a step raises, for the tests: taken whole (FalloDe), or checked
// against the number and description expected (EsperarFallo). Header-only;
// tests include it, the program never does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <source_location>
#include <string>

#include "core/Fallo.h"

namespace tarvo::pruebas {

// What a step raised: whether it raised a fault, its number and its
// description (0 and "" when it raised none).
struct FalloVisto {
  bool lanzado = false;
  long numero = 0;
  std::string descripcion;
};

// Runs `paso` and takes the fault it raises; any other exception goes on
// to the test, which fails with it.
inline FalloVisto FalloDe(const std::function<void()>& paso) {
  try {
    paso();
  } catch (const Fallo& f) {
    return {true, f.Numero(), f.Descripcion()};
  }
  return {};
}

// Checks that `paso` raises the fault numbered `numero`, with `descripcion`
// when one is given. A failure names the line that called it.
inline void EsperarFallo(const std::function<void()>& paso, long numero,
                         const std::optional<std::string>& descripcion = std::nullopt,
                         std::source_location donde = std::source_location::current()) {
  const ::testing::ScopedTrace traza(donde.file_name(), static_cast<int>(donde.line()),
                                     "the fault expected here");
  const FalloVisto f = FalloDe(paso);
  if (!f.lanzado) {
    ADD_FAILURE() << "no fault; expected " << numero << " " << descripcion.value_or("");
    return;
  }
  EXPECT_EQ(f.numero, numero) << f.descripcion;
  if (descripcion) {
    EXPECT_EQ(f.descripcion, *descripcion);
  }
}

}  // namespace tarvo::pruebas
