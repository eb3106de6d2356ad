// The PGC account master of the run's model: which accounts admit a sign.
// Balances of those accounts keep their sign; every other account, listed
// without the flag or not listed at all, has a negative balance turned
// positive when the balance file is read (curNormalizarSigno).
//
// Accounts are kept in a keyed collection under "C" + the account number
// (the value table's key form); each account record is a keyed collection of
// "CON" (account number), "DES" (description), "TIP" (record type) and "SIG"
// (admits a sign). Record types must be registered first; "CUR", "STR",
// "LNG", "DBL" and "BOO" are registered when the master is created. Type
// names are trimmed and upper-cased. There is no way to remove an account.
//
// Registered as "MAE_PGC" once loaded (see CargarMaestroPGC.h), then only
// read. Faults are shown in an information box titled by procedure
// ("Maestro:Initialize", "Maestro:CargarTipos", "Maestro:AddTipo",
// "Maestro:booAddPartida", "Maestro:Propiedad", "Maestro:booAdmiteSigno",
// "Maestro:curNormalizarSigno"); a field read that fails gives an empty value.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/Coleccion.h"
#include "formula/Importe.h"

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
  const Coleccion& colPartidas() const { return *partidas_; }
  const Coleccion& colTipos() const { return *tipos_; }

 private:
  // One field of an account record; the field name is trimmed and
  // upper-cased. Empty when it cannot be read.
  Valor Propiedad(const Coleccion& p_Registro, const std::string& p_strCampo) const;
  void CargarTipos();

  ColeccionPtr partidas_ = Coleccion::Nueva();  // "C" + number -> account record
  ColeccionPtr tipos_ = Coleccion::Nueva();     // type name -> type name
  // The same records by account number, so that a balance's account is
  // found without building its key; it holds exactly the accounts of
  // partidas_.
  std::unordered_map<std::int32_t, ColeccionPtr> por_numero_;
};

}  // namespace tarvo
