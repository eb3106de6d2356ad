#include "programs/tarvo-lista-pdf/ListaPdf.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/FicheroAtomico.h"
#include "convert/Conversion.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Bilingue.h"
#include "core/Fallo.h"
#include "core/LineaOrdenes.h"
#include "core/Texto.h"
#include "lists/ImprimirLista.h"
#include "maintenance/Estados.h"
#include "print/ImpresoraQt.h"
#include "shell/Arranque.h"
#include "ui/Interfaz.h"

namespace tarvo {

namespace {

constexpr const char* kNombre = "tarvo-lista-pdf";

constexpr Bilingue kUso{
    "Uso: tarvo-lista-pdf [--] FICHERO_PARAMETROS SALIDA.pdf\n"
    "     tarvo-lista-pdf --estados [OPCIONES] FICHERO_PARAMETROS SALIDA.pdf   (tarvo-util "
    "estados)\n"
    "     tarvo-lista-pdf -h | --help | --version\n"
    "Imprime en SALIDA.pdf la lista de partidas del MODELO del fichero de parámetros,\n"
    "en el IDIOMA de ese fichero, como la imprime la ventana de configuración. Solo lee\n"
    "el fichero de parámetros. Sale con 0 cuando ha escrito el fichero y con 1 si no.\n",
    "Erabilera: tarvo-lista-pdf [--] PARAMETRO_FITXATEGIA IRTEERA.pdf\n"
    "           tarvo-lista-pdf --estados [AUKERAK] PARAMETRO_FITXATEGIA IRTEERA.pdf   "
    "(tarvo-util estados)\n"
    "           tarvo-lista-pdf -h | --help | --version\n"
    "Parametro-fitxategiaren EREDUaren partiden zerrenda inprimatzen du IRTEERA.pdf\n"
    "fitxategian, fitxategi horren HIZKUNTZAN, konfigurazio-leihoak bezala. Parametro-\n"
    "fitxategia irakurri baino ez du egiten. 0 itzultzen du fitxategia idatzi duenean, 1 "
    "bestela.\n"};
constexpr Bilingue kNoSeEscribe{"no se puede escribir '", "ezin da idatzi '"};
constexpr Bilingue kNoInicia{"no se ha podido iniciar el programa",
                             "ezin izan da programa abiarazi"};
constexpr Bilingue kNoArranca{"no se ha podido arrancar con el fichero de parámetros '",
                              "ezin izan da abiarazi parametro-fitxategi honekin: '"};
// The option that prints the converted statements instead of the item list
// (tarvo-util estados runs the program so, as it links no Qt).
constexpr const char* kOpcionEstados = "--estados";

// The exit status of a failure: 1, or 2 with --estados, as tarvo-util's.
int g_fallo = 1;
// The program the caller ran, which its reasons name: tarvo-util for
// --estados, as that program runs this one in its place.
const char* g_nombre = kNombre;

int Error(const std::string& texto) {
  // A reason may quote a database's text: its control characters are shown.
  std::fprintf(stderr, "%s: %s\n", g_nombre, VisibleEnTerminal(texto).c_str());
  return g_fallo;
}

std::string NoSeEscribe(const std::filesystem::path& salida, const std::string& motivo) {
  return Traducir(kNoSeEscribe) + salida.string() + "'" + (motivo.empty() ? "" : ": " + motivo);
}

// Qt's own notes (a missing XDG_RUNTIME_DIR, fonts) are not the program's to
// say; only a fatal one gets through, as Qt ends the process after it.
void CallarQt(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
  if (tipo == QtFatalMsg) std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
}

// A new empty file beside `destino`, made with the permissions a new file of
// the user gets and named as the program's other temporary files
// (".<name>.tarvo.XXXXXX"), locked (flock) while it is in use, so that one
// left by a killed run is told from one in use and removed by a later run
// (BorrarTemporalesHuerfanos). "" and errno set when none can be made.
class Temporal {
 public:
  explicit Temporal(const std::filesystem::path& destino) {
    std::filesystem::path carpeta = destino.parent_path();
    if (carpeta.empty()) carpeta = ".";
    std::string plantilla =
        (carpeta / ("." + destino.filename().string() + ".tarvo.XXXXXX")).string();
    fd_ = mkostemp(plantilla.data(), O_CLOEXEC);
    if (fd_ < 0) return;
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      unlink(plantilla.c_str());
      Cerrar();
      errno = error;
      return;
    }
    const mode_t mascara = umask(0);
    umask(mascara);
    fchmod(fd_, 0666 & ~mascara);
    ruta_ = std::move(plantilla);
  }
  // Removes the file unless it was kept; the lock goes after it.
  ~Temporal() {
    if (!ruta_.empty()) unlink(ruta_.c_str());
    Cerrar();
  }
  Temporal(const Temporal&) = delete;
  Temporal& operator=(const Temporal&) = delete;
  const std::string& ruta() const { return ruta_; }
  // Renamed into place (the lock is held until then); false and errno set
  // when it could not be.
  bool Renombrar(const std::filesystem::path& destino) {
    if (std::rename(ruta_.c_str(), destino.c_str()) != 0) return false;
    ruta_.clear();
    Cerrar();
    return true;
  }

 private:
  void Cerrar() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  std::string ruta_;
  int fd_ = -1;
};

// Removes what killed runs left beside `destino`: the locked temporary files
// nobody holds any more, and those of an earlier version of this program
// (".<name>.XXXXXX", not locked) once they are more than an hour old.
void LimpiarHuerfanos(const std::filesystem::path& destino) {
  std::filesystem::path carpeta = destino.parent_path();
  if (carpeta.empty()) carpeta = ".";
  BorrarTemporalesHuerfanos(carpeta.string());
  const std::string inicio = "." + destino.filename().string() + ".";
  DIR* d = opendir(carpeta.c_str());
  if (d == nullptr) return;
  while (const dirent* e = readdir(d)) {
    const std::string nombre = e->d_name;
    if (nombre.size() == inicio.size() + 6 && nombre.compare(0, inicio.size(), inicio) == 0) {
      BorrarSiHuerfano(dirfd(d), e->d_name, true, false);
    }
  }
  closedir(d);
}

// Releases the registry however the run ends.
struct Registro {
  ~Registro() { LiberarAplicacion(); }
};

}  // namespace

int EjecutarListaPdf(int argc, char** argv) {
  std::vector<std::string> palabras;
  bool fin_opciones = false;
  bool estados = false;
  util::OpcionesEstados opciones;
  std::vector<std::string> de_estados;  // options of the statements, and their values
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (!fin_opciones && a == "--") {
      fin_opciones = true;
    } else if (!fin_opciones && a == kOpcionEstados) {
      estados = true;
      g_fallo = 2;
      g_nombre = "tarvo-util";
    } else if (const int tipo = fin_opciones ? 0 : util::TipoOpcionEstados(a); tipo != 0) {
      de_estados.push_back(a);
      if (tipo == 2 && a.find('=') == std::string::npos) {
        if (i + 1 >= argc) {
          std::fputs(Traducir(kUso).c_str(), stderr);
          return 2;
        }
        de_estados.push_back(argv[++i]);
      }
    } else if (!fin_opciones && (EsAyuda(a) || EsVersion(a))) {
      if (argc != 2) {
        std::fputs(Traducir(kUso).c_str(), stderr);
        return 1;
      }
      return EscribirTodo(stdout, EsAyuda(a) ? Traducir(kUso) : TextoVersion(kNombre)) ? 0 : 1;
    } else if (!fin_opciones && EsOpcion(a)) {
      std::fputs((OpcionDesconocida(kNombre, a) + Traducir(kUso)).c_str(), stderr);
      return 1;
    } else {
      palabras.push_back(a);
    }
  }
  if (palabras.size() != 2 || palabras[0].empty() || palabras[1].empty()) {
    std::fputs(Traducir(kUso).c_str(), stderr);
    return g_fallo;
  }
  // The statements' options go with --estados only.
  for (std::size_t i = 0; i < de_estados.size(); ++i) {
    const std::string& a = de_estados[i];
    if (!estados) {
      std::fputs((OpcionDesconocida(kNombre, a) + Traducir(kUso)).c_str(), stderr);
      return 1;
    }
    const std::size_t igual = a.find('=');
    std::string valor;
    if (igual != std::string::npos) {
      valor = a.substr(igual + 1);
    } else if (util::TipoOpcionEstados(a) == 2) {
      valor = de_estados[++i];
    }
    std::string motivo;
    if (!util::booOpcionEstados(a, valor, opciones, motivo)) return Error(motivo);
  }
  const std::string parametros = palabras[0];
  const std::filesystem::path salida = palabras[1];

  std::error_code ec;
  if (std::filesystem::is_directory(salida, ec)) {
    return Error(NoSeEscribe(salida, DescripcionSistema(EISDIR)));
  }
  Ignorando([&] { LimpiarHuerfanos(salida); });
  Temporal temporal(salida);
  if (temporal.ruta().empty()) {
    return Error(NoSeEscribe(salida, DescripcionSistema(errno)));
  }

  // Qt draws the pages; without a display it does so off screen.
  if (!ui::HayDisplay() && std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  qInstallMessageHandler(CallarQt);
  QGuiApplication aplicacion(qt_argc, qt_argv);

  Registro registro;
  std::unique_ptr<ui::Presentacion> inicio;
  if (!Ignorando([&] { inicio = ui::Actual().CrearPresentacion(); }) || !inicio) {
    return Error(Traducir(kNoInicia));
  }
  // It only reads: a missing parameter file is not made, FicheroObtenido
  // is left as the caller wrote it, and nothing is backed up.
  Ejecucion ejecucion;
  if (!booPrepararAplicacion(parametros, *inicio, ejecucion, true)) {
    return Error(Traducir(kNoArranca) + parametros + "'");
  }

  auto pdf = ImpresoraQt::Pdf(temporal.ruta());
  int estado = 0;
  if (estados) {
    std::string motivo;
    estado = util::PrepararEImprimirEstados(ejecucion, opciones, *pdf, motivo);
    if (estado == 2) return Error(motivo);
  } else {
    // A list of a damaged database, or of a model without items, is no list.
    std::string motivo;
    ColeccionPtr partidas = LeerPartidas(ejecucion.modelo, ejecucion.idioma, motivo);
    if (!partidas) return Error(motivo);
    if (partidas->Count() == 0) return Error(MotivoModeloSinPartidas(ejecucion.modelo));
    const CabeceraLista cabecera = CabeceraDeMensajes();
    Ignorando([&] { pdf->PonerTitulo(TituloLista(cabecera, ejecucion.modelo)); });
    ImprimirLista(*partidas, cabecera, ejecucion.idioma, *pdf);
  }
  if (pdf->HuboFallo() || pdf->Paginas() == 0) {
    return Error(NoSeEscribe(salida, ""));
  }
  if (!temporal.Renombrar(salida)) return Error(NoSeEscribe(salida, DescripcionSistema(errno)));
  return estado;
}

}  // namespace tarvo
