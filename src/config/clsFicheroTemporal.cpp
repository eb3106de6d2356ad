#include "config/clsFicheroTemporal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "config/FuncionesBasicas.h"
#include "core/Atrapar.h"

namespace tarvo {

namespace {

std::string Nombre(const std::string& directorio, std::string_view prefijo, unsigned numero) {
  char digitos[8];
  std::snprintf(digitos, sizeof digitos, "%04X", numero & 0xFFFFu);
  std::string nombre = directorio;
  if (nombre.back() != '/') nombre.push_back('/');
  nombre.append(prefijo.substr(0, 3)).append(digitos).append(".TMP");
  return nombre;
}

}  // namespace

std::string NombreFicheroTemporal(const std::string& directorio, std::string_view prefijo,
                                  std::uint16_t indice) {
  if (directorio.empty()) throw Fallo::ArgumentoNoValido();
  if (indice != 0) return Nombre(directorio, prefijo, indice);
  // Start from a random number so that runs do not all walk the same names.
  unsigned numero = std::random_device{}() & 0xFFFFu;
  for (unsigned intento = 0; intento <= 0xFFFFu; ++intento, ++numero) {
    if ((numero & 0xFFFFu) == 0) continue;  // 0000 stands for "pick one"
    std::string nombre = Nombre(directorio, prefijo, numero);
    int fd = ::open(nombre.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return nombre;
    }
    if (errno != EEXIST) throw Fallo::DelSistema(errno);
  }
  throw Fallo::DelSistema(EEXIST);
}

void clsFicheroTemporal::Reiniciar() {
  strNF_Temporal_.clear();
  booCreado_ = false;
}

std::string clsFicheroTemporal::strCrear(std::string_view p_strPath, std::string_view p_strPrefijo,
                                         std::int16_t p_intIndice) {
  std::string nombre;
  Ignorando([&] {
    if (booCreado_) Reiniciar();
    if (booVacio(strPath)) {
      strPath = booVacio(p_strPath) ? strDirectorioTemporal() : std::string(p_strPath);
    }
    std::string hecho =
        NombreFicheroTemporal(strPath, p_strPrefijo, static_cast<std::uint16_t>(p_intIndice));
    strNF_Temporal_ = hecho;
    booCreado_ = true;
    nombre = std::move(hecho);
  });
  return nombre;
}

bool clsFicheroTemporal::booReCrear() {
  if (!booCreado_) return false;
  int fd = ::open(strNF_Temporal_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void clsFicheroTemporal::Borrar() {
  if (!booCreado_) return;
  ::unlink(strNF_Temporal_.c_str());
  Reiniciar();
}

}  // namespace tarvo
