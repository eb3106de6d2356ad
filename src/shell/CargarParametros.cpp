#include "shell/CargarParametros.h"

#include <sys/stat.h>

#include <memory>

#include "config/FicheroAtomico.h"
#include "config/LeerEjecucion.h"
#include "config/Perfil.h"
#include "config/clsFicheroIni.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Texto.h"

namespace tarvo {

bool booCargarParametros(const std::string& p_strLineaComandos, Ejecucion& p_Ejecucion,
                         std::string& strError, bool p_booLimpiarObtenido,
                         std::optional<PerfilLeido>* p_leido) {
  strError.clear();
  bool valido = false;
  bool sin_fallo = Describiendo(strError, [&] {
    // The whole command line is the path: not split into words, quotes kept.
    std::string fichero = Recortar(p_strLineaComandos);
    if (fichero.empty()) {
      strError = kSinFicheroParametros;
      return;
    }

    auto parametros = std::make_shared<clsFicheroIni>();
    parametros->strFichero = fichero;
    parametros->strSeccion = kSeccionParametros;
    Registrar(parametros, claves::kParametros);

    // Whatever the caller finds here afterwards belongs to this run: from
    // the clearing of FicheroObtenido to its last write the run holds the
    // file's lock, and another run on the same file waits for it. The
    // clearing need not wait for the disk: a process that dies leaves it in
    // place, and after a power cut the caller runs the conversion again.
    if (p_booLimpiarObtenido) {
      if (!TomarCerrojoDeFichero(fichero, kEsperaParametros)) {
        strError = "El fichero de parámetros '" + fichero + "' " + kParametrosEnUso;
        return;
      }
      if (!parametros->strValorAtomico(claves::parametro::kFicheroObtenido, "")) {
        // A file that is there but cannot be read (a read error, no
        // permission, a device or a pipe, UTF-16) is refused with the
        // reason it cannot be read; any other failure to clear (a full
        // disk) stops the run at once, so that the previous run's answer
        // is never taken for this one's.
        std::string motivo;
        if (!ComprobarPerfil(fichero, motivo)) {
          strError = motivo;
          return;
        }
        struct stat datos {};
        if (::stat(fichero.c_str(), &datos) == 0) {
          strError = "No se ha podido vaciar FicheroObtenido en el fichero de parámetros '" +
                     fichero + "': no se sigue";
          return;
        }
      }
    }
    // A file that is there but cannot be read (a read error, no permission,
    // a device or a pipe, UTF-16) is not taken for an empty one: the write
    // above has refused it too, and the run stops here saying why.
    // Every key below comes from this one read of the file.
    std::optional<PerfilLeido> propio;
    std::optional<PerfilLeido>& lectura = p_leido != nullptr ? *p_leido : propio;
    const PerfilLeido& leido = lectura.emplace(fichero);
    std::string motivo;
    if (!leido.Comprobar(motivo)) {
      strError = motivo;
      return;
    }
    LeerParametros(leido, p_Ejecucion);
    auto valor = [&](const char* clave) {
      return parametros->strValorEn(leido, kSeccionParametros, clave);
    };

    auto idioma = IdiomaDeCodigo(valor(claves::parametro::kIdioma));
    if (!idioma) {
      strError = kIdiomaIncorrecto;
      return;
    }
    p_Ejecucion.idioma = *idioma;
    FijarIdiomaAplicacion(idioma);

    auto modelo = ModeloDeCodigo(valor(claves::parametro::kModelo));
    if (!modelo) {
      strError = kModeloIncorrecto;
      return;
    }
    p_Ejecucion.modelo = *modelo;

    const std::string& accion = p_Ejecucion.accion;
    if (accion == "CONVERTIR") {
      if (valor(claves::parametro::kFicheroEntrada).empty()) {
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
