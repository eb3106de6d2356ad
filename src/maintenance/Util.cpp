#include "maintenance/Util.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "config/FicheroAtomico.h"
#include "config/LeerEjecucion.h"
#include "config/Rutas.h"
#include "config/clsFicheroIni.h"
#include "convert/Conversion.h"
#include "convert/PartidasModelo.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Bilingue.h"
#include "core/Fallo.h"
#include "core/LineaOrdenes.h"
#include "core/Texto.h"
#include "db/BaseDatos.h"
#include "db/Historial.h"
#include "db/clsInterfazDAO.h"
#include "formula/ClsExpresion.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/clsMaestro.h"
#include "lists/Comprobacion.h"
#include "lists/ImprimirLista.h"
#include "maintenance/Balance.h"
#include "maintenance/Casos.h"
#include "maintenance/Correspondencias.h"
#include "maintenance/Estados.h"
#include "maintenance/Informe.h"
#include "maintenance/InformeHistorial.h"
#include "maintenance/Naturaleza.h"
#include "maintenance/Revision.h"
#include "maintenance/Textos.h"
#include "maintenance/TextosCambios.h"
#include "maintenance/Traza.h"
#include "messages/ClavesMensaje.h"
#include "messages/clsGesMSG.h"
#include "shell/Arranque.h"
#include "ui/Interfaz.h"

namespace tarvo::util {

namespace {

constexpr const char* kNombre = "tarvo-util";
// The natural side of the accounts: the file named by key CUENTAS_PGC of the
// configuration file, else this one beside the program.
constexpr const char* kTablaCuentas = "CUENTAS_PGC.txt";

enum class Suborden {
  Explicar,
  Revisar,
  Cuenta,
  Comprobar,
  Estados,
  Historial,
  Exportar,
  Importar,
  Casos
};

struct DefSuborden {
  const char* nombre;
  Suborden suborden;
  int argumentos;  // after the parameter file
  const Texto* ayuda;
  int opcionales = 0;  // arguments that may follow those
};

constexpr DefSuborden kSubordenes[] = {
    {"explicar", Suborden::Explicar, 1, &textos::kAyudaExplicar},
    {"revisar", Suborden::Revisar, 0, &textos::kAyudaRevisar},
    {"cuenta", Suborden::Cuenta, 1, &textos::kAyudaCuenta},
    {"comprobar", Suborden::Comprobar, 0, &textos::kAyudaComprobar},
    {"estados", Suborden::Estados, 1, &textos::kAyudaEstados},
    {"historial", Suborden::Historial, 0, &textos::kAyudaHistorial, 1},
    {"exportar", Suborden::Exportar, 1, &textos::kAyudaExportar},
    {"importar", Suborden::Importar, 1, &textos::kAyudaImportar},
    {"casos", Suborden::Casos, 0, &textos::kAyudaCasos, 1},
};

// What casos does, the word before the parameter file.
enum class AccionCasos { Guardar, Comprobar, Aceptar };

// The reports quote the databases' texts (descriptions, formulas): on a
// terminal, and always on standard error, their control characters are
// shown as escapes rather than sent to it. A report that goes to a file or a
// pipe keeps its bytes.
void Escribir(std::FILE* f, const std::string& texto) {
  if (f == stderr || ::isatty(::fileno(f)) == 1) {
    std::fputs(VisibleEnTerminal(texto).c_str(), f);
  } else {
    std::fputs(texto.c_str(), f);
  }
}

// The exit statuses: 0 nothing to report, 1 something reported, and this one
// when the work could not be done (a wrong call, a bad argument, a missing
// file, a failed start-up, a write error on standard output).
constexpr int kNoPuede = 2;

int Error(const std::string& texto) {
  Escribir(stderr, std::string(kNombre) + ": " + texto + "\n");
  return kNoPuede;
}

// A whole number of at most `cifras` digits, and nothing else.
std::optional<std::int32_t> Numero(const std::string& texto, std::size_t cifras) {
  if (texto.empty() || texto.size() > cifras) return std::nullopt;
  std::int32_t n = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// estados prints through Qt, which this program does not link: it becomes
// tarvo-lista-pdf, beside it, which starts up from the parameter file as this
// program would (reading only) and prints the statements. Returns only when
// that program cannot be run.
int Estados(const std::string& parametros, const std::string& pdf,
            std::vector<std::string> opciones) {
  std::string programa;
  Ignorando([&] { programa = strUnirRuta(DirectorioPrograma(), "tarvo-lista-pdf"); });
  std::fflush(stdout);
  std::fflush(stderr);
  std::vector<std::string> palabras{programa, "--estados"};
  palabras.insert(palabras.end(), opciones.begin(), opciones.end());
  palabras.insert(palabras.end(), {"--", parametros, pdf});
  std::vector<char*> argv;
  for (std::string& p : palabras) argv.push_back(p.data());
  argv.push_back(nullptr);
  ::execv(programa.c_str(), argv.data());
  return Error(Tr(textos::kNoSeEjecuta) + " '" + programa + "': " + DescripcionSistema(errno));
}

// Releases the registry however the subcommand ends.
struct Registro {
  ~Registro() { LiberarAplicacion(); }
};

// The read-only start-up from the parameter file: `ejecucion` is the run as
// it read and checked it; false after it has said why.
bool Arrancar(const std::string& parametros, Ejecucion& ejecucion) {
  std::unique_ptr<ui::Presentacion> inicio;
  if (!Ignorando([&] { inicio = ui::Actual().CrearPresentacion(); }) || !inicio) return false;
  const bool ok = booPrepararAplicacion(parametros, *inicio, ejecucion, true);
  Ignorando([&] { inicio->Descargar(); });
  return ok;
}

// The items of the run's model, in item order.
struct Partida {
  std::int32_t numero = 0;
  std::string descripcion;
  std::string formula;
};

// None, with the reason, when they cannot be read whole.
std::optional<std::vector<Partida>> Partidas(const Ejecucion& ejecucion, std::string& motivo) {
  std::vector<PartidaModelo> leidas;
  if (!LeerPartidasModelo(ejecucion.modelo, leidas, motivo)) return std::nullopt;
  const Idioma idioma = ejecucion.idioma;
  std::vector<Partida> partidas;
  for (const PartidaModelo& l : leidas) {
    Partida p;
    Ignorando([&] {
      p.numero = std::stoi(Recortar(l.partida.TextoONulo()));
      p.descripcion = Recortar(l.Descripcion(idioma).TextoONulo());
      p.formula = Recortar(l.calculo.TextoONulo());
    });
    partidas.push_back(std::move(p));
  }
  return partidas;
}

// The balance file of the parameter file; false after saying why.
bool LeerSaldos(const Ejecucion& ejecucion, Balance& balance) {
  // Read as the balance reader reads it: the whole path.
  const std::string& ruta = ejecucion.entrada.ruta;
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
  std::string motivo;
  auto partidas = Partidas(ejecucion, motivo);
  if (!partidas) return Error(Tr(textos::kNoSeLeenPartidas) + ":\n" + motivo);
  const Partida* partida = nullptr;
  for (const Partida& p : *partidas) {
    if (p.numero == *numero) partida = &p;
  }
  if (!partida) {
    return Error(argumento + ": " + Tr(textos::kPartidaFuera) + " " + Codigo(ejecucion.modelo));
  }

  Balance balance;
  if (!LeerSaldos(ejecucion, balance)) return kNoPuede;
  if (const LineaBalance* rechazada = balance.PrimeraRechazada()) {
    Escribir(stdout, InformeRechazo(balance, *rechazada));
    return 1;
  }
  LlenarTabla(balance, *MaestroPGC(), *TablaValores());
  const Traza traza = TrazarFormula(partida->formula, std::string(claves::kTablaValores));
  Escribir(stdout, InformeExplicacion(partida->numero, partida->descripcion, ejecucion.modelo,
                                      balance, *MaestroPGC(), traza));
  return traza.compilada ? 0 : 1;
}

// The identities of the model on a check of its formulas, as the window's
// check reports them: a section of the report, and whether it found anything.
bool InformarIdentidades(const ResultadoComprobacion& resultado, Idioma idioma) {
  const std::string texto = strIdentidadesComprobacion(resultado, idioma);
  const Texto& bien =
      resultado.evaluada ? textos::kIdentidadesBien : textos::kIdentidadesSinBalance;
  Escribir(stdout, "\n" + Tr(textos::kIdentidades) + ":" +
                       (texto.empty() ? " " + Tr(bien) : "\n" + texto) + "\n");
  return !texto.empty();
}

int RevisarSaldos(const Ejecucion& ejecucion) {
  TablaNaturaleza naturaleza;
  std::string strError;
  std::string ruta;
  Ignorando([&] { ruta = RutaConfiguracion(claves::configuracion::kTablaCuentas); });
  if (Recortar(ruta).empty()) ruta = strUnirRuta(DirectorioPrograma(), kTablaCuentas);
  if (!naturaleza.booCargarFichero(ruta, strError)) {
    return Error(Tr(textos::kNoSeLeeTabla) + ": " + strError);
  }
  Balance balance;
  if (!LeerSaldos(ejecucion, balance)) return kNoPuede;
  const Revision revision = Revisar(balance, *MaestroPGC(), naturaleza);
  Escribir(stdout, InformeRevision(balance, revision, naturaleza));
  // What the conversion of this balance would say of the model's identities.
  bool identidades = false;
  if (!balance.PrimeraRechazada()) {
    LlenarTabla(balance, *MaestroPGC(), *TablaValores());
    const ResultadoComprobacion resultado =
        Comprobar(ejecucion.modelo, true, [](ListaComprobacion, const std::string&) {});
    identidades = InformarIdentidades(resultado, ejecucion.idioma);
  }
  return revision.CambiaImportes() || identidades ? 1 : 0;
}

int BuscarCuenta(const Ejecucion& ejecucion, const std::string& argumento) {
  const std::optional<std::int32_t> cuenta = Numero(argumento, 4);
  if (!cuenta || *cuenta < 1) return Error(Tr(textos::kCuentaNoValida) + ": " + argumento);
  std::string motivo;
  auto partidas = Partidas(ejecucion, motivo);
  if (!partidas) return Error(Tr(textos::kNoSeLeenPartidas) + ":\n" + motivo);
  std::vector<PartidaBuscada> buscadas;
  for (const Partida& p : *partidas) {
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
        if (lista == ListaComprobacion::NoCompiladas) no_validas.push_back(linea);
      });
  Escribir(stdout, InformeComprobacion(ejecucion.modelo, resultado, no_validas,
                                       Mensaje(mensajes::kPgcFormulaNoValida)));
  const bool identidades = InformarIdentidades(resultado, ejecucion.idioma);
  // Items that could not be read are no check that passed: the work was not done.
  if (!resultado.completa) return kNoPuede;
  return resultado.no_compiladas > 0 || identidades ? 1 : 0;
}

// The registered write database, as the read-only start-up opened it.
db::BaseDatos& BaseLeida() {
  const db::BaseDatosPtr& base = BaseEscritura()->dtbDataBase();
  if (!base) throw Fallo::SinObjeto();
  return *base;
}

int Historial(const Ejecucion& ejecucion, const std::optional<std::string>& argumento) {
  std::optional<std::int32_t> partida;
  if (argumento) {
    partida = Numero(*argumento, 9);
    if (!partida) return Error(Tr(textos::kPartidaNoValida) + ": " + *argumento);
  }
  db::BaseDatos& base = BaseLeida();
  std::string titulo = Tr(textos::kHistorialDe) + " " + Codigo(ejecucion.modelo);
  if (partida) titulo += ", " + Tr(textos::kPartidaMin) + " " + std::to_string(*partida);
  if (!base.ExisteTabla(historial::kTablaHistorial)) {
    Escribir(stdout, titulo + ":\n" + Tr(textos::kSinHistorial) + "\n");
    return 0;
  }
  const auto entradas = historial::LeerHistorial(base, ejecucion.modelo, partida);
  std::string s = titulo + ":\n";
  for (const auto& e : entradas) s += LineaHistorial(e);
  if (entradas.empty()) s += Tr(textos::kHistorialVacio) + "\n";
  Escribir(stdout, s);
  return 0;
}

// The write database opened for writing, brought up to the history's
// version; null after saying why (a member outside the group is told which
// group to join). The start-up's reads are ended first, so that they hold
// no lock this writer would wait for.
db::BaseDatosPtr AbrirParaEscribir(const Ejecucion& ejecucion) {
  Ignorando([] { BaseLeida().TerminarLecturas(); });
  db::BaseDatosPtr base;
  std::string motivo;
  Reaccionando(
      [&] {
        base = db::BaseDatos::Abrir(ejecucion.base_escritura.ruta, false, false);
        if (!historial::booActualizarEsquema(*base, motivo)) base.reset();
      },
      [&](const Fallo& fallo) { motivo = fallo.Descripcion(); });
  if (!base) Error(Tr(textos::kNoSeAbreEscritura) + ": " + motivo);
  return base;
}

void AvisarEspera() {
  Escribir(stderr, std::string(kNombre) + ": " + Tr(textos::kEsperando) + "\n");
  std::fflush(stderr);
}

int Exportar(const Ejecucion& ejecucion, const std::string& fichero) {
  std::string texto;
  std::string motivo;
  if (!Reaccionando(
          [&] {
            texto = TextoCorrespondencias(LeerCorrespondencias(BaseLeida(), ejecucion.modelo));
          },
          [&](const Fallo& fallo) { motivo = fallo.Descripcion(); })) {
    return Error(Tr(textos::kNoSeLeenPartidas) + ": " + motivo);
  }
  if (!Reaccionando(
          [&] {
            FicheroAtomico salida(fichero);
            salida.Escribir(texto);
            salida.TerminarComoAnterior();
          },
          [&](const Fallo& fallo) { motivo = fallo.Descripcion(); })) {
    return Error(Tr(textos::kNoSeEscribeFichero) + " '" + fichero + "': " + motivo);
  }
  return 0;
}

// The file's whole text; false after saying why.
bool LeerTexto(const std::string& fichero, std::string& texto) {
  std::ifstream entrada(fichero, std::ios::binary);
  std::ostringstream contenido;
  if (entrada) contenido << entrada.rdbuf();
  if (!entrada || entrada.bad()) {
    Error(Tr(textos::kNoSeLeeFichero) + " '" + fichero + "'");
    return false;
  }
  texto = contenido.str();
  return true;
}

int Importar(const Ejecucion& ejecucion, const std::string& fichero, bool prueba) {
  std::string texto;
  if (!LeerTexto(fichero, texto)) return kNoPuede;
  Correspondencias nuevas;
  std::vector<std::string> errores;
  if (!booLeerFichero(texto, ejecucion.modelo, nuevas, errores)) {
    std::string s = std::string(kNombre) + ": " + fichero + ": " + Tr(textos::kRechazado) + "\n";
    for (const std::string& e : errores) s += "  " + e + "\n";
    Escribir(stderr, s);
    return kNoPuede;
  }
  if (prueba) {
    Correspondencias antes;
    std::vector<Caso> casos;
    std::string motivo;
    if (!Reaccionando(
            [&] {
              antes = LeerCorrespondencias(BaseLeida(), ejecucion.modelo);
              casos = LeerCasos(BaseLeida(), ejecucion.modelo);
            },
            [&](const Fallo& fallo) { motivo = fallo.Descripcion(); })) {
      return Error(Tr(textos::kNoSeLeenPartidas) + ": " + motivo);
    }
    const Diferencias diferencias = Comparar(antes, nuevas);
    const auto comprobados = ComprobarCasos(casos, nuevas);
    Escribir(stdout, InformeDiferencias(antes, nuevas, diferencias) + "\n" +
                         Tr(textos::kCasosQueCambiarian) + ":\n" +
                         InformeCasos(ejecucion.modelo, comprobados, nuevas, ejecucion.idioma) +
                         "\n" + Tr(textos::kPrueba) + "\n");
    return diferencias.Vacias() && !HayCambios(comprobados) ? 0 : 1;
  }
  db::BaseDatosPtr base = AbrirParaEscribir(ejecucion);
  if (!base) return kNoPuede;
  std::string informe;
  std::string motivo;
  const bool hecho = Reaccionando(
      [&] {
        historial::Escritura escritura(*base, historial::Origen::Importar, fichero, AvisarEspera);
        // Compared inside the transaction: what is applied is the difference
        // with the database as it is now.
        const Correspondencias antes = LeerCorrespondencias(*base, ejecucion.modelo);
        const Diferencias diferencias = Comparar(antes, nuevas);
        informe = InformeDiferencias(antes, nuevas, diferencias);
        if (diferencias.Vacias()) return;
        Aplicar(*base, nuevas, diferencias);
        escritura.Confirmar();
        informe += Tr(textos::kAplicado) + "\n";
      },
      [&](const Fallo& fallo) { motivo = fallo.Descripcion(); });
  if (!hecho) return Error(Tr(textos::kNoSeAplica) + ": " + motivo);
  Escribir(stdout, informe);
  return 0;
}

// The model's items now, from the registered database.
bool FormulasActuales(const Ejecucion& ejecucion, Correspondencias& formulas) {
  std::string motivo;
  if (Reaccionando([&] { formulas = LeerCorrespondencias(BaseLeida(), ejecucion.modelo); },
                   [&](const Fallo& fallo) { motivo = fallo.Descripcion(); })) {
    return true;
  }
  Error(Tr(textos::kNoSeLeenPartidas) + ": " + motivo);
  return false;
}

int ComprobarLosCasos(const Ejecucion& ejecucion) {
  Correspondencias formulas;
  if (!FormulasActuales(ejecucion, formulas)) return kNoPuede;
  std::vector<Caso> casos;
  std::string motivo;
  if (!Reaccionando([&] { casos = LeerCasos(BaseLeida(), ejecucion.modelo); },
                    [&](const Fallo& fallo) { motivo = fallo.Descripcion(); })) {
    return Error(Tr(textos::kNoSeLeenPartidas) + ": " + motivo);
  }
  const auto comprobados = ComprobarCasos(casos, formulas);
  const bool cambian = HayCambios(comprobados);
  std::string s = InformeCasos(ejecucion.modelo, comprobados, formulas, ejecucion.idioma);
  if (!casos.empty()) s += Tr(cambian ? textos::kCasosCambian : textos::kCasosIguales) + "\n";
  Escribir(stdout, s);
  return cambian ? 1 : 0;
}

// A case's name: a few printable characters, no blanks at either end.
bool NombreValido(const std::string& nombre) {
  if (nombre.empty() || nombre.size() > 100 || Recortar(nombre) != nombre) return false;
  for (unsigned char c : nombre) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return EsUtf8(nombre);
}

// guardar: the balance file of the parameter file converted and kept under
// the name; aceptar: the case's own lines converted again and their amounts
// kept. Both in one transaction, with the history's entry.
int GuardarOAceptar(const Ejecucion& ejecucion, const std::string& nombre, bool aceptar) {
  if (!NombreValido(nombre)) return Error(Tr(textos::kNombreNoValido) + ": " + nombre);
  Correspondencias formulas;
  if (!FormulasActuales(ejecucion, formulas)) return kNoPuede;
  Caso caso;
  caso.nombre = nombre;
  if (aceptar) {
    std::vector<Caso> casos;
    Ignorando([&] { casos = LeerCasos(BaseLeida(), ejecucion.modelo, nombre); });
    if (casos.empty()) {
      return Error(nombre + ": " + Tr(textos::kCasoNoExiste) + " " + Codigo(ejecucion.modelo));
    }
    caso.saldos = casos.front().saldos;
  } else {
    const std::string& ruta = ejecucion.entrada.ruta;
    if (Recortar(ruta).empty()) return Error(Tr(textos::kSinFicheroEntrada));
    if (!LeerTexto(ruta, caso.saldos)) return kNoPuede;
  }
  std::string motivo;
  if (!booConvertirCaso(caso.saldos, formulas, *MaestroPGC(), caso.importes, motivo)) {
    return Error(Tr(textos::kNoSeConvierte) + ":\n" + motivo);
  }
  db::BaseDatosPtr base = AbrirParaEscribir(ejecucion);
  if (!base) return kNoPuede;
  const bool hecho = Reaccionando(
      [&] {
        historial::Escritura escritura(*base, historial::Origen::Casos, {}, AvisarEspera);
        GuardarCaso(*base, ejecucion.modelo, caso);
        historial::AnotarCaso(*base, ejecucion.modelo, nombre,
                              aceptar ? "CASO_ACEPTADO" : "CASO_GUARDADO");
        escritura.Confirmar();
      },
      [&](const Fallo& fallo) { motivo = fallo.Descripcion(); });
  if (!hecho) return Error(Tr(textos::kNoSeAplica) + ": " + motivo);
  Escribir(stdout, Tr(aceptar ? textos::kCasoAceptadoInf : textos::kCasoGuardadoInf) + " " +
                       nombre + " (" + Tr(textos::kModeloMin) + " " + Codigo(ejecucion.modelo) +
                       ", " + std::to_string(caso.importes.size()) + " " + Tr(textos::kPartidas) +
                       ").\n");
  return 0;
}

// The words after the subcommand's name: its arguments, whether help was
// asked for, importar's --prueba, estados' options (with their values, for
// the program that prints), the first option it does not know, and
// what casos does (the word before the parameter file) with the number of
// arguments that takes. Options end at "--"; a negative number is an
// argument.
struct PalabrasSuborden {
  std::vector<std::string> palabras;
  bool ayuda = false;
  bool prueba = false;
  std::vector<std::string> de_estados;
  std::optional<std::string> desconocida;
  std::optional<AccionCasos> accion;
  int argumentos = 0;
};

PalabrasSuborden LeerPalabras(const DefSuborden& def, const std::vector<std::string>& args) {
  PalabrasSuborden leidas;
  leidas.argumentos = def.argumentos;
  std::vector<std::string>& palabras = leidas.palabras;
  bool fin_opciones = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!fin_opciones && a == "--") {
      fin_opciones = true;
    } else if (!fin_opciones && EsAyuda(a)) {
      leidas.ayuda = true;
    } else if (!fin_opciones && def.suborden == Suborden::Importar && a == "--prueba") {
      leidas.prueba = true;
    } else if (const int tipo =
                   !fin_opciones && def.suborden == Suborden::Estados ? TipoOpcionEstados(a) : 0;
               tipo != 0) {
      leidas.de_estados.push_back(a);
      if (tipo == 2 && a.find('=') == std::string::npos) {
        if (i + 1 < args.size()) {
          leidas.de_estados.push_back(args[++i]);
        } else if (!leidas.desconocida) {
          leidas.desconocida = a;
        }
      }
    } else if (!fin_opciones && EsOpcion(a) && !(a.size() > 1 && a[1] >= '0' && a[1] <= '9')) {
      if (!leidas.desconocida) leidas.desconocida = a;
    } else {
      palabras.push_back(a);
    }
  }
  // casos takes what it does before the parameter file.
  if (def.suborden == Suborden::Casos && !palabras.empty()) {
    static constexpr std::pair<const char*, AccionCasos> kAcciones[] = {
        {"guardar", AccionCasos::Guardar},
        {"comprobar", AccionCasos::Comprobar},
        {"aceptar", AccionCasos::Aceptar}};
    for (const auto& [nombre, a] : kAcciones) {
      if (palabras[0] == nombre) leidas.accion = a;
    }
    if (leidas.accion) {
      palabras.erase(palabras.begin());
      leidas.argumentos = *leidas.accion == AccionCasos::Comprobar ? 0 : 1;
    }
  }
  return leidas;
}

// Runs subcommand `def` on its words (`args`: its name, the parameter file,
// its arguments): the arguments checked before anything starts, the
// start-up, the report and its exit status.
int EjecutarSuborden(const DefSuborden& def, const std::vector<std::string>& args,
                     const PalabrasSuborden& leidas) {
  if (const auto idioma = IdiomaDeParametros(args[1])) FijarIdiomaAplicacion(idioma);
  // Arguments are checked before anything starts.
  if (def.suborden == Suborden::Explicar && !Numero(args[2], 9)) {
    return Error(Tr(textos::kPartidaNoValida) + ": " + args[2]);
  }
  if (def.suborden == Suborden::Historial && args.size() > 2 && !Numero(args[2], 9)) {
    return Error(Tr(textos::kPartidaNoValida) + ": " + args[2]);
  }
  if (def.suborden == Suborden::Cuenta) {
    const auto cuenta = Numero(args[2], 4);
    if (!cuenta || *cuenta < 1) return Error(Tr(textos::kCuentaNoValida) + ": " + args[2]);
  }

  if (def.suborden == Suborden::Estados) return Estados(args[1], args[2], leidas.de_estados);

  Registro registro;
  Ejecucion ejecucion;
  if (!Arrancar(args[1], ejecucion)) {
    return Error(Tr(textos::kNoArranca) + " '" + args[1] + "'");
  }
  int estado = kNoPuede;
  switch (def.suborden) {
    case Suborden::Explicar:
      estado = Explicar(ejecucion, args[2]);
      break;
    case Suborden::Revisar:
      estado = RevisarSaldos(ejecucion);
      break;
    case Suborden::Cuenta:
      estado = BuscarCuenta(ejecucion, args[2]);
      break;
    case Suborden::Comprobar:
      estado = ComprobarFormulas(ejecucion);
      break;
    case Suborden::Historial:
      estado = Historial(ejecucion,
                         args.size() > 2 ? std::optional<std::string>(args[2]) : std::nullopt);
      break;
    case Suborden::Exportar:
      estado = Exportar(ejecucion, args[2]);
      break;
    case Suborden::Importar:
      estado = Importar(ejecucion, args[2], leidas.prueba);
      break;
    case Suborden::Casos:
      estado = *leidas.accion == AccionCasos::Comprobar
                   ? ComprobarLosCasos(ejecucion)
                   : GuardarOAceptar(ejecucion, args[2], *leidas.accion == AccionCasos::Aceptar);
      break;
    case Suborden::Estados:
      break;
  }
  // A report that did not reach its reader is no report.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    return Error(Tr(textos::kNoSeEscribe) + ": " + DescripcionSistema(errno));
  }
  return estado;
}

}  // namespace

int EjecutarUtil(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Without a parameter file that says otherwise, the locale's language.
  FijarIdiomaAplicacion(std::nullopt);
  if (!args.empty() && args[0] == "--") args.erase(args.begin());
  if (args.empty()) {
    Escribir(stderr, Tr(textos::kUso));
    return kNoPuede;
  }
  if (args.size() == 1 && (EsAyuda(args[0]) || args[0] == "ayuda")) {
    return EscribirTodo(stdout, Tr(textos::kUso)) ? 0 : kNoPuede;
  }
  if (args.size() == 1 && EsVersion(args[0])) {
    return EscribirTodo(stdout, TextoVersion(kNombre)) ? 0 : kNoPuede;
  }
  const DefSuborden* def = nullptr;
  for (const DefSuborden& d : kSubordenes) {
    if (args[0] == d.nombre) def = &d;
  }
  if (!def) {
    Escribir(stderr,
             (EsOpcion(args[0]) ? OpcionDesconocida(kNombre, args[0])
                                : std::string(kNombre) + ": " + Tr(textos::kSubordenDesconocida) +
                                      ": " + args[0] + "\n") +
                 Tr(textos::kUso));
    return kNoPuede;
  }

  // The subcommand's help, in the language of the parameter file given with
  // it, if any.
  PalabrasSuborden leidas = LeerPalabras(*def, args);
  std::vector<std::string>& palabras = leidas.palabras;
  auto texto_ayuda = [&] {
    if (!palabras.empty()) {
      if (const auto idioma = IdiomaDeParametros(palabras[0])) FijarIdiomaAplicacion(idioma);
    }
    return Tr(*def->ayuda);
  };
  if (leidas.ayuda) return EscribirTodo(stdout, texto_ayuda()) ? 0 : kNoPuede;
  if (leidas.desconocida) {
    Escribir(stderr, OpcionDesconocida(kNombre, *leidas.desconocida) + texto_ayuda());
    return kNoPuede;
  }
  const std::size_t minimo = static_cast<std::size_t>(1 + leidas.argumentos);
  const std::size_t maximo =
      minimo + static_cast<std::size_t>(def->suborden == Suborden::Casos ? 0 : def->opcionales);
  if ((def->suborden == Suborden::Casos && !leidas.accion) || palabras.size() < minimo ||
      palabras.size() > maximo || Recortar(palabras[0]).empty()) {
    Escribir(stderr, texto_ayuda());
    return kNoPuede;
  }
  args = std::move(palabras);
  args.insert(args.begin(), def->nombre);

  return EjecutarSuborden(*def, args, leidas);
}

}  // namespace tarvo::util
