// The reports of tarvo-util as text, in the language of Textos.h: what each
// subcommand prints on standard output. Pure: they only format what the
// trace, the balance and the review found. Amounts are written as the
// program writes them (the user's regional settings).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Modelo.h"
#include "maintenance/Balance.h"
#include "maintenance/Naturaleza.h"
#include "maintenance/Revision.h"
#include "maintenance/Textos.h"
#include "maintenance/Traza.h"

namespace tarvo {
class clsMaestro;
struct ResultadoComprobacion;
}  // namespace tarvo

namespace tarvo::util {

// explicar: the item, its formula, every term and operand with the balance
// line read for it, what sign normalisation did and its value; the amount and
// the result line the conversion writes.
std::string InformeExplicacion(std::int32_t p_lngPartida, const std::string& p_strDescripcion,
                               Modelo p_Modelo, const Balance& p_Balance,
                               const clsMaestro& p_Maestro, const Traza& p_Traza);

// explicar on a balance file the conversion refuses: the line and the reason.
std::string InformeRechazo(const Balance& p_Balance, const LineaBalance& p_Linea);

// revisar: every kind of finding under its heading ("ninguna" when there is
// none), and the verdict.
std::string InformeRevision(const Balance& p_Balance, const Revision& p_Revision,
                            const TablaNaturaleza& p_Naturaleza);

// cuenta: one line per operand that reads the account, one of its parents or
// one of its children.
struct PartidaBuscada {
  std::int32_t partida;
  std::string descripcion;
  Traza traza;
};
// The relation of an operand's account to the account looked for: "" when
// none, else kMisma, kSuperior (the operand reads a parent) or kInferior.
const Texto* Relacion(std::int32_t p_lngBuscada, std::int32_t p_lngOperando);
// The sign an account's operand has in the item: "+" or "-" through the
// brackets around it when all are added or subtracted; else the operand's
// own operation.
char SignoEnPartida(std::string_view p_strCamino, char p_chrOperacion);
std::string InformeCuenta(std::int32_t p_lngCuenta, Modelo p_Modelo,
                          const std::vector<PartidaBuscada>& p_Partidas);

// comprobar: the faulty formulas as the window lists them, each with its
// fault and position, and the window's summary text.
std::string InformeComprobacion(Modelo p_Modelo, const ResultadoComprobacion& p_Resultado,
                                const std::vector<std::string>& p_NoValidas,
                                const std::string& p_strNoValida);

}  // namespace tarvo::util
