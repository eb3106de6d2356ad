#include "db/BaseDatos.h"

#include <fcntl.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "core/Bilingue.h"
#include "core/Fallo.h"
#include "core/Texto.h"

namespace tarvo::db {

// ---------------------------------------------------------------------------
// Field values

ValorCampo ValorCampo::DeEntero(std::int64_t v) {
  ValorCampo c;
  c.tipo_ = Tipo::Entero;
  c.entero_ = v;
  return c;
}

ValorCampo ValorCampo::DeReal(double v) {
  ValorCampo c;
  c.tipo_ = Tipo::Real;
  c.real_ = v;
  return c;
}

ValorCampo ValorCampo::DeTexto(std::string v) {
  ValorCampo c;
  c.tipo_ = Tipo::Texto;
  c.texto_ = std::move(v);
  return c;
}

std::string ValorCampo::Texto() const {
  switch (tipo_) {
    case Tipo::Nulo:
      throw Fallo::NullNoValido();
    case Tipo::Entero:
      return std::to_string(entero_);
    case Tipo::Real: {
      // Plain decimal, the shortest text that reads back as the same number.
      char buf[400];
      auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, real_, std::chars_format::fixed);
      if (ec != std::errc()) throw Fallo::Desbordamiento();
      return std::string(buf, fin);
    }
    case Tipo::Texto:
      return texto_;
  }
  return {};
}

namespace {

std::int32_t EnRango(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    throw Fallo::Desbordamiento();
  return static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t ValorCampo::Entero32() const {
  switch (tipo_) {
    case Tipo::Nulo:
      throw Fallo::NullNoValido();
    case Tipo::Entero:
      return EnRango(entero_);
    case Tipo::Real: {
      if (!std::isfinite(real_) || std::fabs(real_) > 3e9) throw Fallo::Desbordamiento();
      return EnRango(static_cast<std::int64_t>(std::nearbyint(real_)));
    }
    case Tipo::Texto: {
      const std::string_view cifras = Recortado(texto_);
      if (cifras.empty()) throw Fallo::TiposNoCoinciden();
      const char* p = cifras.data();
      const char* q = cifras.data() + cifras.size();
      // One sign at most: from_chars would read the "-5" of "+-5".
      if (*p == '+' && ++p < q && *p == '-') throw Fallo::TiposNoCoinciden();
      std::int64_t v = 0;
      auto [resto, ec] = std::from_chars(p, q, v);
      if (ec == std::errc::result_out_of_range) throw Fallo::Desbordamiento();
      if (ec != std::errc() || resto != q) throw Fallo::TiposNoCoinciden();
      return EnRango(v);
    }
  }
  return 0;
}

namespace {

// ---------------------------------------------------------------------------
// Faults

constexpr long kClaveDuplicada = 3022;

Fallo NoEncontrado() {
  return Fallo(3265, Traducir({"Elemento no encontrado en esta colección.",
                               "Ez da elementua aurkitu bilduma honetan."}));
}
Fallo Cerrado() {
  return Fallo(3420, Traducir({"El objeto no es válido o ya no está definido.",
                               "Objektua ez da baliozkoa edo ez dago definituta jada."}));
}
Fallo SinRegistroActivo() {
  return Fallo(3021, Traducir({"No hay un registro activo.", "Ez dago erregistro aktiborik."}));
}

long NumeroDe(int codigo_extendido) {
  switch (codigo_extendido) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
      return kClaveDuplicada;
    default:
      return codigo_extendido;
  }
}

// Busy or locked: another connection held the file past the busy wait (or,
// for the whole-file lock, at all).
bool Bloqueada(int codigo) {
  const int primario = codigo & 0xff;
  return primario == SQLITE_BUSY || primario == SQLITE_LOCKED;
}

// A database another program holds, said in the run's language instead of
// SQLite's "database is locked", naming the file. The number stays SQLite's,
// so a caller can still tell the case.
Fallo FalloBloqueada(int codigo, const std::string& ruta) {
  return Fallo(NumeroDe(codigo),
               Traducir({"la base de datos '", "'"}) + ruta +
                   Traducir({"' está bloqueada por otro programa; inténtelo de nuevo más tarde",
                             "' datu-basea beste programa batek blokeatuta dauka; saiatu berriro "
                             "geroago"}));
}

// A path as the user would write it, without "." or ".." segments.
std::string Normal(const std::string& ruta) {
  return std::filesystem::path(ruta).lexically_normal().string();
}

// What SQLite's result code means, in the run's language, for the user (the
// engine's own text is English): by the primary code, and for a plain error
// by the engine's text, whose names (a table, a column, a key) are kept.
std::string DescripcionSqlite(int codigo, const char* motor) {
  const std::string texto = motor != nullptr ? motor : "";
  auto tras = [&](std::string_view prefijo) -> std::optional<std::string> {
    if (!texto.starts_with(prefijo)) return std::nullopt;
    return texto.substr(prefijo.size());
  };
  switch (codigo & 0xff) {
    case SQLITE_CANTOPEN:
      return Traducir({"no se puede abrir el fichero de la base de datos",
                       "ezin da datu-basearen fitxategia ireki"});
    case SQLITE_CORRUPT:
      return Traducir({"el fichero de la base de datos está dañado",
                       "datu-basearen fitxategia hondatuta dago"});
    case SQLITE_NOTADB:
      return Traducir({"el fichero no es una base de datos", "fitxategia ez da datu-base bat"});
    case SQLITE_IOERR:
      return Traducir({"error de E/S en el disco al leer o escribir la base de datos",
                       "S/I errorea diskoan datu-basea irakurtzean edo idaztean"});
    case SQLITE_READONLY:
      return Traducir({"no se puede escribir en la base de datos: es de solo lectura",
                       "ezin da datu-basean idatzi: irakurtzeko soilik da"});
    case SQLITE_FULL:
      return Traducir({"no queda espacio en el disco para la base de datos",
                       "ez dago lekurik diskoan datu-baserako"});
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return DescripcionSistema(EACCES);
    case SQLITE_NOMEM:
      return Fallo::MemoriaInsuficiente().Descripcion();
    case SQLITE_TOOBIG:
      return Traducir({"el texto o el dato es demasiado grande para la base de datos",
                       "testua edo datua handiegia da datu-baserako"});
    case SQLITE_CONSTRAINT:
      if (auto campos = tras("UNIQUE constraint failed: ")) {
        return Traducir({"ya hay un registro con el mismo valor en ",
                         "badago balio bera duen erregistro bat hemen: "}) +
               *campos;
      }
      if (auto campo = tras("NOT NULL constraint failed: ")) {
        return Traducir(
                   {"falta un valor obligatorio en ", "derrigorrezko balio bat falta da hemen: "}) +
               *campo;
      }
      return Traducir({"la base de datos no admite el dato", "datu-baseak ez du datua onartzen"});
    case SQLITE_ERROR:
      if (auto tabla = tras("no such table: ")) {
        return Traducir({"no existe la tabla ", "ez dago taula hau: "}) + *tabla;
      }
      if (auto columna = tras("no such column: ")) {
        return Traducir({"no existe la columna ", "ez dago zutabe hau: "}) + *columna;
      }
      if (texto.starts_with("near ") && texto.ends_with(": syntax error")) {
        return Traducir({"error de sintaxis en la instrucción SQL, cerca de ",
                         "sintaxi-errorea SQL aginduan, hemen: "}) +
               texto.substr(5, texto.size() - 5 - std::string_view(": syntax error").size());
      }
      break;
    default:
      break;
  }
  return Traducir({"error de la base de datos número ", "datu-basearen errore-zenbakia: "}) +
         std::to_string(codigo);
}

// The system's error of the last read of a database file that failed since
// the statement in hand began (0 when none). SQLite says some of them as a
// damaged file ("database disk image is malformed": it reads on as if the
// page were there), which the file is not; the fault says what happened.
thread_local int g_error_lectura = 0;

// What the system did, when a fault comes from it: a read or a write that
// failed, a full disk. 0 when the fault is the database's own.
int ErrorDelSistema(sqlite3* db, int codigo) {
  const int primario = codigo & 0xff;
  const int lectura = std::exchange(g_error_lectura, 0);
  if (lectura != 0 &&
      (primario == SQLITE_IOERR || primario == SQLITE_CORRUPT || primario == SQLITE_NOTADB))
    return lectura;
  if (primario == SQLITE_FULL) return ENOSPC;
  if (primario == SQLITE_IOERR && codigo != SQLITE_IOERR_NOMEM) {
    const int sistema = db != nullptr ? sqlite3_system_errno(db) : 0;
    return sistema != 0 ? sistema : EIO;
  }
  return 0;
}

// A fault the system caused, in the run's language, naming the file: "No
// queda espacio en el disco: /var/lib/tarvo/TARVO_ESCRITURA.db".
Fallo FalloDelSistema(int codigo, int sistema, const std::string& ruta) {
  return Fallo(NumeroDe(codigo),
               DescripcionSistema(sistema) + (ruta.empty() ? "" : ": " + Normal(ruta)));
}

Fallo FalloDe(sqlite3* db) {
  const int codigo = sqlite3_extended_errcode(db);
  const char* ruta = sqlite3_db_filename(db, "main");
  if (Bloqueada(codigo)) return FalloBloqueada(codigo, ruta != nullptr ? ruta : "");
  if (const int sistema = ErrorDelSistema(db, codigo); sistema != 0)
    return FalloDelSistema(codigo, sistema, ruta != nullptr ? ruta : "");
  return Fallo(NumeroDe(codigo), DescripcionSqlite(codigo, sqlite3_errmsg(db)));
}

// An open failure names the file: the box the user sees says which database.
Fallo FalloAlAbrir(int codigo, const char* mensaje, const std::string& ruta,
                   sqlite3* db = nullptr) {
  if (Bloqueada(codigo)) return FalloBloqueada(codigo, ruta);
  if (const int sistema = ErrorDelSistema(db, codigo); sistema != 0)
    return FalloDelSistema(codigo, sistema, ruta);
  return Fallo(NumeroDe(codigo), DescripcionSqlite(codigo, mensaje) + ": " + Normal(ruta));
}

// The program's databases are opened through a thin layer over the system's
// own file access (SQLite's default VFS), which notes the system's error of
// a read that fails (g_error_lectura) and otherwise passes every call on.
struct FicheroVigilado {
  sqlite3_file base;
  sqlite3_file* real;  // the default VFS's file, in the memory after this one
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FicheroVigilado*>(f)->real; }

sqlite3_vfs* VfsDelSistema() {
  static sqlite3_vfs* const vfs = sqlite3_vfs_find(nullptr);
  return vfs;
}

int Cerrar(sqlite3_file* f) {
  sqlite3_file* r = Real(f);
  const int rc = r->pMethods != nullptr ? r->pMethods->xClose(r) : SQLITE_OK;
  f->pMethods = nullptr;
  return rc;
}
int Leer(sqlite3_file* f, void* datos, int n, sqlite3_int64 desde) {
  sqlite3_file* r = Real(f);
  const int rc = r->pMethods->xRead(r, datos, n, desde);
  if ((rc & 0xff) == SQLITE_IOERR && rc != SQLITE_IOERR_SHORT_READ && rc != SQLITE_IOERR_NOMEM) {
    g_error_lectura = errno != 0 ? errno : EIO;
  }
  return rc;
}
int Escribir(sqlite3_file* f, const void* datos, int n, sqlite3_int64 desde) {
  return Real(f)->pMethods->xWrite(Real(f), datos, n, desde);
}
int Truncar(sqlite3_file* f, sqlite3_int64 tamano) {
  return Real(f)->pMethods->xTruncate(Real(f), tamano);
}
int Sincronizar(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int Tamano(sqlite3_file* f, sqlite3_int64* tamano) {
  return Real(f)->pMethods->xFileSize(Real(f), tamano);
}
int Bloquear(sqlite3_file* f, int nivel) { return Real(f)->pMethods->xLock(Real(f), nivel); }
int Desbloquear(sqlite3_file* f, int nivel) { return Real(f)->pMethods->xUnlock(Real(f), nivel); }
int ReservadoPorOtro(sqlite3_file* f, int* reservado) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), reservado);
}
int ControlFichero(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int TamanoSector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Caracteristicas(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int MapaCompartido(sqlite3_file* f, int region, int tamano, int ampliar, void volatile** mapa) {
  sqlite3_file* r = Real(f);
  if (r->pMethods->iVersion < 2) return SQLITE_IOERR;
  return r->pMethods->xShmMap(r, region, tamano, ampliar, mapa);
}
int BloqueoCompartido(sqlite3_file* f, int desde, int n, int flags) {
  sqlite3_file* r = Real(f);
  if (r->pMethods->iVersion < 2) return SQLITE_IOERR;
  return r->pMethods->xShmLock(r, desde, n, flags);
}
void BarreraCompartida(sqlite3_file* f) {
  sqlite3_file* r = Real(f);
  if (r->pMethods->iVersion >= 2) r->pMethods->xShmBarrier(r);
}
int SoltarCompartido(sqlite3_file* f, int borrar) {
  sqlite3_file* r = Real(f);
  if (r->pMethods->iVersion < 2) return SQLITE_OK;
  return r->pMethods->xShmUnmap(r, borrar);
}
int Traer(sqlite3_file* f, sqlite3_int64 desde, int n, void** p) {
  sqlite3_file* r = Real(f);
  *p = nullptr;
  if (r->pMethods->iVersion < 3) return SQLITE_OK;
  return r->pMethods->xFetch(r, desde, n, p);
}
int Devolver(sqlite3_file* f, sqlite3_int64 desde, void* p) {
  sqlite3_file* r = Real(f);
  if (r->pMethods->iVersion < 3) return SQLITE_OK;
  return r->pMethods->xUnfetch(r, desde, p);
}

const sqlite3_io_methods kMetodosVigilados = {3,
                                              Cerrar,
                                              Leer,
                                              Escribir,
                                              Truncar,
                                              Sincronizar,
                                              Tamano,
                                              Bloquear,
                                              Desbloquear,
                                              ReservadoPorOtro,
                                              ControlFichero,
                                              TamanoSector,
                                              Caracteristicas,
                                              MapaCompartido,
                                              BloqueoCompartido,
                                              BarreraCompartida,
                                              SoltarCompartido,
                                              Traer,
                                              Devolver};

int AbrirVigilado(sqlite3_vfs*, const char* nombre, sqlite3_file* f, int flags, int* salida) {
  auto* vigilado = reinterpret_cast<FicheroVigilado*>(f);
  vigilado->real = reinterpret_cast<sqlite3_file*>(vigilado + 1);
  vigilado->real->pMethods = nullptr;
  const int rc = VfsDelSistema()->xOpen(VfsDelSistema(), nombre, vigilado->real, flags, salida);
  // Closed through this layer whenever the system's open left a file to close.
  f->pMethods = vigilado->real->pMethods != nullptr ? &kMetodosVigilados : nullptr;
  return rc;
}

// The layer's name, registered on first use (not as the default).
// SQLite resolves the path of a database it opens a folder at a time (a look
// at each folder of the path, to follow its links), so that every program
// finds the journal beside the same file. The descriptor this program opened
// the file by gives the resolved path at once (RutaResuelta); the file is
// opened by that path, which this VFS takes as it is when it is absolute.
int RutaTalCual(sqlite3_vfs*, const char* ruta, int n, char* salida) {
  if (ruta == nullptr || ruta[0] != '/') {
    return VfsDelSistema()->xFullPathname(VfsDelSistema(), ruta, n, salida);
  }
  const std::size_t largo = std::strlen(ruta);
  if (largo >= static_cast<std::size_t>(n)) return SQLITE_CANTOPEN;
  std::memcpy(salida, ruta, largo + 1);
  return SQLITE_OK;
}

const char* VfsVigilado() {
  static const char* const nombre = []() -> const char* {
    static sqlite3_vfs vfs = *VfsDelSistema();
    vfs.pNext = nullptr;
    vfs.zName = "tarvo-vigilado";
    vfs.szOsFile = static_cast<int>(sizeof(FicheroVigilado)) + VfsDelSistema()->szOsFile;
    vfs.xOpen = AbrirVigilado;
    vfs.xFullPathname = RutaTalCual;
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? vfs.zName : nullptr;
  }();
  return nombre;
}

// ---------------------------------------------------------------------------
// Whole-file locks. SQLite locks a database only while a statement runs; a
// database of this program is "held open" for as long as it is open, shared
// or exclusive, which takes a lock of its own: flock() on a descriptor of the
// file. flock() and SQLite's byte-range locks do not interfere. Closing any
// descriptor of a file drops every byte-range lock the process holds on it,
// SQLite's included, so a lock's descriptor is closed only once no database
// of the process has that file open any longer.

struct FicheroAbierto {
  int conexiones = 0;
  std::vector<int> por_cerrar;
};

struct Ficheros {
  std::mutex mutex;
  std::map<std::pair<dev_t, ino_t>, FicheroAbierto> abiertos;
};

// Never destroyed: a database still open when the process ends (a registry
// not emptied) closes after every other static object is gone.
Ficheros& LosFicheros() {
  static Ficheros* ficheros = new Ficheros;
  return *ficheros;
}

class Candado {
 public:
  Candado(int fd, const struct stat& st) : fd_(fd), clave_(st.st_dev, st.st_ino) {
    Ficheros& ficheros = LosFicheros();
    std::lock_guard<std::mutex> cerrojo(ficheros.mutex);
    ++ficheros.abiertos[clave_].conexiones;
  }
  ~Candado() {
    flock(fd_, LOCK_UN);
    Ficheros& ficheros = LosFicheros();
    std::lock_guard<std::mutex> cerrojo(ficheros.mutex);
    auto& f = ficheros.abiertos[clave_];
    f.por_cerrar.push_back(fd_);
    if (--f.conexiones == 0) {
      for (int fd : f.por_cerrar) close(fd);
      ficheros.abiertos.erase(clave_);
    }
  }
  Candado(const Candado&) = delete;
  Candado& operator=(const Candado&) = delete;

  bool Tomar(bool exclusivo) { return flock(fd_, (exclusivo ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0; }

 private:
  int fd_;
  std::pair<dev_t, ino_t> clave_;
};

// ---------------------------------------------------------------------------
// Statements

struct Finalizar {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Sentencia = std::unique_ptr<sqlite3_stmt, Finalizar>;

// Prepares exactly one statement: an empty text, a NUL inside the text or a
// second statement after the first is refused, so that nothing of a text can
// run beyond its first statement.
Sentencia Preparar(sqlite3* db, std::string_view sql) {
  g_error_lectura = 0;
  if (sql.find('\0') != std::string_view::npos)
    throw Fallo(SQLITE_ERROR, Traducir({"El texto SQL contiene un carácter nulo",
                                        "SQL testuak karaktere nulu bat dauka"}));
  if (sql.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw Fallo(SQLITE_TOOBIG, DescripcionSqlite(SQLITE_TOOBIG, nullptr));
  sqlite3_stmt* st = nullptr;
  const char* cola = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &st, &cola) != SQLITE_OK)
    throw FalloDe(db);
  Sentencia sentencia(st);
  if (!sentencia) {
    throw Fallo(SQLITE_ERROR, Traducir({"El texto SQL no contiene ninguna instrucción",
                                        "SQL testuak ez dauka instrukziorik"}));
  }
  const char* fin = sql.data() + sql.size();
  while (cola < fin) {
    sqlite3_stmt* otra = nullptr;
    const char* siguiente = nullptr;
    int rc = sqlite3_prepare_v2(db, cola, static_cast<int>(fin - cola), &otra, &siguiente);
    sqlite3_finalize(otra);
    if (rc != SQLITE_OK || otra != nullptr)
      throw Fallo(SQLITE_ERROR, Traducir({"El texto SQL contiene más de una instrucción",
                                          "SQL testuak instrukzio bat baino gehiago dauka"}));
    if (siguiente == nullptr || siguiente <= cola) break;
    cola = siguiente;
  }
  return sentencia;
}

void EjecutarInterno(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw FalloDe(db);
}

// The field as the row holds it. The column's value is read through
// sqlite3_column_value: one call into the statement instead of one for the
// type and two for a text; the connections are opened without a mutex of
// their own and each is used by one thread, so the value needs no lock.
ValorCampo ValorDe(sqlite3_stmt* st, int i) {
  sqlite3_value* valor = sqlite3_column_value(st, i);
  switch (sqlite3_value_type(valor)) {
    case SQLITE_INTEGER:
      return ValorCampo::DeEntero(sqlite3_value_int64(valor));
    case SQLITE_FLOAT:
      return ValorCampo::DeReal(sqlite3_value_double(valor));
    case SQLITE_NULL:
      return ValorCampo::Nulo();
    default: {
      const auto* datos = static_cast<const char*>(sqlite3_value_blob(valor));
      int n = sqlite3_value_bytes(valor);
      return ValorCampo::DeTexto(datos ? std::string(datos, static_cast<std::size_t>(n)) : "");
    }
  }
}

// ---------------------------------------------------------------------------
// Cursor: the snapshot of every row of one SELECT.

// Field names compare without regard to case; most callers write them as
// the SELECT does, which one comparison of the bytes tells.
bool MismoNombre(std::string_view campo, std::string_view nombre) {
  return campo.size() == nombre.size() && (campo == nombre || IgualesSinMayusculas(campo, nombre));
}

// The values of every row follow each other in one vector, row after row.
class CursorSqlite final : public Cursor {
 public:
  CursorSqlite(std::vector<std::string> nombres, std::vector<ValorCampo> valores)
      : nombres_(std::move(nombres)),
        valores_(std::move(valores)),
        filas_(nombres_.empty() ? 0 : valores_.size() / nombres_.size()),
        primero_(nombres_.size(), true) {
    for (std::size_t i = 1; i < nombres_.size(); ++i) {
      for (std::size_t j = 0; j < i && primero_[i]; ++j) {
        if (IgualesSinMayusculas(nombres_[j], nombres_[i])) primero_[i] = false;
      }
    }
  }

  bool FinDatos() const override { return cerrado_ || pos_ >= filas_; }
  bool InicioDatos() const override { return cerrado_ || filas_ == 0; }
  void MoverSiguiente() override {
    Vivo();
    if (FinDatos()) throw SinRegistroActivo();
    ++pos_;
  }
  int NumeroCampos() const override {
    Vivo();
    return static_cast<int>(nombres_.size());
  }
  const std::string& NombreCampo(int indice) const override {
    Vivo();
    if (indice < 0 || indice >= static_cast<int>(nombres_.size())) throw NoEncontrado();
    return nombres_[static_cast<std::size_t>(indice)];
  }
  const ValorCampo& Campo(int indice) const override {
    Vivo();
    if (indice < 0 || indice >= static_cast<int>(nombres_.size())) throw NoEncontrado();
    if (FinDatos()) throw SinRegistroActivo();
    return valores_[pos_ * nombres_.size() + static_cast<std::size_t>(indice)];
  }
  // A name is the first field of that name, as a search from the first field
  // finds it. Callers read a row's fields in SELECT order, so the field after
  // the last one found is tried before the search.
  const ValorCampo& Campo(std::string_view nombre) const override {
    return Campo(IndiceCampo(nombre));
  }
  int IndiceCampo(std::string_view nombre) const override {
    Vivo();
    const std::size_t n = nombres_.size();
    if (std::size_t i = siguiente_ < n ? siguiente_ : 0;
        i < n && primero_[i] && MismoNombre(nombres_[i], nombre)) {
      siguiente_ = i + 1;
      return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (MismoNombre(nombres_[i], nombre)) {
        siguiente_ = i + 1;
        return static_cast<int>(i);
      }
    }
    throw NoEncontrado();
  }
  ValorCampo SacarCampo(int indice) override {
    Campo(indice);  // its checks
    return std::exchange(valores_[pos_ * nombres_.size() + static_cast<std::size_t>(indice)],
                         ValorCampo::Nulo());
  }
  long NumeroFilas() override {
    Vivo();
    return static_cast<long>(filas_);
  }
  void Cerrar() override {
    cerrado_ = true;
    valores_.clear();
    filas_ = 0;
  }

 private:
  void Vivo() const {
    if (cerrado_) throw Cerrado();
  }

  std::vector<std::string> nombres_;
  std::vector<ValorCampo> valores_;
  std::size_t filas_;
  std::vector<bool> primero_;          // no field before it has the same name
  mutable std::size_t siguiente_ = 0;  // the field tried first by name
  std::size_t pos_ = 0;
  bool cerrado_ = false;
};

// Reads every row of a prepared SELECT, then resets it.
CursorPtr Instantanea(sqlite3* db, sqlite3_stmt* st) {
  std::vector<std::string> nombres;
  int n = sqlite3_column_count(st);
  for (int i = 0; i < n; ++i) {
    const char* nombre = sqlite3_column_name(st, i);
    if (nombre == nullptr) throw std::bad_alloc();
    nombres.emplace_back(nombre);
  }
  // Each value is made in its place: no row is built apart and moved.
  std::vector<ValorCampo> valores;
  for (;;) {
    int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      Fallo fallo = FalloDe(db);
      sqlite3_reset(st);
      throw fallo;
    }
    // Room for a few hundred rows once there is one: the doublings of a
    // table's read would move every value many times over, each time into
    // memory not yet written. Room that no row takes is never written, and
    // so costs no memory.
    if (valores.empty()) valores.reserve(static_cast<std::size_t>(n) * 256);
    for (int i = 0; i < n; ++i) valores.push_back(ValorDe(st, i));
  }
  sqlite3_reset(st);
  return std::make_unique<CursorSqlite>(std::move(nombres), std::move(valores));
}

void SoloLectura(sqlite3_stmt* st) {
  if (!sqlite3_stmt_readonly(st) || sqlite3_column_count(st) == 0)
    throw Fallo(SQLITE_ERROR, Traducir({"Sólo una instrucción SELECT puede abrir un cursor",
                                        "SELECT instrukzio batek bakarrik ireki dezake kurtsore "
                                        "bat"}));
}

// ---------------------------------------------------------------------------
// The connection, shared by a database and the stored queries it opened, so
// that a query outliving its database sees it closed.

struct Conexion {
  std::unique_ptr<Candado> candado;  // released after the database is closed
  sqlite3* db = nullptr;
  bool lecturas_agrupadas = false;  // the read transaction of the open is still open
  // A WAL database opened read-only: SQLite makes its -wal and -shm files
  // but only a writable connection removes them, when it closes last.
  // Its path, when this connection may write it to tidy up; else "".
  std::string recoger_wal;

  // Ends the open's read transaction. A COMMIT that fails (it cannot, as
  // nothing was written) still leaves the connection in autocommit.
  void TerminarLecturas() {
    if (!lecturas_agrupadas) return;
    lecturas_agrupadas = false;
    if (db != nullptr && sqlite3_get_autocommit(db) == 0 &&
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }

  // Opens a read transaction that the reads share up to TerminarLecturas.
  // BEGIN takes no lock yet: the first read takes SQLite's shared lock, once.
  void AgruparLecturas() {
    if (lecturas_agrupadas || db == nullptr || sqlite3_get_autocommit(db) == 0) return;
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
      lecturas_agrupadas = true;
    }
  }

  ~Conexion() { Cerrar(); }
  void Cerrar() {
    if (db != nullptr) {
      while (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr)) sqlite3_finalize(st);
      sqlite3_close(db);
      db = nullptr;
      if (!recoger_wal.empty()) RecogerWal();
    }
    candado.reset();
  }
  // A writable connection that reads and closes: if it is the last one on
  // the file, SQLite checkpoints and removes the -wal and -shm files, under
  // its own locks (another connection keeps them). It does not wait.
  void RecogerWal() {
    sqlite3* rw = nullptr;
    if (sqlite3_open_v2(recoger_wal.c_str(), &rw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
      sqlite3_exec(rw, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
    }
    sqlite3_close(rw);
    recoger_wal.clear();
  }
  sqlite3* Db() const {
    if (db == nullptr) throw Cerrado();
    return db;
  }
};

class ConsultaSqlite final : public ConsultaGuardada {
 public:
  ConsultaSqlite(std::shared_ptr<Conexion> con, Sentencia st)
      : con_(std::move(con)), st_(st.release()) {
    puestos_.assign(static_cast<std::size_t>(sqlite3_bind_parameter_count(st_)), false);
  }
  ~ConsultaSqlite() override { Cerrar(); }

  void PonerParametro(std::string_view nombre, const std::string& valor) override {
    sqlite3* db = Vivo();
    if (!nombre.empty() && (nombre[0] == ':' || nombre[0] == '@' || nombre[0] == '$'))
      nombre.remove_prefix(1);
    bool hallado = false;
    for (int i = 1; i <= static_cast<int>(puestos_.size()); ++i) {
      const char* propio = sqlite3_bind_parameter_name(st_, i);
      if (propio == nullptr || propio[0] == '?') continue;
      if (!IgualesSinMayusculas(propio + 1, nombre)) continue;
      if (sqlite3_bind_text(st_, i, valor.data(), static_cast<int>(valor.size()),
                            SQLITE_TRANSIENT) != SQLITE_OK)
        throw FalloDe(db);
      puestos_[static_cast<std::size_t>(i - 1)] = true;
      hallado = true;
    }
    if (!hallado) throw NoEncontrado();
  }

  CursorPtr AbrirCursor() override {
    sqlite3* db = Vivo();
    long faltan = 0;
    for (bool puesto : puestos_) faltan += puesto ? 0 : 1;
    if (faltan > 0)
      throw Fallo(3061, Traducir({"Pocos parámetros. Se esperaba ", "Parametro gutxiegi. "}) +
                            std::to_string(faltan) + Traducir({".", " espero zen."}));
    return Instantanea(db, st_);
  }

  void Cerrar() override {
    if (st_ != nullptr && con_->db != nullptr) sqlite3_finalize(st_);
    st_ = nullptr;
  }

 private:
  sqlite3* Vivo() const {
    sqlite3* db = con_->Db();
    if (st_ == nullptr) throw Cerrado();
    return db;
  }

  std::shared_ptr<Conexion> con_;
  sqlite3_stmt* st_;  // finalized by Cerrar, or with every statement when the database closes
  std::vector<bool> puestos_;
};

class BaseDatosSqlite final : public BaseDatos {
 public:
  explicit BaseDatosSqlite(std::shared_ptr<Conexion> con) : con_(std::move(con)) {}
  ~BaseDatosSqlite() override { Cerrar(); }

  void Cerrar() override { con_->Cerrar(); }
  bool Abierta() const override { return con_->db != nullptr; }
  void TerminarLecturas() override { con_->TerminarLecturas(); }
  void AgruparLecturas() override { con_->AgruparLecturas(); }

  CursorPtr AbrirCursor(std::string_view sql) override {
    sqlite3* db = con_->Db();
    Sentencia st = Preparar(db, sql);
    SoloLectura(st.get());
    return Instantanea(db, st.get());
  }

  void Ejecutar(std::string_view sql) override {
    sqlite3* db = con_->Db();
    Sentencia st = Preparar(db, sql);
    con_->TerminarLecturas();
    for (;;) {
      int rc = sqlite3_step(st.get());
      if (rc == SQLITE_DONE) return;
      if (rc != SQLITE_ROW) throw FalloDe(db);
    }
  }

  void EjecutarCon(std::string_view sql, const std::vector<ValorCampo>& parametros) override {
    sqlite3* db = con_->Db();
    Sentencia st = Preparar(db, sql);
    LigarTodos(st.get(), parametros);
    con_->TerminarLecturas();
    for (;;) {
      int rc = sqlite3_step(st.get());
      if (rc == SQLITE_DONE) return;
      if (rc != SQLITE_ROW) throw FalloDe(db);
    }
  }

  CursorPtr AbrirCursorCon(std::string_view sql,
                           const std::vector<ValorCampo>& parametros) override {
    sqlite3* db = con_->Db();
    Sentencia st = Preparar(db, sql);
    SoloLectura(st.get());
    LigarTodos(st.get(), parametros);
    return Instantanea(db, st.get());
  }

  void EsperaBloqueo(int milisegundos) override { sqlite3_busy_timeout(con_->Db(), milisegundos); }

  bool ExisteTabla(std::string_view nombre) override {
    return Hay(
        "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE",
        nombre);
  }

  bool ExisteConsulta(std::string_view nombre) override {
    return SqlDeConsulta(nombre).has_value();
  }

  std::vector<std::string> CamposDe(std::string_view nombre) override {
    sqlite3* db = con_->Db();
    std::vector<std::string> campos;
    if (ExisteTabla(nombre)) {
      Sentencia st = Preparar(db, "SELECT name FROM pragma_table_info(?1)");
      Ligar(st.get(), nombre);
      for (;;) {
        int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw FalloDe(db);
        campos.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
      }
      return campos;
    }
    auto sql = SqlDeConsulta(nombre);
    if (!sql) throw NoEncontrado();
    Sentencia st = Preparar(db, *sql);
    for (int i = 0; i < sqlite3_column_count(st.get()); ++i)
      campos.emplace_back(sqlite3_column_name(st.get(), i));
    return campos;
  }

  ConsultaPtr AbrirConsulta(std::string_view nombre) override {
    auto sql = SqlDeConsulta(nombre);
    if (!sql) throw NoEncontrado();
    Sentencia st = Preparar(con_->Db(), *sql);
    SoloLectura(st.get());
    return std::make_unique<ConsultaSqlite>(con_, std::move(st));
  }

 private:
  void Ligar(sqlite3_stmt* st, std::string_view texto) {
    if (sqlite3_bind_text(st, 1, texto.data(), static_cast<int>(texto.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
      throw FalloDe(con_->Db());
  }

  void LigarTodos(sqlite3_stmt* st, const std::vector<ValorCampo>& parametros) {
    if (static_cast<int>(parametros.size()) != sqlite3_bind_parameter_count(st))
      throw Fallo(3061, Traducir({"Número de parámetros incorrecto", "Parametro kopuru okerra"}));
    for (std::size_t i = 0; i < parametros.size(); ++i) {
      const int n = static_cast<int>(i + 1);
      int rc = SQLITE_OK;
      if (parametros[i].EsNulo()) {
        rc = sqlite3_bind_null(st, n);
      } else if (parametros[i].tipo() == ValorCampo::Tipo::Entero) {
        rc = sqlite3_bind_int64(st, n, std::stoll(parametros[i].Texto()));
      } else {
        const std::string texto = parametros[i].Texto();
        rc = sqlite3_bind_text(st, n, texto.data(), static_cast<int>(texto.size()),
                               SQLITE_TRANSIENT);
      }
      if (rc != SQLITE_OK) throw FalloDe(con_->Db());
    }
  }

  bool Hay(const char* sql, std::string_view nombre) {
    sqlite3* db = con_->Db();
    Sentencia st = Preparar(db, sql);
    Ligar(st.get(), nombre);
    int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw FalloDe(db);
    return rc == SQLITE_ROW;
  }

  std::optional<std::string> SqlDeConsulta(std::string_view nombre) {
    if (!ExisteTabla(kTablaConsultas)) return std::nullopt;
    sqlite3* db = con_->Db();
    Sentencia st = Preparar(db, std::string("SELECT SQL FROM ") + kTablaConsultas +
                                    " WHERE NOMBRE = ?1 COLLATE NOCASE");
    Ligar(st.get(), nombre);
    int rc = sqlite3_step(st.get());
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) throw FalloDe(db);
    const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    return std::string(texto ? texto : "");
  }

  std::shared_ptr<Conexion> con_;
};

// What the open looks at in the database's header, read once.
struct Cabecera {
  bool mas_corta = false;  // the file is shorter than its header says
  bool en_modo_wal = false;
};

// Whether the header says the database is in WAL mode (its read and write
// versions, bytes 18 and 19, are 2), and whether the file holds fewer bytes
// than its header's own count of pages (offset 28, valid when the change
// counter at 24 equals the one at 92), times its page size (offset 16; 1
// stands for 65536).
Cabecera LeerCabecera(int fd, const struct stat& st) {
  Cabecera leida;
  unsigned char cabecera[100];
  const ssize_t n = pread(fd, cabecera, sizeof cabecera, 0);
  if (n >= 20) leida.en_modo_wal = cabecera[18] == 2 && cabecera[19] == 2;
  if (n != static_cast<ssize_t>(sizeof cabecera)) {
    return leida;  // too short for a header: SQLite says it is no database
  }
  auto numero = [&](int desde) {
    return (std::uint32_t{cabecera[desde]} << 24) | (std::uint32_t{cabecera[desde + 1]} << 16) |
           (std::uint32_t{cabecera[desde + 2]} << 8) | std::uint32_t{cabecera[desde + 3]};
  };
  std::uint32_t pagina = (std::uint32_t{cabecera[16]} << 8) | cabecera[17];
  if (pagina == 1) pagina = 65536;
  const std::uint32_t paginas = numero(28);
  if (paginas == 0 || numero(24) != numero(92)) return leida;
  leida.mas_corta = static_cast<std::uint64_t>(st.st_size) <
                    static_cast<std::uint64_t>(paginas) * static_cast<std::uint64_t>(pagina);
  return leida;
}

std::string CarpetaDe(const std::string& ruta) {
  std::size_t barra = ruta.find_last_of('/');
  if (barra == std::string::npos) return ".";
  if (barra == 0) return "/";
  return ruta.substr(0, barra);
}

}  // namespace

namespace {

// The reason a user may not write (or read) a database, in the user's terms:
// the folder (when it is the folder that stops them) or the file, and the
// group to join when the group may write (read) it.
Fallo SinPermiso(int codigo, const std::string& ruta, bool escribir = true) {
  const std::string carpeta = CarpetaDe(ruta);
  const std::string donde =
      access(carpeta.c_str(), (escribir ? W_OK : R_OK) | X_OK) != 0 ? carpeta : ruta;
  // Said as the user would write it: "/var/lib/tarvo", not "/usr/lib/tarvo/../../../var/lib/tarvo".
  const std::string nombre = std::filesystem::path(donde).lexically_normal().string();
  std::string texto = escribir ? Traducir({"no tiene permiso para escribir en '", "ez duzu '"}) +
                                     nombre + Traducir({"'", "' idazteko baimenik"})
                               : Traducir({"no tiene permiso para leer '", "ez duzu '"}) + nombre +
                                     Traducir({"'", "' irakurtzeko baimenik"});
  struct stat st {};
  if (stat(donde.c_str(), &st) == 0 && (st.st_mode & (escribir ? S_IWGRP : S_IRGRP)) != 0) {
    if (const struct group* grupo = getgrgid(st.st_gid)) {
      texto += Traducir({"; pida que le añadan al grupo ", "; eskatu talde honetan sartzeko: "}) +
               grupo->gr_name;
    }
  }
  return Fallo(NumeroDe(codigo), texto);
}

// The open's first read, on a connection just opened over the file `fd`
// (`st` its status): the schema, inside one read transaction for a shared
// open (kept open with lecturas_agrupadas), the file's length against its
// header, and the locks an exclusive open keeps. No waiting on another
// connection's lock beyond SQLite's busy timeout. Raises the open's fault.
void PrimeraLectura(Conexion& con, int fd, const struct stat& st, const std::string& ruta,
                    bool exclusiva, bool solo_lectura, bool lecturas_agrupadas) {
  auto fallo_de = [&] {
    return FalloAlAbrir(sqlite3_extended_errcode(con.db), sqlite3_errmsg(con.db), ruta, con.db);
  };
  // The open and every statement wait a few seconds for another program's
  // write to end, so that a database shared by several users does not fail
  // a run or refuse a save only because someone else was committing.
  sqlite3_busy_timeout(con.db, kEsperaBloqueoMs);
  if (exclusiva &&
      sqlite3_exec(con.db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
    throw fallo_de();
  // A shared open reads the schema inside one read transaction, so that the
  // file's locks are taken once; with lecturas_agrupadas it stays open for
  // the reads that follow.
  const bool una_lectura = !exclusiva;
  if (una_lectura && sqlite3_exec(con.db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw fallo_de();
  }
  {
    sqlite3_stmt* crudo = nullptr;
    if (sqlite3_prepare_v2(con.db, "PRAGMA schema_version", -1, &crudo, nullptr) != SQLITE_OK)
      throw fallo_de();
    Sentencia version(crudo);
    if (sqlite3_step(crudo) != SQLITE_ROW) throw fallo_de();
  }
  const Cabecera cabecera = LeerCabecera(fd, st);
  if (cabecera.mas_corta) {
    throw FalloAlAbrir(SQLITE_CORRUPT, sqlite3_errstr(SQLITE_CORRUPT), ruta);
  }
  if (solo_lectura && cabecera.en_modo_wal && access(ruta.c_str(), W_OK) == 0 &&
      access(CarpetaDe(ruta).c_str(), W_OK) == 0) {
    con.recoger_wal = ruta;
  }
  if (una_lectura) {
    if (lecturas_agrupadas) {
      con.lecturas_agrupadas = true;
    } else if (sqlite3_exec(con.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      throw fallo_de();
    }
  }
  // An exclusive writable open keeps SQLite's own exclusive lock as well, so
  // that not even another SQLite program reads the file meanwhile.
  if (exclusiva && !solo_lectura) {
    if (sqlite3_exec(con.db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
      throw fallo_de();
    EjecutarInterno(con.db, "COMMIT");
  }
}

// A writer killed in a transaction leaves its journal beside the database,
// which the next connection to read it must roll back; a read-only
// connection may not ("attempt to write a readonly database"), so a user
// who may write the file and its folder lets a short writable connection
// do it first, as any writable open of theirs would. Whether the journal is
// really left over, and the rollback itself, are SQLite's to judge, under
// its own locks; a journal in use by a live writer is left alone.
void DeshacerEscrituraInterrumpida(const std::string& ruta) {
  struct stat diario {};
  if (stat((ruta + "-journal").c_str(), &diario) != 0 || diario.st_size == 0) return;
  if (access(ruta.c_str(), W_OK) != 0 || access(CarpetaDe(ruta).c_str(), W_OK) != 0) return;
  sqlite3* rw = nullptr;
  if (sqlite3_open_v2(ruta.c_str(), &rw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
      SQLITE_OK) {
    sqlite3_busy_timeout(rw, kEsperaBloqueoMs);
    sqlite3_exec(rw, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
  }
  sqlite3_close(rw);
}

// The resolved path of the open file: absolute, with no link in it; empty
// when the system does not say (no /proc) or the file is gone.
std::string RutaResuelta(int fd) {
  char enlace[64];
  std::snprintf(enlace, sizeof enlace, "/proc/self/fd/%d", fd);
  char ruta[PATH_MAX];
  const ssize_t n = readlink(enlace, ruta, sizeof ruta);
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof ruta || ruta[0] != '/') return {};
  std::string resuelta(ruta, static_cast<std::size_t>(n));
  constexpr std::string_view kBorrado = " (deleted)";
  if (resuelta.size() >= kBorrado.size() &&
      std::string_view(resuelta).substr(resuelta.size() - kBorrado.size()) == kBorrado) {
    return {};
  }
  return resuelta;
}

}  // namespace

BaseDatosPtr BaseDatos::Abrir(const std::string& ruta, bool exclusiva, bool solo_lectura,
                              bool lecturas_agrupadas) {
  // The file itself: a regular file that can be read. O_NONBLOCK keeps a
  // named pipe from stopping the open.
  int fd = open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  // A user outside the group that shares the database is told so, for
  // reading as for writing.
  if (fd < 0 && errno == EACCES) throw SinPermiso(SQLITE_CANTOPEN, ruta, !solo_lectura);
  if (fd < 0) throw FalloAlAbrir(SQLITE_CANTOPEN, sqlite3_errstr(SQLITE_CANTOPEN), ruta);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    throw FalloAlAbrir(SQLITE_CANTOPEN, sqlite3_errstr(SQLITE_CANTOPEN), ruta);
  }
  auto con = std::make_shared<Conexion>();
  con->candado = std::make_unique<Candado>(fd, st);
  if (!con->candado->Tomar(exclusiva))
    throw FalloAlAbrir(SQLITE_BUSY, sqlite3_errstr(SQLITE_BUSY), ruta);
  // SQLite takes an empty file for an empty database; a database of this
  // program is never empty, so an empty file is not one.
  if (st.st_size == 0) throw FalloAlAbrir(SQLITE_NOTADB, sqlite3_errstr(SQLITE_NOTADB), ruta);

  // A connection is only ever used by one thread at a time (the program has
  // one), so SQLite's own mutex around every call is not needed.
  // Before SQLite's first use in the process: no connection sets aside room
  // for a score of pages at its open (memory that is written, so every page
  // of it costs a fault); a page takes its memory when it is read. The
  // program's databases are a few dozen pages. Nor does SQLite count the
  // memory it takes (the program never asks, nor sets a limit), which costs
  // a lock around every allocation. Refused once SQLite is in use (it then
  // keeps its own way), which is harmless.
  static const bool sin_reserva = [] {
    const bool paginas = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
    const bool cuentas = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    return paginas && cuentas;
  }();
  static_cast<void>(sin_reserva);
  if (solo_lectura) DeshacerEscrituraInterrumpida(ruta);
  int flags = (solo_lectura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
              SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX;
  g_error_lectura = 0;
  // Opened by its resolved path where the system gives it: the file this
  // descriptor holds, without a look at each folder of the path.
  const std::string resuelta = RutaResuelta(fd);
  int rc = sqlite3_open_v2(resuelta.empty() ? ruta.c_str() : resuelta.c_str(), &con->db, flags,
                           VfsVigilado());
  if (rc != SQLITE_OK) {
    Fallo fallo =
        FalloAlAbrir(con->db ? sqlite3_extended_errcode(con->db) : rc,
                     con->db ? sqlite3_errmsg(con->db) : sqlite3_errstr(rc), ruta, con->db);
    throw fallo;  // con closes the handle SQLite gave back
  }
  sqlite3_extended_result_codes(con->db, 1);
  // SQLite quietly opens a file it cannot write read-only; a writable open
  // must be able to write the file and, for its journal, the folder.
  if (!solo_lectura &&
      (sqlite3_db_readonly(con->db, "main") == 1 || access(CarpetaDe(ruta).c_str(), W_OK) != 0))
    throw SinPermiso(SQLITE_READONLY, ruta);

  // A file that is not a database fails at its first read; one that is
  // shorter than its header says (cut off by a copy) fails there too. Damage
  // within the file shows when the damaged pages are read; a model's items
  // are read by a full scan and checked against their index
  // (convert/PartidasModelo.h), so that a damaged index cannot change a
  // result (reading the whole file here would cost as much as the
  // conversion and miss exactly that).
  PrimeraLectura(*con, fd, st, ruta, exclusiva, solo_lectura, lecturas_agrupadas);
  return std::make_shared<BaseDatosSqlite>(std::move(con));
}

}  // namespace tarvo::db
