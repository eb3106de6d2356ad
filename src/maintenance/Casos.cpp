/*
 * Stores reference cases, converts their balance lines again with the current formulas and reports
 * the items whose amounts differ. LeerCasos supplies the cases, ComprobarCasos runs
 * booConvertirCaso on each and hands both sets of amounts to Cambios, and InformeCasos and
 * HayCambios read the outcome. A conversion uses a temporary file, a value table registered in
 * colAplicacion and an interface that collects boxes, each undone by its destructor; colAplicacion
 * must exist before a case is converted.
 */
#include "maintenance/Casos.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Fallo.h"
#include "db/BaseDatos.h"
#include "formula/CargarMaestroPGC.h"
#include "formula/ClsExpresion.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/clsMaestro.h"
#include "maintenance/Avisos.h"
#include "maintenance/Balance.h"
#include "maintenance/TextosCambios.h"

namespace tarvo::util {

namespace {

using db::ValorCampo;

// The lines in a private temporary file for the balance reader, removed
// when done.
class FicheroSaldos {
 public:
  explicit FicheroSaldos(const std::string& saldos) {
    std::error_code ec;
    std::string carpeta = std::filesystem::temp_directory_path(ec).string();
    if (ec || carpeta.empty()) carpeta = "/tmp";
    // mkstemp overwrites the six X in place, so ruta_ then holds the real name for Ruta and the
    // destructor.
    ruta_ = carpeta + "/tarvo-caso-XXXXXX";
    const int fd = ::mkstemp(ruta_.data());
    if (fd < 0) throw Fallo::DelSistema(errno);
    std::size_t hecho = 0;
    while (hecho < saldos.size()) {
      // write may take fewer bytes than asked; hecho marks where the next turn resumes, and a call
      // interrupted by a signal is repeated.
      const ssize_t n = ::write(fd, saldos.data() + hecho, saldos.size() - hecho);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // errno is kept before close and unlink can change it. The file is removed here because
        // the destructor does not run when the constructor throws.
        const int e = errno;
        ::close(fd);
        ::unlink(ruta_.c_str());
        throw Fallo::DelSistema(e);
      }
      hecho += static_cast<std::size_t>(n);
    }
    ::close(fd);
  }
  ~FicheroSaldos() { ::unlink(ruta_.c_str()); }
  FicheroSaldos(const FicheroSaldos&) = delete;
  FicheroSaldos& operator=(const FicheroSaldos&) = delete;
  const std::string& Ruta() const { return ruta_; }

 private:
  std::string ruta_;
};

// A value table of the conversion's own, registered under a key of its own
// while it lasts, so that the run's table (the window's) is left alone.
constexpr const char* kTablaCasos = "PGC_CASOS";

class TablaPropia {
 public:
  TablaPropia() : tabla_(std::make_shared<ClsTablaPartidas>()) {
    if (!colAplicacion) throw Fallo::SinObjeto();
    tabla_->strNombre = kTablaCasos;
    Registrar(tabla_, kTablaCasos);
  }
  ~TablaPropia() {
    Ignorando([] {
      if (colAplicacion) colAplicacion->Remove(kTablaCasos);
    });
  }
  TablaPropia(const TablaPropia&) = delete;
  TablaPropia& operator=(const TablaPropia&) = delete;
  ClsTablaPartidas& Tabla() { return *tabla_; }

 private:
  std::shared_ptr<ClsTablaPartidas> tabla_;
};

}  // namespace

std::vector<Caso> LeerCasos(db::BaseDatos& p_Base, Modelo p_Modelo,
                            const std::optional<std::string>& p_strNombre) {
  std::vector<Caso> casos;
  if (!p_Base.ExisteTabla("TARVO_CASOS")) return casos;
  std::vector<ValorCampo> parametros{ValorCampo::DeEntero(Numero(p_Modelo))};
  std::string filtro;
  if (p_strNombre) {
    filtro = " AND NOMBRE = ?2";
    parametros.push_back(ValorCampo::DeTexto(*p_strNombre));
  }
  db::CursorPtr c = p_Base.AbrirCursorCon(
      "SELECT NOMBRE, SALDOS FROM TARVO_CASOS WHERE MODELO = ?1" + filtro + " ORDER BY NOMBRE",
      parametros);
  // Maps each name to an index in casos; a pointer would go stale when push_back moves the
  // elements.
  std::map<std::string, std::size_t> posicion;
  for (; !c->FinDatos(); c->MoverSiguiente()) {
    posicion[c->Campo(0).Texto()] = casos.size();
    casos.push_back({c->Campo(0).Texto(), c->Campo(1).TextoONulo(), {}});
  }
  c = p_Base.AbrirCursorCon(
      "SELECT NOMBRE, PARTIDA, IMPORTE FROM TARVO_CASO_IMPORTE WHERE MODELO = ?1" + filtro,
      parametros);
  for (; !c->FinDatos(); c->MoverSiguiente()) {
    auto p = posicion.find(c->Campo(0).Texto());
    if (p == posicion.end()) continue;
    // Amounts are stored as whole ten-thousandths, as GuardarCaso writes them: 12.5 is 125000.
    casos[p->second].importes[c->Campo(1).Entero32()] =
        Importe::DeDiezmilesimas(std::stoll(c->Campo(2).Texto()));
  }
  return casos;
}

// The lines become a Balance, the Balance fills the value table, and each formula is evaluated on
// that table by its name. A refused line stops the work before the table exists. On false
// p_Importes can hold part of the amounts, so use them only on true.
bool booConvertirCaso(const std::string& p_strSaldos, const Correspondencias& p_Formulas,
                      const clsMaestro& p_Maestro, Importes& p_Importes, std::string& strError) {
  p_Importes.clear();
  Balance balance;
  {
    FicheroSaldos fichero(p_strSaldos);
    if (!booLeerBalance(fichero.Ruta(), balance, strError)) return false;
  }
  // Number 0 here stands for a derived level whose sum overflows, not for a line. Past this test
  // nothing was refused, so LlenarTabla stores the full set of balances with the derived levels.
  if (const LineaBalance* rechazada = balance.PrimeraRechazada()) {
    strError =
        Tr(textos::kLinea) + " " + std::to_string(rechazada->numero) + ": " + rechazada->motivo;
    return false;
  }
  std::string no_validas;
  {
    TablaPropia tabla;
    LlenarTabla(balance, p_Maestro, tabla.Tabla());
    // Declared after the table is filled, so it collects the boxes of the formulas and not those
    // of LlenarTabla.
    AvisosRecogidos avisos;
    const std::string nombre(kTablaCasos);
    for (const auto& [partida, fila] : p_Formulas.partidas) {
      ClsExpresion expresion;
      expresion.strCadena(fila.calculo);
      // The loop goes on after a formula that does not compile, so that the reason names every
      // such item: 12 and 40 add " 12 40" to the text.
      if (!expresion.booCompilada()) {
        no_validas += " " + std::to_string(partida);
        continue;
      }
      p_Importes[partida] = expresion.curEvaluarExpresion(nombre);
    }
  }
  if (!no_validas.empty()) {
    strError = Tr(textos::kFormulasNoValidas) + no_validas;
    return false;
  }
  return true;
}

void GuardarCaso(db::BaseDatos& p_Base, Modelo p_Modelo, const Caso& p_Caso) {
  const ValorCampo modelo = ValorCampo::DeEntero(Numero(p_Modelo));
  const ValorCampo nombre = ValorCampo::DeTexto(p_Caso.nombre);
  // The replace below renews only the case's own row; the old amounts go first so that items no
  // longer in the case do not keep theirs.
  p_Base.EjecutarCon("DELETE FROM TARVO_CASO_IMPORTE WHERE MODELO = ?1 AND NOMBRE = ?2",
                     {modelo, nombre});
  p_Base.EjecutarCon(
      "INSERT OR REPLACE INTO TARVO_CASOS (MODELO, NOMBRE, SALDOS) VALUES (?1, ?2, ?3)",
      {modelo, nombre, ValorCampo::DeTexto(p_Caso.saldos)});
  for (const auto& [partida, importe] : p_Caso.importes) {
    p_Base.EjecutarCon(
        "INSERT INTO TARVO_CASO_IMPORTE (MODELO, NOMBRE, PARTIDA, IMPORTE) VALUES (?1, ?2, ?3, ?4)",
        {modelo, nombre, ValorCampo::DeEntero(partida),
         ValorCampo::DeEntero(importe.Diezmilesimas())});
  }
}

// Walks both maps together in item order. With {1: 10, 2: 20} before and {2: 25, 3: 30} now it
// gives 1 (10, none), 2 (20, 25) and 3 (none, 30); an item with equal amounts gives nothing.
std::vector<PartidaCambiada> Cambios(const Importes& p_Antes, const Importes& p_Ahora) {
  std::vector<PartidaCambiada> cambios;
  auto a = p_Antes.begin();
  auto b = p_Ahora.begin();
  while (a != p_Antes.end() || b != p_Ahora.end()) {
    if (b == p_Ahora.end() || (a != p_Antes.end() && a->first < b->first)) {
      cambios.push_back({a->first, a->second, std::nullopt});
      ++a;
    } else if (a == p_Antes.end() || b->first < a->first) {
      cambios.push_back({b->first, std::nullopt, b->second});
      ++b;
    } else {
      if (a->second != b->second) cambios.push_back({a->first, a->second, b->second});
      ++a;
      ++b;
    }
  }
  return cambios;
}

std::vector<CasoComprobado> ComprobarCasos(const std::vector<Caso>& p_Casos,
                                           const Correspondencias& p_Formulas) {
  std::vector<CasoComprobado> comprobados;
  clsMaestro maestro;
  // Serves as the flag that the master did not load: any text, even "-", makes each case report
  // kSinMaestro. The load is done once for the whole list, and not at all without cases.
  std::string sin_maestro;
  if (!p_Casos.empty() && !Reaccionando(
                              [&] {
                                if (!booCargarMaestroPGC(maestro, p_Formulas.modelo))
                                  sin_maestro = "-";
                              },
                              [&](const Fallo& fallo) { sin_maestro = fallo.Descripcion(); })) {
    if (sin_maestro.empty()) sin_maestro = "-";
  }
  for (const Caso& caso : p_Casos) {
    CasoComprobado c;
    c.nombre = caso.nombre;
    Importes ahora;
    std::string error;
    if (!Reaccionando(
            [&] {
              if (!sin_maestro.empty()) {
                c.error = Tr(textos::kSinMaestro);
              } else if (!booConvertirCaso(caso.saldos, p_Formulas, maestro, ahora, error)) {
                c.error = error;
              }
            },
            [&](const Fallo& fallo) { c.error = fallo.Descripcion(); })) {
      // An empty error means success to InformeCasos and HayCambios, so a fault without a
      // description gets a general text.
      if (c.error.empty()) c.error = Tr(textos::kNoSeConvierte);
    }
    // Compared only after a full conversion; a partial set would show the items left out as
    // changes.
    if (c.error.empty()) c.cambios = Cambios(caso.importes, ahora);
    comprobados.push_back(std::move(c));
  }
  return comprobados;
}

std::string InformeCasos(Modelo p_Modelo, const std::vector<CasoComprobado>& p_Comprobados,
                         const Correspondencias& p_Formulas, Idioma p_Idioma) {
  if (p_Comprobados.empty()) return Tr(textos::kSinCasos) + "\n";
  std::string s;
  auto importe = [](const std::optional<Importe>& i) {
    return i ? i->Texto() : Tr(textos::kSinPartida);
  };
  for (const CasoComprobado& c : p_Comprobados) {
    s += Tr(textos::kCaso) + " " + c.nombre + " (" + Tr(textos::kModeloMin) + " " +
         Codigo(p_Modelo) + "): ";
    if (!c.error.empty()) {
      s += Tr(textos::kNoSeConvierte) + ":\n  " + c.error + "\n";
      continue;
    }
    if (c.cambios.empty()) {
      s += Tr(textos::kSinCambios) + "\n";
      continue;
    }
    s += Tr(textos::kPartidasCambian) + ": " + std::to_string(c.cambios.size()) + "\n";
    for (const PartidaCambiada& p : c.cambios) {
      // An item of the case that the formulas do not hold has no row here: it is listed with a
      // blank description and without a formula line.
      auto fila = p_Formulas.partidas.find(p.partida);
      std::string descripcion, formula;
      if (fila != p_Formulas.partidas.end()) {
        descripcion = p_Idioma == Idioma::Euskera ? fila->second.des_eus : fila->second.des_cas;
        formula = fila->second.calculo;
      }
      s += "  " + std::to_string(p.partida) + "  " + descripcion + "\n        " +
           Tr(textos::kAntes) + " " + importe(p.antes) + "  " + Tr(textos::kAhora) + " " +
           importe(p.ahora) + "\n";
      if (fila != p_Formulas.partidas.end()) {
        s += "        " + Tr(textos::kFormulaMin) + ": " + formula + "\n";
      }
    }
  }
  return s;
}

// No cases at all give false, as there is no amount that could have moved.
bool HayCambios(const std::vector<CasoComprobado>& p_Comprobados) {
  for (const CasoComprobado& c : p_Comprobados) {
    if (!c.error.empty() || !c.cambios.empty()) return true;
  }
  return false;
}

}  // namespace tarvo::util
