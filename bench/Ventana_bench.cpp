// Speed of the correspondence window on a large model: a write database whose
// model 200 holds 5,000 items (the delivered formulas over and over, one in
// twenty made faulty so both lists of the check fill), opened on the
// offscreen platform with scripted message boxes. Measures the window's load
// (the grid filled) and Comprobar from its button to the summary box.
//   build/bin/tarvo_bench_ventana [--benchmark_min_time=1]
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <filesystem>
#include <memory>
#include <string>

#include "config/clsFicheroIni.h"
#include "core/Aplicacion.h"
#include "db/BaseDatos.h"
#include "db/clsInterfazDAO.h"
#include "messages/clsGesMSG.h"
#include "screens/F_PGC.h"
#include "testing/Pruebas.h"

namespace tarvo {
namespace {

constexpr int kPartidas = 5000;

void Ejecutar(const std::string& base, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(base.c_str(), &db);
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "%s\n", error != nullptr ? error : "?");
    std::exit(1);
  }
  sqlite3_close(db);
}

// The session a configuration run has when the window opens.
struct Sesion {
  Sesion() {
    namespace fs = std::filesystem;
    const std::string lectura = dir / "TARVO_LECTURA.db";
    const std::string escritura = dir / "TARVO_ESCRITURA.db";
    fs::copy_file(std::string(TARVO_BENCH_BIN_DIR) + "/TARVO_LECTURA.db", lectura);
    fs::copy_file(std::string(TARVO_BENCH_BIN_DIR) + "/TARVO_ESCRITURA.db", escritura);
    // 5,000 items of model 200 from the delivered formulas; every twentieth
    // formula loses its closing part so that it does not compile.
    Ejecutar(escritura,
             "CREATE TEMP TABLE F AS SELECT DES_CAS, DES_EUS, CALCULO FROM CORRESPONDENCIA "
             "WHERE MODELO=200;"
             "DELETE FROM CORRESPONDENCIA WHERE MODELO=200;"
             "WITH RECURSIVE N(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM N WHERE i<" +
                 std::to_string(kPartidas) +
                 ") INSERT INTO CORRESPONDENCIA (MODELO, DES_CAS, DES_EUS, PARTIDA, CALCULO) "
                 "SELECT 200, F.DES_CAS, F.DES_EUS, 1000+i, "
                 "CASE WHEN i%20=0 THEN '(' || F.CALCULO ELSE F.CALCULO END FROM N "
                 "JOIN F ON F.rowid = 1 + i % (SELECT COUNT(*) FROM F);");
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(dir / "config"));
    const std::string parametros = dir / "PARAMETROS.INI";
    pruebas::EscribirFichero(parametros,
                             "[PARAMETROS]\r\nACCION=CONFIGURAR\r\nIDIOMA=C\r\nMODELO=200\r\n");
    FijarIdiomaAplicacion(Idioma::Castellano);
    colAplicacion = std::make_shared<Coleccion>();
    auto fpar = std::make_shared<clsFicheroIni>();
    fpar->strFichero = parametros;
    fpar->strSeccion = kSeccionParametros;
    Registrar(fpar, claves::kParametros);
    auto bde = std::make_shared<clsInterfazDAO>();
    bde->booConectar(escritura, false, false);
    Registrar(bde, claves::kBaseEscritura);
    auto men = std::make_shared<clsGesMSG>();
    men->UsarTablaMensajes("C");
    men->booCargarGrupo(db::BaseDatos::Abrir(lectura, false, true), "");
    Registrar(men, claves::kMensajes);
  }
  ~Sesion() { LiberarAplicacion(); }

  pruebas::DirectorioTemporal dir;
  pruebas::GuionInstalado guion;
};

void BM_AbrirVentana(benchmark::State& estado) {
  Sesion sesion;
  for (auto _ : estado) {
    pantallas::F_PGC v;
    v.show();
    if (!v.booCargar(Modelo::Ordinario)) estado.SkipWithError("the window did not load");
    QApplication::processEvents();
  }
  estado.SetItemsProcessed(estado.iterations() * kPartidas);
}
BENCHMARK(BM_AbrirVentana)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Comprobar(benchmark::State& estado) {
  Sesion sesion;
  pantallas::F_PGC v;
  v.show();
  v.booCargar(Modelo::Ordinario);
  auto* comprobar = v.findChild<QPushButton*>("Cmd2");
  auto* volver = v.findChild<QPushButton*>("CmdVolver");
  for (auto _ : estado) {
    comprobar->click();
    QApplication::processEvents();
    estado.PauseTiming();
    auto* validas = v.findChild<QListWidget*>("lst0");
    auto* faltas = v.findChild<QListWidget*>("lst1");
    if (validas->count() + faltas->count() != kPartidas || faltas->count() != kPartidas / 20)
      estado.SkipWithError("the lists do not hold every item");
    volver->click();
    QApplication::processEvents();
    estado.ResumeTiming();
  }
  if (sesion.guion.guion.cajas.empty()) estado.SkipWithError("no summary box");
  estado.SetItemsProcessed(estado.iterations() * kPartidas);
}
BENCHMARK(BM_Comprobar)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tarvo

int main(int argc, char** argv) {
  setenv("LC_ALL", "C.UTF-8", 1);
  if (getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qargc = 1;
  char nombre[] = "tarvo_bench_ventana";
  char* qargv[] = {nombre, nullptr};
  QApplication app(qargc, qargv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
