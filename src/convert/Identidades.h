// The identities every result of a model must satisfy whatever the balance:
// TOTAL ACTIVO equals TOTAL PATRIMONIO NETO Y PASIVO, and every total equals
// the sum of its own lines. They are data of the write database, kept beside
// the formulas by the people who maintain them (table IDENTIDAD, one row per
// identity of a model):
//
//   MODELO     the model, 200 or 201
//   NUMERO     the identity's number within the model; the order they are checked in
//   DES_CAS    what it says, in Castilian
//   DES_EUS    the same in Basque
//   IZQUIERDA  one side: item numbers joined by + or - ("1900", "3196+3200")
//   DERECHA    the other side, written the same way
//
// An identity holds when both sides, each the signed sum of the amounts the
// formulas give its items, are equal (exactly, in the amount's four
// decimals). An item the model does not have counts as 0.
//
// Reading, checking and the warning text are separate, so that the
// conversion, the window's check and the maintainer tool report the same
// identities the same way:
//
//   std::vector<Identidad> identidades;
//   if (booLeerIdentidadesEscritura(modelo, identidades, error)) {
//     ValoresPartidas valores = ...;  // item -> amount its formula gives
//     auto fallos = Incumplidas(identidades, valores);
//     if (!fallos.empty()) AvisarIdentidades(fallos);
//   }
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Aplicacion.h"
#include "core/Idioma.h"
#include "formula/Importe.h"

namespace tarvo {

namespace db {
class BaseDatos;
}

// The table's name in the write database.
inline constexpr const char* kTablaIdentidades = "IDENTIDAD";

// One item of a side, added or subtracted.
struct TerminoIdentidad {
  std::int32_t partida = 0;
  bool resta = false;
  friend bool operator==(const TerminoIdentidad&, const TerminoIdentidad&) = default;
};

struct Identidad {
  std::int32_t numero = 0;
  std::string des_cas;
  std::string des_eus;
  std::vector<TerminoIdentidad> izquierda;
  std::vector<TerminoIdentidad> derecha;

  const std::string& Descripcion(Idioma idioma) const {
    return idioma == Idioma::Euskera ? des_eus : des_cas;
  }
};

// A side as the table writes it: item numbers (0 to 9999) each after + or -
// (the first may go without), blanks anywhere between them. None when the
// text is empty or is not so written.
std::optional<std::vector<TerminoIdentidad>> LeerLadoIdentidad(std::string_view p_strLado);

// The side as text: "1110 + 1120 - 1130".
std::string strLadoIdentidad(const std::vector<TerminoIdentidad>& p_Lado);

// The identities of the model in the database, by NUMERO. A database without
// the table (one made before identities were delivered) has none: true and
// an empty list. False, with the reason, when the rows cannot be read or a
// row is not well written (a side that is not items joined by + and -, a
// description missing); the reason names the row's model and number.
bool booLeerIdentidades(db::BaseDatos& p_Base, Modelo p_Modelo,
                        std::vector<Identidad>& p_Identidades, std::string& strError);

// booLeerIdentidades on the run's write database; also false, with the
// reason, when that database cannot be reached.
bool booLeerIdentidadesEscritura(Modelo p_Modelo, std::vector<Identidad>& p_Identidades,
                                 std::string& strError);

// The amounts the formulas gave, by item.
using ValoresPartidas = std::map<std::int32_t, Importe>;

// An identity that does not hold, with the amounts of both sides; or one
// that cannot be said to hold, as the sum of a side goes beyond what an
// amount holds (that side's amount is then 0, and the warning says
// "Desbordamiento" in its place).
struct IdentidadIncumplida {
  const Identidad* identidad = nullptr;  // into the list checked
  Importe izquierda;
  Importe derecha;
  bool izquierda_desborda = false;
  bool derecha_desborda = false;
};

// The value of a side; raises 6 "Desbordamiento" when the sum goes beyond
// what an amount holds.
Importe ValorLado(const std::vector<TerminoIdentidad>& p_Lado, const ValoresPartidas& p_Valores);
// The same, none on an overflow.
std::optional<Importe> ValorLadoSiCabe(const std::vector<TerminoIdentidad>& p_Lado,
                                       const ValoresPartidas& p_Valores);

// The identities that do not hold or overflow, in their order; an overflow
// in one never keeps the others from being checked.
std::vector<IdentidadIncumplida> Incumplidas(const std::vector<Identidad>& p_Identidades,
                                             const ValoresPartidas& p_Valores);

// The items an identity names that the model does not have, in order of
// identity and then of side.
std::vector<std::int32_t> PartidasAusentes(const Identidad& p_Identidad,
                                           const ValoresPartidas& p_Valores);

// The warning text, in the language of the message server: "F_PGC" "37",
// then for each identity its description in the run's language and, on one
// line each, both sides with their items and amounts:
//
//   <F_PGC 37>
//   TOTAL ACTIVO = TOTAL PATRIMONIO NETO Y PASIVO
//     1900 = 74.500,00
//     2900 = 81.500,00
//
// (a side that overflows: "  1900 + 1900 + ... = Desbordamiento").
std::string strAvisoIdentidades(const std::vector<IdentidadIncumplida>& p_Fallos, Idioma p_Idioma);

// Shows the warning through the user-interface seam: a box titled
// "Zelveria" with the warning icon (standard error without a display).
void AvisarIdentidades(const std::vector<IdentidadIncumplida>& p_Fallos, Idioma p_Idioma);

}  // namespace tarvo
