#include "shell/CargarParametros.h"

#include <memory>

#include "config/clsFicheroIni.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "db/ZLK_COL.h"

namespace tarvo {

bool booCargarParametros(std::string& strError) {
  strError.clear();
  bool valido = false;
  bool sin_fallo = Describiendo(strError, [&] {
    // The whole command line is the path: not split into words, quotes kept.
    std::string fichero = Recortar(LineaComandos());
    if (fichero.empty()) {
      strError = kSinFicheroParametros;
      return;
    }

    if (!colAplicacion) throw Fallo(91, "Variable de objeto o bloque With no establecido");
    auto parametros = std::make_shared<clsFicheroIni>();
    parametros->strFichero = fichero;
    colAplicacion->Add(Valor(ObjetoPtr(parametros)), "FPAR");
    parametros->strSeccion = "PARAMETROS";

    // Whatever the caller finds here afterwards belongs to this run.
    parametros->strValor("FicheroObtenido", "");

    std::string idioma = parametros->strValor("IDIOMA");
    if (idioma != "C" && idioma != "E") {
      strError = kIdiomaIncorrecto;
      return;
    }
    strIdiomaAplicacion = idioma;

    std::string modelo = parametros->strValor("MODELO");
    if (modelo != "200" && modelo != "201") {
      strError = kModeloIncorrecto;
      return;
    }
    strModeloAplicacion = modelo;

    std::string accion = parametros->strValor("ACCION");
    if (accion == "CONVERTIR") {
      if (parametros->strValor("FicheroEntrada").empty()) {
        strError = kFaltaFicheroEntrada;
        return;
      }
    } else if (accion != "CONFIGURAR") {
      strError = kAccionIncorrecta;
      return;
    }
    valido = true;
  });
  return sin_fallo && valido;
}

}  // namespace tarvo
