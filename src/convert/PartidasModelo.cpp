#include "convert/PartidasModelo.h"

#include <algorithm>
#include <iterator>

#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Bilingue.h"
#include "db/clsInterfazDAO.h"
#include "messages/ClavesMensaje.h"

namespace tarvo {

namespace {

// The item numbers the index of (MODELO, PARTIDA) gives for the model: the
// condition on MODELO is answered by the index when there is one.
std::string ConsultaIndice(Modelo p_Modelo) {
  return "SELECT PARTIDA FROM CORRESPONDENCIA WHERE MODELO=" + Codigo(p_Modelo) +
         " ORDER BY PARTIDA";
}

// Every PARTIDA of a cursor, as text (PARTIDA is never NULL in a sound table;
// a NULL reads as "").
std::vector<std::string> NumerosDe(db::Cursor& p_Filas) {
  std::vector<std::string> numeros;
  for (; !p_Filas.FinDatos(); p_Filas.MoverSiguiente()) {
    numeros.push_back(p_Filas.Campo("PARTIDA").TextoONulo());
  }
  return numeros;
}

// Why the rows read are not the model's; "" when they are. `p_Tabla` holds the
// table's item numbers in item order, `p_Indice` the index's.
std::string MotivoDanada(Modelo p_Modelo, const std::vector<std::string>& p_Tabla,
                         std::vector<std::string> p_Indice) {
  for (std::size_t i = 1; i < p_Tabla.size(); ++i) {
    if (p_Tabla[i] != p_Tabla[i - 1]) continue;
    return Traducir({"La base de datos de escritura está dañada: el modelo ",
                     "Idazketa-datu-basea hondatuta dago: "}) +
           Codigo(p_Modelo) +
           Traducir({" tiene más de una vez la partida ",
                     " ereduak behin baino gehiagotan du partida hau: "}) +
           p_Tabla[i];
  }
  if (p_Indice == p_Tabla) return {};
  std::vector<std::string> tabla = p_Tabla;
  std::sort(tabla.begin(), tabla.end());
  std::sort(p_Indice.begin(), p_Indice.end());
  std::vector<std::string> comunes;
  std::set_intersection(tabla.begin(), tabla.end(), p_Indice.begin(), p_Indice.end(),
                        std::back_inserter(comunes));
  return Mensaje(mensajes::kPgcBaseDanada) + " " + Codigo(p_Modelo) + " (" +
         std::to_string(comunes.size()) + " / " + std::to_string(tabla.size()) + ")";
}

}  // namespace

std::string ConsultaPartidasModelo(Modelo p_Modelo) {
  // NOT INDEXED: a full scan of the table, whatever its index holds.
  return "SELECT CONTADOR, MODELO, PARTIDA, DES_CAS, DES_EUS, CALCULO FROM CORRESPONDENCIA NOT "
         "INDEXED WHERE MODELO=" +
         Codigo(p_Modelo) + " ORDER BY PARTIDA";
}

bool booLeerPartidasModelo(Modelo p_Modelo, std::vector<PartidaModelo>& p_Partidas,
                           std::string& strError) {
  strError.clear();
  p_Partidas.clear();
  // Opens one query; null with the reason when it fails.
  auto abrir = [&](const std::string& consulta) {
    db::CursorPtr filas;
    Ignorando([&] { filas = BaseEscritura()->ObtenerRecordSet(consulta); });
    if (!filas) strError = "Error al realizar la consulta '" + consulta + "'";
    return filas;
  };

  std::vector<PartidaModelo> leidas;
  std::vector<std::string> tabla;
  db::CursorPtr filas = abrir(ConsultaPartidasModelo(p_Modelo));
  if (!filas || !Describiendo(strError, [&] {
        for (; !filas->FinDatos(); filas->MoverSiguiente()) {
          leidas.push_back({filas->Campo("CONTADOR"), filas->Campo("MODELO"),
                            filas->Campo("PARTIDA"), filas->Campo("DES_CAS"),
                            filas->Campo("DES_EUS"), filas->Campo("CALCULO")});
          tabla.push_back(leidas.back().partida.TextoONulo());
        }
        filas->Cerrar();
      })) {
    return false;
  }

  std::vector<std::string> indice;
  filas = abrir(ConsultaIndice(p_Modelo));
  if (!filas || !Describiendo(strError, [&] {
        indice = NumerosDe(*filas);
        filas->Cerrar();
      })) {
    return false;
  }

  strError = MotivoDanada(p_Modelo, tabla, std::move(indice));
  if (!strError.empty()) return false;
  p_Partidas = std::move(leidas);
  return true;
}

std::string MotivoModeloSinPartidas(Modelo p_Modelo) {
  return Mensaje(mensajes::kPgcModeloSinPartidas) + " " + Codigo(p_Modelo);
}

}  // namespace tarvo
