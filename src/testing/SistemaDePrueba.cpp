#include "testing/SistemaDePrueba.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tarvo::pruebas {

namespace {

std::string CarpetaDe(const std::string& ruta) {
  const auto barra = ruta.rfind('/');
  if (barra == std::string::npos) return ".";
  return barra == 0 ? "/" : ruta.substr(0, barra);
}

// An operation being described: its name and path, then each field given.
struct Op {
  Operacion o;
  Op(std::string nombre, std::string ruta) {
    o.nombre = std::move(nombre);
    o.ruta = std::move(ruta);
  }
  template <typename T, typename V>
  Op&& Con(T Operacion::*campo, V valor) && {
    o.*campo = static_cast<T>(valor);
    return std::move(*this);
  }
  operator Operacion() && { return std::move(o); }
};

}  // namespace

SistemaDePrueba::SistemaDePrueba() : instalado_(*this) {}
SistemaDePrueba::~SistemaDePrueba() = default;

void SistemaDePrueba::Fallar(std::string nombre, int error, int vez, std::string ruta) {
  reglas_.push_back(Regla{std::move(nombre), std::move(ruta), error, vez, vez == 0});
}

std::function<ssize_t(int, const char*, std::size_t)> SistemaDePrueba::DiscoQueSeLlena() {
  return [primera = true](int fd, const char* datos, std::size_t n) mutable -> ssize_t {
    if (primera) {
      primera = false;
      return ::write(fd, datos, n / 2);
    }
    errno = ENOSPC;
    return -1;
  };
}

int SistemaDePrueba::Fallo(const std::string& nombre, const std::string& ruta) {
  for (Regla& regla : reglas_) {
    if (regla.nombre != nombre) continue;
    if (!regla.ruta.empty() && regla.ruta != ruta && regla.ruta != CarpetaDe(ruta)) continue;
    if (regla.siempre) return regla.error;
    if (regla.vez > 0 && --regla.vez == 0) return regla.error;
  }
  return 0;
}

std::string SistemaDePrueba::RutaDe(int fd) const {
  const auto it = abiertos_.find(fd);
  return it == abiertos_.end() ? std::string() : it->second;
}

long long SistemaDePrueba::Tamano(int fd) const {
  struct stat datos {};
  return ::fstat(fd, &datos) == 0 ? static_cast<long long>(datos.st_size) : -1;
}

Operacion& SistemaDePrueba::Anotar(Operacion operacion) {
  operaciones.push_back(std::move(operacion));
  return operaciones.back();
}

template <typename F>
auto SistemaDePrueba::Hacer(Operacion operacion, F hacer) -> decltype(hacer()) {
  const int error = Fallo(operacion.nombre, operacion.ruta);
  operacion.error = error;
  Anotar(std::move(operacion));
  if (error != 0) {
    errno = error;
    return -1;
  }
  const auto hecho = hacer();
  if (hecho < 0) operaciones.back().error = errno;
  return hecho;
}

int SistemaDePrueba::Abrir(const std::string& ruta, int banderas, mode_t modo) {
  const int fd = Hacer(Op("abrir", ruta).Con(&Operacion::modo, banderas),
                       [&] { return SistemaFicheros::Abrir(ruta, banderas, modo); });
  if (fd >= 0) abiertos_[fd] = ruta;
  return fd;
}

int SistemaDePrueba::CrearTemporal(std::string& plantilla, int banderas) {
  const int fd = Hacer(Op("crear", plantilla),
                       [&] { return SistemaFicheros::CrearTemporal(plantilla, banderas); });
  if (fd >= 0) {
    operaciones.back().ruta = plantilla;
    abiertos_[fd] = plantilla;
  }
  return fd;
}

ssize_t SistemaDePrueba::Leer(int fd, void* datos, std::size_t n) {
  if (const int error = Fallo("leer", RutaDe(fd)); error != 0) {
    errno = error;
    return -1;
  }
  return SistemaFicheros::Leer(fd, datos, n);
}

ssize_t SistemaDePrueba::LeerEn(int fd, void* datos, std::size_t n, off_t desde) {
  if (const int error = Fallo("leer", RutaDe(fd)); error != 0) {
    errno = error;
    return -1;
  }
  return SistemaFicheros::LeerEn(fd, datos, n, desde);
}

ssize_t SistemaDePrueba::Escribir(int fd, const void* datos, std::size_t n) {
  const off_t desde = ::lseek(fd, 0, SEEK_CUR);
  return Hacer(Op("escribir", RutaDe(fd))
                   .Con(&Operacion::desde, desde)
                   .Con(&Operacion::largo, static_cast<long long>(n))
                   .Con(&Operacion::tamano, Tamano(fd)),
               [&]() -> ssize_t {
                 if (escritor) return escritor(fd, static_cast<const char*>(datos), n);
                 return SistemaFicheros::Escribir(fd, datos, n);
               });
}

ssize_t SistemaDePrueba::EscribirEn(int fd, const void* datos, std::size_t n, off_t desde) {
  return Hacer(Op("escribir", RutaDe(fd))
                   .Con(&Operacion::desde, desde)
                   .Con(&Operacion::largo, static_cast<long long>(n))
                   .Con(&Operacion::tamano, Tamano(fd)),
               [&]() -> ssize_t {
                 if (!escritor) return SistemaFicheros::EscribirEn(fd, datos, n, desde);
                 if (::lseek(fd, desde, SEEK_SET) < 0) return -1;
                 return escritor(fd, static_cast<const char*>(datos), n);
               });
}

int SistemaDePrueba::Sincronizar(int fd) {
  return Hacer(Op("sync", RutaDe(fd)), [&] { return SistemaFicheros::Sincronizar(fd); });
}

int SistemaDePrueba::Truncar(int fd, off_t largo) {
  return Hacer(
      Op("truncar", RutaDe(fd)).Con(&Operacion::largo, largo).Con(&Operacion::tamano, Tamano(fd)),
      [&] { return SistemaFicheros::Truncar(fd, largo); });
}

int SistemaDePrueba::Reservar(int fd, int modo, off_t desde, off_t largo) {
  return Hacer(Op("reservar", RutaDe(fd))
                   .Con(&Operacion::desde, desde)
                   .Con(&Operacion::largo, largo)
                   .Con(&Operacion::tamano, Tamano(fd))
                   .Con(&Operacion::modo, modo),
               [&] { return SistemaFicheros::Reservar(fd, modo, desde, largo); });
}

int SistemaDePrueba::CambiarModo(int fd, mode_t modo) {
  return Hacer(Op("modo", RutaDe(fd)), [&] { return SistemaFicheros::CambiarModo(fd, modo); });
}

int SistemaDePrueba::CambiarPropietario(int fd, uid_t uid, gid_t gid) {
  return Hacer(Op("propietario", RutaDe(fd)),
               [&] { return SistemaFicheros::CambiarPropietario(fd, uid, gid); });
}

int SistemaDePrueba::Cerrar(int fd) {
  const std::string ruta = RutaDe(fd);
  abiertos_.erase(fd);
  const int error = Fallo("cerrar", ruta);
  Anotar(Op("cerrar", ruta).Con(&Operacion::error, error));
  // The descriptor goes either way, as close(2) lets it go on any failure.
  const int hecho = SistemaFicheros::Cerrar(fd);
  if (error != 0) {
    errno = error;
    return -1;
  }
  if (hecho < 0) operaciones.back().error = errno;
  return hecho;
}

int SistemaDePrueba::Renombrar(const std::string& de, const std::string& a) {
  if (antes_de_renombrar) antes_de_renombrar(de, a);
  const int hecho = Hacer(Op("renombrar", de).Con(&Operacion::destino, a),
                          [&] { return SistemaFicheros::Renombrar(de, a); });
  if (hecho == 0) {
    for (auto& [fd, ruta] : abiertos_) {
      if (ruta == de) ruta = a;
    }
  }
  return hecho;
}

int SistemaDePrueba::Enlazar(const std::string& de, const std::string& a) {
  return Hacer(Op("enlazar", de).Con(&Operacion::destino, a),
               [&] { return SistemaFicheros::Enlazar(de, a); });
}

int SistemaDePrueba::Borrar(const std::string& ruta) {
  return Hacer(Op("borrar", ruta), [&] { return SistemaFicheros::Borrar(ruta); });
}

int SistemaDePrueba::SincronizarCarpeta(const std::string& carpeta) {
  return Hacer(Op("sync-carpeta", carpeta),
               [&] { return SistemaFicheros::SincronizarCarpeta(carpeta); });
}

std::vector<std::string> SistemaDePrueba::Pasos(const std::vector<std::string>& nombres) const {
  // What each temporary file became: the destination of its rename.
  std::map<std::string, std::string> final;
  for (const Operacion& o : operaciones) {
    if (o.nombre == "renombrar" && o.error == 0) final[o.ruta] = o.destino;
  }
  std::vector<std::string> pasos;
  for (const Operacion& o : operaciones) {
    bool buscado = false;
    for (const std::string& n : nombres) buscado = buscado || n == o.nombre;
    if (!buscado) continue;
    std::string ruta = o.destino.empty() ? o.ruta : o.destino;
    if (auto it = final.find(ruta); it != final.end()) ruta = it->second;
    pasos.push_back(o.nombre + " " + ruta);
  }
  return pasos;
}

}  // namespace tarvo::pruebas
