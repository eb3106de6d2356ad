// clsFicheroIni: typed access to one profile (INI) file, its path and a current
// section. Two live in the registry: "FPAR" on the parameter file and "FINI"
// on the configuration file. Every read and write goes to the file at once
// through the profile service (Perfil.h); the object caches nothing (a caller
// that takes many keys at one moment hands in one read of the file).
//
// Values that name files may begin with a path token, "($APP.PATH)" (the
// program's directory), "($WINDIR)" (the system configuration directory) or
// "($USER.STATE)" (the running user's own state folder, CarpetaEstadoUsuario
// in Rutas.h), in any letter case; strFicheroTraducido replaces it. Paths
// keep their case.
//
// On failure: a fault of a read shows an information box with its
// description and reads ""; a fault of a write shows an information box
// titled "Zelveria" and writes nothing; a write into a
// directory that does not exist fails silently. Writers return whether the
// value was written. Other faults of the typed accessors are ignored: a read
// gives its type's empty value ("", false, 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "config/FicheroAtomico.h"
#include "core/Coleccion.h"

namespace tarvo {

class PerfilLeido;

class clsFicheroIni final : public Objeto {
 public:
  clsFicheroIni() = default;
  clsFicheroIni(const clsFicheroIni&) = delete;
  clsFicheroIni& operator=(const clsFicheroIni&) = delete;

  std::string strFichero;  // path of the file
  std::string strSeccion;  // section the accessors read and write

  // The key's value with a leading path token replaced; trimmed. Read whole
  // up to the system's path limit, as strRutaEn.
  std::string strFicheroTraducido(const std::string& p_strEntrada);

  // A key that names a file, as written (no token), trimmed: read whole up to
  // the system's path limit (kLargoMaximoRuta), never cut to 255 characters,
  // so that a long path is never taken for a shorter one that names another
  // file. A value that reaches the limit comes back at the limit, which no
  // system call accepts as a path.
  std::string strRutaEn(const std::string& p_strSeccion, const std::string& p_strEntrada);

  // The key's value, trimmed and cut to 255 characters; "" when absent.
  std::string strValor(const std::string& p_strEntrada);
  bool strValor(const std::string& p_strEntrada, const std::string& p_strValor);
  // As the write above, for a value that a later run writes again anyway:
  // the new text is on the disk before it replaces the file, but which of
  // the two a power cut leaves is not waited for (its folder is not synced).
  bool strValorAtomico(const std::string& p_strEntrada, const std::string& p_strValor);

  // The same reads and writes in a named section, in one call; the current
  // section stays as it was.
  std::string strValorEn(const std::string& p_strSeccion, const std::string& p_strEntrada);
  bool strValorEn(const std::string& p_strSeccion, const std::string& p_strEntrada,
                  const std::string& p_strValor);
  std::string strFicheroTraducidoEn(const std::string& p_strSeccion,
                                    const std::string& p_strEntrada);

  // The same reads from one read of the file (`p_leido`, a PerfilLeido of
  // strFichero), for a caller that takes many keys of it at one moment.
  std::string strValorEn(const PerfilLeido& p_leido, const std::string& p_strSeccion,
                         const std::string& p_strEntrada);
  std::string strRutaEn(const PerfilLeido& p_leido, const std::string& p_strSeccion,
                        const std::string& p_strEntrada);
  std::string strFicheroTraducidoEn(const PerfilLeido& p_leido, const std::string& p_strSeccion,
                                    const std::string& p_strEntrada);

  // True exactly when the value is "S"; written as "S" or "N".
  bool booValor(const std::string& p_strEntrada);
  bool booValor(const std::string& p_strEntrada, bool p_booValor);

  // The value as a whole number (blanks around it and a sign allowed); 0 when
  // absent, not a whole number or out of range. Written in decimal.
  std::int32_t lngValor(const std::string& p_strEntrada);
  bool lngValor(const std::string& p_strEntrada, std::int32_t p_lngValor);
  std::int16_t intValor(const std::string& p_strEntrada);
  bool intValor(const std::string& p_strEntrada, std::int16_t p_intValor);

  // The shared file ZLV.INI of the system configuration directory.
  std::string strFicheroZLV();
  bool EscribirZLV(const std::string& p_strSeccion, const std::string& p_strEntrada,
                   const std::string& p_strValor);
  std::string strLeerZLV(const std::string& p_strSeccion, const std::string& p_strEntrada);

  // The system configuration directory, "/etc".
  std::string strDirectorioWindows();

 private:
  std::string strLeerIni(const std::string& p_strFichero, const std::string& p_strSeccion,
                         const std::string& p_strEntrada, const std::string& p_strDefecto,
                         std::size_t p_largo = 255, const PerfilLeido* p_leido = nullptr);
  std::string strRutaEn(const PerfilLeido* p_leido, const std::string& p_strSeccion,
                        const std::string& p_strEntrada);
  std::string strFicheroTraducidoEn(const PerfilLeido* p_leido, const std::string& p_strSeccion,
                                    const std::string& p_strEntrada);
  bool EscribirIni(const std::string& p_strFichero, const std::string& p_strSeccion,
                   const std::string& p_strEntrada, const std::string& p_strValor,
                   Durabilidad p_durabilidad = Durabilidad::Duradera);
  std::string strTraducirRuta(const std::string& p_strValor, const std::string& p_strToken,
                              const std::string& p_strDirectorio);
};

// The two registered files ("FPAR", "FINI"), as Registrado gives them.
std::shared_ptr<clsFicheroIni> FicheroParametros();
std::shared_ptr<clsFicheroIni> FicheroConfiguracion();

// A key of the parameter file's [PARAMETROS] section, read or written as the
// profile service does (trimmed, "" when absent; true when written).
std::string ValorParametro(const std::string& clave);
bool EscribirParametro(const std::string& clave, const std::string& valor);
// Writes a key of [PARAMETROS] in the parameter file `fichero` without a box
// of its own, for a caller that says the failure itself: false, with the
// system's description in `motivo` (a folder that went away is a file not
// found). With `escrito`, the file's text as the write leaves it.
bool EscribirParametroSinCaja(const std::string& fichero, const std::string& clave,
                              const std::string& valor, std::string& motivo,
                              Durabilidad durabilidad = Durabilidad::Duradera,
                              std::string* escrito = nullptr);
// A file key of the configuration file's [CONFIGURACION] section, its path
// token translated.
std::string RutaConfiguracion(const std::string& clave);

}  // namespace tarvo
