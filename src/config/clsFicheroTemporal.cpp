/*
 * Makes temporary files under names not yet taken and keeps them locked while an object holds
 * them. strCrear and strCrearResultado settle on a directory and hand it to NombreFicheroTemporal,
 * which creates the file exclusively and gives back its name and, on request, the locked
 * descriptor. The object then holds name, flag and descriptor together, and Reiniciar drops all
 * three. BorrarTemporalesVaciosHuerfanos matches the same name pattern, so a change to the pattern
 * must be made in both places.
 */
#include "config/clsFicheroTemporal.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "config/FicheroAtomico.h"
#include "config/FuncionesBasicas.h"
#include "config/Rutas.h"
#include "core/Atrapar.h"
#include "core/Bilingue.h"

namespace tarvo {

namespace {

std::string Nombre(const std::string& directorio, std::string_view prefijo, unsigned numero) {
  char digitos[8];
  std::snprintf(digitos, sizeof digitos, "%04X", numero & 0xFFFFu);
  std::string nombre = directorio;
  // back() needs a non-empty string: NombreFicheroTemporal refuses an empty directory before it
  // calls this.
  if (nombre.back() != '/') nombre.push_back('/');
  nombre.append(prefijo.substr(0, 3)).append(digitos).append(".TMP");
  return nombre;
}

}  // namespace

std::string NombreFicheroTemporal(const std::string& directorio, std::string_view prefijo,
                                  std::uint16_t indice, int* cerrojo) {
  if (directorio.empty()) throw Fallo::ArgumentoNoValido();
  if (indice != 0) return Nombre(directorio, prefijo, indice);
  // Start from a random number so that runs do not all walk the same names.
  unsigned numero = std::random_device{}() & 0xFFFFu;
  // Only the low 16 bits of the counter matter, so the loop meets each value once and wraps: from
  // FFFE it goes to FFFF, skips 0000 and goes on with 0001.
  for (unsigned intento = 0; intento <= 0xFFFFu; ++intento, ++numero) {
    if ((numero & 0xFFFFu) == 0) continue;  // 0000 stands for "pick one"
    std::string nombre = Nombre(directorio, prefijo, numero);
    int fd = ::open(nombre.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      if (cerrojo == nullptr) {
        ::close(fd);
        return nombre;
      }
      // Locked while its maker holds it, so that no clean-up takes it for
      // an orphan; one that a clean-up took before the lock is gone, and
      // another name is tried.
      struct stat datos {};
      // The link count is read after the lock is taken: read before it, the file could still be
      // removed between the two steps.
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &datos) == 0 && datos.st_nlink > 0) {
        *cerrojo = fd;
        return nombre;
      }
      ::close(fd);
      continue;
    }
    // Only a taken name is worth another try; a missing or unwritable directory would fail for
    // every number.
    if (errno != EEXIST) throw Fallo::DelSistema(errno);
  }
  const std::string desde = Nombre("/", prefijo, 1).substr(1);
  const std::string hasta = Nombre("/", prefijo, 0xFFFF).substr(1);
  throw Fallo(Fallo::DelSistema(EEXIST).Numero(),
              Traducir({"No queda ningún nombre libre entre ", "Ez dago izen librerik "}) + desde +
                  Traducir({" y ", " eta "}) + hasta + Traducir({"", " artean"}));
}

namespace {

// A folder made 0700 when missing; raises the system's fault.
void CrearCarpeta(const std::string& carpeta) {
  // mkdir makes one level only, so the parent must exist. EEXIST also covers a file or a link of
  // that name, which CarpetaPrivada rules out for its own folder.
  if (::mkdir(carpeta.c_str(), 0700) != 0 && errno != EEXIST) throw Fallo::DelSistema(errno);
}

std::string CarpetaCache() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return cache;
  const char* casa = std::getenv("HOME");
  std::string inicio = casa != nullptr && casa[0] == '/' ? casa : "";
  if (inicio.empty()) {
    if (const passwd* cuenta = ::getpwuid(::geteuid()); cuenta != nullptr && cuenta->pw_dir) {
      inicio = cuenta->pw_dir;
    }
  }
  if (inicio.empty()) throw Fallo::DelSistema(ENOENT);
  return inicio + "/.cache";
}

}  // namespace

std::string CarpetaPrivada() {
  std::string cache = CarpetaCache();
  while (cache.size() > 1 && cache.back() == '/') cache.pop_back();
  const std::string carpeta = cache + "/tarvo";
  try {
    CrearCarpeta(cache);
    CrearCarpeta(carpeta);
    struct stat datos {};
    // lstat does not follow a link, so a link to a folder fails the S_ISDIR test below.
    if (::lstat(carpeta.c_str(), &datos) != 0) throw Fallo::DelSistema(errno);
    // A folder that was already there keeps its mode, so it is checked here: 0750 & 077 is 050 and
    // is refused, 0700 gives 0 and passes.
    if (!S_ISDIR(datos.st_mode) || datos.st_uid != ::geteuid() || (datos.st_mode & 077) != 0) {
      throw Fallo::DelSistema(EACCES);
    }
  } catch (const Fallo& fallo) {
    throw Fallo(fallo.Numero(), fallo.Descripcion() + "\r\n" + carpeta);
  }
  return carpeta + "/";
}

clsFicheroTemporal::~clsFicheroTemporal() { Reiniciar(); }

void clsFicheroTemporal::Reiniciar() {
  strNF_Temporal_.clear();
  booCreado_ = false;
  // Closing the descriptor releases the lock. A name made from an index has no descriptor; the -1
  // set afterwards keeps a second call from closing a number since reused.
  if (cerrojo_ >= 0) ::close(cerrojo_);
  cerrojo_ = -1;
}

std::string clsFicheroTemporal::strCrear(std::string_view p_strPath, std::string_view p_strPrefijo,
                                         std::int16_t p_intIndice) {
  std::string nombre;
  Ignorando([&] {
    if (booCreado_) Reiniciar();
    // strPath is set before the file is made, so the choice stays even when the making fails.
    if (booVacio(strPath)) {
      strPath = booVacio(p_strPath) ? strDirectorioTemporal() : std::string(p_strPath);
    }
    // The cast turns a negative index into its 16-bit pattern: -1 becomes 65535, digits FFFF.
    std::string hecho = NombreFicheroTemporal(strPath, p_strPrefijo,
                                              static_cast<std::uint16_t>(p_intIndice), &cerrojo_);
    strNF_Temporal_ = hecho;
    booCreado_ = true;
    nombre = std::move(hecho);
  });
  return nombre;
}

std::string clsFicheroTemporal::strCrearResultado(std::string_view p_strPrefijo) {
  if (booCreado_) Reiniciar();
  // Never in the program's own folder, however the directory is named.
  auto en_el_programa = [&](const std::string& carpeta) {
    return EscribiriaEnElPrograma(p_strPrefijo, strUnirRuta(carpeta, "ZLV.TMP"));
  };
  std::string carpeta = strDirectorioTemporal();
  try {
    // Thrown inside the try, so a refused directory leads to the private folder just as a failed
    // creation does.
    if (!en_el_programa(carpeta).empty()) throw Fallo::DelSistema(EACCES);
    strNF_Temporal_ = NombreFicheroTemporal(carpeta, p_strPrefijo, 0, &cerrojo_);
  } catch (const Fallo&) {
    // Another may have taken every name in a shared temporary directory:
    // the user's own folder is nobody else's to fill.
    std::string privada = CarpetaPrivada();
    if (std::string motivo = en_el_programa(privada); !motivo.empty()) {
      throw Fallo(Fallo::DelSistema(EACCES).Numero(), motivo);
    }
    try {
      strNF_Temporal_ = NombreFicheroTemporal(privada, p_strPrefijo, 0, &cerrojo_);
      carpeta = std::move(privada);
    } catch (const Fallo& fallo) {
      throw Fallo(fallo.Numero(), fallo.Descripcion() + "\r\n" + privada);
    }
  }
  strPath = carpeta;
  booCreado_ = true;
  return strNF_Temporal_;
}

bool clsFicheroTemporal::booReCrear() {
  if (!booCreado_) return false;
  int fd = ::open(strNF_Temporal_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void clsFicheroTemporal::Borrar() {
  if (!booCreado_) return;
  ::unlink(strNF_Temporal_.c_str());
  // Comes after the unlink, which needs the name; the lock too is held until the deletion has been
  // tried.
  Reiniciar();
}

void BorrarTemporalesVaciosHuerfanos(const std::string& directorio, std::string_view prefijo) {
  DIR* d = ::opendir(directorio.empty() ? "." : directorio.c_str());
  if (d == nullptr) return;
  const std::string_view inicio = prefijo.substr(0, 3);
  while (const dirent* e = ::readdir(d)) {
    const std::string_view nombre = e->d_name;
    // Prefix ZLV asks for 11 characters: 3 of prefix, 4 digits and ".TMP". The length is tested
    // first, so the substr calls stay within the name.
    if (nombre.size() != inicio.size() + 8 || nombre.substr(0, inicio.size()) != inicio ||
        nombre.substr(nombre.size() - 4) != ".TMP") {
      continue;
    }
    bool hexadecimal = true;
    for (char c : nombre.substr(inicio.size(), 4)) {
      hexadecimal = hexadecimal && std::isxdigit(static_cast<unsigned char>(c));
    }
    // Another program may make such names without locking them: only an
    // empty one that is more than an hour old and that nobody holds goes.
    if (hexadecimal) BorrarSiHuerfano(::dirfd(d), e->d_name, true, true);
  }
  ::closedir(d);
}

}  // namespace tarvo
