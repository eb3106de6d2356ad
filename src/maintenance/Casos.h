// The reference cases of a model: a balance file's lines and the amount every
// item must give on them (tables TARVO_CASOS and TARVO_CASO_IMPORTE of the
// write database). A case pins the results: converted again with the
// formulas as they are now, every item whose amount moved is a change
// someone has to mean, and accept.
//
// The conversion is the batch conversion's own: the lines are read by its
// rule, levels the lines do not state are derived, signs are normalised by
// model's account master, and each formula is compiled and evaluated on a
// value table of its own (the run's is not touched). Boxes of the
// evaluation (a division by zero) are kept out of sight, as the conversion's
// result would be written all the same.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Idioma.h"
#include "core/Modelo.h"
#include "formula/Importe.h"
#include "maintenance/Correspondencias.h"

namespace tarvo {
class clsMaestro;
}
namespace tarvo::db {
class BaseDatos;
}

namespace tarvo::util {

using Importes = std::map<std::int32_t, Importe>;  // by item

struct Caso {
  std::string nombre;
  std::string saldos;  // the balance file's lines
  Importes importes;   // what each item must give
};

// The cases of the model by name (only `p_strNombre` when given). Empty on a
// database without the tables. Raises the storage's Fallo.
std::vector<Caso> LeerCasos(db::BaseDatos& p_Base, Modelo p_Modelo,
                            const std::optional<std::string>& p_strNombre = std::nullopt);

// Converts the lines with the items' formulas and the model's account
// master. False, with the reason, when the conversion would refuse a line or
// a formula does not compile. The run's value table is not used.
bool booConvertirCaso(const std::string& p_strSaldos, const Correspondencias& p_Formulas,
                      const clsMaestro& p_Maestro, Importes& p_Importes, std::string& strError);

// Replaces the case (its lines and amounts) inside the caller's transaction.
void GuardarCaso(db::BaseDatos& p_Base, Modelo p_Modelo, const Caso& p_Caso);

// An item whose amount is not the case's: none for an item the case or the
// formulas do not have.
struct PartidaCambiada {
  std::int32_t partida = 0;
  std::optional<Importe> antes, ahora;
};

// One case converted again.
struct CasoComprobado {
  std::string nombre;
  std::string error;  // not empty: it could not be converted, and this is why
  std::vector<PartidaCambiada> cambios;
};

std::vector<PartidaCambiada> Cambios(const Importes& p_Antes, const Importes& p_Ahora);

// Every case of the model converted with the formulas given and the
// model's account master (read from the write database).
std::vector<CasoComprobado> ComprobarCasos(const std::vector<Caso>& p_Casos,
                                           const Correspondencias& p_Formulas);

// The report of ComprobarCasos, in the tool's language: for each case its
// name and "sin cambios", or every item changed with its description (in
// p_Idioma), both amounts and its formula now.
std::string InformeCasos(Modelo p_Modelo, const std::vector<CasoComprobado>& p_Comprobados,
                         const Correspondencias& p_Formulas, Idioma p_Idioma);

// Whether any case changed or could not be converted.
bool HayCambios(const std::vector<CasoComprobado>& p_Comprobados);

}  // namespace tarvo::util
