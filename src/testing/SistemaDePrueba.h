// A file system for tests: the real one, installed in place of the
// program's (SistemaFicheros) for the object's life, that makes any of its
// operations fail on demand and records, in order, every operation that
// changes the disk, so that a test can check the order a write keeps.
#pragma once

#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/SistemaFicheros.h"

namespace tarvo::pruebas {

// One operation that changed the disk (or tried to: `error` says).
struct Operacion {
  std::string nombre;     // crear, abrir, escribir, sync, truncar, reservar, modo, propietario,
                          // cerrar, renombrar, enlazar, borrar, sync-carpeta
  std::string ruta;       // the file or folder (a descriptor's: the path it was opened as)
  std::string destino;    // of renombrar and enlazar
  long long desde = 0;    // escribir, reservar: where it begins
  long long largo = 0;    // escribir, reservar: how many bytes; truncar: the new length
  long long tamano = -1;  // escribir, truncar, reservar: the file's size before it
  int modo = 0;           // abrir: its flags; reservar: fallocate's mode
  int error = 0;          // 0: done; else the errno it failed with
};

class SistemaDePrueba : public SistemaFicheros {
 public:
  SistemaDePrueba();  // installed from here on
  ~SistemaDePrueba() override;

  // From now on the `vez`-th call (1: the next one; 0: every one) of the
  // operation `nombre` (as Operacion names them, or "leer") fails with
  // `error`; only on `ruta` when given: the file itself, or any file of
  // that folder.
  void Fallar(std::string nombre, int error, int vez = 0, std::string ruta = "");
  // No temporary file can be made in `carpeta` (anywhere when empty), as in
  // a folder that the runner may not write, even when the runner is root.
  void SinTemporales(std::string carpeta = "", int error = EACCES) {
    Fallar("crear", error, 0, std::move(carpeta));
  }
  // Writes go through this function in place of the system's write.
  std::function<ssize_t(int fd, const char* datos, std::size_t n)> escritor;
  // Called before each rename, with its two paths (another process acting
  // at that moment).
  std::function<void(const std::string& de, const std::string& a)> antes_de_renombrar;

  // A writer for a disk that fills up: the first write puts down half its
  // bytes, every later one fails with ENOSPC.
  static std::function<ssize_t(int, const char*, std::size_t)> DiscoQueSeLlena();

  // Everything recorded, in order.
  std::vector<Operacion> operaciones;
  // The operations named in `nombres`, as "<nombre> <ruta>" (a rename or a
  // link: "<nombre> <destino>"), each temporary file named as the file it
  // was renamed into.
  std::vector<std::string> Pasos(const std::vector<std::string>& nombres) const;

  int Abrir(const std::string& ruta, int banderas, mode_t modo) override;
  int CrearTemporal(std::string& plantilla, int banderas) override;
  ssize_t Leer(int fd, void* datos, std::size_t n) override;
  ssize_t LeerEn(int fd, void* datos, std::size_t n, off_t desde) override;  // as "leer"
  ssize_t Escribir(int fd, const void* datos, std::size_t n) override;
  ssize_t EscribirEn(int fd, const void* datos, std::size_t n, off_t desde) override;
  int Sincronizar(int fd) override;
  int Truncar(int fd, off_t largo) override;
  int Reservar(int fd, int modo, off_t desde, off_t largo) override;
  int CambiarModo(int fd, mode_t modo) override;
  int CambiarPropietario(int fd, uid_t uid, gid_t gid) override;
  int Cerrar(int fd) override;
  int Renombrar(const std::string& de, const std::string& a) override;
  int Enlazar(const std::string& de, const std::string& a) override;
  int Borrar(const std::string& ruta) override;
  int SincronizarCarpeta(const std::string& carpeta) override;

 private:
  struct Regla {
    std::string nombre;
    std::string ruta;
    int error;
    int vez;  // calls left before the one that fails; 0 for every call
    bool siempre;
  };
  // The errno the operation fails with now, or 0.
  int Fallo(const std::string& nombre, const std::string& ruta);
  std::string RutaDe(int fd) const;
  long long Tamano(int fd) const;
  Operacion& Anotar(Operacion operacion);
  // Records `operacion`, then fails it when a rule says so (-1, errno set),
  // or runs `hacer`.
  template <typename F>
  auto Hacer(Operacion operacion, F hacer) -> decltype(hacer());

  std::vector<Regla> reglas_;
  std::map<int, std::string> abiertos_;  // descriptor: path
  SistemaInstalado instalado_;
};

}  // namespace tarvo::pruebas
