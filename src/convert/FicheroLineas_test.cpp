/*
 * Checks LectorLineas and EscritorLineas against real files in a temporary folder made by each
 * test. The reader tests write raw bytes, then read them back through SiguienteQueEmpieza, with
 * inputs both shorter and longer than the 65536-byte block, so that lines viewed in place and
 * lines gathered across blocks are both covered. The writer tests look at the path before and
 * after Cerrar, and count the folder's entries to see that no temporary file stays behind.
 */
#include "convert/FicheroLineas.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>

#include <string>
#include <vector>

#include "config/FicheroAtomico.h"
#include "core/Fallo.h"
#include "testing/Pruebas.h"
#include "testing/PruebasFallo.h"
#include "testing/SistemaDePrueba.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using pruebas::DirectorioTemporal;
using pruebas::EscribirFichero;
using pruebas::LeerFichero;

// Uses the overload that copies into a string: a view would be stale by the next call, and the
// lines are kept until the whole file is read.
std::vector<std::string> Lineas(const std::string& ruta, std::string_view inicio) {
  LectorLineas lector(ruta);
  std::vector<std::string> lineas;
  std::string linea;
  while (lector.SiguienteQueEmpieza(inicio, linea)) lineas.push_back(linea);
  return lineas;
}

// The reader is made and dropped inside the lambda without reading a line, so the failure comes
// from the constructor.
std::string DescripcionAlAbrir(const std::string& ruta) {
  return pruebas::FalloDe([&] { LectorLineas lector(ruta); }).descripcion;
}

TEST(LectorLineas, MixedLineEndsAndAMissingLastEndAllRead) {
  DirectorioTemporal dir;
  // The length of 30 is given because the text holds a NUL, where a plain literal would stop.
  // After "cuatro" the first CR ends that line, CR LF ends an empty one and the lone LF another,
  // hence two empty lines.
  EscribirFichero(dir / "f", std::string("uno\r\ndos\rtres\ncuatro\r\r\n\nseis\0x", 30));
  EXPECT_EQ(Lineas(dir / "f", ""), (std::vector<std::string>{"uno", "dos", "tres", "cuatro", "", "",
                                                             std::string("seis\0x", 6)}));
  // A file ending in CR has no empty line after it.
  EscribirFichero(dir / "g", "a\r");
  EXPECT_EQ(Lineas(dir / "g", ""), std::vector<std::string>{"a"});
  EscribirFichero(dir / "h", "");
  EXPECT_TRUE(Lineas(dir / "h", "").empty());
}

TEST(LectorLineas, TakesOnlyLinesBeginningSoAfterTheirBlanks) {
  DirectorioTemporal dir;
  std::string larga(1 << 20, 'K');  // a line of 1 MB that never matches: "KKKK..."
  // Near misses: "KX7R" and "KX7" end before the prefix does, "xKX7RT" has it one byte late, and a
  // tab is not a blank to skip. The last line equals the prefix and has no line end, yet is taken.
  // The blank after "kx7rt1" stays, as only leading ones are dropped.
  EscribirFichero(dir / "f", "   kx7rt1 \n" + larga + "\nKX7R\nKX7\r\n  \nxKX7RT\n\tKX7RT2\nKX7RT");
  EXPECT_EQ(Lineas(dir / "f", "KX7RT"), (std::vector<std::string>{"kx7rt1 ", "KX7RT"}));
}

TEST(LectorLineas, HoldsAtMostTheLimitOfALineAndSaysWhenMoreThanBlanksWentPast) {
  DirectorioTemporal dir;
  const std::string nulos(200000, '\0');  // past a block, without a line end
  struct Caso {
    std::string linea;
    std::string tomada;
    // With a limit of 9, "KX7RT1234" just fits. The first two lines lie whole in the block; the
    // other three run past it and go through the reader's own buffer. NULs are not blanks, so they
    // count as lost.
    bool cortada;
  } casos[] = {
      {"KX7RT1234", "KX7RT1234", false},
      {"KX7RT12345", "KX7RT1234", true},
      {"KX7RT1234" + std::string(100000, ' '), "KX7RT1234", false},  // blanks at its end
      {"KX7RT1234" + std::string(100000, ' ') + "5", "KX7RT1234", true},
      {"KX7RT1" + nulos, "KX7RT1" + nulos.substr(0, 3), true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linea.substr(0, 12));
    EscribirFichero(dir / "f", "otra\r\n" + c.linea + "\r\nKX7RT2\n");
    LectorLineas lector(dir / "f");
    std::string linea;
    ASSERT_TRUE(lector.SiguienteQueEmpieza("KX7RT", linea, 9));
    EXPECT_EQ(linea, c.tomada);
    EXPECT_EQ(lector.Cortada(), c.cortada);
    ASSERT_TRUE(lector.SiguienteQueEmpieza("KX7RT", linea, 9));  // the next line is whole
    EXPECT_EQ(linea, "KX7RT2");
    EXPECT_FALSE(lector.Cortada());
  }
}

TEST(LectorLineas, ReadsAcrossItsBlocks) {
  DirectorioTemporal dir;
  std::string contenido;
  // Some 239,000 bytes, more than three blocks, with CR and CR LF taking turns as line ends.
  for (int i = 0; i < 20000; ++i)
    contenido += "linea " + std::to_string(i) + (i % 2 ? "\r\n" : "\r");
  EscribirFichero(dir / "f", contenido);
  auto lineas = Lineas(dir / "f", "LINEA");
  ASSERT_EQ(lineas.size(), 20000u);
  EXPECT_EQ(lineas[19999], "linea 19999");
}

TEST(LectorLineas, FilesThatCannotBeReadRaiseTheSystemsDescription) {
  DirectorioTemporal dir;
  EXPECT_EQ(DescripcionAlAbrir(dir / "no_existe"), "No se ha encontrado el archivo");
  // A directory can be opened read-only, so this failure comes from the constructor's look at the
  // type after the open.
  EXPECT_EQ(DescripcionAlAbrir(dir.ruta()), DescripcionSistema(EISDIR));
  // A read that fails (no memory is mapped at address 0) raises while reading.
  LectorLineas lector("/proc/self/mem");
  std::string linea;
  EXPECT_EQ(pruebas::FalloDe([&] { lector.SiguienteQueEmpieza("", linea); }).descripcion,
            DescripcionSistema(EIO));
}

TEST(EscritorLineas, ReplacesTheFileAndWritesEveryByte) {
  DirectorioTemporal dir;
  EscribirFichero(dir / "f", "contenido anterior mucho más largo");
  std::string esperado;
  {
    EscritorLineas salida(dir / "f");
    // The lines add up to 108,890 bytes: one block goes out during Escribir and the remainder in
    // Cerrar.
    for (int i = 0; i < 10000; ++i) {
      std::string linea = "KX7RT" + std::to_string(i) + "\r\n";
      salida.Escribir(linea);
      esperado += linea;
    }
    salida.Cerrar();
    // The first Cerrar has already let go of the file, so this one returns at once.
    salida.Cerrar();
  }
  EXPECT_EQ(LeerFichero(dir / "f"), esperado);
}

TEST(EscritorLineas, AFullDiskFailsAtTheLatestOnCloseAndLeavesTheFileAsItWas) {
  DirectorioTemporal dir;
  EscribirFichero(dir / "f", "anterior\r\n");
  {
    EscritorLineas salida(dir / "f");
    // These 26 bytes stay pending, far below a block, so the first write, and its failure, comes
    // in Cerrar.
    salida.Escribir("KX7RT0100+00000000125050\r\n");
    {
      pruebas::SistemaDePrueba sistema;
      sistema.escritor = pruebas::SistemaDePrueba::DiscoQueSeLlena();
      EXPECT_EQ(pruebas::FalloDe([&] { salida.Cerrar(); }).descripcion,
                "No queda espacio en el disco");
    }
    // Closed all the same; a second close has nothing left to report.
    EXPECT_NO_THROW(salida.Cerrar());
  }
  EXPECT_EQ(LeerFichero(dir / "f"), "anterior\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.ruta()), fs::directory_iterator()), 1);
}

TEST(EscritorLineas, TheFileChangesOnlyOnCloseAndAnUnclosedWriterLeavesNothing) {
  DirectorioTemporal dir;
  EscribirFichero(dir / "f", "anterior\r\n");
  {
    EscritorLineas salida(dir / "f");
    salida.Escribir("KX7RT0100+00000000125050\r\n");
    EXPECT_EQ(LeerFichero(dir / "f"), "anterior\r\n");
  }
  EXPECT_EQ(LeerFichero(dir / "f"), "anterior\r\n");
  // The one entry is "f" itself: the temporary file went with the writer.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.ruta()), fs::directory_iterator()), 1);
}

TEST(EscritorLineas, APipeIsRefusedAndLeftAsItWas) {
  DirectorioTemporal dir;
  ASSERT_EQ(::mkfifo((dir / "tuberia").c_str(), 0600), 0);
  EXPECT_EQ(pruebas::FalloDe([&] { EscritorLineas salida(dir / "tuberia"); }).descripcion,
            "'" + (dir / "tuberia") +
                "' no es un fichero regular sino una tubería: no se escribe ni se reemplaza");
  // Asks for the type without opening, since opening a pipe to read would wait for a writer.
  EXPECT_TRUE(fs::is_fifo(dir / "tuberia"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.ruta()), fs::directory_iterator()), 1);
}

TEST(EscritorLineas, AFolderThatDoesNotExistFailsOnOpening) {
  DirectorioTemporal dir;
  // The temporary file is made beside the path, so a missing folder shows in the constructor,
  // before any line is written.
  EXPECT_EQ(pruebas::FalloDe([&] { EscritorLineas salida(dir / "no_existe/f"); }).descripcion,
            "No se ha encontrado el archivo");
}

}  // namespace
}  // namespace tarvo
