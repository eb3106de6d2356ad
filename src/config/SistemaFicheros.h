// The file-system operations through which the program writes the files a
// caller keeps (the parameter file, the result, the backups) and reads the
// profile files: one object, replaceable as a whole, in the manner of an
// operating-system environment. The default one calls the system; a test
// installs its own (SistemaInstalado) to make an operation fail on demand or
// to record the order of the operations that reach the disk.
//
// Every operation behaves as the system call it is named after: -1 (or a
// negative count) with errno set on failure. Reads of other files (the
// balance, the databases) and looks at a path (stat) go to the system
// directly: they change nothing on the disk.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace tarvo {

class SistemaFicheros {
 public:
  SistemaFicheros() = default;
  virtual ~SistemaFicheros() = default;
  SistemaFicheros(const SistemaFicheros&) = delete;
  SistemaFicheros& operator=(const SistemaFicheros&) = delete;

  virtual int Abrir(const std::string& ruta, int banderas, mode_t modo);  // open(2)
  // mkostemp(3): makes and opens a new file of `plantilla`, whose last six
  // characters ("XXXXXX") become the name's.
  virtual int CrearTemporal(std::string& plantilla, int banderas);
  virtual ssize_t Leer(int fd, void* datos, std::size_t n);                           // read(2)
  virtual ssize_t LeerEn(int fd, void* datos, std::size_t n, off_t desde);            // pread(2)
  virtual ssize_t Escribir(int fd, const void* datos, std::size_t n);                 // write(2)
  virtual ssize_t EscribirEn(int fd, const void* datos, std::size_t n, off_t desde);  // pwrite(2)
  virtual int Sincronizar(int fd);                                                    // fsync(2)
  virtual int Truncar(int fd, off_t largo);  // ftruncate(2)
  // fallocate(2); where the file system has none, -1 with EOPNOTSUPP.
  virtual int Reservar(int fd, int modo, off_t desde, off_t largo);
  virtual int CambiarModo(int fd, mode_t modo);                        // fchmod(2)
  virtual int CambiarPropietario(int fd, uid_t uid, gid_t gid);        // fchown(2)
  virtual int Cerrar(int fd);                                          // close(2)
  virtual int Renombrar(const std::string& de, const std::string& a);  // rename(2)
  virtual int Enlazar(const std::string& de, const std::string& a);    // link(2)
  virtual int Borrar(const std::string& ruta);                         // unlink(2)
  // Makes the entries of a folder durable (the folder opened, synced and
  // closed).
  virtual int SincronizarCarpeta(const std::string& carpeta);

  // The object every write of the program goes through: the system itself
  // unless a test installed another.
  static SistemaFicheros& Actual();
};

// Installs `sistema` as SistemaFicheros::Actual() for as long as this object
// lives, then puts back the one before.
class SistemaInstalado {
 public:
  explicit SistemaInstalado(SistemaFicheros& sistema);
  ~SistemaInstalado();
  SistemaInstalado(const SistemaInstalado&) = delete;
  SistemaInstalado& operator=(const SistemaInstalado&) = delete;

 private:
  SistemaFicheros* anterior_;
};

}  // namespace tarvo
