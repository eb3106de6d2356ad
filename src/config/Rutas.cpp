#include "config/Rutas.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <dirent.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "config/FicheroAtomico.h"
#include "config/FuncionesBasicas.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Bilingue.h"
#include "core/Texto.h"
#include "ui/Interfaz.h"

namespace tarvo {

namespace {

// The program's folder inside the user's state folder.
constexpr const char* kNombreCarpetaEstado = "tarvo";

void MostrarSinIcono(const Fallo& fallo) {
  ui::MsgBox(fallo.Descripcion(), ui::Icono::Ninguno, ui::Botones::Aceptar, kTituloAplicacion);
}

// Only a regular file is copied, and only onto a regular file or a new one.
// A device or a pipe named as the source (a result written to /dev/full, a
// parameter file read from a pipe) would never end, or no longer hold what
// the run read; one named as the destination (/dev/null for "no backup")
// must not be replaced by a file. A destination that cannot be looked at
// (its folder missing, a file in the way, no permission) is tried all the
// same, so that the copy says why it failed.
bool EsFicheroOAusente(const std::string& ruta, bool puede_faltar) {
  struct stat datos {};
  if (::stat(ruta.c_str(), &datos) != 0) return puede_faltar;
  return S_ISREG(datos.st_mode);
}

// Whether the folder `carpeta` is the user's state folder or lies below it,
// compared as written (both made plain: no "." or "..").
bool EnCarpetaEstado(const std::string& carpeta) {
  namespace fs = std::filesystem;
  const fs::path estado = fs::path(CarpetaEstadoUsuario()).lexically_normal();
  const fs::path camino = fs::path(carpeta).lexically_normal();
  auto e = estado.begin();
  auto c = camino.begin();
  for (; e != estado.end(); ++e, ++c) {
    if (e->empty()) continue;  // the empty last part of a path ending in "/"
    if (c == camino.end() || *e != *c) return false;
  }
  return true;
}

// Makes the missing folders of `carpeta`, each 0700 (the user's own state),
// from the top down. A folder someone else made meanwhile is as good.
void CrearCarpetasPrivadas(const std::string& carpeta) {
  namespace fs = std::filesystem;
  fs::path parcial;
  for (const auto& parte : fs::path(carpeta).lexically_normal()) {
    if (parte.empty()) continue;
    parcial /= parte;
    struct stat datos {};
    if (::stat(parcial.c_str(), &datos) == 0) continue;
    if (errno != ENOENT) throw Fallo::DelSistema(errno);
    if (::mkdir(parcial.c_str(), 0700) != 0 && errno != EEXIST) throw Fallo::DelSistema(errno);
  }
}

void Copiar(const std::string& origen, const std::string& destino) {
  if (!EsFicheroOAusente(origen, false) || !EsFicheroOAusente(destino, true)) return;
  // The user's state folder is the program's to make; any other folder
  // named for a backup is the caller's.
  const std::string carpeta = DirectorioDe(destino);
  struct stat de_carpeta {};
  if (::stat(carpeta.c_str(), &de_carpeta) != 0 && errno == ENOENT && EnCarpetaEstado(carpeta)) {
    CrearCarpetasPrivadas(carpeta);
  }
  // Not blocking on the open, should a pipe have taken the file's place since.
  int fd = ::open(origen.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) throw Fallo::DelSistema(errno);
  struct Cierre {
    int fd;
    ~Cierre() { ::close(fd); }
  } cierre{fd};
  struct stat datos {};
  if (::fstat(fd, &datos) != 0) throw Fallo::DelSistema(errno);
  if (!S_ISREG(datos.st_mode)) return;

  // A backup is on the disk before it replaces the previous one, so that a
  // power cut leaves one of the two whole; which one is not waited for (its
  // folder is not synced): the run's own files do not depend on it.
  FicheroAtomico copia(destino, Durabilidad::ContenidoDuradero);
  char bloque[65536];
  for (;;) {
    ssize_t n = ::read(fd, bloque, sizeof bloque);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Fallo::DelSistema(errno);
    }
    if (n == 0) break;
    copia.Escribir(std::string_view(bloque, static_cast<std::size_t>(n)));
  }
  // The copy's permissions are the source's, without its set-user-id,
  // set-group-id or sticky bit: a backup is data, never a program to run
  // with another's rights.
  copia.Terminar(SoloPermisos(datos.st_mode));
}

using Identidad = std::pair<dev_t, ino_t>;

Identidad IdentidadDe(const struct stat& datos) { return {datos.st_dev, datos.st_ino}; }

// The folder of a path (what comes before its last "/"; "." when none, "/"
// for a file at the root).
std::string CarpetaDe(const std::string& ruta) {
  const auto barra = ruta.find_last_of('/');
  if (barra == std::string::npos) return ".";
  if (barra == 0) return "/";
  return ruta.substr(0, barra);
}

// Whether the folder `carpeta` is `programa` or lies below it: the folders
// from it up to the root, as the system walks them (".." out of a bind
// mount leads to where it is mounted; a link on the way is followed before
// its ".."), are compared with the program's. Each folder up is looked at
// by one more ".." on the path, which the system resolves from the folder
// itself, as a descriptor of it would.
//
// A run checks the folders of several paths, which are often one folder
// under two names (the parameter file's and the result's): the last answer
// is kept for the folder it was found for, as long as that folder is the
// same one (device, inode and birth time, where the system tells the birth
// time: a folder made later with the inode of one removed is born later)
// and so is the program's. The folder, or one above it, can only be moved
// into the program's by whoever may write there, who may change the program
// itself.
bool CarpetaDentroDe(const std::string& carpeta, const Identidad& programa) {
  struct Respuesta {
    Identidad carpeta;
    std::int64_t nacida_s = 0;
    std::uint32_t nacida_ns = 0;
    Identidad programa;
    bool dentro = false;
  };
  static std::optional<Respuesta> ultima;
  std::string camino = carpeta;
  struct statx x {};
  if (::statx(AT_FDCWD, camino.c_str(), AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &x) !=
          0 ||
      !S_ISDIR(x.stx_mode)) {
    return false;  // nothing can be written there
  }
  struct stat datos {};
  datos.st_dev = ::makedev(x.stx_dev_major, x.stx_dev_minor);
  datos.st_ino = x.stx_ino;
  const bool con_nacimiento = (x.stx_mask & STATX_BTIME) != 0;
  if (con_nacimiento && ultima && ultima->carpeta == IdentidadDe(datos) &&
      ultima->programa == programa && ultima->nacida_s == x.stx_btime.tv_sec &&
      ultima->nacida_ns == x.stx_btime.tv_nsec) {
    return ultima->dentro;
  }
  Respuesta respuesta{IdentidadDe(datos), x.stx_btime.tv_sec, x.stx_btime.tv_nsec, programa, false};
  auto responder = [&](bool dentro) {
    respuesta.dentro = dentro;
    if (con_nacimiento) {
      ultima = respuesta;
    } else {
      ultima.reset();
    }
    return dentro;
  };
  // A path is never deeper than PATH_MAX / 2 folders.
  for (int nivel = 0; nivel < 4096; ++nivel) {
    if (IdentidadDe(datos) == programa) return responder(true);
    camino += camino.empty() || camino.back() == '/' ? ".." : "/..";
    struct stat datos_padre {};
    if (camino.size() >= PATH_MAX || ::stat(camino.c_str(), &datos_padre) != 0) return false;
    if (IdentidadDe(datos_padre) == IdentidadDe(datos)) return responder(false);  // the root
    datos = datos_padre;
  }
  return false;
}

constexpr Bilingue kNoSeEscribeNada{": no se escribe nada", ": ez da ezer idazten"};

struct FicheroDelPrograma {
  std::string nombre;
  // A link (or an entry of a kind the folder does not tell) leads to a file
  // that may be anywhere; a regular file is one of the folder's own names.
  bool enlace = false;
  // What it is (device and inode), once looked at.
  std::optional<Identidad> identidad;
};

// The entries of the program's folder, as the folder `datos` (looked at
// just now) holds them. A run checks several paths against them, ms apart:
// the folder is read again only once it is another folder or has changed
// since (its modification and change times: an entry added, removed or
// renamed changes both). What each entry is, is looked at when first asked
// for. Null when the folder cannot be read.
std::vector<FicheroDelPrograma>* FicherosDelPrograma(const std::string& programa,
                                                     const struct stat& datos) {
  struct Leidos {
    std::string carpeta;
    Identidad identidad;
    timespec modificado{};
    timespec cambiado{};
    std::vector<FicheroDelPrograma> ficheros;
  };
  static std::optional<Leidos> leidos;
  auto igual = [](const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  };
  if (leidos && leidos->carpeta == programa && leidos->identidad == IdentidadDe(datos) &&
      igual(leidos->modificado, datos.st_mtim) && igual(leidos->cambiado, datos.st_ctim)) {
    return &leidos->ficheros;
  }
  leidos.reset();
  DIR* d = ::opendir(programa.c_str());
  if (d == nullptr) return nullptr;
  Leidos nuevos{programa, IdentidadDe(datos), datos.st_mtim, datos.st_ctim, {}};
  while (const dirent* e = ::readdir(d)) {
    // A folder is never the file a path names here (that is no folder).
    if (e->d_type == DT_DIR) continue;
    nuevos.ficheros.push_back({e->d_name, e->d_type != DT_REG, std::nullopt});
  }
  ::closedir(d);
  leidos = std::move(nuevos);
  return &leidos->ficheros;
}

// What the path names, links not followed, with whether it is where a
// file system is mounted (a file mounted on another name). `raiz_conocida`
// is false when the system does not say.
bool VerSinSeguir(const std::string& ruta, struct stat& datos, bool& raiz_montaje,
                  bool& raiz_conocida) {
  struct statx x {};
  if (::statx(AT_FDCWD, ruta.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS,
              &x) != 0) {
    if (errno != ENOSYS) return false;
    raiz_conocida = false;
    raiz_montaje = false;
    return ::lstat(ruta.c_str(), &datos) == 0;
  }
  datos = {};
  datos.st_dev = ::makedev(x.stx_dev_major, x.stx_dev_minor);
  datos.st_ino = x.stx_ino;
  datos.st_mode = x.stx_mode;
  datos.st_nlink = x.stx_nlink;
  raiz_conocida = (x.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0;
  raiz_montaje = (x.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  return true;
}

}  // namespace

std::string EscribiriaEnElPrograma(std::string_view p_strClave, std::string_view p_strRuta) {
  const std::string ruta = Recortar(p_strRuta);
  const std::string& programa = DirectorioPrograma();
  if (ruta.empty() || programa.empty()) return {};
  struct stat datos_programa {};
  if (::stat(programa.c_str(), &datos_programa) != 0) return {};
  const Identidad carpeta_programa = IdentidadDe(datos_programa);
  const std::string inicio = std::string(p_strClave) + " ('" + ruta + "') ";
  if (CarpetaDentroDe(CarpetaDe(ruta), carpeta_programa)) {
    return inicio +
           Traducir({"está en la carpeta del programa ('", "programaren karpetan dago ('"}) +
           programa + "')" + Traducir(kNoSeEscribeNada);
  }
  // The file itself, when it is there, may be one of the program's under
  // another name; or the program's folder, or a folder below it.
  struct stat datos {};
  bool raiz_montaje = false;
  bool raiz_conocida = false;
  if (!VerSinSeguir(ruta, datos, raiz_montaje, raiz_conocida)) return {};
  // A regular file with one name, not mounted there, has that name only:
  // in a folder outside the program's (just seen), so it is none of the
  // program folder's own files, though it may be where one of its links
  // leads. Anything else is compared with every entry.
  const bool solo_su_nombre =
      S_ISREG(datos.st_mode) && datos.st_nlink == 1 && raiz_conocida && !raiz_montaje;
  if (S_ISLNK(datos.st_mode) && ::stat(ruta.c_str(), &datos) != 0) return {};
  if (S_ISDIR(datos.st_mode)) {
    if (!CarpetaDentroDe(ruta, carpeta_programa)) return {};
    return inicio +
           Traducir({"está en la carpeta del programa ('", "programaren karpetan dago ('"}) +
           programa + "')" + Traducir(kNoSeEscribeNada);
  }
  std::vector<FicheroDelPrograma>* ficheros = FicherosDelPrograma(programa, datos_programa);
  if (ficheros == nullptr) return {};
  std::string propio;
  for (FicheroDelPrograma& f : *ficheros) {
    if (solo_su_nombre && !f.enlace) continue;
    const std::string nombre = strUnirRuta(programa, f.nombre);
    if (!f.identidad) {
      struct stat datos_propio {};
      if (::stat(nombre.c_str(), &datos_propio) != 0 || S_ISDIR(datos_propio.st_mode)) {
        f.identidad = Identidad{};  // nothing a path here can name
        continue;
      }
      f.identidad = IdentidadDe(datos_propio);
    }
    if (*f.identidad == IdentidadDe(datos)) {
      propio = nombre;
      break;
    }
  }
  if (propio.empty()) return {};
  return inicio + Traducir({"es un fichero del programa ('", "programaren fitxategi bat da ('"}) +
         propio + "')" + Traducir(kNoSeEscribeNada);
}

std::string strUnirRuta(std::string_view p_strDirectorio, std::string_view p_strFichero) {
  std::string directorio;
  std::string fichero;
  std::string ruta;
  Reaccionando([&] { directorio = Recortar(p_strDirectorio); }, MostrarSinIcono);
  Reaccionando(
      [&] {
        if (!directorio.empty() && directorio.back() == '/') {
          directorio.back() = ' ';
          directorio = Recortar(directorio);
        }
      },
      MostrarSinIcono);
  Reaccionando([&] { fichero = Recortar(p_strFichero); }, MostrarSinIcono);
  Reaccionando(
      [&] {
        if (!fichero.empty() && fichero.front() != '/') fichero = "/" + fichero;
      },
      MostrarSinIcono);
  Reaccionando([&] { ruta = directorio + fichero; }, MostrarSinIcono);
  return ruta;
}

void CopiarFicheroBAK(std::string_view p_strOrigen, std::string_view p_strDestino) {
  std::string destino;
  Reaccionando(
      [&] {
        std::string origen = Recortar(p_strOrigen);
        destino = Recortar(p_strDestino);
        if (origen.empty() || destino.empty() || origen == destino) return;
        std::error_code ec;
        if (std::filesystem::equivalent(origen, destino, ec) && !ec) return;
        Copiar(origen, destino);
      },
      [&](const Fallo& fallo) {
        // The run goes on without this copy; the user hears of it once.
        ui::MsgBox(Traducir({"No se ha podido hacer la copia de seguridad '",
                             "Ezin izan da segurtasun-kopia hau egin: '"}) +
                       destino + "': " + fallo.Descripcion(),
                   ui::Icono::Advertencia, ui::Botones::Aceptar, "Zelveria");
      });
}

std::string CarpetaEstadoUsuario() {
  const char* estado = std::getenv("XDG_STATE_HOME");
  if (estado != nullptr && estado[0] == '/') return strUnirRuta(estado, kNombreCarpetaEstado);
  std::string casa;
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    casa = home;
  } else if (const struct passwd* usuario = ::getpwuid(::geteuid()); usuario != nullptr) {
    casa = usuario->pw_dir != nullptr ? usuario->pw_dir : "";
  }
  return strUnirRuta(strUnirRuta(casa, ".local/state"), kNombreCarpetaEstado);
}

bool MismoFichero(std::string_view p_strRuta1, std::string_view p_strRuta2) {
  const std::string a = Recortar(p_strRuta1);
  const std::string b = Recortar(p_strRuta2);
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;
  return MismoFichero(VerRuta(a), VerRuta(b));
}

RutaVista VerRuta(std::string_view p_strRuta) {
  RutaVista vista;
  vista.ruta = Recortar(p_strRuta);
  struct stat datos {};
  if (!vista.ruta.empty() && ::stat(vista.ruta.c_str(), &datos) == 0) {
    vista.existe = true;
    vista.dispositivo = datos.st_dev;
    vista.inodo = datos.st_ino;
  }
  return vista;
}

bool MismoFichero(const RutaVista& p_Ruta1, const RutaVista& p_Ruta2) {
  const std::string& a = p_Ruta1.ruta;
  const std::string& b = p_Ruta2.ruta;
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;
  if (p_Ruta1.existe && p_Ruta2.existe) {
    return p_Ruta1.dispositivo == p_Ruta2.dispositivo && p_Ruta1.inodo == p_Ruta2.inodo;
  }
  if (p_Ruta1.existe != p_Ruta2.existe) return false;
  std::error_code ec1;
  std::error_code ec2;
  const auto ra = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec1), ec1);
  const auto rb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec2), ec2);
  return !ec1 && !ec2 && ra == rb;
}

}  // namespace tarvo
