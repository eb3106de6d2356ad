// The balance file of a run as the conversion reads it, so that the tools
// can say which line gave an account its balance, which lines the conversion
// would refuse and which accounts have more than one line. Read as a stream:
// of each account its last line and a few before it are kept, of the
// refused lines the first few, so a file of ten million lines takes no more
// memory than one of ten thousand.
//
// Every line is taken by the reader's own rule (booAnalizarLineaSaldo of
// convert/Conversion.h); nothing is written anywhere, and no backup copy is
// made. Balances are kept as the file gives them, before sign normalisation.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "convert/Conversion.h"
#include "formula/Importe.h"

namespace tarvo {
class clsMaestro;
class ClsTablaPartidas;
}  // namespace tarvo

namespace tarvo::util {

// One balance line of the file.
struct LineaBalance {
  long numero = 0;          // its line number in the file, from 1
  std::string texto;        // the line as the conversion's reasons quote it
  std::int32_t cuenta = 0;  // the account, when the line is accepted
  Importe saldo;            // its balance as written (debit minus credit)
  std::string motivo;       // empty when accepted; else why the conversion refuses it
};

// How many refused lines, and how many lines of one account, are kept to be
// shown: the file is read as a stream, and what is kept of it does not grow
// with its length, only with its accounts (at most 10,000).
inline constexpr std::size_t kLineasGuardadas = 20;
inline constexpr std::size_t kLineasPorCuenta = 5;

// The accepted lines of one account.
struct CuentaBalance {
  LineaBalance ultima;                 // the line that counts: the last one
  std::vector<LineaBalance> primeras;  // the first ones before it (up to kLineasPorCuenta - 1)
  long lineas = 0;                     // how many lines it has
  bool distintas = false;              // not all with the same balance
};

struct Balance {
  std::string ruta;
  long lineas = 0;                       // balance lines in the file
  std::vector<LineaBalance> rechazadas;  // the first refused lines (up to kLineasGuardadas)
  long total_rechazadas = 0;             // how many there are
  std::map<std::int32_t, CuentaBalance> cuentas;  // the accounts the accepted lines give
  // The accepted lines as the conversion reads them: all of them, and those
  // before the first refused line (where the conversion stops).
  SaldosPorNivel saldos;
  SaldosPorNivel antes_del_rechazo;

  // The first line the conversion refuses, or null.
  const LineaBalance* PrimeraRechazada() const;
  // The line that gives the account its balance (the last one), or null.
  const LineaBalance* LineaDe(std::int32_t p_lngCuenta) const;
  // The account's balance as the file gives it (its last line); 0 without one.
  Importe Saldo(std::int32_t p_lngCuenta) const;
};

// Reads every balance line of the file. False when the file cannot be read,
// with the reason the conversion gives: the system's description, CR LF and
// the quoted path.
bool booLeerBalance(const std::string& p_strRuta, Balance& p_Balance, std::string& strError);

// Fills the value table as the conversion does: the accepted lines in file
// order and then the levels the file does not state, derived from those
// below them (SaldosPorNivel of convert/Conversion.h), each balance's sign
// normalised by the master; after a refused line, only the lines before it.
void LlenarTabla(const Balance& p_Balance, const clsMaestro& p_Maestro, ClsTablaPartidas& p_Tabla);

}  // namespace tarvo::util
