/*
 * Checks the two pure helpers of the account report with tables of cases, each traced so that a
 * failure names its inputs.
 */
#include "maintenance/Informe.h"

#include <gtest/gtest.h>

namespace tarvo::util {
namespace {

TEST(Relacion, ParentsAndChildrenAreTheAccountsWhoseDigitsBeginTheOther) {
  struct Caso {
    std::int32_t buscada, operando;
    const Texto* relacion;
  };
  // Both directions are covered, at one digit of distance and at more. 57 against 75 shows that
  // sharing digits is not enough, and 0 that it is parent to nothing.
  const Caso casos[] = {
      {572, 572, &textos::kMisma},
      {572, 57, &textos::kSuperior},
      {572, 5, &textos::kSuperior},
      {572, 5720, &textos::kInferior},
      {57, 5729, &textos::kInferior},
      {572, 573, nullptr},
      {572, 5, &textos::kSuperior},
      {572, 0, nullptr},
      {1, 10, &textos::kInferior},
      {10, 100, &textos::kInferior},
      {10, 1, &textos::kSuperior},
      {100, 1000, &textos::kInferior},
      {57, 75, nullptr},
      {5, 6, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.buscada) + " " + std::to_string(c.operando));
    EXPECT_EQ(Relacion(c.buscada, c.operando), c.relacion);
  }
}

TEST(SignoEnPartida, BracketsThatAreAddedOrSubtractedTurnTheSign) {
  struct Caso {
    const char* camino;
    char operacion, signo;
  };
  // The path "--" with '-' flips twice and stays '-'. The last two rows show a product on the path
  // leaving the operand's own sign, even after a '-'.
  const Caso casos[] = {
      {"", '+', '+'},   {"", '-', '-'}, {"-", '+', '-'}, {"-", '-', '+'}, {"--", '-', '-'},
      {"+-", '+', '-'}, {"", '*', '*'}, {"", '/', '/'},  {"*", '+', '+'}, {"-*", '-', '-'},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.camino) + c.operacion);
    EXPECT_EQ(SignoEnPartida(c.camino, c.operacion), c.signo);
  }
}

}  // namespace
}  // namespace tarvo::util
