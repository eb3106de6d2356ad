// The parameter file loader: registers the parameter file named on the command
// line as "FPAR", takes the run's lock on it (TomarCerrojoDeFichero, held
// until the run's last write of it), clears its FicheroObtenido and checks
// the run's parameters (section [PARAMETROS]: IDIOMA, MODELO, ACCION,
// FicheroEntrada) from one read of the file, filling the run's record with
// them (and with FicheroSalida) and setting the run's language (Aplicacion.h)
// as soon as each is found valid.
//
// On failure: false with the reason in strError, one of the fixed texts of
// the checks, the reason a file that exists cannot be read as a parameter
// file (ComprobarPerfil: the file and the system's error, or what it is
// instead of a regular file, or its UTF-16 encoding; it is then left as it
// was), kParametrosEnUso when another run holds the file longer than
// kEsperaParametros, the reason the clearing failed (the run must not go on
// with the previous run's answer in the file), or the description of an unexpected fault (91 when
// the registry has not been created).
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "config/Perfil.h"
#include "core/Ejecucion.h"

namespace tarvo {

// The reasons a run is refused.
inline constexpr const char* kSinFicheroParametros =
    "No se ha especificado el fichero de parámetros";
inline constexpr const char* kIdiomaIncorrecto = "IDIOMA incorrecto";
inline constexpr const char* kModeloIncorrecto = "MODELO incorrecto";
inline constexpr const char* kAccionIncorrecta = "ACCION incorrecta";
// After the parameter file's path: another run holds it longer than a run
// waits (kEsperaParametros).
inline constexpr const char* kParametrosEnUso =
    "lo está usando otra ejecución de TARVO: no se ha escrito nada";
inline constexpr std::chrono::milliseconds kEsperaParametros{5000};
inline constexpr const char* kFaltaFicheroEntrada =
    "Si desea CONVERTIR un fichero es obligatorio consignar el FICHERO de ENTRADA";

// `p_strLineaComandos`: everything after the program's name on the command
// line, as one text; trimmed, it is the path of the parameter file. True
// when the run may go on; strError is then "" and p_Ejecucion holds the
// checked parameters (on false, what was read before the check that
// failed). With p_leido, it is left holding the one read of the file the
// checks took their keys from (none when the file was never read). Without
// p_booLimpiarObtenido
// (a tool that only reads) FicheroObtenido is left as it is and nothing is
// written to the file.
bool booCargarParametros(const std::string& p_strLineaComandos, Ejecucion& p_Ejecucion,
                         std::string& strError, bool p_booLimpiarObtenido = true,
                         std::optional<PerfilLeido>* p_leido = nullptr);

}  // namespace tarvo
