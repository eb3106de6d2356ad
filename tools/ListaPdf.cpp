#include "ListaPdf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Fallo.h"
#include "listados/ImprimirLista.h"
#include "print/ImpresoraQt.h"
#include "shell/Arranque.h"
#include "ui/Interfaz.h"

namespace tarvo {

namespace {

constexpr const char* kNombre = "tarvo-lista-pdf";

void Uso(std::FILE* salida) {
  std::fprintf(salida,
               "Uso: %s FICHERO_PARAMETROS SALIDA.pdf\n"
               "Imprime en SALIDA.pdf la lista de partidas del MODELO del fichero de "
               "parámetros,\nen el IDIOMA de ese fichero, como la imprime la ventana de "
               "configuración.\n",
               kNombre);
}

int Error(const std::string& texto) {
  std::fprintf(stderr, "%s: %s\n", kNombre, texto.c_str());
  return 1;
}

// A new empty file beside `destino`, made with the permissions a new file of
// the user gets; "" and errno set when none can be made.
std::string CrearTemporal(const std::filesystem::path& destino) {
  std::filesystem::path carpeta = destino.parent_path();
  if (carpeta.empty()) carpeta = ".";
  std::string plantilla = (carpeta / ("." + destino.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(plantilla.data());
  if (fd < 0) return {};
  const mode_t mascara = umask(0);
  umask(mascara);
  fchmod(fd, 0666 & ~mascara);
  close(fd);
  return plantilla;
}

// Removes the temporary file unless it was kept.
class Temporal {
 public:
  explicit Temporal(std::string ruta) : ruta_(std::move(ruta)) {}
  ~Temporal() {
    if (!ruta_.empty()) unlink(ruta_.c_str());
  }
  Temporal(const Temporal&) = delete;
  Temporal& operator=(const Temporal&) = delete;
  const std::string& ruta() const { return ruta_; }
  void Conservar() { ruta_.clear(); }

 private:
  std::string ruta_;
};

// Releases the registry however the run ends.
struct Registro {
  ~Registro() { LiberarAplicacion(); }
};

}  // namespace

int EjecutarListaPdf(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help")) {
    Uso(stdout);
    return 0;
  }
  if (argc != 3 || std::string(argv[1]).empty() || std::string(argv[2]).empty()) {
    Uso(stderr);
    return 1;
  }
  const std::string parametros = argv[1];
  const std::filesystem::path salida = argv[2];

  std::error_code ec;
  if (std::filesystem::is_directory(salida, ec)) {
    return Error("no se puede escribir '" + salida.string() + "': " + DescripcionSistema(EISDIR));
  }
  Temporal temporal(CrearTemporal(salida));
  if (temporal.ruta().empty()) {
    return Error("no se puede escribir '" + salida.string() + "': " + DescripcionSistema(errno));
  }

  // Qt draws the pages; without a display it does so off screen.
  if (!ui::HayDisplay() && std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  QGuiApplication aplicacion(qt_argc, qt_argv);

  Registro registro;
  std::unique_ptr<ui::Presentacion> inicio;
  if (!Ignorando([&] { inicio = ui::Actual().CrearPresentacion(); }) || !inicio) {
    return Error("no se ha podido iniciar el programa");
  }
  Ejecucion ejecucion;
  if (!booPrepararAplicacion(parametros, *inicio, ejecucion)) {
    return Error("no se ha podido arrancar con el fichero de parámetros '" + parametros + "'");
  }

  const std::string idioma(Codigo(ejecucion.idioma));
  const std::string modelo = Codigo(ejecucion.modelo);
  ColeccionPtr partidas = LeerPartidas(ejecucion.modelo, idioma);
  if (!partidas) return Error("no se han podido leer las partidas del modelo " + modelo);

  auto pdf = ImpresoraQt::Pdf(temporal.ruta());
  ImprimirLista(*partidas, CabeceraDeMensajes(), idioma, *pdf);
  if (pdf->HuboFallo() || pdf->Paginas() == 0) {
    return Error("no se ha podido escribir '" + salida.string() + "'");
  }
  if (std::rename(temporal.ruta().c_str(), salida.c_str()) != 0) {
    return Error("no se puede escribir '" + salida.string() + "': " + DescripcionSistema(errno));
  }
  temporal.Conservar();
  return 0;
}

}  // namespace tarvo
