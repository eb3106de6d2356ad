// Shared pieces of the formula engine's tests: a registry holding a message
// server with the engine's texts and an empty value table "PGC", with Spanish
// regional settings, all undone when the fixture goes. Header-only; tests
// include it, the program never does.
#pragma once

#include <memory>
#include <string>

#include "core/Aplicacion.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/Regional.h"
#include "messages/clsGesMSG.h"
#include "testing/PruebasMensajes.h"

namespace tarvo::pruebas {

class RegistroFormula {
 public:
  RegistroFormula() : anteriores_(FijarSeparadoresRegionales(kSeparadoresEspanoles)) {
    colAplicacion = std::make_shared<Coleccion>();
    mensajes = std::make_shared<clsGesMSG>();
    CargarTextos(*mensajes, kMensajesPrueba);
    tarvo::Registrar(mensajes, claves::kMensajes);
    tabla = std::make_shared<ClsTablaPartidas>();
    tabla->strNombre = claves::kTablaValores;
    colAplicacion->Add(ObjetoPtr(tabla), tabla->strNombre);
  }
  ~RegistroFormula() {
    LiberarAplicacion();
    FijarSeparadoresRegionales(anteriores_);
  }
  RegistroFormula(const RegistroFormula&) = delete;
  RegistroFormula& operator=(const RegistroFormula&) = delete;

  // The stand-in text of a message.
  static std::string Texto(const std::string& codigo, const std::string& grupo) {
    return TextoDe(codigo, grupo);
  }

  std::shared_ptr<clsGesMSG> mensajes;
  std::shared_ptr<ClsTablaPartidas> tabla;

 private:
  Separadores anteriores_;
};

}  // namespace tarvo::pruebas
