// A laid-out document through the PDF back end, read back from the PDF.
#include "print/MaquetaQt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/ImpresoraQt.h"
#include "print/PruebasImpresion.h"
#include "print/PruebasPdf.h"
#include "testing/Pruebas.h"
#include "testing/PruebasQt.h"

namespace tarvo {
namespace {

class MaquetaPdf : public testing::Test {
 protected:
  MaquetaPdf() { pruebas::AplicacionQt(); }

  // One section of `n` rows "Fila i" with an amount, after a header block;
  // row `encabezado` (1-based) is a heading kept with the row after it.
  Maqueta Documento(int n, int encabezado = 0) {
    Maqueta m;
    m.encabezado = {{"EMPRESA", "Modelo 200", true, true}, {"NIF: B1", "Euros", false, false}};
    m.cabecera = "EMPRESA  ·  Modelo 200";
    m.pie = "Página %1 de %2";
    SeccionMaqueta s;
    s.titulo = "BALANCE";
    s.cabecera = "BALANCE  ·  Euros";
    s.columnas = {{"Casilla", Alineacion::Izquierda, false},
                  {"ACTIVO", Alineacion::Izquierda, true},
                  {"2026", Alineacion::Decimal, false}};
    for (int i = 1; i <= n; ++i) {
      FilaMaqueta f;
      f.celdas = {std::to_string(1000 + i),
                  i == encabezado ? "ENCABEZADO" : "Fila " + std::to_string(i), "1.234,56"};
      f.con_siguiente = i == encabezado;
      s.filas.push_back(f);
    }
    m.secciones.push_back(s);
    return m;
  }
  int Imprimir(const Maqueta& m) {
    auto pdf = ImpresoraQt::Pdf(ruta);
    pdf->ImprimirMaqueta(m);
    pdf->FinDocumento();
    EXPECT_FALSE(pdf->HuboFallo());
    return pdf->Paginas();
  }
  // The rows' lines of a page: those that start with a box number.
  std::vector<std::string> Filas(int pagina) {
    std::vector<std::string> filas;
    for (const std::string& l : pruebas::LineasPagina(ruta, pagina)) {
      if (l.size() > 4 && l[0] == '1' && l.find("Casilla") == std::string::npos) filas.push_back(l);
    }
    return filas;
  }

  pruebas::DirectorioTemporal dir;
  std::string ruta = dir / "maqueta.pdf";
};

TEST_F(MaquetaPdf, EveryPageSaysItsNumberAndTheLaterOnesTheRunningHeadAndTheHeadings) {
  ASSERT_EQ(Imprimir(Documento(150)), 3);
  ASSERT_EQ(pruebas::PaginasPdf(ruta), 3);
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    const auto lineas = pruebas::LineasPagina(ruta, p);
    ASSERT_GE(lineas.size(), 4u);
    EXPECT_NE(lineas.back().find("Página " + std::to_string(p) + " de 3"), std::string::npos);
    // The heading row on every page; the header block on the first only,
    // the running head on the others.
    const std::string texto = pruebas::TextoPagina(ruta, p);
    EXPECT_NE(texto.find("Casilla"), std::string::npos);
    EXPECT_EQ(texto.find("NIF: B1") != std::string::npos, p == 1);
    EXPECT_EQ(lineas[0].rfind("EMPRESA · Modelo 200", 0) == 0, p > 1) << lineas[0];
    EXPECT_EQ(lineas[0].find("BALANCE · Euros") != std::string::npos, p > 1) << lineas[0];
  }
  const std::string fuentes = pruebas::FuentesPdf(ruta);
  EXPECT_NE(fuentes.find("DejaVuSans-Bold"), std::string::npos) << fuentes;
  // Every row once, in order.
  std::vector<std::string> todas;
  for (int p = 1; p <= 3; ++p) {
    for (const std::string& f : Filas(p)) todas.push_back(f);
  }
  ASSERT_EQ(todas.size(), 150u);
  EXPECT_EQ(todas.back().rfind("1150", 0), 0u);
}

// A heading that would be the last row of a page goes to the next one, with
// the row it heads.
TEST_F(MaquetaPdf, AHeadingIsNeverAloneAtThePagesFoot) {
  Imprimir(Documento(150));
  const std::size_t caben = Filas(1).size();  // the rows the first page holds
  ASSERT_GT(caben, 10u);
  Imprimir(Documento(150, static_cast<int>(caben)));
  const auto primera = Filas(1);
  const auto segunda = Filas(2);
  ASSERT_EQ(primera.size(), caben - 1);
  EXPECT_EQ(primera.back().find("ENCABEZADO"), std::string::npos) << primera.back();
  ASSERT_GE(segunda.size(), 2u);
  EXPECT_NE(segunda[0].find("ENCABEZADO"), std::string::npos) << segunda[0];
  EXPECT_NE(segunda[1].find("Fila " + std::to_string(caben + 1)), std::string::npos);
}

// Amounts line up on the decimal comma: their last digits end at one edge,
// a closing bracket past it; widths come from the font, not from characters.
TEST_F(MaquetaPdf, AmountsLineUpOnTheDecimalComma) {
  Maqueta m = Documento(0);
  for (const char* importe : {"1.234.567,89", "1,00", "(7,50)", "11.111,11"}) {
    m.secciones[0].filas.push_back({{"1", "Fila", importe}, 0, false, false, false, false});
  }
  Imprimir(m);
  const std::string html = pruebas::Salida("pdftotext", {"-bbox", ruta, "-"});
  auto derecha = [&](const std::string& palabra) {
    std::size_t i = html.find(">" + palabra + "<");
    if (i == std::string::npos) return -1.0;
    i = html.rfind("<word ", i);
    pruebas::NumeroTras(html, "xMin=\"", &i);
    return pruebas::NumeroTras(html, "xMax=\"", &i);
  };
  const double a = derecha("1.234.567,89");
  ASSERT_GT(a, 0);
  EXPECT_NEAR(derecha("1,00"), a, 0.3);
  EXPECT_NEAR(derecha("11.111,11"), a, 0.3);
  EXPECT_GT(derecha("(7,50)"), a + 1.0);
}

// A description without blanks is wrapped between characters, nothing of it
// lost, however long it is: one taller than a page goes on on the next.
TEST_F(MaquetaPdf, ADescriptionWithoutBlanksIsWrappedWhole) {
  Maqueta m = Documento(3);
  std::string larga;
  for (int i = 0; i < 12000; ++i) larga += "Ñ";
  m.secciones[0].filas.push_back({{"1", larga, "5,00"}, 0, false, false, false, false});
  ASSERT_GE(Imprimir(m), 2);
  EXPECT_NE(pruebas::TextoPagina(ruta, pruebas::PaginasPdf(ruta)).find("5,00"), std::string::npos);
  std::string junta;
  for (int p = 1; p <= pruebas::PaginasPdf(ruta); ++p) {
    for (const std::string& l : pruebas::LineasPagina(ruta, p)) {
      for (std::size_t i = 0; i + 1 < l.size(); ++i) {
        if (l.compare(i, 2, "Ñ") == 0) junta += "Ñ";
      }
    }
  }
  EXPECT_EQ(junta, larga);
}

// A back end that lays nothing out prints the document as plain lines.
TEST(Maqueta, WithoutALayoutItIsPrintedAsLines) {
  Maqueta m;
  m.encabezado = {{"EMPRESA", "Euros", true, true}};
  SeccionMaqueta s;
  s.titulo = "BALANCE";
  s.columnas = {{"Casilla", Alineacion::Izquierda, false}, {"", Alineacion::Izquierda, true}};
  s.filas.push_back({{"1100", "A) ACTIVO"}, 1, false, false, false, false});
  m.secciones.push_back(s);
  pruebas::ImpresoraGrabadora grabadora;
  grabadora.ImprimirMaqueta(m);
  EXPECT_EQ(grabadora.lineas, (std::vector<std::string>{"EMPRESA  Euros", "", "BALANCE", "Casilla",
                                                        "1100    A) ACTIVO"}));
}

}  // namespace
}  // namespace tarvo
