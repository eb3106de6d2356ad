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
std::shared_ptr<TablaMensajes> TodosLosMensajes(const db::BaseDatosPtr& p_Dtb,
                                                const clsGesMSG& p_Men) {
  std::shared_ptr<TablaMensajes> grupos;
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
    auto todos = std::make_shared<TablaMensajes>();
    std::size_t actual = 0;
    std::string nombre_actual;
    for (bool primera = true; !filas->FinDatos(); filas->MoverSiguiente(), primera = false) {
      std::string grupo = filas->Campo(0).TextoONulo();
      if (primera || grupo != nombre_actual) {
        actual = todos->Grupo(grupo);
        nombre_actual = std::move(grupo);
      }
      todos->Anadir(actual, filas->Campo(3).TextoONulo(),
                    {filas->Campo(1).TextoONulo(), filas->Campo(2).TextoONulo()});
    }
    grupos = std::move(todos);
  });
  return grupos;
}

}  // namespace

bool clsGesMSG::booCargarGrupo(const db::BaseDatosPtr& p_Dtb, const std::string& p_strGrupo) {
  if (p_strGrupo.empty()) {
    if (std::shared_ptr<TablaMensajes> todos = TodosLosMensajes(p_Dtb, *this)) {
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
  auto grupos = std::make_shared<TablaMensajes>();
  bool ok = propio([&] {
    // A group column that tells letter case apart gives one row per
    // spelling of a group; groups compare without regard to case, so those
    // rows name one group, which takes the first spelling.
    for (long i = 1; i <= filas.Count(); ++i) {
      grupos->Grupo(filas.Sub(i)->Texto(1L));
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
      TablaMensajes::Textos textos{fila->Texto(cas), fila->Texto(eus)};
      grupos->Anadir(fila->Texto(grupo), fila->Texto(codigo), std::move(textos));
    }
  });
  if (!ok) return false;
  colMensajes = std::move(grupos);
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

bool clsGesMSG::booBuscarMensaje(std::string_view p_strCodigo, std::string_view p_strGrupo,
                                 std::string& p_strTexto) const {
  if (!colMensajes) return false;
  const TablaMensajes::Textos* textos = colMensajes->Buscar(p_strGrupo, p_strCodigo);
  if (textos == nullptr) return false;
  if (IgualesSinMayusculas(strIdioma, "C")) {
    p_strTexto = textos->cas;
  } else if (IgualesSinMayusculas(strIdioma, "E")) {
    p_strTexto = textos->eus;
  } else {
    return false;
  }
  return true;
}

std::string clsGesMSG::strMensaje(const std::string& p_strCodigo, const std::string& p_strGrupo) {
  std::string texto;
  if (booBuscarMensaje(p_strCodigo, p_strGrupo, texto)) return texto;
  // In Castilian the text a caller knows, then the group the message lacks
  // in; in Basque the same in Basque.
  const std::string texto_caja =
      strIdioma == "E"
          ? "Ez da aurkitu '" + p_strCodigo + "' mezua '" + strIdioma +
                "' hizkuntzan. Mezuen taulako " + p_strGrupo + " taldean falta da."
          : "No se pudo encontrar el mensaje '" + p_strCodigo + "' en el idioma '" + strIdioma +
                "'. Falta en el grupo " + p_strGrupo + " de la tabla de mensajes.";
  ui::MsgBox(texto_caja, ui::Icono::Informacion, ui::Botones::Aceptar, kTituloAplicacion);
  return {};
}

std::string Mensaje(const std::string& codigo, const std::string& grupo) {
  return ServidorMensajes()->strMensaje(codigo, grupo);
}

std::string Mensaje(const ClaveMensaje& clave) {
  const std::shared_ptr<clsGesMSG> servidor = ServidorMensajes();
  std::string texto;
  if (servidor->booBuscarMensaje(clave.codigo, clave.grupo, texto)) return texto;
  // A message without a text of its own shows the missing message's box.
  if (!clave.cas) return servidor->strMensaje(clave.codigo, clave.grupo);
  // Language letters compare as the texts' keys do, without regard to case.
  return MayusculasAscii(servidor->strIdioma) == "E" ? clave.eus : clave.cas;
}

std::shared_ptr<clsGesMSG> ServidorMensajes() { return Registrado<clsGesMSG>(claves::kMensajes); }

}  // namespace tarvo
