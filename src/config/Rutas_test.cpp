/*
 * Runs path joining and backup copying against real files in temporary folders and compares what
 * is left on disk. Message boxes land in a script object's list, so a silent outcome is an empty
 * list and a reported failure is exactly one box. Folder listings are compared as whole sets,
 * which exposes a leftover temporary file as well as a missing backup. The script, the environment
 * change and the simulated system are scoped objects, so each must be alive before the copy it is
 * meant to affect.
 */
#include "config/Rutas.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "config/FicheroAtomico.h"
#include "core/Aplicacion.h"
#include "testing/Pruebas.h"
#include "testing/SistemaDePrueba.h"

namespace tarvo {
namespace {

using pruebas::Existe;
using pruebas::LeerFichero;

// Names only, one level deep, with links, pipes and subfolders included. Hidden names are listed
// too, and the set makes the unspecified directory order irrelevant.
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
  // The row with blanks goes "/apps  /" after trimming, then "/apps" once its slash is blanked and
  // trimmed again, then gains "/x.ini". For "/" the directory ends up empty, and the slash put
  // before the name makes the result absolute.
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
  // Longer than the new content, so writing over it in place without truncating would leave a tail
  // that the comparison below catches.
  pruebas::EscribirFichero(dir / "p.bak", "una copia anterior mucho mas larga\r\n");
  std::filesystem::permissions(dir / "p.ini", std::filesystem::perms(0640));

  // "/" binds tighter than "+", so the blanks surround the finished paths and test the trimming.
  CopiarFicheroBAK("  " + dir / "p.ini" + " ", " " + dir / "p.bak");

  EXPECT_EQ(LeerFichero(dir / "p.bak"), "[PARAMETROS]\r\nIDIOMA=C\r\n");
  EXPECT_EQ(std::filesystem::status(dir / "p.bak").permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(Contenido(dir.ruta()), (std::set<std::string>{"p.ini", "p.bak"}));
  EXPECT_TRUE(ui.guion.cajas.empty());
}

TEST(BC_GEN, BackupCopiesNothingInTheseCasesAndSaysNothing) {
  pruebas::GuionInstalado ui;
  pruebas::DirectorioTemporal dir;
  std::filesystem::create_directory(dir / "sub");
  pruebas::EscribirFichero(dir / "a.txt", "original");
  std::filesystem::create_symlink(dir / "a.txt", dir / "enlace.txt");
  struct Caso {
    std::string origen;
    std::string destino;
  };
  // Blank paths and equal text stop at the first check, other spellings and the link at the device
  // and inode comparison, and the last three rows at the file type check.
  const Caso casos[] = {
      {"", dir / "b.txt"},
      {dir / "a.txt", ""},
      {dir / "a.txt", "   "},
      {dir / "a.txt", "  " + dir / "a.txt" + "  "},
      {dir / "a.txt", dir.ruta() + "/sub/../a.txt"},  // the same file, spelt otherwise
      {dir / "a.txt", dir.ruta() + "//a.txt"},
      {dir / "a.txt", dir / "enlace.txt"},
      {dir / "falta.txt", dir / "b.txt"},    // no source
      {dir.ruta() + "/sub", dir / "b.txt"},  // a directory is no file to copy
      {dir / "a.txt", dir.ruta() + "/sub"},  // nor a place to copy onto
  };
  // The rows share one folder, so each must leave it exactly as found for the next one to mean
  // anything.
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
  // Reading /dev/null gives no bytes, so copying it would replace the backup with an empty file.
  // The /proc entry resolves to the pipe itself, which is refused before it is opened.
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
  // All five bytes are still there, which shows that the refused copy took nothing from the pipe.
  EXPECT_EQ(::read(extremos[0], resto, sizeof resto), 5);
  ::close(extremos[0]);
  EXPECT_TRUE(ui.guion.cajas.empty());
}

TEST(BC_GEN, NamesDifferingInLetterCaseAreDifferentFiles) {
  pruebas::DirectorioTemporal dir;
  pruebas::EscribirFichero(dir / "p.ini", "x");
  // The two paths are compared byte by byte, so a change of case alone does not count as copying a
  // file onto itself.
  CopiarFicheroBAK(dir / "p.ini", dir / "P.INI");
  EXPECT_EQ(LeerFichero(dir / "P.INI"), "x");
}

TEST(BC_GEN, AFailedCopyLeavesTheEarlierBackupWhole) {
  pruebas::GuionInstalado ui;
  pruebas::DirectorioTemporal dir;
  pruebas::EscribirFichero(dir / "p.ini", std::string(10000, 'n'));
  pruebas::EscribirFichero(dir / "p.bak", "copia de ayer");
  {
    // The inner block limits the full disk to this one copy; the checks after it run once the
    // object is gone.
    pruebas::SistemaDePrueba sistema;
    sistema.escritor = pruebas::SistemaDePrueba::DiscoQueSeLlena();
    CopiarFicheroBAK(dir / "p.ini", dir / "p.bak");
  }

  EXPECT_EQ(LeerFichero(dir / "p.bak"), "copia de ayer");
  EXPECT_EQ(Contenido(dir.ruta()), (std::set<std::string>{"p.ini", "p.bak"}));
  ASSERT_EQ(ui.guion.cajas.size(), 1u);
  EXPECT_NE(ui.guion.cajas[0].texto.find("'" + dir / "p.bak" + "'"), std::string::npos);
}

// Sets XDG_STATE_HOME for the object's life.
class EstadoEn {
 public:
  explicit EstadoEn(const std::string& carpeta) {
    // The value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* antes = std::getenv("XDG_STATE_HOME")) antes_ = antes;
    ::setenv("XDG_STATE_HOME", carpeta.c_str(), 1);
  }
  ~EstadoEn() {
    // A variable that was unset is removed again rather than left empty.
    if (antes_) {
      ::setenv("XDG_STATE_HOME", antes_->c_str(), 1);
    } else {
      ::unsetenv("XDG_STATE_HOME");
    }
  }
  // A copy would restore the variable a second time, at the wrong moment.
  EstadoEn(const EstadoEn&) = delete;
  EstadoEn& operator=(const EstadoEn&) = delete;

 private:
  std::optional<std::string> antes_;
};

TEST(BC_GEN, TheUsersStateFolderIsMadePrivateWhenMissing) {
  pruebas::GuionInstalado ui;
  pruebas::DirectorioTemporal dir;
  pruebas::EscribirFichero(dir / "p.ini", "x");
  EstadoEn estado(dir / "estado");
  // Stops here if the override is not honoured, before anything is written to another state
  // folder.
  ASSERT_EQ(CarpetaEstadoUsuario(), dir / "estado/tarvo");

  CopiarFicheroBAK(dir / "p.ini", CarpetaEstadoUsuario() + "/PARAMETROS.BAK");

  EXPECT_EQ(LeerFichero(dir / "estado/tarvo/PARAMETROS.BAK"), "x");
  // Both levels were missing, so the parent must be as private as the program's own folder.
  for (const char* carpeta : {"estado", "estado/tarvo"}) {
    EXPECT_EQ(std::filesystem::status(dir / carpeta).permissions(),
              std::filesystem::perms::owner_all)
        << carpeta;
  }
  EXPECT_TRUE(ui.guion.cajas.empty());
  // Any other missing folder is the caller's: a backup there is not made.
  CopiarFicheroBAK(dir / "p.ini", dir / "otra/PARAMETROS.BAK");
  // "otra" differs from "estado" when the paths are compared part by part, so no folder is made
  // and the copy fails with the single box counted next.
  EXPECT_FALSE(Existe(dir / "otra"));
  EXPECT_EQ(ui.guion.cajas.size(), 1u);
}

TEST(BC_GEN, ACopyThatCannotBeMadeIsSaidOnceInTheRunsLanguage) {
  pruebas::DirectorioTemporal dir;
  pruebas::EscribirFichero(dir / "p.ini", "x");
  pruebas::EscribirFichero(dir / "fichero", "no es una carpeta");
  struct Caso {
    std::string destino;
    std::optional<Idioma> idioma;
    const char* texto;
  };
  const Caso casos[] = {
      {dir / "no/p.bak", Idioma::Castellano, "No se ha podido hacer la copia de seguridad '"},
      {dir / "fichero/p.bak", Idioma::Euskera, "Ezin izan da segurtasun-kopia hau egin: '"},
  };
  for (const auto& c : casos) {
    // A fresh script for each row starts the box count at zero.
    pruebas::GuionInstalado ui;
    FijarIdiomaAplicacion(c.idioma);
    CopiarFicheroBAK(dir / "p.ini", c.destino);
    // Cleared before the assertions, because a failed ASSERT leaves the function at once and the
    // language would carry over into later tests.
    FijarIdiomaAplicacion(std::nullopt);
    ASSERT_EQ(ui.guion.cajas.size(), 1u) << c.destino;
    const auto& caja = ui.guion.cajas[0];
    EXPECT_EQ(caja.titulo, "Zelveria");
    EXPECT_EQ(caja.icono, ui::Icono::Advertencia);
    // rfind from position 0 is a prefix test: the system's reason that follows is not compared.
    EXPECT_EQ(caja.texto.rfind(std::string(c.texto) + c.destino + "': ", 0), 0u) << caja.texto;
  }
  // The user's state folder cannot be made where a file is in the way.
  pruebas::GuionInstalado ui;
  // Looking up a folder beneath a regular file fails with ENOTDIR, not ENOENT, so no folders are
  // attempted and the box comes from the copy itself.
  EstadoEn estado(dir / "fichero/estado");
  CopiarFicheroBAK(dir / "p.ini", CarpetaEstadoUsuario() + "/SALIDA.BAK");
  EXPECT_EQ(ui.guion.cajas.size(), 1u);
}

}  // namespace
}  // namespace tarvo
