// Speed of the formula engine on a model like the delivered ones: 300 items
// whose formulas have 5 to 15 operands (accounts, some with A/P/N, a few
// constants and bracketed groups), against a value table of 2,000 accounts
// in the regional text form. Compiling the model, evaluating it compiled,
// and the batch conversion's compile-then-evaluate of every item.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Aplicacion.h"
#include "formula/ClsExpresion.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/Importe.h"
#include "formula/clsMaestro.h"

namespace tarvo {
namespace {

constexpr int kCuentas = 2000;
constexpr int kPartidas = 300;

struct Modelo {
  Modelo() {
    FijarSeparadoresRegionales(kSeparadoresEspanoles);
    std::mt19937 azar(200);
    colAplicacion = std::make_shared<Coleccion>();
    auto tabla = std::make_shared<ClsTablaPartidas>();
    tabla->strNombre = claves::kTablaValores;
    std::uniform_int_distribution<std::int64_t> centimos(-100000000, 100000000);
    for (int i = 0; i < kCuentas; ++i) {
      cuentas.push_back(100 + i * 4);
      tabla->strValor(cuentas.back(), Importe::DeCentimos(centimos(azar)).Texto());
    }
    tarvo::Registrar(tabla, claves::kTablaValores);

    std::uniform_int_distribution<int> operandos(5, 15), cuenta(0, kCuentas - 1), tipo(0, 19);
    for (int p = 0; p < kPartidas; ++p) {
      std::string f;
      int n = operandos(azar);
      for (int k = 0; k < n; ++k) {
        int t = tipo(azar);
        if (k > 0) f += (t % 3 == 0) ? "-" : "+";
        if (t == 1 && k + 2 < n) {  // a bracketed pair, sometimes scaled
          f += "(" + std::to_string(cuentas[cuenta(azar)]) + "-" +
               std::to_string(cuentas[cuenta(azar)]) + ")";
          if (tipo(azar) < 10) f += "*0,5V";
          ++k;
          continue;
        }
        if (t == 2) f += "A";
        if (t == 4) f += "P";
        if (t == 5) f += "N";
        f += std::to_string(cuentas[cuenta(azar)]);
        if (t == 7) f += "*2V";
        if (t == 8) f += "/3V";
      }
      formulas.push_back(f);
    }
  }
  ~Modelo() { LiberarAplicacion(); }

  std::vector<std::int32_t> cuentas;
  std::vector<std::string> formulas;
};

Modelo& ElModelo() {
  static Modelo modelo;
  return modelo;
}

void BM_CompilarModelo(benchmark::State& state) {
  const auto& formulas = ElModelo().formulas;
  ClsExpresion expresion;
  for (auto _ : state) {
    for (const auto& f : formulas) {
      expresion.strCadena(f);
      benchmark::DoNotOptimize(expresion.booCompilada());
    }
  }
  state.SetItemsProcessed(state.iterations() * kPartidas);
}
BENCHMARK(BM_CompilarModelo)->Unit(benchmark::kMicrosecond);

void BM_EvaluarModelo(benchmark::State& state) {
  const auto& formulas = ElModelo().formulas;
  std::vector<std::unique_ptr<ClsExpresion>> compiladas;
  for (const auto& f : formulas) {
    compiladas.push_back(std::make_unique<ClsExpresion>());
    compiladas.back()->strCadena(f);
    if (!compiladas.back()->booCompilada()) state.SkipWithError("a formula did not compile");
  }
  const std::string tabla(claves::kTablaValores);
  for (auto _ : state) {
    for (const auto& e : compiladas) benchmark::DoNotOptimize(e->curEvaluarExpresion(tabla));
  }
  state.SetItemsProcessed(state.iterations() * kPartidas);
}
BENCHMARK(BM_EvaluarModelo)->Unit(benchmark::kMicrosecond);

// What the result writer does: one expression object, each item's formula
// compiled and evaluated in turn.
void BM_CompilarYEvaluarModelo(benchmark::State& state) {
  const auto& formulas = ElModelo().formulas;
  const std::string tabla(claves::kTablaValores);
  ClsExpresion expresion;
  for (auto _ : state) {
    for (const auto& f : formulas) {
      expresion.strCadena(f);
      benchmark::DoNotOptimize(expresion.curEvaluarExpresion(tabla));
    }
  }
  state.SetItemsProcessed(state.iterations() * kPartidas);
}
BENCHMARK(BM_CompilarYEvaluarModelo)->Unit(benchmark::kMicrosecond);

// What the balance reader does per line: normalise the sign of a negative
// balance and store it as text, replacing the account's earlier value.
void BM_NormalizarYGuardarSaldo(benchmark::State& state) {
  clsMaestro maestro;
  for (int i = 0; i < kCuentas; i += 7) maestro.booAddPartida(100 + i * 4, "", "CUR", true);
  ClsTablaPartidas tabla;
  const Importe saldo = Importe::DeCentimos(-123450);
  std::int32_t cuenta = 0;
  for (auto _ : state) {
    std::int32_t c = 100 + (cuenta++ % kCuentas) * 4;
    tabla.strValor(c, maestro.curNormalizarSigno(c, saldo).Texto());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NormalizarYGuardarSaldo);

}  // namespace
}  // namespace tarvo

BENCHMARK_MAIN();
