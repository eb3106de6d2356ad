/*
 * Exercises the table of natures through its public methods: lookups by prefix, the message for
 * each kind of malformed line in both languages, and loading from files. Texts are given in memory
 * except where the file itself is what is tested.
 */
#include "maintenance/Naturaleza.h"

#include <gtest/gtest.h>

#include "core/Aplicacion.h"
#include "maintenance/Textos.h"
#include "testing/Pruebas.h"

namespace tarvo::util {
namespace {

TEST(TablaNaturaleza, AnAccountTakesItsOwnNatureOrThatOfItsLongestListedPrefix) {
  TablaNaturaleza tabla;
  std::string error;
  // The text mixes a comment, a blank line, leading blanks, a CR LF ending and a closing account,
  // which must all be accepted.
  ASSERT_TRUE(
      tabla.booCargarTexto("# comment\n\n1 H Financiación básica\n129 S Resultado\n"
                           "  57 D Tesorería\r\n5720 H >130 Una cuenta rara\n",
                           error))
      << error;
  EXPECT_EQ(tabla.Cuentas(), 4u);
  EXPECT_EQ(tabla.Naturaleza(1), Lado::Acreedor);
  EXPECT_EQ(tabla.Naturaleza(1999), Lado::Acreedor);  // through 1
  EXPECT_EQ(tabla.Naturaleza(1290), Lado::Ambos);     // through 129
  EXPECT_EQ(tabla.Naturaleza(572), Lado::Deudor);     // through 57
  // Its own entry wins over the debit nature of 57, and the name below comes without the closing
  // account.
  EXPECT_EQ(tabla.Naturaleza(5720), Lado::Acreedor);
  EXPECT_EQ(tabla.Naturaleza(6), std::nullopt);
  EXPECT_EQ(tabla.Naturaleza(0), std::nullopt);
  // Dividing by ten would lead to the listed 1, so this checks the range limit.
  EXPECT_EQ(tabla.Naturaleza(10000), std::nullopt);
  EXPECT_EQ(tabla.Nombre(5720), "Una cuenta rara");
  // The nature is inherited from 57 but the name is not.
  EXPECT_EQ(tabla.Nombre(572), "");
}

TEST(TablaNaturaleza, AMalformedLineNamesItsNumberAndLeavesTheTableEmpty) {
  struct Caso {
    const char* texto;
    const char* cas;
    const char* eus;
  };
  // The first and last rows fail after an account was already read, so they also check that a
  // fault empties the table. The row "57" has no nature at all and gets the same message as a
  // wrong one.
  const Caso casos[] = {
      {"1 H\n0570 D Caja\n", "línea 2: número de cuenta no válido: 0570 D Caja",
       "2. lerroa: kontu-zenbaki baliogabea: 0570 D Caja"},
      {"12345 D\n", "línea 1: número de cuenta no válido: 12345 D",
       "1. lerroa: kontu-zenbaki baliogabea: 12345 D"},
      {"57A D\n", "línea 1: número de cuenta no válido: 57A D",
       "1. lerroa: kontu-zenbaki baliogabea: 57A D"},
      {"57 X Tesorería\n", "línea 1: naturaleza no válida (D, H o S): 57 X Tesorería",
       "1. lerroa: izaera baliogabea (D, H edo S): 57 X Tesorería"},
      {"57\n", "línea 1: naturaleza no válida (D, H o S): 57",
       "1. lerroa: izaera baliogabea (D, H edo S): 57"},
      {"8 H >13a Ingresos\n", "línea 1: cuenta de cierre no válida: 8 H >13a Ingresos",
       "1. lerroa: itxiera-kontu baliogabea: 8 H >13a Ingresos"},
      {"57 D\n# x\n57 H\n", "línea 3: cuenta repetida: 57 H", "3. lerroa: kontu errepikatua: 57 H"},
  };
  for (const Caso& caso : casos) {
    for (Idioma idioma : {Idioma::Castellano, Idioma::Euskera}) {
      SCOPED_TRACE(caso.texto);
      // The language is set for the whole application, so it is reset after the loop to keep it
      // from reaching other tests.
      FijarIdiomaAplicacion(idioma);
      TablaNaturaleza tabla;
      std::string error;
      EXPECT_FALSE(tabla.booCargarTexto(caso.texto, error));
      EXPECT_EQ(error, idioma == Idioma::Euskera ? caso.eus : caso.cas);
      EXPECT_EQ(tabla.Cuentas(), 0u);
    }
  }
  FijarIdiomaAplicacion(std::nullopt);
}

TEST(TablaNaturaleza, AFileThatCannotBeReadSaysWhich) {
  pruebas::DirectorioTemporal dir;
  TablaNaturaleza tabla;
  std::string error;
  EXPECT_FALSE(tabla.booCargarFichero(dir / "no.txt", error));
  EXPECT_EQ(error, "'" + (dir / "no.txt") + "': No se ha encontrado el archivo");
  // Here the file can be read but its content is wrong, so the path is followed by a comma and the
  // line.
  pruebas::EscribirFichero(dir / "t.txt", "57 D\n57 D\n");
  EXPECT_FALSE(tabla.booCargarFichero(dir / "t.txt", error));
  EXPECT_EQ(error, "'" + (dir / "t.txt") + "', línea 2: cuenta repetida: 57 D");
  // The same table and error string are used again, so a good load must succeed after two failed
  // ones.
  pruebas::EscribirFichero(dir / "t.txt", "57 D\n");
  EXPECT_TRUE(tabla.booCargarFichero(dir / "t.txt", error)) << error;
}

}  // namespace
}  // namespace tarvo::util
