#include "config/Perfil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "config/FicheroAtomico.h"
#include "config/SistemaFicheros.h"
#include "core/Atrapar.h"
#include "core/Bilingue.h"
#include "core/Fallo.h"
#include "core/Texto.h"

namespace tarvo {

namespace {

// Where the requested section and key are in a file's text.
struct Posicion {
  bool seccion = false;          // the section was found
  std::size_t fin_seccion = 0;   // where a new key of the section goes
  bool falta_salto = false;      // ... after a last line that has no line break
  bool clave = false;            // the key was found in the section
  std::size_t valor_inicio = 0;  // the bytes after its "=" ...
  std::size_t valor_fin = 0;     // ... up to its line break
};

// The line of `texto` that begins at `inicio`: where it ends (`fin`, its
// break not included) and where the next one begins (`siguiente`: past a
// CR LF, a lone CR or a lone LF; the text's end for a last line without one).
void FinDeLinea(std::string_view texto, std::size_t inicio, std::size_t& fin,
                std::size_t& siguiente) {
  fin = texto.find_first_of("\r\n", inicio);
  if (fin == std::string_view::npos) {
    fin = siguiente = texto.size();
  } else {
    siguiente =
        fin + ((texto[fin] == '\r' && fin + 1 < texto.size() && texto[fin + 1] == '\n') ? 2 : 1);
  }
}

Posicion Buscar(std::string_view texto, std::string_view seccion, std::string_view clave) {
  seccion = Recortado(seccion, kBlancosPerfil);
  clave = Recortado(clave, kBlancosPerfil);
  Posicion p;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fin;
    std::size_t siguiente;
    FinDeLinea(texto, inicio, fin, siguiente);
    std::string_view linea = texto.substr(inicio, fin - inicio);
    std::string_view limpia = Recortado(linea, kBlancosPerfil);
    std::size_t cierre = limpia.find(']');
    if (!limpia.empty() && limpia[0] == '[' && cierre != std::string_view::npos) {
      if (p.seccion) return p;  // the section ends here
      if (IgualesSinMayusculas(Recortado(limpia.substr(1, cierre - 1), kBlancosPerfil), seccion)) {
        p.seccion = true;
        p.fin_seccion = siguiente;
        p.falta_salto = fin == siguiente;
      }
    } else if (p.seccion && !limpia.empty() && limpia[0] != ';') {
      std::size_t igual = linea.find('=');
      if (igual != std::string_view::npos) {
        p.fin_seccion = siguiente;
        p.falta_salto = fin == siguiente;
        if (IgualesSinMayusculas(Recortado(linea.substr(0, igual), kBlancosPerfil), clave)) {
          p.clave = true;
          p.valor_inicio = inicio + igual + 1;
          p.valor_fin = fin;
          return p;
        }
      }
    }
    inicio = siguiente;
  }
  return p;
}

constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

// The text of a file without a leading UTF-8 byte-order mark.
std::size_t InicioTexto(std::string_view contenido) {
  return contenido.substr(0, kMarcaUtf8.size()) == kMarcaUtf8 ? kMarcaUtf8.size() : 0;
}

bool EsUtf16(std::string_view contenido) {
  if (contenido.size() < 2) return false;
  const auto a = static_cast<unsigned char>(contenido[0]);
  const auto b = static_cast<unsigned char>(contenido[1]);
  // A byte-order mark, or a first section header "[" written in two bytes.
  if ((a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF) || (a == '[' && b == 0) ||
      (a == 0 && b == '[')) {
    return true;
  }
  // Without a mark, whatever its first line: text in two bytes a character
  // has a zero in most of its even or of its odd bytes (every character of
  // the Latin alphabets), where text in one byte has none.
  const std::size_t mirados = std::min<std::size_t>(contenido.size(), 1024) & ~std::size_t{1};
  std::size_t ceros_pares = 0;
  std::size_t ceros_impares = 0;
  for (std::size_t i = 0; i < mirados; i += 2) {
    ceros_pares += contenido[i] == '\0';
    ceros_impares += contenido[i + 1] == '\0';
  }
  const std::size_t pares = mirados / 2;
  return ceros_pares * 2 > pares || ceros_impares * 2 > pares;
}

// Closes a descriptor of its own on every way out; one that the run's lock
// holds (prestado) stays open.
struct Descriptor {
  int fd;
  bool prestado = false;
  explicit Descriptor(int f) : fd(f) {}
  ~Descriptor() {
    if (fd >= 0 && !prestado) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
};

// Reads the whole of an open file: from where it stands, or with
// `desde_inicio` from its first byte whatever its offset (the lock's
// descriptor, read again each time). False with errno set on a read error,
// and EFBIG once it holds more than a profile file may (a file that grew
// after it was looked at). `tamano` is the size the file was seen with: a
// read that comes back short once that many bytes are in has met the end of
// the file, which is not asked for once more.
bool LeerTodo(int fd, std::string& contenido, off_t tamano, bool desde_inicio = false) {
  char bloque[8192];
  for (;;) {
    if (contenido.size() > kTamanoMaximoPerfil) {
      errno = EFBIG;
      return false;
    }
    ssize_t n = desde_inicio ? SistemaFicheros::Actual().LeerEn(
                                   fd, bloque, sizeof bloque, static_cast<off_t>(contenido.size()))
                             : SistemaFicheros::Actual().Leer(fd, bloque, sizeof bloque);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    contenido.append(bloque, static_cast<std::size_t>(n));
    if (static_cast<std::size_t>(n) < sizeof bloque &&
        contenido.size() == static_cast<std::size_t>(tamano)) {
      return true;
    }
  }
}

bool TieneSalto(std::string_view texto) {
  return texto.find_first_of("\r\n") != std::string_view::npos;
}

// Names the file's format can hold: a section name that does not end its
// header early, a key name that reads back as the same key.
bool SeccionValida(std::string_view seccion) {
  return !TieneSalto(seccion) && seccion.find(']') == std::string_view::npos;
}
bool ClaveValida(std::string_view clave) {
  const std::string_view nombre = Recortado(clave, kBlancosPerfil);
  return !TieneSalto(clave) && !nombre.empty() && nombre.find('=') == std::string_view::npos &&
         nombre.front() != ';' && nombre.front() != '[';
}

// Opens a profile file for reading. Only a regular file is opened: what the
// path names is looked at first, so that a device is never opened (which
// may act on it) and a pipe never blocks. -1 when the file cannot be opened
// (errno set) or is no regular file (`modo` tells what it is, errno 0).
// With `visto`, `datos` already holds what the path names, looked at just
// before. The file the run holds locked is not opened again: its lock's
// descriptor comes back with `prestado` set, to be read from its start and
// not closed.
int AbrirParaLeer(const std::string& fichero, mode_t& modo, struct stat& datos, bool& prestado,
                  bool visto = false) {
  prestado = false;
  if (!visto && ::stat(fichero.c_str(), &datos) != 0) return -1;
  modo = datos.st_mode;
  if (!S_ISREG(modo)) {
    errno = 0;
    return -1;
  }
  if (const int cerrojo = DescriptorDelCerrojo(datos); cerrojo >= 0) {
    if (datos.st_size > static_cast<off_t>(kTamanoMaximoPerfil)) {
      errno = EFBIG;
      return -1;
    }
    prestado = true;
    return cerrojo;
  }
  int fd = ::open(fichero.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode)) {
    // Replaced by something else between the look and the open.
    modo = datos.st_mode;
    ::close(fd);
    errno = 0;
    return -1;
  }
  // Larger than any parameter or configuration file: not read at all.
  if (datos.st_size > static_cast<off_t>(kTamanoMaximoPerfil)) {
    ::close(fd);
    errno = EFBIG;
    return -1;
  }
  return fd;
}

// The new text of the file after writing the key.
std::string Componer(const std::string& contenido, std::string_view seccion, std::string_view clave,
                     std::string_view valor) {
  // Positions in the text after a byte-order mark, which stays first.
  const std::size_t marca = InicioTexto(contenido);
  Posicion p = Buscar(std::string_view(contenido).substr(marca), seccion, clave);
  p.fin_seccion += marca;
  p.valor_inicio += marca;
  p.valor_fin += marca;
  std::string nuevo;
  nuevo.reserve(contenido.size() + seccion.size() + clave.size() + valor.size() + 8);
  if (p.clave) {
    nuevo.append(contenido, 0, p.valor_inicio);
    nuevo.append(valor);
    nuevo.append(contenido, p.valor_fin);
    return nuevo;
  }
  std::string linea_clave = std::string(clave) + "=" + std::string(valor) + "\r\n";
  if (p.seccion) {
    nuevo.append(contenido, 0, p.fin_seccion);
    if (p.falta_salto) nuevo.append("\r\n");
    nuevo.append(linea_clave);
    nuevo.append(contenido, p.fin_seccion);
    return nuevo;
  }
  nuevo = contenido;
  if (nuevo.size() > marca && nuevo.back() != '\n' && nuevo.back() != '\r') nuevo.append("\r\n");
  nuevo.append("[").append(seccion).append("]\r\n").append(linea_clave);
  return nuevo;
}

// Lines that mean nothing, `n` bytes of them, to follow `texto`: a line of
// blanks (or a bare line end, for one byte), after a line break of its own
// when the text ends without one.
std::string Relleno(std::string_view texto, std::size_t n) {
  if (n == 0) return {};
  if (n == 1) return "\n";
  if (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r')) {
    return std::string(n - 2, ' ') + "\r\n";
  }
  return "\r\n" + std::string(n - 2, ' ');
}

// Puts `texto` over the bytes of the open file, whose size is `tamano`, so
// that a power cut at any moment leaves whole lines: the old text, or the
// new one (with, for a while, a line of blanks after it), as far as the
// disk keeps a block written over in place whole. The file's length never
// changes before the text is on the disk: a shorter text is first written
// padded to the old length and synced, and only then is the file cut to it
// and synced again; a longer one has its room reserved without the file
// growing (so a full disk stops it before any old byte is touched, and the
// file never shows room that holds no text yet), then is written and synced.
// `tocado` turns true once an old byte may have been written over. With
// `a_toda_costa` (putting an old text back after a failure), a sync that
// fails does not stop the steps after it: the text the file shows matters
// more then than the order in which a failing disk keeps it.
void Sobrescribir(int fd, std::string_view texto, off_t tamano, bool& tocado,
                  bool a_toda_costa = false) {
  SistemaFicheros& sistema = SistemaFicheros::Actual();
  const auto largo = static_cast<off_t>(texto.size());
  std::string relleno;
  if (largo > tamano) {
    // A file system without reservations leaves the full disk to the write.
    if (sistema.Reservar(fd, FALLOC_FL_KEEP_SIZE, 0, largo) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
      throw Fallo::DelSistema(errno);
    }
  } else {
    relleno = Relleno(texto, static_cast<std::size_t>(tamano - largo));
  }
  std::string escrito(texto);
  escrito += relleno;
  std::string_view resto = escrito;
  off_t desde = 0;
  tocado = true;
  while (!resto.empty()) {
    const ssize_t n = sistema.EscribirEn(fd, resto.data(), resto.size(), desde);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Fallo::DelSistema(errno);
    if (n == 0) throw Fallo::DelSistema(EIO);
    resto.remove_prefix(static_cast<std::size_t>(n));
    desde += n;
  }
  auto sincronizar = [&] {
    if (sistema.Sincronizar(fd) != 0 && !a_toda_costa) throw Fallo::DelSistema(errno);
  };
  sincronizar();
  if (!relleno.empty()) {
    if (sistema.Truncar(fd, largo) != 0) throw Fallo::DelSistema(errno);
    sincronizar();
  }
}

off_t Tamano(int fd) {
  struct stat datos {};
  if (::fstat(fd, &datos) != 0) throw Fallo::DelSistema(errno);
  return datos.st_size;
}

// Rewrites the file over its old bytes, for a directory where no temporary
// file may be made (Sobrescribir), and always waits for the disk: no
// rename can make the new text appear whole there. A rewrite that fails
// once an old byte may have been touched (a write, a sync, a cut or the
// close that fails) puts `anterior`, the file's text before it, back the
// same way, so that the file is never left holding a text that the caller
// is told was not written; a file that was not there goes again.
void EscribirEnSuSitio(const std::string& destino, std::string_view nuevo,
                       const std::string& anterior, bool existia) {
  SistemaFicheros& sistema = SistemaFicheros::Actual();
  const int fd = sistema.Abrir(destino, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) throw Fallo::DelSistema(errno);
  struct Cierre {
    int fd;
    ~Cierre() {
      if (fd >= 0) SistemaFicheros::Actual().Cerrar(fd);
    }
  } f{fd};
  bool tocado = false;
  try {
    Sobrescribir(f.fd, nuevo, Tamano(f.fd), tocado);
    f.fd = -1;
    if (sistema.Cerrar(fd) != 0) throw Fallo::DelSistema(errno);
  } catch (const Fallo&) {
    if (tocado) {
      Ignorando([&] {
        if (!existia) {
          sistema.Borrar(destino);
          return;
        }
        if (f.fd < 0) f.fd = sistema.Abrir(destino, O_WRONLY | O_CLOEXEC, 0);
        if (f.fd < 0) throw Fallo::DelSistema(errno);
        bool otra_vez = false;
        Sobrescribir(f.fd, anterior, Tamano(f.fd), otra_vez, true);
      });
    }
    throw;
  }
}

// The text of a file without the NUL bytes at its end: an older version's
// in-place rewrite that was cut short could leave them, and they are never
// part of a profile file's text.
std::string_view SinNulosAlFinal(std::string_view contenido) {
  while (!contenido.empty() && contenido.back() == '\0') contenido.remove_suffix(1);
  return contenido;
}

}  // namespace

PerfilLeido::PerfilLeido(std::string fichero) : fichero_(std::move(fichero)) {
  struct stat datos {};
  errno = 0;
  bool prestado = false;
  Descriptor f(AbrirParaLeer(fichero_, modo_, datos, prestado));
  f.prestado = prestado;
  if (f.fd < 0 || !LeerTodo(f.fd, contenido_, datos.st_size, f.prestado)) {
    error_ = errno;
    legible_ = false;
    contenido_.clear();
  }
}

// The same reading of the lines as Buscar's, done once for every section
// and key.
const std::vector<PerfilLeido::SeccionLeida>* PerfilLeido::Indice() const {
  if (!legible_ || EsUtf16(contenido_)) return nullptr;
  if (indexado_) return &indice_;
  const std::size_t marca = InicioTexto(contenido_);
  const std::string_view texto = std::string_view(contenido_).substr(marca);
  auto desde = [&](std::string_view parte) {
    return static_cast<std::size_t>(parte.data() - texto.data());
  };
  auto nombre = [&](std::size_t inicio, std::size_t largo) { return texto.substr(inicio, largo); };
  std::vector<SeccionLeida> indice;
  SeccionLeida* actual = nullptr;  // the section the lines belong to, if it is looked in
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fin;
    std::size_t siguiente;
    FinDeLinea(texto, inicio, fin, siguiente);
    const std::string_view linea = texto.substr(inicio, fin - inicio);
    const std::string_view limpia = Recortado(linea, kBlancosPerfil);
    const std::size_t cierre = limpia.find(']');
    if (!limpia.empty() && limpia[0] == '[' && cierre != std::string_view::npos) {
      const std::string_view seccion = Recortado(limpia.substr(1, cierre - 1), kBlancosPerfil);
      actual = nullptr;
      const bool vista = std::any_of(indice.begin(), indice.end(), [&](const SeccionLeida& s) {
        return IgualesSinMayusculas(nombre(s.inicio, s.largo), seccion);
      });
      if (!vista) actual = &indice.emplace_back(SeccionLeida{desde(seccion), seccion.size(), {}});
    } else if (actual != nullptr && !limpia.empty() && limpia[0] != ';') {
      const std::size_t igual = linea.find('=');
      if (igual != std::string_view::npos) {
        const std::string_view clave = Recortado(linea.substr(0, igual), kBlancosPerfil);
        const bool vista =
            std::any_of(actual->claves.begin(), actual->claves.end(), [&](const ClaveLeida& c) {
              return IgualesSinMayusculas(nombre(c.inicio, c.largo), clave);
            });
        if (!vista) {
          actual->claves.push_back({desde(clave), clave.size(), inicio + igual + 1, fin});
        }
      }
    }
    inicio = siguiente;
  }
  indice_ = std::move(indice);
  indexado_ = true;
  return &indice_;
}

const PerfilLeido::SeccionLeida* PerfilLeido::BuscarSeccion(std::string_view seccion) const {
  const std::vector<SeccionLeida>* indice = Indice();
  if (indice == nullptr) return nullptr;
  const std::string_view texto = std::string_view(contenido_).substr(InicioTexto(contenido_));
  seccion = Recortado(seccion, kBlancosPerfil);
  for (const SeccionLeida& s : *indice) {
    if (IgualesSinMayusculas(texto.substr(s.inicio, s.largo), seccion)) return &s;
  }
  return nullptr;
}

std::string PerfilLeido::Valor(std::string_view seccion, std::string_view clave,
                               std::string_view defecto, std::size_t largo) const {
  auto cortado = [largo](std::string_view texto) { return std::string(texto.substr(0, largo)); };
  const SeccionLeida* s = BuscarSeccion(seccion);
  if (s == nullptr) return cortado(defecto);
  const std::string_view texto = std::string_view(contenido_).substr(InicioTexto(contenido_));
  clave = Recortado(clave, kBlancosPerfil);
  for (const ClaveLeida& c : s->claves) {
    if (!IgualesSinMayusculas(texto.substr(c.inicio, c.largo), clave)) continue;
    std::string_view valor =
        Recortado(texto.substr(c.valor_inicio, c.valor_fin - c.valor_inicio), kBlancosPerfil);
    if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') &&
        valor.back() == valor.front()) {
      valor = valor.substr(1, valor.size() - 2);
    }
    return cortado(valor);
  }
  return cortado(defecto);
}

bool PerfilLeido::TieneSeccion(std::string_view seccion) const {
  return BuscarSeccion(seccion) != nullptr;
}

bool PerfilLeido::Comprobar(std::string& motivo) const {
  motivo.clear();
  auto fallo = [&](const std::string& por_que) {
    motivo = Traducir({"No se puede leer el fichero '", "Ezin da fitxategia irakurri: '"}) +
             fichero_ + "': " + por_que;
    return false;
  };
  if (!legible_) {
    if (error_ == ENOENT) return true;
    if (error_ == EFBIG) return fallo(Traducir(kPerfilDemasiadoGrande));
    if (error_ != 0) return fallo(DescripcionSistema(error_));
    return fallo(NoEsRegular(modo_));
  }
  // What a power cut while the file was being written may leave: its room
  // taken, none of its text.
  if (!contenido_.empty() && contenido_.find_first_not_of('\0') == std::string::npos) {
    const std::string bytes = std::to_string(contenido_.size());
    return fallo(Traducir({"solo contiene bytes nulos (", "byte nuluak baino ez ditu ("}) + bytes +
                 Traducir({" bytes), ningún texto", " byte), testurik ez"}));
  }
  if (EsUtf16(contenido_)) {
    return fallo(Traducir({"está en UTF-16; guárdelo en ANSI o en UTF-8 y vuelva a intentarlo",
                           "UTF-16 kodetzean dago; gorde ANSI edo UTF-8 kodetzean eta saiatu "
                           "berriro"}));
  }
  return true;
}

std::string LeerPerfil(const std::string& fichero, std::string_view seccion, std::string_view clave,
                       std::string_view defecto, std::size_t largo) {
  return PerfilLeido(fichero).Valor(seccion, clave, defecto, largo);
}

bool ComprobarPerfil(const std::string& fichero, std::string& motivo) {
  return PerfilLeido(fichero).Comprobar(motivo);
}

bool EscribirPerfil(const std::string& fichero, std::string_view seccion, std::string_view clave,
                    std::string_view valor, Durabilidad durabilidad, std::string* escrito) {
  if (!SeccionValida(seccion) || !ClaveValida(clave) || TieneSalto(valor)) {
    throw Fallo::ArgumentoNoValido();
  }
  const std::string destino = DestinoSeguro(fichero);
  // Where the directory is missing nothing is written, and a file that is
  // there says that its directory is. The directory is looked at first
  // whenever the file cannot be opened, so the reason given stays that of
  // the directory.
  auto exigir_directorio = [&] {
    struct stat datos_directorio {};
    if (::stat(DirectorioDe(destino).c_str(), &datos_directorio) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) return false;
      throw Fallo::DelSistema(errno);
    }
    return S_ISDIR(datos_directorio.st_mode);
  };

  std::string contenido;
  struct stat datos {};
  bool existe = false;
  {
    // A pipe or a device is refused before it is read: reading could block
    // or never end, and it must not be replaced.
    struct stat visto {};
    const bool hay = ::stat(destino.c_str(), &visto) == 0;
    mode_t modo = 0;
    datos = visto;
    bool prestado = false;
    Descriptor f(AbrirParaLeer(destino, modo, datos, prestado, hay));
    f.prestado = prestado;
    if (f.fd < 0) {
      const int error = errno;
      if (!exigir_directorio()) return false;
      if (error == 0) {
        if (S_ISDIR(modo)) throw Fallo::DelSistema(EISDIR);
        throw NoEsFicheroRegular(destino, modo);
      }
      if (error == EFBIG) {
        throw Fallo(75, "'" + destino + "': " + Traducir(kPerfilDemasiadoGrande));
      }
      if (error != ENOENT) throw Fallo::DelSistema(error);
    } else {
      existe = true;
      if (!LeerTodo(f.fd, contenido, datos.st_size, f.prestado)) {
        if (errno == EFBIG) {
          throw Fallo(75, "'" + destino + "': " + Traducir(kPerfilDemasiadoGrande));
        }
        throw Fallo::DelSistema(errno);
      }
    }
  }
  if (existe && EsUtf16(contenido)) {
    throw Fallo(75, Traducir({"El fichero '", "'"}) + destino +
                        Traducir({"' está en UTF-16: no se escribe, para no mezclar codificaciones",
                                  "' fitxategia UTF-16 kodetzean dago: ez da idazten, kodeketak "
                                  "ez nahasteko"}));
  }

  std::string nuevo = Componer(std::string(SinNulosAlFinal(contenido)), seccion, clave, valor);
  if (existe && nuevo == contenido) {
    if (escrito != nullptr) *escrito = std::move(contenido);
    return true;
  }
  // A value of NUL bytes could make the file read as UTF-16, and so make
  // every key of it unreadable: such a write is refused.
  if (EsUtf16(nuevo)) {
    throw Fallo(75, "'" + destino + "': " +
                        Traducir({"se leería como UTF-16: no se escribe, para no mezclar "
                                  "codificaciones",
                                  "UTF-16 gisa irakurriko litzateke: ez da idazten, kodeketak "
                                  "ez nahasteko"}));
  }
  // The rename would replace a file its user may not write; such a file is
  // refused, as writing into it would be.
  if (existe && ::access(destino.c_str(), W_OK) != 0) throw Fallo::DelSistema(errno);

  std::unique_ptr<FicheroAtomico> atomico;
  try {
    atomico = std::make_unique<FicheroAtomico>(destino, durabilidad, existe ? &datos : nullptr);
  } catch (const Fallo& fallo) {
    // Only a directory closed to new files sends the write in place; any
    // other reason (a full disk above all) must not touch the old bytes.
    if (fallo.Numero() != Fallo::DelSistema(EACCES).Numero()) throw;
    EscribirEnSuSitio(destino, nuevo, contenido, existe);
    if (escrito != nullptr) *escrito = std::move(nuevo);
    return true;
  }
  atomico->Escribir(nuevo);
  atomico->TerminarComoAnterior();
  if (escrito != nullptr) *escrito = std::move(nuevo);
  return true;
}

}  // namespace tarvo
