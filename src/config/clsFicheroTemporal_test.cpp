/*
 * Checks the life of a held name against real files in scratch directories: making, replacing,
 * emptying, deleting and failing. Each test looks both at what the object reports and at what is
 * on the disk, since forgetting a name and deleting its file are separate things. The names hold
 * random digits, so EsNombreTemporal checks their shape; only names made from an index are
 * compared whole.
 */
#include "config/clsFicheroTemporal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "testing/Pruebas.h"

namespace tarvo {
namespace {

using pruebas::Existe;
using pruebas::LeerFichero;

// True when `nombre` is <directorio>/<prefijo><4 upper-case hex digits>.TMP.
bool EsNombreTemporal(const std::string& nombre, const std::string& directorio,
                      const std::string& prefijo) {
  // `directorio` must come without a trailing "/", so a doubled "/" in a name fails the
  // comparison.
  const std::string inicio = directorio + "/" + prefijo;
  if (nombre.size() != inicio.size() + 8 || nombre.compare(0, inicio.size(), inicio) != 0 ||
      nombre.compare(inicio.size() + 4, 4, ".TMP") != 0) {
    return false;
  }
  for (std::size_t i = inicio.size(); i < inicio.size() + 4; ++i) {
    char c = nombre[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

TEST(FicheroTemporal, ANewObjectHoldsNothing) {
  clsFicheroTemporal t;
  EXPECT_EQ(t.strNF_Temporal(), "");
  EXPECT_FALSE(t.booCreado());
  EXPECT_FALSE(t.booReCrear());
  t.Borrar();
  EXPECT_FALSE(t.booCreado());
}

TEST(FicheroTemporal, MakesAnEmptyFileNamedFromThePrefix) {
  pruebas::DirectorioTemporal dir;
  struct Caso {
    const char* prefijo;
    const char* inicio;
  };
  // A longer prefix is cut to three characters; a shorter one is not padded, so "Z" gives a name
  // of nine characters.
  const Caso casos[] = {{"ZLV", "ZLV"}, {"ABCDEF", "ABC"}, {"Z", "Z"}};
  for (const auto& c : casos) {
    clsFicheroTemporal t;
    std::string nombre = t.strCrear(dir.ruta(), c.prefijo);
    EXPECT_TRUE(EsNombreTemporal(nombre, dir.ruta(), c.inicio)) << nombre;
    EXPECT_TRUE(Existe(nombre));
    EXPECT_EQ(LeerFichero(nombre), "");
    EXPECT_EQ(t.strNF_Temporal(), nombre);
    EXPECT_TRUE(t.booCreado());
    EXPECT_EQ(t.strPath, dir.ruta());
  }
  clsFicheroTemporal t;
  // The "/" already there must not be doubled, and the default prefix serves when none is given.
  std::string nombre = t.strCrear(dir.ruta() + "/");
  EXPECT_TRUE(EsNombreTemporal(nombre, dir.ruta(), "_$$")) << nombre;
}

TEST(FicheroTemporal, ASecondNameLeavesTheFirstFileOnDisk) {
  pruebas::DirectorioTemporal dir;
  pruebas::DirectorioTemporal otro;
  clsFicheroTemporal t;
  std::string primero = t.strCrear(dir.ruta(), "ZLV");
  std::string segundo = t.strCrear(otro.ruta(), "ZLV");  // the directory is already chosen
  // The first file is still on the disk, so exclusive creation cannot give its name again.
  EXPECT_NE(primero, segundo);
  EXPECT_EQ(segundo.substr(0, dir.ruta().size()), dir.ruta());
  EXPECT_TRUE(Existe(primero));
  EXPECT_TRUE(Existe(segundo));
  EXPECT_EQ(t.strNF_Temporal(), segundo);
  EXPECT_TRUE(std::filesystem::is_empty(otro.ruta()));
}

TEST(FicheroTemporal, WithoutADirectoryTheSystemsTemporaryDirectoryServes) {
  pruebas::DirectorioTemporal dir;
  ::setenv("TMPDIR", dir.ruta().c_str(), 1);
  clsFicheroTemporal t;
  // Blanks alone count as no directory. TMPDIR is read during this call, so it may be unset right
  // after.
  std::string nombre = t.strCrear("  ", "ZLV");
  ::unsetenv("TMPDIR");
  EXPECT_EQ(t.strPath, dir.ruta() + "/");
  EXPECT_EQ(nombre.substr(0, dir.ruta().size() + 4), dir.ruta() + "/ZLV");
  EXPECT_TRUE(Existe(nombre));
}

TEST(FicheroTemporal, AnIndexNamesTheFileWithoutMakingIt) {
  pruebas::DirectorioTemporal dir;
  clsFicheroTemporal t;
  // 42 is 2A in hexadecimal, padded to four digits.
  EXPECT_EQ(t.strCrear(dir.ruta(), "ZLV", 42), dir / "ZLV002A.TMP");
  // True without a file: the flag says that a name is held, not that the file exists.
  EXPECT_TRUE(t.booCreado());
  EXPECT_FALSE(Existe(dir / "ZLV002A.TMP"));
  EXPECT_EQ(t.strCrear(dir.ruta(), "ZLV", -1), dir / "ZLVFFFF.TMP");
}

TEST(FicheroTemporal, ReCreatingEmptiesOrRemakesTheHeldFile) {
  pruebas::DirectorioTemporal dir;
  clsFicheroTemporal t;
  std::string nombre = t.strCrear(dir.ruta(), "ZLV");
  pruebas::EscribirFichero(nombre, "KX7RT0001+000000000000100\r\n");
  EXPECT_TRUE(t.booReCrear());
  EXPECT_EQ(LeerFichero(nombre), "");
  std::filesystem::remove(nombre);
  // The name outlives its file, so the file can be made again under it.
  EXPECT_TRUE(t.booReCrear());
  EXPECT_TRUE(Existe(nombre));
  std::filesystem::remove(nombre);
  std::filesystem::create_directory(nombre);  // cannot be opened as a file
  EXPECT_FALSE(t.booReCrear());
}

TEST(FicheroTemporal, DeletingRemovesAndForgetsTheFile) {
  pruebas::DirectorioTemporal dir;
  clsFicheroTemporal t;
  std::string nombre = t.strCrear(dir.ruta(), "ZLV");
  t.Borrar();
  EXPECT_FALSE(Existe(nombre));
  EXPECT_FALSE(t.booCreado());
  EXPECT_EQ(t.strNF_Temporal(), "");
}

TEST(FicheroTemporal, AFailedNameForgetsTheFileHeldBefore) {
  pruebas::DirectorioTemporal dir;
  clsFicheroTemporal t;
  std::string nombre = t.strCrear(dir.ruta(), "ZLV");
  // Set directly, because a directory argument is ignored once strPath is filled. The folder does
  // not exist, so creation fails at the first name tried.
  t.strPath = dir / "no";
  EXPECT_EQ(t.strCrear("", "ZLV"), "");
  EXPECT_FALSE(t.booCreado());
  EXPECT_EQ(t.strNF_Temporal(), "");
  EXPECT_TRUE(Existe(nombre));
}

}  // namespace
}  // namespace tarvo
