// The run: what its parameter file and its configuration file ask of it, read
// where the start-up reads them, checked there, and then handed down by const
// reference to every step that acts on it (the path guard, the clean-up of
// orphans, the balance reader, the result writer and the publishing of the
// result). Nothing here reads a file: the start-up fills it.
//
// Paths are held as their key reads (trimmed; a key that is absent reads "")
// and as the run uses them (a configuration key's path token translated); a
// path that is "" names no file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Idioma.h"
#include "core/Modelo.h"

namespace tarvo {

// What the run does (ACCION): convert a balance file in batch, or open the
// configuration window.
enum class Accion { Convertir, Configurar };

// "CONVERTIR" or "CONFIGURAR".
constexpr std::string_view Codigo(Accion accion) {
  return accion == Accion::Convertir ? "CONVERTIR" : "CONFIGURAR";
}

// The action of the code, exactly as Codigo writes it (upper case, no
// blanks); none for any other text.
constexpr std::optional<Accion> AccionDeCodigo(std::string_view codigo) {
  if (codigo == "CONVERTIR") return Accion::Convertir;
  if (codigo == "CONFIGURAR") return Accion::Configurar;
  return std::nullopt;
}

// One path of the run.
struct RutaEjecucion {
  std::string leida;  // the key's value
  std::string ruta;   // the path the run opens
};

struct Ejecucion {
  std::string parametros;     // the parameter file: the command line, trimmed
  std::string configuracion;  // the configuration file: the parameter file or TARVO.INI
  Accion accion = Accion::Configurar;
  Idioma idioma = Idioma::Castellano;  // the run's language: every text of the run is in it
  Modelo modelo = Modelo::Ordinario;
  RutaEjecucion entrada;           // FicheroEntrada, the balance file
  RutaEjecucion salida;            // FicheroSalida, the result ("": a new temporary file)
  RutaEjecucion base_lectura;      // CONFIGURACION, the read database
  RutaEjecucion base_escritura;    // BASEDATOS, the write database
  RutaEjecucion copia_parametros;  // FicheroParamBAK; "" keeps no copy
  RutaEjecucion copia_entrada;     // FicheroEntradaBAK
  RutaEjecucion copia_salida;      // FicheroSalidaBAK
};

}  // namespace tarvo
