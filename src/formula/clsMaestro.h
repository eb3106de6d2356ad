// The PGC account master of the run's model: which accounts admit a sign.
// Balances of those accounts keep their sign; every other account, listed
// without the flag or not listed at all, has a negative balance turned
// positive when the balance file is read (curNormalizarSigno).
//
// Accounts are shown as a keyed collection under "C" + the account number
// (the value table's key form); each account record is a keyed collection of
// "CON" (account number), "DES" (description), "TIP" (record type) and "SIG"
// (admits a sign). The accounts themselves are held as plain records found
// by number, and that collection is made from them only when it is asked for
// (colPartidas), so that a master of many accounts loads and answers fast. Record types must be
// registered first; "CUR", "STR", "LNG", "DBL" and "BOO" are registered when the master is created.
// Type names are trimmed and upper-cased. There is no way to remove an account.
//
// Registered as "MAE_PGC" once loaded (see CargarMaestroPGC.h), then only
// read. Faults are shown in an information box titled by procedure
// ("Maestro:Initialize", "Maestro:CargarTipos", "Maestro:AddTipo",
// "Maestro:booAddPartida", "Maestro:booAdmiteSigno",
// "Maestro:curNormalizarSigno"); a field read that fails gives an empty value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Coleccion.h"
#include "formula/Importe.h"
#include "formula/IndiceNumeros.h"

namespace tarvo {

class clsMaestro final : public Objeto {
 public:
  clsMaestro();
  clsMaestro(const clsMaestro&) = delete;
  clsMaestro& operator=(const clsMaestro&) = delete;

  // Registers one more record type.
  void AddTipo(const std::string& p_strTipo);

  // Adds an account record. False, after a box, when the type is not
  // registered (group "GLOBAL" message "1" followed by the type) or the
  // account is already present (the collection's fault).
  bool booAddPartida(std::int32_t p_lngContador, const std::string& p_strDescripcion,
                     const std::string& p_strTipo, bool p_booAdmiteSigno);

  // True when the account is present and admits a sign.
  bool booAdmiteSigno(std::int32_t p_lngContador) const;

  // The amount to use for the account's balance: unchanged when zero or
  // positive or when the account admits a sign, negated otherwise.
  Importe curNormalizarSigno(std::int32_t p_lngContador, Importe p_curValor) const;

  // The account records in the order added, and the registered types.
  const Coleccion& colPartidas() const;
  const Coleccion& colTipos() const { return *tipos_; }

 private:
  struct Cuenta {
    std::int32_t numero;
    std::string descripcion;
    std::string tipo;  // trimmed and upper-cased
    bool signo;        // admits a sign
  };
  // The account of a number, or nullptr.
  const Cuenta* Buscar(std::int32_t numero) const;
  void CargarTipos();

  std::vector<Cuenta> cuentas_;              // in the order added
  IndiceNumeros indice_;                     // account number -> position in cuentas_ + 1
  ColeccionPtr tipos_ = Coleccion::Nueva();  // type name -> type name
  // "C" + number -> account record, made from cuentas_ when asked for.
  mutable ColeccionPtr partidas_;
};

// The registered account master ("MAE_PGC"), as Registrado gives it.
std::shared_ptr<clsMaestro> MaestroPGC();

}  // namespace tarvo
