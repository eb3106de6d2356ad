// What the programs say on standard error when a database or the system
// fails them, run as a caller runs them: in a Basque run nothing in English
// and nothing in Castilian of the program's own, in a Castilian run nothing
// in English; and the phrases a caller may look for in a Castilian run,
// whole.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "testing/Programa.h"
#include "testing/Pruebas.h"
#include "testing/PruebasBase.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using pruebas::DirectorioTemporal;
using pruebas::Resultado;

const std::string kBin = TARVO_TEST_BIN_DIR;
const std::string kEjemplo = std::string(TARVO_TEST_SRC_DIR) + "/examples/balance_ejemplo.txt";

// A run's files in their own folder: copies of the delivered databases and a
// parameter file that is its own configuration file.
struct Ejecucion {
  DirectorioTemporal dir;
  std::string idioma;
  std::string salida;
  std::string lectura = dir / "l.db";
  std::string escritura = dir / "w.db";

  explicit Ejecucion(std::string i) : idioma(std::move(i)), salida(dir / "r.txt") {
    fs::copy_file(kBin + "/TARVO_LECTURA.db", lectura);
    fs::copy_file(kBin + "/TARVO_ESCRITURA.db", escritura);
  }
  std::string Parametros() const {
    const std::string p = dir / "p.ini";
    pruebas::EscribirFichero(
        p, "[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=" + idioma +
               "\r\nMODELO=200\r\nFicheroEntrada=" + kEjemplo + "\r\nFicheroSalida=" + salida +
               "\r\nFicheroObtenido=\r\n[CONFIGURACION]\r\nCOPYRIGHT=Z\r\nCONFIGURACION=" +
               lectura + "\r\nBASEDATOS=" + escritura + "\r\n");
    return p;
  }
};

Resultado Tarvo(const std::string& programa, std::vector<std::string> argumentos,
                const std::string& idioma) {
  return pruebas::Ejecutar({.programa = kBin + "/" + programa,
                            .argumentos = std::move(argumentos),
                            .entorno = {{"LC_ALL", idioma == "E" ? "eu_ES.UTF-8" : "C.UTF-8"}}});
}

// A failure: what is done to the run's files, and how the program is run.
struct Falla {
  const char* nombre;
  std::function<void(Ejecucion&)> preparar;
  std::function<Resultado(const Ejecucion&)> ejecutar = [](const Ejecucion& e) {
    return Tarvo("tarvo", {e.Parametros()}, e.idioma);
  };
};

std::vector<Falla> Fallas() {
  return {
      {"a database that is not there", [](Ejecucion& e) { fs::remove(e.escritura); }},
      {"a database cut short",
       [](Ejecucion& e) {
         const std::string todo = pruebas::LeerFichero(e.escritura);
         pruebas::EscribirFichero(e.escritura, todo.substr(0, 3000));
       }},
      {"a file that is no database",
       [](Ejecucion& e) { pruebas::EscribirFichero(e.escritura, "[CONFIGURACION]\r\n"); }},
      {"a disk I/O error (the journal is a folder)",
       [](Ejecucion& e) { fs::create_directory(e.escritura + "-journal"); }},
      {"no table of items",
       [](Ejecucion& e) {
         ASSERT_EQ(pruebas::EjecutarSql(e.escritura, "DROP TABLE CORRESPONDENCIA"), "");
       }},
      {"a message missing from the message table",
       [](Ejecucion& e) {
         ASSERT_EQ(
             pruebas::EjecutarSql(e.lectura, "DELETE FROM T_MENSAJES WHERE GRP='MAIN' AND NDX='1'"),
             "");
         pruebas::EscribirFichero(e.dir / "mal.txt", "KX7RT43A0+000000000010000\n");
       },
       [](const Ejecucion& e) {
         std::string p = e.Parametros();
         std::string texto = pruebas::LeerFichero(p);
         texto.replace(texto.find(kEjemplo), kEjemplo.size(), e.dir / "mal.txt");
         pruebas::EscribirFichero(p, texto);
         return Tarvo("tarvo", {p}, e.idioma);
       }},
      {"a result path that is a loop of links",
       [](Ejecucion& e) {
         fs::create_symlink(e.dir / "b", e.dir / "a");
         fs::create_symlink(e.dir / "a", e.dir / "b");
         e.salida = e.dir / "a";
       }},
      {"a result name too long", [](Ejecucion& e) { e.salida = e.dir / std::string(300, 'x'); }},
      {"a report to a closed standard output", [](Ejecucion&) {},
       [](const Ejecucion& e) {
         return pruebas::Ejecutar(
             {.programa = "sh",
              .argumentos = {"-c", "exec \"$0\" revisar \"$1\" >&-", kBin + "/tarvo-util",
                             e.Parametros()},
              .entorno = {{"LC_ALL", e.idioma == "E" ? "eu_ES.UTF-8" : "C.UTF-8"}}});
       }},
  };
}

// Words of the engine's English and of the program's Castilian, none of them
// a word of the other languages (a path in the texts is made of neither).
const std::set<std::string> kIngles = {"unable",  "database", "file",   "malformed",
                                       "disk",    "such",     "table",  "readonly",
                                       "attempt", "bad",      "broken", "pipe"};
const std::set<std::string> kCastellano = {
    "el",       "la",         "los",   "las",      "de",      "del",   "no",
    "se",       "fichero",    "datos", "puede",    "podido",  "error", "mensaje",
    "consulta", "resultados", "sin",   "pantalla", "responde"};

// The first word of `texto` in `palabras` (letters and digits, and any byte
// of a character beyond ASCII, make a word; compared in lower case); "" when
// none.
std::string PalabraDe(const std::string& texto, const std::set<std::string>& palabras) {
  std::string palabra;
  for (std::size_t i = 0; i <= texto.size(); ++i) {
    const unsigned char c = i < texto.size() ? static_cast<unsigned char>(texto[i]) : ' ';
    if (std::isalnum(c) || c >= 0x80) {
      palabra.push_back(static_cast<char>(std::tolower(c)));
    } else {
      if (palabras.count(palabra)) return palabra;
      palabra.clear();
    }
  }
  return {};
}

TEST(UnaVoz, FailuresOfTheDatabaseAndTheSystemAreSaidInTheRunsLanguageOnly) {
  for (const Falla& falla : Fallas()) {
    for (const std::string idioma : {"C", "E"}) {
      SCOPED_TRACE(std::string(falla.nombre) + " (" + idioma + ")");
      Ejecucion e(idioma);
      falla.preparar(e);
      const Resultado r = falla.ejecutar(e);
      EXPECT_NE(r.estado, 0);
      ASSERT_NE(r.errores, "");
      // The folder's path is no text of the program's.
      std::string errores = r.errores;
      for (std::size_t i; (i = errores.find(e.dir.ruta())) != std::string::npos;) {
        errores.replace(i, e.dir.ruta().size(), "RUTA");
      }
      EXPECT_EQ(PalabraDe(errores, kIngles), "") << r.errores;
      if (idioma == "E") {
        EXPECT_EQ(PalabraDe(errores, kCastellano), "") << r.errores;
      }
    }
  }
}

// The two tools, like the program, tell a user outside the group that shares
// the databases which group to join, naming the folder as the user writes it.
TEST(UnaVoz, AUserOutsideTheGroupIsToldToAskToJoinIt) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads everything";
  for (const std::string idioma : {"C", "E"}) {
    Ejecucion e(idioma);
    // The shared folder: its group may use it, its owner (this user) not.
    const std::string compartida = e.dir / "compartida";
    fs::create_directory(compartida);
    fs::rename(e.lectura, compartida + "/l.db");
    fs::rename(e.escritura, compartida + "/w.db");
    e.lectura = e.dir / "otra/../compartida/l.db";
    e.escritura = e.dir / "otra/../compartida/w.db";
    fs::create_directory(e.dir / "otra");
    const std::string p = e.Parametros();
    ASSERT_EQ(::chmod(compartida.c_str(), 0070), 0);
    struct stat st {};
    ASSERT_EQ(::stat(compartida.c_str(), &st), 0);
    const struct group* grupo = ::getgrgid(st.st_gid);
    ASSERT_NE(grupo, nullptr);
    const std::string dice =
        idioma == "E"
            ? "ez duzu '" + compartida +
                  "' irakurtzeko baimenik; eskatu talde honetan sartzeko: " + grupo->gr_name
            : "no tiene permiso para leer '" + compartida + "'; pida que le añadan al grupo " +
                  grupo->gr_name;
    std::vector<std::pair<std::string, std::vector<std::string>>> llamadas = {
        {"tarvo-util", {"comprobar", p}}};
    if (pruebas::Existe(kBin + "/tarvo-lista-pdf")) {
      llamadas.push_back({"tarvo-lista-pdf", {p, e.dir / "l.pdf"}});
    }
    for (const auto& [programa, argumentos] : llamadas) {
      SCOPED_TRACE(programa + " " + idioma);
      const Resultado r = Tarvo(programa, argumentos, idioma);
      EXPECT_NE(r.estado, 0);
      EXPECT_NE(r.errores.find(dice), std::string::npos) << r.errores;
      EXPECT_EQ(r.errores.find(".."), std::string::npos) << r.errores;
    }
    ::chmod(compartida.c_str(), 0755);
  }
}

// The texts a caller may look for in a Castilian run, each whole.
TEST(UnaVoz, TheFixedPhrasesComeWhole) {
  struct Caso {
    const char* nombre;
    std::function<std::string(Ejecucion&)> parametros;  // the parameter file to run
    std::vector<std::string> frases;
  };
  auto con = [](const std::string& claves) {
    return [claves](Ejecucion& e) {
      const std::string p = e.dir / "q.ini";
      pruebas::EscribirFichero(p, "[PARAMETROS]\r\n" + claves);
      return p;
    };
  };
  const Caso casos[] = {
      {"IDIOMA",
       con("IDIOMA=e\r\nMODELO=200\r\n"),
       {"[Zelveria]\n",
        "Error relacionado con el fichero de parámetros:", "IDIOMA incorrecto: 'e' (C o E)"}},
      {"MODELO", con("IDIOMA=C\r\nMODELO=202\r\n"), {"MODELO incorrecto: '202' (200 o 201)"}},
      {"ACCION",
       con("IDIOMA=C\r\nMODELO=200\r\nACCION=convertir\r\n"),
       {"ACCION incorrecta: 'convertir' (CONVERTIR o CONFIGURAR)"}},
      {"FicheroEntrada",
       con("IDIOMA=C\r\nMODELO=200\r\nACCION=CONVERTIR\r\n"),
       {"Si desea CONVERTIR un fichero es obligatorio consignar el FICHERO de ENTRADA"}},
      {"the query",
       [](Ejecucion& e) {
         EXPECT_EQ(pruebas::EjecutarSql(e.escritura, "DROP TABLE CORRESPONDENCIA"), "");
         return e.Parametros();
       },
       {"Error al realizar la consulta 'SELECT ", "FROM CORRESPONDENCIA ",
        "': no se han podido leer las partidas del modelo 200"}},
      {"the database",
       [](Ejecucion& e) {
         fs::remove(e.escritura);
         return e.Parametros();
       },
       {"[Base de Datos]\n"}},
      {"a message",
       [](Ejecucion& e) {
         EXPECT_EQ(pruebas::EjecutarSql(e.lectura, "DELETE FROM T_MENSAJES WHERE GRP='MAIN'"), "");
         pruebas::EscribirFichero(e.dir / "mal.txt", "KX7RT43A0+000000000010000\n");
         std::string p = e.Parametros();
         std::string texto = pruebas::LeerFichero(p);
         texto.replace(texto.find(kEjemplo), kEjemplo.size(), e.dir / "mal.txt");
         pruebas::EscribirFichero(p, texto);
         return p;
       },
       {"No se pudo encontrar el mensaje '1' en el idioma 'C'."}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Ejecucion e("C");
    const Resultado r = Tarvo("tarvo", {c.parametros(e)}, "C");
    EXPECT_EQ(r.estado, 1);
    for (const std::string& frase : c.frases) {
      EXPECT_NE(r.errores.find(frase), std::string::npos) << frase << "\n" << r.errores;
    }
  }
}

}  // namespace
}  // namespace tarvo
