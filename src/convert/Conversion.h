// B_PGC: the batch conversion of a run with ACCION=CONVERTIR. The balance
// reader fills the run's value table from the balance file; the result writer
// evaluates the formula of every item of the model against it and writes the
// result file. Formats: doc/ficheros.md.
//
// Both are the run's own steps: they take its paths and its model from the
// run's record, and find the master, the value table, the write database and
// the parameter file the result is published in through the registry's typed
// accessors (Aplicacion.h), as the start-up left them; a missing one is a
// fault that fails the step.
//
// Neither routine shows a box of its own beyond those of the objects it
// calls: each returns false with the reason in strError, and the start-up
// shows it. Both stream their files line by line; the value table is the only
// thing that grows with the balance file (one entry per distinct account).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Aplicacion.h"
#include "core/Ejecucion.h"
#include "formula/Importe.h"

namespace tarvo {

class clsMaestro;
class ClsTablaPartidas;

// The record tag that starts every balance line and every result line.
inline constexpr const char* kEtiquetaRegistro = "KX7RT";

// Reads the balance file of the run (FicheroEntrada). Each line "KX7RT" + account
// (4 columns) + sign + cents, after its outer blanks are removed and its
// letters upper-cased, gives the balance of its account; other lines are
// skipped. Once the whole file is read, every level it does not state is
// derived from those below it (SaldosPorNivel), and every balance, stated or
// derived, its sign normalised by the master, goes into the value table as
// an amount text; after a line that stops the reading only the balances
// stated before it are stored. Then copies the file
// to the run's FicheroEntradaBAK (not when it could not be opened).
// On failure: false and strError = the system's description, CR LF and the
// quoted path when the file cannot be opened; F_PGC 31 (account) or 32
// (amount) + " " + the account field, CR LF, F_PGC 33 + " " + the line for a
// field that is not all digits; the fault's description alone for anything
// else (an empty field, an amount beyond the amount type, a read error).
// A balance line that goes on beyond 4096 characters with more than blanks
// is refused as an amount that is not all digits (32), quoting those 4096
// characters followed by "...".
bool booCargarFicheroEntrada(const Ejecucion& p_Ejecucion, std::string& strError);

// The most of a balance line that is held. A balance line has some 25
// characters; one that goes on beyond this with more than blanks (a file
// padded with NUL bytes after its last line) has no valid amount, and is
// quoted in its reason only this far.
inline constexpr std::size_t kLargoMaximoLineaSaldo = 4096;

// The reader's rule for one line, so that whatever looks at a balance file
// takes its lines exactly as the conversion does. `p_strLinea` is the line as
// LectorLineas gives it (leading blanks dropped, at most
// kLargoMaximoLineaSaldo bytes), `p_booCortada` its Cortada(); the line is
// left as a reason quotes it (trailing blanks dropped, upper-cased).
// False when it is not a balance line. For a balance line, true and either
// p_strMotivo empty, with the account and its balance before sign
// normalisation, or p_strMotivo = the reason the reader stops with (F_PGC 31,
// 32 or, for an amount beyond the amount type, 42; see above). An empty
// field raises, as it stops the reader with the fault's description.
bool booAnalizarLineaSaldo(std::string& p_strLinea, bool p_booCortada, std::int32_t& p_lngCuenta,
                           Importe& p_curSaldo, std::string& p_strMotivo);

// The balances of a file by account as it states them, and the levels it does
// not state. A group (1 digit), subgroup (2), account (3) or subaccount (4)
// that the file gives no line for, while it gives lines below it, is by the
// plan's own definition the sum of the levels one digit below it (each as
// the file states it, or derived in turn): 4752 alone gives 475, 47 and 4
// the same balance. A level the file states is taken as stated, even when
// the levels below it add up to something else. Balances are before sign
// normalisation; each level, stated or derived, is normalised afterwards by
// its own entry in the master.
class SaldosPorNivel {
 public:
  // Accounts run from 0 to 9999: a balance line gives four digits at most.
  static constexpr std::int32_t kCuentas = 10000;

  // A later balance of the same account replaces the earlier one. An account
  // outside 0 to 9999 raises 6.
  void Declarar(std::int32_t p_lngCuenta, Importe p_curSaldo) {
    if (p_lngCuenta < 0 || p_lngCuenta >= kCuentas) FueraDeRango(p_lngCuenta);
    if (saldos_.empty()) Reservar();
    const auto n = static_cast<std::size_t>(p_lngCuenta);
    if (!declarado_[n]) {
      declarado_[n] = true;
      orden_.push_back(p_lngCuenta);
    }
    saldos_[n] = p_curSaldo;
  }
  // Every stated account in order of its first line, then every derived
  // level in ascending order, with its balance.
  template <class F>
  void Recorrer(F&& p_Visitar) const {
    // Derived first: a level beyond the amount type raises before any visit.
    const std::map<std::int32_t, Importe> derivados = Derivados();
    RecorrerDeclarados(p_Visitar);
    for (const auto& [cuenta, saldo] : derivados) p_Visitar(cuenta, saldo);
  }
  // Only the stated accounts, in order of their first line.
  template <class F>
  void RecorrerDeclarados(F&& p_Visitar) const {
    for (std::int32_t cuenta : orden_) p_Visitar(cuenta, saldos_[static_cast<std::size_t>(cuenta)]);
  }
  // The levels the file does not state, derived from those below them. A
  // sum beyond the amount type raises 6 with MotivoNivelFueraRango of that
  // level: the file cannot be read, as with a line whose amount is beyond it.
  std::map<std::int32_t, Importe> Derivados() const;
  bool Declarado(std::int32_t p_lngCuenta) const {
    return p_lngCuenta >= 0 && p_lngCuenta < kCuentas && !declarado_.empty() &&
           declarado_[static_cast<std::size_t>(p_lngCuenta)];
  }
  // True when the file states some subaccount (one digit more) of the account.
  bool ConSubcuentas(std::int32_t p_lngCuenta) const;

 private:
  void Reservar();
  [[noreturn]] static void FueraDeRango(std::int32_t p_lngCuenta);

  // Indexed by the account number; both empty until the first balance, so
  // that a reader that states none holds no table.
  std::vector<Importe> saldos_;
  std::vector<unsigned char> declarado_;
  std::vector<std::int32_t> orden_;
};

// Why the file cannot be read when the sum of a level it does not state is
// beyond the amount type: F_PGC 42 + " " + the account in the four columns a
// balance line would give it ("0430").
std::string MotivoNivelFueraRango(std::int32_t p_lngCuenta);

// An account stated without any subaccount is its own leaf. When it is an
// account of three digits read by side at its subaccount level (it admits a
// sign in the master, and so does some subaccount of it: 570 and 5700, 470
// and 4700), it is read as the first of those subaccounts, by its own side:
// 572 in credit is read as 5720 in credit, a debt with credit institutions.
// That subaccount, or 0 when the account is not read so.
std::int32_t SubcuentaPropia(const SaldosPorNivel& p_Saldos, const clsMaestro& p_Maestro,
                             std::int32_t p_lngCuenta);

// Puts the balances of a whole file into the value table, each by its own
// entry in the master: the stated ones in order of their first line, then
// the derived levels; an account read as its own subaccount
// (SubcuentaPropia) gives that subaccount its balance too. Raises, before
// anything is stored, when a derived level is beyond the amount type.
void GuardarSaldos(const SaldosPorNivel& p_Saldos, const clsMaestro& p_Maestro,
                   ClsTablaPartidas& p_Tabla);

// Writes one line per item of the run's model, in item order, to the run's
// FicheroSalida, or to a new temporary file ZLV....TMP in the
// system's temporary directory when that key is blank. The result is whole
// or absent: the lines go to a temporary file beside it, synced and renamed
// over FicheroSalida once every line was written; only then is the path
// written to FicheroObtenido and the file copied to FicheroSalidaBAK. A run
// that fails leaves FicheroSalida as it was (and removes the ZLV file it
// made); a FicheroSalida that names a device, a pipe or a socket is refused.
// On failure: false and strError = the system's description, CR LF and the
// path when the file cannot be opened; the reason of LeerPartidasModelo
// (PartidasModelo.h) when the items cannot be read whole; F_PGC 34, CR LF, F_PGC 35 + item, CR LF,
// F_PGC 36 + formula for a formula that does not compile; the fault's description for anything else
// (a NULL PARTIDA or CALCULO, a write error, a full disk).
// A model without items fails with MotivoModeloSinPartidas.
bool booGenerarFicheroSalida(const Ejecucion& p_Ejecucion, std::string& strError);

// The largest item and number of cents a result line holds.
inline constexpr std::int32_t kPartidaMaximaResultado = 9999;
inline constexpr std::int64_t kCentimosMaximosResultado = 99'999'999'999'999;

// One line of the result file, CR LF included, always 24 characters before
// it: "KX7RT", the item in four digits, "-" for a value below zero (decided
// before rounding to cents) or "+", and the value's magnitude in cents in 14
// digits. An item outside 0 to 9999, or more cents than 14 digits hold,
// raises 6 with a reason that names the item: no line of another length is
// ever written.
std::string strLineaResultado(std::int32_t p_lngPartida, Importe p_curValor);

}  // namespace tarvo
