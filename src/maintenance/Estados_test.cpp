/*
 * Composes whole statements in memory from small fixed items and compares the resulting Maqueta
 * with literal text. The composing tests share kPartidas, apart from the overflow one, and Datos
 * supplies the header, so changing an item there moves expected rows, differences and counts in
 * several tests at once. Filas flattens a section into one string per row, which lets content be
 * checked in one comparison, while bold, indentation, rules and page-keeping flags are checked
 * separately on the rows. The other tests call the description, date and option parsers directly,
 * since they need no document.
 */
#include "maintenance/Estados.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Aplicacion.h"
#include "core/Fallo.h"

namespace tarvo::util {
namespace {

// The three functions see only the text, never the item's number, so each case states all three
// answers for one description. This pins down that a total is not also a heading and that the
// depth is independent of both.
TEST(Estados, TheLevelAndTheBoldComeFromHowADescriptionIsNumbered) {
  struct Caso {
    const char* descripcion;
    int nivel;
    bool total;
    bool encabezado;  // of the profit and loss account
  };
  // Near-identical labels separate the rules. "A-1)" with a dash is level 1, but "A.1)" with a
  // point is a level 0 total. "A) RESULTADO ... (1 + 2 + 3)" is a total through its bracketed sum,
  // whereas "A) OPERACIONES CONTINUADAS" has none and is a heading. "A) ACTIVO NO CORRIENTE"
  // counts as a heading too, although it is a balance sheet line, so the caller must ask only
  // about the profit and loss account. Basque totals carry GUZTIRA after the noun. Text without a
  // label, even in capitals or empty, falls to level 3 and is neither.
  const Caso casos[] = {
      {"A) ACTIVO NO CORRIENTE", 0, false, true},
      {"TOTAL ACTIVO (A + B)", 0, true, false},
      {"A-1) Fondos propios", 1, false, false},
      {"A.1) RESULTADO DE EXPLOTACIÓN (1 + 2 + 3)", 0, true, false},
      {"A) OPERACIONES CONTINUADAS", 0, false, true},
      {"A) RESULTADO DE EXPLOTACIÓN (1 + 2 + 3)", 0, true, false},
      {"D) EKITALDIKO EMAITZA (C + 19)", 0, true, false},
      {"A-3) Subvenciones, donaciones y legados recibidos", 1, false, false},
      {"I. Inmovilizado intangible", 2, false, false},
      {"VII. Efectivo y otros activos líquidos equivalentes", 2, false, false},
      {"1. Desarrollo", 3, false, false},
      {"13. Otros resultados", 3, false, false},
      {"a) Consumo de mercaderías", 4, false, false},
      {"a2) En terceros", 5, false, false},
      {"AKTIBOA GUZTIRA (A + B)", 0, true, false},
      {"ONDARE GARBIA ETA PASIBOA GUZTIRA (A + B + C)", 0, true, false},
      {"Sin número", 3, false, false},
      {"SIN", 3, false, false},
      {"", 3, false, false},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(NivelDescripcion(c.descripcion), c.nivel) << c.descripcion;
    EXPECT_EQ(EsTotal(c.descripcion), c.total) << c.descripcion;
    EXPECT_EQ(EsEncabezadoPerdidas(c.descripcion), c.encabezado) << c.descripcion;
  }
}

// Both accepted forms come out as day/month/year and surrounding spaces are dropped. 2024 is a
// leap year and 2026 is not, so 29 February passes only in the first. Days and months need two
// digits ("1/1/2026" is refused), and dashes go only with the year first ("31-12-2026" is
// refused).
TEST(Estados, AClosingDateIsADayOfTheCalendar) {
  EXPECT_EQ(FechaCierre("31/12/2026"), "31/12/2026");
  EXPECT_EQ(FechaCierre(" 2024-02-29 "), "29/02/2024");
  for (const char* mala : {"", "29/02/2026", "31/04/2026", "2026", "1/1/2026", "00/01/2026",
                           "31-12-2026", "aa/bb/cccc", "31/13/2026"}) {
    EXPECT_EQ(FechaCierre(mala), std::nullopt) << mala;
  }
}

// Builds an identity whose Basque text is the Spanish one with "EUS " in front, so a test can tell
// which language was picked. In a term, true means the item is subtracted: {1110, false}, {1111,
// true} reads as 1110 - 1111.
Identidad Sumas(const char* des, std::vector<TerminoIdentidad> izq,
                std::vector<TerminoIdentidad> der) {
  return Identidad{1, des, std::string("EUS ") + des, std::move(izq), std::move(der)};
}

// Amounts are written in cents to keep the table short: C(123456789) prints as 1.234.567,89 and
// C(-50) as (0,50).
Importe C(std::int64_t centimos) { return Importe::DeCentimos(centimos); }

// The cells of a section's rows, one text per row: the cells joined by "|".
std::vector<std::string> Filas(const SeccionMaqueta& s) {
  // The bar goes in only once the text is non-empty, so empty cells at the start of a row leave no
  // trace, while later ones do: a heading with empty notes and two empty amounts ends in "|||".
  std::vector<std::string> filas;
  for (const FilaMaqueta& f : s.filas) {
    std::string t;
    for (const std::string& c : f.celdas) t += (t.empty() ? "" : "|") + c;
    filas.push_back(t);
  }
  return filas;
}

// The order matters, as a heading is judged by the lines after it. An amount of none (1111)
// differs from zero: none is printed as an invalid formula, while zero in both years drops an
// ordinary line such as 1120. The identities also draw on these values: 1900 equals 1100 and 3010
// equals 3205, in both years.
const std::vector<PartidaEstado> kPartidas = {
    {1100, "A) ACTIVO NO CORRIENTE", C(123456789), C(100)},
    {1110, "I. Inmovilizado intangible", C(-50), C(0)},
    {1111, "1. Desarrollo", std::nullopt, std::nullopt},
    {1120, "II. Inmovilizado material", C(0), C(0)},  // no amount in either year
    {1130, "III. Inversiones inmobiliarias", C(0), C(7)},
    {1900, "TOTAL ACTIVO (A + B)", C(123456789), C(100)},
    {2000, "A) PATRIMONIO NETO", C(0), C(0)},
    {2010, "I. Capital", C(0), C(0)},
    {2011, "1. Capital escriturado", C(300), C(0)},  // the lines above it are its heads
    {2900, "TOTAL PATRIMONIO NETO Y PASIVO (A + B + C)", C(0), C(0)},
    {3000, "A) OPERACIONES CONTINUADAS", C(0), C(0)},
    {3010, "1. Importe neto de la cifra de negocios", C(100), C(90)},
    {3202, "B) OPERACIONES INTERRUMPIDAS", C(0), C(0)},  // a head with nothing below
    {3203, "21. Resultado de operaciones interrumpidas", C(0), C(0)},
    {3205, "A.5) RESULTADO DEL EJERCICIO (A.4 + 21)", C(100), C(90)},
};

// The flag only sets the previous year's file name. The items keep their previous amounts either
// way, so it is the name that decides whether the second amount column appears.
DatosEstados Datos(bool anterior) {
  DatosEstados d;
  d.empresa = "Ejemplo, S.L.";
  d.nif = "B12345678";
  d.ejercicio = "2026";
  d.cierre = "31/12/2026";
  d.impreso = "04/01/2027";
  d.saldos = "saldos.txt";
  if (anterior) d.anterior = "saldos_2025.txt";
  return d;
}

TEST(Estados, EachStatementOnItsPagesWithTheYearsAndOnlyTheLinesWithAnAmount) {
  const Maqueta m =
      ComponerEstados(Modelo::Ordinario, Idioma::Castellano, Datos(true), kPartidas, {});
  // An assertion that stops the test, because the sections are indexed below. The fourth is the
  // identities section, present even though the list passed is empty.
  ASSERT_EQ(m.secciones.size(), 4u);
  const SeccionMaqueta& activo = m.secciones[0];
  EXPECT_EQ(activo.titulo, "BALANCE DE SITUACIÓN AL 31/12/2026");
  std::vector<std::string> titulos;
  // The cells follow this column order, so the double bar in the rows below is the empty notes
  // cell between description and amount.
  for (const ColumnaMaqueta& c : activo.columnas) titulos.push_back(c.titulo);
  EXPECT_EQ(titulos, (std::vector<std::string>{"Casilla", "ACTIVO", "Notas", "2026", "2025"}));
  EXPECT_EQ(activo.columnas[3].alineacion, Alineacion::Decimal);
  // 1120 has no amount in either year; 1130 has one the year before.
  EXPECT_EQ(Filas(activo),
            (std::vector<std::string>{"1100|A) ACTIVO NO CORRIENTE||1.234.567,89|1,00",
                                      "1110|I. Inmovilizado intangible||(0,50)|0,00",
                                      "1111|1. Desarrollo||fórmula no válida|fórmula no válida",
                                      "1130|III. Inversiones inmobiliarias||0,00|0,07",
                                      "1900|TOTAL ACTIVO (A + B)||1.234.567,89|1,00"}));
  EXPECT_TRUE(activo.filas[0].negrita);
  EXPECT_TRUE(activo.filas[0].con_siguiente);  // the head stays with its first line
  // The indentation is one less than the level here: "I." is level 2 and indented by 1, "1." is
  // level 3 and indented by 2.
  EXPECT_EQ(activo.filas[1].sangria, 1);
  EXPECT_EQ(activo.filas[2].sangria, 2);
  EXPECT_FALSE(activo.filas[2].con_siguiente);
  EXPECT_TRUE(activo.filas[4].regla && activo.filas[4].negrita);

  const SeccionMaqueta& pasivo = m.secciones[1];
  EXPECT_TRUE(pasivo.pagina_nueva);
  EXPECT_EQ(pasivo.columnas[1].titulo, "PATRIMONIO NETO Y PASIVO");
  // Heads without an amount of their own stay for the line below them; the
  // statement's total is always printed.
  EXPECT_EQ(Filas(pasivo), (std::vector<std::string>{
                               "2000|A) PATRIMONIO NETO||0,00|0,00", "2010|I. Capital||0,00|0,00",
                               "2011|1. Capital escriturado||3,00|0,00",
                               "2900|TOTAL PATRIMONIO NETO Y PASIVO (A + B + C)||0,00|0,00"}));

  const SeccionMaqueta& perdidas = m.secciones[2];
  EXPECT_EQ(perdidas.titulo,
            "CUENTA DE PÉRDIDAS Y GANANCIAS DEL EJERCICIO TERMINADO EL 31/12/2026");
  EXPECT_EQ(perdidas.columnas[1].titulo, "(Debe) Haber");
  // 3202 and 3203 are both gone: the heading has no line with an amount before the total 3205, and
  // that total's own amount does not keep it. 3000 stays because of 3010.
  EXPECT_EQ(Filas(perdidas), (std::vector<std::string>{
                                 "3000|A) OPERACIONES CONTINUADAS|||",  // a heading: no amounts
                                 "3010|1. Importe neto de la cifra de negocios||1,00|0,90",
                                 "3205|A.5) RESULTADO DEL EJERCICIO (A.4 + 21)||1,00|0,90"}));

  // With --todas every line is printed, and without a previous year there
  // is one amount column.
  DatosEstados todas = Datos(false);
  todas.todas = true;
  const Maqueta t = ComponerEstados(Modelo::Ordinario, Idioma::Castellano, todas, kPartidas, {});
  EXPECT_EQ(t.secciones[0].columnas.size(), 4u);
  EXPECT_EQ(t.secciones[0].filas.size(), 6u);
  EXPECT_EQ(Filas(t.secciones[0])[3], "1120|II. Inmovilizado material||0,00");
  EXPECT_EQ(t.secciones[2].filas.size(), 5u);
}

TEST(Estados, TheHeaderSaysWhatItHasInTheRunsLanguage) {
  // Joins the left and right texts of each header line, so a line with nothing on the right ends
  // in a bar.
  auto textos = [](const Maqueta& m) {
    std::string t;
    for (const LineaEncabezado& l : m.encabezado) t += l.izquierda + "|" + l.derecha + "\n";
    return t;
  };
  const Maqueta m =
      ComponerEstados(Modelo::Ordinario, Idioma::Castellano, Datos(true), kPartidas, {});
  EXPECT_EQ(textos(m),
            "Ejemplo, S.L.|Modelo 200\n"
            "NIF: B12345678|Impreso el 04/01/2027\n"
            "Ejercicio 2026   Fecha de cierre: 31/12/2026|Euros\n"
            "Fichero de saldos: saldos.txt|\n"
            "Fichero de saldos del ejercicio anterior: saldos_2025.txt|\n");
  EXPECT_TRUE(m.encabezado[0].grande);
  EXPECT_EQ(m.cabecera, "Ejemplo, S.L.  ·  NIF: B12345678  ·  Ejercicio 2026  ·  Modelo 200");
  // The page number and page count are still placeholders in the composed document.
  EXPECT_EQ(m.pie, "Página %1 de %2");

  // Nothing known but the balance file: the statements' name, and the
  // models' own year headings.
  DatosEstados nada;
  // Unknown parts leave no blank lines: without a print date the currency moves up to the second
  // line, beside the balance file.
  nada.saldos = "s.txt";
  const Maqueta e = ComponerEstados(Modelo::Simplificado, Idioma::Euskera, nada, kPartidas, {});
  EXPECT_EQ(textos(e),
            "EGOERAREN BALANTZEA ETA GALDU-IRABAZIEN KONTUA|Eredua: 201\n"
            "Saldo-fitxategia: s.txt|Euroak\n");
  EXPECT_EQ(e.secciones[0].titulo, "EGOERAREN BALANTZEA");
  EXPECT_EQ(e.secciones[0].columnas[0].titulo, "Laukia");
  EXPECT_EQ(e.secciones[0].columnas[1].titulo, "AKTIBOA");
  EXPECT_EQ(e.secciones[1].columnas[1].titulo, "ONDARE GARBIA ETA PASIBOA");
  EXPECT_EQ(e.secciones[0].columnas[3].titulo, "N ekitaldia");
  EXPECT_EQ(e.pie, "Orrialdea %1 / %2");
  EXPECT_EQ(e.cabecera, "Eredua: 201");
  // With a closing date but no fiscal year, the column heading takes its year from the date:
  // 30/06/2026 gives 2026. The Basque text turns the date round to year/month/day.
  DatosEstados cierre = nada;
  cierre.cierre = "30/06/2026";
  const Maqueta c = ComponerEstados(Modelo::Simplificado, Idioma::Euskera, cierre, kPartidas, {});
  EXPECT_EQ(c.encabezado[1].izquierda, "Itxiera-data: 2026/06/30");
  EXPECT_EQ(c.secciones[0].columnas[3].titulo, "2026");
}

TEST(Estados, TheIdentitiesAreOneLineWhenAllHoldAndTheBrokenOnesComeFirst) {
  // Only "A = I" fails. For the year, 1.234.567,89 against -0,50 minus nothing, since 1111 has no
  // amount and counts as zero, gives 1.234.568,39. For the previous year, 1,00 against 0,00 gives
  // 1,00.
  const std::vector<Identidad> identidades = {
      Sumas("TOTAL = A", {{1900, false}}, {{1100, false}}),
      Sumas("A = I", {{1100, false}}, {{1110, false}, {1111, true}}),
      Sumas("P = R", {{3010, false}}, {{3205, false}}),
  };
  const Maqueta todas = ComponerEstados(Modelo::Ordinario, Idioma::Castellano, Datos(false),
                                        kPartidas, {identidades[0], identidades[2]});
  EXPECT_EQ(Filas(todas.secciones[3]),
            (std::vector<std::string>{"✓  Se cumplen las 2 identidades del modelo."}));

  // With two years each identity is checked twice, so the heading counts 2 failed checks out of 3
  // identities, and each year has its own closing line for the 2 that hold.
  const Maqueta m =
      ComponerEstados(Modelo::Ordinario, Idioma::Castellano, Datos(true), kPartidas, identidades);
  const SeccionMaqueta& s = m.secciones[3];
  EXPECT_EQ(s.titulo, "IDENTIDADES DEL MODELO");
  EXPECT_EQ(Filas(s), (std::vector<std::string>{
                          "✗  No se cumplen 2 comprobaciones de las 3 identidades del modelo:",
                          "✗  2026: A = I: diferencia 1.234.568,39", "1100 = 1.234.567,89",
                          "1110 - 1111 = -0,50", "✗  2025: A = I: diferencia 1,00", "1100 = 1,00",
                          "1110 - 1111 = 0,00", "✓  2026: Se cumplen las otras 2.",
                          "✓  2025: Se cumplen las otras 2."}));
  // An identity and its sides stay on one page, under the heading.
  EXPECT_TRUE(s.filas[0].con_siguiente && s.filas[1].con_siguiente && s.filas[2].con_siguiente);
  // Row 3 is the second side of the failed identity, the last of its block, so a page may break
  // after it.
  EXPECT_FALSE(s.filas[3].con_siguiente);
  EXPECT_TRUE(s.filas[1].negrita);

  // With a single year the rows carry no year in front, and only 1 check fails.
  const Maqueta e =
      ComponerEstados(Modelo::Ordinario, Idioma::Euskera, Datos(false), kPartidas, identidades);
  EXPECT_EQ(Filas(e.secciones[3]).front(),
            "✗  Ereduaren 3 identitateen 1 egiaztapen ez dira betetzen:");
  EXPECT_EQ(Filas(e.secciones[3])[1], "✗  EUS A = I: aldea 1.234.568,39");
  EXPECT_EQ(Filas(e.secciones[3]).back(), "✓  Beste 2ak betetzen dira.");
  EXPECT_EQ(
      Filas(ComponerEstados(Modelo::Ordinario, Idioma::Castellano, Datos(false), kPartidas, {})
                .secciones[3]),
      (std::vector<std::string>{"El modelo no tiene identidades."}));
}

// A side beyond what an amount holds is said as such: the identity cannot
// be said to hold, and the others are still checked.
TEST(Estados, AnIdentityWhoseSideOverflowsIsSaidSo) {
  // Amounts are held as 64-bit ten-thousandths. This one is 2^62, which fits, but twice it is
  // 2^63, one more than the maximum, so the sum in "Doble" overflows while "Igual" compares single
  // amounts and holds.
  const Importe grande = Importe::DeDiezmilesimas(INT64_MAX / 2 + 1);
  const std::vector<PartidaEstado> partidas = {{1100, "A) ACTIVO", grande, std::nullopt},
                                               {1900, "TOTAL ACTIVO", grande, std::nullopt}};
  const Maqueta m =
      ComponerEstados(Modelo::Ordinario, Idioma::Castellano, Datos(false), partidas,
                      {Sumas("Doble", {{1100, false}, {1900, false}}, {{1100, false}}),
                       Sumas("Igual", {{1900, false}}, {{1100, false}})});
  const auto filas = Filas(m.secciones[3]);
  ASSERT_EQ(filas.size(), 5u);
  const std::string desborda = Fallo::Desbordamiento().Descripcion();
  EXPECT_EQ(filas[1], "✗  Doble: diferencia " + desborda);
  EXPECT_EQ(filas[2], "1100 + 1900 = " + desborda);
  EXPECT_EQ(filas[4], "✓  Se cumplen las otras 1.");
}

// An option with a value gives 2 even when the value is already attached with "=", while
// "--todas=si" is not recognised because --todas takes none.
TEST(Estados, TheOptionsOfEstados) {
  EXPECT_EQ(TipoOpcionEstados("--todas"), 1);
  EXPECT_EQ(TipoOpcionEstados("--anterior"), 2);
  EXPECT_EQ(TipoOpcionEstados("--cierre=31/12/2026"), 2);
  EXPECT_EQ(TipoOpcionEstados("--todas=si"), 0);
  EXPECT_EQ(TipoOpcionEstados("--otra"), 0);
  EXPECT_EQ(TipoOpcionEstados("fichero"), 0);
  OpcionesEstados o;
  std::string error;
  // The name is cut at "=" and the value comes from the second argument alone, so "X" is ignored
  // and "Ejemplo" is stored.
  EXPECT_TRUE(booOpcionEstados("--empresa=X", "Ejemplo", o, error));
  EXPECT_TRUE(booOpcionEstados("--todas", "", o, error));
  EXPECT_EQ(o.empresa, "Ejemplo");
  EXPECT_TRUE(o.todas);
  EXPECT_FALSE(booOpcionEstados("--otra", "", o, error));
  EXPECT_NE(error.find("--otra"), std::string::npos);
}

}  // namespace
}  // namespace tarvo::util
