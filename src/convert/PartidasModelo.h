// The items of a model as the write database holds them (table
// CORRESPONDENCIA: CONTADOR, MODELO, DES_CAS, DES_EUS, PARTIDA, CALCULO),
// read by one function for every reader: the conversion, the window's grid
// and its check, the printed list, the statements and the maintainer's tool.
// It owns the query, the order (by item number) and the check that the rows
// read are the model's, so that no reader can publish a result, a list or a
// statement from a damaged database.
//
// The check: the rows are read by a full scan of the table, which no damaged
// index can alter, and compared with what the index of (MODELO, PARTIDA)
// gives for the model: the same item numbers, each once. An index that lost
// rows, or that names a row of another model under this one, keeps the count
// or not, but gives other numbers; a database without the unique index may
// hold one item twice. Both are refused with the reason, in the run's
// language.
#pragma once

#include <string>
#include <vector>

#include "core/Idioma.h"
#include "core/Modelo.h"
#include "db/BaseDatos.h"

namespace tarvo {

// One item, every field as the database gives it (NULL kept apart).
struct PartidaModelo {
  db::ValorCampo contador;
  db::ValorCampo modelo;
  db::ValorCampo partida;
  db::ValorCampo des_cas;
  db::ValorCampo des_eus;
  db::ValorCampo calculo;

  // DES_EUS for Basque, else DES_CAS.
  const db::ValorCampo& Descripcion(Idioma idioma) const {
    return idioma == Idioma::Euskera ? des_eus : des_cas;
  }
};

// The query the items are read with. The model is written as its number, so
// no text reaches the query.
std::string ConsultaPartidasModelo(Modelo modelo);

// Every item of model `modelo` in the write database ("BDE"), in item order,
// into `partidas`. A model without items is read as none (true): a window
// shows it empty; whatever makes a result of the items refuses it with
// MotivoModeloSinPartidas.
// False, `partidas` empty and `error` =
//   "Error al realizar la consulta '" + query + "'" when the rows cannot be
//   read (after the database layer's own box);
//   F_PGC 41 + " " + model + " (found / held)" when the index gives other
//   item numbers than the table holds: "found" is how many of the table's
//   items the index gives;
//   the reason, in the run's language, naming the model and the item, when
//   the table holds an item twice;
//   the fault's description for anything else.
// The two reads are two statements: rows that change in between give a
// refusal, never another model's rows.
bool LeerPartidasModelo(Modelo modelo, std::vector<PartidaModelo>& partidas, std::string& error);

// The same from an open database (a caller's own connection, inside its
// transaction), with no box of the database layer's own: a query that fails
// gives "Error al realizar la consulta '…'" and, on the next line, the
// fault's description.
bool LeerPartidasModelo(db::BaseDatos& base, Modelo modelo, std::vector<PartidaModelo>& partidas,
                        std::string& error);

// The number of the fault raised by a reader that raises rather than
// answers, with the reason of LeerPartidasModelo: SQLite's for a damaged
// database ("database disk image is malformed").
inline constexpr long kFalloPartidasIlegibles = 11;

// F_PGC 40 + " " + model: the reason a model without items has no result.
std::string MotivoModeloSinPartidas(Modelo modelo);

}  // namespace tarvo
