// The converted statements as an accountant reads them: the balance sheet and
// the profit and loss account of the model, one line per item with its
// number, its description indented by its level and its amount with Spanish
// separators (1.234,50), headings and totals in bold, then the identities of
// the model, each checked: ✓ when it holds, else ✗ with the difference of
// its two sides and both sides. In the run's language. Printed through the print service, as the
// correspondence window prints its list, to any printing back end (a PDF
// file for tarvo-lista-pdf --estados).
//
// The items of the balance sheet are those numbered below 3000 (1xxx assets,
// 2xxx equity and liabilities); from 3000 on, the profit and loss account.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/Identidades.h"
#include "core/Ejecucion.h"
#include "core/Idioma.h"
#include "formula/Importe.h"

namespace tarvo {

class DispositivoImpresion;

namespace util {

// Characters of a printed line (A4 portrait at 8 points).
inline constexpr std::size_t kAnchoEstados = 96;

struct PartidaEstado {
  std::int32_t numero = 0;
  std::string descripcion;         // in the run's language
  std::optional<Importe> importe;  // none: the formula does not compile
};

struct LineaEstado {
  std::string texto;
  bool negrita = false;
  bool pagina_nueva = false;  // printed at the top of a new page
  friend bool operator==(const LineaEstado&, const LineaEstado&) = default;
};

// The depth of a description in its statement, from the way it is numbered:
// "A) " and "TOTAL ..." 0, "A-1) " 1, "I. " 2, "1. " 3, "a) " 4, "a1) " 5.
// Totals ("TOTAL ...", "A.1) RESULTADO ...": capitals after the label) and
// the lettered headings are bold.
int NivelDescripcion(std::string_view descripcion);
bool EsTotal(std::string_view descripcion);

// The lines of both statements and of the identities check.
std::vector<LineaEstado> ComponerEstados(Modelo p_Modelo, Idioma p_Idioma,
                                         const std::string& p_strFicheroSaldos,
                                         const std::vector<PartidaEstado>& p_Partidas,
                                         const std::vector<Identidad>& p_Identidades);

// The title of the print job and of the PDF: the statements' heading and
// the model ("BALANCE DE SITUACIÓN Y CUENTA DE PÉRDIDAS Y GANANCIAS - Modelo
// 200"), in p_Idioma.
std::string TituloEstados(Modelo p_Modelo, Idioma p_Idioma);

// Prints the lines: portrait, 8 points, bold where marked.
void ImprimirEstados(const std::vector<LineaEstado>& p_Lineas, Idioma idioma,
                     DispositivoImpresion& p_Dispositivo);

// After the start-up: reads the balance file as the conversion does,
// evaluates every formula of the model, reads its identities and prints the
// statements to p_Dispositivo. The exit status: 0 when everything was
// printed and every identity holds, 1 when an identity does not hold or a
// formula does not compile (it is still printed), 2 when nothing could be
// printed; the reason is then in strError (a model without items, or items
// that cannot be read whole: LeerPartidasModelo's).
int PrepararEImprimirEstados(const Ejecucion& p_Ejecucion, DispositivoImpresion& p_Dispositivo,
                             std::string& strError);

}  // namespace util
}  // namespace tarvo
