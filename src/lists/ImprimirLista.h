// The printed item list of the correspondence window: every item of a model
// (description, item number, formula) in fixed-width columns of 75, 8 and 117
// characters, 200 in all, in landscape at 7 points, below a page head that
// is repeated on every page; its title line ends with the model and the page
// number among all ("Modelo 200   Página 2 de 4"). A page holds 60 lines
// below its head, the first one 59, an item's lines never split across
// pages: with one line an item, the first page holds items 1 to 59, every
// further page 60 (60 to 119, 120 to 179, ...). A formula longer than its
// field goes on on the item's next lines, under the formula column, each
// line ending where the formula box on screen ends one: before an operator
// or an open bracket, after a close bracket or at a blank, so that an
// account number is never cut in two.
//
// The items are the window's records (1-based, each holding CONTADOR, MODELO,
// the description, PARTIDA and CALCULO as values 1 to 5), so the list prints
// what the grid shows; a caller without a window reads them the same way
// (LeerPartidas).
//
// Faults are shown in an information box titled "F_PGC:ImprimirLista" or
// "F_PGC:strLinea" and the printing goes on with its next step. With no printer
// installed nothing is printed and nothing is shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/PartidasModelo.h"
#include "core/Coleccion.h"
#include "core/Idioma.h"
#include "core/Modelo.h"

namespace tarvo {

class DispositivoImpresion;

// The widths of the three fields of a printed line, and the page's share.
inline constexpr std::int16_t kAnchoDescripcion = 75;
inline constexpr std::int16_t kAnchoPartida = 8;
inline constexpr std::int16_t kAnchoFormula = 117;
inline constexpr std::int16_t kAnchoLineaLista = 200;
inline constexpr long kPartidasPorPagina = 60;
inline constexpr std::int16_t kTamanoLetraLista = 7;

// The values of an item record.
inline constexpr int kValorContador = 1;
inline constexpr int kValorModelo = 2;
inline constexpr int kValorDescripcion = 3;
inline constexpr int kValorPartida = 4;
inline constexpr int kValorFormula = 5;

// The texts of the page head: the title (the window's banner, printed in
// bold) and the titles of the description, item and formula columns.
struct CabeceraLista {
  std::string titulo;
  std::array<std::string, 3> columnas;
};

// The page head from the message server: banner "F_PGC" "10" and column
// titles "2", "3" and "4", in the run's language.
CabeceraLista CabeceraDeMensajes();

// The title of the print job and of the PDF: the page head's title (the
// window's caption), " - " and the model.
std::string TituloLista(const CabeceraLista& p_Cabecera, Modelo p_Modelo);

// One field of a printed line: value p_intValor of record p_lngRegistro, as
// text. With p_booAcortar, a value longer than the width once the blanks
// around it are removed becomes its first width - 4 characters and "...".
// Then padded on the right with blanks to the width, or cut to it.
std::string strLinea(const Coleccion& p_colDatos, long p_lngRegistro, int p_intValor,
                     std::int16_t p_intAncho, bool p_booAcortar);

// The whole line of record p_lngRegistro: description, item and formula.
std::string strLineaPartida(const Coleccion& p_colDatos, long p_lngRegistro);

// Whether a formula's printed line may end before its character at `i` (0 <
// i < size): before an operator (+ - * /) or an open bracket, after a close
// bracket, at a blank.
bool CortePermitidoFormula(std::string_view formula, std::size_t i);

// The formula in pieces of at most `ancho` characters, each ending at the
// last place CortePermitidoFormula allows; only a run longer than a whole
// piece is cut where the piece ends. A blank where it breaks starts no piece.
std::vector<std::string> PartirFormula(std::string_view formula, std::size_t ancho);

// The page head's title line: the title, and `p_strPagina` ending at
// character 200 (three blanks after a title too long for that).
std::string TituloConPagina(const std::string& p_strTitulo, const std::string& p_strPagina);

// Every printed line of record p_lngRegistro: its item line, then, for a
// formula longer than its 117-character field, the rest of the formula under
// the formula column (83 blanks in front), in pieces of PartirFormula, so
// the list shows every formula whole.
std::vector<std::string> LineasPartida(const Coleccion& p_colDatos, long p_lngRegistro);

// The column head line: the three titles fitted to 75, 8 and 117.
std::string strCabeceraColumnas(const std::array<std::string, 3>& p_Columnas);

// Prints the list of p_colDatos on the current printer of p_Dispositivo, with
// the print service on line, in landscape, at 7 points; `idioma` is the
// run's language, for the service's own message.
void ImprimirLista(const Coleccion& p_colDatos, const CabeceraLista& p_Cabecera, Idioma idioma,
                   DispositivoImpresion& p_Dispositivo);

// The item records of a model as the correspondence window shows them, in
// item order: CONTADOR, MODELO, the description in `idioma` (DES_EUS for
// Basque, else DES_CAS), PARTIDA, CALCULO, each as text without its outer
// blanks, NULL as "".
ColeccionPtr RegistrosPartidas(const std::vector<PartidaModelo>& partidas, Idioma idioma);

// The same records read from the write database (LeerPartidasModelo).
// Null with the reason in `error` when the items cannot be read whole.
ColeccionPtr LeerPartidas(Modelo modelo, Idioma idioma, std::string& error);

}  // namespace tarvo
