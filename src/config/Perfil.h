// The profile (INI) service: reads and writes one key of one section of a
// profile file, the text format of the parameter and configuration files:
//
//   [SECCION]          section header; blanks around the name do not count
//   clave = valor      key line; the first "=" ends the name
//   ; text             comment line (no comments after a value)
//
// Section and key names match without regard to letter case (ASCII). Lines may
// end in CR LF, LF or CR. When a section or a key appears twice, the first one
// is the one read and written. A line that is neither a header nor holds "="
// is kept but means nothing.
//
// A UTF-8 byte-order mark at the start of a file is not part of its text (and
// stays in place when the file is written). A file in UTF-16 (a byte-order
// mark FF FE or FE FF, or a first "[" in two bytes) is no profile file
// here: it reads as absent and is never written.
//
// Every call reads the file afresh; PerfilLeido holds one read of a file for
// the many keys a caller takes from it at one moment. A file that cannot be
// read, and anything that is not a regular file (a device, a pipe, a
// socket), reads as absent and is never opened for reading in a way that
// could block; ComprobarPerfil tells the reason apart. A write that fails
// leaves the file as it was (see EscribirPerfil).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/FicheroAtomico.h"
#include "core/Bilingue.h"

namespace tarvo {

// Values and defaults come back cut to this many characters.
inline constexpr std::size_t kLargoMaximoPerfil = 255;
// Values that name files are read up to the system's path limit: a value
// that reaches it is no path the system accepts, so nothing is cut to name
// another file.
inline constexpr std::size_t kLargoMaximoRuta = 4096;

// The value of `clave` in section `seccion` of `fichero`, without the blanks
// around it and without one pair of matching double or single quotes around
// the whole of it; `defecto` when the file, the section or the key is missing
// ("k=" is a key with the empty value, not a missing key). Never raises for
// the file's sake.
// At most `largo` characters come back.
std::string LeerPerfil(const std::string& fichero, std::string_view seccion, std::string_view clave,
                       std::string_view defecto, std::size_t largo = kLargoMaximoPerfil);

// Whether `fichero` can serve as a profile file: true when it is missing or a
// regular file that reads whole and is not UTF-16; otherwise false, with the
// reason in `motivo` (the system's description of the failure, "no es un
// fichero regular", or the encoding), naming the file.
bool ComprobarPerfil(const std::string& fichero, std::string& motivo);

// The largest profile file read or written: a parameter or configuration
// file is a few hundred bytes, and a larger one is refused rather than held
// in memory whole (kPerfilDemasiadoGrande).
inline constexpr std::size_t kTamanoMaximoPerfil = std::size_t{1} << 20;
inline constexpr Bilingue kPerfilDemasiadoGrande{
    "mide más de 1 MiB: no es un fichero de parámetros ni de configuración",
    "1 MiB baino handiagoa da: ez da parametro- edo konfigurazio-fitxategia"};

// Writes `valor` as the value of `clave` in section `seccion` of `fichero`:
// replaces the value of the key in place, or adds the key at the end of its
// section, or the section with the key at the end of the file, or creates the
// file as "[S]\r\nk=v\r\n". Every byte the write does not replace stays as it
// was; what is added ends in CR LF, after a line break when the file did not
// end in one.
//
// The file is replaced through a temporary file beside it (its permissions
// kept), so a failed write leaves the old file whole; how far the disk is
// waited for is `durabilidad`'s. Where the directory admits no new file (no
// permission), the file is rewritten in place, always waiting for the disk,
// in an order that leaves whole lines after a power cut at any moment; a
// rewrite in place that fails puts the old text back. NUL bytes at the end
// of the old file are not kept.
//
// Returns false, writing nothing, when the file's directory does not exist.
// Raises a Fallo when the write fails in any other way (the file cannot be
// read or written, it is a directory, a device, a pipe or a socket, it is in
// UTF-16, the disk is full; a name or value the format cannot hold is 5: a
// line break anywhere, a section name with "]", a key name that is empty,
// holds "=" or begins with ";" or "["). Nothing is written then.
// With `escrito`, the file's whole text as the write leaves it comes back
// there.
bool EscribirPerfil(const std::string& fichero, std::string_view seccion, std::string_view clave,
                    std::string_view valor, Durabilidad durabilidad = Durabilidad::Duradera,
                    std::string* escrito = nullptr);

// One read of a profile file: its content as it was when this was made,
// which every key taken from it reads from, as LeerPerfil and ComprobarPerfil
// would have read it then. Nothing is looked at again; a caller that must see
// a later change reads the file again.
class PerfilLeido {
 public:
  explicit PerfilLeido(std::string fichero);  // reads `fichero` now
  // The text `contenido` taken for what `fichero` holds: the text this run
  // has just written there, under its lock.
  PerfilLeido(std::string fichero, std::string contenido)
      : fichero_(std::move(fichero)), contenido_(std::move(contenido)) {}

  const std::string& Fichero() const { return fichero_; }
  // As LeerPerfil.
  std::string Valor(std::string_view seccion, std::string_view clave, std::string_view defecto,
                    std::size_t largo = kLargoMaximoPerfil) const;
  // As ComprobarPerfil.
  bool Comprobar(std::string& motivo) const;
  // Whether the file read holds section `seccion` (its name matched as
  // Valor matches it); false for a missing file or one that cannot be read.
  bool TieneSeccion(std::string_view seccion) const;
  // Whether the file is there and holds no byte at all.
  bool Vacio() const { return legible_ && contenido_.empty(); }

 private:
  // A key of a section, and its value: where they are in the text (after a
  // byte-order mark), the key's name trimmed.
  struct ClaveLeida {
    std::size_t inicio = 0;
    std::size_t largo = 0;
    std::size_t valor_inicio = 0;
    std::size_t valor_fin = 0;
  };
  // A section as a look-up finds it: its name (trimmed) and its keys, the
  // first of each name. A section whose name came earlier in the file is
  // never looked in, so it is not kept.
  struct SeccionLeida {
    std::size_t inicio = 0;
    std::size_t largo = 0;
    std::vector<ClaveLeida> claves;
  };
  // The text's sections and keys, found at the first look-up; null for a
  // file that gives every look-up its default (unreadable, UTF-16).
  const std::vector<SeccionLeida>* Indice() const;
  const SeccionLeida* BuscarSeccion(std::string_view seccion) const;

  std::string fichero_;
  std::string contenido_;
  bool legible_ = true;  // read whole (false: missing or not readable)
  int error_ = 0;        // why not: errno, or 0 for what is no regular file ...
  mode_t modo_ = 0;      // ... which this tells
  mutable bool indexado_ = false;
  mutable std::vector<SeccionLeida> indice_;
};

}  // namespace tarvo
