// The formula compiler and evaluator over any text: a text compiles, or it
// carries one of the compiler's known faults at a position inside the text;
// compiling shows no box; a reused expression and a new one agree; a compiled
// formula evaluates, and to the same value every time.
#include <cstdint>
#include <set>
#include <string>

#include "Apoyo.h"
#include "formula/ClsExpresion.h"
#include "formula/PruebasFormula.h"
#include "formula/Tokenizador.h"

using namespace tarvo;

namespace {

struct Entorno {
  Entorno() {
    fuzz::Guion();
    registro.tabla->strValor(0, "7,00");
    registro.tabla->strValor(100, "1.000,00");
    registro.tabla->strValor(110, "-250,50");
    registro.tabla->strValor(9999, "99.999.999.999,99");
    conocidos = {kErrCaracterInicio,
                 kErrCaracterCuerpo,
                 kErrSinCierre,
                 kErrFaltaOperando,
                 kErrPrimerOperando,
                 kErrFormulaLarga,
                 pruebas::RegistroFormula::Texto("3", "OPERANDO"),
                 pruebas::RegistroFormula::Texto("4", "OPERANDO")};
  }
  pruebas::RegistroFormula registro;
  std::set<std::string> conocidos;
  ClsExpresion reutilizada;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  static Entorno entorno;
  auto& guion = fuzz::Guion();
  guion.cajas.clear();
  const std::string_view texto = fuzz::Texto(datos, n);

  ClsExpresion nueva;
  nueva.strCadena(texto);
  entorno.reutilizada.strCadena(texto);
  fuzz::Comprobar(guion.cajas.empty(), "compilar no muestra cajas");
  for (const ClsExpresion* e : {&nueva, &entorno.reutilizada}) {
    if (e->booCompilada()) {
      fuzz::Comprobar(e->strMsgError().empty() && e->intPosError() == 0,
                      "una formula compilada no tiene fallo");
    } else {
      fuzz::Comprobar(entorno.conocidos.count(e->strMsgError()) == 1, "fallo conocido");
      fuzz::Comprobar(e->intPosError() >= 0, "posicion no negativa");
      fuzz::Comprobar(static_cast<std::size_t>(e->intPosError()) <= e->strFormula().size() + 1,
                      "posicion dentro del texto");
    }
  }
  fuzz::Comprobar(nueva.booCompilada() == entorno.reutilizada.booCompilada() &&
                      nueva.strMsgError() == entorno.reutilizada.strMsgError() &&
                      nueva.intPosError() == entorno.reutilizada.intPosError(),
                  "la expresion reutilizada y la nueva coinciden");
  if (nueva.booCompilada()) {
    const Importe primero = nueva.curEvaluarExpresion(std::string(claves::kTablaValores));
    const Importe segundo = nueva.curEvaluarExpresion(std::string(claves::kTablaValores));
    fuzz::Comprobar(primero == segundo, "evaluar dos veces da lo mismo");
  }
  return 0;
}
