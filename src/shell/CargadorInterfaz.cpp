#include "shell/CargadorInterfaz.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Aplicacion.h"
#include "core/Bilingue.h"
#include "ui/InterfazConsola.h"

namespace tarvo::ui {

namespace {

// Whether the Qt module can open the display. Qt ends the whole process when
// the display named cannot be reached (a DISPLAY left over from a session that
// is gone), which would take a batch conversion down with it, so the module
// is first tried in a child process, silenced and without core dumps.
bool PantallaUtilizable(const std::string& ruta, int argc, char** argv) {
  // A caller that ignores SIGCHLD hands that on to us; the child's end could
  // then not be waited for.
  struct sigaction por_defecto {};
  struct sigaction antes {};
  por_defecto.sa_handler = SIG_DFL;
  ::sigemptyset(&por_defecto.sa_mask);
  ::sigaction(SIGCHLD, &por_defecto, &antes);
  struct Restaurar {
    const struct sigaction& antes;
    ~Restaurar() { ::sigaction(SIGCHLD, &antes, nullptr); }
  } restaurar{antes};

  pid_t hijo = ::fork();
  if (hijo < 0) return true;  // no way to try: go on as before
  if (hijo == 0) {
    int nulo = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nulo >= 0) {
      ::dup2(nulo, STDOUT_FILENO);
      ::dup2(nulo, STDERR_FILENO);
    }
    struct rlimit sin_volcado {};
    ::setrlimit(RLIMIT_CORE, &sin_volcado);
    void* modulo = dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (modulo == nullptr) ::_exit(0);  // the parent reports why
    auto fabrica = reinterpret_cast<FabricaInterfaz>(dlsym(modulo, kFabricaQt));
    if (fabrica == nullptr) ::_exit(0);
    static int s_argc;
    s_argc = argc;
    fabrica(&s_argc, argv, DirectorioPrograma().c_str());
    ::_exit(0);
  }
  int estado = 0;
  while (::waitpid(hijo, &estado, 0) < 0) {
    if (errno != EINTR) return true;
  }
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

}  // namespace

CargadorInterfaz::~CargadorInterfaz() {
  if (propia_ && &Actual() == propia_.get()) Instalar(nullptr);
  // The module stays mapped: Qt does not support being unloaded.
}

namespace {

constexpr Bilingue kSinInterfaz{"No se pudo cargar la interfaz gráfica: ",
                                "Ezin izan da interfaze grafikoa kargatu: "};

}  // namespace

void CargadorInterfaz::Cargar(int argc, char** argv, std::string& aviso, Ventanas ventanas) {
  aviso.clear();
  if (HayDisplay() && ventanas == Ventanas::Programa) {
    // From the program's own folder, never through PATH (nor from the root
    // when that folder is unknown). argv[0] stays the caller's; the windows
    // program finds its folder as this one does. Nothing may wait in a
    // buffer: exec would drop it.
    const std::string& carpeta = DirectorioPrograma();
    const std::string ruta =
        carpeta.empty() ? kProgramaVentanas : carpeta + "/" + kProgramaVentanas;
    int error = ENOENT;
    if (!carpeta.empty()) {
      std::fflush(nullptr);
      ::execv(ruta.c_str(), argv);
      error = errno;
    }
    aviso = Traducir(kSinInterfaz) + ruta + ": " + std::strerror(error);
  } else if (HayDisplay()) {
    std::string ruta = DirectorioPrograma() + "/" + kModuloQt;
    void* modulo = nullptr;
    if (!PantallaUtilizable(ruta, argc, argv)) {
      aviso = Traducir(kSinInterfaz) +
              Traducir({"no se puede abrir la pantalla", "ezin da pantaila ireki"});
    } else if ((modulo = dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL)) == nullptr) {
      const char* e = dlerror();
      aviso = Traducir(kSinInterfaz) + (e != nullptr ? e : ruta);
    } else if (auto fabrica = reinterpret_cast<FabricaInterfaz>(dlsym(modulo, kFabricaQt))) {
      static int s_argc;
      s_argc = argc;
      propia_.reset(fabrica(&s_argc, argv, DirectorioPrograma().c_str()));
      es_qt_ = propia_ != nullptr;
    } else {
      aviso = Traducir(kSinInterfaz) + Traducir({"falta ", ""}) + kFabricaQt +
              Traducir({"", " falta da"});
    }
  }
  if (!propia_) propia_ = std::make_unique<InterfazConsola>();
  Instalar(propia_.get());
}

}  // namespace tarvo::ui
