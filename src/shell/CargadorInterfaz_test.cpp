#include "shell/CargadorInterfaz.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ui/Interfaz.h"

namespace tarvo::ui {
namespace {

bool QtMapeado() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream s;
  s << maps.rdbuf();
  return s.str().find("libQt6") != std::string::npos;
}

TEST(CargadorInterfaz, WithoutADisplayTheConsoleServesAndNoQtIsMapped) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_FALSE(HayDisplay());
  CargadorInterfaz cargador;
  std::string aviso;
  char nombre[] = "tarvo";
  char* argv[] = {nombre, nullptr};
  cargador.Cargar(1, argv, aviso);
  EXPECT_FALSE(cargador.EsQt());
  EXPECT_EQ(aviso, "");
  EXPECT_FALSE(Actual().HayPantalla());
  EXPECT_FALSE(QtMapeado());
  setenv("DISPLAY", "", 1);
  EXPECT_FALSE(HayDisplay());
}

}  // namespace
}  // namespace tarvo::ui
