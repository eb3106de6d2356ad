// The texts of tarvo-util's history, export, import and reference cases, in
// Castilian and Basque, beside those of Textos.h.
#pragma once

#include "maintenance/Textos.h"

namespace tarvo::util::textos {

// Each Texto holds the Castilian wording first and the Basque second, so the two have to be edited
// together. The quoted pieces of one text are joined by the compiler with nothing between them: a
// comma separates the languages, and each line of help carries its own newline, the last one
// included. Being inline, a constant is one object however many sources include the header.
inline constexpr Texto kAyudaHistorial{
    "Uso: tarvo-util historial FICHERO_PARAMETROS [PARTIDA]\n"
    "Lista los cambios de las partidas del MODELO (o de una partida), del más antiguo al más\n"
    "reciente: cuándo (UTC), quién, desde dónde (la ventana, una importación con su fichero,\n"
    "los casos, otro programa) y los valores antes y después. No escribe nada.\n",
    "Erabilera: tarvo-util historial PARAMETRO_FITXATEGIA [PARTIDA]\n"
    "EREDUaren partiden (edo partida baten) aldaketak zerrendatzen ditu, zaharrenetik\n"
    "berrienera: noiz (UTC), nork, nondik (leihoa, inportazio bat bere fitxategiarekin,\n"
    "kasuak, beste programa bat) eta balioak aurretik eta ondoren. Ez du ezer idazten.\n"};
// The command word exportar stays as it is typed in the Basque text, while the placeholders are
// translated, FICHERO to FITXATEGIA. The help promises the same bytes for the same data, ordered
// by item, so a change to the order or layout of the export has to keep that true or change both
// texts.
inline constexpr Texto kAyudaExportar{
    "Uso: tarvo-util exportar FICHERO_PARAMETROS FICHERO\n"
    "Escribe en FICHERO las partidas del MODELO (número, las dos descripciones y la fórmula) y\n"
    "sus identidades como texto UTF-8 separado por tabuladores, ordenado por partida, siempre\n"
    "igual byte a byte para los mismos datos. Solo escribe FICHERO.\n",
    "Erabilera: tarvo-util exportar PARAMETRO_FITXATEGIA FITXATEGIA\n"
    "EREDUaren partidak (zenbakia, bi deskribapenak eta formula) eta haren identitateak\n"
    "FITXATEGIAn idazten ditu, tabulazioz bereizitako UTF-8 testu gisa, partidaren arabera\n"
    "ordenatuta, datu berdinetarako beti byte berak. FITXATEGIA bakarrik idazten du.\n"};
// The help states the exit codes: 2 for a rejected file or a failed write, and with --prueba 1
// when there are differences. A changed code has to be changed in both languages. It also promises
// all or nothing: one bad line rejects the whole file, and the differences go in as one
// transaction.
inline constexpr Texto kAyudaImportar{
    "Uso: tarvo-util importar [--prueba] FICHERO_PARAMETROS FICHERO\n"
    "Muestra las diferencias entre FICHERO (como lo escribe exportar) y la base de datos de\n"
    "escritura (partidas añadidas, quitadas y cambiadas) y las aplica todas en una transacción,\n"
    "anotadas en el historial con el nombre del fichero. Rechaza el fichero entero, sin cambiar\n"
    "nada, si una línea está mal formada, una fórmula no es válida o una identidad nombra una\n"
    "partida que no está (con su número de línea). Con --prueba muestra las diferencias y los\n"
    "casos de referencia que cambiarían, sin escribir. Sale con 2 si rechaza el fichero o no\n"
    "puede escribir; con --prueba, con 1 si hay diferencias.\n",
    "Erabilera: tarvo-util importar [--prueba] PARAMETRO_FITXATEGIA FITXATEGIA\n"
    "FITXATEGIAren (exportar aginduak idazten duen bezala) eta idazketa-datu-basearen arteko\n"
    "aldeak erakusten ditu (gehitutako, kendutako eta aldatutako partidak) eta denak transakzio\n"
    "batean aplikatzen ditu, historialean fitxategiaren izenarekin idatzita. Fitxategi osoa\n"
    "baztertzen du, ezer aldatu gabe, lerro bat gaizki osatuta badago, formula bat baliozkoa ez\n"
    "bada edo identitate batek ez dagoen partida bat aipatzen badu (lerro-zenbakiarekin).\n"
    "--prueba aukerarekin aldeak eta aldatuko liratekeen erreferentzia-kasuak erakusten ditu,\n"
    "idatzi gabe. 2 itzultzen du fitxategia baztertzen badu edo ezin badu idatzi; --prueba\n"
    "aukerarekin, 1 aldeak badaude.\n"};
// The second and third usage lines are indented to stand under the first: five spaces for the
// width of "Uso: " and eleven for "Erabilera: ". The words guardar, comprobar and aceptar stay
// untranslated in the Basque because they are typed as they stand. Exit code 1 is promised for
// comprobar, when some amount changed.
inline constexpr Texto kAyudaCasos{
    "Uso: tarvo-util casos guardar FICHERO_PARAMETROS NOMBRE\n"
    "     tarvo-util casos comprobar FICHERO_PARAMETROS\n"
    "     tarvo-util casos aceptar FICHERO_PARAMETROS NOMBRE\n"
    "Los casos de referencia del MODELO: un fichero de saldos y el resultado que debe dar.\n"
    "guardar convierte el fichero de saldos (FicheroEntrada) y lo guarda como el caso NOMBRE;\n"
    "comprobar convierte cada caso con las fórmulas de ahora y lista cada partida cuyo importe\n"
    "ha cambiado (partida, descripción, antes, ahora, la fórmula), y sale con 1 si alguna\n"
    "cambió; aceptar toma los importes nuevos del caso tras un cambio querido. guardar y\n"
    "aceptar quedan en el historial.\n",
    "Erabilera: tarvo-util casos guardar PARAMETRO_FITXATEGIA IZENA\n"
    "           tarvo-util casos comprobar PARAMETRO_FITXATEGIA\n"
    "           tarvo-util casos aceptar PARAMETRO_FITXATEGIA IZENA\n"
    "EREDUaren erreferentzia-kasuak: saldo-fitxategi bat eta eman behar duen emaitza.\n"
    "guardar aginduak saldo-fitxategia (FicheroEntrada) bihurtu eta IZENA kasu gisa gordetzen\n"
    "du; comprobar aginduak kasu bakoitza oraingo formulekin bihurtzen du eta zenbatekoa\n"
    "aldatu zaion partida bakoitza zerrendatzen du (partida, deskribapena, lehen, orain,\n"
    "formula), eta 1 itzultzen du batenbat aldatu bada; aceptar aginduak kasuaren zenbateko\n"
    "berriak hartzen ditu nahi izandako aldaketa baten ondoren. guardar eta aceptar\n"
    "historialean geratzen dira.\n"};

// The history.
inline constexpr Texto kSinHistorial{
    "La base de datos de escritura no tiene historial todavía (se añade al abrirla para "
    "escribir).",
    "Idazketa-datu-baseak ez du historialik oraindik (idazteko irekitzean gehitzen da)."};
// For a history that exists but has nothing to list, unlike kSinHistorial, which is for a database
// that has no history until it is opened for writing.
inline constexpr Texto kHistorialVacio{"Sin cambios anotados.", "Ez dago aldaketarik idatzita."};
inline constexpr Texto kHistorialDe{"Historial del modelo", "Ereduaren historiala"};
// The word is the same in both languages but still needs its two entries. The lower case lets it
// stand inside a line.
inline constexpr Texto kPartidaMin{"partida", "partida"};
inline constexpr Texto kQuienDesconocido{"desconocido", "ezezaguna"};
// The four origins answer the "desde dónde" that kAyudaHistorial announces: window, import, cases
// and another program. A new origin needs its text here and a mention in that help.
inline constexpr Texto kOrigenVentana{"ventana", "leihoa"};
inline constexpr Texto kOrigenImportar{"importación", "inportazioa"};
inline constexpr Texto kOrigenCasos{"casos", "kasuak"};
inline constexpr Texto kOrigenOtro{"otro programa", "beste programa bat"};
// The Castilian participles of these three agree with the feminine "partida", and those of the two
// case events below with the masculine "caso", so they cannot be reused for other nouns.
inline constexpr Texto kAlta{"añadida", "gehitua"};
inline constexpr Texto kBaja{"quitada", "kendua"};
inline constexpr Texto kCambio{"cambiada", "aldatua"};
// The history's wording, in lower case. The capitalised kCasoGuardadoInf and kCasoAceptadoInf are
// separate texts, so a change of terms has to be made in both places.
inline constexpr Texto kCasoGuardado{"caso guardado", "kasua gordeta"};
inline constexpr Texto kCasoAceptado{"caso aceptado", "kasua onartuta"};
inline constexpr Texto kDesCas{"descripción en castellano", "deskribapena gaztelaniaz"};
inline constexpr Texto kDesEus{"descripción en euskera", "deskribapena euskaraz"};
inline constexpr Texto kFormulaMin{"fórmula", "formula"};
// Stands for an empty value, so that a before or after with nothing in it does not look like a gap
// in the line.
inline constexpr Texto kVacio{"(vacío)", "(hutsik)"};

// Export and import.
inline constexpr Texto kMalFormada{"línea mal formada", "gaizki osatutako lerroa"};
// The number has to agree with the list in brackets and with what the reader of the file accepts:
// item, two descriptions and formula make 4 fields, parted by three tabs.
inline constexpr Texto kCamposPartida{
    "se esperaban 4 campos separados por tabuladores (partida, descripción en castellano, en "
    "euskera, fórmula)",
    "tabulazioz bereizitako 4 eremu espero ziren (partida, deskribapena gaztelaniaz, euskaraz, "
    "formula)"};
// The list counts the word "identidad" as a field of its own: 1 + number 1 + descriptions 2 +
// sides 2 = 6.
inline constexpr Texto kCamposIdentidad{
    "se esperaban 6 campos (identidad, número, descripción en castellano, en euskera, un lado, "
    "el otro)",
    "6 eremu espero ziren (identidad, zenbakia, deskribapena gaztelaniaz, euskaraz, alde bat, "
    "bestea)"};
// Each backslash is doubled for the compiler, so the user reads the four accepted escapes as \\,
// \t, \n and \r.
inline constexpr Texto kEscapeMalo{"una barra inversa que no es \\\\, \\t, \\n ni \\r",
                                   "\\\\, \\t, \\n edo \\r ez den alderantzizko barra bat"};
inline constexpr Texto kNoUtf8{"el texto no es UTF-8", "testua ez da UTF-8"};
// First half of a message that kPrimeraLineaFin closes, with the rest of the expected line between
// them: for X the user reads «modelo<TAB>X». Here <TAB> is five visible characters and not a tab.
// The Basque verb comes last, so it sits in the second half, and neither half makes sense alone.
inline constexpr Texto kPrimeraLinea{"la primera línea debe ser «modelo<TAB>",
                                     "lehen lerroak «modelo<TAB>"};
inline constexpr Texto kPrimeraLineaFin{"»", "» izan behar du"};
inline constexpr Texto kNumeroMalo{"el número no es válido", "zenbakia ez da baliozkoa"};
// A line number completes this text. Castilian reads straight on, as in "ya está en la línea 12",
// while the Basque ends in a colon so that a bare number can follow without a case ending.
inline constexpr Texto kRepetida{"ya está en la línea", "dagoeneko lerro honetan dago:"};
inline constexpr Texto kFormulaNoValida{"fórmula no válida", "formula baliogabea"};
inline constexpr Texto kLadoMalo{"un lado no es una suma de partidas",
                                 "alde bat ez da partiden batura"};
// Opens a phrase that kQueNoEsta ends, with the item between them: "nombra la partida 57 que no
// está en el fichero". The Basque needs its colon for the same reason as kRepetida.
inline constexpr Texto kNombraFalta{"nombra la partida", "partida hau aipatzen du:"};
inline constexpr Texto kQueNoEsta{"que no está en el fichero", "eta ez dago fitxategian"};
inline constexpr Texto kIdentidad{"identidad", "identitatea"};
inline constexpr Texto kSinModelo{"el fichero está vacío", "fitxategia hutsik dago"};
// The colon leads into the reasons. As it says that nothing was changed, it fits only where no
// write has been kept.
inline constexpr Texto kRechazado{"Fichero rechazado; no se ha cambiado nada:",
                                  "Fitxategia baztertuta; ez da ezer aldatu:"};
inline constexpr Texto kNoSeLeeFichero{"no se puede leer el fichero",
                                       "ezin da fitxategia irakurri"};
inline constexpr Texto kNoSeEscribeFichero{"no se puede escribir el fichero",
                                           "ezin da fitxategia idatzi"};
inline constexpr Texto kPartidasAnadidas{"Partidas añadidas", "Gehitutako partidak"};
inline constexpr Texto kPartidasQuitadas{"Partidas quitadas", "Kendutako partidak"};
inline constexpr Texto kPartidasCambiadas{"Partidas cambiadas", "Aldatutako partidak"};
inline constexpr Texto kIdentidadesAnadidas{"Identidades añadidas", "Gehitutako identitateak"};
inline constexpr Texto kIdentidadesQuitadas{"Identidades quitadas", "Kendutako identitateak"};
inline constexpr Texto kIdentidadesCambiadas{"Identidades cambiadas", "Aldatutako identitateak"};
inline constexpr Texto kSinDiferencias{"Sin diferencias con la base de datos.",
                                       "Ez dago alderik datu-basearekin."};
// States both a transaction and an entry in the history, so it is true only once the commit has
// succeeded.
inline constexpr Texto kAplicado{"Aplicado en una transacción; anotado en el historial.",
                                 "Transakzio batean aplikatuta; historialean idatzita."};
// The counterpart of kAplicado for --prueba, true only as long as that path writes nothing.
inline constexpr Texto kPrueba{"Prueba: no se ha escrito nada.", "Proba: ez da ezer idatzi."};
inline constexpr Texto kCasosQueCambiarian{"Casos de referencia que cambiarían",
                                           "Aldatuko liratekeen erreferentzia-kasuak"};
// Reports a wait and not a failure, hence the trailing dots; kNoSeAbreEscritura is the text for
// when writing is not possible.
inline constexpr Texto kEsperando{
    "la base de datos de escritura la está escribiendo otro programa; esperando ...",
    "beste programa bat idazketa-datu-basean idazten ari da; itxaroten ..."};
inline constexpr Texto kNoSeAbreEscritura{"no se puede escribir en la base de datos",
                                          "ezin da datu-basean idatzi"};
// Tells the user that the data is as it was, so a partly done import has to be rolled back before
// this is shown.
inline constexpr Texto kNoSeAplica{"no se ha aplicado nada", "ez da ezer aplikatu"};

// The reference cases.
inline constexpr Texto kAccionCasos{"acción de casos desconocida (guardar, comprobar, aceptar)",
                                    "kasuen ekintza ezezaguna (guardar, comprobar, aceptar)"};
inline constexpr Texto kNombreNoValido{"nombre de caso no válido", "kasu-izen baliogabea"};
inline constexpr Texto kCaso{"Caso", "Kasua"};
inline constexpr Texto kCasoNoExiste{"no hay ningún caso con ese nombre en el modelo",
                                     "ereduan ez dago izen hori duen kasurik"};
inline constexpr Texto kCasoGuardadoInf{"Caso guardado", "Kasua gordeta"};
inline constexpr Texto kCasoAceptadoInf{"Importes nuevos aceptados para el caso",
                                        "Kasuaren zenbateko berriak onartuta"};
inline constexpr Texto kSinCasos{"El modelo no tiene casos de referencia.",
                                 "Ereduak ez du erreferentzia-kasurik."};
// Lower case, to follow the name of one case; kCasosIguales and kCasosCambian speak of all the
// cases together.
inline constexpr Texto kSinCambios{"sin cambios", "aldaketarik gabe"};
inline constexpr Texto kPartidasCambian{"partidas que cambian", "aldatzen diren partidak"};
inline constexpr Texto kModeloMin{"modelo", "eredua"};
// This and kAhora label the two amounts that kAyudaCasos lists for a changed item: the stored one
// and the one the present formulas give.
inline constexpr Texto kAntes{"antes", "lehen"};
inline constexpr Texto kAhora{"ahora", "orain"};
inline constexpr Texto kSinPartida{"sin partida", "partidarik gabe"};
inline constexpr Texto kNoSeConvierte{"no se puede convertir", "ezin da bihurtu"};
// The items follow this text; only the Basque wording brings its own colon.
inline constexpr Texto kFormulasNoValidas{"fórmulas no válidas en las partidas",
                                          "formula baliogabeak partida hauetan:"};
inline constexpr Texto kSinMaestro{"no se puede leer el maestro de cuentas del modelo",
                                   "ezin da ereduaren kontu-maisua irakurri"};
inline constexpr Texto kCasosIguales{"Todos los casos dan lo mismo.",
                                     "Kasu guztiek gauza bera ematen dute."};
inline constexpr Texto kCasosCambian{"Hay casos que cambian.", "Badira aldatzen diren kasuak."};

// The window's history dialog and check.
inline constexpr Texto kTituloHistorial{"Historial de la partida", "Partidaren historiala"};
inline constexpr Texto kRestaurar{"&Restaurar la versión anterior a este cambio",
                                  "&Berrezarri aldaketa honen aurreko bertsioa"};
inline constexpr Texto kCerrar{"&Cerrar", "&Itxi"};
// The mnemonic is H in both languages, which puts the ampersand before the second word in Basque.
inline constexpr Texto kMenuHistorial{"&Historial de la partida...", "Partidaren &historiala..."};
// The question warns that restoring adds an entry to the history and does not remove the change
// being undone.
inline constexpr Texto kPreguntaRestaurar{
    "¿Restaurar la partida como estaba antes de este cambio? Quedará en el historial como un "
    "cambio nuevo.",
    "Partida aldaketa honen aurretik zegoen bezala berrezarri? Historialean aldaketa berri gisa "
    "geratuko da."};
// One message covers two causes: the change was the item's addition, so nothing came before it, or
// the earlier formula is not valid.
inline constexpr Texto kNoRestaurable{
    "La versión anterior a este cambio no se puede restaurar: la partida no existía o su fórmula "
    "no es válida.",
    "Aldaketa honen aurreko bertsioa ezin da berrezarri: partida ez zegoen edo bere formula ez da "
    "baliozkoa."};
inline constexpr Texto kNoSeRestaura{"No se ha restaurado nada", "Ez da ezer berrezarri"};
inline constexpr Texto kCasosReferencia{"Casos de referencia", "Erreferentzia-kasuak"};

}  // namespace tarvo::util::textos
