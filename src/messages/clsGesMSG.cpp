#include "messages/clsGesMSG.h"

#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Texto.h"
#include "db/AyudasColeccion.h"
#include "db/CargaConsulta.h"
#include "messages/ClavesMensaje.h"

namespace tarvo {

void clsGesMSG::UsarTablaMensajes(std::string_view p_strIdioma) {
  strTabla = "T_MENSAJES";
  strCampoCodigo = "NDX";
  strCampoCas = "CAS";
  strCampoEus = "EUS";
  strCampoGrupo = "GRP";
  strIdioma = std::string(p_strIdioma);
}

namespace {

// Every message of the table in one ordered query, each text put in its
// place as its row is read: the groups in the order of the query (the
// group column's order, as the distinct groups come), each spelled as its
// first row spells it. Null, without a box, on any fault (a table or
// column that is not there, a message twice): the caller then loads the
// texts the long way, which tells what is wrong.
ColeccionPtr TodosLosMensajes(const db::BaseDatosPtr& p_Dtb, const clsGesMSG& p_Men) {
  ColeccionPtr grupos;
  Ignorando([&] {
    if (!p_Dtb) return;
    // The group column first, so that where it is wrong the query fails as
    // the long way's first query does.
    db::CursorPtr filas = p_Dtb->AbrirCursor(
        "SELECT " + p_Men.strCampoGrupo + "," + p_Men.strCampoCas + "," + p_Men.strCampoEus + "," +
        p_Men.strCampoCodigo + " FROM " + p_Men.strTabla + " ORDER BY " + p_Men.strCampoGrupo +
        ", " + p_Men.strCampoCodigo);
    // The long way reads each text by its column's name: a name that is
    // not the column's own, or two columns of one name, fail it, and so
    // they send the load there.
    const std::string* campos[] = {&p_Men.strCampoGrupo, &p_Men.strCampoCas, &p_Men.strCampoEus,
                                   &p_Men.strCampoCodigo};
    for (int i = 0; i < 4; ++i) {
      const std::string nombre = MayusculasAscii(Recortar(filas->NombreCampo(i)));
      if (nombre != MayusculasAscii(Recortar(*campos[i]))) return;
      for (int j = 0; j < i; ++j) {
        if (nombre == MayusculasAscii(Recortar(filas->NombreCampo(j)))) return;
      }
    }
    auto todos = Coleccion::Nueva();
    ColeccionPtr actual;
    std::string nombre_actual;
    for (; !filas->FinDatos(); filas->MoverSiguiente()) {
      std::string grupo = filas->Campo(0).TextoONulo();
      if (!actual || grupo != nombre_actual) {
        if (todos->Existe(grupo)) {
          actual = todos->Sub(grupo);
        } else {
          actual = Coleccion::Nueva();
          todos->Add(actual, grupo);
        }
        nombre_actual = std::move(grupo);
      }
      auto mensaje = Coleccion::Nueva();
      mensaje->Add(filas->Campo(1).TextoONulo(), "C");
      mensaje->Add(filas->Campo(2).TextoONulo(), "E");
      actual->Add(mensaje, filas->Campo(3).TextoONulo());
    }
    grupos = std::move(todos);
  });
  return grupos;
}

}  // namespace

bool clsGesMSG::booCargarGrupo(const db::BaseDatosPtr& p_Dtb, const std::string& p_strGrupo) {
  if (p_strGrupo.empty()) {
    if (ColeccionPtr todos = TodosLosMensajes(p_Dtb, *this)) {
      colMensajes = std::move(todos);
      return true;
    }
  }
  // Own faults (a duplicate message, a message of no group) show their
  // description in a box without title.
  auto propio = [](auto&& paso) {
    return Reaccionando(paso, [](const Fallo& fallo) {
      ui::MsgBox(fallo.Descripcion(), ui::Icono::Informacion, ui::Botones::Aceptar, "");
    });
  };

  Coleccion filas;
  if (!booBAS_CargarColeccion(p_Dtb, filas,
                              "SELECT DISTINCT " + strCampoGrupo + " FROM " + strTabla, 0))
    return false;
  auto grupos = Coleccion::Nueva();
  bool ok = propio([&] {
    // A group column that tells letter case apart gives one row per
    // spelling of a group; groups compare without regard to case, so those
    // rows name one group, which takes the first spelling.
    for (long i = 1; i <= filas.Count(); ++i) {
      std::string grupo = filas.Sub(i)->Texto(1L);
      if (!grupos->Existe(grupo)) grupos->Add(Coleccion::Nueva(), grupo);
    }
  });
  if (!ok) return false;

  std::string sql = "SELECT " + strCampoCas + "," + strCampoEus + "," + strCampoCodigo + "," +
                    strCampoGrupo + " FROM " + strTabla;
  if (!p_strGrupo.empty()) sql += " WHERE " + strCampoGrupo + " = " + strTextoSQL(p_strGrupo);
  sql += " ORDER BY " + strCampoGrupo + ", " + strCampoCodigo;
  if (!booBAS_CargarColeccion(p_Dtb, filas, sql, 0)) return false;

  // Row values are keyed by their field names, trimmed and upper-cased.
  std::string cas = MayusculasAscii(Recortar(strCampoCas));
  std::string eus = MayusculasAscii(Recortar(strCampoEus));
  std::string codigo = MayusculasAscii(Recortar(strCampoCodigo));
  std::string grupo = MayusculasAscii(Recortar(strCampoGrupo));
  ok = propio([&] {
    for (long i = 1; i <= filas.Count(); ++i) {
      ColeccionPtr fila = filas.Sub(i);
      auto mensaje = Coleccion::Nueva();
      mensaje->Add(fila->Texto(cas), "C");
      mensaje->Add(fila->Texto(eus), "E");
      grupos->Sub(fila->Texto(grupo))->Add(mensaje, fila->Texto(codigo));
    }
  });
  if (!ok) return false;
  colMensajes = grupos;
  return true;
}

void clsGesMSG::CargarMensajes(ui::VentanaEtiquetada& p_Form, const std::string& p_strCodigoCaption,
                               const std::string& p_strGrupo) {
  if (!p_strCodigoCaption.empty())
    Ignorando([&] { p_Form.PonerTitulo(strMensaje(p_strCodigoCaption, p_strGrupo)); });
  int controles = 0;
  Ignorando([&] { controles = p_Form.NumeroControles(); });
  for (int i = 0; i < controles; ++i) {
    Ignorando([&] {
      std::string etiqueta = p_Form.Etiqueta(i);
      if (etiqueta.empty()) return;
      p_Form.PonerTexto(i, strMensaje(etiqueta.substr(1), p_strGrupo));
    });
  }
}

bool clsGesMSG::booBuscarMensaje(const std::string& p_strCodigo, const std::string& p_strGrupo,
                                 std::string& p_strTexto) const {
  std::string texto;
  if (!Ignorando(
          [&] { texto = colMensajes->Sub(p_strGrupo)->Sub(p_strCodigo)->Texto(strIdioma); })) {
    return false;
  }
  p_strTexto = std::move(texto);
  return true;
}

std::string clsGesMSG::strMensaje(const std::string& p_strCodigo, const std::string& p_strGrupo) {
  std::string texto;
  if (booBuscarMensaje(p_strCodigo, p_strGrupo, texto)) return texto;
  ui::MsgBox(
      "No se pudo encontrar el mensaje '" + p_strCodigo + "' en el idioma '" + strIdioma + "'.",
      ui::Icono::Informacion, ui::Botones::Aceptar, kTituloAplicacion);
  return {};
}

std::string Mensaje(const std::string& codigo, const std::string& grupo) {
  return ServidorMensajes()->strMensaje(codigo, grupo);
}

std::string Mensaje(const ClaveMensaje& clave) {
  if (!clave.cas) return Mensaje(clave.codigo, clave.grupo);
  const std::shared_ptr<clsGesMSG> servidor = ServidorMensajes();
  std::string texto;
  if (servidor->booBuscarMensaje(clave.codigo, clave.grupo, texto)) return texto;
  // Language letters compare as the texts' keys do, without regard to case.
  return MayusculasAscii(servidor->strIdioma) == "E" ? clave.eus : clave.cas;
}

std::shared_ptr<clsGesMSG> ServidorMensajes() { return Registrado<clsGesMSG>(claves::kMensajes); }

}  // namespace tarvo
