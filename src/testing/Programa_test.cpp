#include "testing/Programa.h"

#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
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

// A started program says it is ready on its output; the test answers on
// its input, signals it or lets it end, and gets its status and the rest of
// both streams. One left running when its handle goes is killed.
TEST(Programa, AStartedProgramIsReadFromAnsweredSignalledAndWaitedFor) {
  {
    ProgramaEnCurso p = Lanzar({.programa = "sh",
                                .argumentos = {"-c",
                                               "echo listo; read x; echo \"$x\"; read y || "
                                               "echo cerrada; echo fin >&2; exit 4"},
                                .entrada = "dato\n",
                                .entrada_abierta = true});
    EXPECT_EQ(p.LeerLinea(), "listo\n");
    EXPECT_EQ(p.LeerLinea(), "dato\n");
    p.CerrarEntrada();
    EXPECT_EQ(p.LeerLinea(), "cerrada\n");
    const Resultado r = p.Esperar();
    EXPECT_EQ(r.estado, 4);
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(r.errores, "fin\n");
  }
  {
    ProgramaEnCurso p =
        Lanzar({.programa = "sh", .argumentos = {"-c", "echo listo; exec sleep 60"}});
    EXPECT_EQ(p.LeerLinea(), "listo\n");
    EXPECT_TRUE(p.Senal(SIGTERM));
    const Resultado r = p.Esperar();
    EXPECT_EQ(r.estado, -1);
    EXPECT_EQ(r.senal, SIGTERM);
    EXPECT_EQ(p.LeerLinea(), "");
  }
  pid_t abandonado = -1;
  {
    ProgramaEnCurso p = Lanzar({.programa = "sleep", .argumentos = {"60"}});
    abandonado = p.Pid();
    ASSERT_GT(abandonado, 0);
  }
  EXPECT_NE(::kill(abandonado, 0), 0);  // killed and reaped
  EXPECT_EQ(Lanzar({.programa = "/no/existe"}).Esperar().estado, 127);
}

// A file-size limit: a write past it fails, and with the signal asked for
// the program gets SIGXFSZ too.
TEST(Programa, AFileSizeLimitStopsWritesAtItAndCanRaiseSIGXFSZ) {
  DirectorioTemporal dir;
  const std::string fichero = dir / "f";
  const Orden orden{.programa = "dd",
                    .argumentos = {"if=/dev/zero", "of=" + fichero, "bs=100", "count=1"},
                    .limite_fichero = 10};
  const Resultado r = Ejecutar(orden);
  EXPECT_EQ(r.estado, 1) << r.errores;
  EXPECT_EQ(std::filesystem::file_size(fichero), 10u);

  Orden con_senal = orden;
  con_senal.senal_del_limite = true;
  const Resultado s = Ejecutar(con_senal);
  EXPECT_EQ(s.estado, -1);
  EXPECT_EQ(s.senal, SIGXFSZ);
  EXPECT_EQ(Ejecutar({.programa = "dd", .argumentos = orden.argumentos}).estado, 0);
  EXPECT_EQ(std::filesystem::file_size(fichero), 100u);
}

}  // namespace
}  // namespace tarvo::pruebas
