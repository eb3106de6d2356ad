/*
 * Passes file operations on to POSIX and Linux calls, so a result and its errno reach the caller
 * as the system left them; SincronizarCarpeta alone combines several calls. Actual() picks the
 * object to use from one shared pointer, g_actual, which SistemaInstalado sets and later restores.
 */
#include "config/SistemaFicheros.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace tarvo {

namespace {

// Built on the first call, so Actual() also works while globals elsewhere are still being
// initialised.
SistemaFicheros& Sistema() {
  static SistemaFicheros sistema;
  return sistema;
}
SistemaFicheros* g_actual = nullptr;  // null: the system itself

}  // namespace

int SistemaFicheros::Abrir(const std::string& ruta, int banderas, mode_t modo) {
  return ::open(ruta.c_str(), banderas, modo);
}
int SistemaFicheros::CrearTemporal(std::string& plantilla, int banderas) {
  // mkostemp overwrites the template's last six characters in the string's own buffer; the length
  // stays the same, so plantilla then holds the real name.
  return ::mkostemp(plantilla.data(), banderas);
}
ssize_t SistemaFicheros::Leer(int fd, void* datos, std::size_t n) { return ::read(fd, datos, n); }
ssize_t SistemaFicheros::LeerEn(int fd, void* datos, std::size_t n, off_t desde) {
  return ::pread(fd, datos, n, desde);
}
ssize_t SistemaFicheros::Escribir(int fd, const void* datos, std::size_t n) {
  return ::write(fd, datos, n);
}
ssize_t SistemaFicheros::EscribirEn(int fd, const void* datos, std::size_t n, off_t desde) {
  return ::pwrite(fd, datos, n, desde);
}
int SistemaFicheros::Sincronizar(int fd) { return ::fsync(fd); }
int SistemaFicheros::Truncar(int fd, off_t largo) { return ::ftruncate(fd, largo); }
int SistemaFicheros::Reservar(int fd, int modo, off_t desde, off_t largo) {
  return ::fallocate(fd, modo, desde, largo);
}
int SistemaFicheros::CambiarModo(int fd, mode_t modo) { return ::fchmod(fd, modo); }
int SistemaFicheros::CambiarPropietario(int fd, uid_t uid, gid_t gid) {
  return ::fchown(fd, uid, gid);
}
int SistemaFicheros::Cerrar(int fd) { return ::close(fd); }
int SistemaFicheros::Renombrar(const std::string& de, const std::string& a) {
  return std::rename(de.c_str(), a.c_str());
}
int SistemaFicheros::Enlazar(const std::string& de, const std::string& a) {
  return ::link(de.c_str(), a.c_str());
}
int SistemaFicheros::Borrar(const std::string& ruta) { return ::unlink(ruta.c_str()); }
int SistemaFicheros::SincronizarCarpeta(const std::string& carpeta) {
  const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int hecho = ::fsync(fd);
  // close may set errno itself, so the value left by fsync is kept across it and a failed sync
  // keeps its own cause.
  const int error = errno;
  ::close(fd);
  errno = error;
  return hecho;
}

SistemaFicheros& SistemaFicheros::Actual() { return g_actual != nullptr ? *g_actual : Sistema(); }

// anterior_ takes the old pointer before the body replaces it, so installs nest: with A then B,
// ending B brings back A. They must end in reverse order.
SistemaInstalado::SistemaInstalado(SistemaFicheros& sistema) : anterior_(g_actual) {
  g_actual = &sistema;
}
SistemaInstalado::~SistemaInstalado() { g_actual = anterior_; }

}  // namespace tarvo
