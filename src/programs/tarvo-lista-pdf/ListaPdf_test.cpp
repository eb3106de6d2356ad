// tarvo-lista-pdf run as a program, on copies of the delivered databases.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <ctime>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Texto.h"
#include "maintenance/Estados.h"
#include "print/PruebasPdf.h"
#include "testing/Programa.h"
#include "testing/Pruebas.h"
#include "testing/PruebasBase.h"

namespace tarvo {
namespace {

using pruebas::DirectorioTemporal;

const std::string kBin = TARVO_TEST_BIN_DIR;

struct Resultado {
  int estado;
  std::string salida;  // standard output and error together
};

// Without XDG_RUNTIME_DIR, which Qt would otherwise comment on; in the
// locale `locale` (only its name counts), inside `carpeta` when given.
Resultado Ejecutar(std::vector<std::string> argumentos, const std::string& locale = "C.UTF-8",
                   const std::string& carpeta = "") {
  const pruebas::Resultado r = pruebas::Ejecutar(
      {.programa = kBin + "/tarvo-lista-pdf",
       .argumentos = std::move(argumentos),
       .entorno = {{"LC_ALL", locale}},
       .sin_entorno = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"},
       .carpeta = carpeta});
  return {r.estado, r.salida + r.errores};
}

// A parameter file that is its own configuration file, on copies of the
// delivered databases in the test's folder.
class ListaPdfPrograma : public testing::Test {
 protected:
  ListaPdfPrograma() {
    namespace fs = std::filesystem;
    fs::copy_file(kBin + "/TARVO_LECTURA.db", dir / "TARVO_LECTURA.db");
    fs::copy_file(kBin + "/TARVO_ESCRITURA.db", dir / "TARVO_ESCRITURA.db");
  }
  std::string Parametros(const std::string& idioma, const std::string& modelo) {
    const std::string ruta = dir / "p.ini";
    pruebas::EscribirFichero(
        ruta, "[PARAMETROS]\r\nACCION=CONFIGURAR\r\nIDIOMA=" + idioma + "\r\nMODELO=" + modelo +
                  "\r\n[CONFIGURACION]\r\nCOPYRIGHT=Zelveria\r\nCONFIGURACION=" +
                  (dir / "TARVO_LECTURA.db") + "\r\nBASEDATOS=" + (dir / "TARVO_ESCRITURA.db") +
                  "\r\nFicheroParamBAK=" + (dir / "p.bak") + "\r\n");
    return ruta;
  }
  // The same, converting the shipped example balance.
  std::string ParametrosConSaldos(const std::string& idioma, const std::string& modelo) {
    const std::string ruta = Parametros(idioma, modelo);
    std::string contenido = pruebas::LeerFichero(ruta);
    contenido.insert(
        contenido.find("[CONFIGURACION]"),
        "FicheroEntrada=" + std::string(TARVO_TEST_SRC_DIR) + "/examples/balance_ejemplo.txt\r\n");
    pruebas::EscribirFichero(ruta, contenido);
    return ruta;
  }
  // Files of the folder whose names start with `prefijo`.
  int Ficheros(const std::string& carpeta, const std::string& prefijo) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(carpeta)) {
      if (e.path().filename().string().rfind(prefijo, 0) == 0) ++n;
    }
    return n;
  }
  DirectorioTemporal dir;
};

TEST_F(ListaPdfPrograma, AWrongCallPrintsTheUsageInTheLocalesLanguage) {
  const std::string uso = "Uso: tarvo-lista-pdf [--] FICHERO_PARAMETROS SALIDA.pdf\n";
  const std::vector<std::string> malos[] = {
      {}, {"solo_uno"}, {"uno", "dos", "tres"}, {"", "salida.pdf"}, {"--help", "x"}};
  for (const auto& argumentos : malos) {
    SCOPED_TRACE(argumentos.size());
    const Resultado r = Ejecutar(argumentos);
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.salida.rfind(uso, 0), 0u) << r.salida;
    EXPECT_EQ(Ejecutar(argumentos, "eu_ES.UTF-8")
                  .salida.rfind("Erabilera: tarvo-lista-pdf [--] PARAMETRO_FITXATEGIA", 0),
              0u);
  }
  const Resultado opcion = Ejecutar({"-x", "p.ini", "s.pdf"});
  EXPECT_EQ(opcion.estado, 1);
  EXPECT_EQ(opcion.salida.rfind("tarvo-lista-pdf: opción no reconocida: '-x'\n" + uso, 0), 0u)
      << opcion.salida;
  for (const char* ayuda : {"--help", "-h"}) {
    const Resultado r = Ejecutar({ayuda});
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.salida.rfind(uso, 0), 0u) << r.salida;
  }
  const Resultado version = Ejecutar({"--version"}, "eu_ES.UTF-8");
  EXPECT_EQ(version.estado, 0);
  EXPECT_EQ(version.salida.rfind("tarvo-lista-pdf (TARVO) 1.02\nCopyright (C) 2003-2026 Zelveria. "
                                 "Eskubide guztiak",
                                 0),
            0u)
      << version.salida;
  EXPECT_EQ(Ficheros(dir.ruta(), "p"), 0);
}

// It only reads: FicheroObtenido stays, nothing is backed up, a missing
// parameter file is not made; and `--` lets a name start with "-".
TEST_F(ListaPdfPrograma, ItOnlyReadsTheParameterFile) {
  const std::string p = Parametros("C", "200");
  std::string contenido = pruebas::LeerFichero(p);
  contenido.insert(contenido.find("[CONFIGURACION]"), "FicheroObtenido=del llamante\r\n");
  pruebas::EscribirFichero(p, contenido);
  const Resultado r = Ejecutar({"--", p, "-lista.pdf"}, "C.UTF-8", dir.ruta());
  ASSERT_EQ(r.estado, 0) << r.salida;
  EXPECT_TRUE(pruebas::Existe(dir / "-lista.pdf"));
  EXPECT_EQ(pruebas::LeerFichero(p), contenido);
  EXPECT_FALSE(pruebas::Existe(dir / "p.bak"));

  const std::string falta = dir / "falta.ini";
  const Resultado sin = Ejecutar({falta, "x.pdf"});
  EXPECT_EQ(sin.estado, 1);
  EXPECT_NE(sin.salida.find("el fichero de parámetros '" + falta + "' no existe"),
            std::string::npos)
      << sin.salida;
  EXPECT_FALSE(pruebas::Existe(falta));
}

TEST_F(ListaPdfPrograma, PrintsTheDeliveredModelInTheRunsLanguage) {
  const std::string pdf = dir / "lista 200.pdf";
  const Resultado r = Ejecutar({Parametros("E", "200"), pdf});
  ASSERT_EQ(r.estado, 0) << r.salida;
  EXPECT_EQ(r.salida, "");  // nothing of Qt's
  EXPECT_GE(pruebas::PaginasPdf(pdf), 1);
  const auto lineas = pruebas::LineasPagina(pdf, 1);
  ASSERT_GE(lineas.size(), 5u);
  EXPECT_EQ(lineas[0].rfind("Sozietateen gaineko zergaren partiden", 0), 0u) << lineas[0];
  EXPECT_EQ(lineas[2].rfind("Deskribapena", 0), 0u) << lineas[2];
  EXPECT_EQ(Ficheros(dir.ruta(), ".lista 200.pdf"), 0);  // no temporary file left
  // The document is named as the window names its print job.
  EXPECT_NE(pruebas::InfoPdf(pdf).find("Title:           Sozietateen gaineko zergaren partiden "
                                       "(balantzekoen eta galdu-irabazien kontukoen) eta "
                                       "Kontabilitate Plan Orokorreko (KPO) partiden arteko "
                                       "erlazioa - 200\n"),
            std::string::npos)
      << pruebas::InfoPdf(pdf);
}

// Neither the list nor the statements of a model are printed from other
// rows than the write database holds (an index that lost a row, one that
// keeps the count but names another model's row, an item held twice without
// the unique index), nor of a model without items: the reason, a failed
// exit, and the earlier file left as it was.
TEST_F(ListaPdfPrograma, ADamagedDatabaseOrAModelWithoutItemsPrintsNothing) {
  const std::string escritura = dir / "TARVO_ESCRITURA.db";
  const std::string original = dir / "original.db";
  std::filesystem::copy_file(escritura, original);
  struct Caso {
    const char* nombre;
    std::function<std::string(const std::string&)> danar;
    std::string razon;
  } casos[] = {
      {"row missing from the index",
       [](const std::string& base) {
         return pruebas::AnadirSinIndice(
             base,
             "INSERT INTO CORRESPONDENCIA (MODELO, PARTIDA, CALCULO) VALUES (200, 9998, '+4300')");
       },
       "La base de datos de escritura está dañada: no se han podido leer todas las partidas del "
       "modelo 200 ("},
      {"index that keeps the count",
       [](const std::string& base) { return pruebas::IndiceConLaMismaCuenta(base, 1111); },
       "La base de datos de escritura está dañada: no se han podido leer todas las partidas del "
       "modelo 200 ("},
      {"item held twice",
       [](const std::string& base) { return pruebas::PartidaRepetida(base, 1111); },
       "La base de datos de escritura está dañada: el modelo 200 tiene más de una vez la partida "
       "1111\n"},
      {"model without items",
       [](const std::string& base) {
         return pruebas::CrearBaseSqlite(base, "DELETE FROM CORRESPONDENCIA WHERE MODELO=200");
       },
       "La base de datos de escritura no tiene ninguna partida del modelo 200\n"},
  };
  const std::string p = ParametrosConSaldos("C", "200");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::filesystem::copy_file(original, escritura,
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(c.danar(escritura), "");
    const std::string pdf = dir / "lista.pdf";
    pruebas::EscribirFichero(pdf, "anterior");
    for (const bool estados : {false, true}) {
      SCOPED_TRACE(estados ? "estados" : "lista");
      std::vector<std::string> argumentos = {p, pdf};
      if (estados) argumentos.insert(argumentos.begin(), "--estados");
      const Resultado r = Ejecutar(argumentos);
      EXPECT_EQ(r.estado, estados ? 2 : 1);
      EXPECT_EQ(
          r.salida.rfind(std::string(estados ? "tarvo-util: " : "tarvo-lista-pdf: ") + c.razon, 0),
          0u)
          << r.salida;
      EXPECT_EQ(pruebas::LeerFichero(pdf), "anterior");
      EXPECT_EQ(Ficheros(dir.ruta(), ".lista.pdf"), 0);
    }
  }
}

TEST_F(ListaPdfPrograma, AnOutputThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  const std::string p = Parametros("C", "201");
  const Resultado r = Ejecutar({p, dir / "no/existe.pdf"});
  EXPECT_EQ(r.estado, 1);
  EXPECT_NE(r.salida.find("no se puede escribir '" + (dir / "no/existe.pdf") +
                          "': No se ha encontrado el archivo"),
            std::string::npos)
      << r.salida;
  const Resultado carpeta = Ejecutar({p, dir.ruta()});
  EXPECT_EQ(carpeta.estado, 1);
  EXPECT_NE(carpeta.salida.find("no se puede escribir"), std::string::npos) << carpeta.salida;
}

// Every page's text, in order, and all of it.
std::vector<std::vector<std::string>> Paginas(const std::string& pdf) {
  std::vector<std::vector<std::string>> paginas;
  const int n = pruebas::PaginasPdf(pdf);
  for (int i = 1; i <= n; ++i) paginas.push_back(pruebas::LineasPagina(pdf, i));
  return paginas;
}
std::string Todo(const std::vector<std::vector<std::string>>& paginas) {
  std::string todo;
  for (const auto& p : paginas) {
    for (const auto& l : p) todo += l + "\n";
  }
  return todo;
}
// The whole line that starts with the item's box, "" when none.
std::string LineaDe(const std::string& todo, const std::string& casilla) {
  std::size_t i = todo.find("\n" + casilla + " ");
  if (i == std::string::npos) return "";
  ++i;
  return todo.substr(i, todo.find('\n', i) - i);
}
// The words of a line, as pdftotext leaves them.
std::string Compacta(const std::string& linea) {
  std::string t;
  for (char c : linea) {
    if (c != ' ' || (!t.empty() && t.back() != ' ')) t += c;
  }
  return t;
}
std::string Hoy() {
  const std::time_t ahora = std::time(nullptr);
  std::tm t{};
  localtime_r(&ahora, &t);
  char texto[48];
  std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
  return texto;
}

// A run killed while it writes (the list, or the statements of tarvo-util
// estados) leaves its temporary file; the next run beside it removes it, as
// it removes one of an earlier version once it is old, but never one that
// is in use.
TEST_F(ListaPdfPrograma, TheTemporaryFileOfAKilledRunIsRemovedByTheNextRun) {
  const std::string parametros = ParametrosConSaldos("C", "200");
  const std::string salida = dir / "lista.pdf";
  const std::string prefijo = ".lista.pdf.";
  for (const bool estados : {false, true}) {
    SCOPED_TRACE(estados ? "estados" : "lista");
    std::vector<std::string> argumentos = {parametros, salida};
    if (estados) argumentos.insert(argumentos.begin(), "--estados");
    const pid_t hijo = ::fork();
    if (hijo == 0) {
      for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
        ::unsetenv(v);
      }
      const int nulo = ::open("/dev/null", O_WRONLY);
      ::dup2(nulo, 1);
      ::dup2(nulo, 2);
      std::vector<char*> argv = {const_cast<char*>("tarvo-lista-pdf")};
      for (auto& a : argumentos) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv((kBin + "/tarvo-lista-pdf").c_str(), argv.data());
      ::_exit(127);
    }
    // Killed as soon as its temporary file is there.
    bool visto = false;
    for (int i = 0; i < 20000 && !visto; ++i) {
      visto = Ficheros(dir.ruta(), prefijo) > 0;
      if (!visto) ::usleep(500);
    }
    ::kill(hijo, SIGKILL);
    ::waitpid(hijo, nullptr, 0);
    ASSERT_TRUE(visto);
    ASSERT_EQ(Ficheros(dir.ruta(), prefijo), 1);

    // One of an earlier version, two hours old; one another run holds.
    const std::string antiguo = dir / ".lista.pdf.aB3dE6";
    pruebas::EscribirFichero(antiguo, "%PDF-");
    const timespec hace[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, antiguo.c_str(), hace, 0), 0);
    const std::string ocupado = dir / ".lista.pdf.tarvo.Ocupad";
    pruebas::EscribirFichero(ocupado, "");
    const int cerrojo = ::open(ocupado.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(cerrojo, LOCK_EX), 0);

    const Resultado r = Ejecutar(argumentos);
    EXPECT_EQ(r.estado, 0) << r.salida;
    EXPECT_EQ(Ficheros(dir.ruta(), prefijo), 1);
    EXPECT_TRUE(pruebas::Existe(ocupado));
    ::close(cerrojo);
    std::filesystem::remove(ocupado);
  }
}

// The converted statements of the shipped example, read back from the PDF:
// the header from the parameter file's keys, this year's and the previous
// year's amounts, the lines without an amount left out, page numbers.
TEST_F(ListaPdfPrograma, TheStatementsOfTheExampleBalanceWithTheIdentitiesChecked) {
  const std::string p = ParametrosConSaldos("C", "200");
  std::string contenido = pruebas::LeerFichero(p);
  contenido.insert(contenido.find("[CONFIGURACION]"),
                   "Empresa=Talleres Ibarra, S.L.\r\nNIF=B20123456\r\nEjercicio=2026\r\n"
                   "FechaCierre=31/12/2026\r\n");
  pruebas::EscribirFichero(p, contenido);
  const std::string anterior =
      std::string(TARVO_TEST_SRC_DIR) + "/examples/balance_anterior_ejemplo.txt";
  const std::string pdf = dir / "estados.pdf";
  const std::string hoy = Hoy();
  const Resultado r = Ejecutar({"--estados", "--anterior", anterior, p, pdf});
  ASSERT_EQ(r.estado, 0) << r.salida;
  EXPECT_EQ(r.salida, "");
  EXPECT_EQ(pruebas::LeerFichero(p), contenido);  // only read
  EXPECT_NE(pruebas::InfoPdf(pdf).find(
                "Title:           BALANCE DE SITUACIÓN Y CUENTA DE PÉRDIDAS Y GANANCIAS - "
                "Modelo 200\n"),
            std::string::npos)
      << pruebas::InfoPdf(pdf);
  const auto paginas = Paginas(pdf);
  // Assets, equity and liabilities, profit and loss: a page each.
  ASSERT_EQ(paginas.size(), 3u);
  const auto& primera = paginas[0];
  ASSERT_GE(primera.size(), 8u);
  EXPECT_EQ(Compacta(primera[0]), "Talleres Ibarra, S.L. Modelo 200");
  EXPECT_EQ(Compacta(primera[1]), "NIF: B20123456 Impreso el " + hoy);
  EXPECT_EQ(Compacta(primera[2]), "Ejercicio 2026 Fecha de cierre: 31/12/2026 Euros");
  const std::string texto1 = Compacta(Todo({primera}));
  EXPECT_NE(texto1.find("BALANCE DE SITUACIÓN AL 31/12/2026\n"), std::string::npos) << texto1;
  EXPECT_NE(texto1.find("Casilla ACTIVO Notas 2026 2025"), std::string::npos) << texto1;
  for (std::size_t i = 0; i < paginas.size(); ++i) {
    EXPECT_EQ(Compacta(paginas[i].back()), "Página " + std::to_string(i + 1) + " de 3");
    if (i > 0) {
      EXPECT_EQ(Compacta(paginas[i][0]).rfind("Talleres Ibarra, S.L. · NIF: B20123456", 0), 0u)
          << paginas[i][0];
    }
  }
  const std::string todo = Compacta(Todo(paginas));
  EXPECT_NE(todo.find("Casilla PATRIMONIO NETO Y PASIVO Notas 2026 2025"), std::string::npos);
  EXPECT_NE(todo.find("Casilla (Debe) Haber Notas 2026 2025"), std::string::npos);
  // Item 2351 as tarvo-util explicar finds it (70965.33), both years; the
  // clients, 20,000.00 more the year before; a negative one in brackets.
  EXPECT_EQ(LineaDe(todo, "2351"), "2351 1. Proveedores 70.965,33 70.965,33");
  EXPECT_EQ(LineaDe(todo, "1231"),
            "1231 1. Clientes por ventas y prestaciones de servicios 142.960,78 162.960,78");
  EXPECT_EQ(LineaDe(todo, "2012"), "2012 2. (Capital no exigido) (30.000,00) (30.000,00)");
  // A heading of the profit and loss account has no amount.
  EXPECT_EQ(LineaDe(todo, "3000"), "3000 A) OPERACIONES CONTINUADAS");
  // Lines without an amount in either year are left out.
  EXPECT_EQ(LineaDe(todo, "1111"), "");
  EXPECT_EQ(LineaDe(todo, "3203"), "");
  EXPECT_NE(todo.find("✓ Se cumplen las 45 identidades del modelo en los dos ejercicios."),
            std::string::npos)
      << todo;

  // --todas prints them; an option takes the place of the key.
  const Resultado t = Ejecutar({"--estados", "--todas", "--empresa=Otra, S.A.", p, pdf});
  ASSERT_EQ(t.estado, 0) << t.salida;
  const auto todas = Paginas(pdf);
  EXPECT_GT(todas.size(), 3u);
  const std::string todo_todas = Compacta(Todo(todas));
  EXPECT_EQ(LineaDe(todo_todas, "1111"), "1111 1. Desarrollo 0,00");
  EXPECT_EQ(Compacta(todas[0][0]), "Otra, S.A. Modelo 200");
  EXPECT_NE(todo_todas.find("Casilla ACTIVO Notas 2026\n"), std::string::npos);
}

// Both models in Basque: the headings, the page numbers, the running head.
TEST_F(ListaPdfPrograma, TheStatementsInBasqueOfBothModels) {
  for (const char* modelo : {"200", "201"}) {
    SCOPED_TRACE(modelo);
    const std::string pdf = dir / (std::string("e") + modelo + ".pdf");
    const Resultado r = Ejecutar({"--estados", ParametrosConSaldos("E", modelo), pdf});
    ASSERT_EQ(r.estado, 0) << r.salida;
    const auto paginas = Paginas(pdf);
    ASSERT_GE(paginas.size(), 3u);
    EXPECT_EQ(Compacta(paginas[0][0]),
              std::string("EGOERAREN BALANTZEA ETA GALDU-IRABAZIEN KONTUA Eredua: ") + modelo);
    const std::string todo = Compacta(Todo(paginas));
    EXPECT_NE(todo.find("Laukia AKTIBOA Oharrak N ekitaldia"), std::string::npos) << todo;
    EXPECT_NE(todo.find("Laukia ONDARE GARBIA ETA PASIBOA Oharrak N ekitaldia"), std::string::npos);
    EXPECT_NE(todo.find("Ereduaren"), std::string::npos);
    const std::string n = std::to_string(paginas.size());
    for (std::size_t i = 0; i < paginas.size(); ++i) {
      EXPECT_EQ(Compacta(paginas[i].back()), "Orrialdea " + std::to_string(i + 1) + " / " + n);
      if (i > 0) {
        EXPECT_EQ(Compacta(paginas[i][0]).rfind(std::string("Eredua: ") + modelo, 0), 0u);
      }
    }
    EXPECT_NE(todo.find(modelo == std::string("200") ? "3205 A.5) EKITALDIKO EMAITZA"
                                                     : "3205 D) EKITALDIKO EMAITZA"),
              std::string::npos);
  }
}

// Over many pages (every line printed) no heading ends a page: the first
// line of a page is never of a deeper level than the last one before it,
// as it would be under a heading left behind (a total heads nothing).
TEST_F(ListaPdfPrograma, NoHeadingIsLeftAloneAtAPagesFoot) {
  const std::string pdf = dir / "todas.pdf";
  // With the previous year "19. Otros ingresos y gastos de carácter
  // financiero" would fall at the foot of the profit and loss account's
  // first page, its a) at the head of the next.
  const Resultado r =
      Ejecutar({"--estados", "--todas", "--anterior",
                std::string(TARVO_TEST_SRC_DIR) + "/examples/balance_anterior_ejemplo.txt",
                ParametrosConSaldos("C", "200"), pdf});
  ASSERT_EQ(r.estado, 0) << r.salida;
  const auto paginas = Paginas(pdf);
  ASSERT_GE(paginas.size(), 5u);
  // The item lines of a page: box and description.
  auto filas = [](const std::vector<std::string>& pagina) {
    std::vector<std::pair<int, std::string>> f;
    for (const std::string& l : pagina) {
      if (l.size() > 6 && std::isdigit(static_cast<unsigned char>(l[0])) != 0 && l[4] == ' ') {
        f.emplace_back(std::stoi(l.substr(0, 4)), Recortar(l.substr(4)));
      }
    }
    return f;
  };
  int saltos = 0;
  for (std::size_t i = 0; i + 1 < paginas.size(); ++i) {
    const auto antes = filas(paginas[i]);
    const auto despues = filas(paginas[i + 1]);
    if (antes.empty() || despues.empty()) continue;
    // Within one statement: assets, equity and liabilities, profit and loss.
    auto estado = [](int casilla) { return casilla < 2000 ? 0 : casilla < 3000 ? 1 : 2; };
    if (estado(antes.back().first) != estado(despues.front().first)) continue;
    if (util::EsTotal(antes.back().second)) continue;
    SCOPED_TRACE(antes.back().second + " / " + despues.front().second);
    EXPECT_LE(util::NivelDescripcion(despues.front().second),
              util::NivelDescripcion(antes.back().second));
    ++saltos;
  }
  EXPECT_GE(saltos, 2);
}

// An identity that does not hold comes first, with its difference and both
// sides; a bad year or closing date prints nothing.
TEST_F(ListaPdfPrograma, ABrokenIdentityIsListedFirstAndABadDatePrintsNothing) {
  const std::string p = ParametrosConSaldos("C", "200");
  ASSERT_EQ(pruebas::CrearBaseSqlite(dir / "TARVO_ESCRITURA.db",
                                     "UPDATE CORRESPONDENCIA SET CALCULO='100+1' "
                                     "WHERE MODELO=200 AND PARTIDA=1111"),
            "");
  const std::string pdf = dir / "mal.pdf";
  const Resultado r = Ejecutar({"--estados", p, pdf});
  ASSERT_EQ(r.estado, 1) << r.salida;
  const std::string todo = Todo(Paginas(pdf));
  const std::size_t titulo = todo.find("IDENTIDADES DEL MODELO\n");
  ASSERT_NE(titulo, std::string::npos) << todo;
  const std::string identidades = Compacta(todo.substr(titulo));
  EXPECT_EQ(identidades.rfind("IDENTIDADES DEL MODELO\n✗ No se cumplen ", 0), 0u) << identidades;
  EXPECT_LT(identidades.find("✗ "), identidades.find("✓ Se cumplen las otras "));
  EXPECT_NE(identidades.find(": diferencia "), std::string::npos);

  for (const char* mala : {"--ejercicio=26", "--cierre=31/02/2026"}) {
    SCOPED_TRACE(mala);
    const std::string otro = dir / "otro.pdf";
    const Resultado e = Ejecutar({"--estados", mala, p, otro});
    EXPECT_EQ(e.estado, 2);
    EXPECT_EQ(e.salida.rfind("tarvo-util: ", 0), 0u) << e.salida;
    EXPECT_NE(e.salida.find(std::string(mala).substr(std::string(mala).find('=') + 1)),
              std::string::npos)
        << e.salida;
    EXPECT_FALSE(pruebas::Existe(otro));
  }
  // The statements' options go with --estados only.
  const Resultado lista = Ejecutar({"--todas", p, dir / "l.pdf"});
  EXPECT_EQ(lista.estado, 1);
  EXPECT_NE(lista.salida.find("'--todas'"), std::string::npos) << lista.salida;
}

TEST_F(ListaPdfPrograma, ABadParameterFileStopsBeforeAnyFileIsWritten) {
  const std::string pdf = dir / "lista.pdf";
  const Resultado r = Ejecutar({Parametros("C", "999"), pdf});
  EXPECT_EQ(r.estado, 1);
  EXPECT_NE(r.salida.find("MODELO '999' incorrecto: 200 o 201"), std::string::npos) << r.salida;
  EXPECT_FALSE(pruebas::Existe(pdf));
  EXPECT_EQ(Ficheros(dir.ruta(), ".lista.pdf"), 0);
}

}  // namespace
}  // namespace tarvo
