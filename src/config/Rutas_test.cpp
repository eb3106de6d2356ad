#include "config/Rutas.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "config/FicheroAtomico.h"
#include "testing/Pruebas.h"
#include "testing/SistemaDePrueba.h"

namespace tarvo {
namespace {

using pruebas::Existe;
using pruebas::LeerFichero;

std::set<std::string> Contenido(const std::string& dir) {
  std::set<std::string> nombres;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    nombres.insert(e.path().filename().string());
  }
  return nombres;
}

TEST(BC_GEN, JoinsWithExactlyOneSlash) {
  struct Caso {
    const char* directorio;
    const char* fichero;
    const char* esperado;
  };
  const Caso casos[] = {
      {"/apps/", "x.ini", "/apps/x.ini"},
      {"/apps", "/x.ini", "/apps/x.ini"},
      {"/apps/", "/x.ini", "/apps/x.ini"},
      {"/", "x.ini", "/x.ini"},
      {"", "x.ini", "/x.ini"},
      {"/apps/", "", "/apps"},
      {"/apps//", "x.ini", "/apps//x.ini"},  // only one trailing slash goes
      {"  /apps  /  ", "  x.ini  ", "/apps/x.ini"},
      {"/Apps/Prog", "Tarvo.INI", "/Apps/Prog/Tarvo.INI"},
      {"", "", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(strUnirRuta(c.directorio, c.fichero), c.esperado)
        << "'" << c.directorio << "' + '" << c.fichero << "'";
  }
}

TEST(BC_GEN, BackupReplacesAnExistingCopyAndKeepsTheSourceMode) {
  pruebas::GuionInstalado ui;
  pruebas::DirectorioTemporal dir;
  pruebas::EscribirFichero(dir / "p.ini", "[PARAMETROS]\r\nIDIOMA=C\r\n");
  pruebas::EscribirFichero(dir / "p.bak", "una copia anterior mucho mas larga\r\n");
  std::filesystem::permissions(dir / "p.ini", std::filesystem::perms(0640));

  CopiarFicheroBAK("  " + dir / "p.ini" + " ", " " + dir / "p.bak");

  EXPECT_EQ(LeerFichero(dir / "p.bak"), "[PARAMETROS]\r\nIDIOMA=C\r\n");
  EXPECT_EQ(std::filesystem::status(dir / "p.bak").permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(Contenido(dir.ruta()), (std::set<std::string>{"p.ini", "p.bak"}));
  EXPECT_TRUE(ui.guion.cajas.empty());
}

TEST(BC_GEN, BackupCopiesNothingInTheseCasesAndNeverComplains) {
  pruebas::GuionInstalado ui;
  pruebas::DirectorioTemporal dir;
  std::filesystem::create_directory(dir / "sub");
  pruebas::EscribirFichero(dir / "a.txt", "original");
  std::filesystem::create_symlink(dir / "a.txt", dir / "enlace.txt");
  struct Caso {
    std::string origen;
    std::string destino;
  };
  const Caso casos[] = {
      {"", dir / "b.txt"},
      {dir / "a.txt", ""},
      {dir / "a.txt", "   "},
      {dir / "a.txt", "  " + dir / "a.txt" + "  "},
      {dir / "a.txt", dir.ruta() + "/sub/../a.txt"},  // the same file, spelt otherwise
      {dir / "a.txt", dir.ruta() + "//a.txt"},
      {dir / "a.txt", dir / "enlace.txt"},
      {dir / "falta.txt", dir / "b.txt"},         // no source
      {dir / "a.txt", dir.ruta() + "/no/b.txt"},  // no destination directory
      {dir.ruta() + "/sub", dir / "b.txt"},       // a directory is no file to copy
      {dir / "a.txt", dir.ruta() + "/sub"},       // nor a place to copy onto
  };
  for (const auto& c : casos) {
    CopiarFicheroBAK(c.origen, c.destino);
    EXPECT_EQ(LeerFichero(dir / "a.txt"), "original") << c.origen << " -> " << c.destino;
    EXPECT_EQ(Contenido(dir.ruta()), (std::set<std::string>{"a.txt", "enlace.txt", "sub"}))
        << c.origen << " -> " << c.destino;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir / "sub"));
  EXPECT_TRUE(ui.guion.cajas.empty());
}

TEST(BC_GEN, OnlyARegularFileIsCopiedAndOnlyOntoOne) {
  pruebas::GuionInstalado ui;
  pruebas::DirectorioTemporal dir;
  pruebas::EscribirFichero(dir / "a.txt", "original");
  pruebas::EscribirFichero(dir / "p.bak", "copia de ayer");
  ASSERT_EQ(::mkfifo((dir / "tuberia").c_str(), 0600), 0);
  // A pipe already read to its end by the run: what is left in it is not
  // what the run read. Its writing end is closed, so no read waits.
  int extremos[2];
  ASSERT_EQ(::pipe(extremos), 0);
  ASSERT_EQ(::write(extremos[1], "resto", 5), 5);
  ::close(extremos[1]);
  struct Caso {
    std::string origen;
    std::string destino;
  };
  const Caso casos[] = {
      {"/dev/null", dir / "p.bak"},
      {"/proc/self/fd/" + std::to_string(extremos[0]), dir / "p.bak"},
      {dir / "a.txt", dir / "tuberia"},  // a pipe is no place for a backup
  };
  for (const auto& c : casos) {
    CopiarFicheroBAK(c.origen, c.destino);
    EXPECT_EQ(LeerFichero(dir / "p.bak"), "copia de ayer") << c.origen << " -> " << c.destino;
    EXPECT_EQ(std::filesystem::status(dir / "tuberia").type(), std::filesystem::file_type::fifo)
        << c.origen << " -> " << c.destino;
    EXPECT_EQ(Contenido(dir.ruta()), (std::set<std::string>{"a.txt", "p.bak", "tuberia"}))
        << c.origen << " -> " << c.destino;
  }
  char resto[8];
  EXPECT_EQ(::read(extremos[0], resto, sizeof resto), 5);
  ::close(extremos[0]);
  EXPECT_TRUE(ui.guion.cajas.empty());
}

TEST(BC_GEN, NamesDifferingInLetterCaseAreDifferentFiles) {
  pruebas::DirectorioTemporal dir;
  pruebas::EscribirFichero(dir / "p.ini", "x");
  CopiarFicheroBAK(dir / "p.ini", dir / "P.INI");
  EXPECT_EQ(LeerFichero(dir / "P.INI"), "x");
}

TEST(BC_GEN, AFailedCopyLeavesTheEarlierBackupWhole) {
  pruebas::GuionInstalado ui;
  pruebas::DirectorioTemporal dir;
  pruebas::EscribirFichero(dir / "p.ini", std::string(10000, 'n'));
  pruebas::EscribirFichero(dir / "p.bak", "copia de ayer");
  {
    pruebas::SistemaDePrueba sistema;
    sistema.escritor = pruebas::SistemaDePrueba::DiscoQueSeLlena();
    CopiarFicheroBAK(dir / "p.ini", dir / "p.bak");
  }

  EXPECT_EQ(LeerFichero(dir / "p.bak"), "copia de ayer");
  EXPECT_EQ(Contenido(dir.ruta()), (std::set<std::string>{"p.ini", "p.bak"}));
  EXPECT_TRUE(ui.guion.cajas.empty());
}

}  // namespace
}  // namespace tarvo
