#include "testing/Programa.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/Pruebas.h"

namespace tarvo::pruebas {
namespace {

TEST(Programa, ArgumentsInputEnvironmentAndFolderGoInBothStreamsAndTheStatusComeBack) {
  DirectorioTemporal dir;
  ::setenv("TARVO_PRUEBA_QUITADA", "si", 1);
  const Resultado r = Ejecutar({
      .programa = "sh",
      .argumentos =
          {"-c",
           "printf '%s|' \"$1\" \"$TARVO_PRUEBA\" \"${TARVO_PRUEBA_QUITADA-no}\" \"$(pwd)\"; "
           "cat; echo error >&2; exit 3",
           "sh", "un 'argumento' con blancos"},
      .entrada = "lo que entra\n",
      .entorno = {{"TARVO_PRUEBA", "valor"}},
      .sin_entorno = {"TARVO_PRUEBA_QUITADA"},
      .carpeta = dir.ruta(),
  });
  ::unsetenv("TARVO_PRUEBA_QUITADA");
  EXPECT_EQ(r.estado, 3);
  EXPECT_EQ(r.salida, "un 'argumento' con blancos|valor|no|" + dir.ruta() + "|lo que entra\n");
  EXPECT_EQ(r.errores, "error\n");
}

// Much output on both streams at once, and input the program never reads:
// nothing waits on a full pipe, and the test goes on.
TEST(Programa, LargeOutputOnBothStreamsAndUnreadInputDoNotBlock) {
  const Resultado r = Ejecutar({
      .programa = "sh",
      .argumentos = {"-c", "head -c 300000 /dev/zero; head -c 200000 /dev/zero >&2"},
      .entrada = std::string(1 << 20, 'x'),
  });
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.salida.size(), 300000u);
  EXPECT_EQ(r.errores.size(), 200000u);
}

TEST(Programa, AProgramThatCannotBeStartedEndsWith127) {
  EXPECT_EQ(Ejecutar({.programa = "/no/existe"}).estado, 127);
  EXPECT_EQ(Ejecutar({.programa = "true", .carpeta = "/no/existe"}).estado, 127);
}

}  // namespace
}  // namespace tarvo::pruebas
