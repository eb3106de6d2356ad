#include "shell/CargarParametros.h"

#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "config/FicheroAtomico.h"
#include "config/LeerEjecucion.h"
#include "config/Perfil.h"
#include "config/Rutas.h"
#include "config/clsFicheroIni.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Texto.h"

namespace tarvo {

namespace {

// The file as the system sees it, links not followed: a dangling link or a
// file that cannot be read still exists. `datos` tells what the path itself
// is (zeroed when it cannot be seen).
bool Existe(const std::string& fichero, struct stat& datos) {
  if (::lstat(fichero.c_str(), &datos) == 0) return true;
  datos = {};
  return errno != ENOENT;
}

std::string Incorrecto(const char* clave, const std::string& valor, const Bilingue& admitidos,
                       const Bilingue& palabra) {
  // The key and the word a caller may look for come whole, then the value
  // refused and what is allowed.
  return std::string(clave) + " " + Traducir(palabra) + ": '" + valor + "' (" +
         Traducir(admitidos) + ")";
}

constexpr Bilingue kIncorrecto{"incorrecto", "okerra"};
constexpr Bilingue kIncorrecta{"incorrecta", "okerra"};

}  // namespace

std::string IdiomaIncorrecto(const std::string& valor) {
  return Incorrecto("IDIOMA", valor, {"C o E", "C edo E"}, kIncorrecto);
}
std::string ModeloIncorrecto(const std::string& valor) {
  return Incorrecto("MODELO", valor, {"200 o 201", "200 edo 201"}, kIncorrecto);
}
std::string AccionIncorrecta(const std::string& valor) {
  return Incorrecto("ACCION", valor, {"CONVERTIR o CONFIGURAR", "CONVERTIR edo CONFIGURAR"},
                    kIncorrecta);
}
std::string FicheroCreado(const std::string& fichero) {
  return Traducir({"el fichero de parámetros '", "'"}) + fichero +
         Traducir(
             {"' no existía: se ha creado", "' parametro-fitxategia ez zegoen: sortu egin da"});
}
std::string FicheroNoExiste(const std::string& fichero) {
  return Traducir({"el fichero de parámetros '", "'"}) + fichero +
         Traducir({"' no existe", "' parametro-fitxategia ez dago"});
}
std::string ParametrosEnUso(const std::string& fichero) {
  return Traducir({"El fichero de parámetros '", "'"}) + fichero +
         Traducir({"' lo está usando otra ejecución de TARVO: no se ha escrito nada",
                   "' parametro-fitxategia TARVOren beste exekuzio bat erabiltzen ari da: ez da "
                   "ezer idatzi"});
}
std::string NoSeHaVaciado(const std::string& fichero, const std::string& motivo) {
  return Traducir({"No se ha podido vaciar FicheroObtenido en el fichero de parámetros '",
                   "Ezin izan da FicheroObtenido hustu parametro-fitxategi honetan: '"}) +
         fichero + "': " + motivo + Traducir({"; no se sigue", "; ez da jarraitzen"});
}
std::string ParametrosVacio(const std::string& fichero) {
  return Traducir({"el fichero de parámetros '", "'"}) + fichero +
         Traducir({"' está vacío (0 bytes)", "' parametro-fitxategia hutsik dago (0 byte)"});
}
std::string SinSeccionParametros(const std::string& fichero) {
  return Traducir({"el fichero de parámetros '", "'"}) + fichero +
         Traducir({"' no tiene sección [PARAMETROS]",
                   "' parametro-fitxategiak ez du [PARAMETROS] atalik"});
}

namespace {

// The keys of the run read from `leido` into `ejecucion` and checked in
// their order (IDIOMA, MODELO, ACCION, then FicheroEntrada for a
// conversion): "" when all are right, else the reason of the first that is
// not. The language is set as soon as IDIOMA is found right.
std::string ComprobarClaves(clsFicheroIni& parametros, const PerfilLeido& leido,
                            Ejecucion& ejecucion) {
  LeerParametros(leido, ejecucion);
  auto valor = [&](const char* clave) {
    return parametros.strValorEn(leido, kSeccionParametros, clave);
  };

  const std::string codigo_idioma = valor(claves::parametro::kIdioma);
  auto idioma = IdiomaDeCodigo(codigo_idioma);
  if (!idioma) return IdiomaIncorrecto(codigo_idioma);
  ejecucion.idioma = *idioma;
  FijarIdiomaAplicacion(idioma);

  const std::string codigo_modelo = valor(claves::parametro::kModelo);
  auto modelo = ModeloDeCodigo(codigo_modelo);
  if (!modelo) return ModeloIncorrecto(codigo_modelo);
  ejecucion.modelo = *modelo;

  const std::string codigo_accion = valor(claves::parametro::kAccion);
  const auto accion = AccionDeCodigo(codigo_accion);
  if (!accion) return AccionIncorrecta(codigo_accion);
  ejecucion.accion = *accion;
  if (*accion == Accion::Convertir && valor(claves::parametro::kFicheroEntrada).empty()) {
    return Traducir(kFaltaFicheroEntrada);
  }
  return {};
}

}  // namespace

bool booCargarParametros(const std::string& p_strLineaComandos, Ejecucion& p_Ejecucion,
                         std::string& strError, bool p_booLimpiarObtenido,
                         std::optional<PerfilLeido>* p_leido) {
  strError.clear();
  bool valido = false;
  bool sin_fallo = Describiendo(strError, [&] {
    // The whole command line is the path: not split into words, quotes kept.
    std::string fichero = Recortar(p_strLineaComandos);
    if (fichero.empty()) {
      strError = Traducir(kSinFicheroParametros);
      return;
    }

    auto parametros = std::make_shared<clsFicheroIni>();
    parametros->strFichero = fichero;
    parametros->strSeccion = kSeccionParametros;
    Registrar(parametros, claves::kParametros);

    // Every key below comes from one read of the file.
    std::optional<PerfilLeido> propio;
    std::optional<PerfilLeido>& lectura = p_leido != nullptr ? *p_leido : propio;
    struct stat visto {};
    if (!Existe(fichero, visto)) {
      // A missing file is made, holding the cleared FicheroObtenido, where
      // its folder exists; the run cannot go on with it either way.
      if (p_booLimpiarObtenido &&
          parametros->strValorAtomico(claves::parametro::kFicheroObtenido, "")) {
        strError = FicheroCreado(fichero);
      } else {
        strError = FicheroNoExiste(fichero);
      }
      return;
    }
    // Whatever the caller finds here afterwards belongs to this run: from
    // the clearing of FicheroObtenido to its last write the run holds the
    // file's lock, and another run on the same file waits for it. A regular
    // file is locked before it is read, so that the one read is of the file
    // as the run holds it (and through the lock's descriptor); anything else
    // is only looked at, never opened, until the checks below refuse it.
    const bool bloquear_antes = p_booLimpiarObtenido && S_ISREG(visto.st_mode);
    if (bloquear_antes && !TomarCerrojoDeFichero(fichero, kEsperaParametros)) {
      strError = ParametrosEnUso(fichero);
      return;
    }
    // A file that is there but cannot be read (a read error, no permission,
    // a device or a pipe, UTF-16) is not taken for an empty one, and one
    // without the section is not given a new one: the run stops here saying
    // why, and the file is left as it was.
    std::string motivo;
    if (!lectura.emplace(fichero).Comprobar(motivo)) {
      strError = motivo;
      return;
    }
    if (lectura->Vacio()) {
      strError = ParametrosVacio(fichero);
      return;
    }
    if (!lectura->TieneSeccion(kSeccionParametros)) {
      strError = SinSeccionParametros(fichero);
      return;
    }
    // The cleared text is on the disk before it replaces the file, so that
    // a power cut leaves the old file or the cleared one, never an empty
    // one; which of the two need not be waited for (the folder is not
    // synced): after a power cut the caller runs the conversion again.
    if (p_booLimpiarObtenido) {
      // The file is written from here on (through a temporary file beside
      // it): never when it is one of the program's own files or in its
      // folder.
      strError = EscribiriaEnElPrograma(
          Traducir({"El fichero de parámetros", "Parametro-fitxategia"}), fichero);
      if (!strError.empty()) return;
      if (!bloquear_antes && !TomarCerrojoDeFichero(fichero, kEsperaParametros)) {
        strError = ParametrosEnUso(fichero);
        return;
      }
      // A failure to clear (a full disk, a file the caller may not write)
      // stops the run at once, so that the previous run's answer is never
      // taken for this one's. It is said once, in the reason, with the
      // system's description: the profile service's own box would say it
      // again without the file.
      std::string motivo;
      std::string escrito;
      if (!EscribirParametroSinCaja(fichero, claves::parametro::kFicheroObtenido, "", motivo,
                                    Durabilidad::ContenidoDuradero, &escrito)) {
        strError = NoSeHaVaciado(fichero, motivo);
        return;
      }
      // The file as the run leaves it: the text just written, which the
      // run's lock keeps there.
      lectura.emplace(fichero, std::move(escrito));
    }
    strError = ComprobarClaves(*parametros, *lectura, p_Ejecucion);
    valido = strError.empty();
  });
  return sin_fallo && valido;
}

}  // namespace tarvo
