/*
 * Compares a balance with itself and with the natural side of its accounts. Revisar walks the
 * accounts given, gathers each one under its parent, lets SaldosPorNivel derive the levels not
 * given, and then checks stated levels against the sum one level down, adds up debit and credit,
 * and looks for balances on the contrary side. CambiaImportes then condenses the findings into one
 * yes or no, which a caller can use as its exit status.
 */
#include "mantenimiento/Revision.h"

#include <algorithm>
#include <map>

#include "convert/Conversion.h"
#include "formula/clsMaestro.h"

namespace tarvo::util {

// Accounts without a known natural side do not count here, nor do repeated lines whose balances
// agree: neither makes the answer true by itself.
bool Revision::CambiaImportes() const {
  if (!rechazadas.empty() || !niveles.empty() || !lados.empty() || !Cuadra()) return true;
  for (const CuentaRepetida& r : repetidas) {
    if (r.distintas) return true;
  }
  return false;
}

Revision Revisar(const Balance& p_Balance, const clsMaestro& p_Maestro,
                 const TablaNaturaleza& p_Naturaleza) {
  Revision revision;
  // The findings hold pointers into p_Balance, not copies, so the balance must outlive the
  // revision and stay unchanged meanwhile.
  for (const LineaBalance& linea : p_Balance.rechazadas) revision.rechazadas.push_back(&linea);

  // Accounts the balance gives, with the lines one level down of each.
  std::map<std::int32_t, std::vector<std::int32_t>> inferiores;
  SaldosPorNivel niveles;
  for (const auto& [cuenta, datos] : p_Balance.cuentas) {
    if (datos.lineas > 1) {
      CuentaRepetida repetida{cuenta, {}, datos.distintas, datos.lineas};
      for (const LineaBalance& linea : datos.primeras) repetida.lineas.push_back(&linea);
      repetida.lineas.push_back(&datos.ultima);
      revision.repetidas.push_back(std::move(repetida));
    }
    // Dropping the last digit gives the parent: 4300 goes under 430. One-digit accounts have none.
    if (cuenta >= 10) inferiores[cuenta / 10].push_back(cuenta);
    niveles.Declarar(cuenta, p_Balance.Saldo(cuenta));
  }
  // A level without a line of its own is the sum of those below it, as the
  // conversion derives it: it is no fault, and it counts as one level down
  // of its own parent.
  const std::map<std::int32_t, Importe> derivados = niveles.Derivados();
  for (const auto& [cuenta, saldo] : derivados) {
    if (cuenta >= 10) inferiores[cuenta / 10].push_back(cuenta);
  }
  // Derived levels have no line, so their amount comes from derivados and that of the others from
  // the balance.
  auto valor = [&](std::int32_t cuenta) {
    auto it = derivados.find(cuenta);
    return it != derivados.end() ? it->second : p_Balance.Saldo(cuenta);
  };

  for (auto& [cuenta, hijas] : inferiores) {
    const LineaBalance* linea = p_Balance.LineaDe(cuenta);
    // A derived level equals its own sum by construction, so only levels with a line are compared.
    // With 43 stated as 100, 430 as 60 and 431 derived as 40, nothing is reported.
    if (!linea) continue;
    // Derived accounts were appended after the stated ones, so the list is not yet in account
    // order.
    std::sort(hijas.begin(), hijas.end());
    Importe suma;
    for (std::int32_t hija : hijas) suma += valor(hija);
    const Importe saldo = p_Balance.Saldo(cuenta);
    if (saldo != suma) revision.niveles.push_back({cuenta, linea, saldo, suma, hijas});
  }

  for (const auto& [cuenta, datos] : p_Balance.cuentas) {
    // Counted once, on the highest level given.
    bool superior_dada = false;
    // Climbs through every ancestor, not just the parent: for 4300 it tries 430, 43 and 4, since a
    // level between may be absent.
    for (std::int32_t arriba = cuenta / 10; arriba > 0 && !superior_dada; arriba /= 10) {
      superior_dada = p_Balance.cuentas.count(arriba) > 0;
    }
    const Importe saldo = p_Balance.Saldo(cuenta);
    if (!superior_dada) {
      if (saldo.EsNegativo()) {
        // Subtracting a negative balance keeps the credit total positive, comparable with debe.
        revision.haber -= saldo;
      } else {
        revision.debe += saldo;
      }
    }

    const std::optional<Lado> naturaleza = p_Naturaleza.Naturaleza(cuenta);
    if (!naturaleza) {
      revision.sin_naturaleza.push_back(cuenta);
      continue;
    }
    // A zero balance is on neither side and is never reported as contrary.
    if (p_Maestro.booAdmiteSigno(cuenta) || *naturaleza == Lado::Ambos) continue;
    const bool contrario =
        *naturaleza == Lado::Deudor ? saldo.EsNegativo() : !saldo.EsNegativo() && !saldo.EsCero();
    if (contrario) {
      revision.lados.push_back({cuenta, p_Balance.LineaDe(cuenta), *naturaleza, saldo,
                                p_Maestro.curNormalizarSigno(cuenta, saldo)});
    }
  }
  return revision;
}

}  // namespace tarvo::util
