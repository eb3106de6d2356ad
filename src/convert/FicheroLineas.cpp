#include "convert/FicheroLineas.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "config/FicheroAtomico.h"
#include "core/Bilingue.h"
#include "core/Fallo.h"
#include "core/Texto.h"

namespace tarvo {

namespace {

constexpr std::size_t kBloque = 65536;

bool FinDeLinea(int c) { return c < 0 || c == '\n' || c == '\r'; }

Fallo NoSeLee(const std::string& ruta, mode_t modo) {
  return Fallo(
      75, "'" + ruta + "' " + NoEsRegular(modo) + Traducir({": no se lee", ": ez da irakurtzen"}));
}

}  // namespace

// ---------------------------------------------------------------------------

LectorLineas::LectorLineas(const std::string& ruta) {
  // Only a regular file (or a folder, which says so at once) is read: a pipe
  // would hold the run at its open until someone writes to it, and a device
  // is never opened, which may act on it. What the path names is looked at
  // before the open, and the open does not wait.
  struct stat datos {};
  if (::stat(ruta.c_str(), &datos) == 0 && !S_ISREG(datos.st_mode) && !S_ISDIR(datos.st_mode)) {
    throw NoSeLee(ruta, datos.st_mode);
  }
  fd_ = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) throw Fallo::DelSistema(errno);
  int error = 0;
  if (::fstat(fd_, &datos) != 0) {
    error = errno;
  } else if (S_ISDIR(datos.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(datos.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw NoSeLee(ruta, datos.st_mode);
  }
  if (error != 0) {
    ::close(fd_);
    fd_ = -1;
    throw Fallo::DelSistema(error);
  }
}

LectorLineas::~LectorLineas() {
  if (fd_ >= 0) ::close(fd_);
}

void LectorLineas::Cerrar() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw Fallo::DelSistema(errno);
}

bool LectorLineas::Llenar() {
  if (agotado_ || fd_ < 0) return false;
  for (;;) {
    ssize_t n = ::read(fd_, bloque_, kBloque);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Fallo::DelSistema(errno);
    }
    if (n == 0) {
      agotado_ = true;
      return false;
    }
    pos_ = 0;
    fin_ = static_cast<std::size_t>(n);
    return true;
  }
}

int LectorLineas::Byte() {
  if (pos_ == fin_ && !Llenar()) return -1;
  return static_cast<unsigned char>(bloque_[pos_++]);
}

int LectorLineas::Mirar() {
  if (pos_ == fin_ && !Llenar()) return -1;
  return static_cast<unsigned char>(bloque_[pos_]);
}

std::size_t LectorLineas::FinDeLineaEnBloque() const {
  // The first CR or LF: a balance line is some 26 bytes, so sixteen at a
  // time, both compared at once, find it in two steps.
  std::size_t i = pos_;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; i + 16 <= fin_; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bloque_ + i));
    const int fines =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
    if (fines != 0)
      return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(fines)));
  }
#endif
  const char* desde = bloque_ + i;
  const std::size_t resto = fin_ - i;
  // The first line feed, then a carriage return before it; without a line
  // feed, the first carriage return.
  const void* lf_fin = std::memchr(desde, '\n', resto);
  const std::size_t hasta_lf =
      lf_fin ? static_cast<std::size_t>(static_cast<const char*>(lf_fin) - desde) : resto;
  const void* cr_fin = std::memchr(desde, '\r', hasta_lf);
  if (cr_fin) return i + static_cast<std::size_t>(static_cast<const char*>(cr_fin) - desde);
  return i + hasta_lf;
}

bool LectorLineas::SiguienteQueEmpieza(std::string_view inicio, std::string& linea,
                                       std::size_t maximo) {
  std::string_view vista;
  if (!SiguienteQueEmpieza(inicio, vista, maximo)) return false;
  linea.assign(vista);
  return true;
}

bool LectorLineas::SiguienteQueEmpieza(std::string_view inicio, std::string_view& linea,
                                       std::size_t maximo) {
  // Holds what fits within `maximo` and notes whether anything but blanks
  // went past it.
  auto guardar = [&](const char* datos, std::size_t n) {
    std::size_t cabe = larga_.size() < maximo ? std::min(n, maximo - larga_.size()) : 0;
    larga_.append(datos, cabe);
    for (std::size_t i = cabe; i < n && !cortada_; ++i) {
      if (datos[i] != ' ') cortada_ = true;
    }
  };
  for (;;) {
    if (pos_ == fin_ && !Llenar()) return false;
    if (lf_pendiente_) {
      lf_pendiente_ = false;
      if (bloque_[pos_] == '\n' && ++pos_ == fin_) continue;
    }
    cortada_ = false;
    // A line that lies whole in the block, with its end, is viewed where it
    // lies; one that goes on into the next block is gathered byte by byte
    // below. The LF of a CR LF that the block splits is passed over at the
    // next call, so that the block holding the line is not refilled here.
    const std::size_t fin_linea = FinDeLineaEnBloque();
    if (fin_linea < fin_) {
      std::size_t desde = pos_;
      while (desde < fin_linea && bloque_[desde] == ' ') ++desde;
      bool coincide = fin_linea - desde >= inicio.size();
      for (std::size_t i = 0; coincide && i < inicio.size(); ++i) {
        const char c = bloque_[desde + i];
        coincide = c == inicio[i] || MayusculaAscii(c) == MayusculaAscii(inicio[i]);
      }
      if (bloque_[fin_linea] == '\r') {
        if (fin_linea + 1 < fin_) {
          pos_ = fin_linea + 1 + (bloque_[fin_linea + 1] == '\n' ? 1 : 0);
        } else {
          pos_ = fin_;
          lf_pendiente_ = true;
        }
      } else {
        pos_ = fin_linea + 1;
      }
      if (!coincide) continue;
      const std::size_t n = fin_linea - desde;
      const std::size_t cabe = std::min(n, maximo);
      for (std::size_t i = cabe; i < n && !cortada_; ++i) {
        if (bloque_[desde + i] != ' ') cortada_ = true;
      }
      linea = std::string_view(bloque_ + desde, cabe);
      return true;
    }
    larga_.clear();
    int c = Byte();
    while (c == ' ') c = Byte();

    bool coincide = true;
    for (char esperado : inicio) {
      if (FinDeLinea(c) || MayusculaAscii(static_cast<char>(c)) != MayusculaAscii(esperado)) {
        coincide = false;
        break;
      }
      const char byte = static_cast<char>(c);
      guardar(&byte, 1);
      c = Byte();
    }
    // The rest of the line, a block at a time.
    while (!FinDeLinea(c)) {
      const char byte = static_cast<char>(c);
      if (coincide) guardar(&byte, 1);
      std::size_t fin = pos_;
      while (fin < fin_ && bloque_[fin] != '\n' && bloque_[fin] != '\r') ++fin;
      if (coincide) guardar(bloque_ + pos_, fin - pos_);
      pos_ = fin;
      c = Byte();
    }
    if (c == '\r' && Mirar() == '\n') Byte();
    if (coincide) {
      linea = larga_;
      return true;
    }
  }
}

// ---------------------------------------------------------------------------

EscritorLineas::EscritorLineas(const std::string& ruta, Durabilidad durabilidad)
    : fichero_(std::make_unique<FicheroAtomico>(ruta, durabilidad)) {
  pendiente_.reserve(kBloque);
}

EscritorLineas::~EscritorLineas() = default;  // an unfinished file goes with its temporary

void EscritorLineas::Escribir(std::string_view datos) {
  if (!fichero_) throw Fallo::DelSistema(EBADF);
  pendiente_.append(datos);
  if (pendiente_.size() >= kBloque) Vaciar();
}

void EscritorLineas::Vaciar() {
  std::string bloque;
  bloque.swap(pendiente_);
  pendiente_.reserve(kBloque);
  fichero_->Escribir(bloque);
}

void EscritorLineas::Cerrar() {
  if (!fichero_) return;
  try {
    Vaciar();
    // A result written again keeps the permissions, owner and group its
    // file had.
    fichero_->TerminarComoAnterior();
  } catch (...) {
    fichero_.reset();
    throw;
  }
  cerrado_ = std::move(fichero_);
}

bool EscritorLineas::Deshacer() {
  if (!cerrado_) return false;
  const bool hecho = cerrado_->Deshacer();
  cerrado_.reset();
  return hecho;
}

void EscritorLineas::Confirmar() { cerrado_.reset(); }

}  // namespace tarvo
