#include "maintenance/Revision.h"

#include <algorithm>
#include <initializer_list>
#include <map>

#include "convert/Conversion.h"
#include "core/Fallo.h"
#include "formula/clsMaestro.h"

namespace tarvo::util {

namespace {

// Adds b to a; false, leaving a as it was, when the sum is beyond the amount
// type. Balances of the file each fit it, their sums need not: such a file
// is refused (booLeerBalance) or has a level that cannot be its sum, and the
// review goes on to say what else it finds.
bool Sumar(Importe& a, Importe b) {
  try {
    a += b;
    return true;
  } catch (const Fallo& fallo) {
    if (fallo.Numero() != Fallo::Desbordamiento().Numero()) throw;
    return false;
  }
}

}  // namespace

bool Revision::CambiaImportes() const {
  if (!rechazadas.empty() || !niveles.empty() || !lados.empty() || !Cuadra()) return true;
  for (const CuentaRepetida& r : repetidas) {
    if (r.distintas) return true;
  }
  return false;
}

namespace {

// The accounts given more than once, and the levels whose balance is not the
// sum of the levels one digit below them.
void RevisarNiveles(const Balance& balance, Revision& revision) {
  // Accounts the balance gives, with the lines one level down of each.
  std::map<std::int32_t, std::vector<std::int32_t>> inferiores;
  SaldosPorNivel niveles;
  for (const auto& [cuenta, datos] : balance.cuentas) {
    if (datos.lineas > 1) {
      CuentaRepetida repetida{cuenta, {}, datos.distintas, datos.lineas};
      for (const LineaBalance& linea : datos.primeras) repetida.lineas.push_back(&linea);
      repetida.lineas.push_back(&datos.ultima);
      revision.repetidas.push_back(std::move(repetida));
    }
    if (cuenta >= 10) inferiores[cuenta / 10].push_back(cuenta);
    niveles.Declarar(cuenta, balance.Saldo(cuenta));
  }
  // A level without a line of its own is the sum of those below it, as the
  // conversion derives it: it is no fault, and it counts as one level down
  // of its own parent.
  // A derived level beyond the amount type is refused with the file's lines
  // (booLeerBalance); the levels are then looked at as the file states them.
  std::map<std::int32_t, Importe> derivados;
  try {
    derivados = niveles.Derivados();
  } catch (const Fallo&) {
    derivados.clear();
  }
  for (const auto& [cuenta, saldo] : derivados) {
    if (cuenta >= 10) inferiores[cuenta / 10].push_back(cuenta);
  }
  auto valor = [&](std::int32_t cuenta) {
    auto it = derivados.find(cuenta);
    return it != derivados.end() ? it->second : balance.Saldo(cuenta);
  };

  for (auto& [cuenta, hijas] : inferiores) {
    const LineaBalance* linea = balance.LineaDe(cuenta);
    if (!linea) continue;
    std::sort(hijas.begin(), hijas.end());
    Importe suma;
    bool cabe = true;
    for (std::int32_t hija : hijas) cabe = cabe && Sumar(suma, valor(hija));
    const Importe saldo = balance.Saldo(cuenta);
    if (!cabe || saldo != suma) revision.niveles.push_back({cuenta, linea, saldo, suma, hijas});
  }
}

// The debit and credit totals, and the accounts whose balance is on the side
// their nature does not allow.
void RevisarLados(const Balance& balance, const clsMaestro& maestro,
                  const TablaNaturaleza& naturalezas, Revision& revision) {
  for (const auto& [cuenta, datos] : balance.cuentas) {
    // Counted once, on the highest level given.
    bool superior_dada = false;
    for (std::int32_t arriba = cuenta / 10; arriba > 0 && !superior_dada; arriba /= 10) {
      superior_dada = balance.cuentas.count(arriba) > 0;
    }
    const Importe saldo = balance.Saldo(cuenta);
    if (!superior_dada) {
      Importe& suma = saldo.EsNegativo() ? revision.haber : revision.debe;
      if (!Sumar(suma, saldo.EsNegativo() ? -saldo : saldo)) revision.sumas_en_rango = false;
    }

    const std::optional<Lado> naturaleza = naturalezas.Naturaleza(cuenta);
    if (!naturaleza) {
      revision.sin_naturaleza.push_back(cuenta);
      continue;
    }
    if (maestro.booAdmiteSigno(cuenta) || *naturaleza == Lado::Ambos) continue;
    const bool contrario =
        *naturaleza == Lado::Deudor ? saldo.EsNegativo() : !saldo.EsNegativo() && !saldo.EsCero();
    if (contrario) {
      revision.lados.push_back({cuenta, balance.LineaDe(cuenta), *naturaleza, saldo,
                                maestro.curNormalizarSigno(cuenta, saldo)});
    }
  }
}

// What the balance alone cannot tell, from the plan's own accounts: a tax
// effect without valuation adjustments to go with it, and accounts given
// without the subaccount they need.
void RevisarCuentasDelPlan(const Balance& balance, const clsMaestro& maestro, Revision& revision) {
  // Accounts are looked at as the file gives them, with a balance other
  // than zero.
  auto dada = [&](std::int32_t cuenta) {
    return balance.LineaDe(cuenta) != nullptr && !balance.Saldo(cuenta).EsCero();
  };
  auto en = [](std::int32_t cuenta, std::initializer_list<std::int32_t> prefijos) {
    for (std::int32_t c = cuenta; c > 0; c /= 10) {
      for (std::int32_t p : prefijos) {
        if (c == p) return true;
      }
    }
    return false;
  };
  for (const auto& [cuenta, datos] : balance.cuentas) {
    if (!dada(cuenta)) continue;
    if (en(cuenta, {830, 833, 838})) revision.efecto_impositivo.push_back(cuenta);
    // Valuation adjustments recognised in equity: all of groups 8 and 9 but
    // the grants (84, 94), the tax effect (83) and the actuarial results (85, 95).
    std::int32_t subgrupo = cuenta;
    while (subgrupo >= 100) subgrupo /= 10;
    if (subgrupo >= 80 && subgrupo <= 99 && !en(cuenta, {83, 84, 85, 94, 95})) {
      revision.ajustes_abiertos.push_back(cuenta);
    }
    if (const std::int32_t subcuenta = SubcuentaPropia(balance.saldos, maestro, cuenta)) {
      revision.sin_subcuentas.push_back(
          {cuenta, balance.LineaDe(cuenta), balance.Saldo(cuenta), subcuenta});
    }
  }
  if (revision.efecto_impositivo.empty() || revision.ajustes_abiertos.empty()) {
    revision.efecto_impositivo.clear();
    revision.ajustes_abiertos.clear();
  }
}

}  // namespace

Revision Revisar(const Balance& p_Balance, const clsMaestro& p_Maestro,
                 const TablaNaturaleza& p_Naturaleza) {
  Revision revision;
  for (const LineaBalance& linea : p_Balance.rechazadas) revision.rechazadas.push_back(&linea);
  RevisarNiveles(p_Balance, revision);
  RevisarLados(p_Balance, p_Maestro, p_Naturaleza, revision);
  RevisarCuentasDelPlan(p_Balance, p_Maestro, revision);
  return revision;
}

}  // namespace tarvo::util
