/*
 * Drives the print service against a recording printer and a scripted user interface, so that the
 * checks read back printer calls and message boxes instead of paper. A job is opened by
 * booIniciarImpresion, takes lines and page breaks, and is closed by voidFinalizarImpresion;
 * booImprimirBatch goes through that whole path in one call. The mode decides where a line goes:
 * on-line it reaches the printer at once, in batch it waits in colLineas. Mode, copies, font size
 * and orientation belong to the service and are set before the job that uses them.
 */
#include "print/clsImpresionPA.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/PruebasImpresion.h"
#include "testing/Pruebas.h"

namespace tarvo {
namespace {

using Lineas = std::vector<std::string>;

class Impresion : public testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse: servicio is bound to impresora, so
  // it has to come after it, and it goes away while the printer and the interface still exist.
  pruebas::GuionInstalado ui;
  pruebas::ImpresoraGrabadora impresora;
  clsImpresionPA servicio{impresora};
};

TEST_F(Impresion, StartsInBatchPortraitWithOneCopyAtEightPoints) {
  EXPECT_EQ(servicio.intModo(), clsImpresionPA::kBatch);
  EXPECT_EQ(servicio.intOrientacion(), clsImpresionPA::kVertical);
  EXPECT_EQ(servicio.intCopias(), 1);
  EXPECT_EQ(servicio.intTamanoLetra(), 8);
  EXPECT_EQ(servicio.strIdioma(), "C");
  EXPECT_FALSE(servicio.booImpresoraEstablecida());
}

TEST_F(Impresion, PrintsNothingBeforeAPrinterIsChosen) {
  // On-line mode matters here: in batch the lines would only be gathered, and an empty registro
  // would prove nothing about the absent printer.
  servicio.ImpresionOnLine();
  servicio.voidImprimirLinea("a", true);
  servicio.AddItem("b");
  servicio.voidNuevaPagina();
  servicio.voidFinalizarImpresion();
  EXPECT_TRUE(impresora.registro.empty());
  EXPECT_TRUE(ui.guion.cajas.empty());
}

TEST_F(Impresion, WithoutPrintersShowsItsMessageInTheServiceLanguage) {
  impresora.instaladas.clear();
  struct Caso {
    const char* idioma;
    const char* texto;
  };
  // "X" stands for a code that is neither language: it gets the Basque text, not the Spanish one.
  const Caso casos[] = {
      {"C", kSinImpresoraCastellano}, {"E", kSinImpresoraEuskera}, {"X", kSinImpresoraEuskera}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    // Boxes pile up in the script, so without this the count of 1 below would fail from the second
    // round on.
    ui.guion.cajas.clear();
    servicio.strIdioma(c.idioma);
    EXPECT_FALSE(servicio.booIniciarImpresion("Oficina"));
    EXPECT_FALSE(servicio.booImpresoraEstablecida());
    ASSERT_EQ(ui.guion.cajas.size(), 1u);
    EXPECT_EQ(ui.guion.cajas[0].texto, c.texto);
    EXPECT_EQ(ui.guion.cajas[0].titulo, "TARVO");
    EXPECT_EQ(ui.guion.cajas[0].icono, ui::Icono::Ninguno);
    EXPECT_EQ(ui.guion.cajas[0].botones, ui::Botones::Aceptar);
  }
  // The loop compares with the constant itself and would accept any rewording; this literal pins
  // the text.
  EXPECT_EQ(std::string(kSinImpresoraCastellano),
            "No se puede imprimir si no hay ninguna impresora instalada en Linux");
  EXPECT_FALSE(servicio.booImprimirBatch("Oficina"));
}

TEST_F(Impresion, ChoosesThePrinterByNameIgnoringCaseAndBlanksElseKeepsTheCurrentOne) {
  struct Caso {
    const char* pedida;
    const char* elegida;
  };
  const Caso casos[] = {{"Planta 2", "Planta 2"},
                        {"  pLANTA 2 ", "Planta 2"},
                        {"Sótano", "Oficina"},
                        {"", "Oficina"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pedida);
    // Put back each round because the first two leave "Planta 2" as current; the unknown "Sótano"
    // would then keep that instead of "Oficina".
    impresora.actual = "Oficina";
    EXPECT_TRUE(servicio.booIniciarImpresion(c.pedida));
    EXPECT_TRUE(servicio.booImpresoraEstablecida());
    EXPECT_EQ(servicio.strImpresora(), c.elegida);
    EXPECT_EQ(impresora.actual, c.elegida);
    servicio.voidFinalizarImpresion();
    EXPECT_FALSE(servicio.booImpresoraEstablecida());
    EXPECT_EQ(servicio.strImpresora(), "");
  }
  EXPECT_TRUE(ui.guion.cajas.empty());
}

TEST_F(Impresion, StartSetsOrientationAndARegularFixedPitchFontWithoutBackground) {
  servicio.OrientacionHorizontal();
  servicio.intTamanoLetra(7);
  ASSERT_TRUE(servicio.booIniciarImpresion("Oficina"));
  EXPECT_EQ(impresora.orientacion, 2);
  EXPECT_EQ(impresora.familia, "Mono");  // Courier New missing, then Courier
  EXPECT_EQ(impresora.puntos, 7);
  EXPECT_FALSE(impresora.negrita);
  EXPECT_TRUE(impresora.transparente);
  EXPECT_EQ(impresora.copias, 1);
  servicio.voidFinalizarImpresion();
  servicio.OrientacionVertical();
  ASSERT_TRUE(servicio.booIniciarImpresion("Oficina"));
  // The first job left 2 here, so a 1 shows that each of these starts applies the orientation
  // anew.
  EXPECT_EQ(impresora.orientacion, 1);
}

TEST_F(Impresion, BoldIsSwitchedOffAfterEachBoldLine) {
  servicio.ImpresionOnLine();
  ASSERT_TRUE(servicio.booIniciarImpresion("Oficina"));
  servicio.voidImprimirLinea("titulo", true);
  servicio.voidImprimirLinea("uno");
  servicio.voidImprimirLinea("dos", false);
  servicio.AddItem("tres");
  servicio.voidNuevaPagina();
  servicio.voidFinalizarImpresion();
  // The recorder marks a bold line with "*". "uno" gives no bold argument and comes out plain, and
  // AddItem prints directly in this mode.
  EXPECT_EQ(impresora.lineas, (Lineas{"*titulo", "uno", "dos", "tres"}));
  EXPECT_EQ(impresora.registro.back(), "fin");
  EXPECT_EQ(impresora.paginas_nuevas, 1);
}

TEST_F(Impresion, BatchModeGathersAndAModeChangeDropsWhatWasGathered) {
  servicio.AddItem("a");
  servicio.AddItem("b");
  EXPECT_EQ(servicio.colLineas(), (Lineas{"a", "b"}));
  EXPECT_TRUE(impresora.lineas.empty());
  // The service is already in batch mode, yet setting it again still empties the list.
  servicio.ImpresionBatch();
  EXPECT_TRUE(servicio.colLineas().empty());
  servicio.AddItem("c");
  servicio.ImpresionOnLine();
  EXPECT_TRUE(servicio.colLineas().empty());
  servicio.ImpresionBatch();
  servicio.AddItem("d");
  servicio.Clear();
  EXPECT_TRUE(servicio.colLineas().empty());
}

TEST_F(Impresion, BatchPrintsEachCopyOnItsOwnPagesInOneJob) {
  servicio.AddItem("a");
  servicio.AddItem("b");
  servicio.intCopias(2);
  EXPECT_TRUE(servicio.booImprimirBatch("Oficina"));
  // Two copies give 2 x 4 + 1 = 9 entries: each copy chooses the printer, prints both lines and
  // ends its page, and a single "fin" closes the job.
  EXPECT_EQ(impresora.registro,
            (Lineas{"impresora:Oficina", "linea:a", "linea:b", "pagina", "impresora:Oficina",
                    "linea:a", "linea:b", "pagina", "fin"}));
  EXPECT_TRUE(servicio.colLineas().empty());  // ending the job drops them
  EXPECT_FALSE(ui.guion.cursor_ocupado);
}

TEST_F(Impresion, BatchFromAListPrintsItsItemsFromTheFirst) {
  // Must not appear in the output: a list passed in is printed instead of the gathered lines.
  servicio.AddItem("reunida");
  const Lineas lista{"x", "y", "z"};
  EXPECT_TRUE(servicio.booImprimirBatch("Oficina", &lista));
  EXPECT_EQ(impresora.lineas, lista);
}

TEST_F(Impresion, NegativeCopiesAreIgnoredAndZeroCopiesPrintNothing) {
  servicio.intCopias(3);
  // The refused value leaves the 3 set before, not the initial 1.
  servicio.intCopias(-1);
  EXPECT_EQ(servicio.intCopias(), 3);
  servicio.intCopias(0);
  EXPECT_EQ(servicio.intCopias(), 0);
  servicio.AddItem("a");
  EXPECT_TRUE(servicio.booImprimirBatch("Oficina"));
  // With zero copies the call succeeds without even choosing a printer, so no "impresora:" entry
  // is recorded.
  EXPECT_TRUE(impresora.registro.empty());
  EXPECT_TRUE(ui.guion.cajas.empty());
}

TEST_F(Impresion, AFailingPrinterIsShownOnceAndTheJobGoesOn) {
  impresora.fallar_lineas = true;
  servicio.ImpresionOnLine();
  ASSERT_TRUE(servicio.booIniciarImpresion("Oficina"));
  servicio.voidImprimirLinea("titulo", true);
  servicio.voidImprimirLinea("uno");
  EXPECT_FALSE(impresora.negrita);  // switched off although the line failed
  servicio.voidFinalizarImpresion();
  // Two lines failed but only the first raised a box.
  ASSERT_EQ(ui.guion.cajas.size(), 1u);
  EXPECT_EQ(ui.guion.cajas[0].titulo, "Impresion Programa Ayuda:ImprimirLinea");
  EXPECT_EQ(ui.guion.cajas[0].texto, "Error de impresora");
  EXPECT_EQ(ui.guion.cajas[0].icono, ui::Icono::Informacion);
  EXPECT_EQ(impresora.documentos, 1);

  // A new job shows a new failure.
  ASSERT_TRUE(servicio.booIniciarImpresion("Oficina"));
  // The on-line mode outlives the end of a job, so this line goes straight to the failing printer;
  // cajas was not cleared, hence 2 in total.
  servicio.voidImprimirLinea("otra");
  EXPECT_EQ(ui.guion.cajas.size(), 2u);
}

}  // namespace
}  // namespace tarvo
