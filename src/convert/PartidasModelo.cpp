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
std::string ConsultaIndice(Modelo modelo) {
  return "SELECT PARTIDA FROM CORRESPONDENCIA WHERE MODELO=" + Codigo(modelo) + " ORDER BY PARTIDA";
}

// Every PARTIDA of a cursor, as text (PARTIDA is never NULL in a sound table;
// a NULL reads as "").
std::vector<std::string> NumerosDe(db::Cursor& filas) {
  std::vector<std::string> numeros;
  for (; !filas.FinDatos(); filas.MoverSiguiente()) {
    numeros.push_back(filas.Campo("PARTIDA").TextoONulo());
  }
  return numeros;
}

// Why the rows read are not the model's; "" when they are. `tabla_leida` holds the
// table's item numbers in item order, `indice` the index's.
std::string MotivoDanada(Modelo modelo, const std::vector<std::string>& tabla_leida,
                         std::vector<std::string> indice) {
  for (std::size_t i = 1; i < tabla_leida.size(); ++i) {
    if (tabla_leida[i] != tabla_leida[i - 1]) continue;
    return Traducir({"La base de datos de escritura está dañada: el modelo ",
                     "Idazketa-datu-basea hondatuta dago: "}) +
           Codigo(modelo) +
           Traducir({" tiene más de una vez la partida ",
                     " ereduak behin baino gehiagotan du partida hau: "}) +
           tabla_leida[i];
  }
  if (indice == tabla_leida) return {};
  std::vector<std::string> tabla = tabla_leida;
  std::sort(tabla.begin(), tabla.end());
  std::sort(indice.begin(), indice.end());
  std::vector<std::string> comunes;
  std::set_intersection(tabla.begin(), tabla.end(), indice.begin(), indice.end(),
                        std::back_inserter(comunes));
  return Mensaje(mensajes::kPgcBaseDanada) + " " + Codigo(modelo) + " (" +
         std::to_string(comunes.size()) + " / " + std::to_string(tabla.size()) + ")";
}

// The reading and its check; `abrir` opens one query, or gives null with the
// reason in `error`.
template <class Abrir>
bool Leer(Abrir&& abrir, Modelo modelo, std::vector<PartidaModelo>& partidas, std::string& error) {
  error.clear();
  partidas.clear();
  std::vector<PartidaModelo> leidas;
  std::vector<std::string> tabla;
  db::CursorPtr filas = abrir(ConsultaPartidasModelo(modelo));
  if (!filas || !Describiendo(error, [&] {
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
  filas = abrir(ConsultaIndice(modelo));
  if (!filas || !Describiendo(error, [&] {
        indice = NumerosDe(*filas);
        filas->Cerrar();
      })) {
    return false;
  }

  error = MotivoDanada(modelo, tabla, std::move(indice));
  if (!error.empty()) return false;
  partidas = std::move(leidas);
  return true;
}

}  // namespace

std::string ConsultaPartidasModelo(Modelo modelo) {
  // NOT INDEXED: a full scan of the table, whatever its index holds.
  return "SELECT CONTADOR, MODELO, PARTIDA, DES_CAS, DES_EUS, CALCULO FROM CORRESPONDENCIA NOT "
         "INDEXED WHERE MODELO=" +
         Codigo(modelo) + " ORDER BY PARTIDA";
}

bool LeerPartidasModelo(Modelo modelo, std::vector<PartidaModelo>& partidas, std::string& error) {
  return Leer(
      [&](const std::string& consulta) {
        db::CursorPtr filas;
        Ignorando([&] { filas = BaseEscritura()->ObtenerRecordSet(consulta); });
        if (!filas) error = "Error al realizar la consulta '" + consulta + "'";
        return filas;
      },
      modelo, partidas, error);
}

bool LeerPartidasModelo(db::BaseDatos& base, Modelo modelo, std::vector<PartidaModelo>& partidas,
                        std::string& error) {
  return Leer(
      [&](const std::string& consulta) {
        db::CursorPtr filas;
        std::string motivo;
        if (!Describiendo(motivo, [&] { filas = base.AbrirCursor(consulta); })) {
          error = "Error al realizar la consulta '" + consulta + "'\r\n" + motivo;
          filas.reset();
        }
        return filas;
      },
      modelo, partidas, error);
}

std::string MotivoModeloSinPartidas(Modelo modelo) {
  return Mensaje(mensajes::kPgcModeloSinPartidas) + " " + Codigo(modelo);
}

}  // namespace tarvo
