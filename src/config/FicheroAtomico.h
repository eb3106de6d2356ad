// Replacing a whole file so that it is never seen half-written: the new
// content goes to a temporary file beside the old one (same directory, so the
// same file system), which is synced and then renamed over it. Used for the
// profile files (the parameter file the caller reads back) and the backup
// copies.
//
// Only a regular file, or a name that does not exist yet, is ever replaced:
// a device, a pipe, a socket or a directory at the destination is refused
// before anything is made (NoEsFicheroRegular). A symbolic link is followed
// (the file it names is replaced and the link stays a link) only when it can
// be trusted: the runner owns it, or the folder holding it can be written by
// the runner alone. A link that someone else planted in a shared folder (a
// sticky /tmp, a group's folder), and a link that leads nowhere, are refused
// before anything is made (DestinoSeguro). The new file gets permission bits
// only: never the set-user-id, set-group-id or sticky bit of what it replaces
// or copies.
//
// The temporary file is named ".<name>.tarvo.XXXXXX" and is locked (flock)
// from its making until it is renamed into place or removed, so that one
// left by a run that was killed can be told apart from one in use, whatever
// process or machine uses it, and removed by a later run
// (BorrarTemporalesHuerfanos). Owns its temporary file: one that was not
// renamed into place is removed when the object goes. Every failure raises a
// Fallo with the system's description (Fallo::DelSistema).
//
// The new content is always synced before the rename, so that a power cut
// at any moment leaves the old file or the new one whole, never an empty or
// a half-written one. A durable replacement (the default) also syncs the
// directory after it, so that once Terminar returns the new file is the one
// a power cut leaves. One whose content alone is durable leaves that to
// whatever syncs the directory next: enough for what a later run makes again
// anyway (the clearing of a value at start-up, the backup copies).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include "core/Fallo.h"

namespace tarvo {

enum class Durabilidad {
  Duradera,  // the content synced before the rename, the directory after it
  // The content synced before the rename; the directory is not waited for
  // (a power cut may bring back the old file, whole).
  ContenidoDuradero
};

class FicheroAtomico {
 public:
  // Makes the temporary file beside `destino` (beside the file a symbolic
  // link points to, so the link stays a link). Raises when none can be made.
  explicit FicheroAtomico(const std::string& destino,
                          Durabilidad durabilidad = Durabilidad::Duradera);
  // As above, for a caller that has just looked at the destination itself,
  // so that it is not looked at twice: `destino` already has its links
  // followed, and `anterior` is the regular file found there (null: none).
  FicheroAtomico(const std::string& destino, Durabilidad durabilidad, const struct stat* anterior);
  ~FicheroAtomico();
  FicheroAtomico(const FicheroAtomico&) = delete;
  FicheroAtomico& operator=(const FicheroAtomico&) = delete;

  int Descriptor() const { return fd_; }
  void Escribir(std::string_view datos);

  // Gives the temporary the permission bits of `modo` (and, when known, the
  // old file's owner), syncs it and renames it over the destination, then
  // syncs the destination's directory (when durable). The
  // destination is checked again just before: a device or a pipe that took
  // the name meanwhile is not replaced.
  void Terminar(mode_t modo, uid_t propietario = static_cast<uid_t>(-1),
                gid_t grupo = static_cast<gid_t>(-1));
  // Asks Terminar to keep the file it replaces under a second name beside
  // it, until Confirmar or Deshacer: for a result that must be taken back
  // when what follows it fails. Where no second name can be made (no hard
  // links), the replacement goes on and cannot be taken back.
  void ConservarAnterior() { conservar_anterior_ = true; }
  // After Terminar: puts back what the path held before (the old file, or
  // no file at all). False when that could not be done.
  bool Deshacer();
  // After Terminar: lets the old file go. Also done when the object goes.
  void Confirmar();

  // Terminar with what the replaced file had: its permission bits, and its
  // owner and group where they differ from the new file's and the run may
  // give them back (a root run over a user's file leaves it the user's). A
  // new file gets ModoNuevoFichero.
  void TerminarComoAnterior();

  // The path the content ends up in (the destination with links followed).
  const std::string& Destino() const { return destino_; }
  // What the destination was when the temporary file was made: the file
  // replaced, or null when there was none yet.
  const struct stat* Anterior() const { return existia_ ? &anterior_ : nullptr; }

 private:
  void CrearTemporal();
  void ApartarAnterior();

  std::string destino_;   // the file replaced
  std::string temporal_;  // "" once renamed or removed
  Durabilidad durabilidad_;
  int fd_ = -1;
  bool existia_ = false;
  struct stat anterior_ {};
  struct stat creado_ {};  // the temporary file as it was made
  bool conservar_anterior_ = false;
  bool renombrado_ = false;  // Terminar has put the new file in place
  std::string apartado_;     // the old file's second name; "" when none
  int fd_apartado_ = -1;     // holds its lock
};

// The fault of a path that names something other than a regular file (a
// device, a pipe, a socket, a directory), which is never written or replaced.
Fallo NoEsFicheroRegular(const std::string& ruta, mode_t modo);
// What a path of that mode is, in words: "una carpeta", "una tubería",
// "un socket", "un dispositivo", "un fichero regular".
std::string ClaseDeFichero(mode_t modo);
// "no es un fichero regular sino una carpeta", in the run's language.
std::string NoEsRegular(mode_t modo);

// Raises NoEsFicheroRegular when `ruta` (links followed) exists and is not a
// regular file; a name that does not exist yet passes.
void ExigirFicheroOAusente(const std::string& ruta);

// Removes, in `directorio`, the temporary files of FicheroAtomico that
// nobody uses any more (a run that was killed half-way): those whose lock
// can be taken. One named as by an earlier version, which did not lock its
// files, goes only once it is also more than an hour old. Every other file
// is left alone; failures are ignored.
void BorrarTemporalesHuerfanos(const std::string& directorio);

// Removes the file `nombre` of the open folder `carpeta` when its lock can
// be taken (nobody uses it) and, as asked, it is more than an hour old
// and empty. True when it was removed.
bool BorrarSiHuerfano(int carpeta, const char* nombre, bool solo_antiguo, bool solo_vacio);

// The run's advisory lock (flock) on a file it rewrites, held from its
// first write to its last so that two runs on one parameter file do not
// interleave: a replacement of the file by FicheroAtomico hands the lock on
// to the new file. Waits up to `espera` for another holder to let go; false
// when it did not, and nothing may then be written. True as well when the
// path names no regular file, or the file system has no locks: the writes
// that follow say what is wrong, if anything.
bool TomarCerrojoDeFichero(const std::string& ruta, std::chrono::milliseconds espera);
// Lets the lock go (harmless when none is held).
void SoltarCerrojoDeFichero();
// The descriptor the lock holds open (for reading) when `datos`, looked at
// by the file's name, is the locked file; else -1. A reader of that file
// reads through it rather than opening the name again.
int DescriptorDelCerrojo(const struct stat& datos);

// Writes all of `datos` to `fd`, going on after short writes and interrupted
// calls. Raises the system's fault when a write fails.
void EscribirTodo(int fd, std::string_view datos);

// The permissions a newly created file gets: 0666 less the process's umask.
mode_t ModoNuevoFichero();

// The directory part of a path: "." for a bare name, "/" for a file at the root.
std::string DirectorioDe(const std::string& ruta);

// The file a path names after following symbolic links; the path itself when
// it is no link or the link leads nowhere.
std::string SinEnlaces(const std::string& ruta);

// The file a path that is to be written leads to, its symbolic links
// followed one by one. Raises Fallo 75 naming the path when a link on the
// way is someone else's in a folder that others can write too, or when the
// last one leads nowhere; nothing is written then.
std::string DestinoSeguro(const std::string& ruta);

// Only the permission bits of a mode (no set-user-id, set-group-id, sticky).
constexpr mode_t SoloPermisos(mode_t modo) { return modo & 0777; }

}  // namespace tarvo
