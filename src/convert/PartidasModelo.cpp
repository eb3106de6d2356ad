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

// Every PARTIDA of a cursor (PARTIDA is never NULL in a sound table).
std::vector<db::ValorCampo> NumerosDe(db::Cursor& filas) {
  std::vector<db::ValorCampo> numeros;
  numeros.reserve(static_cast<std::size_t>(filas.NumeroFilas()));
  int partida = -1;  // the field's position, found on the first row
  for (; !filas.FinDatos(); filas.MoverSiguiente()) {
    if (partida < 0) partida = filas.IndiceCampo("PARTIDA");
    numeros.push_back(filas.SacarCampo(partida));
  }
  return numeros;
}

// The item numbers as text (a NULL reads as "").
std::vector<std::string> Textos(const std::vector<db::ValorCampo>& numeros) {
  std::vector<std::string> textos;
  textos.reserve(numeros.size());
  for (const db::ValorCampo& numero : numeros) textos.push_back(numero.TextoONulo());
  return textos;
}

// True when both lists are the same whole numbers, each once, as those of a
// sound database are: then the texts compare alike, and need not be made.
bool MismosEnterosUnaVez(const std::vector<PartidaModelo>& leidas,
                         const std::vector<db::ValorCampo>& indice) {
  if (leidas.size() != indice.size()) return false;
  for (std::size_t i = 0; i < leidas.size(); ++i) {
    const db::ValorCampo& leida = leidas[i].partida;
    if (leida.tipo() != db::ValorCampo::Tipo::Entero ||
        indice[i].tipo() != db::ValorCampo::Tipo::Entero || leida.entero() != indice[i].entero())
      return false;
    if (i > 0 && leida.entero() == leidas[i - 1].partida.entero()) return false;
  }
  return true;
}

// Why the rows read are not the model's; "" when they are. `leidas` holds the
// table's rows in item order, `numeros_indice` the index's item numbers.
// The numbers compare as their texts.
std::string MotivoDanada(Modelo modelo, const std::vector<PartidaModelo>& leidas,
                         const std::vector<db::ValorCampo>& numeros_indice) {
  if (MismosEnterosUnaVez(leidas, numeros_indice)) return {};
  std::vector<std::string> tabla_leida;
  tabla_leida.reserve(leidas.size());
  for (const PartidaModelo& leida : leidas) tabla_leida.push_back(leida.partida.TextoONulo());
  std::vector<std::string> indice = Textos(numeros_indice);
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

// The fields of an item's row, in the order they are read.
constexpr const char* kCamposPartida[] = {"CONTADOR", "MODELO",  "PARTIDA",
                                          "DES_CAS",  "DES_EUS", "CALCULO"};

// The reading and its check; `abrir` opens one query, or gives null with the
// reason in `error`.
template <class Abrir>
bool Leer(Abrir&& abrir, Modelo modelo, std::vector<PartidaModelo>& partidas, std::string& error) {
  error.clear();
  partidas.clear();
  std::vector<PartidaModelo> leidas;
  db::CursorPtr filas = abrir(ConsultaPartidasModelo(modelo));
  if (!filas || !Describiendo(error, [&] {
        leidas.reserve(static_cast<std::size_t>(filas->NumeroFilas()));
        // The fields' positions, found on the first row; each value is taken
        // out of the cursor, which is read once.
        int c[std::size(kCamposPartida)];
        bool hallados = false;
        for (; !filas->FinDatos(); filas->MoverSiguiente()) {
          if (!hallados) {
            for (std::size_t i = 0; i < std::size(kCamposPartida); ++i)
              c[i] = filas->IndiceCampo(kCamposPartida[i]);
            hallados = true;
          }
          leidas.push_back({filas->SacarCampo(c[0]), filas->SacarCampo(c[1]),
                            filas->SacarCampo(c[2]), filas->SacarCampo(c[3]),
                            filas->SacarCampo(c[4]), filas->SacarCampo(c[5])});
        }
        filas->Cerrar();
      })) {
    return false;
  }

  std::vector<db::ValorCampo> indice;
  filas = abrir(ConsultaIndice(modelo));
  if (!filas || !Describiendo(error, [&] {
        indice = NumerosDe(*filas);
        filas->Cerrar();
      })) {
    return false;
  }

  error = MotivoDanada(modelo, leidas, indice);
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

// A query on the items that failed: in Castilian the text a caller knows,
// with the query, then what it means for the user; in Basque only that,
// without the SQL.
std::string ConsultaFallida(const std::string& consulta, Modelo modelo) {
  if (IdiomaDeLosTextos() == Idioma::Euskera) {
    return "Ezin izan dira " + Codigo(modelo) +
           " ereduaren partidak irakurri idazketa-datu-basetik";
  }
  return "Error al realizar la consulta '" + consulta +
         "': no se han podido leer las partidas del modelo " + Codigo(modelo) +
         " de la base de datos de escritura";
}

bool LeerPartidasModelo(Modelo modelo, std::vector<PartidaModelo>& partidas, std::string& error) {
  return Leer(
      [&](const std::string& consulta) {
        db::CursorPtr filas;
        Ignorando([&] { filas = BaseEscritura()->ObtenerRecordSet(consulta); });
        if (!filas) error = ConsultaFallida(consulta, modelo);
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
          error = ConsultaFallida(consulta, modelo) + "\r\n" + motivo;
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
