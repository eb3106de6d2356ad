/*
 * Reads a model's accounts, joins them into the text of a box and shows it. The read, the
 * composition and the box each run in a Mostrando step of their own, so a read that faults before
 * any row arrives leaves datos empty and the second step still gives the no-account message.
 */
#include "lists/ListaSigno.h"

#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "db/clsInterfazDAO.h"
#include "lists/Caracteres.h"
#include "messages/ClavesMensaje.h"
#include "ui/Interfaz.h"
#include "ui/Mostrando.h"

namespace tarvo {

namespace {

constexpr const char* kTituloLista = "F_PGC:ListaPartidasConSigno";

}  // namespace

std::string strTextoPartidasConSigno(Modelo p_Modelo) {
  auto datos = Coleccion::Nueva();
  Mostrando(kTituloLista, [&] {
    BaseEscritura()->booRecuperarDatosSQL(
        "SELECT PARTIDA FROM [MAESTRO PGC] WHERE MODELO=" + Codigo(p_Modelo), *datos);
  });
  std::string texto;
  Mostrando(kTituloLista, [&] {
    if (datos->Count() > 0) {
      std::string lista;
      for (long i = 1; i <= datos->Count(); ++i) {
        // No comma goes before the first account: 129 and 4300 give "129,4300".
        if (i > 1) lista += ",";
        lista += datos->Sub(i)->Texto(1);
      }
      texto = Mensaje(mensajes::kPgcCabeceraListaSigno) + "\n\r" + lista;
    } else {
      texto = Mensaje(mensajes::kPgcSinCuentasSigno);
    }
  });
  return texto;
}

void ListaPartidasConSigno(Modelo p_Modelo) {
  const std::string texto = strTextoPartidasConSigno(p_Modelo);
  Mostrando(kTituloLista,
            [&] { ui::MsgBox(texto, ui::Icono::Informacion, ui::Botones::Aceptar, "Zelveria"); });
}

}  // namespace tarvo
