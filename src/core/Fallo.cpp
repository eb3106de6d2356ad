#include "core/Fallo.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "core/Bilingue.h"

namespace tarvo {

Fallo::Fallo(long numero, std::string descripcion)
    : numero_(numero), descripcion_(std::move(descripcion)) {}

// The runtime faults in both languages; the Castilian ones are the texts a
// Zelveria user already knows, word for word.
Fallo Fallo::ArgumentoNoValido() {
  return Fallo(5, Traducir({"Llamada a procedimiento o argumento no válidos",
                            "Prozedura-dei edo argumentu baliogabea"}));
}
Fallo Fallo::Desbordamiento() { return Fallo(6, Traducir({"Desbordamiento", "Gainezkatzea"})); }
Fallo Fallo::MemoriaInsuficiente() {
  return Fallo(7, Traducir({"Memoria insuficiente", "Ez dago memoria nahikorik"}));
}
Fallo Fallo::SubindiceFuera() {
  return Fallo(9, Traducir({"Subíndice fuera del intervalo", "Azpiindizea tartetik kanpo dago"}));
}
Fallo Fallo::DivisionPorCero() {
  return Fallo(11, Traducir({"División por cero", "Zeroz zatitzea"}));
}
Fallo Fallo::TiposNoCoinciden() {
  return Fallo(13, Traducir({"No coinciden los tipos", "Motak ez datoz bat"}));
}
Fallo Fallo::SinObjeto() {
  return Fallo(91, Traducir({"Variable de objeto o bloque With no establecido",
                             "Objektu-aldagaia edo With blokea ezarri gabe dago"}));
}
Fallo Fallo::NullNoValido() {
  return Fallo(94, Traducir({"Uso no válido de Null", "Null-en erabilera baliogabea"}));
}
Fallo Fallo::NoAdmitePropiedad() {
  return Fallo(438, Traducir({"El objeto no admite esta propiedad o método",
                              "Objektuak ez du propietate edo metodo hau onartzen"}));
}
Fallo Fallo::Interno(const std::string& detalle) {
  std::string texto = Traducir({"Error interno", "Barne-errorea"});
  if (!detalle.empty()) texto += ": " + detalle;
  return Fallo(51, std::move(texto));
}
Fallo Fallo::ClaveDuplicada() {
  return Fallo(457, Traducir({"Esta clave ya está asociada a un elemento de esta colección",
                              "Gako hori bilduma honetako elementu bati lotuta dago jada"}));
}

namespace {

struct TextoSistema {
  int error;
  long numero;
  Bilingue texto;
};

// The runtime numbers follow the file errors of the platform the users know:
// 53 file not found, 70 permission denied, 61 disk full, 75 path access, ...
constexpr TextoSistema kTextos[] = {
    {ENOENT, 53, {"No se ha encontrado el archivo", "Ez da fitxategia aurkitu"}},
    {ENOTDIR, 76, {"No se ha encontrado la ruta de acceso", "Ez da bidea aurkitu"}},
    {EACCES, 70, {"Permiso denegado", "Baimena ukatu da"}},
    {EPERM, 70, {"Permiso denegado", "Baimena ukatu da"}},
    {ENOSPC, 61, {"No queda espacio en el disco", "Ez dago lekurik diskoan"}},
    {EDQUOT, 61, {"No queda espacio en el disco", "Ez dago lekurik diskoan"}},
    {EISDIR,
     75,
     {"Error de acceso a la ruta o el archivo: es un directorio",
      "Errorea bidea edo fitxategia atzitzean: direktorio bat da"}},
    {EROFS,
     75,
     {"Error de acceso a la ruta o el archivo: sistema de archivos de solo lectura",
      "Errorea bidea edo fitxategia atzitzean: irakurtzeko soilik den fitxategi-sistema"}},
    {EEXIST, 58, {"El archivo ya existe", "Fitxategia badago lehendik"}},
    {EMFILE, 67, {"Demasiados archivos", "Fitxategi gehiegi"}},
    {ENFILE, 67, {"Demasiados archivos", "Fitxategi gehiegi"}},
    {ENAMETOOLONG, 52, {"Nombre de archivo demasiado largo", "Fitxategi-izen luzeegia"}},
    {EBADF,
     52,
     {"Descriptor de archivo incorrecto (el fichero está cerrado)",
      "Fitxategi-deskriptore okerra (fitxategia itxita dago)"}},
    {EPIPE,
     57,
     {"Tubería rota: quien leía la salida ya no la lee",
      "Hodi hautsia: irteera irakurtzen zuenak ez du gehiago irakurtzen"}},
    {EIO, 57, {"Error de E/S en el dispositivo", "S/I errorea gailuan"}},
    {EFBIG, 61, {"El archivo es demasiado grande", "Fitxategia handiegia da"}},
    {ELOOP,
     75,
     {"Error de acceso a la ruta o el archivo: demasiados vínculos simbólicos",
      "Errorea bidea edo fitxategia atzitzean: esteka sinboliko gehiegi"}},
    {EBUSY,
     70,
     {"Permiso denegado: el recurso está ocupado", "Baimena ukatu da: baliabidea okupatuta dago"}},
    {ENXIO,
     75,
     {"Error de acceso a la ruta o el archivo: no hay dispositivo",
      "Errorea bidea edo fitxategia atzitzean: ez dago gailurik"}},
    {ETXTBSY,
     70,
     {"Permiso denegado: el archivo está en uso",
      "Baimena ukatu da: fitxategia erabiltzen ari dira"}},
};

}  // namespace

std::string DescripcionSistema(int error_numero) {
  for (const auto& t : kTextos) {
    if (t.error == error_numero) return Traducir(t.texto);
  }
  return std::strerror(error_numero);
}

Fallo Fallo::DelSistema(int error_numero) {
  for (const auto& t : kTextos) {
    if (t.error == error_numero) return Fallo(t.numero, Traducir(t.texto));
  }
  return Fallo(57, std::strerror(error_numero));
}

}  // namespace tarvo
