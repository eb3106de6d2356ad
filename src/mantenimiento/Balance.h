// The balance file of a run as the conversion reads it, kept line by line so
// that the tools can say which line gave an account its balance, which lines
// the conversion would refuse and which accounts have more than one line.
//
// Every line is taken by the reader's own rule (booAnalizarLineaSaldo of
// convert/Conversion.h); nothing is written anywhere, and no backup copy is
// made. Balances are kept as the file gives them, before sign normalisation.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

struct Balance {
  std::string ruta;
  std::vector<LineaBalance> lineas;  // every balance line, in file order
  // The accepted lines of each account, in file order; the last one counts.
  std::map<std::int32_t, std::vector<std::size_t>> por_cuenta;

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
