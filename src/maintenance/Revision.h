// The review of a balance file before a conversion: what in it the
// conversion would refuse, lose or silently change. Pure: it looks at a
// balance read line by line (Balance.h), the account master of the run's
// model (which accounts admit a sign) and the natural side of every account
// (Naturaleza.h), and changes none of them.
//
// What it finds:
// - lines the conversion refuses, with the conversion's own reason;
// - accounts with more than one line (the conversion keeps the last);
// - levels that do not add up: an account whose lines one level down
//   (group 5: subgroups 50 to 59; subgroup 57: accounts 570 to 579; account
//   570: subaccounts 5700 to 5709) add up to another balance than its own; a
//   level without a line of its own is derived from those below it, as the
//   conversion derives it, and is no fault;
// - debits that differ from credits, counted on the highest level given of
//   every branch;
// - accounts that do not admit a sign whose balance is on the side opposite
//   to their nature, with what the conversion makes of it
//   (curNormalizarSigno): a credit of a debit account is made a debit of the
//   same size, a debit of a credit account is read as if it were a credit.
#pragma once

#include <cstdint>
#include <vector>

#include "formula/Importe.h"
#include "maintenance/Balance.h"
#include "maintenance/Naturaleza.h"

namespace tarvo {
class clsMaestro;
}

namespace tarvo::util {

struct CuentaRepetida {
  std::int32_t cuenta;
  // In file order; the last counts. At most kLineasPorCuenta of them: the
  // first ones and the last.
  std::vector<const LineaBalance*> lineas;
  bool distintas;  // not all with the same balance
  long total;      // how many lines the account has
};

struct NivelDescuadrado {
  std::int32_t cuenta;
  const LineaBalance* linea;  // its own line, or null
  Importe saldo;              // its balance (0 without a line)
  Importe suma;               // what its accounts one level down add up to
  std::vector<std::int32_t> inferiores;
};

struct LadoContrario {
  std::int32_t cuenta;
  const LineaBalance* linea;
  Lado naturaleza;  // Deudor or Acreedor
  Importe saldo;    // as written
  Importe leido;    // what the conversion stores
};

// An account read by side at its subaccount level (570 to 576, 550 to 555,
// 470, 475: SubcuentaPropia of convert/Conversion.h) that the balance gives
// without any subaccount: the conversion reads it as that subaccount, by its
// own side (in debit on the asset line, in credit on the debt line).
struct SinSubcuentas {
  std::int32_t cuenta;
  const LineaBalance* linea;
  Importe saldo;
  std::int32_t subcuenta;  // the subaccount it is read as
};

struct Revision {
  std::vector<const LineaBalance*> rechazadas;  // the first ones the balance keeps
  std::vector<CuentaRepetida> repetidas;
  std::vector<NivelDescuadrado> niveles;
  Importe debe;                // sum of the debit balances counted
  Importe haber;               // sum of the credit balances counted, positive
  bool sumas_en_rango = true;  // false when either sum is beyond the amount type
  std::vector<LadoContrario> lados;
  std::vector<std::int32_t> sin_naturaleza;  // accounts the table says nothing of
  // What the balance alone cannot tell, and the conversion assumes (neither
  // changes an amount the conversion would give otherwise):
  // - the tax effect of items recognised in equity (830, 833, 838) open
  //   together with open valuation adjustments of groups 8 and 9 other than
  //   grants: the conversion reads that tax effect on A-3), the grants line;
  std::vector<std::int32_t> efecto_impositivo;  // the 830/833/838 accounts given
  std::vector<std::int32_t> ajustes_abiertos;   // the valuation adjustments given
  // - the accounts read by side given without their subaccounts.
  std::vector<SinSubcuentas> sin_subcuentas;

  bool Cuadra() const { return sumas_en_rango && debe == haber; }
  // True when anything found would change an amount of the conversion, or
  // stop it: everything but a repeated line with the same balance and an
  // account without a nature.
  bool CambiaImportes() const;
};

Revision Revisar(const Balance& p_Balance, const clsMaestro& p_Maestro,
                 const TablaNaturaleza& p_Naturaleza);

}  // namespace tarvo::util
