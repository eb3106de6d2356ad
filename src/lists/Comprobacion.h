// The formula check and the evaluation of one item of the correspondence
// window, without the window: the lines of the two fixed-pitch lists, the
// summary and the evaluation box. The window shows the lines as they come
// (VistaComprobacion.h) and leaves the rest here.
//
// Upper list, formulas that compile:  PARTIDA as "@@@@", "= ", the amount
// text right-aligned in 18 characters, "   [", the formula, "]".
// Lower list, formulas that do not:   PARTIDA as "@@@@", " [", the formula,
// "]= ", message "F_PGC" "16", then ": " and the compiler's fault with its
// position.
// Fields are never cut. The amount is the evaluator's amount text with the
// locale's separators, and "0" outside a conversion run (no balances loaded).
//
// Faults: a failing step of the check shows its text in an information box
// titled "F_PGC:Comprobar" and the check goes on with its next step, so one
// bad row does not stop it; Evaluar's steps show theirs titled "F_PGC:click".
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Modelo.h"

#include "convert/Identidades.h"
#include "core/Aplicacion.h"
#include "core/Ejecucion.h"

namespace tarvo {

// "@@@@": right-aligned in 4 characters, padded on the left, never cut.
std::string strFormatoPartida(std::string_view p_strPartida);

// The lines of the two lists.
std::string strLineaCompilada(std::string_view p_strPartida, std::string_view p_strValor,
                              std::string_view p_strFormula);
// With p_strFallo, the compiler's fault follows after ": ", as the edit
// dialog shows it under the formula (strTextoFallo).
std::string strLineaNoCompilada(std::string_view p_strPartida, std::string_view p_strFormula,
                                std::string_view p_strNoValida, std::string_view p_strFallo = {});

// A compile fault's text in the run's language: the compiler's own texts
// (fixed in Castilian) through the message table, group "F_REL", any other
// as it is.
std::string strFalloEnIdioma(std::string_view p_strMensaje);

// A compile fault as the user reads it: its text in the run's language, then
// its position, "(posición 4)", when it has one (p_intPosicion > 0).
std::string strTextoFallo(std::string_view p_strMensaje, int p_intPosicion);

enum class ListaComprobacion { Compiladas = 0, NoCompiladas = 1 };

// What the check found.
struct ResultadoComprobacion {
  long compiladas = 0;
  long no_compiladas = 0;
  bool completa = false;  // the items were read to the end, without a fault
  Modelo modelo = Modelo::Ordinario;
  bool evaluada = false;  // the formulas were evaluated against "PGC"
  // Every item read, with its amount when evaluated (0 otherwise, and for a
  // formula that does not compile).
  ValoresPartidas valores;
};

// What the identities of the model (convert/Identidades.h) say of a check:
// "" when there is nothing to say; else, in the run's language, the rows
// that could not be read ("F_PGC" "38" and the reason), the identities that
// name items the model does not have ("F_PGC" "39", each identity's
// description and the items), and, when the formulas were evaluated, the
// identities the amounts break (strAvisoIdentidades). The check of a
// configuration run, without balances, thus still finds an identity row
// that does not match the items.
std::string strIdentidadesComprobacion(const ResultadoComprobacion& p_Resultado, Idioma p_Idioma);

// Checks every formula of model p_Modelo, read from the write database in
// item order (LeerPartidasModelo; items that cannot be read whole give
// the reason's box and no line), compiling each with a new expression object; with p_booConvertir a
// formula that compiles is evaluated against the value table "PGC". p_AlAnadir receives each line
// as it is made, with its list; with p_booConFallo a line of the lower list ends with the
// compiler's fault and its position.
ResultadoComprobacion Comprobar(
    Modelo p_Modelo, bool p_booConvertir,
    const std::function<void(ListaComprobacion, const std::string&)>& p_AlAnadir,
    bool p_booConFallo = false);

// The summary box: "F_PGC" "17" when a formula is faulty, else "18";
// information icon, title "Zelveria". Then, when the identities of the model
// have something to say (strIdentidadesComprobacion, in the run's
// language), a warning box with it, titled "Zelveria".
void MostrarResumenComprobacion(const ResultadoComprobacion& p_Resultado);

// Evaluar: compiles the formula; when it compiles, its amount against "PGC"
// followed by " Euros" in an information box titled "Zelveria"; when it does
// not, "F_PGC" "16" with an OK button, no icon and the program's title.
void Evaluar(std::string_view p_strFormula);

}  // namespace tarvo
