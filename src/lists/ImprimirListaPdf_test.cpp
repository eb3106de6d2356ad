// The printed list through the real Qt back end, read back from the PDF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Texto.h"
#include "lists/ImprimirLista.h"
#include "print/ImpresoraQt.h"
#include "print/PruebasPdf.h"
#include "testing/Pruebas.h"
#include "testing/PruebasQt.h"

namespace tarvo {
namespace {

using pruebas::LineasPagina;

class ListaPdf : public testing::Test {
 protected:
  ListaPdf() { pruebas::AplicacionQt(); }

  // `n` items; item i has description "Partida i", number i and a formula
  // that fills its whole field and ends in "FIN" (or `formula`).
  void Imprimir(long n, const std::string& descripcion_extra = {},
                const std::string& formula = std::string(114, '+') + "FIN") {
    auto datos = Coleccion::Nueva();
    for (long i = 1; i <= n; ++i) {
      auto r = Coleccion::Nueva();
      r->Add(std::to_string(i));
      r->Add(std::string("200"));
      r->Add("Partida " + std::to_string(i) + descripcion_extra);
      r->Add(std::to_string(i));
      r->Add(formula);
      datos->Add(r);
    }
    auto pdf = ImpresoraQt::Pdf(ruta);
    pdf->PonerTitulo("Lista de partidas 200");
    ImprimirLista(*datos, cabecera, Idioma::Castellano, *pdf);
    EXPECT_FALSE(pdf->HuboFallo());
    EXPECT_EQ(pdf->UltimoTrabajo(), DispositivoImpresion::FinTrabajo::Entregado);
  }

  pruebas::GuionInstalado ui;
  pruebas::DirectorioTemporal dir;
  std::string ruta = dir / "lista.pdf";
  CabeceraLista cabecera{"RELACION DE PARTIDAS", {"Descripcion", "Partida", "Formula"}};
};

TEST_F(ListaPdf, FiftyNineItemsFitOnOneLandscapePageWithEveryLineWhole) {
  Imprimir(59);
  ASSERT_EQ(pruebas::PaginasPdf(ruta), 1);
  auto [ancho, alto] = pruebas::TamanoPagina(ruta);
  EXPECT_GT(ancho, alto);
  const auto lineas = LineasPagina(ruta, 1);
  ASSERT_EQ(lineas.size(), 4u + 59u);
  EXPECT_EQ(lineas[0].rfind("RELACION DE PARTIDAS   ", 0), 0u) << lineas[0];
  EXPECT_TRUE(lineas[0].ends_with("   Modelo 200   Página 1 de 1")) << lineas[0];
  EXPECT_EQ(lineas[1], std::string(200, '-'));
  for (int i = 1; i <= 59; ++i) {
    const std::string& l = lineas[3 + i];
    SCOPED_TRACE(l);
    EXPECT_EQ(l.rfind("Partida " + std::to_string(i), 0), 0u);
    // The formula field fills its 117 characters: its last three are "FIN".
    EXPECT_EQ(l.substr(l.size() - 3), "FIN");
  }
  // Every character inside the page with 10 mm (28.35 points) to spare on
  // each side; the rule of 200 characters spans what lies between.
  const pruebas::Bordes b = pruebas::BordesPalabras(ruta);
  EXPECT_GE(b.izquierda, 28.35);
  EXPECT_LE(b.derecha, ancho - 28.35);
  EXPECT_GT(b.derecha - b.izquierda, ancho - 2 * 28.35 - 6.0);
  EXPECT_NE(pruebas::InfoPdf(ruta).find("Lista de partidas 200"), std::string::npos)
      << pruebas::InfoPdf(ruta);
  const std::string fuentes = pruebas::FuentesPdf(ruta);
  EXPECT_NE(fuentes.find("Bold"), std::string::npos) << fuentes;
  EXPECT_TRUE(ui.guion.cajas.empty());
}

TEST_F(ListaPdf, TheSixtiethItemStartsPageTwoUnderARepeatedPageHead) {
  Imprimir(60);
  ASSERT_EQ(pruebas::PaginasPdf(ruta), 2);
  const auto segunda = LineasPagina(ruta, 2);
  ASSERT_EQ(segunda.size(), 5u);
  EXPECT_EQ(segunda[0].rfind("RELACION DE PARTIDAS   ", 0), 0u) << segunda[0];
  EXPECT_TRUE(segunda[0].ends_with("   Modelo 200   Página 2 de 2")) << segunda[0];
  EXPECT_EQ(segunda[1], std::string(200, '-'));
  EXPECT_EQ(segunda[2].rfind("Descripcion", 0), 0u);
  EXPECT_EQ(segunda[3], std::string(200, '-'));
  EXPECT_EQ(segunda[4].rfind("Partida 60 ", 0), 0u);
}

TEST_F(ListaPdf, FiveThousandItemsWithTabsAndLineBreaksPrintOnePageEachSixty) {
  Imprimir(5000, "\tcon\r\nsaltos" + std::string(3000, 'x'));
  // 59 on the first page, then 60 a page: 1 + ceil(4941 / 60).
  EXPECT_EQ(pruebas::PaginasPdf(ruta), 84);
  const auto ultima = LineasPagina(ruta, 84);
  ASSERT_EQ(ultima.size(), 4u + 21u);
  EXPECT_EQ(ultima.back().rfind("Partida 5000 con ", 0), 0u) << ultima.back();
  EXPECT_NE(ultima.back().find(" saltosxxx"), std::string::npos) << ultima.back();
  EXPECT_NE(ultima.back().find("xxx... 5000"), std::string::npos) << ultima.back();
}

// A formula longer than its field goes on under the formula column, whole;
// the item's lines stay on one page, and the page holds 60 lines below its
// head (59 on the first).
TEST_F(ListaPdf, ALongFormulaGoesOnUnderItsColumnOnTheItemsNextLines) {
  const std::string formula = std::string(116, '+') + "A" + std::string(116, '-') + "B" + "+FIN";
  Imprimir(30, "", formula);  // three lines an item: 19 on the first page, 20 then
  ASSERT_EQ(pruebas::PaginasPdf(ruta), 2);
  const auto primera = LineasPagina(ruta, 1);
  ASSERT_EQ(primera.size(), 4u + 19u * 3u);
  EXPECT_EQ(primera[4].substr(primera[4].size() - 1), "A");
  const std::string sangria(83, ' ');
  const auto texto = pruebas::TextoPagina(ruta, 1);
  EXPECT_NE(texto.find(std::string(116, '-') + "B"), std::string::npos);
  EXPECT_NE(texto.find("+FIN"), std::string::npos);
  // The continuation starts where the formula column starts.
  const pruebas::Bordes b = pruebas::BordesPalabras(ruta);
  const std::size_t col = primera[4].find('+');
  const std::size_t sig = primera[5].find('-');
  EXPECT_EQ(col, sig);
  EXPECT_GT(b.derecha, 0.0);
  EXPECT_EQ(LineasPagina(ruta, 2).size(), 4u + 11u * 3u);
}

// Formulas of accounts read whole: every line of a formula ends before an
// operator, so each continuation line starts with one and no account number
// is split between two lines.
TEST_F(ListaPdf, LongFormulasBreakOnlyBeforeAnOperator) {
  std::string formula;
  for (int c = 2800; c < 2900; ++c) formula += (c % 3 == 0 ? "-" : "+") + std::to_string(c);
  Imprimir(3, "", formula);  // 500 characters: five lines an item
  ASSERT_EQ(pruebas::PaginasPdf(ruta), 1);
  const auto lineas = LineasPagina(ruta, 1);
  ASSERT_EQ(lineas.size(), 4u + 3u * 5u);
  std::string leida;
  for (std::size_t i = 4; i < 9; ++i) {
    const std::string trozo = Recortar(lineas[i].substr(i == 4 ? 83 : 0), " ");
    SCOPED_TRACE(trozo);
    EXPECT_TRUE(trozo.front() == '+' || trozo.front() == '-');
    EXPECT_LE(trozo.size(), 117u);
    leida += trozo;
  }
  EXPECT_EQ(leida, formula);
}

}  // namespace
}  // namespace tarvo
