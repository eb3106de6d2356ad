// The storage behind every database of the program: SQLite 3 through its C
// API, offering just what the program uses — open and close a database,
// read-only forward-only cursors, statement execution with error numbers,
// catalogue lookups, and stored queries with named parameters.
//
// Failures raise Fallo: SQLite's message (sqlite3_errmsg) as description; the
// number is 3022 for a UNIQUE or PRIMARY KEY violation and SQLite's extended
// result code otherwise. The storage's own faults: 3265 a field, table, query
// or parameter that does not exist; 3420 a database or query already closed;
// 3021 a field read with no current row; 3061 a stored query opened with a
// parameter not set. How the files are opened, locked and checked, and how
// stored queries are kept, is told in doc/almacen.md.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Coleccion.h"

struct sqlite3;

namespace tarvo::db {

// One field of the current row. NULL is kept apart from the empty text.
class ValorCampo {
 public:
  enum class Tipo { Nulo, Entero, Real, Texto };

  ValorCampo() = default;
  static ValorCampo Nulo() { return {}; }
  static ValorCampo DeEntero(std::int64_t v);
  static ValorCampo DeReal(double v);
  static ValorCampo DeTexto(std::string v);

  Tipo tipo() const { return tipo_; }
  // The number of a value of type Entero (0 for any other type).
  std::int64_t entero() const { return tipo_ == Tipo::Entero ? entero_ : 0; }
  // The text of a value of type Texto, without a copy ("" for any other type).
  const std::string& texto() const { return texto_; }
  bool EsNulo() const { return tipo_ == Tipo::Nulo; }
  // The value as text: numbers in plain decimal. NULL raises 94.
  std::string Texto() const;
  // The value as text, NULL as "".
  std::string TextoONulo() const { return EsNulo() ? std::string() : Texto(); }
  // The value as a 32-bit integer. NULL raises 94; a text that is not a whole
  // number raises 13; a value out of range raises 6. Outer blanks of a text
  // are ignored; a real is rounded half to even.
  std::int32_t Entero32() const;

 private:
  Tipo tipo_ = Tipo::Nulo;
  std::int64_t entero_ = 0;
  double real_ = 0;
  std::string texto_;
};

// A read-only, forward-only row set; positioned on the first row when opened.
// It is a snapshot: every row is read when it opens, so later changes to the
// database do not show in it and it holds no lock.
class Cursor {
 public:
  virtual ~Cursor() = default;
  virtual bool FinDatos() const = 0;     // end-of-data flag
  virtual bool InicioDatos() const = 0;  // begin-of-data flag (true only when there are no rows)
  virtual void MoverSiguiente() = 0;     // at end of data: raises 3021
  virtual int NumeroCampos() const = 0;
  virtual const std::string& NombreCampo(int indice) const = 0;  // 0-based, SELECT order
  virtual const ValorCampo& Campo(int indice) const = 0;         // 0-based
  // By name, without regard to case. A name the cursor lacks raises 3265.
  virtual const ValorCampo& Campo(std::string_view nombre) const = 0;
  // The position of the field that Campo(nombre) gives, on any row or none;
  // 3265 as there.
  virtual int IndiceCampo(std::string_view nombre) const = 0;
  // The field of the current row taken out of the snapshot, for a caller
  // that reads it once: it reads NULL afterwards. Faults as Campo(indice).
  virtual ValorCampo SacarCampo(int indice) = 0;
  virtual long NumeroFilas() = 0;  // row count of the snapshot
  virtual void Cerrar() = 0;       // harmless when repeated
};
using CursorPtr = std::unique_ptr<Cursor>;

class BaseDatos;
using BaseDatosPtr = std::shared_ptr<BaseDatos>;

// A stored query: named SQL kept inside the database, with named parameters.
class ConsultaGuardada {
 public:
  virtual ~ConsultaGuardada() = default;
  // A parameter the query lacks raises 3265. The value is bound, never
  // pasted into the SQL text.
  virtual void PonerParametro(std::string_view nombre, const std::string& valor) = 0;
  // A parameter left unset raises 3061.
  virtual CursorPtr AbrirCursor() = 0;
  virtual void Cerrar() = 0;  // harmless when repeated
};
using ConsultaPtr = std::unique_ptr<ConsultaGuardada>;

// An open database. Closing it makes it unusable; later calls raise 3420.
class BaseDatos {
 public:
  virtual ~BaseDatos() = default;
  // Opens the file. A missing file, a directory, an empty file or a file that
  // is not a sound database fails here, never later; so does a writable open
  // of a file or folder that cannot be written, and an open of a database
  // another connection holds locked (5, "la base de datos '…' está
  // bloqueada por otro programa…" in the run's language). `exclusiva` keeps
  // other connections out for as long as it is open; `solo_lectura` refuses
  // every change.
  //
  // With `lecturas_agrupadas` (a shared open only), the reads that follow the
  // open share one read transaction with its check, up to TerminarLecturas:
  // the file's locks are taken once for all of them, and they all see the
  // database as it was at the open. A write (Ejecutar) ends the transaction
  // first, so it commits on its own as ever. Meant for a run of reads right
  // after the open (the start-up); another program that writes the file
  // meanwhile waits for TerminarLecturas.
  static BaseDatosPtr Abrir(const std::string& ruta, bool exclusiva, bool solo_lectura,
                            bool lecturas_agrupadas = false);

  // Ends the read transaction of lecturas_agrupadas; harmless when there is
  // none, when repeated and once the database is closed.
  virtual void TerminarLecturas() = 0;
  // From here the reads share one read transaction, as after an open with
  // `lecturas_agrupadas`, up to TerminarLecturas (or a write). Harmless when
  // the reads are already grouped or a transaction is open.
  virtual void AgruparLecturas() = 0;

  virtual void Cerrar() = 0;  // harmless when repeated
  virtual bool Abierta() const = 0;
  // One SELECT statement; any other kind of statement, or a second statement
  // after the first, raises.
  virtual CursorPtr AbrirCursor(std::string_view sql) = 0;
  // Runs one statement; any failure raises (3022 on a duplicate key). A
  // second statement after the first is refused before anything runs.
  virtual void Ejecutar(std::string_view sql) = 0;
  // The same with ?1, ?2, ... bound to `parametros` in order (a NULL value
  // binds NULL, any other its text): values from outside never become SQL.
  virtual void EjecutarCon(std::string_view sql, const std::vector<ValorCampo>& parametros) = 0;
  virtual CursorPtr AbrirCursorCon(std::string_view sql,
                                   const std::vector<ValorCampo>& parametros) = 0;
  // How long the statements that follow wait for another program's lock
  // (kEsperaBloqueoMs after the open); 0 fails at once, so a writer can say
  // that it is going to wait before it does.
  virtual void EsperaBloqueo(int milisegundos) = 0;

  // Catalogue. The existence tests answer; the others raise 3265 when the
  // name does not exist. Names compare without regard to case.
  virtual bool ExisteTabla(std::string_view nombre) = 0;
  virtual bool ExisteConsulta(std::string_view nombre) = 0;
  virtual std::vector<std::string> CamposDe(std::string_view tabla_o_consulta) = 0;
  virtual ConsultaPtr AbrirConsulta(std::string_view nombre) = 0;
};

// The table that keeps the stored queries of a database (NOMBRE, SQL).
inline constexpr const char* kTablaConsultas = "TARVO_CONSULTAS";

// How long a statement of an open database waits for another program's lock
// on the file before it fails with 5 and the lock's reason.
inline constexpr int kEsperaBloqueoMs = 4000;

}  // namespace tarvo::db
