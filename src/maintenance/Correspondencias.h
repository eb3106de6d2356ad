// A model's correspondences as text, so that a version-control diff shows
// exactly what changed in a year: the items (number, both descriptions,
// formula) and the identities of the model, as UTF-8 tab-separated lines.
//
//   file      = model-line { item-line } { identity-line } ;
//   model-line    = "modelo" TAB model ;                      (* 200 or 201 *)
//   item-line     = item TAB des_cas TAB des_eus TAB formula ;
//   identity-line = "identidad" TAB number TAB des_cas TAB des_eus TAB left TAB right ;
//
// Written sorted by item and by identity number, with LF line ends, so the
// same data always gives the same bytes. In a field, a backslash, a tab, a
// line feed and a carriage return are written \\, \t, \n and \r. Reading
// also takes CR LF line ends and blank lines, and the lines in any order.
// Nothing here writes the database: Aplicar runs inside the caller's
// transaction.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Modelo.h"

namespace tarvo::db {
class BaseDatos;
}

namespace tarvo::util {

struct FilaPartida {
  std::string des_cas, des_eus, calculo;
  friend bool operator==(const FilaPartida&, const FilaPartida&) = default;
};

struct FilaIdentidad {
  std::string des_cas, des_eus, izquierda, derecha;
  friend bool operator==(const FilaIdentidad&, const FilaIdentidad&) = default;
};

struct Correspondencias {
  Modelo modelo = Modelo::Ordinario;
  std::map<std::int32_t, FilaPartida> partidas;       // by item
  std::map<std::int32_t, FilaIdentidad> identidades;  // by number
  std::map<std::int32_t, long> lineas;                // read from a file: the line of each item
};

// The model's items and identities in the database (a NULL text as empty).
// Raises the storage's Fallo.
Correspondencias LeerCorrespondencias(db::BaseDatos& p_Base, Modelo p_Modelo);

// The text of the file.
std::string TextoCorrespondencias(const Correspondencias& p_Datos);

// Reads a file's text for the model. False, with one reason per fault found
// ("línea 7: ..."), when a line is malformed, the file is of another model,
// an item or identity is given twice, a formula does not compile or an
// identity names an item the file does not have.
bool booLeerFichero(std::string_view p_strTexto, Modelo p_Modelo, Correspondencias& p_Datos,
                    std::vector<std::string>& p_Errores);

// What applying a file would do.
struct Diferencias {
  std::vector<std::int32_t> altas, bajas, cambios;           // items
  std::vector<std::int32_t> altas_id, bajas_id, cambios_id;  // identities
  bool Vacias() const {
    return altas.empty() && bajas.empty() && cambios.empty() && altas_id.empty() &&
           bajas_id.empty() && cambios_id.empty();
  }
};
Diferencias Comparar(const Correspondencias& p_Antes, const Correspondencias& p_Despues);

// The differences as the report lists them, in the tool's language.
std::string InformeDiferencias(const Correspondencias& p_Antes, const Correspondencias& p_Despues,
                               const Diferencias& p_Diferencias);

// Writes the differences: rows added, removed and changed, exactly those.
// Raises the storage's Fallo; the caller's transaction then undoes it all.
void Aplicar(db::BaseDatos& p_Base, const Correspondencias& p_Despues,
             const Diferencias& p_Diferencias);

}  // namespace tarvo::util
