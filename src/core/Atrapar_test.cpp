#include "core/Atrapar.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "testing/Pruebas.h"

namespace tarvo {
namespace {

// The reactions of this layer show nothing (the one that shows a box is
// Mostrando, in ui/).
TEST(Atrapar, EachReactionRunsTheStepAndReportsTheFault) {
  pruebas::GuionInstalado ui;
  auto& guion = ui.guion;
  EXPECT_TRUE(Ignorando([] {}));
  EXPECT_FALSE(Ignorando([] { throw Fallo::Desbordamiento(); }));
  std::string error;
  EXPECT_FALSE(Describiendo(error, [] { throw Fallo::TiposNoCoinciden(); }));
  EXPECT_EQ(error, "No coinciden los tipos");
  EXPECT_TRUE(guion.cajas.empty());
}

// Whatever a step throws reaches the reaction as a fault of the program.
TEST(Atrapar, EveryExceptionBecomesAFault) {
  struct Caso {
    const char* nombre;
    void (*paso)();
    long numero;
    const char* descripcion;
  } casos[] = {
      {"memory", [] { throw std::bad_alloc(); }, 7, "Memoria insuficiente"},
      {"standard", [] { throw std::runtime_error("fichero roto"); }, 51,
       "Error interno: fichero roto"},
      {"anything", [] { throw 42; }, 51, "Error interno"},
      {"fault", [] { throw Fallo(75, "Error de acceso"); }, 75, "Error de acceso"},
  };
  for (const auto& c : casos) {
    long numero = 0;
    std::string descripcion;
    EXPECT_FALSE(Reaccionando(c.paso, [&](const Fallo& f) {
      numero = f.Numero();
      descripcion = f.Descripcion();
    })) << c.nombre;
    EXPECT_EQ(numero, c.numero) << c.nombre;
    EXPECT_EQ(descripcion, c.descripcion) << c.nombre;

    std::string error;
    EXPECT_FALSE(Describiendo(error, c.paso)) << c.nombre;
    EXPECT_EQ(error, c.descripcion) << c.nombre;
  }
}

TEST(Atrapar, AStepThatEndsWellLeavesTheReactionUncalled) {
  bool llamada = false;
  int pasos = 0;
  EXPECT_TRUE(Reaccionando([&] { ++pasos; }, [&](const Fallo&) { llamada = true; }));
  EXPECT_EQ(pasos, 1);
  EXPECT_FALSE(llamada);
  std::string error = "antes";
  EXPECT_TRUE(Describiendo(error, [] {}));
  EXPECT_EQ(error, "antes");
}

// A reaction that fails itself does not escape the helper.
TEST(Atrapar, AFailingReactionIsContained) {
  EXPECT_FALSE(Reaccionando([] { throw Fallo::DivisionPorCero(); },
                            [](const Fallo&) { throw std::runtime_error("otra"); }));
}

}  // namespace
}  // namespace tarvo
