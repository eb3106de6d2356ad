// The parameter file loader: registers the parameter file named on the command
// line as "FPAR", clears its FicheroObtenido and checks the run's parameters
// (section [PARAMETROS]: IDIOMA, MODELO, ACCION, FicheroEntrada), setting the
// run's language and model as soon as each is found valid.
//
// REQUIRES: the registry exists (Main creates it first).
// On failure: false with the reason in strError, one of the fixed texts of
// the checks or the description of an unexpected fault.
#pragma once

#include <string>

namespace tarvo {

// The reasons a run is refused.
inline constexpr const char* kSinFicheroParametros =
    "No se ha especificado el fichero de parámetros";
inline constexpr const char* kIdiomaIncorrecto = "IDIOMA incorrecto";
inline constexpr const char* kModeloIncorrecto = "MODELO incorrecto";
inline constexpr const char* kAccionIncorrecta = "ACCION incorrecta";
inline constexpr const char* kFaltaFicheroEntrada =
    "Si desea CONVERTIR un fichero es obligatorio consignar el FICHERO de ENTRADA";

// True when the run may go on; strError is then "".
bool booCargarParametros(std::string& strError);

}  // namespace tarvo
