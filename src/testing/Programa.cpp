#include "testing/Programa.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

#include <cerrno>
#include <string_view>

extern char** environ;

namespace tarvo::pruebas {

namespace {

// A program that ends without reading its input must not end the test:
// SIGPIPE is held back in this thread while the input is written, and a
// pending one is taken before it is let through again.
class SinSigpipe {
 public:
  SinSigpipe() {
    sigemptyset(&tuberia_);
    sigaddset(&tuberia_, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &tuberia_, &antes_);
  }
  ~SinSigpipe() {
    const timespec nada{0, 0};
    while (::sigtimedwait(&tuberia_, nullptr, &nada) == SIGPIPE) {
    }
    ::pthread_sigmask(SIG_SETMASK, &antes_, nullptr);
  }
  SinSigpipe(const SinSigpipe&) = delete;
  SinSigpipe& operator=(const SinSigpipe&) = delete;

 private:
  sigset_t tuberia_{};
  sigset_t antes_{};
};

void CerrarFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// A pipe, or with `terminal` a pseudo-terminal in raw mode: fd[0] the side
// this process reads, fd[1] the one the program writes to; both closed on
// exec. False, with both closed, when it cannot be made.
bool AbrirTubo(int fd[2], bool terminal) {
  if (!terminal) return ::pipe2(fd, O_CLOEXEC) == 0;
  fd[0] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  const char* nombre = nullptr;
  if (fd[0] >= 0 && ::grantpt(fd[0]) == 0 && ::unlockpt(fd[0]) == 0) nombre = ::ptsname(fd[0]);
  if (nombre != nullptr) fd[1] = ::open(nombre, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios modo{};
  if (fd[1] >= 0 && ::tcgetattr(fd[1], &modo) == 0) {
    ::cfmakeraw(&modo);
    if (::tcsetattr(fd[1], TCSANOW, &modo) == 0) return true;
  }
  CerrarFd(fd[0]);
  CerrarFd(fd[1]);
  return false;
}

std::vector<std::string> Entorno(const Orden& orden) {
  auto quitado = [&](std::string_view nombre) {
    for (const auto& q : orden.sin_entorno) {
      if (q == nombre) return true;
    }
    for (const auto& [n, v] : orden.entorno) {
      if (n == nombre) return true;
    }
    return false;
  };
  std::vector<std::string> entorno;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view variable(*e);
    if (!quitado(variable.substr(0, variable.find('=')))) entorno.emplace_back(variable);
  }
  for (const auto& [nombre, valor] : orden.entorno) entorno.push_back(nombre + "=" + valor);
  return entorno;
}

std::vector<char*> Punteros(std::vector<std::string>& textos) {
  std::vector<char*> p;
  for (auto& t : textos) p.push_back(t.data());
  p.push_back(nullptr);
  return p;
}

}  // namespace

ProgramaEnCurso Lanzar(const Orden& orden) {
  ProgramaEnCurso p;
  std::vector<std::string> argumentos{orden.programa};
  argumentos.insert(argumentos.end(), orden.argumentos.begin(), orden.argumentos.end());
  std::vector<std::string> entorno = Entorno(orden);
  // Everything the child needs is made before the fork: after it, the child
  // only calls what is safe there.
  std::vector<char*> argv = Punteros(argumentos);
  std::vector<char*> envp = Punteros(entorno);
  struct rlimit limite {};
  if (orden.limite_fichero) limite.rlim_cur = limite.rlim_max = *orden.limite_fichero;
  int entrada[2] = {-1, -1};
  int salida[2] = {-1, -1};
  int errores[2] = {-1, -1};
  auto cerrar_todo = [&] {
    for (int* tubo : {entrada, salida, errores}) {
      CerrarFd(tubo[0]);
      CerrarFd(tubo[1]);
    }
  };
  if (!AbrirTubo(entrada, false) || !AbrirTubo(salida, orden.terminal) ||
      !AbrirTubo(errores, orden.terminal)) {
    cerrar_todo();
    return p;
  }

  const pid_t pid = ::fork();
  if (pid < 0) {
    cerrar_todo();
    return p;
  }
  if (pid == 0) {
    ::dup2(entrada[0], 0);
    ::dup2(salida[1], 1);
    ::dup2(errores[1], 2);
    if (orden.limite_fichero) {
      ::signal(SIGXFSZ, orden.senal_del_limite ? SIG_DFL : SIG_IGN);
      if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) ::_exit(127);
    }
    if (!orden.carpeta.empty() && ::chdir(orden.carpeta.c_str()) != 0) ::_exit(127);
    if (orden.en_el_hijo && !orden.en_el_hijo()) ::_exit(127);
    ::execvpe(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  CerrarFd(entrada[0]);
  CerrarFd(salida[1]);
  CerrarFd(errores[1]);
  p.pid_ = pid;
  p.entrada_ = entrada[1];
  p.salida_ = salida[0];
  p.errores_ = errores[0];
  // The input is written as the program takes it, never waiting on a full pipe.
  ::fcntl(p.entrada_, F_SETFL, ::fcntl(p.entrada_, F_GETFL) | O_NONBLOCK);
  p.por_escribir_ = orden.entrada;
  p.cerrar_entrada_ = !orden.entrada_abierta;
  if (p.por_escribir_.empty() && p.cerrar_entrada_) CerrarFd(p.entrada_);
  if (p.entrada_ >= 0 && !p.por_escribir_.empty()) {
    // What the pipe takes at once goes now; the rest as the program reads.
    SinSigpipe sin_sigpipe;
    const ssize_t w = ::write(p.entrada_, p.por_escribir_.data(), p.por_escribir_.size());
    if (w > 0) p.escrito_ = static_cast<std::size_t>(w);
    if (w < 0 ? errno != EAGAIN && errno != EINTR
              : p.escrito_ == p.por_escribir_.size() && p.cerrar_entrada_) {
      CerrarFd(p.entrada_);
    }
  }
  return p;
}

Resultado Ejecutar(const Orden& orden) { return Lanzar(orden).Esperar(); }

ProgramaEnCurso::ProgramaEnCurso(ProgramaEnCurso&& otro) noexcept { *this = std::move(otro); }

ProgramaEnCurso& ProgramaEnCurso::operator=(ProgramaEnCurso&& otro) noexcept {
  std::swap(pid_, otro.pid_);
  std::swap(entrada_, otro.entrada_);
  std::swap(salida_, otro.salida_);
  std::swap(errores_, otro.errores_);
  std::swap(por_escribir_, otro.por_escribir_);
  std::swap(escrito_, otro.escrito_);
  std::swap(cerrar_entrada_, otro.cerrar_entrada_);
  std::swap(leido_, otro.leido_);
  std::swap(errores_leidos_, otro.errores_leidos_);
  return *this;
}

ProgramaEnCurso::~ProgramaEnCurso() {
  Cerrar();
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
}

void ProgramaEnCurso::Cerrar() {
  CerrarFd(entrada_);
  CerrarFd(salida_);
  CerrarFd(errores_);
}

void ProgramaEnCurso::CerrarEntrada() { CerrarFd(entrada_); }

bool ProgramaEnCurso::Senal(int senal) { return pid_ > 0 && ::kill(pid_, senal) == 0; }

void ProgramaEnCurso::Atender(bool hasta_el_fin) {
  SinSigpipe sin_sigpipe;
  while (salida_ >= 0 || errores_ >= 0) {
    if (!hasta_el_fin && (salida_ < 0 || leido_.find('\n') != std::string::npos)) return;
    const bool falta_entrada = entrada_ >= 0 && escrito_ < por_escribir_.size();
    pollfd fds[3];
    nfds_t n = 0;
    if (salida_ >= 0) fds[n++] = {salida_, POLLIN, 0};
    if (errores_ >= 0) fds[n++] = {errores_, POLLIN, 0};
    if (falta_entrada) fds[n++] = {entrada_, POLLOUT, 0};
    if (::poll(fds, n, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (nfds_t i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == entrada_) {
        const ssize_t w =
            ::write(entrada_, por_escribir_.data() + escrito_, por_escribir_.size() - escrito_);
        if (w > 0) escrito_ += static_cast<std::size_t>(w);
        if (w < 0 ? errno != EINTR && errno != EAGAIN
                  : escrito_ == por_escribir_.size() && cerrar_entrada_) {
          CerrarFd(entrada_);
        }
        continue;
      }
      int& fd = fds[i].fd == salida_ ? salida_ : errores_;
      std::string& texto = &fd == &salida_ ? leido_ : errores_leidos_;
      char bloque[4096];
      const ssize_t leido = ::read(fd, bloque, sizeof bloque);
      if (leido > 0) {
        texto.append(bloque, static_cast<std::size_t>(leido));
      } else if (leido == 0 || errno != EINTR) {  // a terminal's EIO: nobody writes any more
        CerrarFd(fd);
      }
    }
  }
}

std::string ProgramaEnCurso::LeerLinea() {
  Atender(false);
  const std::size_t fin = leido_.find('\n');
  const std::size_t largo = fin == std::string::npos ? leido_.size() : fin + 1;
  std::string linea = leido_.substr(0, largo);
  leido_.erase(0, largo);
  return linea;
}

Resultado ProgramaEnCurso::Esperar() {
  Resultado r;
  if (pid_ < 0) return r;
  cerrar_entrada_ = true;
  if (escrito_ == por_escribir_.size()) CerrarFd(entrada_);
  Atender(true);
  Cerrar();
  int estado = 0;
  pid_t fin;
  do {
    fin = ::waitpid(pid_, &estado, 0);
  } while (fin < 0 && errno == EINTR);
  pid_ = -1;
  if (fin > 0 && WIFEXITED(estado)) r.estado = WEXITSTATUS(estado);
  if (fin > 0 && WIFSIGNALED(estado)) r.senal = WTERMSIG(estado);
  r.salida = std::move(leido_);
  r.errores = std::move(errores_leidos_);
  leido_.clear();
  errores_leidos_.clear();
  return r;
}

}  // namespace tarvo::pruebas
