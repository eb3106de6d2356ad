/*
 * Runs one subcommand of a command-line tool over the run that a parameter file describes.
 * EjecutarUtil matches the subcommand, answers help requests, checks the arguments, starts the
 * application through the function it is handed and passes the resulting Ejecucion to the
 * subcommand. Each subcommand collects its data, writes a report to standard output and returns
 * the exit status: 0 for a good outcome, 1 for a failure or an adverse finding. The text language
 * is shared state, set first from the parameter file and again after start-up.
 */
#include "mantenimiento/Util.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/LeerEjecucion.h"
#include "config/Rutas.h"
#include "config/clsFicheroIni.h"
#include "convert/Conversion.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Texto.h"
#include "formula/ClsExpresion.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/clsMaestro.h"
#include "listados/Comprobacion.h"
#include "listados/ImprimirLista.h"
#include "mantenimiento/Balance.h"
#include "mantenimiento/Informe.h"
#include "mantenimiento/Naturaleza.h"
#include "mantenimiento/Revision.h"
#include "mantenimiento/Textos.h"
#include "mantenimiento/Traza.h"
#include "messages/ClavesMensaje.h"
#include "messages/clsGesMSG.h"
#include "ui/Interfaz.h"

namespace tarvo::util {

namespace {

constexpr const char* kNombre = "tarvo-util";
// The natural side of the accounts: the file named by key CUENTAS_PGC of the
// configuration file, else this one beside the program.
constexpr const char* kTablaCuentas = "CUENTAS_PGC.txt";

enum class Suborden { Explicar, Revisar, Cuenta, Comprobar };

struct DefSuborden {
  const char* nombre;
  Suborden suborden;
  int argumentos;  // after the parameter file
  const Texto* ayuda;
};

// A new subcommand needs a row here and a case in the switch of EjecutarUtil; argumentos decides
// how many words the command line must have.
constexpr DefSuborden kSubordenes[] = {
    {"explicar", Suborden::Explicar, 1, &textos::kAyudaExplicar},
    {"revisar", Suborden::Revisar, 0, &textos::kAyudaRevisar},
    {"cuenta", Suborden::Cuenta, 1, &textos::kAyudaCuenta},
    {"comprobar", Suborden::Comprobar, 0, &textos::kAyudaComprobar},
};

bool EsAyuda(const std::string& a) { return a == "-h" || a == "--help"; }

void Escribir(std::FILE* f, const std::string& texto) { std::fputs(texto.c_str(), f); }

// Both languages, for when no parameter file says which.
std::string Ambos(const Texto& texto) { return std::string(texto.cas) + "\n" + texto.eus; }

// Returns the failing exit status, so that a subcommand can report and leave in one statement.
int Error(const std::string& texto) {
  Escribir(stderr, std::string(kNombre) + ": " + texto + "\n");
  return 1;
}

// The language of a parameter file, read without starting up; none when it
// does not say.
std::optional<Idioma> IdiomaDe(const std::string& parametros) {
  std::optional<Idioma> idioma;
  Ignorando([&] {
    clsFicheroIni ini;
    ini.strFichero = Recortar(parametros);
    idioma = IdiomaDeCodigo(ini.strValorEn(kSeccionParametros, claves::parametro::kIdioma));
  });
  return idioma;
}

// A whole number of at most `cifras` digits, and nothing else.
std::optional<std::int32_t> Numero(const std::string& texto, std::size_t cifras) {
  // The length limit also guards against overflow: the callers pass 9 or 4, and 999999999 fits in
  // 32 bits. Leading zeros count as digits, so with a limit of 4 "0043" gives 43 and "00043" is
  // refused.
  if (texto.empty() || texto.size() > cifras) return std::nullopt;
  std::int32_t n = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Releases the registry however the subcommand ends.
struct Registro {
  ~Registro() { LiberarAplicacion(); }
};

// The read-only start-up from the parameter file, then the run's files read
// afresh, as the program reads them after its start-up; false after it has
// said why.
bool Arrancar(Arranque arranque, const std::string& parametros, Ejecucion& ejecucion) {
  std::unique_ptr<ui::Presentacion> inicio;
  if (!Ignorando([&] { inicio = ui::Actual().CrearPresentacion(); }) || !inicio) return false;
  Ejecucion comprobada;
  // The start-up fills a run of its own; the caller's is assigned only from the files read again
  // afterwards, so a failed start leaves it untouched.
  bool ok = arranque(parametros, *inicio, comprobada, true);
  Ignorando([&] { inicio->Descargar(); });
  if (ok) ok = Ignorando([&] { ejecucion = EjecucionLeida(comprobada); });
  // From here the run's language replaces the one taken from the parameter file, and LeerPartidas
  // is asked for descriptions in it.
  if (ok) FijarIdioma(ejecucion.idioma);
  return ok;
}

std::string IdiomaCodigo() { return std::string(Codigo(IdiomaTextos())); }

// The items of the run's model, in item order.
struct Partida {
  std::int32_t numero = 0;
  std::string descripcion;
  std::string formula;
};

std::optional<std::vector<Partida>> Partidas(Modelo modelo) {
  ColeccionPtr datos = LeerPartidas(modelo, IdiomaCodigo());
  if (!datos) return std::nullopt;
  std::vector<Partida> partidas;
  // The collection counts from 1, so the last index is Count() itself.
  for (long i = 1; i <= datos->Count(); ++i) {
    Partida p;
    Ignorando([&] {
      ColeccionPtr registro = datos->Sub(i);
      p.numero = std::stoi(registro->Texto(kValorPartida));
      p.descripcion = registro->Texto(kValorDescripcion);
      p.formula = registro->Texto(kValorFormula);
    });
    partidas.push_back(std::move(p));
  }
  return partidas;
}

// The balance file of the parameter file; false after saying why.
bool LeerSaldos(const Ejecucion& ejecucion, Balance& balance) {
  // Read as the balance reader reads it: the whole path.
  const std::string& ruta = ejecucion.entrada.ruta;
  // The comma discards the status that Error returns, and the function yields false.
  if (Recortar(ruta).empty()) return Error(Tr(textos::kSinFicheroEntrada)), false;
  std::string strError;
  if (!booLeerBalance(ruta, balance, strError)) {
    return Error(Tr(textos::kNoSeLeeSaldos) + ":\n" + strError), false;
  }
  return true;
}

int Explicar(const Ejecucion& ejecucion, const std::string& argumento) {
  const std::optional<std::int32_t> numero = Numero(argumento, 9);
  if (!numero) return Error(Tr(textos::kPartidaNoValida) + ": " + argumento);
  auto partidas = Partidas(ejecucion.modelo);
  if (!partidas) return Error(Tr(textos::kNoSeLeenPartidas));
  const Partida* partida = nullptr;
  for (const Partida& p : *partidas) {
    // The search does not stop at a match, so the last item with the number is the one explained.
    if (p.numero == *numero) partida = &p;
  }
  if (!partida) {
    return Error(argumento + ": " + Tr(textos::kPartidaFuera) + " " + Codigo(ejecucion.modelo));
  }

  Balance balance;
  if (!LeerSaldos(ejecucion, balance)) return 1;
  // One refused line ends the explanation before the value table is filled, and the report then
  // tells of the refusal instead of the item.
  if (const LineaBalance* rechazada = balance.PrimeraRechazada()) {
    Escribir(stdout, InformeRechazo(balance, *rechazada));
    return 1;
  }
  // The trace receives only the formula and the name of the value table, so the balances must be
  // in the table first.
  LlenarTabla(balance, *MaestroPGC(), *TablaValores());
  const Traza traza = TrazarFormula(partida->formula, std::string(claves::kTablaValores));
  Escribir(stdout, InformeExplicacion(partida->numero, partida->descripcion, ejecucion.modelo,
                                      balance, *MaestroPGC(), traza));
  // The report is written even when the formula does not compile; only the exit status differs.
  return traza.compilada ? 0 : 1;
}

int RevisarSaldos(const Ejecucion& ejecucion) {
  TablaNaturaleza naturaleza;
  std::string strError;
  std::string ruta;
  Ignorando([&] { ruta = RutaConfiguracion(claves::configuracion::kTablaCuentas); });
  // Applies both when the key is empty and when reading it did not give a path.
  if (Recortar(ruta).empty()) ruta = strUnirRuta(DirectorioPrograma(), kTablaCuentas);
  if (!naturaleza.booCargarFichero(ruta, strError)) {
    return Error(Tr(textos::kNoSeLeeTabla) + ": " + strError);
  }
  Balance balance;
  if (!LeerSaldos(ejecucion, balance)) return 1;
  const Revision revision = Revisar(balance, *MaestroPGC(), naturaleza);
  Escribir(stdout, InformeRevision(balance, revision, naturaleza));
  // Status 1 here means that the revision found something, with its report on standard output; the
  // failures above write to standard error instead.
  return revision.CambiaImportes() ? 1 : 0;
}

int BuscarCuenta(const Ejecucion& ejecucion, const std::string& argumento) {
  // Four digits at most and not zero, so accounts run from 1 to 9999.
  const std::optional<std::int32_t> cuenta = Numero(argumento, 4);
  if (!cuenta || *cuenta < 1) return Error(Tr(textos::kCuentaNoValida) + ": " + argumento);
  auto partidas = Partidas(ejecucion.modelo);
  if (!partidas) return Error(Tr(textos::kNoSeLeenPartidas));
  std::vector<PartidaBuscada> buscadas;
  for (const Partida& p : *partidas) {
    // Every item is traced, whether or not it names the account; no balance is read for this
    // subcommand, and InformeCuenta receives all the traces.
    buscadas.push_back(
        {p.numero, p.descripcion, TrazarFormula(p.formula, std::string(claves::kTablaValores))});
  }
  Escribir(stdout, InformeCuenta(*cuenta, ejecucion.modelo, buscadas));
  return 0;
}

int ComprobarFormulas(const Ejecucion& ejecucion) {
  std::vector<std::string> no_validas;
  const ResultadoComprobacion resultado =
      Comprobar(ejecucion.modelo, false, [&](ListaComprobacion lista, const std::string& linea) {
        // Only the formulas that did not compile are kept; the lines of other lists are dropped,
        // as the counts come in resultado.
        if (lista == ListaComprobacion::NoCompiladas) no_validas.push_back(linea);
      });
  Escribir(stdout, InformeComprobacion(ejecucion.modelo, resultado, no_validas,
                                       Mensaje(mensajes::kPgcFormulaNoValida)));
  // Items that could not be read are no check that passed.
  return resultado.no_compiladas > 0 || !resultado.completa ? 1 : 0;
}

}  // namespace

int EjecutarUtil(int argc, char** argv, Arranque arranque) {
  // Skips the program name, so argc must be at least 1; args[0] is the subcommand and args[1] the
  // parameter file.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    Escribir(stderr, Ambos(textos::kUso));
    return 1;
  }
  if (args.size() == 1 && (EsAyuda(args[0]) || args[0] == "ayuda")) {
    Escribir(stdout, Ambos(textos::kUso));
    return 0;
  }
  const DefSuborden* def = nullptr;
  for (const DefSuborden& d : kSubordenes) {
    if (args[0] == d.nombre) def = &d;
  }
  if (!def) {
    Escribir(stderr, std::string(kNombre) + ": " + textos::kSubordenDesconocida.cas + " / " +
                         textos::kSubordenDesconocida.eus + ": " + args[0] + "\n" +
                         Ambos(textos::kUso));
    return 1;
  }

  // The subcommand's help, in the language of the parameter file given with
  // it, if any.
  std::optional<std::string> parametros;
  bool ayuda = false;
  // Help may stand anywhere after the subcommand. The first other word is taken as the parameter
  // file, so "explicar --help X" and "explicar X --help" both look for the language in X.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (EsAyuda(args[i])) {
      ayuda = true;
    } else if (!parametros) {
      parametros = args[i];
    }
  }
  auto texto_ayuda = [&] {
    const std::optional<Idioma> idioma = parametros ? IdiomaDe(*parametros) : std::nullopt;
    // With no parameter file, or one that gives no language, the help appears in both.
    if (!idioma) return Ambos(*def->ayuda);
    FijarIdioma(*idioma);
    return Tr(*def->ayuda);
  };
  if (ayuda) {
    Escribir(stdout, texto_ayuda());
    return 0;
  }
  // Two words plus the subcommand's own: explicar needs 3 in all, revisar 2. Extra words are
  // refused as well as missing ones.
  if (args.size() != static_cast<std::size_t>(2 + def->argumentos) || Recortar(args[1]).empty()) {
    Escribir(stderr, texto_ayuda());
    return 1;
  }

  // Set before the checks below so that their messages already come out in the run's language.
  if (const auto idioma = IdiomaDe(args[1])) FijarIdioma(*idioma);
  // Arguments are checked before anything starts.
  if (def->suborden == Suborden::Explicar && !Numero(args[2], 9)) {
    return Error(Tr(textos::kPartidaNoValida) + ": " + args[2]);
  }
  if (def->suborden == Suborden::Cuenta) {
    const auto cuenta = Numero(args[2], 4);
    if (!cuenta || *cuenta < 1) return Error(Tr(textos::kCuentaNoValida) + ": " + args[2]);
  }

  // Must be declared before the start-up, so that a start that fails halfway is released too.
  // Being the first of these locals, it is destroyed after ejecucion, once the subcommand has
  // returned its status.
  Registro registro;
  Ejecucion ejecucion;
  if (!Arrancar(arranque, args[1], ejecucion)) {
    return Error(Tr(textos::kNoArranca) + " '" + args[1] + "'");
  }
  switch (def->suborden) {
    case Suborden::Explicar:
      return Explicar(ejecucion, args[2]);
    case Suborden::Revisar:
      return RevisarSaldos(ejecucion);
    case Suborden::Cuenta:
      return BuscarCuenta(ejecucion, args[2]);
    case Suborden::Comprobar:
      return ComprobarFormulas(ejecucion);
  }
  // Reached only if a subcommand has no case above; it then counts as a failure.
  return 1;
}

}  // namespace tarvo::util
