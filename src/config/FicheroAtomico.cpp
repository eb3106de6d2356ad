#include "config/FicheroAtomico.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <signal.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/Bilingue.h"
#include "core/Fallo.h"

namespace tarvo {

namespace {

prueba::Escritor& EscritorDePrueba() {
  static prueba::Escritor escritor;
  return escritor;
}
int g_error_temporales = 0;  // errno that making a temporary file fails with

prueba::Observador& ObservadorDePrueba() {
  static prueba::Observador observador;
  return observador;
}
void Observar(std::string_view paso, const std::string& ruta) {
  if (const auto& observador = ObservadorDePrueba()) observador(paso, ruta);
}

// Makes the directory entry of a rename durable; a failure only costs
// durability, never content, so it is not reported.
void SincronizarDirectorio(const std::string& directorio) {
  int fd = ::open(directorio.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
  Observar("sync-dir", directorio);
}

constexpr std::string_view kMarcaTemporal = ".tarvo-";

// The process id in a temporary file's name ".<name>.tarvo-<pid>.XXXXXX", or
// 0 when the name is not one of them.
long ProcesoDeTemporal(std::string_view nombre) {
  if (nombre.size() < 2 || nombre[0] != '.') return 0;
  const std::size_t punto = nombre.rfind('.');
  if (punto == std::string_view::npos || nombre.size() - punto != 7) return 0;
  const std::size_t marca = nombre.rfind(kMarcaTemporal, punto);
  if (marca == std::string_view::npos || marca == 0) return 0;
  std::string_view digitos =
      nombre.substr(marca + kMarcaTemporal.size(), punto - marca - kMarcaTemporal.size());
  if (digitos.empty() || digitos.size() > 9) return 0;
  long pid = 0;
  for (char c : digitos) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

}  // namespace

std::string ClaseDeFichero(mode_t modo) {
  if (S_ISREG(modo)) return Traducir({"un fichero regular", "fitxategi arrunt bat"});
  if (S_ISDIR(modo)) return Traducir({"una carpeta", "karpeta bat"});
  if (S_ISFIFO(modo)) return Traducir({"una tubería", "hodi bat"});
  if (S_ISSOCK(modo)) return Traducir({"un socket", "socket bat"});
  if (S_ISCHR(modo) || S_ISBLK(modo)) return Traducir({"un dispositivo", "gailu bat"});
  return Traducir({"algo que no es un fichero", "fitxategia ez den zerbait"});
}

std::string NoEsRegular(mode_t modo) {
  return Traducir({"no es un fichero regular sino ", "ez da fitxategi arrunta, baizik eta "}) +
         ClaseDeFichero(modo);
}

Fallo NoEsFicheroRegular(const std::string& ruta, mode_t modo) {
  return Fallo(75, "'" + ruta + "' " + NoEsRegular(modo) +
                       Traducir({": no se escribe ni se reemplaza",
                                 ": ez da idazten eta ez da ordezkatzen"}));
}

void ExigirFicheroOAusente(const std::string& ruta) {
  struct stat datos {};
  if (::stat(ruta.c_str(), &datos) != 0) return;  // a new name, or the open will say why
  if (!S_ISREG(datos.st_mode)) throw NoEsFicheroRegular(ruta, datos.st_mode);
}

void BorrarTemporalesHuerfanos(const std::string& directorio) {
  DIR* d = ::opendir(directorio.empty() ? "." : directorio.c_str());
  if (d == nullptr) return;
  const long propio = static_cast<long>(::getpid());
  while (const dirent* e = ::readdir(d)) {
    const long pid = ProcesoDeTemporal(e->d_name);
    if (pid <= 0 || pid == propio) continue;
    // kill(pid, 0) fails with ESRCH only when no such process exists; a
    // process of another user (EPERM) is alive.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    struct stat datos {};
    if (::fstatat(::dirfd(d), e->d_name, &datos, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(datos.st_mode)) {
      continue;
    }
    ::unlinkat(::dirfd(d), e->d_name, 0);
  }
  ::closedir(d);
}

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
void prueba::FijarObservador(Observador observador) {
  ObservadorDePrueba() = std::move(observador);
}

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

namespace {

// A link may be followed when the runner made it, or when nobody else can
// have put it where it is: its folder is the runner's and closed to others'
// writes. Root counts as anyone else's owner here too: a root run does not
// follow a user's link in a shared folder.
bool EnlaceDeConfianza(const std::string& enlace, const struct stat& datos) {
  const uid_t yo = ::geteuid();
  if (datos.st_uid == yo) return true;
  struct stat carpeta {};
  if (::stat(DirectorioDe(enlace).c_str(), &carpeta) != 0) return false;
  return carpeta.st_uid == yo && (carpeta.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::string DestinoSeguro(const std::string& ruta) {
  std::string actual = ruta;
  bool por_enlace = false;
  for (int saltos = 0; saltos < 40; ++saltos) {
    struct stat datos {};
    if (::lstat(actual.c_str(), &datos) != 0) {
      if (por_enlace && (errno == ENOENT || errno == ENOTDIR)) {
        throw Fallo(75, "'" + ruta + "' es un enlace simbólico que no lleva a ningún fichero ('" +
                            actual + "'): no se escribe");
      }
      return actual;  // a new name, or the open says why
    }
    if (!S_ISLNK(datos.st_mode)) return actual;
    if (!EnlaceDeConfianza(actual, datos)) {
      throw Fallo(75, "'" + actual +
                          "' es un enlace simbólico de otro usuario en una carpeta en la que "
                          "otros pueden escribir: no se escribe a través de él");
    }
    std::string destino(static_cast<std::size_t>(PATH_MAX), '\0');
    const ssize_t n = ::readlink(actual.c_str(), destino.data(), destino.size());
    if (n < 0) throw Fallo::DelSistema(errno);
    if (static_cast<std::size_t>(n) >= destino.size()) throw Fallo::DelSistema(ENAMETOOLONG);
    destino.resize(static_cast<std::size_t>(n));
    if (destino.empty()) throw Fallo::DelSistema(ENOENT);
    actual = destino.front() == '/' ? destino : DirectorioDe(actual) + "/" + destino;
    por_enlace = true;
  }
  throw Fallo::DelSistema(ELOOP);
}

std::string SinEnlaces(const std::string& ruta) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(ruta, ec)) return ruta;
  auto real = std::filesystem::canonical(ruta, ec);
  return ec ? ruta : real.string();
}

FicheroAtomico::FicheroAtomico(const std::string& destino, Durabilidad durabilidad)
    : destino_(DestinoSeguro(destino)), durabilidad_(durabilidad) {
  if (g_error_temporales != 0) throw Fallo::DelSistema(g_error_temporales);
  if (::stat(destino_.c_str(), &anterior_) == 0) {
    if (!S_ISREG(anterior_.st_mode)) throw NoEsFicheroRegular(destino_, anterior_.st_mode);
    existia_ = true;
  }  // else a new name, or the rename will say why
  CrearTemporal();
}

FicheroAtomico::FicheroAtomico(const std::string& destino, Durabilidad durabilidad,
                               const struct stat* anterior)
    : destino_(destino), durabilidad_(durabilidad) {
  if (g_error_temporales != 0) throw Fallo::DelSistema(g_error_temporales);
  if (anterior != nullptr) {
    if (!S_ISREG(anterior->st_mode)) throw NoEsFicheroRegular(destino_, anterior->st_mode);
    anterior_ = *anterior;
    existia_ = true;
  }
  CrearTemporal();
}

void FicheroAtomico::CrearTemporal() {
  std::string directorio = DirectorioDe(destino_);
  auto barra = destino_.rfind('/');
  std::string nombre = destino_.substr(barra == std::string::npos ? 0 : barra + 1);
  std::string plantilla = directorio + "/." + nombre + std::string(kMarcaTemporal) +
                          std::to_string(::getpid()) + ".XXXXXX";
  fd_ = ::mkostemp(plantilla.data(), O_CLOEXEC);
  if (fd_ < 0) throw Fallo::DelSistema(errno);
  temporal_ = std::move(plantilla);
}

FicheroAtomico::~FicheroAtomico() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporal_.empty()) ::unlink(temporal_.c_str());
}

void FicheroAtomico::Escribir(std::string_view datos) { EscribirTodo(fd_, datos); }

void FicheroAtomico::TerminarComoAnterior() {
  if (!existia_) {
    Terminar(ModoNuevoFichero());
    return;
  }
  // The owner and group the new file already has (its maker's, as a rule)
  // are not given to it again.
  struct stat nuevo {};
  const bool visto = ::fstat(fd_, &nuevo) == 0;
  const bool mismo_propietario = visto && nuevo.st_uid == anterior_.st_uid;
  const bool mismo_grupo = visto && nuevo.st_gid == anterior_.st_gid;
  Terminar(anterior_.st_mode, mismo_propietario ? static_cast<uid_t>(-1) : anterior_.st_uid,
           mismo_grupo ? static_cast<gid_t>(-1) : anterior_.st_gid);
}

void FicheroAtomico::Terminar(mode_t modo, uid_t propietario, gid_t grupo) {
  if (propietario != static_cast<uid_t>(-1) || grupo != static_cast<gid_t>(-1)) {
    if (::fchown(fd_, propietario, grupo) != 0) {
      // Only possible with the rights to do so; the file then belongs to
      // whoever wrote it, as a new file would.
    }
  }
  if (::fchmod(fd_, SoloPermisos(modo)) != 0) throw Fallo::DelSistema(errno);
  if (durabilidad_ != Durabilidad::SoloAtomica) {
    if (::fsync(fd_) != 0) throw Fallo::DelSistema(errno);
    Observar("sync", destino_);
  }
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw Fallo::DelSistema(errno);
  ExigirFicheroOAusente(destino_);
  if (std::rename(temporal_.c_str(), destino_.c_str()) != 0) throw Fallo::DelSistema(errno);
  temporal_.clear();
  Observar("rename", destino_);
  if (durabilidad_ == Durabilidad::Duradera) SincronizarDirectorio(DirectorioDe(destino_));
}

}  // namespace tarvo
