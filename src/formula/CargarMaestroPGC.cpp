#include "formula/CargarMaestroPGC.h"

#include <string>

#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Texto.h"
#include "db/clsInterfazDAO.h"
#include "ui/Mostrando.h"

namespace tarvo {

bool booCargarMaestroPGC(clsMaestro& p_Maestro, Modelo p_Modelo) {
  constexpr const char* kTitulo = "Funciones generales de colecciones:booCargarMaestroPGC";
  // The model is a number, so the query text cannot be altered by it.
  const std::string sql =
      "SELECT PARTIDA,SIGNO FROM  [MAESTRO PGC] WHERE MODELO=" + Codigo(p_Modelo) +
      " ORDER BY PARTIDA";
  bool correcto = true;
  db::CursorPtr filas;
  if (!Mostrando(kTitulo, [&] {
        const db::BaseDatosPtr& base = BaseEscritura()->dtbDataBase();
        if (!base) throw Fallo::SinObjeto();
        filas = base->AbrirCursor(sql);
        // The columns by their place in the query: PARTIDA, then SIGNO.
        while (!filas->FinDatos()) {
          std::int32_t partida = filas->Campo(0).Entero32();
          bool signo = MayusculasAscii(Recortar(filas->Campo(1).TextoONulo())) == "S";
          if (!p_Maestro.booAddPartida(partida, "", "CUR", signo)) {
            correcto = false;
            return;
          }
          filas->MoverSiguiente();
        }
      })) {
    correcto = false;
  }
  if (filas && !Mostrando(kTitulo, [&] { filas->Cerrar(); })) correcto = false;
  return correcto;
}

}  // namespace tarvo
