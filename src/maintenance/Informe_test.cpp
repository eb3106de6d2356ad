#include "maintenance/Informe.h"

#include <gtest/gtest.h>

#include "core/Aplicacion.h"
#include "maintenance/Textos.h"

namespace tarvo::util {
namespace {

TEST(Relacion, ParentsAndChildrenAreTheAccountsWhoseDigitsBeginTheOther) {
  struct Caso {
    std::int32_t buscada, operando;
    const Texto* relacion;
  };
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

namespace tarvo::util {
namespace {

// The counts agree with their number and the account's head keeps each
// language's word order (comprobar's counts: tarvo_util_test.cpp).
TEST(Informe, CountsAgreeAndTheHeadKeepsEachLanguagesOrder) {
  Traza traza;
  traza.compilada = true;
  OperandoTraza op;
  op.texto = "+400";
  op.cuenta = 400;
  traza.terminos.push_back({{op}, {}});
  const std::vector<PartidaBuscada> una = {{1100, "Uno", traza}};
  FijarIdiomaAplicacion(Idioma::Euskera);
  const std::string eus = InformeCuenta(400, Modelo::Ordinario, una);
  EXPECT_EQ(eus.rfind("400 kontua 200 ereduaren formuletan:\n", 0), 0u) << eus;
  EXPECT_TRUE(eus.ends_with("\n1 partida, 1 eragigai.\n")) << eus;
  FijarIdiomaAplicacion(Idioma::Castellano);
  const std::string cas = InformeCuenta(400, Modelo::Ordinario, una);
  EXPECT_EQ(cas.rfind("cuenta 400 en las fórmulas del modelo 200:\n", 0), 0u) << cas;
  EXPECT_TRUE(cas.ends_with("\n1 partida, 1 operando.\n")) << cas;
  EXPECT_TRUE(InformeCuenta(400, Modelo::Ordinario, {}).ends_with("\n0 partidas, 0 operandos.\n"));
  FijarIdiomaAplicacion(std::nullopt);
}

}  // namespace
}  // namespace tarvo::util
