/*
 * Checks the printed item list as text, from single fields and formula pieces up to whole print
 * jobs. Registros builds records in the window's layout, and a recording printer keeps what
 * ImprimirLista sends it, so page breaks can be found by position in registro and the text checked
 * in lineas. ui.guion collects the message boxes, which must stay empty except where a fault is
 * provoked. The last test reads items from the database through LeerPartidas instead of building
 * them by hand.
 */
#include "lists/ImprimirLista.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/FuncionesBasicas.h"
#include "core/Texto.h"
#include "lists/PruebasListados.h"
#include "print/PruebasImpresion.h"

namespace tarvo {
namespace {

// Records as the window holds them: CONTADOR, MODELO, description, PARTIDA,
// CALCULO.
ColeccionPtr Registros(const std::vector<std::pair<std::string, std::string>>& filas,
                       const std::string& formula = "+1") {
  auto datos = Coleccion::Nueva();
  long contador = 1;
  for (const auto& [descripcion, partida] : filas) {
    auto r = Coleccion::Nueva();
    // CONTADOR simply numbers the rows from 1; the model is fixed at 200 and all rows share one
    // formula.
    r->Add(std::to_string(contador++));
    r->Add(std::string("200"));
    r->Add(descripcion);
    r->Add(partida);
    r->Add(formula);
    datos->Add(r);
  }
  return datos;
}

TEST(StrLinea, FitsEachFieldAndShortensOnlyTheDescription) {
  pruebas::GuionInstalado ui;
  const std::string d80(80, 'd');
  const std::string d75(75, 'e');
  const std::string d72 = std::string(72, 'f') + std::string(10, ' ');
  const std::string acentos = std::string(70, 'a') + "ñáéíóú";  // 76 characters
  struct Caso {
    std::string valor;
    int indice;
    std::int16_t ancho;
    bool acortar;
    std::string esperado;
  };
  // The third value has 82 characters but 72 without its outer blanks, so it is not shortened,
  // merely cut to 75. The accented one has 76 characters, and its cut after 71 keeps the "ñ"
  // whole, which shows that characters are counted, not bytes. Leading blanks survive, as in "
  // corta". Item and formula are cut without dots.
  const Caso casos[] = {
      {d80, 3, 75, true, std::string(71, 'd') + "... "},
      {d75, 3, 75, true, d75},
      {d72, 3, 75, true, std::string(72, 'f') + "   "},
      {"  corta  ", 3, 75, true, "  corta" + std::string(68, ' ')},
      {acentos, 3, 75, true, std::string(70, 'a') + "ñ... "},
      {"12", 4, 8, false, "12      "},
      {"123456789", 4, 8, false, "12345678"},
      {std::string(130, 'x'), 5, 117, false, std::string(117, 'x')},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    // The value goes into description, item and formula alike, so that indice alone decides which
    // field is read.
    auto datos = Registros({{c.valor, c.valor}}, c.valor);
    EXPECT_EQ(strLinea(*datos, 1, c.indice, c.ancho, c.acortar), c.esperado);
  }
  EXPECT_TRUE(ui.guion.cajas.empty());

  // A record that is not there: the box, and a blank field.
  auto vacio = Coleccion::Nueva();
  // The field keeps its 75 blanks even though the record is missing, and the fault is reported in
  // one box.
  EXPECT_EQ(strLinea(*vacio, 1, 3, 75, true), std::string(75, ' '));
  ASSERT_EQ(ui.guion.cajas.size(), 1u);
  EXPECT_EQ(ui.guion.cajas[0].titulo, "F_PGC:strLinea");
}

// The padding adds up field by field: 6 + 69 = 75, 3 + 5 = 8 and 8 + 109 = 117. In the head,
// "Descripción" counts as 11 characters despite its two-byte "ó", which leaves 64 blanks.
TEST(StrLinea, AnItemLineIsTwoHundredCharacters) {
  auto datos = Registros({{"Activo", "101"}}, "+100-101");
  EXPECT_EQ(strLineaPartida(*datos, 1),
            "Activo" + std::string(69, ' ') + "101     " + "+100-101" + std::string(109, ' '));
  EXPECT_EQ(strCabeceraColumnas({"Descripción", "Partida", "Fórmula"}),
            "Descripción" + std::string(64, ' ') + "Partida " + "Fórmula" + std::string(110, ' '));
}

class ListaImpresa : public testing::Test {
 protected:
  pruebas::GuionInstalado ui;
  pruebas::ImpresoraGrabadora impresora;
  CabeceraLista cabecera{"TITULO", {"Descripción", "Partida", "Fórmula"}};
  const std::string regla = std::string(200, '-');
};

// 121 items fill three pages with 59, 60 and 2 of them, hence two page changes. Both limits are
// crossed: the shorter first page and a full later one.
TEST_F(ListaImpresa, TheFirstPageHoldsFiftyNineItemsAndEveryOtherSixty) {
  std::vector<std::pair<std::string, std::string>> filas;
  for (int i = 1; i <= 121; ++i) filas.emplace_back("d" + std::to_string(i), std::to_string(i));
  auto datos = Registros(filas);
  impresora.actual = "Planta 2";
  ImprimirLista(*datos, cabecera, Idioma::Castellano, impresora);

  EXPECT_EQ(impresora.orientacion, 2);
  EXPECT_EQ(impresora.puntos, 7);
  EXPECT_EQ(impresora.actual, "Planta 2");  // the current printer
  EXPECT_EQ(impresora.documentos, 1);
  EXPECT_EQ(impresora.paginas_nuevas, 2);
  // Where the pages break: before items 60 and 120, each under its page head.
  std::vector<std::size_t> saltos;
  for (std::size_t i = 0; i < impresora.registro.size(); ++i) {
    if (impresora.registro[i] == "pagina") saltos.push_back(i);
  }
  ASSERT_EQ(saltos.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string primera = k == 0 ? "60" : "120";
    // Takes the five entries after the page change: four head lines and the first item of the new
    // page.
    const std::vector<std::string> tras(impresora.registro.begin() + saltos[k] + 1,
                                        impresora.registro.begin() + saltos[k] + 6);
    // The title line ends at character 200 with the model and the page.
    EXPECT_EQ(tras[0], "linea:*" + TituloConPagina("TITULO", "Modelo 200   Página " +
                                                                 std::to_string(k + 2) + " de 3"));
    // Six bytes for "linea:", one for the "*" that marks a bold line, 200 characters, and one more
    // byte for the accent.
    EXPECT_EQ(tras[0].size(), 6u + 1u + 200u + 1u);  // "á" is two bytes
    EXPECT_EQ(tras[1], "linea:" + regla);
    EXPECT_EQ(tras[3], "linea:" + regla);
    // Compares up to the end of the item number: six bytes of prefix, 75 of description, then the
    // digits.
    EXPECT_EQ(tras[4].substr(0, 6 + 75 + primera.size()),
              "linea:" + strAjustar("d" + primera, 75, " ") + primera);
  }
  EXPECT_EQ(saltos[0], 1u + 4u + 59u);  // impresora:, head, 59 items
  // 4 head lines per page and one line per item.
  EXPECT_EQ(impresora.lineas.size(), 3u * 4u + 121u);
  // The column titles are the third line of the head, after the title and the first rule.
  EXPECT_EQ(impresora.lineas[2], strCabeceraColumnas(cabecera.columnas));
  EXPECT_TRUE(ui.guion.cajas.empty());
  // The busy cursor set at the start of the job must be off again at its end.
  EXPECT_FALSE(ui.guion.cursor_ocupado);
}

TEST_F(ListaImpresa, TheModelAndThePageNumberAreInTheRunsLanguage) {
  auto datos = Registros({{"a", "1"}});
  ImprimirLista(*datos, cabecera, Idioma::Euskera, impresora);
  ASSERT_FALSE(impresora.lineas.empty());
  // Basque uses its own separators, " / " instead of " de ", and not just translated words.
  EXPECT_EQ(impresora.lineas[0], "*" + TituloConPagina("TITULO", "Eredua: 200   Orrialdea 1 / 1"));
  // A title that leaves no room keeps three blanks before them.
  EXPECT_EQ(TituloConPagina(std::string(199, 't'), "P 1"), std::string(199, 't') + "   P 1");
}

// A formula goes on where the formula box breaks it: before an operator or
// an open bracket, after a close bracket, at a blank; never inside an account.
TEST(PartirFormula, BreaksOnlyBeforeAnOperatorAfterABracketOrAtABlank) {
  struct Caso {
    std::string formula;
    std::size_t ancho;
    std::vector<std::string> trozos;
  };
  // At width 8, "+2800+2801" falls back from position 8 to the plus sign at 5. In "2800-2801*3"
  // the operator sits exactly at the limit, so the first piece is full. "(100+101)200" breaks
  // after the close bracket at 9 although ten characters would fit. In "100 200 300" the blank at
  // the break belongs to neither piece. The empty formula still gives one piece.
  const Caso casos[] = {
      {"+2800+2801", 10, {"+2800+2801"}},
      {"+2800+2801", 8, {"+2800", "+2801"}},
      {"2800-2801*3", 9, {"2800-2801", "*3"}},
      {"(100+101)200", 10, {"(100+101)", "200"}},
      {"100+(101+102)", 7, {"100+", "(101", "+102)"}},
      {"100 200 300", 8, {"100 200", "300"}},
      {"123456789012", 5, {"12345", "67890", "12"}},  // a run longer than a line
      {"", 5, {""}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.formula + " / " + std::to_string(c.ancho));
    EXPECT_EQ(PartirFormula(c.formula, c.ancho), c.trozos);
  }
}

TEST(StrLinea, ALongFormulaGoesOnUnderItsColumnBrokenAtAnOperator) {
  // 29 accounts of four digits: 145 characters; 117 would cut "+2823" in two.
  std::string formula;
  for (int c = 2800; c < 2829; ++c) formula += "+" + std::to_string(c);
  auto datos = Registros({{"Amortizaciones", "1110"}}, formula);
  const auto lineas = LineasPartida(*datos, 1);
  ASSERT_EQ(lineas.size(), 2u);
  // The formula column starts at character 83, after 75 of description and 8 of item number.
  const std::string primera = lineas[0].substr(83);
  EXPECT_EQ(Recortado(primera, " "), formula.substr(0, 115));  // up to "+2822"
  // The remaining 30 characters, from "+2823" on, are padded to the full field like a first line.
  EXPECT_EQ(lineas[1], std::string(83, ' ') + strAjustar(formula.substr(115), 117, " "));
}

TEST_F(ListaImpresa, WithoutPrintersNothingHappensAndNothingIsShown) {
  impresora.instaladas.clear();
  auto datos = Registros({{"a", "1"}});
  ImprimirLista(*datos, cabecera, Idioma::Castellano, impresora);
  // Not even the printer settings may reach the device, because the list returns before creating
  // the print service.
  EXPECT_TRUE(impresora.registro.empty());
  EXPECT_TRUE(ui.guion.cajas.empty());
}

class LeerPartidasTest : public pruebas::RegistroListados {};

TEST_F(LeerPartidasTest, ReadsTheModelsItemsInItemOrderInTheRunsLanguage) {
  // Item 20 is stored before item 3, and as text "20" would also sort first, so the expected order
  // proves a numeric sort. The item of model 201 must be left out, which the count of 2 confirms.
  Base({{200, 20, "veinte", "+2"}, {200, 3, "tres", "+3"}, {201, 1, "otro", "+1"}});
  std::string motivo;
  auto castellano = LeerPartidas(Modelo::Ordinario, Idioma::Castellano, motivo);
  ASSERT_NE(castellano, nullptr) << motivo;
  ASSERT_EQ(castellano->Count(), 2);
  EXPECT_EQ(castellano->Sub(1)->Texto(kValorDescripcion), "tres");
  EXPECT_EQ(castellano->Sub(1)->Texto(kValorPartida), "3");
  EXPECT_EQ(castellano->Sub(1)->Texto(kValorFormula), "+3");
  EXPECT_EQ(castellano->Sub(2)->Texto(kValorModelo), "200");
  auto euskera = LeerPartidas(Modelo::Ordinario, Idioma::Euskera, motivo);
  // The same items read in Basque carry the other description, which here starts with "eus".
  EXPECT_EQ(euskera->Sub(1)->Texto(kValorDescripcion), "eus tres");
}

}  // namespace
}  // namespace tarvo
