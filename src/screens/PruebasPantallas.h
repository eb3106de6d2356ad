// Shared pieces of the screen tests: the Qt application (testing/PruebasQt.h),
// and a session as a
// configuration run has it when the window opens — fresh copies of the
// delivered databases in a temporary folder, a parameter file, the registry
// with "FPAR", "BDE" and "MEN", the run's language and model, and the
// scripted message boxes. Header-only; tests include it, the program never
// does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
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
#include "testing/PruebasBase.h"
#include "testing/PruebasQt.h"

namespace tarvo::pruebas {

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

// The application's palette for one scope.
class ConPaleta {
 public:
  explicit ConPaleta(const QPalette& paleta) : antes_(QApplication::palette()) {
    QApplication::setPalette(paleta);
  }
  ~ConPaleta() { QApplication::setPalette(antes_); }
  ConPaleta(const ConPaleta&) = delete;
  ConPaleta& operator=(const ConPaleta&) = delete;

 private:
  QPalette antes_;
};

// The colour a widget's text is painted on: the background of the nearest
// widget (itself or above) that fills it, else its window's.
inline QColor FondoDe(const QWidget& w) {
  for (const QWidget* x = &w; x != nullptr; x = x->parentWidget())
    if (x->autoFillBackground() || x->isWindow()) return x->palette().color(x->backgroundRole());
  return {};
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
  void Ejecutar(const std::string& sql) const { ASSERT_EQ(EjecutarSql(escritura, sql), ""); }

  // The first column of the first row of a query on the write database.
  std::string Leer(const std::string& sql) const {
    const auto filas = ConsultarSql(escritura, sql);
    if (filas.empty() || filas[0].empty()) return "<sin fila>";
    return filas[0][0].value_or("<nulo>");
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
