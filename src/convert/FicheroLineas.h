// Line-by-line access to the text files of a conversion run: the balance file
// that is read and the result file that is written. Files are bytes; a line
// ends with LF, CR or CR LF (mixed in one file), and the last one may end
// without any. Both classes stream through a fixed buffer, so memory does not
// grow with the size of the file.
//
// Each object owns its open file and closes it when it goes (quietly); Cerrar
// closes it early and reports a failure. The writer replaces its file whole
// (see EscritorLineas). Every failure of the system (a file
// that cannot be opened, read or written, a full disk) raises
// Fallo::DelSistema with the system's description.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "config/FicheroAtomico.h"

namespace tarvo {

class LectorLineas {
 public:
  // Opens the file for reading. A file that cannot be opened, and a directory,
  // raise here.
  explicit LectorLineas(const std::string& ruta);
  ~LectorLineas();
  LectorLineas(const LectorLineas&) = delete;
  LectorLineas& operator=(const LectorLineas&) = delete;

  // Reads on to the next line that, after its leading blanks, begins with
  // `inicio` (ASCII letters compared without regard to case) and puts it in
  // `linea` without those blanks and without its line end. Other lines are
  // passed over without being held, however long they are. False at the end
  // of the file. An empty `inicio` takes every line.
  // At most `maximo` bytes of the line are held; the rest is read past, so
  // that a line without end (a file padded with NUL bytes) costs no memory.
  bool SiguienteQueEmpieza(std::string_view inicio, std::string& linea,
                           std::size_t maximo = std::string::npos);
  // The same, without a copy: `linea` views the line where it lies (the
  // reader's block, or its own buffer for a line that crosses blocks), and
  // stays valid until the next call or until the reader goes.
  bool SiguienteQueEmpieza(std::string_view inicio, std::string_view& linea,
                           std::size_t maximo = std::string::npos);
  // True when the last line taken lost bytes other than blanks beyond its
  // `maximo`: blanks at its end alone do not count.
  bool Cortada() const { return cortada_; }

  void Cerrar();

 private:
  int Byte();   // the next byte, or -1 at the end of the file
  int Mirar();  // the next byte without taking it, or -1
  bool Llenar();
  // Where the line that begins at pos_ ends in the block (its CR or LF), or
  // fin_ when its end is not in the block.
  std::size_t FinDeLineaEnBloque() const;

  int fd_ = -1;
  char bloque_[65536];
  std::size_t pos_ = 0;  // next byte of bloque_ to hand out
  std::size_t fin_ = 0;  // bytes of bloque_ filled
  bool agotado_ = false;
  bool cortada_ = false;  // the last line taken lost more than blanks
  // The last line ended with a CR at the end of the block: a LF that
  // begins the next block belongs to it.
  bool lf_pendiente_ = false;
  std::string larga_;  // a line that crosses blocks, as held
};

// Writes a file whole or not at all: the lines go to a temporary file beside
// it (FicheroAtomico), which replaces the file only on Cerrar, once every
// byte is on the disk. Until then the old file, or its absence, is what
// anyone reading the path sees; two writers of one path each replace it
// whole, and the last one wins. A writer that goes without Cerrar (a failed
// run) removes its temporary file and leaves the path as it was.
class EscritorLineas {
 public:
  // Makes the temporary file beside `ruta`. Raises when it cannot be made,
  // and when `ruta` names a device, a pipe, a socket or a directory (which is
  // left as it is). A symbolic link is followed when it can be trusted
  // (DestinoSeguro); one that cannot is refused naming it.
  explicit EscritorLineas(const std::string& ruta, Durabilidad durabilidad = Durabilidad::Duradera);
  ~EscritorLineas();
  EscritorLineas(const EscritorLineas&) = delete;
  EscritorLineas& operator=(const EscritorLineas&) = delete;

  // Appends the bytes; they reach the temporary file in blocks.
  void Escribir(std::string_view datos);
  // Writes what is pending, syncs the file and renames it over the path (an
  // existing file's permission bits, owner and group kept); raises when any of it fails, and the
  // path then stays as it was. Harmless when repeated.
  void Cerrar();
  // As FicheroAtomico's: asked before Cerrar, the file replaced is kept
  // aside until Confirmar (or the writer goes); Deshacer after Cerrar puts
  // it back (or removes a file that was new).
  void ConservarAnterior() { fichero_->ConservarAnterior(); }
  bool Deshacer();
  void Confirmar();

 private:
  void Vaciar();

  std::unique_ptr<FicheroAtomico> fichero_;
  std::unique_ptr<FicheroAtomico> cerrado_;  // after Cerrar, while it may be taken back
  std::string pendiente_;
};

}  // namespace tarvo
