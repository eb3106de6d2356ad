// BC_GEN: joining paths and making backup copies of the run's files (the
// parameter file, the balance file, the result file). Free functions without
// state.
//
// On failure: strUnirRuta shows the fault in a box (no icon, OK, the program's
// title) and goes on with its next step; CopiarFicheroBAK says a copy it
// could not make once, in a warning box, and never leaves a half-written
// backup behind.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace tarvo {

// The directory and the file name joined with exactly one "/": both are
// trimmed, one trailing "/" of the directory is dropped (with the blanks
// before it), one leading "/" of the name is ensured when the name is not
// empty. Letter case is kept; doubled "/" elsewhere stay.
std::string strUnirRuta(std::string_view p_strDirectorio, std::string_view p_strFichero);

// Copies the file `p_strOrigen` to `p_strDestino` (both trimmed, case kept),
// replacing an existing destination, when both are given, differ, and are not
// the same file under two spellings. The copy goes to a temporary file beside
// the destination and is renamed into place once complete, so a failed copy
// leaves the earlier backup as it was. Only a regular file is copied, and
// only onto a regular file or a new one: a device, a pipe or a directory on
// either side is left alone, and a missing source is nothing to copy; all
// of these pass in silence. A copy that cannot be made (a missing or
// unwritable destination folder, a full disk, someone else's link) is said
// once, in a warning box titled "Zelveria" in the run's language, naming
// the destination and the system's reason; the caller goes on. The user's
// state folder (CarpetaEstadoUsuario) and the folders below it are made,
// 0700, when missing.
void CopiarFicheroBAK(std::string_view p_strOrigen, std::string_view p_strDestino);

// The user's own folder for the program's state, where the delivered
// configuration keeps the backup copies (path token "($USER.STATE)"):
// $XDG_STATE_HOME/tarvo when that is an absolute path, otherwise
// $HOME/.local/state/tarvo, $HOME being the user's home folder from the
// password database when the variable is unset or not absolute. Only
// named here; CopiarFicheroBAK makes it.
std::string CarpetaEstadoUsuario();

// Whether two paths name the same file: the same device and inode when both
// exist (hard links, symbolic links, other spellings), otherwise the same
// path once made absolute and resolved as far as it exists (links followed,
// "." and ".." gone). Blank paths name no file.
bool MismoFichero(std::string_view p_strRuta1, std::string_view p_strRuta2);

// A path (trimmed) and what it names, looked at once, for comparing one path
// with many: MismoFichero of two of them answers as MismoFichero of their
// paths, without looking at either again.
struct RutaVista {
  std::string ruta;
  bool existe = false;
  dev_t dispositivo = 0;
  ino_t inodo = 0;
};
RutaVista VerRuta(std::string_view p_strRuta);
bool MismoFichero(const RutaVista& p_Ruta1, const RutaVista& p_Ruta2);

// Whether a path the run writes (trimmed; `p_strClave` names it in the
// reason) would write into the program's own installation: a file in the
// program's folder or below it however it is reached (a symbolic link, a
// bind mount: each folder on the way up is compared with the program's by
// device and inode, not by name), or one of the files of that folder under
// another name (a hard link, a link to it). Empty when it would not, or
// when the path names no file; otherwise the reason, naming the path.
std::string EscribiriaEnElPrograma(std::string_view p_strClave, std::string_view p_strRuta);

}  // namespace tarvo
