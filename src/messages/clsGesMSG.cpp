#include "messages/clsGesMSG.h"

#include "core/Aplicacion.h"
#include "core/Atrapar.h"

namespace tarvo {

std::string clsGesMSG::strMensaje(const std::string& p_strCodigo, const std::string& p_strGrupo) {
  std::string texto;
  bool encontrado = Ignorando([&] {
    texto = colMensajes->Sub(p_strGrupo)->Sub(p_strCodigo)->Texto(strIdioma);
  });
  if (encontrado) return texto;
  ui::MsgBox("No se pudo encontrar el mensaje '" + p_strCodigo + "' en el idioma '" + strIdioma +
                 "'.",
             ui::Icono::Informacion, ui::Botones::Aceptar, kTituloAplicacion);
  return {};
}

std::string Mensaje(const std::string& codigo, const std::string& grupo) {
  return Registrado<clsGesMSG>("MEN")->strMensaje(codigo, grupo);
}

}  // namespace tarvo
