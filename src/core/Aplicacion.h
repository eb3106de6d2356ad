// The application registry and the run's own values.
//
// `colAplicacion` holds the shared objects of the run under fixed keys, in the
// order the start-up adds them: "FPAR", "FINI", "BDL", "BDE", "MEN", "PGC",
// "MAE_PGC". It owns them. Typed accessors, declared beside each class
// (FicheroParametros in clsFicheroIni.h, BaseEscritura in clsInterfazDAO.h,
// ...), are how the program reaches them; the keys stay underneath, and
// whatever asks by name (a formula reading its value table) still finds them
// there.
//
// Registrado, and so every accessor, raises the registry's faults for its
// caller to trap: no registry (91), nothing under the key (5), an object of
// another class (13).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Coleccion.h"
#include "core/Idioma.h"
#include "core/Modelo.h"

namespace tarvo {

// The registry; null before the start-up creates it and after it is released.
extern std::shared_ptr<Coleccion> colAplicacion;

// The registry's keys.
namespace claves {
inline constexpr std::string_view kParametros = "FPAR";     // the parameter file
inline constexpr std::string_view kConfiguracion = "FINI";  // the configuration file
inline constexpr std::string_view kBaseLectura = "BDL";     // the read database (messages)
inline constexpr std::string_view kBaseEscritura = "BDE";   // the write database
inline constexpr std::string_view kMensajes = "MEN";        // the message server
inline constexpr std::string_view kTablaValores = "PGC";    // the balances formulas read
inline constexpr std::string_view kMaestro = "MAE_PGC";     // the account master

// The keys of the parameter file's [PARAMETROS] section.
namespace parametro {
inline constexpr const char* kIdioma = "IDIOMA";
inline constexpr const char* kModelo = "MODELO";
inline constexpr const char* kAccion = "ACCION";
inline constexpr const char* kFicheroEntrada = "FicheroEntrada";    // the balance file
inline constexpr const char* kFicheroSalida = "FicheroSalida";      // the result file
inline constexpr const char* kFicheroObtenido = "FicheroObtenido";  // the result, once written
}  // namespace parametro

// The keys of the configuration file's [CONFIGURACION] section.
namespace configuracion {
inline constexpr const char* kCopyright = "COPYRIGHT";        // non-empty: this file is the one
inline constexpr const char* kBaseLectura = "CONFIGURACION";  // the read database
inline constexpr const char* kBaseEscritura = "BASEDATOS";    // the write database
inline constexpr const char* kFicheroParamBAK = "FicheroParamBAK";  // backup copies
inline constexpr const char* kFicheroEntradaBAK = "FicheroEntradaBAK";
inline constexpr const char* kFicheroSalidaBAK = "FicheroSalidaBAK";
inline constexpr const char* kTablaCuentas = "CUENTAS_PGC";  // accounts' natural sides
}  // namespace configuracion
}  // namespace claves

// The registered object under `clave`.
template <class T>
std::shared_ptr<T> Registrado(std::string_view clave) {
  if (!colAplicacion) throw Fallo::SinObjeto();
  return colAplicacion->Obj<T>(clave);
}

// Registers `objeto` under `clave`; a key already there is 457.
void Registrar(ObjetoPtr objeto, std::string_view clave);

// The sections of the two files.
inline constexpr const char* kSeccionParametros = "PARAMETROS";
inline constexpr const char* kSeccionConfiguracion = "CONFIGURACION";

// Empties the registry by removing its first element until none is left, so
// objects are released in the order they were added, then drops the registry.
// Errors while emptying are ignored.
void LiberarAplicacion();

// The run's language, set as soon as the parameter check finds it valid;
// none before that. (The model travels with the run's record, Ejecucion.h.)
std::optional<Idioma> IdiomaAplicacion();
void FijarIdiomaAplicacion(std::optional<Idioma> idioma);

// The program itself.
inline constexpr const char* kTituloAplicacion = "TARVO";
inline constexpr int kVersionMayor = 1;
inline constexpr int kVersionMenor = 2;

// The directory that holds the program, without a trailing "/". Read from
// /proc/self/exe once; tests may set another one.
const std::string& DirectorioPrograma();
void FijarDirectorioPrograma(std::string directorio);

}  // namespace tarvo
