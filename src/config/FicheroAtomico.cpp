#include "config/FicheroAtomico.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "config/SistemaFicheros.h"
#include "core/Bilingue.h"
#include "core/Fallo.h"

namespace tarvo {

// The run's lock on a file (TomarCerrojoDeFichero): whether `datos` is the
// locked file, and the hand-over of the lock to the file that replaced it.
bool EsFicheroDelCerrojo(const struct stat& datos);
void PasarCerrojo(int fd, const struct stat& datos);

namespace {

SistemaFicheros& Sistema() { return SistemaFicheros::Actual(); }

// Makes the directory entry of a rename durable; a failure only costs
// durability, never content, so it is not reported.
void SincronizarDirectorio(const std::string& directorio) {
  Sistema().SincronizarCarpeta(directorio);
}

// Temporary files are named ".<name>.tarvo.XXXXXX" and are locked (flock)
// by their maker for as long as they are in use. Those of an earlier
// version, ".<name>.tarvo-<pid>.XXXXXX", were not locked.
constexpr std::string_view kMarcaTemporal = ".tarvo.";
constexpr std::string_view kMarcaAntigua = ".tarvo-";

enum class Temporal { Ninguno, Bloqueado, SinBloqueo };

// What kind of temporary file of this program a name is, if any.
Temporal ClaseDeTemporal(std::string_view nombre) {
  if (nombre.size() < 2 || nombre[0] != '.') return Temporal::Ninguno;
  const std::size_t punto = nombre.rfind('.');
  if (punto == std::string_view::npos || nombre.size() - punto != 7) return Temporal::Ninguno;
  if (punto >= kMarcaTemporal.size() - 1 &&
      nombre.substr(punto + 1 - kMarcaTemporal.size(), kMarcaTemporal.size()) == kMarcaTemporal &&
      punto + 1 - kMarcaTemporal.size() > 0) {
    return Temporal::Bloqueado;
  }
  const std::size_t marca = nombre.rfind(kMarcaAntigua, punto);
  if (marca == std::string_view::npos || marca == 0) return Temporal::Ninguno;
  std::string_view digitos =
      nombre.substr(marca + kMarcaAntigua.size(), punto - marca - kMarcaAntigua.size());
  if (digitos.empty() || digitos.size() > 9) return Temporal::Ninguno;
  for (char c : digitos) {
    if (c < '0' || c > '9') return Temporal::Ninguno;
  }
  return Temporal::SinBloqueo;
}

// Six letters or digits for a temporary name, as mkstemp makes them: from
// the clock, where the process was loaded and a counter, without a system
// call.
std::string SeisAlAzar() {
  static std::uint64_t estado = 0;
  timespec ahora{};
  ::clock_gettime(CLOCK_MONOTONIC, &ahora);
  estado += static_cast<std::uint64_t>(ahora.tv_nsec) ^
            (static_cast<std::uint64_t>(ahora.tv_sec) << 30) ^
            (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&estado)) << 12) ^
            0x9E3779B97F4A7C15ULL;
  std::uint64_t x = estado;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  static constexpr char kLetras[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string seis(6, 'A');
  for (char& c : seis) {
    c = kLetras[x % 62];
    x /= 62;
  }
  return seis;
}

// The age past which a file that nobody holds locked may be taken for an
// orphan even though its maker may not have locked it.
constexpr time_t kEdadHuerfano = 3600;

}  // namespace

bool BorrarSiHuerfano(int carpeta, const char* nombre, bool solo_antiguo, bool solo_vacio) {
  const int fd =
      ::openat(carpeta, nombre, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  bool borrado = false;
  struct stat abierto {};
  struct stat ahora {};
  // The lock is its maker's while the file is in use; taken, nobody uses it.
  if (::fstat(fd, &abierto) == 0 && S_ISREG(abierto.st_mode) &&
      (!solo_vacio || abierto.st_size == 0) &&
      (!solo_antiguo || ::time(nullptr) - abierto.st_mtime > kEdadHuerfano) &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      // Still the file of that name (not renamed into place meanwhile).
      ::fstatat(carpeta, nombre, &ahora, AT_SYMLINK_NOFOLLOW) == 0 &&
      ahora.st_dev == abierto.st_dev && ahora.st_ino == abierto.st_ino) {
    borrado = ::unlinkat(carpeta, nombre, 0) == 0;
  }
  ::close(fd);
  return borrado;
}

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
  while (const dirent* e = ::readdir(d)) {
    const Temporal clase = ClaseDeTemporal(e->d_name);
    if (clase == Temporal::Ninguno) continue;
    BorrarSiHuerfano(::dirfd(d), e->d_name, clase == Temporal::SinBloqueo, false);
  }
  ::closedir(d);
}

void EscribirTodo(int fd, std::string_view datos) {
  while (!datos.empty()) {
    ssize_t n = Sistema().Escribir(fd, datos.data(), datos.size());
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

namespace {

// The system's reason, naming the path the user gave.
Fallo ConRuta(int error_numero, const std::string& ruta) {
  const Fallo f = Fallo::DelSistema(error_numero);
  return Fallo(f.Numero(), "'" + ruta + "': " + f.Descripcion());
}

}  // namespace

std::string DestinoSeguro(const std::string& ruta) {
  std::string actual = ruta;
  bool por_enlace = false;
  for (int saltos = 0; saltos < 40; ++saltos) {
    struct stat datos {};
    if (::lstat(actual.c_str(), &datos) != 0) {
      if (por_enlace && (errno == ENOENT || errno == ENOTDIR)) {
        throw Fallo(75, "'" + ruta + "' " +
                            Traducir({"es un enlace simbólico que no lleva a ningún fichero ('",
                                      "ez doa inongo fitxategitara esteka sinboliko hau ('"}) +
                            actual + Traducir({"'): no se escribe", "'): ez da idazten"}));
      }
      return actual;  // a new name, or the open says why
    }
    if (!S_ISLNK(datos.st_mode)) return actual;
    if (!EnlaceDeConfianza(actual, datos)) {
      throw Fallo(75, "'" + actual + "' " +
                          Traducir({"es un enlace simbólico de otro usuario en una carpeta en la "
                                    "que otros pueden escribir: no se escribe a través de él",
                                    "beste erabiltzaile baten esteka sinbolikoa da, besteek idatz "
                                    "dezaketen karpeta batean: ez da haren bidez idazten"}));
    }
    std::string destino(static_cast<std::size_t>(PATH_MAX), '\0');
    const ssize_t n = ::readlink(actual.c_str(), destino.data(), destino.size());
    if (n < 0) throw ConRuta(errno, ruta);
    if (static_cast<std::size_t>(n) >= destino.size()) throw ConRuta(ENAMETOOLONG, ruta);
    destino.resize(static_cast<std::size_t>(n));
    if (destino.empty()) throw ConRuta(ENOENT, ruta);
    actual = destino.front() == '/' ? destino : DirectorioDe(actual) + "/" + destino;
    por_enlace = true;
  }
  throw ConRuta(ELOOP, ruta);
}

std::string SinEnlaces(const std::string& ruta) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(ruta, ec)) return ruta;
  auto real = std::filesystem::canonical(ruta, ec);
  return ec ? ruta : real.string();
}

FicheroAtomico::FicheroAtomico(const std::string& destino, Durabilidad durabilidad)
    : destino_(DestinoSeguro(destino)), durabilidad_(durabilidad) {
  if (::stat(destino_.c_str(), &anterior_) == 0) {
    if (!S_ISREG(anterior_.st_mode)) throw NoEsFicheroRegular(destino_, anterior_.st_mode);
    existia_ = true;
  }  // else a new name, or the rename will say why
  CrearTemporal();
}

FicheroAtomico::FicheroAtomico(const std::string& destino, Durabilidad durabilidad,
                               const struct stat* anterior)
    : destino_(destino), durabilidad_(durabilidad) {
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
  for (int intento = 0; intento < 100; ++intento) {
    std::string plantilla = directorio + "/." + nombre + std::string(kMarcaTemporal) + "XXXXXX";
    fd_ = Sistema().CrearTemporal(plantilla, O_CLOEXEC);
    if (fd_ < 0) throw Fallo::DelSistema(errno);
    // Locked for as long as it is in use, so that no clean-up takes it for
    // an orphan; one that a clean-up took between its making and its lock
    // is gone (no links left), and another is made.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd_, &creado_) == 0 &&
        creado_.st_nlink > 0) {
      temporal_ = std::move(plantilla);
      return;
    }
    Sistema().Cerrar(fd_);
    fd_ = -1;
  }
  throw Fallo::DelSistema(EEXIST);
}

FicheroAtomico::~FicheroAtomico() {
  if (fd_ >= 0) Sistema().Cerrar(fd_);
  if (!temporal_.empty()) Sistema().Borrar(temporal_);
  Confirmar();
}

void FicheroAtomico::Escribir(std::string_view datos) { EscribirTodo(fd_, datos); }

void FicheroAtomico::TerminarComoAnterior() {
  if (!existia_) {
    Terminar(ModoNuevoFichero());
    return;
  }
  // The owner and group the new file already has (its maker's, as a rule,
  // as it was made) are not given to it again.
  const bool mismo_propietario = creado_.st_uid == anterior_.st_uid;
  const bool mismo_grupo = creado_.st_gid == anterior_.st_gid;
  Terminar(anterior_.st_mode, mismo_propietario ? static_cast<uid_t>(-1) : anterior_.st_uid,
           mismo_grupo ? static_cast<gid_t>(-1) : anterior_.st_gid);
}

void FicheroAtomico::Terminar(mode_t modo, uid_t propietario, gid_t grupo) {
  if (propietario != static_cast<uid_t>(-1) || grupo != static_cast<gid_t>(-1)) {
    if (Sistema().CambiarPropietario(fd_, propietario, grupo) != 0) {
      // Only possible with the rights to do so; the file then belongs to
      // whoever wrote it, as a new file would.
    }
  }
  if (Sistema().CambiarModo(fd_, SoloPermisos(modo)) != 0) throw Fallo::DelSistema(errno);
  if (Sistema().Sincronizar(fd_) != 0) throw Fallo::DelSistema(errno);
  // The temporary stays locked until it has been renamed into place: until
  // then another run's clean-up would take it for an orphan and remove it.
  // A second descriptor of the same open file holds the lock (which belongs
  // to the open file) while the first is closed, so that a failure of the
  // close is still said before the rename. A replacement of the locked file
  // (CerrojoDeFichero) keeps it open afterwards: its lock becomes the file's.
  const bool del_cerrojo = existia_ && EsFicheroDelCerrojo(anterior_);
  int fd = fd_;
  fd_ = -1;
  struct Cierre {
    int fd;
    ~Cierre() {
      if (fd >= 0) ::close(fd);
    }
  } cierre{::fcntl(fd, F_DUPFD_CLOEXEC, 0)};
  if (cierre.fd < 0) {
    cierre.fd = fd;  // no second descriptor to be had: the first one holds on
  } else if (Sistema().Cerrar(fd) != 0) {
    throw Fallo::DelSistema(errno);
  }
  ExigirFicheroOAusente(destino_);
  if (conservar_anterior_ && existia_) ApartarAnterior();
  if (Sistema().Renombrar(temporal_, destino_) != 0) {
    const int error = errno;
    if (!apartado_.empty()) {
      Sistema().Borrar(apartado_);
      apartado_.clear();
    }
    throw Fallo::DelSistema(error);
  }
  temporal_.clear();
  renombrado_ = true;
  if (del_cerrojo) {
    PasarCerrojo(cierre.fd, creado_);
    cierre.fd = -1;
  }
  if (durabilidad_ == Durabilidad::Duradera) SincronizarDirectorio(DirectorioDe(destino_));
}

void FicheroAtomico::ApartarAnterior() {
  // A second name for the old file, beside it, made as a temporary file's
  // name is and locked the same way, so that no clean-up takes it.
  // The link itself claims the name: one that is taken fails with EEXIST
  // and another is tried.
  for (int intento = 0; intento < 100 && apartado_.empty(); ++intento) {
    std::string nombre = temporal_;
    nombre.replace(nombre.size() - 6, 6, SeisAlAzar());
    if (Sistema().Enlazar(destino_, nombre) != 0) {
      if (errno == EEXIST) continue;
      return;  // no hard links here: the old file cannot be kept aside
    }
    fd_apartado_ = ::open(nombre.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd_apartado_ >= 0) ::flock(fd_apartado_, LOCK_EX | LOCK_NB);
    apartado_ = std::move(nombre);
  }
}

bool FicheroAtomico::Deshacer() {
  if (!renombrado_) return true;
  renombrado_ = false;
  bool hecho = false;
  if (!apartado_.empty()) {
    hecho = Sistema().Renombrar(apartado_, destino_) == 0;
    if (hecho) apartado_.clear();
  } else if (!existia_) {
    hecho = Sistema().Borrar(destino_) == 0;
  }
  Confirmar();
  if (hecho) SincronizarDirectorio(DirectorioDe(destino_));
  return hecho;
}

void FicheroAtomico::Confirmar() {
  if (!apartado_.empty()) Sistema().Borrar(apartado_);
  apartado_.clear();
  if (fd_apartado_ >= 0) ::close(fd_apartado_);
  fd_apartado_ = -1;
  renombrado_ = false;
}

// ---------------------------------------------------------------------------

namespace {

struct Cerrojo {
  int fd = -1;
  dev_t dispositivo = 0;
  ino_t inodo = 0;
};
Cerrojo g_cerrojo;

}  // namespace

bool EsFicheroDelCerrojo(const struct stat& datos) {
  return g_cerrojo.fd >= 0 && datos.st_dev == g_cerrojo.dispositivo &&
         datos.st_ino == g_cerrojo.inodo;
}

int DescriptorDelCerrojo(const struct stat& datos) {
  return EsFicheroDelCerrojo(datos) ? g_cerrojo.fd : -1;
}

// `datos` is what the open file `fd` is (its device and inode).
void PasarCerrojo(int fd, const struct stat& datos) {
  ::close(g_cerrojo.fd);
  g_cerrojo = Cerrojo{fd, datos.st_dev, datos.st_ino};
}

bool TomarCerrojoDeFichero(const std::string& ruta, std::chrono::milliseconds espera) {
  SoltarCerrojoDeFichero();
  const auto limite = std::chrono::steady_clock::now() + espera;
  for (;;) {
    int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return true;  // no file to lock: the clear makes it, or says why not
    struct stat abierto {};
    struct stat ahora {};
    if (::fstat(fd, &abierto) != 0 || !S_ISREG(abierto.st_mode)) {
      ::close(fd);
      return true;  // no regular file: the checks that follow refuse it
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The run that held it may have replaced the file meanwhile: the lock
      // counts only on the file the path names.
      if (::stat(ruta.c_str(), &ahora) == 0 && ahora.st_dev == abierto.st_dev &&
          ahora.st_ino == abierto.st_ino) {
        g_cerrojo = Cerrojo{fd, abierto.st_dev, abierto.st_ino};
        return true;
      }
      ::close(fd);
      continue;
    }
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK && error != EINTR) return true;  // no locks here (some network disks)
    if (std::chrono::steady_clock::now() >= limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void SoltarCerrojoDeFichero() {
  if (g_cerrojo.fd >= 0) ::close(g_cerrojo.fd);
  g_cerrojo = Cerrojo{};
}

}  // namespace tarvo
