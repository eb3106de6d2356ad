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
  // The program's own text, Castilian and Basque, of a message it added to
  // those the read database always held: a caller's own read database may
  // lack its row, and the text is then this one, without the missing
  // message's box. The row, when there is one, is the text. Null for the
  // others.
  const char* cas = nullptr;
  const char* eus = nullptr;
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
inline constexpr ClaveMensaje kPgcIdentidadesIncumplidas{
    "F_PGC", "37",
    "El resultado no cumple estas identidades del modelo; los importes son los que dan las "
    "fórmulas, compruebe el balance de entrada:",
    "Emaitzak ez ditu betetzen ereduaren identitate hauek; zenbatekoak formulek ematen dituztenak "
    "dira, egiaztatu sarrerako balantzea:"};
inline constexpr ClaveMensaje kPgcIdentidadesIlegibles{
    "F_PGC", "38", "No se han podido comprobar las identidades del modelo:",
    "Ezin izan dira egiaztatu ereduaren identitateak:"};
// The check's note of identities that name items the model does not have.
inline constexpr ClaveMensaje kPgcIdentidadesSinPartida{
    "F_PGC", "39", "Estas identidades del modelo nombran partidas que el modelo no tiene:",
    "Ereduaren identitate hauek ereduak ez dituen partidak aipatzen dituzte:"};
// Followed by the model: it has no items in the write database.
inline constexpr ClaveMensaje kPgcModeloSinPartidas{
    "F_PGC", "40", "La base de datos de escritura no tiene ninguna partida del modelo",
    "Idazketa-datu-baseak ez du eredu honen partidarik:"};
// Followed by the model and (items read / items the table holds).
inline constexpr ClaveMensaje kPgcBaseDanada{
    "F_PGC", "41",
    "La base de datos de escritura está dañada: no se han podido leer todas las partidas del "
    "modelo",
    "Idazketa-datu-basea hondatuta dago: ezin izan dira eredu honen partida guztiak irakurri:"};
// Followed by the account field, then the line (kPgcEntradaLinea).
inline constexpr ClaveMensaje kPgcEntradaImporteFueraRango{
    "F_PGC", "42", "Importe fuera de rango en el saldo de la cuenta:",
    "Tartetik kanpoko zenbatekoa kontu honen saldoan:"};

inline constexpr ClaveMensaje kPgcGuardarBloqueada{
    "F_PGC", "50",
    "No se han podido guardar los cambios: otro usuario está usando la base de datos. Espere un "
    "momento y vuelva a pulsar Aceptar.",
    "Ezin izan dira aldaketak gorde: beste erabiltzaile bat datu-basea erabiltzen ari da. Itxaron "
    "une bat eta sakatu berriro Onartu."};  // save refused by a lock
inline constexpr ClaveMensaje kPgcGuardarFallo{
    "F_PGC", "51", "No se han podido guardar los cambios en la base de datos.",
    "Ezin izan dira aldaketak datu-basean gorde."};  // save refused otherwise
inline constexpr ClaveMensaje kPgcImprimirSinImpresora{
    "F_PGC", "52",
    "No se ha impreso la lista: no hay ninguna impresora instalada o el servicio de impresión no "
    "responde.",
    "Zerrenda ez da inprimatu: ez dago inprimagailurik instalatuta edo inprimatze-zerbitzuak ez du "
    "erantzuten."};
inline constexpr ClaveMensaje kPgcImprimirRechazada{
    "F_PGC", "53", "No se ha impreso la lista: la impresora ha rechazado el trabajo.",
    "Zerrenda ez da inprimatu: inprimagailuak lana baztertu du."};
inline constexpr ClaveMensaje kPgcImprimirFallida{
    "F_PGC", "54", "No se ha impreso la lista: el trabajo de impresión ha fallado.",
    "Zerrenda ez da inprimatu: inprimatze-lanak huts egin du."};
inline constexpr ClaveMensaje kPgcBuscar{"F_PGC", "55",
                                         "Buscar partida, descripción o cuenta (Ctrl+F)",
                                         "Bilatu partida, deskribapena edo kontua (Ctrl+F)"};
inline constexpr ClaveMensaje kPgcBotonImprimir{"F_PGC", "56", "Imprimir la lista de partidas",
                                                "Partiden zerrenda inprimatu"};
// The save of the edit dialog when the row changed underneath, and when the
// write database was taken away or made read-only.
inline constexpr ClaveMensaje kPgcGuardarConflicto{
    "F_PGC", "70",
    "No se ha guardado nada: otro usuario ha cambiado esta partida en la base de datos mientras "
    "usted la editaba.",
    "Ez da ezer gorde: beste erabiltzaile batek partida hau aldatu du datu-basean zu editatzen ari "
    "zinen bitartean."};
inline constexpr ClaveMensaje kPgcVersionPropia{"F_PGC", "71", "Su versión:", "Zure bertsioa:"};
inline constexpr ClaveMensaje kPgcVersionBase{
    "F_PGC", "72",
    "La versión que hay ahora en la base de datos:", "Orain datu-basean dagoen bertsioa:"};
inline constexpr ClaveMensaje kPgcConflictoPregunta{
    "F_PGC", "73",
    "Sí: guardar sus cambios sobre esa versión.\nNo: quedarse con la versión de la base de "
    "datos.\nCancelar: seguir editando.",
    "Bai: zure aldaketak bertsio horren gainean gorde.\nEz: datu-baseko bertsioarekin "
    "geratu.\nUtzi: editatzen jarraitu."};
inline constexpr ClaveMensaje kPgcGuardarBorrada{
    "F_PGC", "74",
    "No se ha guardado nada: otro usuario ha borrado esta partida de la base de datos.",
    "Ez da ezer gorde: beste erabiltzaile batek partida hau datu-basetik ezabatu du."};
inline constexpr ClaveMensaje kPgcBaseQuitada{
    "F_PGC", "75",
    "No se han podido guardar los cambios: la base de datos de escritura ya no está en su sitio. "
    "Vuelva a ponerla allí y pulse Aceptar de nuevo; sus cambios siguen en la ventana.",
    "Ezin izan dira aldaketak gorde: idazketa-datu-basea ez dago bere lekuan. Jarri berriro bertan "
    "eta sakatu Onartu berriro; zure aldaketak leihoan daude oraindik."};
inline constexpr ClaveMensaje kPgcBaseSoloLectura{
    "F_PGC", "76",
    "No se han podido guardar los cambios: la base de datos de escritura, o su carpeta, es de solo "
    "lectura. Pida permiso de escritura y pulse Aceptar de nuevo; sus cambios siguen en la "
    "ventana.",
    "Ezin izan dira aldaketak gorde: idazketa-datu-basea, edo haren karpeta, irakurtzeko soilik "
    "da. Eskatu idazteko baimena eta sakatu Onartu berriro; zure aldaketak leihoan daude "
    "oraindik."};
// The status line: followed by the printer's name; a save done.
inline constexpr ClaveMensaje kPgcListaEnviada{"F_PGC", "77", "Lista enviada a",
                                               "Zerrenda hona bidali da:"};
inline constexpr ClaveMensaje kPgcEstadoGuardado{"F_PGC", "78", "Guardado", "Gordeta"};
// "%1 de %2": the rows the search shows of the model's.
inline constexpr ClaveMensaje kPgcCuentaBusqueda{"F_PGC", "79", "%1 de %2", "%2tik %1"};
// Accessible names of the grid, the check's two lists and the search's clear button.
inline constexpr ClaveMensaje kPgcNombreGrid{"F_PGC", "80", "Partidas del modelo",
                                             "Ereduaren partidak"};
inline constexpr ClaveMensaje kPgcNombreValidas{"F_PGC", "81", "Fórmulas válidas",
                                                "Formula baliozkoak"};
inline constexpr ClaveMensaje kPgcNombreNoValidas{"F_PGC", "82", "Fórmulas no válidas",
                                                  "Formula baliogabeak"};
inline constexpr ClaveMensaje kPgcNombreBorrarBusqueda{"F_PGC", "83", "Borrar la búsqueda",
                                                       "Bilaketa ezabatu"};
// F1: the window's keys and a short help.
inline constexpr ClaveMensaje kPgcAyuda{
    "F_PGC", "84",
    "Teclas de la ventana:\nIntro o doble clic: modificar la partida\nCtrl+F: buscar; Esc: borrar "
    "la búsqueda\nF5: volver a leer las partidas de la base de datos\nCtrl+P: imprimir la lista "
    "(con vista previa)\nAlt+letra subrayada: el botón o la opción\nF1: esta ayuda\n\nLa ventana "
    "muestra las partidas del modelo con su fórmula sobre las cuentas del PGC. Cada cambio "
    "aceptado se guarda enseguida; si otro usuario ha cambiado la misma partida, la ventana le "
    "muestra las dos versiones antes de guardar.",
    "Leihoaren teklak:\nSartu edo klik bikoitza: partida aldatu\nKtrl+F: bilatu; Esc: bilaketa "
    "ezabatu\nF5: partidak datu-basetik berriro irakurri\nKtrl+P: zerrenda inprimatu "
    "(aurrebistarekin)\nAlt+azpimarratutako letra: botoia edo aukera\nF1: laguntza hau\n\nLeihoak "
    "ereduaren partidak erakusten ditu, KPOko kontuen gaineko formularekin. Onartutako aldaketa "
    "bakoitza berehala gordetzen da; beste erabiltzaile batek partida bera aldatu badu, leihoak bi "
    "bertsioak erakusten dizkizu gorde aurretik."};
// Followed by the number of items: more than the grid can count.
inline constexpr ClaveMensaje kPgcDemasiadasPartidas{
    "F_PGC", "85",
    "El modelo tiene más partidas de las que la ventana puede mostrar (32.767 como máximo). "
    "Partidas del modelo:",
    "Ereduak leihoak erakus ditzakeenak baino partida gehiago ditu (gehienez 32.767). Ereduaren "
    "partidak:"};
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
inline constexpr ClaveMensaje kRelPosicionFallo{"F_REL", "9", "posición", "posizioa"};

inline constexpr ClaveMensaje kRelFalloCaracterInicio{
    "F_REL", "50", "Carácter erróneo en la cadena", "Karaktere okerra katean"};
inline constexpr ClaveMensaje kRelFalloCaracterCuerpo{
    "F_REL", "51", "Carácter erróneo en la cadena", "Karaktere okerra katean"};
inline constexpr ClaveMensaje kRelFalloSinCierre{"F_REL", "52", "No se encontró el carácter ')'",
                                                 "Ez da ')' karakterea aurkitu"};
inline constexpr ClaveMensaje kRelFalloFaltaOperando{
    "F_REL", "53", "Falta un operando en la expresión", "Eragigai bat falta da adierazpenean"};
inline constexpr ClaveMensaje kRelFalloPrimerOperando{
    "F_REL", "54", "El primer operando de una expresión no puede ser un producto o una división",
    "Adierazpen baten lehen eragigaia ezin da biderketa edo zatiketa izan"};
inline constexpr ClaveMensaje kRelFalloFormulaLarga{
    "F_REL", "55", "La expresión tiene más de 32767 caracteres",
    "Adierazpenak 32767 karaktere baino gehiago ditu"};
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
// message server "MEN"); for a message with a text of the program's own, that
// text in the server's language when the read database has no row for it.
std::string Mensaje(const ClaveMensaje& clave);

}  // namespace tarvo
