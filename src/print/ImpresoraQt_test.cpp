/*
 * Checks the Qt back end by printing real PDF files and reading pages, sizes, text, fonts and word
 * edges back through the pruebas helpers. Failures are provoked with a path in a directory that
 * does not exist, and the system's printers are tested against whatever the machine has installed.
 * Some cases call the back end directly, others go through clsImpresionPA.
 */
#include "print/ImpresoraQt.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <string>

#include "core/Aplicacion.h"
#include "core/Fallo.h"
#include "print/PruebasPdf.h"
#include "print/clsImpresionPA.h"
#include "testing/Pruebas.h"
#include "testing/PruebasFallo.h"
#include "testing/PruebasQt.h"

namespace tarvo {
namespace {

using pruebas::DirectorioTemporal;

class ImpresoraPdf : public testing::Test {
 protected:
  // Runs after the members below are initialised, which works because Pdf just stores the path and
  // the printer name and needs no Qt application yet.
  ImpresoraPdf() { pruebas::AplicacionQt(); }
  DirectorioTemporal dir;
  std::string ruta = dir / "salida.pdf";
  std::unique_ptr<ImpresoraQt> pdf = ImpresoraQt::Pdf(ruta);
};

TEST_F(ImpresoraPdf, OffersOnePrinterNamedPdf) {
  EXPECT_EQ(pdf->Impresoras(), std::vector<std::string>{"PDF"});
  EXPECT_EQ(pdf->ImpresoraActual(), "PDF");
}

// Needs a fixed-pitch font on the machine: without one, FamiliaResuelta ends with whatever family
// Qt picks.
TEST_F(ImpresoraPdf, AMissingFamilyBecomesAFixedPitchFont) {
  pdf->PonerFamilia("Familia que no existe");
  ASSERT_FALSE(pdf->Familia().empty());
  EXPECT_TRUE(QFontDatabase::isFixedPitch(QString::fromStdString(pdf->Familia())))
      << pdf->Familia();
}

TEST_F(ImpresoraPdf, TheServicePrintsLandscapeWithTheTitleInBoldAndNoTrailingBlankPage) {
  clsImpresionPA servicio(*pdf);
  servicio.ImpresionOnLine();
  servicio.OrientacionHorizontal();
  servicio.intTamanoLetra(7);
  ASSERT_TRUE(servicio.booIniciarImpresion("pdf"));
  servicio.voidImprimirLinea("TITULO", true);
  servicio.voidImprimirLinea("primera\tcon\ttabuladores\r\ny saltos");
  servicio.voidNuevaPagina();
  servicio.voidImprimirLinea("segunda");
  // On the back end a break after the last line stays pending until another line comes, so ending
  // here gives two pages, not three.
  servicio.voidNuevaPagina();
  servicio.voidFinalizarImpresion();

  EXPECT_EQ(pruebas::PaginasPdf(ruta), 2);
  auto [ancho, alto] = pruebas::TamanoPagina(ruta);
  // A4 is 297 by 210 mm; 297 / 25.4 * 72 gives 841.89 points, the width when landscape.
  EXPECT_NEAR(ancho, 841.89, 0.5);
  EXPECT_NEAR(alto, 595.28, 0.5);
  // One text, one line: the control characters printed as blanks.
  const auto primera = pruebas::LineasPagina(ruta, 1);
  ASSERT_EQ(primera.size(), 2u);
  EXPECT_EQ(primera[0], "TITULO");
  // The "\r\n" turns into two blanks, so the start and the end are compared apart and the number
  // of blanks between them is left open.
  EXPECT_EQ(primera[1].rfind("primera con tabuladores ", 0), 0u) << primera[1];
  EXPECT_EQ(primera[1].substr(primera[1].size() - 9), " y saltos") << primera[1];
  EXPECT_EQ(pruebas::LineasPagina(ruta, 2), std::vector<std::string>{"segunda"});
  const std::string fuentes = pruebas::FuentesPdf(ruta);
  EXPECT_NE(fuentes.find("Bold"), std::string::npos) << fuentes;
}

TEST_F(ImpresoraPdf, ALineWiderThanThePageIsCondensedToFitIt) {
  pdf->PonerOrientacion(2);
  pdf->PonerFamilia("Courier");
  pdf->PonerTamano(9);  // 200 characters of 9 points: 1080 points
  // A and Z mark both ends. The printable width is about 782 points (841.89 less 10.5 mm a side),
  // so 1080 points are drawn at roughly 0.72 of their width.
  pdf->ImprimirLinea("A" + std::string(198, '-') + "Z");
  pdf->FinDocumento();
  const pruebas::Bordes b = pruebas::BordesPalabras(ruta);
  EXPECT_GE(b.izquierda, 0.0);
  EXPECT_LE(b.derecha, 841.9);
  EXPECT_NE(pruebas::TextoPagina(ruta, 1).find("Z"), std::string::npos);
}

TEST_F(ImpresoraPdf, AFileThatCannotBeWrittenFailsEveryLineOfTheDocumentInTheRunsLanguage) {
  const std::string destino = dir / "no/existe/salida.pdf";
  const struct {
    Idioma idioma;
    std::string descripcion;
  } casos[] = {
      {Idioma::Castellano, "No se ha podido escribir el fichero '" + destino + "'"},
      {Idioma::Euskera, "Ezin izan da '" + destino + "' fitxategia idatzi"},
  };
  for (const auto& c : casos) {
    FijarIdiomaAplicacion(c.idioma);
    auto imposible = ImpresoraQt::Pdf(destino);
    // The first pass fails in Empezar, the second on the message stored there, so both must give
    // the same text.
    for (int i = 0; i < 2; ++i) {
      pruebas::EsperarFallo([&] { imposible->ImprimirLinea("x"); }, 482, c.descripcion);
    }
    // Clears the stored failure without raising, as no document is open; HuboFallo stays true, and
    // the page count was never set.
    imposible->FinDocumento();
    EXPECT_TRUE(imposible->HuboFallo());
    EXPECT_EQ(imposible->Paginas(), 0);
  }
  FijarIdiomaAplicacion(std::nullopt);
}

TEST(ImpresoraSistema, ListsTheSystemsPrinters) {
  pruebas::AplicacionQt();
  ImpresoraQt sistema;
  const auto impresoras = sistema.Impresoras();
  if (impresoras.empty()) {
    // No printer installed: the service says so and starts nothing.
    pruebas::GuionInstalado ui;
    clsImpresionPA servicio(sistema);
    EXPECT_FALSE(servicio.booIniciarImpresion(sistema.ImpresoraActual()));
    ASSERT_EQ(ui.guion.cajas.size(), 1u);
    EXPECT_EQ(ui.guion.cajas[0].texto, kSinImpresoraCastellano);
  } else if (!sistema.ImpresoraActual().empty()) {
    // The system's default printer, when it names one, is one of them.
    EXPECT_NE(std::find(impresoras.begin(), impresoras.end(), sistema.ImpresoraActual()),
              impresoras.end());
  }
}

}  // namespace
}  // namespace tarvo
