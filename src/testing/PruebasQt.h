// The one Qt application of a test program, for the tests that make
// widgets, draw or print: made at the first call (before any widget), on the
// offscreen platform the tests' main sets. Header-only; tests include it,
// the program never does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

namespace tarvo::pruebas {

// Destroys the application when every test has run (not at exit, where the
// state QTest's simulated keys leave behind would trip over it).
class AplicacionDePruebas final : public ::testing::Environment {
 public:
  void TearDown() override {
    delete app;
    app = nullptr;
  }
  QApplication* app = nullptr;
};

// The application: the one already made, by this or by the program's own
// Qt interface, or a new one.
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

}  // namespace tarvo::pruebas
