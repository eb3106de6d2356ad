// The application registry and the run's global values.
//
// `colAplicacion` holds the shared objects of the run under fixed keys, in the
// order the start-up adds them: "FPAR", "FINI", "BDL", "BDE", "MEN", "PGC",
// "MAE_PGC". It owns them; other modules reach them only by key.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/Coleccion.h"

namespace tarvo {

// The registry; null before the start-up creates it and after it is released.
extern std::shared_ptr<Coleccion> colAplicacion;

// The registered object under `clave`. Faults: no registry (91), no such key
// (5), an object of another class (13).
template <class T>
std::shared_ptr<T> Registrado(std::string_view clave) {
  if (!colAplicacion) throw Fallo(91, "Variable de objeto o bloque With no establecido");
  return colAplicacion->Obj<T>(clave);
}

// Empties the registry by removing its first element until none is left, so
// objects are released in the order they were added, then drops the registry.
// Errors while emptying are ignored.
void LiberarAplicacion();

// Set while the parameter file is validated: "C" Castilian or "E" Basque; the
// model "200" or "201" as text.
extern std::string strIdiomaAplicacion;
extern std::string strModeloAplicacion;

// The program itself.
inline constexpr const char* kTituloAplicacion = "TARVO";
inline constexpr int kVersionMayor = 1;
inline constexpr int kVersionMenor = 2;

// The directory that holds the program, without a trailing "/". Read from
// /proc/self/exe once; tests may set another one.
const std::string& DirectorioPrograma();
void FijarDirectorioPrograma(std::string directorio);

// Everything after the program's name on the command line, as one text (the
// arguments joined by single blanks). Set by main().
const std::string& LineaComandos();
void FijarLineaComandos(std::string linea);

}  // namespace tarvo
