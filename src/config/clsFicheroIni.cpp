/*
 * Reads and writes single keys of INI files and converts their text to and from strings, flags,
 * integers and paths. The public accessors funnel into strLeerIni and EscribirIni, which call the
 * profile service and show its faults in a box; an outer Ignorando absorbs what else is thrown,
 * leaving the result at the empty value set before it. Path reads add a token translation on top
 * of the raw read. The free functions at the end work on the registered objects, which must be in
 * the registry before they are called, except EscribirParametroSinCaja, which takes a file path.
 */
#include "config/clsFicheroIni.h"

#include <cerrno>
#include <limits>
#include <string_view>

#include "config/Perfil.h"
#include "config/Rutas.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Fallo.h"
#include "core/Texto.h"
#include "ui/Mostrando.h"

namespace tarvo {

namespace {

// A write the user must hear about (a full disk, a file that cannot be
// replaced) is told under the program's title, not an internal module's.
constexpr const char* kTituloEscritura = "Zelveria";

// A whole number within [minimo, maximo]: an optional sign and decimal digits,
// blanks around them allowed. Anything else is 0.
long long ComoEntero(std::string_view texto, long long minimo, long long maximo) {
  // The trimmed copy needs a name of its own because t only views it; a view of the temporary
  // would dangle.
  std::string limpio = Recortar(texto);
  std::string_view t = limpio;
  bool negativo = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negativo = t.front() == '-';
    // One sign at most is taken off: in "+-5" the "-" reaches the digit loop and the result is 0.
    t.remove_prefix(1);
  }
  // Covers blank text as well as a sign with no digits after it.
  if (t.empty()) return 0;
  long long valor = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    valor = valor * 10 + (c - '0');
    // Leaving here also keeps valor from overflowing, since it is at most maximo + 1 before the
    // next multiplication by ten. For 16 bits, "-32768" gets through with magnitude 32768, while
    // "40000" stops at its last digit.
    if (valor > maximo + 1) return 0;  // maximo + 1 is still the magnitude of minimo
  }
  if (negativo) valor = -valor;
  // The sign is known only now, so this turns away a positive maximo + 1, such as "32768" for 16
  // bits.
  return valor < minimo || valor > maximo ? 0 : valor;
}

}  // namespace

// With p_leido the value comes from that earlier read and p_strFichero is not consulted, so the
// caller must hand in a read of the same file. A fault leaves resultado empty.
std::string clsFicheroIni::strLeerIni(const std::string& p_strFichero,
                                      const std::string& p_strSeccion,
                                      const std::string& p_strEntrada,
                                      const std::string& p_strDefecto, std::size_t p_largo,
                                      const PerfilLeido* p_leido) {
  std::string resultado;
  Mostrando(kTituloAplicacion, [&] {
    std::string leido =
        p_leido != nullptr
            ? p_leido->Valor(p_strSeccion, p_strEntrada, p_strDefecto, p_largo)
            : LeerPerfil(p_strFichero, p_strSeccion, p_strEntrada, p_strDefecto, p_largo);
    // The service has already cut the value to p_largo, so blanks around it count towards the
    // limit and the trimmed text can be shorter than it.
    resultado = leido.empty() ? "" : Recortar(leido);
  });
  return resultado;
}

// False covers two cases: the service reported that it did not write, which shows nothing, or it
// threw, which shows the box and leaves escrito untouched.
bool clsFicheroIni::EscribirIni(const std::string& p_strFichero, const std::string& p_strSeccion,
                                const std::string& p_strEntrada, const std::string& p_strValor,
                                Durabilidad p_durabilidad) {
  bool escrito = false;
  Mostrando(kTituloEscritura, [&] {
    escrito = EscribirPerfil(p_strFichero, p_strSeccion, p_strEntrada, p_strValor, p_durabilidad);
  });
  return escrito;
}

std::string clsFicheroIni::strTraducirRuta(const std::string& p_strValor,
                                           const std::string& p_strToken,
                                           const std::string& p_strDirectorio) {
  std::string resultado;
  Ignorando([&] {
    std::string valor = Recortar(p_strValor);
    std::string token = Recortar(p_strToken);
    std::string directorio = Recortar(p_strDirectorio);
    // substr(0, n) of a value shorter than the token gives the whole value, which then does not
    // match, so the substr(token.size()) below does not start past the end. An empty token would
    // match everything, hence the first test.
    if (!token.empty() &&
        MayusculasAscii(valor.substr(0, token.size())) == MayusculasAscii(token)) {
      // strUnirRuta settles the separator: "($APP.PATH)base.db" and "($APP.PATH)/base.db" both
      // give "/apps/Prog/base.db" when the program is in /apps/Prog.
      resultado = strUnirRuta(directorio, valor.substr(token.size()));
    } else {
      resultado = valor;
    }
  });
  return resultado;
}

std::string clsFicheroIni::strFicheroTraducido(const std::string& p_strEntrada) {
  return strFicheroTraducidoEn(strSeccion, p_strEntrada);
}

std::string clsFicheroIni::strFicheroTraducidoEn(const std::string& p_strSeccion,
                                                 const std::string& p_strEntrada) {
  return strFicheroTraducidoEn(nullptr, p_strSeccion, p_strEntrada);
}

std::string clsFicheroIni::strFicheroTraducidoEn(const PerfilLeido& p_leido,
                                                 const std::string& p_strSeccion,
                                                 const std::string& p_strEntrada) {
  return strFicheroTraducidoEn(&p_leido, p_strSeccion, p_strEntrada);
}

// The public overloads end here, with a null p_leido meaning a fresh read of the file. Tokens are
// tried in turn on the result so far, and only at its start: "($App.Path)($WINDIR)/x" becomes
// "/apps/Prog/($WINDIR)/x" and the second token stays as text. resultado is assigned last, so a
// fault gives "" and not a half-translated path.
std::string clsFicheroIni::strFicheroTraducidoEn(const PerfilLeido* p_leido,
                                                 const std::string& p_strSeccion,
                                                 const std::string& p_strEntrada) {
  std::string resultado;
  Ignorando([&] {
    std::string valor = strRutaEn(p_leido, p_strSeccion, p_strEntrada);
    valor = strTraducirRuta(valor, "($APP.PATH)", DirectorioPrograma());
    valor = strTraducirRuta(valor, "($WINDIR)", strDirectorioWindows());
    // The user's own state folder is looked up only when a value names it.
    constexpr std::string_view kEstado = "($USER.STATE)";
    // strTraducirRuta would make the same comparison, but its arguments are evaluated before the
    // call, so the folder would be looked up for every value. The calls above have already trimmed
    // valor, so a token after leading blanks is found here too.
    if (MayusculasAscii(valor.substr(0, kEstado.size())) == kEstado) {
      valor = strTraducirRuta(valor, std::string(kEstado), CarpetaEstadoUsuario());
    }
    resultado = valor;
  });
  return resultado;
}

std::string clsFicheroIni::strRutaEn(const std::string& p_strSeccion,
                                     const std::string& p_strEntrada) {
  return strRutaEn(nullptr, p_strSeccion, p_strEntrada);
}

std::string clsFicheroIni::strRutaEn(const PerfilLeido& p_leido, const std::string& p_strSeccion,
                                     const std::string& p_strEntrada) {
  return strRutaEn(&p_leido, p_strSeccion, p_strEntrada);
}

std::string clsFicheroIni::strRutaEn(const PerfilLeido* p_leido, const std::string& p_strSeccion,
                                     const std::string& p_strEntrada) {
  std::string resultado;
  Ignorando([&] {
    // Passes kLargoMaximoRuta in place of the default 255, so a long path is not shortened into
    // another one.
    resultado = strLeerIni(strFichero, p_strSeccion, p_strEntrada, "", kLargoMaximoRuta, p_leido);
  });
  return resultado;
}

std::string clsFicheroIni::strValor(const std::string& p_strEntrada) {
  return strValorEn(strSeccion, p_strEntrada);
}

bool clsFicheroIni::strValor(const std::string& p_strEntrada, const std::string& p_strValor) {
  return strValorEn(strSeccion, p_strEntrada, p_strValor);
}

// Differs from strValor only in asking for ContenidoDuradero where EscribirIni would default to
// Duradera.
bool clsFicheroIni::strValorAtomico(const std::string& p_strEntrada,
                                    const std::string& p_strValor) {
  bool escrito = false;
  Ignorando([&] {
    escrito = EscribirIni(strFichero, strSeccion, p_strEntrada, p_strValor,
                          Durabilidad::ContenidoDuradero);
  });
  return escrito;
}

std::string clsFicheroIni::strValorEn(const std::string& p_strSeccion,
                                      const std::string& p_strEntrada) {
  std::string resultado;
  Ignorando([&] { resultado = strLeerIni(strFichero, p_strSeccion, p_strEntrada, ""); });
  return resultado;
}

std::string clsFicheroIni::strValorEn(const PerfilLeido& p_leido, const std::string& p_strSeccion,
                                      const std::string& p_strEntrada) {
  std::string resultado;
  // The 255 is strLeerIni's own default, spelled out because p_leido comes after it in the
  // parameter list; the two must stay equal for both strValorEn reads to cut alike.
  Ignorando(
      [&] { resultado = strLeerIni(strFichero, p_strSeccion, p_strEntrada, "", 255, &p_leido); });
  return resultado;
}

bool clsFicheroIni::strValorEn(const std::string& p_strSeccion, const std::string& p_strEntrada,
                               const std::string& p_strValor) {
  bool escrito = false;
  Ignorando([&] { escrito = EscribirIni(strFichero, p_strSeccion, p_strEntrada, p_strValor); });
  return escrito;
}

// The comparison follows the trim and is exact: " S " is true, while "s" and "SI" are false.
bool clsFicheroIni::booValor(const std::string& p_strEntrada) {
  bool resultado = false;
  Ignorando([&] { resultado = strLeerIni(strFichero, strSeccion, p_strEntrada, "N") == "S"; });
  return resultado;
}

bool clsFicheroIni::booValor(const std::string& p_strEntrada, bool p_booValor) {
  bool escrito = false;
  Ignorando(
      [&] { escrito = EscribirIni(strFichero, strSeccion, p_strEntrada, p_booValor ? "S" : "N"); });
  return escrito;
}

std::int32_t clsFicheroIni::lngValor(const std::string& p_strEntrada) {
  std::int32_t resultado = 0;
  Ignorando([&] {
    // The limits handed to ComoEntero are those of the target type, so the cast loses nothing.
    resultado = static_cast<std::int32_t>(ComoEntero(
        strLeerIni(strFichero, strSeccion, p_strEntrada, "0"),
        std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  });
  return resultado;
}

bool clsFicheroIni::lngValor(const std::string& p_strEntrada, std::int32_t p_lngValor) {
  bool escrito = false;
  Ignorando([&] {
    escrito = EscribirIni(strFichero, strSeccion, p_strEntrada, std::to_string(p_lngValor));
  });
  return escrito;
}

std::int16_t clsFicheroIni::intValor(const std::string& p_strEntrada) {
  std::int16_t resultado = 0;
  Ignorando([&] {
    // A number too big for 16 bits gives 0 and does not wrap: "40000" reads as 40000 through
    // lngValor but as 0 here.
    resultado = static_cast<std::int16_t>(ComoEntero(
        strLeerIni(strFichero, strSeccion, p_strEntrada, "0"),
        std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
  });
  return resultado;
}

bool clsFicheroIni::intValor(const std::string& p_strEntrada, std::int16_t p_intValor) {
  bool escrito = false;
  Ignorando([&] {
    escrito = EscribirIni(strFichero, strSeccion, p_strEntrada, std::to_string(p_intValor));
  });
  return escrito;
}

std::string clsFicheroIni::strFicheroZLV() {
  std::string resultado;
  Ignorando([&] { resultado = strUnirRuta(strDirectorioWindows(), "ZLV.INI"); });
  return resultado;
}

// Uses neither strFichero nor strSeccion, so it works the same on whichever object it is called.
bool clsFicheroIni::EscribirZLV(const std::string& p_strSeccion, const std::string& p_strEntrada,
                                const std::string& p_strValor) {
  bool escrito = false;
  Ignorando(
      [&] { escrito = EscribirIni(strFicheroZLV(), p_strSeccion, p_strEntrada, p_strValor); });
  return escrito;
}

std::string clsFicheroIni::strLeerZLV(const std::string& p_strSeccion,
                                      const std::string& p_strEntrada) {
  std::string resultado;
  Ignorando([&] { resultado = strLeerIni(strFicheroZLV(), p_strSeccion, p_strEntrada, ""); });
  return resultado;
}

std::string clsFicheroIni::strDirectorioWindows() { return "/etc"; }

std::shared_ptr<clsFicheroIni> FicheroParametros() {
  return Registrado<clsFicheroIni>(claves::kParametros);
}
std::shared_ptr<clsFicheroIni> FicheroConfiguracion() {
  return Registrado<clsFicheroIni>(claves::kConfiguracion);
}

// Names its section explicitly, so the result does not depend on the strSeccion the shared object
// has at that moment.
std::string ValorParametro(const std::string& clave) {
  return FicheroParametros()->strValorEn(kSeccionParametros, clave);
}

bool EscribirParametro(const std::string& clave, const std::string& valor) {
  return FicheroParametros()->strValorEn(kSeccionParametros, clave, valor);
}

// Goes straight to EscribirPerfil, since EscribirIni would show a box. Describiendo turns a fault
// thrown inside into false and a text in motivo.
bool EscribirParametroSinCaja(const std::string& fichero, const std::string& clave,
                              const std::string& valor, std::string& motivo,
                              Durabilidad durabilidad, std::string* escrito) {
  return Describiendo(motivo, [&] {
    if (!EscribirPerfil(fichero, kSeccionParametros, clave, valor, durabilidad, escrito)) {
      // A plain false from the service carries no cause, so it is raised as ENOENT; otherwise the
      // call would pass for a success.
      throw Fallo::DelSistema(ENOENT);
    }
  });
}

std::string RutaConfiguracion(const std::string& clave) {
  return FicheroConfiguracion()->strFicheroTraducidoEn(kSeccionConfiguracion, clave);
}

}  // namespace tarvo
