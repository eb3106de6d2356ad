// Shared pieces of the screen tests: the Qt application, and a session as a
// configuration run has it when the window opens — fresh copies of the
// delivered databases in a temporary folder, a parameter file, the registry
// with "FPAR", "BDE" and "MEN", the run's language and model, and the
// scripted message boxes. Header-only; tests include it, the program never
// does.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "config/clsFicheroIni.h"
#include "core/Aplicacion.h"
#include "db/BaseDatos.h"
#include "db/clsInterfazDAO.h"
#include "messages/clsGesMSG.h"
#include "testing/Pruebas.h"

namespace tarvo::pruebas {

// Made once, destroyed when every test has run (not at exit, where the
// state QTest's simulated keys leave behind would trip over it).
class AplicacionDePruebas final : public ::testing::Environment {
 public:
  void TearDown() override {
    delete app;
    app = nullptr;
  }
  QApplication* app = nullptr;
};

inline QApplication& AplicacionQt() {
  static int argc = 1;
  static char nombre[] = "tarvo";
  static char* argv[] = {nombre, nullptr};
  if (auto* hay = qobject_cast<QApplication*>(QCoreApplication::instance())) return *hay;
  auto* entorno = new AplicacionDePruebas;  // owned by the test framework
  entorno->app = new QApplication(argc, argv);
  ::testing::AddGlobalTestEnvironment(entorno);
  return *entorno->app;
}

// Runs `accion` on the next modal dialog, once it is up. The test then
// calls what opens the dialog.
template <class Dialogo>
void AlAbrirse(std::function<void(Dialogo&)> accion) {
  QTimer::singleShot(0, [accion] {
    auto* d = qobject_cast<Dialogo*>(QApplication::activeModalWidget());
    if (d == nullptr) {
      ADD_FAILURE() << "no modal dialog open";
      return;
    }
    accion(*d);
  });
}

class SesionPantallas {
 public:
  explicit SesionPantallas(const std::string& idioma = "C", const std::string& codigo = "200",
                           const std::string& accion = "CONFIGURAR")
      : modelo(ModeloDeCodigo(codigo).value_or(Modelo::Ordinario)) {
    AplicacionQt();
    namespace fs = std::filesystem;
    // The windows keep the user's settings under XDG_CONFIG_HOME: here, in
    // the session's folder (QSettings reads the variable once, so its path
    // is set too).
    const std::string configuracion = dir / "config";
    setenv("XDG_CONFIG_HOME", configuracion.c_str(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(configuracion));
    lectura = dir / "TARVO_LECTURA.db";
    escritura = dir / "TARVO_ESCRITURA.db";
    fs::copy_file(std::string(TARVO_TEST_BIN_DIR) + "/TARVO_LECTURA.db", lectura);
    fs::copy_file(std::string(TARVO_TEST_BIN_DIR) + "/TARVO_ESCRITURA.db", escritura);
    parametros = dir / "PARAMETROS.INI";
    EscribirFichero(parametros, "[PARAMETROS]\r\nACCION=" + accion + "\r\nIDIOMA=" + idioma +
                                    "\r\nMODELO=" + codigo + "\r\n");
    FijarIdiomaAplicacion(IdiomaDeCodigo(idioma));
  }
  ~SesionPantallas() {
    LiberarAplicacion();
    FijarIdiomaAplicacion(std::nullopt);
  }
  SesionPantallas(const SesionPantallas&) = delete;
  SesionPantallas& operator=(const SesionPantallas&) = delete;

  // Fills the registry; SQL run on the write database first (`antes`).
  void Registrar(const std::string& antes = "") {
    if (!antes.empty()) Ejecutar(antes);
    colAplicacion = std::make_shared<Coleccion>();
    auto fpar = std::make_shared<clsFicheroIni>();
    fpar->strFichero = parametros;
    fpar->strSeccion = kSeccionParametros;
    tarvo::Registrar(fpar, claves::kParametros);
    bde = std::make_shared<clsInterfazDAO>();
    ASSERT_TRUE(bde->booConectar(escritura, false, false));
    tarvo::Registrar(bde, claves::kBaseEscritura);
    auto men = std::make_shared<clsGesMSG>();
    men->UsarTablaMensajes(Codigo(IdiomaAplicacion().value_or(Idioma::Castellano)));
    ASSERT_TRUE(men->booCargarGrupo(db::BaseDatos::Abrir(lectura, false, true), ""));
    tarvo::Registrar(men, claves::kMensajes);
  }

  // Runs SQL on the write database from outside the program.
  void Ejecutar(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(escritura.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string texto = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << texto;
  }

  // The first column of the first row of a query on the write database.
  std::string Leer(const std::string& sql) const {
    sqlite3* db = nullptr;
    sqlite3_open_v2(escritura.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string r = "<sin fila>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      const auto* t = sqlite3_column_text(st, 0);
      r = t != nullptr ? std::string(reinterpret_cast<const char*>(t),
                                     static_cast<std::size_t>(sqlite3_column_bytes(st, 0)))
                       : "<nulo>";
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
  }

  // The Castilian or Basque text of a message of the delivered database.
  static std::string Texto(const std::string& grupo, const std::string& codigo) {
    return ServidorMensajes()->strMensaje(codigo, grupo);
  }

  DirectorioTemporal dir;
  GuionInstalado guion;
  std::string lectura, escritura, parametros;
  std::shared_ptr<clsInterfazDAO> bde;
  Modelo modelo;  // the run's model, the window opens on it
};

}  // namespace tarvo::pruebas
