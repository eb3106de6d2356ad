/*
 * Upgrades a write database to the history schema, runs writes as transactions that carry their
 * author and origin, and reads the recorded rows back. Author and origin travel through the
 * database itself: Escritura and booEjecutarRegistrado insert a TARVO_SESION row right after BEGIN
 * IMMEDIATE, and AnotarCaso looks it up there. The row is deleted before COMMIT, and a rollback
 * takes it away with the rest. SQLite does not nest BEGIN, so a caller must have no transaction
 * open on the connection it passes in.
 */
#include "db/Historial.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <vector>

#include "core/Atrapar.h"
#include "core/Fallo.h"
#include "core/Texto.h"
#include "db/BaseDatos.h"
#include "db/clsInterfazDAO.h"

namespace tarvo::historial {

namespace {

// data/bde/90_historial.sql, as the build copied it.
constexpr const char* kEsquema =
#include <EsquemaHistorial.inc>
    ;

using db::ValorCampo;

ValorCampo Texto(const std::string& texto) { return ValorCampo::DeTexto(texto); }
ValorCampo Entero(std::int64_t n) { return ValorCampo::DeEntero(n); }

// Keeps NULL apart from empty text: NULL gives nullopt, an empty value gives an empty string.
std::optional<std::string> TextoONada(const ValorCampo& v) {
  if (v.EsNulo()) return std::nullopt;
  return v.Texto();
}

bool EsBloqueo(const Fallo& fallo) {
  // The low byte of an extended SQLite code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and
  // 517 & 0xff is 5, SQLITE_BUSY.
  const long primario = fallo.Numero() & 0xff;
  return primario == SQLITE_BUSY || primario == SQLITE_LOCKED;
}

// BEGIN IMMEDIATE: the write lock is taken now, not at the first change, so
// a transaction that has begun does not fail half-way for another writer.
void Comenzar(db::BaseDatos& base, const std::function<void()>& aviso) {
  if (!aviso) {
    base.Ejecutar("BEGIN IMMEDIATE");
    return;
  }
  // With no wait the first try fails at once if another program holds the lock, so the notice can
  // come before the long wait and not after it.
  base.EsperaBloqueo(0);
  try {
    base.Ejecutar("BEGIN IMMEDIATE");
    base.EsperaBloqueo(db::kEsperaBloqueoMs);
    return;
  } catch (const Fallo& fallo) {
    // The normal wait is put back before anything else, or later statements on this connection
    // would fail at the first lock they met.
    base.EsperaBloqueo(db::kEsperaBloqueoMs);
    if (!EsBloqueo(fallo)) throw;
  }
  aviso();
  // The second try waits up to kEsperaBloqueoMs and raises if the lock is still held.
  base.Ejecutar("BEGIN IMMEDIATE");
}

}  // namespace

std::string_view CodigoOrigen(Origen p_Origen) {
  switch (p_Origen) {
    case Origen::Ventana:
      return "VENTANA";
    case Origen::Importar:
      return "IMPORTAR";
    case Origen::Casos:
      return "CASOS";
    case Origen::Otro:
      break;
  }
  return "OTRO";
}

Origen OrigenDeCodigo(std::string_view p_strCodigo) {
  // Comparing through CodigoOrigen keeps the codes in one place, but a new origin must join this
  // list too or its code reads back as Otro.
  for (Origen o : {Origen::Ventana, Origen::Importar, Origen::Casos}) {
    if (p_strCodigo == CodigoOrigen(o)) return o;
  }
  return Origen::Otro;
}

std::string_view TextoEsquema() { return kEsquema; }

int VersionEsquema(db::BaseDatos& p_Base) {
  db::CursorPtr c = p_Base.AbrirCursor("PRAGMA user_version");
  return c->FinDatos() ? 0 : c->Campo(0).Entero32();
}

bool TieneHistorial(db::BaseDatos& p_Base) {
  return VersionEsquema(p_Base) >= kVersionEsquema && p_Base.ExisteTabla(kTablaHistorial);
}

bool booActualizarEsquema(db::BaseDatos& p_Base, std::string& strError) {
  try {
    // Checked before any transaction, so a database already up to date is opened without taking
    // the write lock.
    if (VersionEsquema(p_Base) >= kVersionEsquema) return true;
    p_Base.Ejecutar("BEGIN IMMEDIATE");
    try {
      // Another program may have brought it up meanwhile.
      if (VersionEsquema(p_Base) < kVersionEsquema) {
        // The schema one statement at a time, as sqlite3_complete ends them
        // (a trigger's body holds semicolons of its own).
        std::string_view resto = kEsquema;
        std::string sentencia;
        while (!resto.empty()) {
          // A piece ends at the next semicolon and grows until sqlite3_complete accepts it. A
          // trigger cut at "BEGIN INSERT ...;" is incomplete, so more pieces are appended up to
          // its "END;". Blanks or comments after the last semicolon never complete and are not
          // run.
          const std::size_t fin = resto.find(';');
          const std::size_t largo = fin == std::string_view::npos ? resto.size() : fin + 1;
          sentencia.append(resto.substr(0, largo));
          resto.remove_prefix(largo);
          if (sqlite3_complete(sentencia.c_str()) == 0) continue;
          p_Base.Ejecutar(sentencia);
          sentencia.clear();
        }
      }
      p_Base.Ejecutar("COMMIT");
    } catch (...) {
      Ignorando([&] { p_Base.Ejecutar("ROLLBACK"); });
      throw;
    }
    return true;
  } catch (const Fallo& fallo) {
    // A BEGIN that fails lands here too, with nothing to roll back.
    strError = fallo.Descripcion();
  } catch (const std::exception& e) {
    strError = e.what();
  }
  return false;
}

std::string Usuario() {
  std::string nombre;
  Ignorando([&] {
    long largo = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system sets no limit; 16384 bytes are used then.
    std::vector<char> memoria(static_cast<std::size_t>(largo > 0 ? largo : 16384));
    struct passwd pw {};
    struct passwd* hallado = nullptr;
    // getpwuid_r returns 0 with a null result for a user without an entry, so both are tested. The
    // name points into memoria and must be copied before that goes.
    if (getpwuid_r(getuid(), &pw, memoria.data(), memoria.size(), &hallado) == 0 && hallado &&
        hallado->pw_name) {
      nombre = hallado->pw_name;
    }
  });
  return nombre;
}

Escritura::Escritura(db::BaseDatos& p_Base, Origen p_Origen, const std::string& p_strFichero,
                     const std::function<void()>& p_AvisoEspera)
    : base_(p_Base) {
  Comenzar(base_, p_AvisoEspera);
  abierta_ = true;
  try {
    if (base_.ExisteTabla("TARVO_SESION")) {
      const std::string quien = Usuario();
      base_.EjecutarCon("INSERT INTO TARVO_SESION (QUIEN, ORIGEN, FICHERO) VALUES (?1, ?2, ?3)",
                        {quien.empty() ? ValorCampo::Nulo() : Texto(quien),
                         Texto(std::string(CodigoOrigen(p_Origen))),
                         p_strFichero.empty() ? ValorCampo::Nulo() : Texto(p_strFichero)});
      sesion_ = true;
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the transaction is
    // undone here.
    Ignorando([&] { base_.Ejecutar("ROLLBACK"); });
    abierta_ = false;
    throw;
  }
}

Escritura::~Escritura() {
  if (abierta_) Ignorando([&] { base_.Ejecutar("ROLLBACK"); });
}

void Escritura::Confirmar() {
  if (!abierta_) throw Fallo(3420, "Escritura ya terminada");
  try {
    // Deleted after the COMMIT instead, the row would be visible for a moment and another client's
    // write could be signed with it.
    if (sesion_) base_.Ejecutar("DELETE FROM TARVO_SESION");
    base_.Ejecutar("COMMIT");
    abierta_ = false;
  } catch (...) {
    // A COMMIT that fails can leave the transaction open. Once it is rolled back, abierta_ goes
    // false so that the destructor does not try again.
    Ignorando([&] { base_.Ejecutar("ROLLBACK"); });
    abierta_ = false;
    throw;
  }
}

bool booEjecutarRegistrado(clsInterfazDAO& p_Base, const std::string& p_strSQL, Origen p_Origen) {
  db::BaseDatosPtr base = p_Base.dtbDataBase();
  if (!base) return false;
  if (!p_Base.booEjecutarSQL("BEGIN IMMEDIATE", false, false)) return false;
  // Goes straight to the database, because a successful booEjecutarSQL would set lngUltimoError to
  // 0 and lose the failing step's number.
  auto deshacer = [&] { Ignorando([&] { base->Ejecutar("ROLLBACK"); }); };
  bool sesion = false;
  const bool marcada = Ignorando([&] {
    if (!base->ExisteTabla("TARVO_SESION")) return;
    const std::string quien = Usuario();
    base->EjecutarCon("INSERT INTO TARVO_SESION (QUIEN, ORIGEN, FICHERO) VALUES (?1, ?2, NULL)",
                      {quien.empty() ? ValorCampo::Nulo() : Texto(quien),
                       Texto(std::string(CodigoOrigen(p_Origen)))});
    sesion = true;
  });
  // The order of the operands is the order of execution; the first failure skips the rest, COMMIT
  // included.
  if (!marcada || !p_Base.booEjecutarSQL(p_strSQL, false, false) ||
      (sesion && !p_Base.booEjecutarSQL("DELETE FROM TARVO_SESION", false, false)) ||
      !p_Base.booEjecutarSQL("COMMIT", false, false)) {
    deshacer();
    return false;
  }
  return true;
}

std::vector<Entrada> LeerHistorial(db::BaseDatos& p_Base, Modelo p_Modelo,
                                   std::optional<std::int32_t> p_Partida) {
  std::vector<Entrada> entradas;
  if (!p_Base.ExisteTabla(kTablaHistorial)) return entradas;
  std::string sql =
      "SELECT ID, CUANDO, QUIEN, ORIGEN, FICHERO, MODELO, PARTIDA, CASO, CAMBIO, DES_CAS_ANTES, "
      "DES_EUS_ANTES, CALCULO_ANTES, DES_CAS_DESPUES, DES_EUS_DESPUES, CALCULO_DESPUES FROM "
      "TARVO_HISTORIAL WHERE MODELO = ?1";
  std::vector<ValorCampo> parametros{Entero(Numero(p_Modelo))};
  if (p_Partida) {
    sql += " AND PARTIDA = ?2";
    parametros.push_back(Entero(*p_Partida));
  }
  sql += " ORDER BY ID";
  db::CursorPtr c = p_Base.AbrirCursorCon(sql, parametros);
  for (; !c->FinDatos(); c->MoverSiguiente()) {
    Entrada e;
    // Read as text because the id has 64 bits.
    e.id = std::stoll(c->Campo(0).Texto());
    e.cuando = c->Campo(1).TextoONulo();
    e.quien = TextoONada(c->Campo(2));
    e.origen = c->Campo(3).TextoONulo();
    e.fichero = c->Campo(4).TextoONulo();
    e.modelo = c->Campo(5).Entero32();
    if (!c->Campo(6).EsNulo()) e.partida = c->Campo(6).Entero32();
    e.caso = c->Campo(7).TextoONulo();
    e.cambio = c->Campo(8).TextoONulo();
    // Filled in the order the fields are declared, so the SELECT must keep DES_CAS, DES_EUS,
    // CALCULO in that order.
    e.antes = {TextoONada(c->Campo(9)), TextoONada(c->Campo(10)), TextoONada(c->Campo(11))};
    e.despues = {TextoONada(c->Campo(12)), TextoONada(c->Campo(13)), TextoONada(c->Campo(14))};
    entradas.push_back(std::move(e));
  }
  return entradas;
}

void AnotarCaso(db::BaseDatos& p_Base, Modelo p_Modelo, const std::string& p_strCaso,
                std::string_view p_strCambio) {
  if (!p_Base.ExisteTabla(kTablaHistorial)) return;
  // Without a session row the entry has a NULL QUIEN and the origin 'OTRO'. PARTIDA is left NULL,
  // which marks a case's entry.
  p_Base.EjecutarCon(
      "INSERT INTO TARVO_HISTORIAL (CUANDO, QUIEN, ORIGEN, MODELO, CASO, CAMBIO) VALUES "
      "(strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), (SELECT QUIEN FROM TARVO_SESION LIMIT 1), "
      "COALESCE((SELECT ORIGEN FROM TARVO_SESION LIMIT 1), 'OTRO'), ?1, ?2, ?3)",
      {Entero(Numero(p_Modelo)), Texto(p_strCaso), Texto(std::string(p_strCambio))});
}

}  // namespace tarvo::historial
