// Every message the program asks the message server for, by (group, code),
// named in one place. Code that shows a message uses these names; the
// delivered read database holds a Castilian and a Basque text for each, which
// a test checks against the built database.
#pragma once

#include <string>

namespace tarvo {

struct ClaveMensaje {
  const char* grupo;
  const char* codigo;
};

namespace mensajes {

// Start-up: first line of the box of a failed conversion.
inline constexpr ClaveMensaje kMainFalloEntrada{"MAIN", "1"};  // balance file not read
inline constexpr ClaveMensaje kMainFalloSalida{"MAIN", "2"};   // result file not written

// Shared texts.
inline constexpr ClaveMensaje kGlobalTipoNoRegistrado{"GLOBAL", "1"};  // followed by the type
inline constexpr ClaveMensaje kGlobalGuardarCambios{"GLOBAL", "3"};    // keep the dialog's changes?
inline constexpr ClaveMensaje kGlobalFormulaSinCompilar{"GLOBAL", "4"};

// Operands of a formula.
// "2" is also the title of the division-by-zero warning.
inline constexpr ClaveMensaje kOperandoSinTexto{"OPERANDO", "2"};
inline constexpr ClaveMensaje kOperandoSinSigno{"OPERANDO", "3"};
inline constexpr ClaveMensaje kOperandoFueraRango{"OPERANDO", "4"};  // item outside 0 to 9999
inline constexpr ClaveMensaje kOperandoDivisionCero{"OPERANDO", "5"};

// Checks of the formula edit dialog.
inline constexpr ClaveMensaje kValVacio{"VAL", "1"};  // description or formula empty
inline constexpr ClaveMensaje kValNoCompila{"VAL", "3"};

// Correspondence window, its printed list, the balance reader and the result writer.
inline constexpr ClaveMensaje kPgcColumnaDescripcion{"F_PGC", "2"};
inline constexpr ClaveMensaje kPgcColumnaPartida{"F_PGC", "3"};
inline constexpr ClaveMensaje kPgcColumnaFormula{"F_PGC", "4"};
inline constexpr ClaveMensaje kPgcModeloOrdinario{"F_PGC", "5"};
inline constexpr ClaveMensaje kPgcModeloSimplificado{"F_PGC", "6"};
inline constexpr ClaveMensaje kPgcModeloOtrosA{"F_PGC", "29"};
inline constexpr ClaveMensaje kPgcModeloOtrosB{"F_PGC", "30"};
inline constexpr ClaveMensaje kPgcModelo{"F_PGC", "8"};
inline constexpr ClaveMensaje kPgcTotal{"F_PGC", "9"};
inline constexpr ClaveMensaje kPgcTitulo{"F_PGC", "10"};  // window banner and list title
inline constexpr ClaveMensaje kPgcBotonListaSigno{"F_PGC", "11"};
inline constexpr ClaveMensaje kPgcBotonModificar{"F_PGC", "12"};
inline constexpr ClaveMensaje kPgcBotonComprobar{"F_PGC", "14"};
inline constexpr ClaveMensaje kPgcBotonSalir{"F_PGC", "15"};
inline constexpr ClaveMensaje kPgcBotonVolver{"F_PGC", "22"};
inline constexpr ClaveMensaje kPgcBotonEvaluar{"F_PGC", "23"};
inline constexpr ClaveMensaje kPgcFormulaNoValida{"F_PGC", "16"};
inline constexpr ClaveMensaje kPgcResumenConFallos{"F_PGC", "17"};
inline constexpr ClaveMensaje kPgcResumenSinFallos{"F_PGC", "18"};
inline constexpr ClaveMensaje kPgcCabeceraListaSigno{"F_PGC", "27"};
inline constexpr ClaveMensaje kPgcSinCuentasSigno{"F_PGC", "28"};
inline constexpr ClaveMensaje kPgcEntradaCuentaMal{"F_PGC", "31"};
inline constexpr ClaveMensaje kPgcEntradaImporteMal{"F_PGC", "32"};
inline constexpr ClaveMensaje kPgcEntradaLinea{"F_PGC", "33"};
inline constexpr ClaveMensaje kPgcSalidaFormulaNoValida{"F_PGC", "34"};
inline constexpr ClaveMensaje kPgcSalidaPartida{"F_PGC", "35"};
inline constexpr ClaveMensaje kPgcSalidaFormula{"F_PGC", "36"};
// The warning of a result that breaks an identity of the model, and of
// identities that could not be read.
inline constexpr ClaveMensaje kPgcIdentidadesIncumplidas{"F_PGC", "37"};
inline constexpr ClaveMensaje kPgcIdentidadesIlegibles{"F_PGC", "38"};
// The check's note of identities that name items the model does not have.
inline constexpr ClaveMensaje kPgcIdentidadesSinPartida{"F_PGC", "39"};
// Followed by the model: it has no items in the write database.
inline constexpr ClaveMensaje kPgcModeloSinPartidas{"F_PGC", "40"};
// Followed by the model and (items read / items the table holds).
inline constexpr ClaveMensaje kPgcBaseDanada{"F_PGC", "41"};
// Followed by the account field, then the line (kPgcEntradaLinea).
inline constexpr ClaveMensaje kPgcEntradaImporteFueraRango{"F_PGC", "42"};

inline constexpr ClaveMensaje kPgcGuardarBloqueada{"F_PGC", "50"};  // save refused by a lock
inline constexpr ClaveMensaje kPgcGuardarFallo{"F_PGC", "51"};      // save refused otherwise
inline constexpr ClaveMensaje kPgcImprimirSinImpresora{"F_PGC", "52"};
inline constexpr ClaveMensaje kPgcImprimirRechazada{"F_PGC", "53"};
inline constexpr ClaveMensaje kPgcImprimirFallida{"F_PGC", "54"};
inline constexpr ClaveMensaje kPgcBuscar{"F_PGC", "55"};
inline constexpr ClaveMensaje kPgcBotonImprimir{"F_PGC", "56"};
// The save of the edit dialog when the row changed underneath, and when the
// write database was taken away or made read-only.
inline constexpr ClaveMensaje kPgcGuardarConflicto{"F_PGC", "70"};
inline constexpr ClaveMensaje kPgcVersionPropia{"F_PGC", "71"};
inline constexpr ClaveMensaje kPgcVersionBase{"F_PGC", "72"};
inline constexpr ClaveMensaje kPgcConflictoPregunta{"F_PGC", "73"};
inline constexpr ClaveMensaje kPgcGuardarBorrada{"F_PGC", "74"};
inline constexpr ClaveMensaje kPgcBaseQuitada{"F_PGC", "75"};
inline constexpr ClaveMensaje kPgcBaseSoloLectura{"F_PGC", "76"};
// The status line: followed by the printer's name; a save done.
inline constexpr ClaveMensaje kPgcListaEnviada{"F_PGC", "77"};
inline constexpr ClaveMensaje kPgcEstadoGuardado{"F_PGC", "78"};
// "%1 de %2": the rows the search shows of the model's.
inline constexpr ClaveMensaje kPgcCuentaBusqueda{"F_PGC", "79"};
// Accessible names of the grid, the check's two lists and the search's clear button.
inline constexpr ClaveMensaje kPgcNombreGrid{"F_PGC", "80"};
inline constexpr ClaveMensaje kPgcNombreValidas{"F_PGC", "81"};
inline constexpr ClaveMensaje kPgcNombreNoValidas{"F_PGC", "82"};
inline constexpr ClaveMensaje kPgcNombreBorrarBusqueda{"F_PGC", "83"};
inline constexpr ClaveMensaje kPgcAyuda{"F_PGC", "84"};  // F1
// Followed by the number of items: more than the grid can count.
inline constexpr ClaveMensaje kPgcDemasiadasPartidas{"F_PGC", "85"};
// Formula edit dialog.
inline constexpr ClaveMensaje kRelModelo{"F_REL", "1"};
inline constexpr ClaveMensaje kRelTitulo{"F_REL", "2"};
inline constexpr ClaveMensaje kRelAceptar{"F_REL", "3"};
inline constexpr ClaveMensaje kRelCancelar{"F_REL", "4"};
inline constexpr ClaveMensaje kRelNotaCuentas{"F_REL", "5"};
inline constexpr ClaveMensaje kRelNumero{"F_REL", "6"};
inline constexpr ClaveMensaje kRelDescripcion{"F_REL", "7"};
inline constexpr ClaveMensaje kRelFormula{"F_REL", "8"};
// Word before the position of a formula's compile fault, under the formula.
inline constexpr ClaveMensaje kRelPosicionFallo{"F_REL", "9"};

inline constexpr ClaveMensaje kRelFalloCaracterInicio{"F_REL", "50"};
inline constexpr ClaveMensaje kRelFalloCaracterCuerpo{"F_REL", "51"};
inline constexpr ClaveMensaje kRelFalloSinCierre{"F_REL", "52"};
inline constexpr ClaveMensaje kRelFalloFaltaOperando{"F_REL", "53"};
inline constexpr ClaveMensaje kRelFalloPrimerOperando{"F_REL", "54"};
inline constexpr ClaveMensaje kRelFalloFormulaLarga{"F_REL", "55"};
// All of them, for the check against the delivered database.
inline constexpr ClaveMensaje kTodas[] = {kMainFalloEntrada,
                                          kMainFalloSalida,
                                          kGlobalTipoNoRegistrado,
                                          kGlobalGuardarCambios,
                                          kGlobalFormulaSinCompilar,
                                          kOperandoSinTexto,
                                          kOperandoSinSigno,
                                          kOperandoFueraRango,
                                          kOperandoDivisionCero,
                                          kValVacio,
                                          kValNoCompila,
                                          kPgcColumnaDescripcion,
                                          kPgcColumnaPartida,
                                          kPgcColumnaFormula,
                                          kPgcModeloOrdinario,
                                          kPgcModeloSimplificado,
                                          kPgcModeloOtrosA,
                                          kPgcModeloOtrosB,
                                          kPgcModelo,
                                          kPgcTotal,
                                          kPgcTitulo,
                                          kPgcBotonListaSigno,
                                          kPgcBotonModificar,
                                          kPgcBotonComprobar,
                                          kPgcBotonSalir,
                                          kPgcBotonVolver,
                                          kPgcBotonEvaluar,
                                          kPgcFormulaNoValida,
                                          kPgcResumenConFallos,
                                          kPgcResumenSinFallos,
                                          kPgcCabeceraListaSigno,
                                          kPgcSinCuentasSigno,
                                          kPgcEntradaCuentaMal,
                                          kPgcEntradaImporteMal,
                                          kPgcEntradaLinea,
                                          kPgcSalidaFormulaNoValida,
                                          kPgcSalidaPartida,
                                          kPgcSalidaFormula,
                                          kPgcIdentidadesIncumplidas,
                                          kPgcIdentidadesIlegibles,
                                          kPgcIdentidadesSinPartida,
                                          kPgcModeloSinPartidas,
                                          kPgcBaseDanada,
                                          kPgcEntradaImporteFueraRango,
                                          kRelModelo,
                                          kRelTitulo,
                                          kRelAceptar,
                                          kRelCancelar,
                                          kRelNotaCuentas,
                                          kRelNumero,
                                          kRelDescripcion,
                                          kRelFormula,
                                          kRelPosicionFallo,
                                          kPgcGuardarBloqueada,
                                          kPgcGuardarFallo,
                                          kPgcImprimirSinImpresora,
                                          kPgcImprimirRechazada,
                                          kPgcImprimirFallida,
                                          kPgcBuscar,
                                          kRelFalloCaracterInicio,
                                          kRelFalloCaracterCuerpo,
                                          kRelFalloSinCierre,
                                          kRelFalloFaltaOperando,
                                          kRelFalloPrimerOperando,
                                          kRelFalloFormulaLarga,
                                          kPgcBotonImprimir,
                                          kPgcGuardarConflicto,
                                          kPgcVersionPropia,
                                          kPgcVersionBase,
                                          kPgcConflictoPregunta,
                                          kPgcGuardarBorrada,
                                          kPgcBaseQuitada,
                                          kPgcBaseSoloLectura,
                                          kPgcListaEnviada,
                                          kPgcEstadoGuardado,
                                          kPgcCuentaBusqueda,
                                          kPgcNombreGrid,
                                          kPgcNombreValidas,
                                          kPgcNombreNoValidas,
                                          kPgcNombreBorrarBusqueda,
                                          kPgcAyuda,
                                          kPgcDemasiadasPartidas};

}  // namespace mensajes

// The text of the message in the run's language (Mensaje of the registered
// message server "MEN").
std::string Mensaje(const ClaveMensaje& clave);

}  // namespace tarvo
