// tarvo-util run as a program, beside tarvo, on copies of the delivered
// databases and the shipped example balance.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testing/Programa.h"
#include "testing/PruebasBase.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using pruebas::DirectorioTemporal;

// The programs under test, the two databases that the fixture copies and CUENTAS_PGC.txt are
// looked for directly in this folder.
const std::string kBin = TARVO_TEST_BIN_DIR;
const std::string kEjemplo = std::string(TARVO_TEST_SRC_DIR) + "/examples/balance_ejemplo.txt";

using pruebas::Resultado;

// The program in the locale `locale` (only its name counts).
Resultado Ejecutar(const std::string& programa, std::vector<std::string> argumentos,
                   const std::string& locale = "C.UTF-8") {
  // LC_ALL takes precedence over LANG and the other LC_ variables, so this one entry settles the
  // locale that the program sees.
  return pruebas::Ejecutar({.programa = kBin + "/" + programa,
                            .argumentos = std::move(argumentos),
                            .entorno = {{"LC_ALL", locale}}});
}

// The files of a folder with their contents, to see that nothing was written.
std::map<std::string, std::string> Contenido(const std::string& carpeta) {
  // Keyed by file name, so two snapshots compare equal whatever order directory_iterator visits
  // the folder in, which is unspecified. A file added, removed or changed in content makes them
  // differ; one rewritten with the same bytes does not.
  std::map<std::string, std::string> todo;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    todo[e.path().filename()] = pruebas::LeerFichero(e.path());
  }
  return todo;
}

// A parameter file that is its own configuration file, on copies of the
// delivered databases, with backups configured so that a write would show.
class TarvoUtil : public testing::Test {
 protected:
  // gtest builds a new fixture for each test, so formulas, identities or tables that one test
  // alters are not seen by the next. copy_file throws when a database cannot be copied, which
  // stops the test before its body runs.
  TarvoUtil() {
    fs::copy_file(kBin + "/TARVO_LECTURA.db", dir / "TARVO_LECTURA.db");
    fs::copy_file(kBin + "/TARVO_ESCRITURA.db", dir / "TARVO_ESCRITURA.db");
  }
  // Writes the parameter file and returns its path. `extra` is appended as it stands after the
  // last key, so it falls in [CONFIGURACION] and has to bring its own line ending.
  std::string Parametros(const std::string& modelo, const std::string& entrada,
                         const std::string& idioma = "C", const std::string& extra = "") {
    // The name comes from the model and the language alone: 200 and C give p200C.ini. A second
    // call with the same pair uses the same path, so run the program before asking for the next
    // variant; a different language gets a file of its own.
    const std::string ruta = dir / ("p" + modelo + idioma + ".ini");
    // FicheroObtenido starts as "antes" so that a run which empties it can be told from one that
    // never touched it. The three backup paths lie inside `dir`, where a stray backup shows up in
    // Contenido or Existe.
    pruebas::EscribirFichero(
        ruta, "[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=" + idioma + "\r\nMODELO=" + modelo +
                  "\r\nFicheroEntrada=" + entrada + "\r\nFicheroSalida=" + (dir / "r.txt") +
                  "\r\nFicheroObtenido=antes\r\n[CONFIGURACION]\r\nCOPYRIGHT=Zelveria\r\n"
                  "CONFIGURACION=" +
                  (dir / "TARVO_LECTURA.db") + "\r\nBASEDATOS=" + (dir / "TARVO_ESCRITURA.db") +
                  "\r\nFicheroParamBAK=" + (dir / "p.bak") + "\r\nFicheroEntradaBAK=" +
                  (dir / "e.bak") + "\r\nFicheroSalidaBAK=" + (dir / "s.bak") + "\r\n" + extra);
    return ruta;
  }
  Resultado Util(std::vector<std::string> argumentos, const std::string& locale = "C.UTF-8") {
    return Ejecutar("tarvo-util", std::move(argumentos), locale);
  }
  // The items and formulas of a model, straight from the database.
  std::map<int, std::string> Formulas(const std::string& modelo) {
    std::map<int, std::string> formulas;
    // Passing the model through stoi and to_string puts a plain number into the SQL; text that
    // does not begin with a number throws instead of reaching the query.
    for (const auto& fila :
         pruebas::ConsultarSql(dir / "TARVO_ESCRITURA.db",
                               "SELECT PARTIDA, CALCULO FROM CORRESPONDENCIA WHERE MODELO=" +
                                   std::to_string(std::stoi(modelo)))) {
      // A NULL formula becomes an empty string, so its item still counts in the size of the map. A
      // NULL item number throws from value().
      formulas[std::stoi(fila[0].value())] = fila[1].value_or("");
    }
    return formulas;
  }
  // Gives the first item of the model the formula; its number.
  int PonerFormula(const std::string& modelo, const std::string& formula) {
    // The map is ordered, so this is the model's lowest item number. The model needs at least one
    // item, since begin() of an empty map cannot be dereferenced.
    const int partida = Formulas(modelo).begin()->first;
    // The formula goes between single quotes as it stands, so it must not contain one. An empty
    // result means that the SQL succeeded. EXPECT is used because ASSERT returns without a value
    // and does not compile in a function that returns int.
    EXPECT_EQ(pruebas::EjecutarSql(dir / "TARVO_ESCRITURA.db",
                                   "UPDATE CORRESPONDENCIA SET CALCULO='" + formula +
                                       "' WHERE MODELO=" + modelo +
                                       " AND PARTIDA=" + std::to_string(partida)),
              "");
    return partida;
  }
  // Declared last but already built when the constructor's body copies the databases into it:
  // members are initialised before that body runs.
  DirectorioTemporal dir;
};

// Account 100 in credit (no sign), 4751 in credit (no sign), 129 in credit
// (admits a sign in both models).
const char* kSaldosTraza =
    "KX7RT0100-000000000100000\nKX7RT4751-000000000020000\nKX7RT0129-000000000030000\n";

// Gives the rest of the line after the first `marca`, without the newline. The search for the
// newline starts at the marker itself, so the marker must not contain one. On a last line with no
// newline the length is far too large and substr cuts it at the end of the text. A missing marker
// gives an empty string, the same as a marker with nothing after it.
std::string Tras(const std::string& texto, const std::string& marca) {
  const std::size_t i = texto.find(marca);
  if (i == std::string::npos) return {};
  return texto.substr(i + marca.size(), texto.find('\n', i) - i - marca.size());
}

// The conversion's result file is the reference: each of its lines is compared with what explicar
// prints for that item, so the two programs cannot come to differ on an amount or on the layout
// unnoticed.
TEST_F(TarvoUtil, ExplicarGivesTheConversionsLineForEveryItemOfBothModels) {
  for (const std::string modelo : {"200", "201"}) {
    SCOPED_TRACE(modelo);
    const std::string p = Parametros(modelo, kEjemplo);
    ASSERT_EQ(Ejecutar("tarvo", {p}).estado, 0);
    std::istringstream resultado(pruebas::LeerFichero(dir / "r.txt"));
    // Taken after the conversion, which writes r.txt itself, and before the first explicar. Any
    // difference found at the end therefore comes from explicar.
    const auto antes = Contenido(dir.ruta());
    std::string linea;
    int partidas = 0;
    while (std::getline(resultado, linea)) {
      // getline cuts at the \n alone, so a line ended by CR LF keeps a \r that would make the
      // comparison below fail.
      if (!linea.empty() && linea.back() == '\r') linea.pop_back();
      // The item number is the four characters from offset 5. Going through stoi drops leading
      // zeros, so "0111" is asked for as "111". A line shorter than five characters makes substr
      // throw and the test fail.
      const std::string partida = std::to_string(std::stoi(linea.substr(5, 4)));
      const Resultado r = Util({"explicar", p, partida});
      ASSERT_EQ(r.estado, 0) << partida << "\n" << r.salida << r.errores;
      EXPECT_EQ(Tras(r.salida, "Línea del fichero de resultados: "), linea) << r.salida;
      ++partidas;
    }
    // Without this count an empty or shortened result file would pass, as the loop would have
    // little or nothing to compare.
    EXPECT_EQ(partidas, static_cast<int>(Formulas(modelo).size()));
    // Nothing written: not the parameter file, its backup, nor any other.
    EXPECT_EQ(Contenido(dir.ruta()), antes);
  }
}

TEST_F(TarvoUtil, ExplicarTracesEachOperandToItsBalanceLine) {
  pruebas::EscribirFichero(dir / "saldos.txt", kSaldosTraza);
  // One operand of each kind: a plain account, an absolute value (A), a positive-only value (P)
  // multiplied by a constant (V), and an account with no line. With these balances the terms are
  // 1000.00, -200.00, 0.00 * 2.00 = 0.00 and 0.00, which add up to 800.00.
  const int partida = PonerFormula("200", "100-A4751+P129*2V+9");
  const Resultado r =
      Util({"explicar", Parametros("200", dir / "saldos.txt"), std::to_string(partida)});
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_NE(r.salida.find("Fórmula: 100-A4751+P129*2V+9\n"), std::string::npos) << r.salida;
  // The last two digits of an amount are decimals: 000000000100000 reads as 1000.00. Account 129
  // keeps its sign, stays at -300.00 and so gives 0 under P. Had its sign been dropped as for 100,
  // the third term would be 600.00 and the total 1400.00.
  EXPECT_NE(r.salida.find("Término 1 = 1000.00\n"
                          "  +100  cuenta 100\n"
                          "        línea 1: KX7RT0100-000000000100000\n"
                          "        saldo -1000.00; no admite signo: pasa a 1000.00\n"
                          "        valor 1000.00\n"
                          "Término 2 = -200.00\n"
                          "  -A4751  cuenta 4751 (valor absoluto de la cuenta)\n"
                          "          línea 2: KX7RT4751-000000000020000\n"
                          "          saldo -200.00; no admite signo: pasa a 200.00\n"
                          "          valor 200.00\n"
                          "Término 3 = 0.00\n"
                          "  +P129  cuenta 129 (la cuenta si es positiva, si no 0)\n"
                          "         línea 3: KX7RT0129-000000000030000\n"
                          "         saldo -300.00; admite signo: se conserva\n"
                          "         valor 0.00\n"
                          "  *2V  constante\n"
                          "       valor 2.00; el término pasa a 0.00\n"
                          "Término 4 = 0.00\n"
                          "  +9  cuenta 9\n"
                          "      sin línea en el fichero de saldos: vale 0\n"
                          "      valor 0.00\n"
                          "\nImporte de la partida: 800.00\n"),
            std::string::npos)
      << r.salida;
}

TEST_F(TarvoUtil, ExplicarRefusesWhatTheConversionRefusesWithTheSameReason) {
  const std::string balance = dir / "malo.txt";
  // The bad account is on the second line, after a good one, so the report has to count lines from
  // 1 and name the right one.
  pruebas::EscribirFichero(balance, "KX7RT0100-000000000010000\nKX7RT43A0+000000000010000\n");
  const std::string p = Parametros("200", balance);
  const Resultado conversion = Ejecutar("tarvo", {p});
  ASSERT_EQ(conversion.estado, 1);
  const Resultado r = Util({"explicar", p, std::to_string(Formulas("200").begin()->first)});
  EXPECT_EQ(r.estado, 1);
  // explicar gives the reason on standard output, indented under the line's number, while the
  // conversion gives it on standard error without indentation. Hence the two expected texts differ
  // in layout but not in wording.
  EXPECT_NE(r.salida.find("línea 2:\n  Número de cuenta no válido: 43A0\n"
                          "  Línea: KX7RT43A0+000000000010000\n"),
            std::string::npos)
      << r.salida;
  EXPECT_NE(conversion.errores.find("Número de cuenta no válido: 43A0\nLínea: "
                                    "KX7RT43A0+000000000010000"),
            std::string::npos)
      << conversion.errores;
}

// A level the file does not state whose sum is beyond the amount type (430,
// of 4300 and 4301): the conversion fails naming it, and revisar, explicar
// and estados say the same, each with its exit status.
TEST_F(TarvoUtil, ADerivedLevelBeyondTheAmountTypeIsRefusedByEveryToolAsByTheConversion) {
  const std::string balance = dir / "desborda.txt";
  pruebas::EscribirFichero(balance,
                           "KX7RT4300+090000000000000000\nKX7RT4301+090000000000000000\n"
                           "KX7RT5720+000000000000010000\n");
  const std::string p = Parametros("200", balance);
  // The account is written with four digits, as in the balance file, so the derived level 430
  // appears as 0430.
  const std::string motivo = "Importe fuera de rango en el saldo de la cuenta: 0430";
  const Resultado conversion = Ejecutar("tarvo", {p});
  EXPECT_EQ(conversion.estado, 1);
  EXPECT_NE(conversion.errores.find(motivo), std::string::npos) << conversion.errores;
  // The failed conversion has emptied the field that Parametros set to "antes", so the parameter
  // file does not go on naming an earlier result.
  EXPECT_NE(pruebas::LeerFichero(p).find("FicheroObtenido=\r\n"), std::string::npos);

  const Resultado revisar = Util({"revisar", p});
  EXPECT_EQ(revisar.estado, 1);
  EXPECT_NE(revisar.salida.find("\n  " + motivo + "\n"), std::string::npos) << revisar.salida;
  const Resultado explicar = Util({"explicar", p, "1270"});
  EXPECT_EQ(explicar.estado, 1);
  EXPECT_NE(explicar.salida.find("\n  " + motivo + "\n"), std::string::npos) << explicar.salida;
  // tarvo-lista-pdf exists only in builds with Qt; the checks above do not need it and run in
  // either case.
  if (pruebas::Existe(kBin + "/tarvo-lista-pdf")) {
    const Resultado estados = Util({"estados", p, dir / "d.pdf"});
    // Here the status is 2, not the 1 of revisar and explicar: for estados, 1 means that the
    // statements were printed but an identity does not hold, and here nothing could be printed.
    EXPECT_EQ(estados.estado, 2);
    EXPECT_NE(estados.errores.find("\n  " + motivo + "\n"), std::string::npos) << estados.errores;
    EXPECT_FALSE(pruebas::Existe(dir / "d.pdf"));
  }
}

// A call that cannot do its work exits 2, the grep convention.
TEST_F(TarvoUtil, WrongCallsSayWhyAndExitTwo) {
  const std::string p = Parametros("200", kEjemplo);
  struct Caso {
    std::vector<std::string> argumentos;
    std::string dice;
  };
  // `dice` is matched as a substring, so an entry can join the reason to the first words of the
  // usage text and fix their order. "21a7" has to be refused whole, not read as 21. "-57" in the
  // account's place is reported as a bad account, whereas "-x" is an unknown option.
  const Caso casos[] = {
      {{}, "Uso: tarvo-util SUBORDEN"},
      {{"convertir", "x"}, "tarvo-util: suborden desconocida: convertir\nUso: tarvo-util SUBORDEN"},
      {{"-x"}, "tarvo-util: opción no reconocida: '-x'\nUso: tarvo-util SUBORDEN"},
      {{"revisar", "-x", p}, "tarvo-util: opción no reconocida: '-x'\nUso: tarvo-util revisar"},
      {{"explicar"}, "Uso: tarvo-util explicar"},
      {{"revisar", p, "uno"}, "Uso: tarvo-util revisar"},
      {{"explicar", p, "21a7"}, "tarvo-util: partida no válida: 21a7"},
      {{"explicar", p, "9998"}, "tarvo-util: 9998: no es una partida del modelo 200"},
      {{"cuenta", p, "0"}, "tarvo-util: cuenta no válida"},
      {{"cuenta", p, "12345"}, "tarvo-util: cuenta no válida"},
      {{"cuenta", p, "-57"}, "tarvo-util: cuenta no válida"},
      {{"comprobar", dir / "no_existe.ini"},
       "el fichero de parámetros '" + (dir / "no_existe.ini") + "' no existe"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.dice);
    const Resultado r = Util(caso.argumentos);
    EXPECT_EQ(r.estado, 2);
    // Reasons and usage go to standard error, so a caller that reads the output through a pipe
    // gets nothing from a failed call.
    EXPECT_EQ(r.salida, "");
    EXPECT_NE(r.errores.find(caso.dice), std::string::npos) << r.errores;
    // "Erabilera" is what the Basque usage text has for "Uso"; finding it here would mean that
    // both languages were printed.
    EXPECT_EQ(r.errores.find("Erabilera"), std::string::npos) << r.errores;
  }
  // Naming a parameter file that does not exist must not create it.
  EXPECT_FALSE(pruebas::Existe(dir / "no_existe.ini"));
  // The same in a Basque locale, before any parameter file is read.
  const Resultado eus = Util({"convertir", "x"}, "eu_ES.UTF-8");
  EXPECT_EQ(eus.estado, 2);
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with".
  // The same form is used in the tests below.
  EXPECT_EQ(eus.errores.rfind("tarvo-util: azpiagindu ezezaguna: convertir\nErabilera: ", 0), 0u)
      << eus.errores;
}

// estados prints through tarvo-lista-pdf; an identity that does not hold
// is reported (1), a file that cannot be written is work not done (2).
TEST_F(TarvoUtil, EstadosPrintsTheStatementsAndSaysWhetherTheIdentitiesHold) {
  if (!pruebas::Existe(kBin + "/tarvo-lista-pdf")) GTEST_SKIP() << "built without Qt";
  // The file asks for Basque while the locale stays C.UTF-8, so the Basque title expected below
  // shows that the language comes from the parameter file.
  const std::string p = Parametros("200", kEjemplo, "E");
  const Resultado bien = Util({"estados", p, dir / "e.pdf"});
  EXPECT_EQ(bien.estado, 0) << bien.errores;
  // "-l 1" stops after the first page and "-" sends the text to standard output, where Ejecutar
  // collects it.
  const Resultado texto =
      pruebas::Ejecutar({.programa = "pdftotext", .argumentos = {"-l", "1", dir / "e.pdf", "-"}});
  EXPECT_EQ(texto.salida.rfind("EGOERAREN BALANTZEA ETA GALDU-IRABAZIEN KONTUA", 0), 0u)
      << texto.salida;
  EXPECT_FALSE(pruebas::Existe(dir / "p.bak"));
  // The statements' options go on to the program that prints, before or
  // after the files.
  const Resultado opciones = Util({"estados", "--anterior", kEjemplo, p, dir / "o.pdf",
                                   "--empresa=Ibarra", "--ejercicio", "2026"});
  EXPECT_EQ(opciones.estado, 0) << opciones.errores;
  const Resultado leido =
      pruebas::Ejecutar({.programa = "pdftotext", .argumentos = {"-l", "1", dir / "o.pdf", "-"}});
  EXPECT_EQ(leido.salida.rfind("Ibarra", 0), 0u) << leido.salida;
  // No argument says 2025: it has to come from --ejercicio 2026 less one, as the year of the
  // earlier balance given with --anterior.
  EXPECT_NE(leido.salida.find("2025"), std::string::npos) << leido.salida;
  // As the last word, --anterior has no value, and 20x6 is not a year. Both must be refused before
  // a PDF is made.
  EXPECT_EQ(Util({"estados", p, dir / "x.pdf", "--anterior"}).estado, 2);
  EXPECT_EQ(Util({"estados", p, dir / "x.pdf", "--ejercicio=20x6"}).estado, 2);
  EXPECT_FALSE(pruebas::Existe(dir / "x.pdf"));

  // Changing this item's formula breaks an identity for the rest of the test, so the calls that
  // expect 0 have to come before it.
  ASSERT_EQ(pruebas::CrearBaseSqlite(dir / "TARVO_ESCRITURA.db",
                                     "UPDATE CORRESPONDENCIA SET CALCULO='100+1' "
                                     "WHERE MODELO=200 AND PARTIDA=1111"),
            "");
  EXPECT_EQ(Util({"estados", p, dir / "mal.pdf"}).estado, 1);
  // The folder "no" does not exist. The broken identity still applies to this call, so the result
  // also shows that 2 prevails over 1 when the file cannot be written.
  EXPECT_EQ(Util({"estados", p, dir / "no/e.pdf"}).estado, 2);
  EXPECT_EQ(Util({"estados", p}).estado, 2);

  // Its reasons name the program that was run.
  const Resultado sin_saldos =
      Util({"estados", Parametros("200", dir / "no_existe.txt"), dir / "s.pdf"});
  EXPECT_EQ(sin_saldos.estado, 2);
  EXPECT_EQ(sin_saldos.errores.rfind("tarvo-util: No se ha podido leer el fichero de saldos", 0),
            0u)
      << sin_saldos.errores;
  EXPECT_FALSE(pruebas::Existe(dir / "s.pdf"));
}

// An identity whose sum goes beyond what an amount holds is said, by its
// description, and the other identities are still checked: in the
// conversion's warning, in revisar and in estados, none of which ends
// abnormally.
TEST_F(TarvoUtil, AnIdentityThatOverflowsIsSaidAndTheOthersAreStillChecked) {
  // The loop starts at 1 because the string already holds one operand: 2,000 in all. The balance
  // below makes 1900 worth 900000000000.00, an amount that fits, while 2,000 times that,
  // 1800000000000000.00, does not.
  std::string enorme = "1900";
  for (int i = 1; i < 2000; ++i) enorme += "+1900";
  // The values are the model, a number, the Spanish and the Basque description, and the two sides
  // of the identity.
  ASSERT_EQ(pruebas::EjecutarSql(dir / "TARVO_ESCRITURA.db",
                                 "INSERT INTO IDENTIDAD VALUES (200, 0, 'Suma enorme', 'Batura "
                                 "handia', '" +
                                     enorme + "', '2900')"),
            "");
  const std::string saldos = dir / "caja.txt";
  pruebas::EscribirFichero(saldos, "KX7RT5720+000090000000000000\n");
  const std::string p = Parametros("200", saldos);
  const std::string desborda = " = Desbordamiento";
  // A delivered identity that this balance breaks as well: a bank account alone gives assets with
  // nothing on the other side. It is therefore printed, which shows that checking went on after
  // the overflow.
  const std::string otra = "TOTAL ACTIVO = TOTAL PATRIMONIO NETO Y PASIVO";

  const Resultado conversion = Ejecutar("tarvo", {p});
  // For the conversion a failed identity is a warning and the status stays 0; revisar, on the same
  // data, exits 1.
  EXPECT_EQ(conversion.estado, 0) << conversion.errores;
  // The message is cut to 400 characters on failure because the side printed in it has 2,000
  // operands.
  EXPECT_NE(conversion.errores.find("\nSuma enorme\n  1900 + 1900"), std::string::npos)
      << conversion.errores.substr(0, 400);
  EXPECT_NE(conversion.errores.find(desborda), std::string::npos);
  EXPECT_NE(conversion.errores.find("\n" + otra + "\n  1900 = "), std::string::npos);

  const Resultado revisado = Util({"revisar", p});
  EXPECT_EQ(revisado.estado, 1) << revisado.errores;
  EXPECT_NE(revisado.salida.find("\nSuma enorme\n"), std::string::npos);
  EXPECT_NE(revisado.salida.find(desborda), std::string::npos);
  EXPECT_NE(revisado.salida.find("\n" + otra + "\n"), std::string::npos);

  // A plain return, not GTEST_SKIP, since the checks above have already run and the test should
  // count as passed.
  if (!pruebas::Existe(kBin + "/tarvo-lista-pdf")) return;  // built without Qt
  const Resultado estados = Util({"estados", p, dir / "e.pdf"});
  EXPECT_EQ(estados.estado, 1) << estados.errores;
  const Resultado texto =
      pruebas::Ejecutar({.programa = "pdftotext", .argumentos = {dir / "e.pdf", "-"}});
  EXPECT_NE(texto.salida.find("Suma enorme: diferencia Desbordamiento"), std::string::npos)
      << texto.salida;
  // The side itself, after its 2,000 items.
  const std::size_t lado = texto.salida.find("1900 + 1900", texto.salida.find("Suma enorme"));
  EXPECT_NE(texto.salida.find("Desbordamiento", lado), std::string::npos);
  EXPECT_NE(texto.salida.find(otra + ": diferencia"), std::string::npos);
}

TEST_F(TarvoUtil, AReportThatCannotBeWrittenExitsTwo) {
  // On Linux every write to /dev/full fails for lack of space. With buffered output such a failure
  // may appear only when the buffer is flushed, so the status is right only if the program checks
  // that too.
  if (!pruebas::Existe("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // After the script, sh takes the next words as $0 and $1, so the paths need no quoting of their
  // own. exec puts the program in the shell's place, and only standard output is redirected, which
  // leaves the message on standard error to be read.
  const Resultado r =
      pruebas::Ejecutar({.programa = "sh",
                         .argumentos = {"-c", "exec \"$0\" revisar \"$1\" >/dev/full",
                                        kBin + "/tarvo-util", Parametros("200", kEjemplo)},
                         .entorno = {{"LC_ALL", "C.UTF-8"}}});
  EXPECT_EQ(r.estado, 2);
  EXPECT_NE(r.errores.find("tarvo-util: no se ha podido escribir la salida: No queda espacio en "
                           "el disco"),
            std::string::npos)
      << r.errores;
}

TEST_F(TarvoUtil, HelpFollowsTheLocaleOrTheParameterFile) {
  // The three spellings have to behave alike, and each language must appear without a word of the
  // other.
  for (const char* opcion : {"--help", "-h", "ayuda"}) {
    const Resultado general = Util({opcion});
    EXPECT_EQ(general.estado, 0);
    EXPECT_EQ(general.salida.rfind("Uso: tarvo-util", 0), 0u) << general.salida;
    EXPECT_EQ(general.salida.find("Erabilera"), std::string::npos);
    const Resultado eus = Util({opcion}, "eu_ES.UTF-8");
    EXPECT_EQ(eus.salida.rfind("Erabilera: tarvo-util", 0), 0u) << eus.salida;
    EXPECT_EQ(eus.salida.find("Uso:"), std::string::npos);
  }
  const Resultado version = Util({"--version"});
  EXPECT_EQ(version.estado, 0);
  EXPECT_EQ(version.salida.rfind("tarvo-util (TARVO) 1.02\nCopyright (C) 2003-2026 Zelveria.", 0),
            0u)
      << version.salida;

  // --help stands before the file here and after it below, so the program has to look at the
  // remaining arguments before it chooses the language.
  const Resultado vasco = Util({"revisar", "--help", Parametros("201", kEjemplo, "E")});
  EXPECT_EQ(vasco.estado, 0);
  EXPECT_EQ(vasco.salida.rfind("Erabilera: tarvo-util revisar PARAMETRO_FITXATEGIA\n", 0), 0u)
      << vasco.salida;
  EXPECT_EQ(vasco.salida.find("Uso:"), std::string::npos);

  // The parameter file's language wins over the locale's.
  const Resultado castellano =
      Util({"cuenta", Parametros("200", kEjemplo), "--help"}, "eu_ES.UTF-8");
  EXPECT_EQ(castellano.salida.rfind("Uso: tarvo-util cuenta FICHERO_PARAMETROS CUENTA\n", 0), 0u);
}

TEST_F(TarvoUtil, ExplicarSpeaksBasqueWithIdiomaE) {
  pruebas::EscribirFichero(dir / "saldos.txt", kSaldosTraza);
  // 100 admits no sign and turns from -1000.00 into 1000.00; 129 keeps its -300.00. The sum is
  // 700.00, and both Basque phrases about signs appear in one trace.
  const int partida = PonerFormula("201", "100+129");
  const Resultado r =
      Util({"explicar", Parametros("201", dir / "saldos.txt", "E"), std::to_string(partida)});
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_NE(r.salida.find("ez du zeinurik onartzen: bihurtzen da 1000.00\n"), std::string::npos)
      << r.salida;
  EXPECT_NE(r.salida.find("zeinua onartzen du: gordetzen da\n"), std::string::npos);
  EXPECT_NE(r.salida.find("Partidaren zenbatekoa: 700.00\n"), std::string::npos);
}

// The accounts an operand text names, read naively from the formula: every
// run of digits after a sign, a bracket or A/P/N that is not a constant.
std::set<int> CuentasDe(const std::string& formula) {
  std::set<int> cuentas;
  std::string f;
  for (char c : formula) {
    // Blanks are dropped and letters raised first, so "2 v" is recognised as a constant as well as
    // "2V". The cast matters because toupper is undefined for a negative char.
    if (c != ' ') f.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  for (std::size_t i = 0; i < f.size();) {
    if (!std::isdigit(static_cast<unsigned char>(f[i]))) {
      ++i;
      continue;
    }
    std::size_t fin = i;
    // A comma counts as part of the run so that a constant with decimals, such as 2,5V, is seen
    // whole; otherwise its 2 would be taken for an account.
    while (fin < f.size() && (std::isdigit(static_cast<unsigned char>(f[fin])) || f[fin] == ',')) {
      ++fin;
    }
    // A run followed by V is a constant; one at the end of the text is an account. From
    // "100-A4751+P129*2V+9" the result is 9, 100, 129 and 4751, without the 2.
    if (fin >= f.size() || f[fin] != 'V') cuentas.insert(std::stoi(f.substr(i, fin - i)));
    // The character after the run is neither a digit nor a comma, so it can be skipped too. At the
    // end of the text this goes one past the size, which the loop condition copes with.
    i = fin + 1;
  }
  return cuentas;
}

// True when one number begins with the other in either direction, equal numbers included: 57 and
// 5720 are related both ways, 57 and 75 are not. A formula on 57 takes in 5720, and one on 5720
// reads part of 57.
bool Familia(int a, int b) {
  const std::string x = std::to_string(a), y = std::to_string(b);
  return x.rfind(y, 0) == 0 || y.rfind(x, 0) == 0;
}

TEST_F(TarvoUtil, CuentaListsExactlyTheItemsWhoseFormulasReadTheAccount) {
  for (const std::string modelo : {"200", "201"}) {
    const std::string p = Parametros(modelo, kEjemplo);
    const auto formulas = Formulas(modelo);
    // Accounts of one to four digits, several of them related (57 and 5720, 2 and 281), so that
    // matches upwards and downwards both occur.
    for (int cuenta : {100, 129, 2, 281, 3, 430, 4751, 551, 57, 5720, 600, 6300, 7, 705, 8, 9}) {
      SCOPED_TRACE(modelo + " " + std::to_string(cuenta));
      std::set<int> esperadas;
      // The expected items are worked out from the formula texts alone, independently of the
      // program's own reading of them.
      for (const auto& [partida, formula] : formulas) {
        for (int leida : CuentasDe(formula)) {
          if (Familia(cuenta, leida)) esperadas.insert(partida);
        }
      }
      const Resultado r = Util({"cuenta", p, std::to_string(cuenta)});
      ASSERT_EQ(r.estado, 0) << r.errores;
      std::set<int> listadas;
      std::istringstream lineas(r.salida);
      std::string linea;
      std::getline(lineas, linea);
      std::getline(lineas, linea);  // the head
      while (std::getline(lineas, linea)) {
        // An item's row has its number right-aligned in the first seven columns: "   1270" gives
        // 1270. Requiring a non-blank seventh column leaves at least one digit, so stoi cannot
        // throw, and other lines are passed over.
        if (linea.size() > 7 && linea[6] != ' ' &&
            linea.substr(0, 7).find_first_not_of(" 0123456789") == std::string::npos) {
          listadas.insert(std::stoi(linea.substr(0, 7)));
        }
      }
      EXPECT_EQ(listadas, esperadas) << r.salida;
    }
  }
}

TEST_F(TarvoUtil, ComprobarNamesTheFaultyFormulaAndExitsOne) {
  const std::string p = Parametros("201", kEjemplo);
  const Resultado bien = Util({"comprobar", p});
  EXPECT_EQ(bien.estado, 0) << bien.errores;
  EXPECT_NE(bien.salida.find(", 0 no son válidas\n"), std::string::npos) << bien.salida;

  ASSERT_EQ(pruebas::EjecutarSql(dir / "TARVO_ESCRITURA.db",
                                 "UPDATE CORRESPONDENCIA SET CALCULO='57+ 4300+' "
                                 "WHERE MODELO=201 AND PARTIDA=1270"),
            "");
  const Resultado mal = Util({"comprobar", p});
  EXPECT_EQ(mal.estado, 1);
  EXPECT_NE(mal.salida.find("1270 [57+ 4300+]= "), std::string::npos) << mal.salida;
  // Positions count from 1 and include the blank: "57+ 4300+" has nine characters, and the missing
  // operand would start at the tenth.
  EXPECT_NE(mal.salida.find("      Falta un operando en la expresión (posición 10)\n"),
            std::string::npos)
      << mal.salida;
  EXPECT_NE(mal.salida.find(", 1 no son válidas\n"), std::string::npos);

  // Items that cannot be read are no check that passed.
  ASSERT_EQ(pruebas::EjecutarSql(dir / "TARVO_ESCRITURA.db",
                                 "ALTER TABLE CORRESPONDENCIA RENAME TO OTRA"),
            "");
  // The table is gone under its old name from here on, so this has to be the last check of the
  // test.
  EXPECT_EQ(Util({"comprobar", p}).estado, 2);
}

// A formula's compile fault reads in the run's language, in comprobar's list
// and in explicar's trace, as the edit dialog shows it.
TEST_F(TarvoUtil, AFormulasFaultIsGivenInTheRunsLanguage) {
  // Set once for both cases: the two parameter files differ by language but point to the same
  // database copy.
  ASSERT_EQ(pruebas::EjecutarSql(dir / "TARVO_ESCRITURA.db",
                                 "UPDATE CORRESPONDENCIA SET CALCULO='57+ 4300+' "
                                 "WHERE MODELO=201 AND PARTIDA=1270"),
            "");
  struct Caso {
    std::string idioma;
    std::string comprobar;
    std::string explicar;
    std::string ajeno;  // the other language's text, which must not show
  };
  const Caso casos[] = {
      {"C", "      Falta un operando en la expresión (posición 10)\n",
       "La fórmula no es válida: Falta un operando en la expresión (posición 10)\n",
       "Eragigai bat falta da"},
      {"E", "      Eragigai bat falta da adierazpenean (posizioa 10)\n",
       "Formula ez da baliozkoa: Eragigai bat falta da adierazpenean (posizioa 10)\n",
       "Falta un operando"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.idioma);
    const std::string p = Parametros("201", kEjemplo, caso.idioma);
    const Resultado comprobar = Util({"comprobar", p});
    EXPECT_EQ(comprobar.estado, 1) << comprobar.errores;
    EXPECT_NE(comprobar.salida.find("1270 [57+ 4300+]= "), std::string::npos) << comprobar.salida;
    EXPECT_NE(comprobar.salida.find(caso.comprobar), std::string::npos) << comprobar.salida;
    EXPECT_EQ(comprobar.salida.find(caso.ajeno), std::string::npos) << comprobar.salida;
    // The item exists but its formula does not compile, so explicar exits 1; the 2 is for a call
    // such as one with an item that the model lacks.
    const Resultado explicar = Util({"explicar", p, "1270"});
    EXPECT_EQ(explicar.estado, 1) << explicar.errores;
    EXPECT_NE(explicar.salida.find(caso.explicar), std::string::npos) << explicar.salida;
    EXPECT_EQ(explicar.salida.find(caso.ajeno), std::string::npos) << explicar.salida;
  }
}

// comprobar and revisar report the model's identities as the window's check
// and the conversion do: comprobar whether the rows name items the model
// has, revisar whether the balance's result would satisfy them (here a
// balance of a bank account alone, in Basque), each exiting 1 when not.
TEST_F(TarvoUtil, ComprobarAndRevisarReportTheModelsIdentities) {
  const std::string p = Parametros("201", kEjemplo);
  const Resultado bien = Util({"comprobar", p});
  EXPECT_EQ(bien.estado, 0) << bien.errores;
  EXPECT_NE(bien.salida.find("\nIdentidades del modelo: bien escritas;"), std::string::npos)
      << bien.salida;
  // 2900 is an item of the model and 9999 is not, so the report must name 9999 alone.
  ASSERT_EQ(pruebas::CrearBaseSqlite(dir / "TARVO_ESCRITURA.db",
                                     "INSERT INTO IDENTIDAD VALUES (201, 99, 'Prueba', 'Proba', "
                                     "'1900', '2900+9999')"),
            "");
  const Resultado mal = Util({"comprobar", p});
  EXPECT_EQ(mal.estado, 1);
  EXPECT_NE(mal.salida.find("\nIdentidades del modelo:\nEstas identidades del modelo nombran "
                            "partidas que el modelo no tiene:\nPrueba: 9999\n"),
            std::string::npos)
      << mal.salida;

  const std::string banco = dir / "banco.txt";
  pruebas::EscribirFichero(banco, "KX7RT5720+000000000100000\n");
  const std::string tabla = dir / "cuentas.txt";
  pruebas::EscribirFichero(tabla, "5 D\n57 D\n572 S\n5720 S\n");
  const Resultado revisado =
      Util({"revisar", Parametros("200", banco, "E", "CUENTAS_PGC=" + tabla + "\r\n")});
  EXPECT_EQ(revisado.estado, 1);
  EXPECT_NE(revisado.salida.find("\nEreduaren identitateak:\nEmaitzak ez ditu betetzen "),
            std::string::npos)
      << revisado.salida;
  // The bank's 1000.00 reaches total assets, item 1900, and nothing reaches 2900, so the two sides
  // are printed with their different amounts.
  EXPECT_NE(revisado.salida.find("\nAKTIBOA GUZTIRA = ONDARE GARBIA ETA PASIBOA GUZTIRA\n"
                                 "  1900 = 1000.00\n  2900 = 0.00\n"),
            std::string::npos)
      << revisado.salida;
}

// A description in the write database that holds terminal controls (retitle
// the window, clear the screen) reaches a terminal only as visible escapes:
// the conversion's warning on standard error, explicar and revisar on a
// terminal. A report that goes to a pipe keeps the database's bytes.
TEST_F(TarvoUtil, DatabaseTextsReachATerminalOnlyAsVisibleEscapes) {
  // A piece of SQL, to be put right after a closed string literal: it joins ESC and BEL, made with
  // SQLite's char(), to the text. `visto` and `crudo` are the same bytes as expected on a terminal
  // and in a pipe.
  const std::string control = " || char(27) || ']0;x' || char(7) || char(27) || '[2J'";
  const std::string visto = "\\x1B]0;x\\x07\\x1B[2J";
  // A hexadecimal escape in C++ takes in all the hex digits that follow; here each one ends at a
  // bracket or a backslash, so the bytes are the ones meant.
  const std::string crudo = "\x1B]0;x\x07\x1B[2J";
  const int partida = Formulas("200").begin()->first;
  // The new identity says 1900 = 1900+1900, which fails unless the item is zero. That makes the
  // conversion and revisar print its description.
  ASSERT_EQ(pruebas::EjecutarSql(dir / "TARVO_ESCRITURA.db",
                                 "UPDATE CORRESPONDENCIA SET DES_CAS='Partida'" + control +
                                     " WHERE MODELO=200 AND PARTIDA=" + std::to_string(partida) +
                                     ";INSERT INTO IDENTIDAD VALUES (200, 99, 'Identidad'" +
                                     control + ", 'Identitatea', '1900', '1900+1900')"),
            "");
  const std::string p = Parametros("200", kEjemplo);
  auto sin_control = [](const std::string& texto) {
    return texto.find('\x1B') == std::string::npos && texto.find('\x07') == std::string::npos;
  };

  const Resultado conversion = Ejecutar("tarvo", {p});
  EXPECT_EQ(conversion.estado, 0);
  // No terminal is requested for this run, and the warning is still expected in escaped form on
  // standard error.
  EXPECT_NE(conversion.errores.find("Identidad" + visto), std::string::npos) << conversion.errores;
  EXPECT_TRUE(sin_control(conversion.errores));

  for (const std::vector<std::string>& orden :
       {std::vector<std::string>{"explicar", p, std::to_string(partida)},
        std::vector<std::string>{"revisar", p}}) {
    SCOPED_TRACE(orden[0]);
    // explicar shows the item's description and revisar the identity's, so each command is checked
    // on the text that it prints.
    const std::string texto = orden[0] == "explicar" ? "Partida" : "Identidad";
    const pruebas::Resultado terminal = pruebas::Ejecutar({.programa = kBin + "/tarvo-util",
                                                           .argumentos = orden,
                                                           .entorno = {{"LC_ALL", "C.UTF-8"}},
                                                           .terminal = true});
    EXPECT_NE(terminal.salida.find(texto + visto), std::string::npos) << terminal.salida;
    // Standard output and standard error are tested together, so a raw control in either one fails
    // the check.
    EXPECT_TRUE(sin_control(terminal.salida + terminal.errores)) << terminal.salida;
    const Resultado tubo = Util(orden);
    EXPECT_NE(tubo.salida.find(texto + crudo), std::string::npos) << tubo.salida;
  }
}

TEST_F(TarvoUtil, RevisarReportsAndExitsOneOnlyWhenAnAmountWouldChange) {
  const std::string tabla = dir / "cuentas.txt";
  pruebas::EscribirFichero(tabla,
                           "# fixture\n1 H\n10 H\n100 H Capital social\n4 S\n43 D\n"
                           "431 D Clientes, efectos comerciales a cobrar\n");
  const std::string extra = "CUENTAS_PGC=" + tabla + "\r\n";
  const std::string limpio = dir / "limpio.txt";
  // Every level of both accounts is stated with the sign that its entry in the table calls for: 1,
  // 10 and 100 (H) in credit, 43 and 431 (D) in debit. The heading line must not count as a
  // finding.
  pruebas::EscribirFichero(limpio,
                           "Cabecera\nKX7RT0001-000000000100000\nKX7RT0010-000000000100000\n"
                           "KX7RT0100-000000000100000\nKX7RT0004+000000000100000\n"
                           "KX7RT0043+000000000100000\nKX7RT0431+000000000100000\n");
  const Resultado bien = Util({"revisar", Parametros("200", limpio, "C", extra)});
  EXPECT_EQ(bien.estado, 0) << bien.salida << bien.errores;
  EXPECT_NE(bien.salida.find("\nNada que cambie un importe.\n"), std::string::npos);

  const std::string caja_en_haber = dir / "caja.txt";
  pruebas::EscribirFichero(caja_en_haber,
                           "KX7RT0001+000000000100000\nKX7RT0010+000000000100000\n"
                           "KX7RT0100+000000000100000\nKX7RT0004-000000000100000\n"
                           "KX7RT0043-000000000100000\nKX7RT0431-000000000100000\n");
  const Resultado mal = Util({"revisar", Parametros("200", caja_en_haber, "C", extra)});
  EXPECT_EQ(mal.estado, 1);
  EXPECT_NE(mal.salida.find("  cuenta 431 (Clientes, efectos comerciales a cobrar), deudora: saldo "
                            "-1000.00 en haber; la "
                            "conversión lo toma como deudor de 1000.00\n"
                            "    línea 6: KX7RT0431-000000000100000\n"),
            std::string::npos)
      << mal.salida;
  EXPECT_NE(mal.salida.find("  cuenta 100 (Capital social), acreedora: saldo 1000.00 en debe; "
                            "la conversión lo toma como si fuera acreedor de 1000.00\n"),
            std::string::npos)
      << mal.salida;

  // The balance is the one that passed above, so the 2 comes from the table that cannot be read,
  // not from a finding.
  const Resultado sin_tabla =
      Util({"revisar", Parametros("200", limpio, "C", "CUENTAS_PGC=" + (dir / "no.txt") + "\r\n")});
  EXPECT_EQ(sin_tabla.estado, 2);
  EXPECT_NE(sin_tabla.errores.find("no se ha podido leer la tabla de cuentas del PGC: '"),
            std::string::npos);
}

TEST_F(TarvoUtil, RevisarFindsNothingOnTheShippedExample) {
  // This run names no CUENTAS_PGC, unlike the test above, so it depends on the table that lies
  // beside the programs.
  if (!pruebas::Existe(kBin + "/CUENTAS_PGC.txt")) GTEST_SKIP() << "no CUENTAS_PGC.txt";
  const Resultado r = Util({"revisar", Parametros("200", kEjemplo)});
  EXPECT_EQ(r.estado, 0) << r.salida << r.errores;
}

}  // namespace
}  // namespace tarvo
