#include "config/FicheroAtomico.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "core/Fallo.h"
#include "testing/Pruebas.h"
#include "testing/PruebasFallo.h"
#include "testing/SistemaDePrueba.h"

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
  pruebas::SistemaDePrueba sistema;
  sistema.escritor = [&](int fd, const char* datos, std::size_t) -> ssize_t {
    if (++llamadas % 3 == 0) {
      errno = EINTR;
      return -1;
    }
    return ::write(fd, datos, 1);
  };
  {
    FicheroAtomico f(dir / "p.ini");
    f.Escribir("[S]\r\nk=v\r\n");
    f.Terminar(0644);
  }
  EXPECT_EQ(LeerFichero(dir / "p.ini"), "[S]\r\nk=v\r\n");
}

// Another run's clean-up of orphan temporary files, run at the moment the
// temporary is renamed into place (the last moment it has its own name),
// finds it locked and leaves it: the replacement, a backup or the result,
// lands whole. So too for the parameter file whose lock the run holds, which
// goes on to the new file.
TEST(FicheroAtomico, ATemporaryStaysLockedUntilItsRenameSoNoCleanUpTakesIt) {
  pruebas::DirectorioTemporal dir;
  pruebas::SistemaDePrueba sistema;
  sistema.antes_de_renombrar = [](const std::string& de, const std::string&) {
    BorrarTemporalesHuerfanos(DirectorioDe(de));
  };
  for (const Durabilidad durabilidad : {Durabilidad::Duradera, Durabilidad::ContenidoDuradero}) {
    FicheroAtomico f(dir / "copia.bak", durabilidad);
    f.Escribir("copia");
    EXPECT_NO_THROW(f.Terminar(0644));
    EXPECT_EQ(LeerFichero(dir / "copia.bak"), "copia");
  }
  pruebas::EscribirFichero(dir / "p.ini", "viejo");
  ASSERT_TRUE(TomarCerrojoDeFichero(dir / "p.ini", std::chrono::milliseconds(0)));
  {
    FicheroAtomico f(dir / "p.ini");
    f.Escribir("nuevo");
    EXPECT_NO_THROW(f.TerminarComoAnterior());
  }
  EXPECT_EQ(LeerFichero(dir / "p.ini"), "nuevo");
  const int otro = ::open((dir / "p.ini").c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_NE(::flock(otro, LOCK_EX | LOCK_NB), 0) << "the run's lock went with the rename";
  ::close(otro);
  SoltarCerrojoDeFichero();
  EXPECT_EQ(Ficheros(dir.ruta()), 2);
}

}  // namespace
}  // namespace tarvo
