// The texts of tarvo-util in Castilian and Basque. They are the tool's own
// (usage, help, the labels of its reports) and live here rather than in the
// message table, so that the help can be given before, or without, a start-up;
// texts of the conversion itself (the reasons a line is refused, the formula
// check's summary) still come from the message server.
#pragma once

#include <string>

#include "core/Bilingue.h"
#include "core/Idioma.h"

namespace tarvo::util {

// The program's one kind of text in both languages (core/Bilingue.h).
using Texto = Bilingue;

// A text in the language of the program's texts (IdiomaDeLosTextos: the
// run's, once its parameter file gave it; before that, the locale's).
std::string Tr(const Texto& texto);

namespace textos {
// Castilian comes first and Basque second; the comma after the last Castilian literal is all that
// separates them, since adjacent literals join into one. The line breaks are placed by hand, so a
// reworded sentence has to be wrapped again in both. The first four rows are padded to 39
// characters in Castilian and 41 in Basque, PARAMETRO_FITXATEGIA being two letters longer than
// FICHERO_PARAMETROS; a row too long for that leaves two spaces. Subcommand and option names stay
// the same in both languages. The exit codes given here are the general rule that the help texts
// below apply case by case.
inline constexpr Texto kUso{
    "Uso: tarvo-util SUBORDEN FICHERO_PARAMETROS [ARGUMENTO]\n"
    "  explicar FICHERO_PARAMETROS PARTIDA  cómo sale el importe de una partida\n"
    "  revisar FICHERO_PARAMETROS           revisa el fichero de saldos antes de convertirlo\n"
    "  cuenta FICHERO_PARAMETROS CUENTA     las partidas cuyas fórmulas leen una cuenta\n"
    "  comprobar FICHERO_PARAMETROS         compila todas las fórmulas del modelo\n"
    "  estados FICHERO_PARAMETROS SALIDA.pdf  imprime el balance y la cuenta de pérdidas y "
    "ganancias\n"
    "  historial FICHERO_PARAMETROS [PARTIDA]  los cambios de las partidas del modelo\n"
    "  exportar FICHERO_PARAMETROS FICHERO  escribe las partidas del modelo como texto\n"
    "  importar [--prueba] FICHERO_PARAMETROS FICHERO  aplica un fichero de exportar\n"
    "  casos guardar|comprobar|aceptar FICHERO_PARAMETROS [NOMBRE]  los casos de referencia\n"
    "  tarvo-util SUBORDEN --help [FICHERO_PARAMETROS]  la ayuda de una suborden\n"
    "  tarvo-util -h | --help | --version\n"
    "Tras la suborden, -- termina las opciones. Sale con 0 cuando la suborden no encuentra nada "
    "de\nlo que avisar, con 1 cuando avisa de algo (lo que cambiaría un importe, una fórmula no "
    "válida),\ny con 2 cuando no puede hacer su trabajo (una llamada o un argumento incorrectos, "
    "un fichero\nque falta, un error al escribir la salida).\n",
    "Erabilera: tarvo-util AZPIAGINDUA PARAMETRO_FITXATEGIA [ARGUMENTUA]\n"
    "  explicar PARAMETRO_FITXATEGIA PARTIDA  partida baten zenbatekoa nola ateratzen den\n"
    "  revisar PARAMETRO_FITXATEGIA           saldo-fitxategia berrikusten du bihurtu aurretik\n"
    "  cuenta PARAMETRO_FITXATEGIA KONTUA     kontu bat irakurtzen duten formulen partidak\n"
    "  comprobar PARAMETRO_FITXATEGIA         ereduaren formula guztiak konpilatzen ditu\n"
    "  estados PARAMETRO_FITXATEGIA IRTEERA.pdf  balantzea eta galdu-irabazien kontua "
    "inprimatzen ditu\n"
    "  historial PARAMETRO_FITXATEGIA [PARTIDA]  ereduaren partiden aldaketak\n"
    "  exportar PARAMETRO_FITXATEGIA FITXATEGIA  ereduaren partidak testu gisa idazten ditu\n"
    "  importar [--prueba] PARAMETRO_FITXATEGIA FITXATEGIA  exportar-en fitxategi bat aplikatzen "
    "du\n"
    "  casos guardar|comprobar|aceptar PARAMETRO_FITXATEGIA [IZENA]  erreferentzia-kasuak\n"
    "  tarvo-util AZPIAGINDUA --help [PARAMETRO_FITXATEGIA]  azpiagindu baten laguntza\n"
    "  tarvo-util -h | --help | --version\n"
    "Azpiaginduaren ondoren, -- ikurrak aukerak amaitzen ditu. 0 itzultzen du azpiaginduak "
    "ohartarazteko\nezer aurkitzen ez duenean, 1 zerbaitez ohartarazten duenean (zenbatekoren "
    "bat aldatuko lukeena,\nformula baliogabe bat), eta 2 bere lana egin ezin duenean (dei edo "
    "argumentu oker bat, falta den\nfitxategi bat, irteera idaztean errore bat).\n"};
// Status 1 and 2 part here as in kUso: a refused balance or an invalid formula is something to
// report (1), while a partida outside the model is a wrong argument (2).
inline constexpr Texto kAyudaExplicar{
    "Uso: tarvo-util explicar FICHERO_PARAMETROS PARTIDA\n"
    "Lee el fichero de saldos (FicheroEntrada) como lo lee la conversión y muestra la fórmula "
    "de la\npartida del MODELO y, operando por operando, la cuenta o la constante, la línea "
    "del fichero de\nsaldos leída para ella, si la cuenta admite signo y qué ha hecho con él "
    "la normalización, el\nvalor del operando y el término al que pertenece; al final, el "
    "importe de la partida y la línea\nque la conversión escribe para ella. No escribe nada. "
    "Sale con 1 si la conversión rechazaría el\nfichero de saldos o la fórmula no es válida, y "
    "con 2 si la partida no está en el modelo.\n",
    "Erabilera: tarvo-util explicar PARAMETRO_FITXATEGIA PARTIDA\n"
    "Saldo-fitxategia (FicheroEntrada) bihurketak bezala irakurtzen du eta EREDUaren "
    "partidaren\nformula erakusten du, eta eragigaiz eragigai: kontua edo konstantea, "
    "saldo-fitxategian\nharentzat irakurritako lerroa, kontuak zeinurik onartzen duen eta "
    "normalizazioak zer egin duen,\neragigaiaren balioa eta zein gaitakoa den; amaieran, "
    "partidaren zenbatekoa eta bihurketak\nharentzat idazten duen lerroa. Ez du ezer "
    "idazten. 1 itzultzen du bihurketak saldo-fitxategia baztertuko\nbalu edo formula "
    "baliogabea bada, eta 2 partida ereduan ez badago.\n"};
// Status 1 follows what would change an amount, not whether the report has entries: two lines of
// 572 that both say 400,00 are listed, yet Revision::CambiaImportes() stays false; with 400,00 and
// then 500,00 it is true.
inline constexpr Texto kAyudaRevisar{
    "Uso: tarvo-util revisar FICHERO_PARAMETROS\n"
    "Revisa el fichero de saldos (FicheroEntrada) antes de convertirlo: las líneas que la "
    "conversión\nrechazaría (con su motivo), las cuentas con dos líneas de saldo, los niveles "
    "que no suman (un\ngrupo que no es la suma de sus subgrupos, un subgrupo que no es la suma "
    "de sus cuentas, una\ncuenta que no es la suma de sus subcuentas), el debe distinto del "
    "haber y las cuentas que no\nadmiten signo con el saldo en el lado contrario a su "
    "naturaleza, con lo que hará de ellas la\nconversión. La naturaleza de cada cuenta sale de "
    "CUENTAS_PGC.txt, junto al programa. No escribe\nnada. Sale con 1 cuando algo de lo "
    "encontrado cambiaría un importe.\n",
    "Erabilera: tarvo-util revisar PARAMETRO_FITXATEGIA\n"
    "Saldo-fitxategia (FicheroEntrada) berrikusten du bihurtu aurretik: bihurketak "
    "baztertuko\nlituzkeen lerroak (arrazoiarekin), bi saldo-lerro dituzten kontuak, batzen ez "
    "diren mailak\n(azpitaldeen batura ez den taldea, kontuen batura ez den azpitaldea, "
    "azpikontuen batura ez\nden kontua), zorra eta hartzekoa desberdinak direnean, eta "
    "zeinurik onartzen ez duten kontuak\nsaldoa beren izaeraren kontrako aldean dutenean, "
    "bihurketak haiekin zer egingo duen esanez.\nKontu bakoitzaren izaera programaren ondoko "
    "CUENTAS_PGC.txt fitxategitik dator. Ez du ezer\nidazten. 1 itzultzen du aurkitutako "
    "zerbaitek zenbatekoren bat aldatuko balu.\n"};
// The search goes both up and down the account levels: for 570 the higher ones are 57 and 5 and
// the lower ones 5700 to 5709, because a formula that reads any of these may depend on the balance
// of 570.
inline constexpr Texto kAyudaCuenta{
    "Uso: tarvo-util cuenta FICHERO_PARAMETROS CUENTA\n"
    "Todas las partidas del MODELO cuya fórmula lee la cuenta (de 1 a 4 cifras), una de sus "
    "cuentas\nsuperiores o una de sus cuentas inferiores, con el operando y su signo en la "
    "partida. No\nescribe nada. Sale con 2 si la cuenta no es válida.\n",
    "Erabilera: tarvo-util cuenta PARAMETRO_FITXATEGIA KONTUA\n"
    "EREDUaren partida guztiak, haien formulak kontua (1etik 4 zifrara), haren goiko kontu "
    "bat edo\nbeheko kontu bat irakurtzen badu, eragigaiarekin eta partidan duen zeinuarekin. "
    "Ez du ezer\nidazten. 2 itzultzen du kontua baliozkoa ez bada.\n"};
// Needs no balance figures, as compiling a formula reads no amounts; for the same reason the
// identities are only checked for form here (kIdentidadesSinBalance).
inline constexpr Texto kAyudaComprobar{
    "Uso: tarvo-util comprobar FICHERO_PARAMETROS\n"
    "La comprobación de la ventana de configuración: compila todas las fórmulas del MODELO y "
    "lista\nlas que no son válidas con su fallo y su posición. No escribe nada. Sale con 1 "
    "cuando alguna\nfórmula no es válida.\n",
    "Erabilera: tarvo-util comprobar PARAMETRO_FITXATEGIA\n"
    "Konfigurazio-leihoaren egiaztapena: EREDUaren formula guztiak konpilatzen ditu eta "
    "baliozkoak\nez direnak zerrendatzen ditu, akatsa eta posizioa emanez. Ez du ezer "
    "idazten. 1 itzultzen du\nformularen bat baliozkoa ez denean.\n"};

// The option names are the same in both languages and only their placeholders are translated, so
// the closing date is day, month, year in Basque too (EE/HH/UUUU). Option descriptions start after
// 22 characters in Castilian and 25 in Basque, since FITXATEGIA has three letters more than
// FICHERO; continuation lines carry the same indent and must move with it.
inline constexpr Texto kAyudaEstados{
    "Uso: tarvo-util estados [OPCIONES] FICHERO_PARAMETROS SALIDA.pdf\n"
    "Convierte el fichero de saldos (FicheroEntrada) como la conversión e imprime en SALIDA.pdf "
    "el\nbalance de situación y la cuenta de pérdidas y ganancias del MODELO como los modelos de "
    "cuentas\nanuales: cada partida con su casilla, su descripción sangrada por nivel y su importe "
    "(los\nnegativos entre paréntesis), sin las líneas sin importe en ningún ejercicio, y al final "
    "las\nidentidades del modelo comprobadas. En el IDIOMA del fichero de parámetros; imprime con\n"
    "tarvo-lista-pdf, junto al programa. Solo escribe SALIDA.pdf.\n"
    "  --anterior FICHERO  saldos del ejercicio anterior, en otra columna\n"
    "  --todas             también las líneas sin importe\n"
    "  --empresa TEXTO, --nif TEXTO, --ejercicio AAAA, --cierre DD/MM/AAAA\n"
    "                      la cabecera; si faltan, las claves Empresa, NIF, Ejercicio y "
    "FechaCierre\n                      de [PARAMETROS], si están\n"
    "Sale con 1 si una identidad no se cumple o una fórmula no es válida, y con 2 si no ha podido\n"
    "imprimir.\n",
    "Erabilera: tarvo-util estados [AUKERAK] PARAMETRO_FITXATEGIA IRTEERA.pdf\n"
    "Saldo-fitxategia (FicheroEntrada) bihurketak bezala bihurtzen du eta EREDUaren egoeraren "
    "balantzea\neta galdu-irabazien kontua inprimatzen ditu IRTEERA.pdf fitxategian, urteko "
    "kontuen ereduek\nbezala: partida bakoitza bere laukiarekin, bere deskribapena mailaren "
    "arabera koskatuta eta\nbere zenbatekoa (negatiboak parentesi artean), bi ekitaldietan "
    "zenbatekorik ez duten lerroak\nkenduta, eta amaieran ereduaren identitateak egiaztatuta. "
    "Parametro-fitxategiaren HIZKUNTZAN;\nprogramaren ondoko tarvo-lista-pdf-rekin inprimatzen du. "
    "IRTEERA.pdf baino ez du idazten.\n"
    "  --anterior FITXATEGIA  aurreko ekitaldiko saldoak, beste zutabe batean\n"
    "  --todas                zenbatekorik gabeko lerroak ere bai\n"
    "  --empresa TESTUA, --nif TESTUA, --ejercicio UUUU, --cierre EE/HH/UUUU\n"
    "                         goiburua; falta badira, [PARAMETROS]-eko Empresa, NIF, Ejercicio "
    "eta\n                         FechaCierre gakoak, badaude\n"
    "1 itzultzen du identitateren bat betetzen ez bada edo formularen bat baliogabea bada, eta 2 "
    "ezin\nizan badu inprimatu.\n"};
// Starts in lower case, as do most of the error texts here, to be read on from something before
// it; kNoSeLeeSaldos and kRechazaria start with a capital and open a sentence.
inline constexpr Texto kNoSeEjecuta{"no se puede ejecutar", "ezin da exekutatu"};
// A failed write counts as work not done, status 2 in kUso, even when the subcommand found nothing
// to report.
inline constexpr Texto kNoSeEscribe{"no se ha podido escribir la salida",
                                    "ezin izan da irteera idatzi"};
inline constexpr Texto kSubordenDesconocida{"suborden desconocida", "azpiagindu ezezaguna"};
// A start-up can fail before the parameter file has given its language, and Tr then falls back on
// the locale's; this text must therefore not depend on the message table.
inline constexpr Texto kNoArranca{"no se ha podido arrancar con el fichero de parámetros",
                                  "ezin izan da abiarazi parametro-fitxategiarekin"};
// FicheroEntrada is the key as written in the parameter file, so it is left untranslated in the
// Basque text.
inline constexpr Texto kSinFicheroEntrada{
    "el fichero de parámetros no da el fichero de saldos (FicheroEntrada)",
    "parametro-fitxategiak ez du saldo-fitxategia ematen (FicheroEntrada)"};
inline constexpr Texto kNoSeLeeSaldos{"No se ha podido leer el fichero de saldos",
                                      "Ezin izan da saldo-fitxategia irakurri"};
// For an argument that cannot be read as a partida; kPartidaFuera is for one that can, but that
// the model does not have.
inline constexpr Texto kPartidaNoValida{"partida no válida", "partida baliogabea"};
inline constexpr Texto kPartidaFuera{"no es una partida del modelo", "ez da ereduko partida"};
// The range starts at 1, although a balance line may itself carry account 0, as one in the
// review's tests does. The upper end, 9999, is the largest number of four digits.
inline constexpr Texto kCuentaNoValida{"cuenta no válida (de 1 a 4 cifras, de 1 a 9999)",
                                       "kontu baliogabea (1etik 4 zifrara, 1etik 9999ra)"};
inline constexpr Texto kNoSeLeenPartidas{"no se han podido leer las partidas del modelo",
                                         "ezin izan dira ereduaren partidak irakurri"};
// The table is CUENTAS_PGC.txt, which kAyudaRevisar places beside the program; without it the
// review has no natural side to compare a balance with.
inline constexpr Texto kNoSeLeeTabla{"no se ha podido leer la tabla de cuentas del PGC",
                                     "ezin izan da PGCko kontuen taula irakurri"};

// explicar
inline constexpr Texto kPartida{"Partida", "Partida"};
// The Castilian carries its preposition and the Basque is the bare noun, so this only works inside
// a phrase; kModelo is the word to use on its own.
inline constexpr Texto kDelModelo{"del modelo", "eredua"};
inline constexpr Texto kFormula{"Fórmula", "Formula"};
inline constexpr Texto kFicheroSaldos{"Fichero de saldos", "Saldo-fitxategia"};
inline constexpr Texto kTermino{"Término", "Gaia"};
inline constexpr Texto kCuenta{"cuenta", "kontua"};
inline constexpr Texto kLinea{"línea", "lerroa"};
// States the value as well as the lack of a line, so it does not suit an account whose balance is
// taken from another level: 5720 without a line, when the file gives 572 alone, is worth what 572
// says and gets kComoSuCuenta.
inline constexpr Texto kSinLinea{"sin línea en el fichero de saldos: vale 0",
                                 "saldo-fitxategian lerrorik ez: 0 balio du"};
inline constexpr Texto kSaldo{"saldo", "saldoa"};
// First of three outcomes of the sign normalisation. An account that admits a sign keeps its
// balance as written, negative included.
inline constexpr Texto kAdmiteSigno{"admite signo: se conserva",
                                    "zeinua onartzen du: gordetzen da"};
// The balance was already in the form that is stored: 100 with 1000,00 in debit is still 1000,00
// after the normalisation.
inline constexpr Texto kNoAdmiteIgual{"no admite signo: sin cambio",
                                      "ez du zeinurik onartzen: aldaketarik gabe"};
// Left open at the end for the new amount: 570 with -1000,00 becomes 1000,00. The size never
// changes here, only the sign.
inline constexpr Texto kNoAdmitePasa{"no admite signo: pasa a",
                                     "ez du zeinurik onartzen: bihurtzen da"};
inline constexpr Texto kValor{"valor", "balioa"};
inline constexpr Texto kConstante{"constante", "konstantea"};
inline constexpr Texto kExpresion{"expresión", "adierazpena"};
// Together with the next two, the ways an operand can read an account other than as it stands. A
// balance of -100,00 gives 100,00 here, 0 under kPositiva and -100,00 under kNegativa.
inline constexpr Texto kAbsoluto{"valor absoluto de la cuenta", "kontuaren balio absolutua"};
inline constexpr Texto kPositiva{"la cuenta si es positiva, si no 0",
                                 "kontua positiboa bada, bestela 0"};
// The value keeps its minus sign: in the tests the formula -N5720, over a 572 of -100,00, is
// explained with "valor -100,00". The sign in front of the operand belongs to the term and is
// applied apart from it.
inline constexpr Texto kNegativa{"la cuenta si es negativa, si no 0",
                                 "kontua negatiboa bada, bestela 0"};
inline constexpr Texto kTerminoPasa{"el término pasa a", "gaia bihurtzen da"};
inline constexpr Texto kAviso{"aviso", "abisua"};
inline constexpr Texto kImporte{"Importe de la partida", "Partidaren zenbatekoa"};
inline constexpr Texto kLineaResultado{"Línea del fichero de resultados",
                                       "Emaitza-fitxategiko lerroa"};
// The tests expect this followed by a colon, the path of the file and, on an indented line, the
// conversion's reason. The reason may name an account without a line: 4300 and 4301 can each fit
// the amount type while their sum, 0430, does not.
inline constexpr Texto kRechazaria{"La conversión rechazaría el fichero de saldos",
                                   "Bihurketak saldo-fitxategia baztertuko luke"};
// The singular, for one formula, where kNoCompilan is the plural that goes with a count.
inline constexpr Texto kNoCompila{"La fórmula no es válida", "Formula ez da baliozkoa"};
inline constexpr Texto kPosicion{"posición", "posizioa"};

// revisar
inline constexpr Texto kLineasSaldo{"líneas de saldo", "saldo-lerro"};
// Before the number of lines of a list that are not shown.
inline constexpr Texto kYMas{"... líneas sin mostrar:", "... erakutsi gabeko lerroak:"};
// The list is cut but the count is whole: with 25 refused lines the report shows 20 and ends with
// kYMas and 5.
inline constexpr Texto kRechazadas{"Líneas que la conversión rechaza",
                                   "Bihurketak baztertzen dituen lerroak"};
// "Cuenta la última" is the conversion's rule: 572 at 400,00 and later at 500,00 is read as
// 500,00. Few lines are kept per account, so one with 31 lines ends with kYMas and 26.
inline constexpr Texto kRepetidas{
    "Cuentas con más de una línea (cuenta la última)",
    "Lerro bat baino gehiago dituzten kontuak (azkena da balio duena)"};
// Marks a repetition that is harmless to the amounts: CuentaRepetida::distintas is false and
// CambiaImportes() does not count it.
inline constexpr Texto kMismoSaldo{"todas con el mismo saldo", "guztiak saldo berarekin"};
// Each level is compared with the one directly below, so one wrong line can show up twice: with 5
// at 1100,00, 57 at 1000,00 and 570 and 572 adding up to 1100,00, both 5 and 57 are listed.
inline constexpr Texto kNiveles{"Niveles que no suman", "Batzen ez diren mailak"};
// Tells an account without a line from one whose line says 0, since NivelDescuadrado::saldo is 0
// in both cases.
inline constexpr Texto kSinLineaPropia{"sin línea propia", "lerro propiorik gabe"};
// The Castilian ends in a verb and the Basque is a noun phrase, but in both the sum can follow
// directly.
inline constexpr Texto kSumanSus{"sus cuentas del nivel inferior suman",
                                 "beheko mailako kontuen batura"};
inline constexpr Texto kDebeHaber{"Debe y haber", "Zorra eta hartzekoa"};
// Both sums are held as positive amounts, so this word and kHaber are what tells the side. With 5
// at 900,00 in debit and 1 at 1000,00 in credit they are 900,00 and 1000,00, and the difference is
// 100,00.
inline constexpr Texto kDebe{"debe", "zorra"};
// Covers either sum going beyond the amount type. Revision::Cuadra() is then false whatever debe
// and haber hold, so equal figures cannot pass for a balanced file.
inline constexpr Texto kSumasFueraRango{"sus sumas no caben en el tipo de importe",
                                        "haien baturak ez dira sartzen zenbateko motan"};
inline constexpr Texto kHaber{"haber", "hartzekoa"};
inline constexpr Texto kDiferencia{"diferencia", "aldea"};
// Accounts that admit a sign, such as 129 in the tests, and those that may lie on either side,
// such as 5, do not belong under this heading even when their balance is negative.
inline constexpr Texto kLados{"Saldos en el lado contrario a la naturaleza de la cuenta",
                              "Kontuaren izaeraren kontrako aldeko saldoak"};
// Feminine, like kAcreedora, to agree with "cuenta"; it cannot describe a "saldo" as it stands.
inline constexpr Texto kDeudora{"deudora", "zorduna"};
inline constexpr Texto kAcreedora{"acreedora", "hartzekoduna"};
// The amount to follow is LadoContrario::leido, not the balance as written: 570 at -1000,00 is
// taken as 1000,00. The Basque ends in a colon so that the figure can stand after it without a
// case ending.
inline constexpr Texto kEnHaberPasa{
    "en haber; la conversión lo toma como deudor de",
    "hartzekoan; bihurketak zordun gisa hartzen du, zenbateko honekin:"};
// Here the figure is the same before and after: 100 at 1000,00 in debit is stored as 1000,00,
// which is then read as a credit. Only the side is taken differently.
inline constexpr Texto kEnDebeToma{
    "en debe; la conversión lo toma como si fuera acreedor de",
    "zorrean; bihurketak hartzekodun balitz bezala hartzen du, zenbateko honekin:"};
// A note and not an error: without a nature no side can be called contrary, so CambiaImportes()
// leaves these accounts out.
inline constexpr Texto kSinNaturaleza{"Cuentas sin naturaleza en la tabla de cuentas del PGC",
                                      "PGCko kontuen taulan izaerarik ez duten kontuak"};
// The identities of the model, after the check of the formulas or of a balance.
inline constexpr Texto kIdentidades{"Identidades del modelo", "Ereduaren identitateak"};
// Lower case with a full stop, because it completes the line that kIdentidades opens; the same
// goes for the next text.
inline constexpr Texto kIdentidadesBien{"se cumplen todas.", "guztiak betetzen dira."};
// Names the subcommand revisar in both languages, so renaming it means changing this text as well
// as the usage and its help.
inline constexpr Texto kIdentidadesSinBalance{
    "bien escritas; sin saldos no se evalúan (tarvo-util revisar las evalúa con el balance).",
    "ondo idatziak; saldorik gabe ez dira ebaluatzen (tarvo-util revisar-ek balantzearekin "
    "ebaluatzen ditu)."};
// Needs both kinds of account to be open: 8301 with 800 brings the note, 8301 with only the grant
// 940 does not. It tells the reader of an assumption, and as the totals stay the same it must not
// turn the result into status 1.
inline constexpr Texto kEfectoImpositivo{
    "Efecto impositivo en el patrimonio neto junto con ajustes por cambios de valor abiertos: la "
    "conversión lee el efecto impositivo (830, 833, 838) en A-3) Subvenciones, donaciones y "
    "legados; el balance no dice a qué partida corresponde, y los totales no cambian",
    "Ondare garbiko zerga-ondorioa, balio-aldaketengatiko doikuntza irekiekin batera: bihurketak "
    "zerga-ondorioa (830, 833, 838) A-3) Jasotako dirulaguntzak, dohaintzak eta legatuak "
    "partidan irakurtzen du; balantzeak ez du esaten zein partidari dagokion, eta guztizkoak ez "
    "dira aldatzen"};
inline constexpr Texto kAjustesAbiertos{"ajustes abiertos", "doikuntza irekiak"};
// An account leaves this list as soon as one of its subaccounts has a line: 570 with 5700 is read
// by that subaccount, while 572 on its own is listed and read as 5720.
inline constexpr Texto kSinSubcuentas{
    "Cuentas que se leen por lado en sus subcuentas y vienen sin ellas: la conversión lee cada "
    "una por su lado, como su propia subcuenta",
    "Azpikontuetan aldez alde irakurtzen diren kontuak, azpikonturik gabe datozenak: bihurketak "
    "bakoitza bere aldetik irakurtzen du, bere azpikontua balitz bezala"};
// The subaccount number comes next, then the side: "se lee como la subcuenta 5720, en haber: en el
// pasivo".
inline constexpr Texto kComoSubcuenta{"se lee como la subcuenta",
                                      "azpikontu honen gisa irakurtzen da:"};
// First half of a phrase closed by kSinSubcuentasDada, with the account number and a comma between
// them: "se lee como la cuenta 572, que el fichero da sin subcuentas". Changing one half means
// checking the other in both languages.
inline constexpr Texto kComoSuCuenta{"sin línea propia: se lee como la cuenta",
                                     "lerro propiorik gabe: kontu honen gisa irakurtzen da:"};
inline constexpr Texto kSinSubcuentasDada{"que el fichero da sin subcuentas",
                                          "fitxategiak azpikonturik gabe ematen duena"};
// The side follows the sign of the balance, not the kind of account: 555 at 100,00 goes to the
// assets, and the bank account 572 at -100,00 to the liabilities, under kPorHaber.
inline constexpr Texto kPorDebe{"en debe: en el activo", "zorrean: aktiboan"};
inline constexpr Texto kPorHaber{"en haber: en el pasivo", "hartzekoan: pasiboan"};
// The closing verdict, worded on amounts and not on findings, so it can follow a report that does
// list something, such as a line repeated with the same balance.
inline constexpr Texto kNada{"Nada que cambie un importe.",
                             "Ez dago zenbatekorik aldatuko duenik."};
inline constexpr Texto kAlgo{"Hay algo que cambiaría un importe.",
                             "Badago zenbatekoren bat aldatuko lukeen zerbait."};
// Feminine, for an empty list of "líneas" or "cuentas"; the Basque has no gender to match.
inline constexpr Texto kNinguna{"ninguna", "bat ere ez"};

// cuenta
inline constexpr Texto kCabeceraCuenta{
    "Partida  Operando     Cuenta  Relación  Signo  Descripción",
    "Partida  Eragigaia    Kontua  Erlazioa  Zeinua Deskribapena"};
// The relation of the operand's account to the one asked for. The column of kCabeceraCuenta has
// eight characters for it, which "la misma", "superior" and "inferior" fill exactly; a longer word
// would push the sign and the description out of line.
inline constexpr Texto kMisma{"la misma", "bera"};
inline constexpr Texto kSuperior{"superior", "goikoa"};
inline constexpr Texto kInferior{"inferior", "behekoa"};
inline constexpr Texto kLeenCuenta{"en las fórmulas del modelo", "ereduaren formuletan"};
// Made to follow a number: Basque keeps the noun bare after one, hence "partida" here and
// "eragigai" below, where a heading would say "Eragigaia".
inline constexpr Texto kPartidas{"partidas", "partida"};
inline constexpr Texto kOperandos{"operandos", "eragigai"};
// An invalid formula has no operands to look through, so the partida is named instead of skipped;
// otherwise its absence would read as proof that it does not use the account.
inline constexpr Texto kNoBuscada{"fórmula no válida, no se ha buscado en ella",
                                  "formula baliogabea, ez da bertan bilatu"};

// comprobar
inline constexpr Texto kModelo{"Modelo", "Eredua"};
// Follows a count, as do the two texts below, which are therefore plural in Castilian; in Basque
// only the noun stays bare.
inline constexpr Texto kFormulas{"fórmulas", "formula"};
inline constexpr Texto kCompilan{"se compilan", "konpilatzen dira"};
inline constexpr Texto kNoCompilan{"no son válidas", "ez dira baliozkoak"};
}  // namespace textos

}  // namespace tarvo::util
