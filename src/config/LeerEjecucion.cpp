#include "config/LeerEjecucion.h"

#include <optional>
#include <string>

#include "config/Perfil.h"
#include "config/clsFicheroIni.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Texto.h"

namespace tarvo {

namespace {

// A parameter-file path: no path token is translated there.
RutaEjecucion RutaParametro(clsFicheroIni& fpar, const PerfilLeido& leido, const char* clave) {
  std::string ruta = fpar.strRutaEn(leido, kSeccionParametros, clave);
  return {ruta, ruta};
}

RutaEjecucion RutaConfigurada(clsFicheroIni& fini, const PerfilLeido& leido, const char* clave) {
  return {fini.strRutaEn(leido, kSeccionConfiguracion, clave),
          fini.strFicheroTraducidoEn(leido, kSeccionConfiguracion, clave)};
}

}  // namespace

void LeerParametros(const PerfilLeido& leido, Ejecucion& ejecucion) {
  auto fpar = FicheroParametros();
  ejecucion.parametros = fpar->strFichero;
  ejecucion.entrada = RutaParametro(*fpar, leido, claves::parametro::kFicheroEntrada);
  ejecucion.salida = RutaParametro(*fpar, leido, claves::parametro::kFicheroSalida);
}

void LeerConfiguracion(const PerfilLeido& leido, Ejecucion& ejecucion) {
  namespace clave = claves::configuracion;
  auto fini = FicheroConfiguracion();
  ejecucion.configuracion = fini->strFichero;
  ejecucion.base_lectura = RutaConfigurada(*fini, leido, clave::kBaseLectura);
  ejecucion.base_escritura = RutaConfigurada(*fini, leido, clave::kBaseEscritura);
  ejecucion.copia_parametros = RutaConfigurada(*fini, leido, clave::kFicheroParamBAK);
  ejecucion.copia_entrada = RutaConfigurada(*fini, leido, clave::kFicheroEntradaBAK);
  ejecucion.copia_salida = RutaConfigurada(*fini, leido, clave::kFicheroSalidaBAK);
}

std::optional<Idioma> IdiomaDeParametros(const std::string& fichero) {
  std::optional<Idioma> idioma;
  Ignorando([&] {
    clsFicheroIni ini;
    ini.strFichero = Recortar(fichero);
    const PerfilLeido leido(ini.strFichero);
    idioma = IdiomaDeCodigo(ini.strValorEn(leido, kSeccionParametros, claves::parametro::kIdioma));
  });
  return idioma;
}

}  // namespace tarvo
