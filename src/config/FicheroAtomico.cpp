#include "config/FicheroAtomico.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/Fallo.h"

namespace tarvo {

namespace {

prueba::Escritor& EscritorDePrueba() {
  static prueba::Escritor escritor;
  return escritor;
}
int g_error_temporales = 0;  // errno that making a temporary file fails with

// Makes the directory entry of a rename durable; a failure only costs
// durability, never content, so it is not reported.
void SincronizarDirectorio(const std::string& directorio) {
  int fd = ::open(directorio.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void prueba::FijarEscritor(Escritor escritor) { EscritorDePrueba() = std::move(escritor); }
prueba::Escritor prueba::DiscoQueSeLlena() {
  return [primera = true](int fd, const char* datos, std::size_t n) mutable -> ssize_t {
    if (primera) {
      primera = false;
      return ::write(fd, datos, n / 2);
    }
    errno = ENOSPC;
    return -1;
  };
}
void prueba::FijarSinTemporales(bool sin_temporales) {
  g_error_temporales = sin_temporales ? EACCES : 0;
}
void prueba::FijarErrorTemporales(int error_numero) { g_error_temporales = error_numero; }

void EscribirTodo(int fd, std::string_view datos) {
  const auto& escritor = EscritorDePrueba();
  while (!datos.empty()) {
    ssize_t n = escritor ? escritor(fd, datos.data(), datos.size())
                         : ::write(fd, datos.data(), datos.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Fallo::DelSistema(errno);
    }
    if (n == 0) throw Fallo::DelSistema(EIO);
    datos.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string DirectorioDe(const std::string& ruta) {
  auto barra = ruta.rfind('/');
  if (barra == std::string::npos) return ".";
  if (barra == 0) return "/";
  return ruta.substr(0, barra);
}

mode_t ModoNuevoFichero() {
  mode_t mascara = ::umask(0);
  ::umask(mascara);
  return 0666 & ~mascara;
}

std::string SinEnlaces(const std::string& ruta) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(ruta, ec)) return ruta;
  auto real = std::filesystem::canonical(ruta, ec);
  return ec ? ruta : real.string();
}

FicheroAtomico::FicheroAtomico(const std::string& destino) : destino_(SinEnlaces(destino)) {
  if (g_error_temporales != 0) throw Fallo::DelSistema(g_error_temporales);
  std::string directorio = DirectorioDe(destino_);
  auto barra = destino_.rfind('/');
  std::string nombre = destino_.substr(barra == std::string::npos ? 0 : barra + 1);
  std::string plantilla = directorio + "/." + nombre + ".XXXXXX";
  fd_ = ::mkostemp(plantilla.data(), O_CLOEXEC);
  if (fd_ < 0) throw Fallo::DelSistema(errno);
  temporal_ = std::move(plantilla);
}

FicheroAtomico::~FicheroAtomico() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporal_.empty()) ::unlink(temporal_.c_str());
}

void FicheroAtomico::Escribir(std::string_view datos) { EscribirTodo(fd_, datos); }

void FicheroAtomico::Terminar(mode_t modo, uid_t propietario, gid_t grupo) {
  if (propietario != static_cast<uid_t>(-1) || grupo != static_cast<gid_t>(-1)) {
    if (::fchown(fd_, propietario, grupo) != 0) {
      // Only possible with the rights to do so; the file then belongs to
      // whoever wrote it, as a new file would.
    }
  }
  if (::fchmod(fd_, modo) != 0) throw Fallo::DelSistema(errno);
  if (::fsync(fd_) != 0) throw Fallo::DelSistema(errno);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw Fallo::DelSistema(errno);
  if (std::rename(temporal_.c_str(), destino_.c_str()) != 0) throw Fallo::DelSistema(errno);
  temporal_.clear();
  SincronizarDirectorio(DirectorioDe(destino_));
}

}  // namespace tarvo
