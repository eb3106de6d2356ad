#include "config/FicheroAtomico.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "core/Fallo.h"
#include "testing/Pruebas.h"
#include "testing/PruebasFallo.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using pruebas::LeerFichero;

long Ficheros(const std::string& dir) {
  long n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

TEST(FicheroAtomico, ReplacesTheFileALinkPointsToAndKeepsTheLink) {
  pruebas::DirectorioTemporal dir;
  fs::create_directory(dir / "datos");
  pruebas::EscribirFichero(dir / "datos/real.ini", "viejo");
  fs::create_symlink(dir / "datos/real.ini", dir / "enlace.ini");
  {
    FicheroAtomico f(dir / "enlace.ini");
    f.Escribir("nuevo");
    f.Terminar(0600);
  }
  EXPECT_TRUE(fs::is_symlink(dir / "enlace.ini"));
  EXPECT_EQ(LeerFichero(dir / "datos/real.ini"), "nuevo");
  EXPECT_EQ(fs::status(dir / "datos/real.ini").permissions(), fs::perms(0600));
  EXPECT_EQ(Ficheros(dir / "datos"), 1);
}

TEST(FicheroAtomico, AnUnfinishedReplacementLeavesNothingBehind) {
  pruebas::DirectorioTemporal dir;
  pruebas::EscribirFichero(dir / "p.ini", "viejo");
  {
    FicheroAtomico f(dir / "p.ini");
    f.Escribir("a medias");
  }
  EXPECT_EQ(LeerFichero(dir / "p.ini"), "viejo");
  EXPECT_EQ(Ficheros(dir.ruta()), 1);
}

TEST(FicheroAtomico, NoTemporaryInAMissingDirectory) {
  pruebas::DirectorioTemporal dir;
  EXPECT_EQ(pruebas::FalloDe([&] { FicheroAtomico f(dir / "no/p.ini"); }).descripcion,
            "No se ha encontrado el archivo");
}

TEST(FicheroAtomico, WritingGoesOnAfterShortAndInterruptedWrites) {
  pruebas::DirectorioTemporal dir;
  int llamadas = 0;
  prueba::FijarEscritor([&](int fd, const char* datos, std::size_t) -> ssize_t {
    if (++llamadas % 3 == 0) {
      errno = EINTR;
      return -1;
    }
    return ::write(fd, datos, 1);
  });
  {
    FicheroAtomico f(dir / "p.ini");
    f.Escribir("[S]\r\nk=v\r\n");
    f.Terminar(0644);
  }
  prueba::FijarEscritor(nullptr);
  EXPECT_EQ(LeerFichero(dir / "p.ini"), "[S]\r\nk=v\r\n");
}

}  // namespace
}  // namespace tarvo
