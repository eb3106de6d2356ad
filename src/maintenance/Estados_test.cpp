#include "maintenance/Estados.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Aplicacion.h"
#include "core/Texto.h"
#include "lists/Caracteres.h"

namespace tarvo::util {
namespace {

TEST(Estados, TheLevelAndTheBoldComeFromHowADescriptionIsNumbered) {
  struct Caso {
    const char* descripcion;
    int nivel;
    bool total;
  };
  const Caso casos[] = {
      {"A) ACTIVO NO CORRIENTE", 0, false},
      {"TOTAL ACTIVO (A + B)", 0, true},
      {"A-1) Fondos propios", 1, false},
      {"A.1) RESULTADO DE EXPLOTACIÓN (1 + 2 + 3)", 0, true},
      {"A-3) Subvenciones, donaciones y legados recibidos", 1, false},
      {"I. Inmovilizado intangible", 2, false},
      {"VII. Efectivo y otros activos líquidos equivalentes", 2, false},
      {"1. Desarrollo", 3, false},
      {"13. Otros resultados", 3, false},
      {"a) Consumo de mercaderías", 4, false},
      {"a2) En terceros", 5, false},
      {"Sin número", 3, false},
      {"", 3, false},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(NivelDescripcion(c.descripcion), c.nivel) << c.descripcion;
    EXPECT_EQ(EsTotal(c.descripcion), c.total) << c.descripcion;
  }
}

Identidad Sumas(const char* des, std::vector<TerminoIdentidad> izq,
                std::vector<TerminoIdentidad> der) {
  return Identidad{1, des, std::string("EUS ") + des, std::move(izq), std::move(der)};
}

TEST(Estados, BothStatementsWithIndentedLinesSpanishAmountsAndTheIdentitiesChecked) {
  const std::vector<PartidaEstado> partidas = {
      {1100, "A) ACTIVO NO CORRIENTE", Importe::DeCentimos(123456789)},
      {1110, "I. Inmovilizado intangible", Importe::DeCentimos(-50)},
      {1111, "1. Desarrollo", std::nullopt},
      {1900, "TOTAL ACTIVO (A + B)", Importe::DeCentimos(123456789)},
      {3010, "1. Importe neto de la cifra de negocios", Importe::DeCentimos(100)},
  };
  const std::vector<Identidad> identidades = {
      Sumas("TOTAL = A", {{1900, false}}, {{1100, false}}),
      Sumas("A = I", {{1100, false}}, {{1110, false}, {1111, true}}),
  };
  const auto lineas =
      ComponerEstados(Modelo::Ordinario, Idioma::Castellano, "saldos.txt", partidas, identidades);
  auto linea = [&](std::size_t i) { return i < lineas.size() ? lineas[i] : LineaEstado{}; };

  EXPECT_EQ(linea(0), (LineaEstado{"BALANCE DE SITUACIÓN - Modelo 200", true, false}));
  EXPECT_EQ(linea(2).texto, "Fichero de saldos: saldos.txt");
  // Number, two blanks, two more per level, the amount ending at column 96.
  const std::string activo = "1100  A) ACTIVO NO CORRIENTE";
  EXPECT_EQ(linea(4),
            (LineaEstado{activo + std::string(96 - activo.size() - 12, ' ') + "1.234.567,89", true,
                         false}));
  // Levels 0, 2 and 3 in use: indented by 0, 1 and 2 steps.
  EXPECT_EQ(linea(5).texto.rfind("1110    I. Inmovilizado intangible ", 0), 0u);
  EXPECT_TRUE(linea(5).texto.ends_with(" -0,50")) << linea(5).texto;
  EXPECT_FALSE(linea(5).negrita);
  EXPECT_EQ(linea(6).texto.rfind("1111      1. Desarrollo ", 0), 0u);
  EXPECT_TRUE(linea(6).texto.ends_with("fórmula no válida"));
  EXPECT_TRUE(linea(7).negrita);  // the total
  // The profit and loss account starts a page of its own.
  EXPECT_EQ(linea(8), (LineaEstado{"CUENTA DE PÉRDIDAS Y GANANCIAS - Modelo 200", true, true}));
  EXPECT_EQ(linea(12).texto.rfind("3010  1. Importe neto", 0), 0u) << linea(12).texto;
  EXPECT_TRUE(linea(12).texto.ends_with(" 1,00"));

  // The identities: one that holds, one that does not, with both sides.
  std::vector<std::string> textos;
  for (const auto& l : lineas) textos.push_back(l.texto);
  const auto desde = std::find(textos.begin(), textos.end(), "IDENTIDADES DEL MODELO");
  ASSERT_NE(desde, textos.end());
  EXPECT_EQ(std::vector<std::string>(desde + 2, textos.end()),
            (std::vector<std::string>{"  ✓  TOTAL = A", "  ✗  A = I: diferencia 1.234.568,39",
                                      "       1100 = 1.234.567,89", "       1110 - 1111 = -0,50"}));
}

TEST(Estados, TheRunsLanguageNamesTheStatementsAndTheIdentities) {
  const std::vector<PartidaEstado> partidas = {{1900, "AKTIBOA GUZTIRA", Importe()},
                                               {3010, "1. Negozio-zifra", Importe()}};
  const auto lineas = ComponerEstados(Modelo::Simplificado, Idioma::Euskera, "s.txt", partidas,
                                      {Sumas("X", {{1900, false}}, {{3010, false}})});
  ASSERT_GE(lineas.size(), 12u);
  EXPECT_EQ(lineas[0].texto, "EGOERAREN BALANTZEA - Eredua: 201");
  EXPECT_EQ(lineas[2].texto, "Saldo-fitxategia: s.txt");
  EXPECT_EQ(lineas[5].texto, "GALDU-IRABAZIEN KONTUA - Eredua: 201");
  EXPECT_EQ(lineas.back().texto, "  ✓  EUS X");
}

TEST(Estados, ALongDescriptionGoesOnUnderItselfWithTheAmountOnItsLastLine) {
  const std::string larga =
      "A.1) RESULTADO DE EXPLOTACIÓN (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12 + 13) Y "
      "MÁS TEXTO";
  const auto lineas = ComponerEstados(Modelo::Ordinario, Idioma::Castellano, "s",
                                      {{3135, larga, Importe::DeCentimos(5)}}, {});
  // The page heads of both statements, then the item's two lines.
  ASSERT_GE(lineas.size(), 10u);
  EXPECT_EQ(lineas[8].texto.rfind("3135  A.1) RESULTADO DE EXPLOTACIÓN", 0), 0u);
  EXPECT_EQ(lineas[9].texto.rfind("        ", 0), 0u);
  EXPECT_EQ(lineas[9].texto.rfind("         ", 0), std::string::npos);
  EXPECT_TRUE(lineas[9].texto.ends_with(" 0,05"));
  EXPECT_TRUE(lineas[8].negrita && lineas[9].negrita);
}

// A description without blanks is cut at the line's width, never inside a
// character, and nothing of it is lost.
TEST(Estados, ADescriptionWithoutBlanksIsCutBetweenCharacters) {
  std::string larga;
  for (int i = 0; i < 500; ++i) larga += "Ñ";
  const auto lineas = ComponerEstados(Modelo::Ordinario, Idioma::Castellano, "s",
                                      {{3135, larga, Importe::DeCentimos(5)}}, {});
  std::string junta;
  for (std::size_t i = 8; i < lineas.size() && lineas[i].texto.find("Ñ") != std::string::npos;
       ++i) {
    EXPECT_TRUE(EsUtf8(lineas[i].texto)) << i;
    EXPECT_LE(NumeroCaracteres(lineas[i].texto), 96u) << i;
    for (const char c : lineas[i].texto) {
      if (static_cast<unsigned char>(c) >= 0x80) junta.push_back(c);
    }
  }
  EXPECT_EQ(junta, larga);
}

}  // namespace
}  // namespace tarvo::util
