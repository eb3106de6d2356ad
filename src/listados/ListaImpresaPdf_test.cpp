// The printed list through the real Qt back end, read back from the PDF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listados/ImprimirLista.h"
#include "print/ImpresoraQt.h"
#include "print/PruebasPdf.h"
#include "testing/Pruebas.h"

namespace tarvo {
namespace {

using pruebas::LineasPagina;

class ListaPdf : public testing::Test {
 protected:
  ListaPdf() { pruebas::AplicacionGrafica(); }

  // `n` items; item i has description "Partida i", number i and a formula
  // that fills its whole field and ends in "FIN".
  void Imprimir(long n, const std::string& descripcion_extra = {}) {
    auto datos = Coleccion::Nueva();
    for (long i = 1; i <= n; ++i) {
      auto r = Coleccion::Nueva();
      r->Add(std::to_string(i));
      r->Add(std::string("200"));
      r->Add("Partida " + std::to_string(i) + descripcion_extra);
      r->Add(std::to_string(i));
      r->Add(std::string(114, '+') + "FIN" + std::string(2000, '1'));
      datos->Add(r);
    }
    auto pdf = ImpresoraQt::Pdf(ruta);
    ImprimirLista(*datos, cabecera, "C", *pdf);
    EXPECT_FALSE(pdf->HuboFallo());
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
  EXPECT_EQ(lineas[0], "RELACION DE PARTIDAS");
  EXPECT_EQ(lineas[1], std::string(200, '-'));
  for (int i = 1; i <= 59; ++i) {
    const std::string& l = lineas[3 + i];
    SCOPED_TRACE(l);
    EXPECT_EQ(l.rfind("Partida " + std::to_string(i), 0), 0u);
    // The formula field is cut at 117: its last three characters are "FIN".
    EXPECT_EQ(l.substr(l.size() - 3), "FIN");
  }
  const pruebas::Bordes b = pruebas::BordesPalabras(ruta);
  EXPECT_GE(b.izquierda, 0.0);
  EXPECT_LE(b.derecha, ancho);
  // The rule of 200 characters spans the page: 840 of its 842 points.
  EXPECT_GT(b.derecha - b.izquierda, 835.0);
  const std::string fuentes = pruebas::FuentesPdf(ruta);
  EXPECT_NE(fuentes.find("Bold"), std::string::npos) << fuentes;
  EXPECT_TRUE(ui.guion.cajas.empty());
}

TEST_F(ListaPdf, TheSixtiethItemStartsPageTwoUnderARepeatedPageHead) {
  Imprimir(60);
  ASSERT_EQ(pruebas::PaginasPdf(ruta), 2);
  const auto segunda = LineasPagina(ruta, 2);
  ASSERT_EQ(segunda.size(), 5u);
  EXPECT_EQ(segunda[0], "RELACION DE PARTIDAS");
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

}  // namespace
}  // namespace tarvo
