// The work behind every database interface object: opening a database with a
// retry prompt, building SELECT texts from lists of names, turning the rows of
// a SELECT into collections of texts, running a statement and telling whether
// it failed on a duplicate key, reading a stored query with parameters, and
// checking that a database holds the tables, queries and fields a design
// lists.
//
// It holds no database: each operation takes the caller's handle. Its only
// state is the last execution error. Every operation traps its own faults,
// shows them in a box titled after the operation and answers false; the
// caller's handle, cursor and collections are left as each operation says.
//
// Shapes: a name list is an unkeyed collection of texts (names without
// brackets); a value row holds the trimmed texts of one row in the order of
// the names read, NULL as ""; rows are unkeyed value rows; query parameters
// are entries with "PARAMETRO" and "VALOR"; a design is a list of entries with
// "TABLA" (a table or stored query) and "CAMPOS" (a name list).
#pragma once

#include <cstdint>
#include <string>

#include "core/Coleccion.h"
#include "db/BaseDatos.h"

namespace tarvo {

class clsSGBD final {
 public:
  clsSGBD() = default;
  clsSGBD(const clsSGBD&) = delete;
  clsSGBD& operator=(const clsSGBD&) = delete;

  std::int32_t lngUltimoError = 0;  // number of the last booEjecutarSQL failure; 0 after success
  std::string strUltimoError;       // "Error <number>" after a failure; "" after success
  std::string strUltimoMotivo;      // what went wrong, in words, after a failure; "" after success

  // True when the last booEjecutarSQL failed on a duplicate key (3022).
  bool booClaveDuplicada() const;

  // Empties p_Datos and fills it with one value row per result row of
  // p_strSQL or, when that is empty, of the SELECT built from the lists. An
  // empty p_Campos is filled with every field name of the cursor at the first
  // row. Value rows are keyed by field name when p_booIndexar.
  bool booRecuperarDatos_Extendida(const db::BaseDatosPtr& p_Dtb, Coleccion& p_Campos,
                                   const Coleccion& p_Tablas, const std::string& p_strWhere,
                                   const Coleccion& p_CamposOrdenacion, Coleccion& p_Datos,
                                   const std::string& p_strSQL, bool p_booIndexar);
  bool booRecuperarDatos(const db::BaseDatosPtr& p_Dtb, Coleccion& p_Campos,
                         const Coleccion& p_Tablas, const std::string& p_strWhere,
                         const Coleccion& p_CamposOrdenacion, Coleccion& p_Datos,
                         const std::string& p_strSQL);

  // "SELECT DISTINCT [f1],[f2] FROM [t] WHERE <p_strWhere> ORDER BY [o]"; the
  // condition goes in as given. "" after an error.
  std::string strConstruirSELECT(const Coleccion& p_Campos, const Coleccion& p_Tablas,
                                 const std::string& p_strWhere,
                                 const Coleccion& p_CamposOrdenacion);

  // Empties p_Valores and reads the named fields of the cursor's current row.
  bool booObtenerValores_Extendida(db::Cursor& p_Rst, const Coleccion& p_Campos,
                                   Coleccion& p_Valores, bool p_booIndexar);
  bool booObtenerValores(db::Cursor& p_Rst, const Coleccion& p_Campos, Coleccion& p_Valores);

  // Opens a read-only snapshot cursor; p_Rst is set only on success.
  bool booConsulta(const db::BaseDatosPtr& p_Dtb, const std::string& p_strSQL,
                   db::CursorPtr& p_Rst);

  // Opens the database; p_Dtb is set only on success. A failure asks Retry or
  // Cancel in a warning box titled "Base de Datos", unless p_booSinMensajes.
  // With p_booLecturasAgrupadas the reads after the open share its read
  // transaction (db::BaseDatos::Abrir).
  bool booAbrirBaseDatos(db::BaseDatosPtr& p_Dtb, const std::string& p_strNombre,
                         bool p_booExclusiva, bool p_booSoloLectura, bool p_booSinMensajes,
                         bool p_booLecturasAgrupadas = false);

  // Consumes p_Diseno: true when every listed table or stored query exists
  // with every listed field; on failure the descriptions after the failed one
  // stay.
  bool booValidarDisenoBaseDatos(const db::BaseDatosPtr& p_Dtb, Coleccion& p_Diseno);

  // Runs one statement. A failure sets the last error; the box (text "Error
  // <n>", the statement and the engine's message) shows when p_booMensajeError,
  // and for a duplicate key only when p_booMensajeSiDuplicado as well.
  bool booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                      bool p_booMensajeSiDuplicado, const db::BaseDatosPtr& p_Dtb);

  // Empties p_colResultado and fills it with one query row per row of the
  // stored query: every field keyed by its name, texts untrimmed, NULL as "".
  bool booObtenerDatosQuery(const db::BaseDatosPtr& p_Dtb, const std::string& p_strNombreQuery,
                            const Coleccion& p_colParametros, Coleccion& p_colResultado);

 private:
  std::string strListaCampos(const Coleccion& p_Lista);
  bool booComprobarTabla(const db::BaseDatosPtr& p_Dtb, const Coleccion& p_Tabla);
};

}  // namespace tarvo
