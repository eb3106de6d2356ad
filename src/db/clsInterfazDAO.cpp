/*
 * Runs SQL on one database by handing calls to a private clsSGBD and turning faults into false or
 * a null cursor. The calls share dtbDataBase_, which booConectar fills and CerrarBD empties, so a
 * connection must come first. Plain forwarding is guarded by Ignorando, while the list and
 * selection steps run under Mostrando with a title. A code list goes from booAgregarLista through
 * booCrearLista to booRecuperarDatos, which gets its condition from strConstruirWhere.
 */
#include "db/clsInterfazDAO.h"

#include <cctype>

#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "db/AyudasColeccion.h"
#include "db/CargaConsulta.h"
#include "ui/Mostrando.h"

namespace tarvo {

namespace {

// A value that may go bare into a condition: an optional sign, digits and at
// most one decimal point. Anything else is written as quoted text, so that no
// value can change the statement.
bool EsNumeroSimple(std::string_view v) {
  // "-5", "+.5" and "3." pass. "-", ".", "1e3", "1.2.3" and an empty text do not: at least one
  // digit is needed, and no blank or exponent is taken.
  std::size_t i = (!v.empty() && (v[0] == '-' || v[0] == '+')) ? 1 : 0;
  bool digito = false;
  bool punto = false;
  for (; i < v.size(); ++i) {
    // The cast is needed because isdigit is undefined for a negative char, as bytes of accented
    // letters can be.
    if (std::isdigit(static_cast<unsigned char>(v[i]))) {
      digito = true;
    } else if (v[i] == '.' && !punto) {
      punto = true;
    } else {
      return false;
    }
  }
  return digito;
}

// The leading number of a code in plain decimal: blanks skipped, an optional
// sign, digits without leading zeros; no leading number gives "0".
std::string NumeroInicial(std::string_view codigo) {
  // " -007A" gives "-7", while "000", "-0" and "ABC" give "0". The digits stay text throughout, so
  // a long code cannot overflow.
  std::size_t i = codigo.find_first_not_of(' ');
  if (i == std::string_view::npos) return "0";
  bool negativo = false;
  if (codigo[i] == '-' || codigo[i] == '+') negativo = codigo[i++] == '-';
  std::string cifras;
  for (; i < codigo.size() && std::isdigit(static_cast<unsigned char>(codigo[i])); ++i) {
    // Zeros are dropped only before the first other digit: "0100" gives "100".
    if (cifras.empty() && codigo[i] == '0') continue;
    cifras.push_back(codigo[i]);
  }
  if (cifras.empty()) return "0";
  return negativo ? "-" + cifras : cifras;
}

}  // namespace

clsInterfazDAO::clsInterfazDAO() : sgbd_(std::make_unique<clsSGBD>()) {}

clsInterfazDAO::~clsInterfazDAO() { CerrarBD(); }

bool clsInterfazDAO::booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                                    bool p_booMensajeSiDuplicado) {
  // Starts false and changes only when the call returns, so a fault on the way is answered as a
  // failure. The other forwarding methods use the same pattern.
  bool ok = false;
  Ignorando([&] {
    ok = sgbd_->booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado, dtbDataBase_);
  });
  return ok;
}

bool clsInterfazDAO::booClaveDuplicada() const { return sgbd_->booClaveDuplicada(); }

std::int32_t clsInterfazDAO::lngUltimoError() const { return sgbd_->lngUltimoError; }
const std::string& clsInterfazDAO::strUltimoMotivo() const { return sgbd_->strUltimoMotivo; }

bool clsInterfazDAO::booConectar(const std::string& p_strBD, bool p_booExclusivo,
                                 bool p_booSoloLectura, bool p_booLecturasAgrupadas) {
  // The old database is closed before the new one is tried, so a failed open does not leave the
  // previous one in use.
  CerrarBD();
  bool ok = false;
  Ignorando([&] {
    ok = sgbd_->booAbrirBaseDatos(dtbDataBase_, p_strBD, p_booExclusivo, p_booSoloLectura,
                                  p_booExclusivo, p_booLecturasAgrupadas);
  });
  return ok;
}

bool clsInterfazDAO::booAgregarLista(const std::string& p_strNombre,
                                     const std::string& p_strCampoCodigo, bool p_booCodigoNumerico,
                                     const std::string& p_strCampoDesCas,
                                     const std::string& p_strCampoDesEus,
                                     const std::string& p_strCampoOrden,
                                     const std::string& p_strTabla, Coleccion& p_Listas) {
  bool ok = false;
  Mostrando("Agregar Lista", [&] {
    Coleccion descripcion;
    // The order is a contract with booCrearLista, which reads positions 1 to 3 as the columns, 4
    // as the order and 5 as the table.
    for (const auto* t :
         {&p_strCampoCodigo, &p_strCampoDesCas, &p_strCampoDesEus, &p_strCampoOrden, &p_strTabla})
      descripcion.Add(*t);
    auto lista = Coleccion::Nueva();
    // The list is built apart and added only when complete, so one abandoned half-way never
    // reaches p_Listas.
    if (!booCrearLista(*lista, descripcion, p_booCodigoNumerico)) return;
    p_Listas.Add(lista, MayusculasAscii(Recortar(p_strNombre)));
    ok = true;
  });
  return ok;
}

bool clsInterfazDAO::booCrearLista(Coleccion& p_Lista, const Coleccion& p_Descripcion,
                                   bool p_booCodigoNumerico) {
  bool ok = true;
  Coleccion campos, orden, tablas, filas, opciones;
  ok &= Mostrando("Crear Lista", [&] {
    VaciarColeccion(p_Lista);
    for (long i = 1; i <= 3; ++i) campos.Add(p_Descripcion.Texto(i));
    orden.Add(p_Descripcion.Texto(4L));
    tablas.Add(p_Descripcion.Texto(5L));
  });
  if (!ok) return false;
  // opciones is empty here, so the condition is empty and the whole table is read.
  if (!booRecuperarDatos(campos, tablas, opciones, orden, filas)) return false;
  // Rows are taken from the front and removed as they are converted, so position 1 is the next
  // one. A fault in a row stops the build with p_Lista partly filled, which the caller must
  // discard.
  while (filas.Count() > 0) {
    bool paso = Mostrando("Crear Lista", [&] {
      ColeccionPtr fila = filas.Sub(1L);
      filas.Remove(1L);
      std::string codigo = MayusculasAscii(fila->Texto(1L));
      // Done before the key is formed, so CODIGO and the key agree: a numeric code "007" is stored
      // as "7" under "K_7".
      if (p_booCodigoNumerico) codigo = NumeroInicial(codigo);
      auto entrada = Coleccion::Nueva();
      entrada->Add(codigo, "CODIGO");
      entrada->Add(fila->Texto(2L), "DES_CAS");
      entrada->Add(fila->Texto(3L), "DES_EUS");
      p_Lista.Add(entrada, "K_" + codigo);
    });
    if (!paso) return false;
  }
  return true;
}

bool clsInterfazDAO::booRecuperarDatosSQL(const std::string& p_strSQL, Coleccion& p_Datos,
                                          bool p_booIndexar) {
  bool ok = false;
  Ignorando([&] {
    // Left empty because p_strSQL already holds the whole statement.
    Coleccion campos, tablas, orden;
    ok = sgbd_->booRecuperarDatos_Extendida(dtbDataBase_, campos, tablas, "", orden, p_Datos,
                                            p_strSQL, p_booIndexar);
  });
  return ok;
}

bool clsInterfazDAO::booObtenerDatosQuery(const std::string& p_strNombreQuery,
                                          const Coleccion& p_colParametrosQuery,
                                          Coleccion& p_colResultado) {
  bool ok = false;
  Ignorando([&] {
    ok = sgbd_->booObtenerDatosQuery(dtbDataBase_, p_strNombreQuery, p_colParametrosQuery,
                                     p_colResultado);
  });
  return ok;
}

std::string clsInterfazDAO::strConstruirWhere(const Coleccion& p_Opciones) {
  std::string donde;
  for (long i = 1; i <= p_Opciones.Count(); ++i) {
    Mostrando("Construir Where", [&] {
      ColeccionPtr opcion = p_Opciones.Sub(i);
      std::string valor = opcion->Texto("VALOR");
      // The declared type is not enough; the text must look like a number too. With CAMPO MODELO
      // and TIPO NUMERICO, 200 gives [MODELO]=200 but 200A gives [MODELO]='200A'.
      bool numerico = opcion->Texto("TIPO") == "NUMERICO" && EsNumeroSimple(valor);
      std::string condicion =
          "[" + opcion->Texto("CAMPO") + "]=" + (numerico ? valor : strTextoSQL(valor));
      // The separator goes before every condition but the first, so no options give an empty text.
      if (!donde.empty()) donde += " AND ";
      donde += condicion;
    });
  }
  return donde;
}

bool clsInterfazDAO::booRecuperarDatos(Coleccion& p_Campos, const Coleccion& p_Tablas,
                                       const Coleccion& p_Opciones,
                                       const Coleccion& p_CamposOrdenacion, Coleccion& p_Datos) {
  bool ok = false;
  Mostrando("Recuperar Datos", [&] {
    std::string donde = strConstruirWhere(p_Opciones);
    ok = sgbd_->booRecuperarDatos(dtbDataBase_, p_Campos, p_Tablas, donde, p_CamposOrdenacion,
                                  p_Datos, "");
  });
  return ok;
}

void clsInterfazDAO::CerrarBD() {
  Ignorando([&] {
    // Closed explicitly because callers may hold copies of the handle from dtbDataBase(); dropping
    // this one would not be enough to close it.
    if (dtbDataBase_) dtbDataBase_->Cerrar();
  });
  // Outside the guard, so the handle is let go even when Cerrar fails.
  dtbDataBase_.reset();
}

bool clsInterfazDAO::booValidarDisenoBaseDatos(Coleccion& p_Diseno) {
  bool ok = false;
  Ignorando([&] { ok = sgbd_->booValidarDisenoBaseDatos(dtbDataBase_, p_Diseno); });
  return ok;
}

bool clsInterfazDAO::booCargarColeccion(Coleccion& p_Col, const std::string& p_strSQL,
                                        std::int32_t p_lngMaximo) {
  bool ok = false;
  Ignorando([&] { ok = booBAS_CargarColeccion(dtbDataBase_, p_Col, p_strSQL, p_lngMaximo); });
  return ok;
}

db::CursorPtr clsInterfazDAO::ObtenerRecordSet(const std::string& p_strSQL) {
  db::CursorPtr rst;
  Ignorando([&] {
    // A cursor left over from a failed query is dropped, so callers need only test for null.
    if (!sgbd_->booConsulta(dtbDataBase_, p_strSQL, rst)) rst.reset();
  });
  return rst;
}

std::shared_ptr<clsInterfazDAO> BaseLectura() {
  // Looked up at each call and not kept here, so a database registered later is the one returned.
  return Registrado<clsInterfazDAO>(claves::kBaseLectura);
}
std::shared_ptr<clsInterfazDAO> BaseEscritura() {
  return Registrado<clsInterfazDAO>(claves::kBaseEscritura);
}

}  // namespace tarvo
