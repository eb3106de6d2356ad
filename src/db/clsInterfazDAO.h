// One opened database of the program: the handle and a private clsSGBD bound
// to it, so callers pass only SQL texts and collections. The start-up
// registers two: "BDL", the read database (shared, read-only), and "BDE", the
// write database (shared, writable).
//
// The object owns its database: destroying it, CerrarBD or a new booConectar
// closes it. A cursor from ObtenerRecordSet belongs to the caller.
//
// The forwarding operations show no box of their own (the wrapper and the
// query loader show theirs) and answer false, or nullptr, on any fault.
// booAgregarLista, booRecuperarDatos and their private steps show boxes
// titled "Agregar Lista", "Crear Lista", "Recuperar Datos" and "Construir
// Where".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Coleccion.h"
#include "db/BaseDatos.h"
#include "db/clsSGBD.h"

namespace tarvo {

class clsInterfazDAO final : public Objeto {
 public:
  clsInterfazDAO();
  ~clsInterfazDAO() override;
  clsInterfazDAO(const clsInterfazDAO&) = delete;
  clsInterfazDAO& operator=(const clsInterfazDAO&) = delete;

  // The open database; null before booConectar succeeds and after CerrarBD.
  const db::BaseDatosPtr& dtbDataBase() const { return dtbDataBase_; }
  void dtbDataBase(db::BaseDatosPtr p_Dtb) { dtbDataBase_ = std::move(p_Dtb); }

  bool booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                      bool p_booMensajeSiDuplicado);
  bool booClaveDuplicada() const;
  // The number of the last booEjecutarSQL failure (the engine's extended
  // result code, 3022 for a duplicate key); 0 after a success.
  std::int32_t lngUltimoError() const;
  // What that failure was, in words ("No queda espacio en el disco: …").
  const std::string& strUltimoMotivo() const;

  // Closes the database held, then opens p_strBD. A shared open that fails
  // asks Retry or Cancel; an exclusive one fails without a box. With
  // p_booLecturasAgrupadas the reads after the open share its read
  // transaction until the database's TerminarLecturas (db::BaseDatos::Abrir).
  bool booConectar(const std::string& p_strBD, bool p_booExclusivo, bool p_booSoloLectura,
                   bool p_booLecturasAgrupadas = false);

  // Builds a code list from SELECT DISTINCT [code],[Castilian],[Basque] FROM
  // [table] ORDER BY [order]: entries {"CODIGO", "DES_CAS", "DES_EUS"} under
  // "K_" + code (the code upper-cased; when numeric, its leading number
  // without leading zeros). Adds it to p_Listas under the trimmed, upper-cased
  // p_strNombre; p_Listas is unchanged on failure.
  bool booAgregarLista(const std::string& p_strNombre, const std::string& p_strCampoCodigo,
                       bool p_booCodigoNumerico, const std::string& p_strCampoDesCas,
                       const std::string& p_strCampoDesEus, const std::string& p_strCampoOrden,
                       const std::string& p_strTabla, Coleccion& p_Listas);

  // p_Datos := one value row per result row, every column in SELECT order.
  bool booRecuperarDatosSQL(const std::string& p_strSQL, Coleccion& p_Datos,
                            bool p_booIndexar = false);

  bool booObtenerDatosQuery(const std::string& p_strNombreQuery,
                            const Coleccion& p_colParametrosQuery, Coleccion& p_colResultado);

  // SELECT DISTINCT of the lists, with a condition built from p_Opciones:
  // entries {"CAMPO", "TIPO", "VALOR"}; "NUMERICO" values go bare, others in
  // single quotes with their quotes doubled.
  bool booRecuperarDatos(Coleccion& p_Campos, const Coleccion& p_Tablas,
                         const Coleccion& p_Opciones, const Coleccion& p_CamposOrdenacion,
                         Coleccion& p_Datos);

  void CerrarBD();

  bool booValidarDisenoBaseDatos(Coleccion& p_Diseno);
  bool booCargarColeccion(Coleccion& p_Col, const std::string& p_strSQL, std::int32_t p_lngMaximo);

  // An open cursor on the first row, or nullptr after the "Consulta SQL" box.
  db::CursorPtr ObtenerRecordSet(const std::string& p_strSQL);

  // The condition text of p_Opciones ("[MODELO]=200 AND [CALCULO]='100'").
  // Public so that callers can see the SQL a selection gives.
  std::string strConstruirWhere(const Coleccion& p_Opciones);

 private:
  bool booCrearLista(Coleccion& p_Lista, const Coleccion& p_Descripcion, bool p_booCodigoNumerico);

  db::BaseDatosPtr dtbDataBase_;
  std::unique_ptr<clsSGBD> sgbd_;
};

// The two registered databases ("BDL", "BDE"), as Registrado gives them.
std::shared_ptr<clsInterfazDAO> BaseLectura();
std::shared_ptr<clsInterfazDAO> BaseEscritura();

}  // namespace tarvo
