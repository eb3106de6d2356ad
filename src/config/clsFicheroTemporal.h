// clsFicheroTemporal: obtains a new, uniquely named file in a temporary
// directory and holds its name, so its owner can write to it, empty it again
// or delete it. The result writer uses it when the parameter file names no
// result file.
//
// A file it makes is created 0600 (less the umask): the result of one
// company's conversion is for whoever ran it; a caller that shares results
// names its own result file.
//
// The object holds a name, not the file: releasing the object leaves the file
// in place; only Borrar deletes it. A file it made is locked (flock) while
// the object holds it, so that a clean-up of another run
// (BorrarTemporalesVaciosHuerfanos) never takes it for an orphan. Names are made as
// <directory><first 3 characters of the prefix><4 hexadecimal digits>.TMP.
//
// On failure: strCrear returns "" (a name held before the call has been
// forgotten by then), booReCrear returns false, Borrar ignores its faults.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

class clsFicheroTemporal {
 public:
  clsFicheroTemporal() = default;
  ~clsFicheroTemporal();
  clsFicheroTemporal(const clsFicheroTemporal&) = delete;
  clsFicheroTemporal& operator=(const clsFicheroTemporal&) = delete;

  // Directory for new files; when blank, the first strCrear sets it to its
  // directory argument or to the system's temporary directory, and it then
  // stays.
  std::string strPath;

  // Forgets the held file (without deleting it) and makes a new name. With
  // index 0 a file of a name not yet taken is created empty; with any other
  // index the name is formed from the index and no file is made. Returns the
  // full name, "" on a fault.
  std::string strCrear(std::string_view p_strPath, std::string_view p_strPrefijo = "_$$",
                       std::int16_t p_intIndice = 0);

  const std::string& strNF_Temporal() const { return strNF_Temporal_; }  // "" when none
  bool booCreado() const { return booCreado_; }

  // The result file of a run that names none: as strCrear with index 0, in
  // the system's temporary directory or, when no file can be made there
  // (every name taken, a directory the user may not write, the program's own
  // folder), in the user's own (CarpetaPrivada). On a fault, raises the fault of the last
  // directory tried, followed by that directory on a line of its own.
  std::string strCrearResultado(std::string_view p_strPrefijo);

  // Empties the held file, creating it when missing. False when no file is
  // held or it cannot be opened.
  bool booReCrear();

  // Deletes the held file (a failure to delete is ignored) and forgets it.
  void Borrar();

 private:
  void Reiniciar();

  std::string strNF_Temporal_;
  bool booCreado_ = false;
  int cerrojo_ = -1;  // the made file, open and locked while held
};

// The name-maker behind strCrear: a name in `directorio` (a "/" is put
// between when it lacks one) from the first three characters of `prefijo`
// and four hexadecimal digits. Index 0: digits not yet taken, the file is
// created empty (exclusively, so another process cannot slip in); another
// index: the digits of the index, no file. Raises the system's fault when the
// file cannot be created, and "No queda ningún nombre libre ..." when every
// name is taken. With `cerrojo`, a file made is left open there,
// locked.
std::string NombreFicheroTemporal(const std::string& directorio, std::string_view prefijo,
                                  std::uint16_t indice, int* cerrojo = nullptr);

// The user's own folder for results that the system's temporary directory
// cannot take: "tarvo" in the user's cache folder ($XDG_CACHE_HOME when it
// is an absolute path, else $HOME/.cache, else the home of the user's
// account), made 0700 (with the cache folder when missing). Returned with a
// trailing "/". Raises the system's fault when it cannot be made, or when it
// is not a folder that the user alone may use (a link, another's folder,
// one open to others).
std::string CarpetaPrivada();

// Removes, in `directorio`, the files of names as NombreFicheroTemporal
// makes them with `prefijo` that a killed run left behind: empty, more than
// an hour old, and not locked by anyone. Failures are ignored.
void BorrarTemporalesVaciosHuerfanos(const std::string& directorio, std::string_view prefijo);

}  // namespace tarvo
