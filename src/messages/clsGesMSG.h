// The message server: loads the message table of the read database once and
// hands out texts by (group, code) in the run's language, "C" Castilian or
// "E" Basque. Registered as "MEN".
//
// colMensajes holds the texts by group and code, both compared without
// regard to case; the language letters "C" and "E" compare so too.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/Coleccion.h"
#include "db/BaseDatos.h"
#include "messages/TablaMensajes.h"
#include "ui/Interfaz.h"

namespace tarvo {

class clsGesMSG final : public Objeto {
 public:
  clsGesMSG() = default;
  clsGesMSG(const clsGesMSG&) = delete;
  clsGesMSG& operator=(const clsGesMSG&) = delete;

  std::string strIdioma = "C";  // language letter of the run
  // The loaded texts.
  std::shared_ptr<TablaMensajes> colMensajes = std::make_shared<TablaMensajes>();
  std::string strCampoGrupo;  // group column; must be set before loading
  std::string strCampoCodigo = "CODIGO";
  std::string strCampoCas = "DES_CAS";
  std::string strCampoEus = "DES_EUS";
  std::string strTabla = "MENSAJES";

  // Points the server at the read database's message table, T_MENSAJES with
  // its columns NDX (code), CAS, EUS and GRP (group), in `p_strIdioma`.
  void UsarTablaMensajes(std::string_view p_strIdioma);

  // Loads every group (p_strGrupo empty) or one group's messages. On failure
  // the texts loaded before stay in place and false is returned.
  bool booCargarGrupo(const db::BaseDatosPtr& p_Dtb, const std::string& p_strGrupo);

  // The text of (group, code) in strIdioma; a missing message shows its box
  // ("No se pudo encontrar el mensaje '...' en el idioma '...'.", then the
  // group; in Basque in a Basque run) and gives "".
  std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strGrupo);
  // The same without the box: false, leaving p_strTexto alone, when the
  // message is missing.
  bool booBuscarMensaje(std::string_view p_strCodigo, std::string_view p_strGrupo,
                        std::string& p_strTexto) const;

  // Sets the window's caption (code p_strCodigoCaption, unless empty) and the
  // caption of every tagged control (tag without its first letter = code).
  void CargarMensajes(ui::VentanaEtiquetada& p_Form, const std::string& p_strCodigoCaption,
                      const std::string& p_strGrupo);
};

// strMensaje of the registered message server "MEN". Raises when "MEN" is not
// registered; the caller's own fault handling receives it.
std::string Mensaje(const std::string& codigo, const std::string& grupo);

// The registered message server ("MEN"), as Registrado gives it.
std::shared_ptr<clsGesMSG> ServidorMensajes();

}  // namespace tarvo
