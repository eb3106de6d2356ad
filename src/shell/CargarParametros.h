// The parameter file loader: registers the parameter file named on the command
// line as "FPAR", takes the run's lock on it (TomarCerrojoDeFichero, held
// until the run's last write of it), clears its FicheroObtenido and checks
// the run's parameters (section [PARAMETROS]: IDIOMA, MODELO, ACCION,
// FicheroEntrada) from one read of the file, filling the run's record with
// them (and with FicheroSalida) and setting the run's language (Aplicacion.h)
// as soon as each is found valid.
//
// On failure: false with the reason in strError, one of the texts below, the
// reason a file that exists cannot be read as a parameter file
// (ComprobarPerfil: the file and the system's error, or what it is instead of
// a regular file, or its UTF-16 encoding), or the description of an
// unexpected fault (91 when the registry has not been created). A file that
// cannot be read, or has no [PARAMETROS] section, is left as it was; so is a
// file another run holds longer than kEsperaParametros. A failed clearing
// stops the run (it must not go on with the previous run's answer in the file).
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "config/Perfil.h"
#include "core/Bilingue.h"
#include "core/Ejecucion.h"

namespace tarvo {

// The reasons a run is refused, in the run's language (the locale's while
// IDIOMA is not known yet; core/Bilingue.h). A refused value is named with
// what is allowed.
inline constexpr Bilingue kSinFicheroParametros{"No se ha especificado el fichero de parámetros",
                                                "Ez da parametro-fitxategia zehaztu"};
inline constexpr Bilingue kFaltaFicheroEntrada{
    "Si desea CONVERTIR un fichero es obligatorio consignar el FICHERO de ENTRADA",
    "Fitxategi bat BIHURTU (CONVERTIR) nahi baduzu, SARRERA-FITXATEGIA adierazi behar da"};
// "MODELO '202' incorrecto: 200 o 201".
std::string IdiomaIncorrecto(const std::string& valor);
std::string ModeloIncorrecto(const std::string& valor);
std::string AccionIncorrecta(const std::string& valor);
// "el fichero de parámetros '…' no existía: se ha creado" (with an empty
// FicheroObtenido, for the caller to fill in).
std::string FicheroCreado(const std::string& fichero);
// A missing file that was not created: a tool that only reads, or a folder
// that does not exist.
std::string FicheroNoExiste(const std::string& fichero);
// A file that holds no byte (as a power cut during its writing may leave
// it); it is not written.
std::string ParametrosVacio(const std::string& fichero);
// A file that has no [PARAMETROS] section; it is not written.
std::string SinSeccionParametros(const std::string& fichero);
// Another run holds the file longer than a run waits (kEsperaParametros):
// "El fichero de parámetros '…' lo está usando otra ejecución de TARVO: no
// se ha escrito nada".
std::string ParametrosEnUso(const std::string& fichero);
inline constexpr std::chrono::milliseconds kEsperaParametros{5000};
// The clearing of FicheroObtenido failed (a full disk, a file the caller may
// not write), for `motivo` (the system's description): "No se ha podido
// vaciar FicheroObtenido en el fichero de parámetros '…': motivo; no se
// sigue".
std::string NoSeHaVaciado(const std::string& fichero, const std::string& motivo);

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
