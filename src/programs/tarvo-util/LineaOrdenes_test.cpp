// The command line of the three programs as a caller meets it: one table of
// calls per program in Castilian and Basque (the exit status and the one
// line of a usage error), the help within 80 columns, a write error on
// standard output, and the bash completion.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testing/Programa.h"
#include "testing/Pruebas.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using pruebas::DirectorioTemporal;
using pruebas::Resultado;

// Runs the built programs as child processes and compares their exit status, standard output and
// standard error with literal texts. The usage tables go through Comprobar, which runs each row
// once per language in one temporary directory and builds parameter files on demand; ErrorDeUso
// and Uso expand a short phrase into the full error line a row expects. Tests that need a special
// locale mix, redirection or shell call the process helpers directly. Cases of the PDF program are
// skipped or left out when its binary is not in the build directory.
const std::string kBin = TARVO_TEST_BIN_DIR;
constexpr const char* kEuskera = "eu_ES.UTF-8";

// Looks for the binary on disk, so a build made without that program still runs the remaining
// tests.
bool HayListaPdf() { return pruebas::Existe(kBin + "/tarvo-lista-pdf"); }

Resultado Ejecutar(const std::string& programa, std::vector<std::string> argumentos,
                   const std::string& locale, const std::string& carpeta) {
  // LC_ALL overrides LANG and the other LC_ variables, so the machine running the tests does not
  // choose the language. The display variables are named for removal so that no run can lean on a
  // graphical session.
  return pruebas::Ejecutar(
      {.programa = kBin + "/" + programa,
       .argumentos = std::move(argumentos),
       .entorno = {{"LC_ALL", locale}},
       .sin_entorno = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"},
       .carpeta = carpeta});
}

// A parameter file that is its own configuration file, on copies of the
// delivered databases.
std::string Parametros(const DirectorioTemporal& dir, const std::string& idioma) {
  // Several calls may share one directory, and copy_file fails when its target exists, so the
  // copies are made on the first call only. Later calls reuse them, which means that a command
  // writing to the database is seen by the runs after it.
  if (!pruebas::Existe(dir / "TARVO_LECTURA.db")) {
    fs::copy_file(kBin + "/TARVO_LECTURA.db", dir / "TARVO_LECTURA.db");
    fs::copy_file(kBin + "/TARVO_ESCRITURA.db", dir / "TARVO_ESCRITURA.db");
  }
  // The language letter is part of the name (pC.ini, pE.ini), so both files can stand in one
  // directory; a repeated call rewrites the same content.
  const std::string ruta = dir / ("p" + idioma + ".ini");
  pruebas::EscribirFichero(
      ruta, "[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=" + idioma +
                "\r\nMODELO=200\r\nFicheroEntrada=" + std::string(TARVO_TEST_SRC_DIR) +
                "/examples/balance_ejemplo.txt\r\n[CONFIGURACION]\r\nCOPYRIGHT=Zelveria\r\n"
                "CONFIGURACION=" +
                (dir / "TARVO_LECTURA.db") + "\r\nBASEDATOS=" + (dir / "TARVO_ESCRITURA.db") +
                "\r\n");
  return ruta;
}

// One call and what it must give: the status, the start of standard output
// (when not empty) and standard error, word for word, in each language.
struct Llamada {
  // An argument that is exactly "P" is replaced before the run; all others are passed as written.
  std::vector<std::string> argumentos;
  // One status serves both languages: only the texts may differ.
  int estado;
  std::string salida;  // the beginning of standard output; "" for none at all
  std::string cas;     // standard error in Castilian, whole
  std::string eus;     // and in Basque
};

// `P` in an argument stands for the parameter file in the locale's language.
void Comprobar(const std::string& programa, const std::vector<Llamada>& llamadas) {
  // All rows share this directory, which is also the working directory of each run, so a relative
  // name such as s.pdf refers to a place inside it.
  DirectorioTemporal dir;
  for (const Llamada& ll : llamadas) {
    for (const bool vasco : {false, true}) {
      // A fresh copy for each language, because the path put in place of "P" differs. In Basque
      // {"revisar", "P", "x"} becomes revisar, the path of pE.ini, x.
      std::vector<std::string> argumentos = ll.argumentos;
      for (std::string& a : argumentos) {
        if (a == "P") a = Parametros(dir, vasco ? "E" : "C");
      }
      // The trace is built from the row as written, with "P" still in it, so a failure can be
      // matched to its table line without a temporary path in the way.
      std::string traza = programa;
      for (const std::string& a : ll.argumentos) traza += " '" + a + "'";
      SCOPED_TRACE(traza + (vasco ? " (eu)" : " (es)"));
      const Resultado r = Ejecutar(programa, argumentos, vasco ? kEuskera : "C.UTF-8", dir.ruta());
      EXPECT_EQ(r.estado, ll.estado) << r.errores;
      // The whole of standard error is compared, so a stray extra warning fails the row too; rows
      // that succeed must leave it empty.
      EXPECT_EQ(r.errores, vasco ? ll.eus : ll.cas);
      // An empty expectation is a demand for silence, not a check left out: a usage error must
      // print nothing on standard output.
      if (ll.salida.empty()) {
        EXPECT_EQ(r.salida, "");
      } else {
        // rfind with position 0 can only match at the start, so this is a prefix test. In Basque
        // only the word "Erabilera" is looked for, so a row with a non-empty `salida` has to be
        // one that prints a help text.
        EXPECT_EQ(r.salida.rfind(vasco ? "Erabilera" : ll.salida, 0), 0u) << r.salida;
      }
    }
  }
}

// Builds one complete error line. For example "tarvo", "sobra el argumento 'x'" and "tarvo --help"
// give "tarvo: sobra el argumento 'x'; más información: tarvo --help" and a newline.
std::string Uso(const std::string& programa, const std::string& cas, const std::string& eus,
                const std::string& ayuda, bool vasco) {
  return programa + ": " + (vasco ? eus + "; informazio gehiago: " : cas + "; más información: ") +
         ayuda + "\n";
}

// The same phrase in both languages, bare: no program name, no hint and no newline, since the code
// that builds the expected line adds what surrounds it.
struct Motivo {
  std::string cas, eus;
};

// The usage error of `programa` in both languages, for a table row.
Llamada ErrorDeUso(const std::string& programa, std::vector<std::string> argumentos,
                   const Motivo& motivo, const std::string& ayuda, int estado = 2) {
  // The status defaults to 2, which the tables of tarvo-util and tarvo-lista-pdf use; the table of
  // tarvo passes 1. The empty third field makes Comprobar require an empty standard output.
  return {std::move(argumentos), estado, "", Uso(programa, motivo.cas, motivo.eus, ayuda, false),
          Uso(programa, motivo.cas, motivo.eus, ayuda, true)};
}

TEST(LineaOrdenes, TarvoUtil) {
  const std::string u = "tarvo-util";
  // `sub` decides which help the error must point to: "revisar" gives "tarvo-util revisar --help",
  // and without it the hint is "tarvo-util --help".
  auto mal = [&](std::vector<std::string> a, const Motivo& m, const std::string& sub = "") {
    return ErrorDeUso(u, std::move(a), m,
                      "tarvo-util " + (sub.empty() ? "" : sub + " ") + "--help");
  };
  const Motivo falta_p{"falta el fichero de parámetros", "parametro-fitxategia falta da"};
  // Some rows fix which error wins or how it is worded. An unknown subcommand is reported before
  // its extra argument; an empty operand counts as a missing one, even after "--"; and an
  // abbreviated option given a value, "--h=1", is named in full as '--help'.
  Comprobar(
      u,
      {
          mal({}, {"falta la suborden", "azpiagindua falta da"}),
          mal({"-x"}, {"opción no reconocida: '-x'", "aukera ezezaguna: '-x'"}),
          mal({"convertir", "x"},
              {"suborden desconocida: 'convertir'", "azpiagindu ezezaguna: 'convertir'"}),
          mal({"revisar"}, falta_p, "revisar"),
          mal({"revisar", "--", ""}, falta_p, "revisar"),
          mal({"explicar", "P"}, {"falta la partida", "partida falta da"}, "explicar"),
          mal({"cuenta", "P"}, {"falta la cuenta", "kontua falta da"}, "cuenta"),
          mal({"estados", "P"},
              {"falta el fichero PDF de salida", "irteerako PDF fitxategia falta da"}, "estados"),
          mal({"exportar", "P"}, {"falta el fichero", "fitxategia falta da"}, "exportar"),
          mal({"revisar", "P", "x"}, {"sobra el argumento 'x'", "'x' argumentua soberan dago"},
              "revisar"),
          mal({"historial", "P", "1", "2"},
              {"sobra el argumento '2'", "'2' argumentua soberan dago"}, "historial"),
          mal({"revisar", "P", "--prueba"},
              {"opción no reconocida: '--prueba'", "aukera ezezaguna: '--prueba'"}, "revisar"),
          mal({"importar", "P", "f", "--prueba=si"},
              {"la opción '--prueba' no admite ningún valor",
               "'--prueba' aukerak ez du baliorik onartzen"},
              "importar"),
          mal({"revisar", "--h=1", "P"},
              {"la opción '--help' no admite ningún valor",
               "'--help' aukerak ez du baliorik onartzen"},
              "revisar"),
          mal({"casos"},
              {"falta qué hacer con los casos (guardar, comprobar o aceptar)",
               "kasuekin zer egin falta da (guardar, comprobar edo aceptar)"},
              "casos"),
          mal({"casos", "guardar", "P"}, {"falta el nombre del caso", "kasuaren izena falta da"},
              "casos"),
          // Answered: the help, the version, a subcommand's help in any place.
          {{"--help"}, 0, "Uso: tarvo-util SUBORDEN", "", ""},
          {{"ayuda"}, 0, "Uso: tarvo-util SUBORDEN", "", ""},
          {{"revisar", "--he"}, 0, "Uso: tarvo-util revisar FICHERO_PARAMETROS\n", "", ""},
          {{"--help", "cuenta"}, 0, "Uso: tarvo-util cuenta FICHERO_PARAMETROS CUENTA\n", "", ""},
          // A negative number is an argument, refused by the subcommand.
          {{"cuenta", "P", "-57"},
           2,
           "",
           "tarvo-util: cuenta no válida (de 1 a 4 cifras, de 1 a 9999): -57\n",
           "tarvo-util: kontu baliogabea (1etik 4 zifrara, 1etik 9999ra): -57\n"},
      });
}

// A usage error after the parameter file is named speaks its language.
TEST(LineaOrdenes, TarvoUtilSpeaksTheParameterFilesLanguageOnceItIsNamed) {
  // Comprobar always pairs the locale with a parameter file of the same language, so it cannot
  // show which of the two wins. Here the locale is C.UTF-8 and the file says Basque, and the error
  // must come out in Basque.
  DirectorioTemporal dir;
  const Resultado r =
      Ejecutar("tarvo-util", {"revisar", Parametros(dir, "E"), "x"}, "C.UTF-8", dir.ruta());
  EXPECT_EQ(r.estado, 2);
  EXPECT_EQ(r.errores,
            "tarvo-util: 'x' argumentua soberan dago; informazio gehiago: tarvo-util revisar "
            "--help\n");
}

TEST(LineaOrdenes, TarvoUtilOptionsGoAnywhereAndMayBeShortened) {
  DirectorioTemporal dir;
  const std::string p = Parametros(dir, "C");
  const std::string tsv = dir / "m.tsv";
  // An assertion that stops the test, because every import below reads the table exported here.
  ASSERT_EQ(Ejecutar("tarvo-util", {"exportar", p, tsv}, "C.UTF-8", dir.ruta()).estado, 0);
  // Taken after the export, so the comparison below covers the trial imports alone.
  const std::string antes = pruebas::LeerFichero(dir / "TARVO_ESCRITURA.db");
  // The option is tried before, between and after the operands, then as the prefix "--pru". In the
  // last form "--" comes ahead of the subcommand, and "--prueba" after it must still be taken as
  // an option of that subcommand.
  const std::vector<std::string> formas[] = {{"importar", "--prueba", p, tsv},
                                             {"importar", p, "--prueba", tsv},
                                             {"importar", p, tsv, "--prueba"},
                                             {"importar", p, tsv, "--pru"},
                                             {"--", "importar", "--prueba", p, tsv}};
  for (const auto& forma : formas) {
    SCOPED_TRACE(forma[2]);
    const Resultado r = Ejecutar("tarvo-util", forma, "C.UTF-8", dir.ruta());
    EXPECT_EQ(r.estado, 0) << r.errores;
    // Status 0 alone would also fit a real import; this sentence shows that the option was
    // recognised in each position.
    EXPECT_NE(r.salida.find("Prueba: no se ha escrito nada"), std::string::npos) << r.salida;
  }
  // Byte for byte, after all five runs: a trial import must leave the database file as it was.
  EXPECT_EQ(pruebas::LeerFichero(dir / "TARVO_ESCRITURA.db"), antes);
  // After `--` a name may start with "-".
  fs::copy_file(p, dir / "-p.ini");
  // The name is relative on purpose, so that the argument itself begins with "-"; it is found
  // because the run's working directory is `dir`.
  const Resultado guion =
      Ejecutar("tarvo-util", {"comprobar", "--", "-p.ini"}, "C.UTF-8", dir.ruta());
  EXPECT_EQ(guion.estado, 0) << guion.errores;
}

TEST(LineaOrdenes, TarvoListaPdf) {
  if (!HayListaPdf()) GTEST_SKIP() << "built without Qt";
  const std::string l = "tarvo-lista-pdf";
  // This program has no subcommands, so each error points to the same help.
  auto mal = [&](std::vector<std::string> a, const Motivo& m) {
    return ErrorDeUso(l, std::move(a), m, "tarvo-lista-pdf --help");
  };
  const Motivo falta_p{"falta el fichero de parámetros", "parametro-fitxategia falta da"};
  const Motivo falta_pdf{"falta el fichero PDF de salida", "irteerako PDF fitxategia falta da"};
  // An empty first operand counts as missing even when a second one follows, and a valid option
  // alone does not stand in for the operands. With only "P" the parameter file is accepted as
  // present and the complaint moves on to the PDF.
  Comprobar(l,
            {
                mal({}, falta_p),
                mal({"", "s.pdf"}, falta_p),
                mal({"--estados"}, falta_p),
                mal({"P"}, falta_pdf),
                mal({"P", "s.pdf", "tres"},
                    {"sobra el argumento 'tres'", "'tres' argumentua soberan dago"}),
                mal({"-x", "P", "s.pdf"}, {"opción no reconocida: '-x'", "aukera ezezaguna: '-x'"}),
                mal({"P", "s.pdf", "--lista"},
                    {"opción no reconocida: '--lista'", "aukera ezezaguna: '--lista'"}),
                {{"--help"},
                 0,
                 "Uso: tarvo-lista-pdf [--estados] [--] FICHERO_PARAMETROS SALIDA.pdf\n",
                 "",
                 ""},
                {{"-h"}, 0, "Uso: tarvo-lista-pdf", "", ""},
            });
  // The directory used by Comprobar belongs to that call, so the successful run needs its own.
  DirectorioTemporal dir;
  // Options after the operands, shortened.
  const std::string p = Parametros(dir, "C");
  // "--est" stands for "--estados" and comes after both operands. The run must succeed and leave a
  // file; the content of the PDF is not examined.
  const Resultado r = Ejecutar(l, {p, dir / "e.pdf", "--est"}, "C.UTF-8", dir.ruta());
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(pruebas::Existe(dir / "e.pdf"));
}

TEST(LineaOrdenes, Tarvo) {
  const std::string t = "tarvo";
  auto mal = [&](std::vector<std::string> a, const Motivo& m) {
    // Usage errors of this program end with status 1, not the default 2 of ErrorDeUso.
    return ErrorDeUso(t, std::move(a), m, "tarvo --help", 1);
  };
  // "--helpx" is longer than the option it resembles, so it is unknown, not an abbreviation. An
  // argument after "--help" is refused here, while tarvo-util takes one there as the subcommand to
  // explain. No row holds "P", so no parameter file or database copy is made.
  Comprobar(
      t, {
             mal({"-x"}, {"opción no reconocida: '-x'", "aukera ezezaguna: '-x'"}),
             mal({"p.ini", "-v"}, {"opción no reconocida: '-v'", "aukera ezezaguna: '-v'"}),
             mal({"--helpx"}, {"opción no reconocida: '--helpx'", "aukera ezezaguna: '--helpx'"}),
             mal({"--help", "x"}, {"sobra el argumento 'x'", "'x' argumentua soberan dago"}),
             mal({"-V", "p"}, {"sobra el argumento 'p'", "'p' argumentua soberan dago"}),
             {{"--help"}, 0, "Uso: tarvo [--] FICHERO_DE_PARAMETROS\n", "", ""},
             {{"-h"}, 0, "Uso: tarvo", "", ""},
         });
}

// Every version text, in both languages, with -V and --version.
TEST(LineaOrdenes, VersionOnAllThree) {
  for (const std::string programa : {"tarvo", "tarvo-util", "tarvo-lista-pdf"}) {
    // Passes over this program only; a skip would end the test for the other two as well.
    if (programa == "tarvo-lista-pdf" && !HayListaPdf()) continue;
    for (const char* opcion : {"-V", "--version"}) {
      SCOPED_TRACE(programa + " " + opcion);
      // The main program gives the bare name "TARVO"; the others put their own first, as in
      // "tarvo-util (TARVO)".
      const std::string nombre = programa == "tarvo" ? "TARVO" : programa + " (TARVO)";
      const Resultado cas = Ejecutar(programa, {opcion}, "C.UTF-8", "");
      EXPECT_EQ(cas.estado, 0);
      EXPECT_EQ(cas.salida, nombre +
                                " 1.02\nCopyright (C) 2003-2026 Zelveria. Reservados todos los "
                                "derechos; uso bajo licencia de Zelveria.\n");
      const Resultado eus = Ejecutar(programa, {opcion}, kEuskera, "");
      EXPECT_EQ(eus.salida, nombre +
                                " 1.02\nCopyright (C) 2003-2026 Zelveria. Eskubide guztiak "
                                "erreserbatuta; Zelveriaren lizentziapean erabiltzekoa.\n");
    }
  }
}

// No line of any help is wider than 80 columns, in either language.
TEST(LineaOrdenes, EveryHelpFitsIn80Columns) {
  std::vector<std::pair<std::string, std::vector<std::string>>> ayudas = {
      {"tarvo", {"--help"}}, {"tarvo-util", {"--help"}}};
  // A subcommand has to be listed here for its help to be measured.
  for (const char* sub : {"explicar", "revisar", "cuenta", "comprobar", "estados", "historial",
                          "exportar", "importar", "casos"}) {
    ayudas.push_back({"tarvo-util", {sub, "--help"}});
  }
  if (HayListaPdf()) ayudas.push_back({"tarvo-lista-pdf", {"--help"}});
  for (const auto& [programa, argumentos] : ayudas) {
    for (const char* locale : {"C.UTF-8", kEuskera}) {
      SCOPED_TRACE(programa + " " + argumentos[0] + " " + locale);
      const Resultado r = Ejecutar(programa, argumentos, locale, "");
      ASSERT_EQ(r.estado, 0);
      std::istringstream lineas(r.salida);
      std::string linea;
      int n = 0;
      while (std::getline(lineas, linea)) {
        std::size_t columnas = 0;
        // Counts code points, not bytes: UTF-8 continuation bytes have 10 as their top bits and
        // are left out. "ó" is 0xC3 0xB3; the first byte counts, the second gives 0x80 under the
        // mask and does not, so the letter takes one column.
        for (unsigned char c : linea) columnas += (c & 0xC0) != 0x80;
        EXPECT_LE(columnas, 80u) << linea;
        ++n;
      }
      // Without this, an empty output would pass the width check, as the loop would have no line
      // to measure.
      EXPECT_GT(n, 1);
    }
  }
}

// A help or a report that cannot reach standard output: a closed one, a full
// device, a pipe nobody reads (with SIGPIPE as it comes and ignored). One
// line in the user's language, a failed exit, no English.
TEST(LineaOrdenes, AWriteErrorOnStandardOutputIsOneLineInTheUsersLanguage) {
  DirectorioTemporal dir;
  struct Forma {
    const char* nombre;
    std::string antes;  // shell text before the program
    // Placed after the program and its arguments in the shell command, where it sets up standard
    // output for that program.
    std::string redireccion;
    Motivo motivo;
  };
  // A pipe whose only reader is closed before the program writes.
  const std::string tuberia = "mkfifo \"$D/f\"; exec 3<>\"$D/f\" 4>\"$D/f\"; exec 3<&-; ";
  // Shared by both pipe rows: whether SIGPIPE arrives with its default action or ignored, the
  // message and the status must be the same.
  const Motivo tubo{"Tubería rota", "Hodi hautsia"};
  // In the pipe rows descriptor 3 opens the FIFO for both reading and writing, which on Linux does
  // not wait for another end; descriptor 4 can then open it for writing at once. Closing 3 leaves
  // no reader. ">&4 4>&-" makes the pipe standard output and drops the spare descriptor. A signal
  // ignored through trap stays ignored across exec, so the program inherits that setting.
  const Forma formas[] = {
      {"closed", "", ">&-", {"Descriptor de archivo incorrecto", "Fitxategi-deskriptore okerra"}},
      {"full", "", ">/dev/full", {"No queda espacio en el disco", "Ez dago lekurik diskoan"}},
      {"pipe", tuberia, ">&4 4>&-", tubo},
      {"pipe, SIGPIPE ignored", "trap '' PIPE; " + tuberia, ">&4 4>&-", tubo},
  };
  struct Programa {
    std::string nombre;
    std::vector<std::string> argumentos;
    int estado;
  };
  std::vector<Programa> programas = {
      {"tarvo", {"--help"}, 1}, {"tarvo-util", {"--help"}, 2}, {"tarvo-util", {"revisar", "P"}, 2}};
  // A failed write ends this program with 1, although its usage errors end with 2.
  if (HayListaPdf()) programas.push_back({"tarvo-lista-pdf", {"-V"}, 1});
  for (const Forma& forma : formas) {
    // Not every system has this device; only its row is left out.
    if (std::string(forma.nombre) == "full" && !pruebas::Existe("/dev/full")) continue;
    for (const Programa& programa : programas) {
      for (const bool vasco : {false, true}) {
        SCOPED_TRACE(programa.nombre + " " + programa.argumentos[0] + ", " + forma.nombre +
                     (vasco ? " (eu)" : ""));
        // mkfifo fails if the name exists, so the FIFO of the previous run goes first. Removing a
        // name that is not there is no error.
        fs::remove(dir / "f");
        // exec replaces the shell, so the status and the error text are the program's own. The
        // program and its arguments arrive as positional parameters, which spares quoting their
        // paths inside the script: for revisar with "P" and a closed output the command is exec
        // "$0" "$1" "$2" >&-.
        std::string orden = forma.antes + "exec \"$0\"";
        for (std::size_t i = 0; i < programa.argumentos.size(); ++i) {
          orden += " \"$" + std::to_string(i + 1) + "\"";
        }
        orden += " " + forma.redireccion;
        // After the command string, sh -c takes the next word as $0 and those that follow as $1,
        // $2 and so on, so the program path must come directly after `orden`.
        std::vector<std::string> argumentos = {"-c", orden, kBin + "/" + programa.nombre};
        for (const std::string& a : programa.argumentos) {
          argumentos.push_back(a == "P" ? Parametros(dir, vasco ? "E" : "C") : a);
        }
        // The local Ejecutar would look for the shell in the build directory, hence the direct
        // call. D is the variable through which the FIFO commands find the temporary directory.
        const Resultado r = pruebas::Ejecutar(
            {.programa = "sh",
             .argumentos = argumentos,
             .entorno = {{"LC_ALL", vasco ? kEuskera : "C.UTF-8"}, {"D", dir.ruta()}}});
        EXPECT_EQ(r.estado, programa.estado) << r.errores;
        const std::string linea =
            programa.nombre + ": " +
            (vasco ? "ezin izan da irteera estandarrean idatzi: " + forma.motivo.eus
                   : "no se ha podido escribir en la salida estándar: " + forma.motivo.cas);
        // Only the start of the line is fixed; what may follow the reason is left open. A
        // complaint from the shell itself would fail here, as it would not begin with the
        // program's name.
        EXPECT_EQ(r.errores.rfind(linea, 0), 0u) << r.errores;
        // Exactly one newline: a second message, for instance one more attempt to report the
        // failure, is not accepted.
        EXPECT_EQ(std::count(r.errores.begin(), r.errores.end(), '\n'), 1) << r.errores;
      }
    }
  }
}

// The completion of each program, as bash runs it.
TEST(LineaOrdenes, BashCompletesTheThreePrograms) {
  if (!pruebas::Existe("/bin/bash")) GTEST_SKIP() << "no bash";
  DirectorioTemporal dir;
  // Left empty, since only its name matters: it is what "dat" must complete to.
  pruebas::EscribirFichero(dir / "datos.ini", "");
  struct Caso {
    std::string fichero;  // in packaging/
    // Called by name, without going through bash's own registration of completions.
    std::string funcion;
    std::vector<std::string> palabras;  // the last one is being completed
    // The candidates joined by single spaces, so their order is checked along with their number.
    std::string espera;
  };
  // The rows show that candidates depend on the words before: "c" after the program gives three
  // subcommands, "a" after casos gives only "aceptar", and "dat" where a file is expected gives
  // the file name.
  const Caso casos[] = {
      {"tarvo-util.bash", "_tarvo_util", {"tarvo-util", "c"}, "cuenta comprobar casos"},
      {"tarvo-util.bash", "_tarvo_util", {"tarvo-util", "-"}, "--help --version -h -V"},
      {"tarvo-util.bash", "_tarvo_util", {"tarvo-util", "importar", "--p"}, "--prueba"},
      {"tarvo-util.bash",
       "_tarvo_util",
       {"tarvo-util", "importar", "x", "--"},
       "--prueba --help --"},
      {"tarvo-util.bash", "_tarvo_util", {"tarvo-util", "revisar", "dat"}, "datos.ini"},
      {"tarvo-util.bash", "_tarvo_util", {"tarvo-util", "casos", "a"}, "aceptar"},
      {"tarvo-util.bash", "_tarvo_util", {"tarvo-util", "estados", "--a"}, "--anterior"},
      {"tarvo.bash", "_tarvo", {"tarvo", "-"}, "--help --version -h -V --"},
      {"tarvo.bash", "_tarvo", {"tarvo", "dat"}, "datos.ini"},
      {"tarvo-lista-pdf.bash", "_tarvo_lista_pdf", {"tarvo-lista-pdf", "--es"}, "--estados"},
      {"tarvo-lista-pdf.bash",
       "_tarvo_lista_pdf",
       {"tarvo-lista-pdf", "datos.ini", "dat"},
       "datos.ini"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero + " " + c.palabras.back());
    std::string palabras;
    // Each word is put in single quotes for the shell, so a word in the table must not contain
    // one.
    for (const std::string& p : c.palabras) palabras += " '" + p + "'";
    // COMP_WORDS and COMP_CWORD are what bash would set on a Tab key. The index is the word count
    // less one: for "tarvo-util" and "c" it is 1, the word being completed. The word "bash" after
    // the script fills $0, so the completion file is $1.
    const Resultado r = pruebas::Ejecutar(
        {.programa = "bash",
         .argumentos = {"-c",
                        "source \"$1\"; COMP_WORDS=(" + palabras +
                            "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); " + c.funcion +
                            "; echo \"${COMPREPLY[*]}\"",
                        "bash", std::string(TARVO_TEST_SRC_DIR) + "/packaging/" + c.fichero},
         .carpeta = dir.ruta()});
    // echo adds the final newline. The comparison is exact, so anything else printed while the
    // completion file is read would fail it too.
    EXPECT_EQ(r.salida, c.espera + "\n") << r.errores;
  }
}

}  // namespace
}  // namespace tarvo
