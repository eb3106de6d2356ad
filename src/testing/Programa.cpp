#include "testing/Programa.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <algorithm>
#include <cerrno>
#include <string_view>

extern char** environ;

namespace tarvo::pruebas {

namespace {

// Both ends of a pipe, closed on exec and when the object goes.
struct Tubo {
  int fd[2] = {-1, -1};
  // A pipe, or a pseudo-terminal: fd[0] its master side, fd[1] the
  // terminal the program writes to.
  explicit Tubo(bool terminal = false) {
    if (!terminal) {
      if (::pipe2(fd, O_CLOEXEC) != 0) fd[0] = fd[1] = -1;
      return;
    }
    fd[0] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    const char* nombre = nullptr;
    if (fd[0] >= 0 && ::grantpt(fd[0]) == 0 && ::unlockpt(fd[0]) == 0) nombre = ::ptsname(fd[0]);
    if (nombre != nullptr) fd[1] = ::open(nombre, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios modo{};
    if (fd[1] >= 0 && ::tcgetattr(fd[1], &modo) == 0) {
      ::cfmakeraw(&modo);
      if (::tcsetattr(fd[1], TCSANOW, &modo) == 0) return;
    }
    Fallar();
  }
  void Fallar() {
    Cerrar(0);
    Cerrar(1);
  }
  ~Tubo() {
    Cerrar(0);
    Cerrar(1);
  }
  Tubo(const Tubo&) = delete;
  Tubo& operator=(const Tubo&) = delete;
  void Cerrar(int i) {
    if (fd[i] >= 0) ::close(fd[i]);
    fd[i] = -1;
  }
};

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

Resultado Ejecutar(const Orden& orden) {
  Resultado r;
  std::vector<std::string> argumentos{orden.programa};
  argumentos.insert(argumentos.end(), orden.argumentos.begin(), orden.argumentos.end());
  std::vector<std::string> entorno = Entorno(orden);
  // Everything the child needs is made before the fork: after it, the child
  // only calls what is safe there.
  std::vector<char*> argv = Punteros(argumentos);
  std::vector<char*> envp = Punteros(entorno);
  Tubo entrada, salida(orden.terminal), errores(orden.terminal);
  if (entrada.fd[0] < 0 || salida.fd[0] < 0 || errores.fd[0] < 0) return r;

  const pid_t pid = ::fork();
  if (pid < 0) return r;
  if (pid == 0) {
    ::dup2(entrada.fd[0], 0);
    ::dup2(salida.fd[1], 1);
    ::dup2(errores.fd[1], 2);
    if (!orden.carpeta.empty() && ::chdir(orden.carpeta.c_str()) != 0) ::_exit(127);
    if (orden.limite_fichero != 0) {
      const rlimit limite{orden.limite_fichero, orden.limite_fichero};
      if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) ::_exit(127);
      ::signal(SIGXFSZ, SIG_DFL);
    }
    if (orden.en_el_hijo && !orden.en_el_hijo()) ::_exit(127);
    ::execvpe(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  entrada.Cerrar(0);
  salida.Cerrar(1);
  errores.Cerrar(1);
  // The input is written as the program takes it, never waiting on a full pipe.
  ::fcntl(entrada.fd[1], F_SETFL, ::fcntl(entrada.fd[1], F_GETFL) | O_NONBLOCK);

  // A program that ends without reading its input must not end the test:
  // SIGPIPE is held back in this thread while the input is written, and a
  // pending one is taken before it is let through again.
  sigset_t tuberia, antes;
  sigemptyset(&tuberia);
  sigaddset(&tuberia, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &tuberia, &antes);
  std::size_t escrito = 0;
  if (orden.entrada.empty()) entrada.Cerrar(1);
  while (salida.fd[0] >= 0 || errores.fd[0] >= 0) {
    pollfd fds[3];
    nfds_t n = 0;
    if (salida.fd[0] >= 0) fds[n++] = {salida.fd[0], POLLIN, 0};
    if (errores.fd[0] >= 0) fds[n++] = {errores.fd[0], POLLIN, 0};
    if (entrada.fd[1] >= 0) fds[n++] = {entrada.fd[1], POLLOUT, 0};
    if (::poll(fds, n, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (nfds_t i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == entrada.fd[1]) {
        const ssize_t w =
            ::write(entrada.fd[1], orden.entrada.data() + escrito, orden.entrada.size() - escrito);
        if (w > 0) escrito += static_cast<std::size_t>(w);
        if (w < 0 ? errno != EINTR && errno != EAGAIN : escrito == orden.entrada.size()) {
          entrada.Cerrar(1);
        }
        continue;
      }
      Tubo& tubo = fds[i].fd == salida.fd[0] ? salida : errores;
      std::string& texto = &tubo == &salida ? r.salida : r.errores;
      char bloque[4096];
      const ssize_t leido = ::read(tubo.fd[0], bloque, sizeof bloque);
      if (leido > 0) {
        texto.append(bloque, static_cast<std::size_t>(leido));
      } else if (leido == 0 || errno != EINTR) {  // a terminal's EIO: nobody writes any more
        tubo.Cerrar(0);
      }
    }
  }
  entrada.Cerrar(1);
  const timespec nada{0, 0};
  while (::sigtimedwait(&tuberia, nullptr, &nada) == SIGPIPE) {
  }
  ::pthread_sigmask(SIG_SETMASK, &antes, nullptr);

  int estado = 0;
  pid_t fin;
  do {
    fin = ::waitpid(pid, &estado, 0);
  } while (fin < 0 && errno == EINTR);
  if (fin == pid && WIFEXITED(estado)) r.estado = WEXITSTATUS(estado);
  return r;
}

}  // namespace tarvo::pruebas
