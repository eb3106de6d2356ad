// The history of the items' changes in the write database, and the schema
// version that brings it. The tables (TARVO_HISTORIAL, TARVO_SESION and the
// reference cases) and the triggers that fill the history whatever writes
// the items are the text of data/bde/90_historial.sql, compiled in: the
// delivered database is built with it, and an older write database gets it
// at its first writable open (booActualizarEsquema), with PRAGMA
// user_version saying which version a database has. A database opened
// read-only is never changed; an older program ignores the tables, and its
// writes are still recorded (as another client's).
//
// Who wrote and from where: the programs' own writes run in an Escritura,
// which puts one row in TARVO_SESION at the start of its transaction and
// takes it out before the commit, so the triggers of that transaction read
// the login name and the origin from it. Nothing else ever sees the row: a
// transaction that fails or is cut off leaves none behind.
//
// Failures raise Fallo (the storage's); booActualizarEsquema returns false
// with the reason instead.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Modelo.h"

namespace tarvo {
class clsInterfazDAO;
}
namespace tarvo::db {
class BaseDatos;
}

namespace tarvo::historial {

// The write database's schema version this program makes.
inline constexpr int kVersionEsquema = 1;

inline constexpr const char* kTablaHistorial = "TARVO_HISTORIAL";

// Where a change came from, as TARVO_HISTORIAL.ORIGEN keeps it.
enum class Origen { Ventana, Importar, Casos, Otro };
std::string_view CodigoOrigen(Origen p_Origen);
// The origin of a stored code; Otro for any code it does not know.
Origen OrigenDeCodigo(std::string_view p_strCodigo);

// The text of the schema (every statement can run again harmlessly).
std::string_view TextoEsquema();

// PRAGMA user_version of the database.
int VersionEsquema(db::BaseDatos& p_Base);
// Whether the database has the history (version kVersionEsquema or later).
bool TieneHistorial(db::BaseDatos& p_Base);

// Brings a write database opened for writing up to kVersionEsquema in one
// transaction: true, doing nothing, when it is there already (or beyond);
// false with the reason when it cannot be done, the database unchanged.
bool booActualizarEsquema(db::BaseDatos& p_Base, std::string& strError);

// The login name of whoever runs the program; "" when it cannot be told.
std::string Usuario();

// One write of the programs: an immediate transaction, recorded in the
// history as theirs. The constructor begins it (raising when it cannot; a
// database another program is writing is waited for, first calling
// `p_AvisoEspera` when given, so that the user is told why nothing happens);
// Confirmar commits. Destroyed unconfirmed, it rolls back: nothing of it is
// applied. On a database without the history the transaction still runs,
// unrecorded.
class Escritura {
 public:
  Escritura(db::BaseDatos& p_Base, Origen p_Origen, const std::string& p_strFichero = {},
            const std::function<void()>& p_AvisoEspera = {});
  ~Escritura();
  Escritura(const Escritura&) = delete;
  Escritura& operator=(const Escritura&) = delete;

  void Confirmar();

 private:
  db::BaseDatos& base_;
  bool abierta_ = false;  // the transaction is running
  bool sesion_ = false;   // its TARVO_SESION row is in
};

// booEjecutarSQL of one statement as one write of the programs, as an
// Escritura records it: false when the transaction cannot begin, the
// statement fails or the commit fails, with nothing applied and the
// database's lngUltimoError that of the step that failed. Shows no box.
bool booEjecutarRegistrado(clsInterfazDAO& p_Base, const std::string& p_strSQL, Origen p_Origen);

// The values of an item at one point of its history.
struct ValoresPartida {
  std::optional<std::string> des_cas, des_eus, calculo;  // none: NULL
  friend bool operator==(const ValoresPartida&, const ValoresPartida&) = default;
};

// One row of TARVO_HISTORIAL.
struct Entrada {
  std::int64_t id = 0;
  std::string cuando;
  std::optional<std::string> quien;  // none: unknown (another client)
  std::string origen;                // the stored code
  std::string fichero;
  std::int32_t modelo = 0;
  std::optional<std::int32_t> partida;  // none: a case's entry
  std::string caso;
  std::string cambio;  // ALTA, BAJA, CAMBIO, CASO_GUARDADO, CASO_ACEPTADO
  ValoresPartida antes, despues;
};

// The model's history, oldest first; of one item only when `p_Partida` is
// given. Empty on a database without the history.
std::vector<Entrada> LeerHistorial(db::BaseDatos& p_Base, Modelo p_Modelo,
                                   std::optional<std::int32_t> p_Partida = std::nullopt);

// Records an entry of the reference cases (CASO_GUARDADO, CASO_ACEPTADO),
// inside an Escritura of origin Casos.
void AnotarCaso(db::BaseDatos& p_Base, Modelo p_Modelo, const std::string& p_strCaso,
                std::string_view p_strCambio);

}  // namespace tarvo::historial
