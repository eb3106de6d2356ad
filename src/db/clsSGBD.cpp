/*
 * Carries out database work on handles supplied by the caller, split into small steps that each
 * trap their own faults. Mostrando shows a fault in a box and gives false, Ignorando drops it, and
 * Reaccionando hands it to a handler. Reading goes from booRecuperarDatos_Extendida through
 * strConstruirSELECT, or the caller's own SQL, to booConsulta and then booObtenerValores_Extendida
 * for each row. Stored queries take their own path in booObtenerDatosQuery, and booEjecutarSQL is
 * the operation here that sets the last error read by booClaveDuplicada.
 */
#include "db/clsSGBD.h"

#include <vector>

#include "core/Atrapar.h"
#include "db/AyudasColeccion.h"
#include "ui/Mostrando.h"

namespace tarvo {

namespace {

// Compared with the number of a failed statement in two places: the public duplicate test and the
// choice to stay quiet in booEjecutarSQL. Both must keep using the same value.
constexpr long kClaveDuplicada = 3022;

Fallo SinBaseDatos() { return Fallo::SinObjeto(); }

// Turns a null handle into an ordinary Fallo, so "not connected" is reported like any other fault.
// It throws, so call it inside a trapped step. The result refers to the caller's own handle and
// does not extend its life.
const db::BaseDatosPtr& Base(const db::BaseDatosPtr& p_Dtb) {
  if (!p_Dtb) throw SinBaseDatos();
  return p_Dtb;
}

void Aviso(std::string_view texto, std::string_view titulo) {
  ui::MsgBox(texto, ui::Icono::Informacion, ui::Botones::Aceptar, titulo);
}

}  // namespace

bool clsSGBD::booClaveDuplicada() const { return lngUltimoError == kClaveDuplicada; }

// Turns the names PARTIDA and CALCULO into "[PARTIDA],[CALCULO]"; the brackets let names with
// spaces, such as MAESTRO PGC, through. An entry that is not a text is skipped after its box. The
// comma depends on what has been written so far, not on the index, so a skipped entry leaves no
// stray comma.
std::string clsSGBD::strListaCampos(const Coleccion& p_Lista) {
  std::string lista;
  for (long i = 1; i <= p_Lista.Count(); ++i) {
    std::string nombre;
    if (!Mostrando("Lista Campos", [&] { nombre = "[" + p_Lista.Texto(i) + "]"; })) continue;
    if (!lista.empty()) lista.push_back(',');
    lista += nombre;
  }
  return lista;
}

std::string clsSGBD::strConstruirSELECT(const Coleccion& p_Campos, const Coleccion& p_Tablas,
                                        const std::string& p_strWhere,
                                        const Coleccion& p_CamposOrdenacion) {
  std::string sql;
  bool ok = Mostrando("Construir SELECT", [&] {
    std::string campos = strListaCampos(p_Campos);
    std::string desde = "FROM " + strListaCampos(p_Tablas);
    // Trimming only decides whether there is a condition at all; the text itself goes in
    // untouched, so " MODELO=200" gives two spaces after WHERE.
    std::string donde = Recortar(p_strWhere).empty() ? std::string() : "WHERE " + p_strWhere;
    std::string orden = strListaCampos(p_CamposOrdenacion);
    if (!orden.empty()) orden = "ORDER BY " + orden;
    // The outer trim removes the blanks left at the end when condition and order are both empty.
    // An empty field list is not caught here: it gives "SELECT DISTINCT  FROM [T]", which the
    // engine rejects later.
    sql = Recortar("SELECT DISTINCT " + campos + " " + desde + " " + donde + " " + orden);
  });
  return ok ? sql : std::string();
}

bool clsSGBD::booConsulta(const db::BaseDatosPtr& p_Dtb, const std::string& p_strSQL,
                          db::CursorPtr& p_Rst) {
  return Mostrando("Consulta SQL", [&] { p_Rst = Base(p_Dtb)->AbrirCursor(p_strSQL); });
}

// Keeps values lined up with names. After the first failure the cursor is not read again and the
// remaining names get "", so one bad field means one box per call. For DES_CAS, NADA, PARTIDA with
// NADA missing, the result is "Activo", "", "".
bool clsSGBD::booObtenerValores_Extendida(db::Cursor& p_Rst, const Coleccion& p_Campos,
                                          Coleccion& p_Valores, bool p_booIndexar) {
  VaciarColeccion(p_Valores);
  bool fallo = false;
  for (long i = 1; i <= p_Campos.Count(); ++i) {
    std::string nombre;
    // Read separately because the name is needed for the box title and the key. If the entry is
    // not a text the name stays "", and the same fault is raised again inside the trapped step
    // below, where it is shown.
    Ignorando([&] { nombre = p_Campos.Texto(i); });
    auto anadir = [&](const std::string& valor) {
      // With keys, a name listed twice makes the second Add fail. Its empty placeholder then fails
      // on the same key, so the row ends up one value short.
      if (p_booIndexar) {
        p_Valores.Add(valor, nombre);
      } else {
        p_Valores.Add(valor);
      }
    };
    if (!fallo) {
      fallo = !Mostrando("booObtenerValores '" + nombre + "'", [&] {
        std::string valor = Recortar(p_Rst.Campo(p_Campos.Texto(i)).TextoONulo());
        anadir(valor);
      });
      // A field that could not be read still gets its place, empty.
      if (fallo) Ignorando([&] { anadir(std::string()); });
    } else {
      Ignorando([&] { anadir(std::string()); });
    }
  }
  return !fallo;
}

bool clsSGBD::booObtenerValores(db::Cursor& p_Rst, const Coleccion& p_Campos,
                                Coleccion& p_Valores) {
  return booObtenerValores_Extendida(p_Rst, p_Campos, p_Valores, false);
}

// The rows are emptied before anything can fail, so a bad query never leaves old rows in p_Datos.
// Once ok turns false it stays false: the remaining rows are still walked but no longer stored,
// and those stored earlier remain.
bool clsSGBD::booRecuperarDatos_Extendida(const db::BaseDatosPtr& p_Dtb, Coleccion& p_Campos,
                                          const Coleccion& p_Tablas, const std::string& p_strWhere,
                                          const Coleccion& p_CamposOrdenacion, Coleccion& p_Datos,
                                          const std::string& p_strSQL, bool p_booIndexar) {
  constexpr const char* kTitulo = "booRecuperarDatos";
  VaciarColeccion(p_Datos);
  std::string sql = p_strSQL.empty()
                        ? strConstruirSELECT(p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion)
                        : p_strSQL;
  if (sql.empty()) return false;
  db::CursorPtr rst;
  if (!booConsulta(p_Dtb, sql, rst)) return false;

  bool ok = true;
  for (;;) {
    // Starts as true so that a fault in FinDatos ends the loop instead of repeating it forever.
    bool fin = true;
    ok &= Mostrando(kTitulo, [&] { fin = rst->FinDatos(); });
    if (fin) break;
    ok &= Mostrando(kTitulo, [&] {
      // Done inside the loop, so a result without rows leaves p_Campos empty. The names stay in
      // the caller's collection, and reusing it for another query asks for these same fields.
      if (p_Campos.Count() == 0) {
        for (int i = 0; i < rst->NumeroCampos(); ++i) p_Campos.Add(rst->NombreCampo(i));
      }
    });
    if (ok) {
      auto fila = Coleccion::Nueva();
      if (booObtenerValores_Extendida(*rst, p_Campos, *fila, p_booIndexar)) {
        ok &= Mostrando(kTitulo, [&] { p_Datos.Add(fila); });
      } else {
        ok = false;
      }
    }
    // Without the break, a cursor that cannot advance would offer the same row again without end.
    if (!Mostrando(kTitulo, [&] { rst->MoverSiguiente(); })) {
      ok = false;
      break;
    }
  }
  // Reached on both ways out of the loop, so an opened cursor is closed even after a failed row. A
  // fault while closing also makes the answer false, although the rows are there.
  ok &= Mostrando(kTitulo, [&] { rst->Cerrar(); });
  return ok;
}

bool clsSGBD::booRecuperarDatos(const db::BaseDatosPtr& p_Dtb, Coleccion& p_Campos,
                                const Coleccion& p_Tablas, const std::string& p_strWhere,
                                const Coleccion& p_CamposOrdenacion, Coleccion& p_Datos,
                                const std::string& p_strSQL) {
  return booRecuperarDatos_Extendida(p_Dtb, p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion,
                                     p_Datos, p_strSQL, false);
}

bool clsSGBD::booAbrirBaseDatos(db::BaseDatosPtr& p_Dtb, const std::string& p_strNombre,
                                bool p_booExclusiva, bool p_booSoloLectura, bool p_booSinMensajes,
                                bool p_booLecturasAgrupadas) {
  for (;;) {
    db::BaseDatosPtr abierta;
    // Stays false unless the user picks Retry. A silent call therefore makes one attempt, while a
    // call with boxes goes on for as long as the user keeps asking.
    bool reintentar = false;
    bool ok = Reaccionando(
        [&] {
          abierta = db::BaseDatos::Abrir(p_strNombre, p_booExclusiva, p_booSoloLectura,
                                         p_booLecturasAgrupadas);
        },
        [&](const Fallo& fallo) {
          if (p_booSinMensajes) return;
          reintentar = ui::MsgBox(fallo.Descripcion(), ui::Icono::Advertencia,
                                  ui::Botones::ReintentarCancelar,
                                  "Base de Datos") == ui::Respuesta::Reintentar;
        });
    if (ok) {
      p_Dtb = std::move(abierta);
      return true;
    }
    if (!reintentar) return false;
  }
}

bool clsSGBD::booValidarDisenoBaseDatos(const db::BaseDatosPtr& p_Dtb, Coleccion& p_Diseno) {
  constexpr const char* kTitulo = "Validación del diseño de la base de datos";
  while (p_Diseno.Count() > 0) {
    ColeccionPtr tabla;
    bool paso = false;
    if (!Mostrando(kTitulo, [&] {
          tabla = p_Diseno.Sub(1L);
          // Removed before it is checked, so a failed description is gone too and only those after
          // it stay. The local pointer keeps the entry usable after the removal.
          p_Diseno.Remove(1L);
          paso = booComprobarTabla(p_Dtb, *tabla);
        }))
      return false;
    if (!paso) return false;
  }
  return true;
}

// Reads of TABLA and CAMPOS are not trapped here; a fault in them reaches the caller's Mostrando.
// The field list is emptied as it is checked, and it is the same collection the design entry
// holds, not a copy.
bool clsSGBD::booComprobarTabla(const db::BaseDatosPtr& p_Dtb, const Coleccion& p_Tabla) {
  constexpr const char* kTitulo = "Comprobación del diseño de la Base de Datos";
  std::string nombre = p_Tabla.Texto("TABLA");
  ColeccionPtr campos = p_Tabla.Sub("CAMPOS");

  bool es_tabla = false;
  bool es_consulta = false;
  // Faults are dropped on purpose: with a null handle both lookups stay false and the user sees
  // one "does not exist" box.
  Ignorando([&] { es_tabla = Base(p_Dtb)->ExisteTabla(nombre); });
  if (!es_tabla) Ignorando([&] { es_consulta = Base(p_Dtb)->ExisteConsulta(nombre); });
  if (!es_tabla && !es_consulta) {
    Aviso("No existe la tabla ni la consulta '" + nombre + "' en la base de datos.", kTitulo);
    return false;
  }
  std::string clase = es_tabla ? "Tabla" : "consulta";
  std::vector<std::string> existentes;
  Ignorando([&] { existentes = Base(p_Dtb)->CamposDe(nombre); });

  while (campos->Count() > 0) {
    std::string campo;
    Ignorando([&] { campo = campos->Texto(1L); });
    campos->Remove(1L);
    bool hallado = false;
    // Case is ignored, so "calculo" matches CALCULO. If the field names could not be read the list
    // is empty, and the first field asked for is reported as missing.
    for (const auto& e : existentes)
      hallado = hallado || MayusculasAscii(e) == MayusculasAscii(campo);
    if (!hallado) {
      Aviso("No existe el campo '" + campo + "' en la " + clase + " '" + nombre +
                "' de la base de datos.",
            kTitulo);
      return false;
    }
  }
  return true;
}

bool clsSGBD::booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                             bool p_booMensajeSiDuplicado, const db::BaseDatosPtr& p_Dtb) {
  lngUltimoError = 0;
  strUltimoError.clear();
  strUltimoMotivo.clear();
  return Reaccionando(
      [&] { Base(p_Dtb)->Ejecutar(p_strSQL); },
      [&](const Fallo& fallo) {
        // Recorded before the tests that may return early, so a caller who asked for silence can
        // still learn the cause from booClaveDuplicada.
        lngUltimoError = static_cast<std::int32_t>(fallo.Numero());
        strUltimoError = "Error " + std::to_string(lngUltimoError);
        strUltimoMotivo = fallo.Descripcion();
        if (!p_booMensajeError) return;
        if (!p_booMensajeSiDuplicado && lngUltimoError == kClaveDuplicada) return;
        // The engine's message after the statement tells the
        // user what went wrong, not only its number.
        Aviso(strUltimoError + "\r\n\r\n" + p_strSQL + "\r\n\r\n" + fallo.Descripcion(),
              "Error de grabación en Base de Datos ");
      });
}

bool clsSGBD::booObtenerDatosQuery(const db::BaseDatosPtr& p_Dtb,
                                   const std::string& p_strNombreQuery,
                                   const Coleccion& p_colParametros, Coleccion& p_colResultado) {
  constexpr const char* kTitulo = "booObtenerDatosQuery";
  bool ok = true;
  db::ConsultaPtr consulta;
  db::CursorPtr rst;
  ok &= Mostrando(kTitulo, [&] { consulta = Base(p_Dtb)->AbrirConsulta(p_strNombreQuery); });
  // Done even when the query could not be opened, so old rows are never taken for its result.
  VaciarColeccion(p_colResultado);
  // Testing ok in the condition stops at the first parameter that fails, and also keeps a null
  // consulta from being used.
  for (long i = 1; ok && i <= p_colParametros.Count(); ++i) {
    ok &= Mostrando(kTitulo, [&] {
      ColeccionPtr parametro = p_colParametros.Sub(i);
      consulta->PonerParametro(parametro->Texto("PARAMETRO"), parametro->Texto("VALOR"));
    });
  }
  if (ok) {
    ok &= Mostrando(kTitulo, [&] {
      rst = consulta->AbrirCursor();
      // This return leaves only the trapped step, so the closing below still runs.
      if (rst->NumeroFilas() <= 0) return;
      while (!rst->FinDatos() && !rst->InicioDatos()) {
        auto fila = Coleccion::Nueva();
        for (int c = 0; c < rst->NumeroCampos(); ++c)
          fila->Add(rst->Campo(c).TextoONulo(), rst->NombreCampo(c));
        p_colResultado.Add(fila);
        rst->MoverSiguiente();
      }
    });
  }
  // The cursor is closed before the query it came from. Both are closed after a failure as well,
  // and the null tests cover whatever was never opened.
  if (rst) ok &= Mostrando(kTitulo, [&] { rst->Cerrar(); });
  if (consulta) ok &= Mostrando(kTitulo, [&] { consulta->Cerrar(); });
  return ok;
}

}  // namespace tarvo
