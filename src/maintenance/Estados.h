// The converted statements as an accountant reads them, laid out as the
// annual accounts' models are: a header that names the company, its tax
// number, the fiscal year and its closing date, the currency and the date
// printed; the balance sheet (ACTIVO, then PATRIMONIO NETO Y PASIVO on a page
// of its own) and the profit and loss account, one line per item with its
// box, its description indented by its level and its amounts with Spanish
// separators (1.234,50), negatives in brackets ((1.234,50)), the previous
// year beside the year when its balance file is given; lines without an
// amount in either year left out; headings and totals in bold, totals under
// a rule; then the identities of the model checked, the ones that do not
// hold first with their difference and both sides. In the run's language.
// Printed through the print service, as the correspondence window prints its
// list, to any printing back end (a PDF file for tarvo-lista-pdf --estados).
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
#include "print/Maqueta.h"

namespace tarvo {

class DispositivoImpresion;

namespace util {

struct PartidaEstado {
  std::int32_t numero = 0;
  std::string descripcion;          // in the run's language
  std::optional<Importe> importe;   // none: the formula does not compile
  std::optional<Importe> anterior;  // the previous year's, when there is one
};

// The depth of a description in its statement, from the way it is numbered:
// "A) " and "TOTAL ..." 0, "A-1) " 1, "I. " 2, "1. " 3, "a) " 4, "a1) " 5.
// Totals ("TOTAL ...", "A.1) RESULTADO ...", and "A) RESULTADO ... (1 + 2)":
// capitals after the label, with the sum in brackets for a lone letter) and
// the lettered lines are bold; a total has a rule over its amounts.
int NivelDescripcion(std::string_view descripcion);
bool EsTotal(std::string_view descripcion);
// A lettered line of the profit and loss account that is not a total
// ("A) OPERACIONES CONTINUADAS"): a heading, printed without amounts.
bool EsEncabezadoPerdidas(std::string_view descripcion);

// What the statements' header says, each part only when known.
struct DatosEstados {
  std::string empresa;    // the company's name
  std::string nif;        // its tax identification number
  std::string ejercicio;  // the fiscal year, four digits
  std::string cierre;     // the closing date, day, month and year (validated)
  std::string impreso;    // the date printed
  std::string saldos;     // the balance file
  std::string anterior;   // the previous year's balance file; "": no previous year
  bool todas = false;     // lines without an amount in either year printed too
};

// The options of estados after the subcommand (and of tarvo-lista-pdf
// --estados), which take the place of the parameter file's optional keys.
struct OpcionesEstados {
  std::string anterior;  // --anterior FILE
  bool todas = false;    // --todas
  std::optional<std::string> empresa, nif, ejercicio, cierre;
};

// Whether the word is an option of estados: 0 not one, 1 one without a value
// (--todas), 2 one with a value, given after "=" or as the next word.
int TipoOpcionEstados(std::string_view palabra);
// Takes the option (its name up to any "=") with its value; false, with the
// reason, for an option that is not one of estados.
bool booOpcionEstados(std::string_view nombre, const std::string& valor, OpcionesEstados& opciones,
                      std::string& strError);

// The closing date as day/month/year, from "DD/MM/AAAA" or "AAAA-MM-DD";
// none when it is no date.
std::optional<std::string> FechaCierre(std::string_view texto);

// The document of both statements and of the identities check (see
// print/Maqueta.h): a header block, the assets, the equity and liabilities
// and the profit and loss account each from a page of its own, with the
// item's box, its description indented by level, the notes column and the
// year's amounts (the previous year's beside them when there is one), and
// the identities checked in the end.
Maqueta ComponerEstados(Modelo p_Modelo, Idioma p_Idioma, const DatosEstados& p_Datos,
                        const std::vector<PartidaEstado>& p_Partidas,
                        const std::vector<Identidad>& p_Identidades);

// The title of the print job and of the PDF: the statements' heading and
// the model ("BALANCE DE SITUACIÓN Y CUENTA DE PÉRDIDAS Y GANANCIAS - Modelo
// 200"), in p_Idioma.
std::string TituloEstados(Modelo p_Modelo, Idioma p_Idioma);

// Prints the document through the print service, in portrait.
void ImprimirEstados(const Maqueta& p_Maqueta, Idioma p_Idioma,
                     DispositivoImpresion& p_Dispositivo);

// After the start-up: reads the balance file (and the previous year's) as
// the conversion does, evaluates every formula of the model, reads its
// identities and prints the statements to p_Dispositivo. The header's parts
// come from p_Opciones, else from the parameter file's optional keys
// Empresa, NIF, Ejercicio and FechaCierre of [PARAMETROS]. The exit status:
// 0 when everything was printed and every identity holds, 1 when an
// identity does not hold or a formula does not compile (it is still
// printed), 2 when nothing could be printed; the reason is then in strError
// (a model without items, or items that cannot be read whole:
// LeerPartidasModelo's; a bad year or date).
int PrepararEImprimirEstados(const Ejecucion& p_Ejecucion, const OpcionesEstados& p_Opciones,
                             DispositivoImpresion& p_Dispositivo, std::string& strError);

}  // namespace util
}  // namespace tarvo
