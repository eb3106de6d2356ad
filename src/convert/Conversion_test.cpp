#include "convert/Conversion.h"
#include "convert/PartidasModelo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/FicheroAtomico.h"
#include "config/LeerEjecucion.h"
#include "config/clsFicheroIni.h"
#include "core/Aplicacion.h"
#include "db/clsInterfazDAO.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/Regional.h"
#include "formula/clsMaestro.h"
#include "messages/clsGesMSG.h"
#include "testing/Pruebas.h"
#include "testing/PruebasBase.h"
#include "testing/PruebasEjecucion.h"
#include "testing/SistemaDePrueba.h"

namespace tarvo {
namespace {

using pruebas::Cuenta;
using pruebas::DirectorioTemporal;
using pruebas::EscribirFichero;
using pruebas::Existe;
using pruebas::LeerFichero;
using pruebas::Partida;
using pruebas::TextoDe;

// The names of the hidden files of a folder (temporary files left behind).
std::string NoVisibles(const std::string& carpeta) {
  std::string nombres;
  for (const auto& e : std::filesystem::directory_iterator(carpeta)) {
    const std::string nombre = e.path().filename().string();
    if (nombre[0] == '.') nombres += nombre + " ";
  }
  return nombres;
}

// The system's temporary directory is `carpeta` while the object lives.
class TemporalesEn {
 public:
  explicit TemporalesEn(const std::string& carpeta) {
    const char* antes = std::getenv("TMPDIR");
    if (antes != nullptr) anterior_ = antes;
    habia_ = antes != nullptr;
    setenv("TMPDIR", carpeta.c_str(), 1);
  }
  ~TemporalesEn() {
    if (habia_) {
      setenv("TMPDIR", anterior_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  TemporalesEn(const TemporalesEn&) = delete;
  TemporalesEn& operator=(const TemporalesEn&) = delete;

 private:
  std::string anterior_;
  bool habia_ = false;
};

// A registry as the start-up leaves it for a conversion of model 200, with
// Spanish regional settings: the parameter and configuration files in the
// test's folder, the stand-in messages, an empty value table, an account
// master where 129 and 4750 admit a sign, and the write database when a
// test makes one.
class Conversion : public testing::Test {
 protected:
  Conversion() : anteriores_(FijarSeparadoresRegionales(kSeparadoresEspanoles)) {
    colAplicacion = std::make_shared<Coleccion>();
    parametros = Registrar<clsFicheroIni>(claves::kParametros);
    parametros->strFichero = dir / "parametros.ini";
    parametros->strSeccion = "PARAMETROS";
    auto configuracion = Registrar<clsFicheroIni>(claves::kConfiguracion);
    configuracion->strFichero = dir / "tarvo.ini";
    configuracion->strSeccion = "CONFIGURACION";
    EscribirFichero(configuracion->strFichero,
                    "[CONFIGURACION]\r\nFicheroEntradaBAK=" + (dir / "entrada.bak") +
                        "\r\nFicheroSalidaBAK=" + (dir / "salida.bak") + "\r\n");

    auto mensajes = std::make_shared<clsGesMSG>();
    pruebas::CargarTextos(*mensajes, pruebas::kMensajesPrueba);
    tarvo::Registrar(mensajes, claves::kMensajes);
    pgc = Registrar<ClsTablaPartidas>(claves::kTablaValores);
    pgc->strNombre = claves::kTablaValores;
    auto maestro = Registrar<clsMaestro>(claves::kMaestro);
    maestro->booAddPartida(129, "", "CUR", true);
    maestro->booAddPartida(4750, "", "CUR", true);
    maestro->booAddPartida(100, "", "CUR", false);
  }
  ~Conversion() override {
    LiberarAplicacion();
    FijarSeparadoresRegionales(anteriores_);
  }

  template <class T>
  std::shared_ptr<T> Registrar(std::string_view clave) {
    auto objeto = std::make_shared<T>();
    colAplicacion->Add(ObjetoPtr(objeto), clave);
    return objeto;
  }

  void Parametros(const std::string& entrada, const std::string& salida) {
    EscribirFichero(parametros->strFichero, "[PARAMETROS]\r\nFicheroEntrada=" + entrada +
                                                "\r\nFicheroSalida=" + salida +
                                                "\r\nFicheroObtenido=\r\n");
  }

  // Registers "BDE" on a new write database with these rows (or on one
  // without CORRESPONDENCIA, to make the query fail).
  void BaseEscritura(const std::vector<Partida>& partidas, bool sin_tabla = false,
                     const std::string& mas = "") {
    std::string sql =
        sin_tabla ? "CREATE TABLE OTRA (A INTEGER);" : pruebas::SqlEscritura(partidas, {}) + mas;
    ASSERT_EQ(pruebas::CrearBaseSqlite(dir / "escritura.db", sql), "");
    auto bde = Registrar<clsInterfazDAO>(claves::kBaseEscritura);
    ASSERT_TRUE(bde->booConectar(dir / "escritura.db", false, false));
  }

  std::string Obtenido() { return parametros->strValor("FicheroObtenido"); }

  pruebas::GuionInstalado ui;
  DirectorioTemporal dir;
  std::shared_ptr<clsFicheroIni> parametros;
  std::shared_ptr<ClsTablaPartidas> pgc;

 private:
  Separadores anteriores_;
};

// ---------------------------------------------------------------------------
// The balance reader.

TEST_F(Conversion, EachBalanceIsStoredAsAnAmountTextWithItsSignNormalised) {
  const std::string balance =
      "Balance de prueba\r\n"
      "\r\n"
      "KX7RT4300+000000000123450\r\n"
      "KX7RT4750-000000000001000\r\n"        // admits a sign
      "KX7RT4751-000000000001000\n"          // not in the master
      "KX7RT0100-000000000001000\r"          // in the master, without the sign
      "KX7RT 129-000000000030000\r\n"        // a short account padded with a blank
      "   kx7rt0200 000000000000500   \r\n"  // lower case, blanks around, sign column blank
      "KX7RT0201+  000000000000007\r\n"      // blanks before the amount
      "KX7RT4300+000000000000100\r\n"        // the same account again: this one stays
      "KX7RT0202+000000000000300" +
      std::string(10000, ' ') +  // blanks at the end, past what is held of a line
      "\r\n"
      "KX7RZ9999-x\r\n"
      "KX7RT0000+0";
  EscribirFichero(dir / "saldos.txt", balance);
  Parametros(dir / "saldos.txt", "");

  std::string error = "anterior";
  EXPECT_TRUE(booCargarFicheroEntrada(pruebas::EjecucionRegistrada(), error));
  EXPECT_EQ(error, "");
  struct {
    std::int32_t cuenta;
    const char* texto;
  } esperados[] = {{4300, "1,00"}, {4750, "-10,00"}, {4751, "10,00"},
                   {100, "10,00"}, {129, "-300,00"}, {200, "5,00"},
                   {201, "0,07"},  {0, "0,00"},      {202, "3,00"}};
  for (const auto& e : esperados) EXPECT_EQ(pgc->strValor(e.cuenta), e.texto) << e.cuenta;
  // With the levels the file lacks: 430, 43, 475, 47, 4, 10, 12, 1, 20 and 2.
  EXPECT_EQ(pgc->ListCount(), 19);
  EXPECT_EQ(LeerFichero(dir / "entrada.bak"), balance);
  EXPECT_TRUE(ui.guion.cajas.empty());
}

// A level the file does not state is the sum of those below it, as the file
// gives them, before sign normalisation; each level is then normalised by
// its own master entry (here 4750 admits a sign, 475 and 4751 do not). A
// level the file states is taken as stated. A file that gives every level
// has nothing derived. A refused line leaves only what was stated before it.
TEST_F(Conversion, TheLevelsAFileDoesNotStateAreTheSumOfThoseBelowThem) {
  struct Caso {
    const char* lineas;
    std::vector<std::pair<std::int32_t, const char*>> valores;
    long entradas;
  } casos[] = {
      {"KX7RT4752-000000000100000",
       {{4752, "1.000,00"}, {475, "1.000,00"}, {47, "1.000,00"}, {4, "1.000,00"}},
       4},
      {"KX7RT4750+000000000001000\nKX7RT4751-000000000003000\nKX7RT4300+000000000000500",
       {{4750, "10,00"},
        {4751, "30,00"},
        {475, "20,00"},
        {47, "20,00"},
        {430, "5,00"},
        {43, "5,00"},
        {4, "15,00"}},
       8},
      // 475 as stated, though 4751 alone adds up to 30; 47 from 475 as stated.
      {"KX7RT4751-000000000003000\nKX7RT0475-000000000001000",
       {{4751, "30,00"}, {475, "10,00"}, {47, "10,00"}, {4, "10,00"}},
       4},
      {"KX7RT0001-000000000001000\nKX7RT0012-000000000001000\nKX7RT0129-000000000001000"
       "\nKX7RT1290-000000000001000",
       {{1, "10,00"}, {12, "10,00"}, {129, "-10,00"}, {1290, "10,00"}},
       4},
      {"KX7RT4752-000000000100000\nKX7RT4X00+1", {{4752, "1.000,00"}, {475, ""}}, 1},
      // Only the whole sum of a level must fit the amount type, not a part of it.
      {"KX7RT4302+090000000000000000\nKX7RT4301+090000000000000000\n"
       "KX7RT4300-090000000000000000",
       {{430, "900.000.000.000.000,00"}, {4, "900.000.000.000.000,00"}},
       6},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lineas);
    colAplicacion->Remove("PGC");
    pgc = Registrar<ClsTablaPartidas>("PGC");
    pgc->strNombre = "PGC";
    EscribirFichero(dir / "saldos.txt", c.lineas);
    Parametros(dir / "saldos.txt", "");
    std::string error;
    booCargarFicheroEntrada(pruebas::EjecucionRegistrada(), error);
    for (const auto& [cuenta, texto] : c.valores) EXPECT_EQ(pgc->strValor(cuenta), texto) << cuenta;
    EXPECT_EQ(pgc->ListCount(), c.entradas);
  }
}

// An account that admits a sign with a subaccount that does too is, given
// without any subaccount, read as the first such subaccount, on its own side;
// with a subaccount of its own given, or without a sign, it is not.
TEST_F(Conversion, AnAccountReadBySideGivenWithoutSubaccountsIsReadAsItsFirstSignedSubaccount) {
  auto maestro = MaestroPGC();
  for (std::int32_t c : {572, 5721, 5722}) maestro->booAddPartida(c, "", "CUR", true);
  maestro->booAddPartida(100, "", "CUR", false);
  struct Caso {
    const char* lineas;
    std::vector<std::pair<std::int32_t, const char*>> valores;
    long entradas;
  } casos[] = {
      {"KX7RT0572-000000000003000",
       {{572, "-30,00"}, {5721, "-30,00"}, {5720, ""}, {5722, ""}, {57, "30,00"}},
       4},
      {"KX7RT0572-000000000003000\nKX7RT5729+000000000001000",
       {{572, "-30,00"}, {5721, ""}, {5729, "10,00"}},
       4},
      {"KX7RT0100-000000000003000", {{100, "30,00"}, {1000, ""}}, 3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lineas);
    colAplicacion->Remove("PGC");
    pgc = Registrar<ClsTablaPartidas>("PGC");
    pgc->strNombre = "PGC";
    EscribirFichero(dir / "saldos.txt", c.lineas);
    Parametros(dir / "saldos.txt", "");
    std::string error;
    EXPECT_TRUE(booCargarFicheroEntrada(pruebas::EjecucionRegistrada(), error)) << error;
    for (const auto& [cuenta, texto] : c.valores) EXPECT_EQ(pgc->strValor(cuenta), texto) << cuenta;
    EXPECT_EQ(pgc->ListCount(), c.entradas);
  }
}

// A long balance that gives every account many times is read as the same
// balance with the last line of each account alone: the same value of every
// account and level, and nothing else. Its lines end in CR LF, LF or CR, so
// that line ends fall across the reader's blocks in every way.
TEST_F(Conversion, ARepeatedAccountTakesItsLastLineInABalanceOfAMillionLines) {
  constexpr int kLineas = 1'000'000;
  std::vector<std::string> ultima(10000);
  std::vector<int> orden;
  std::string repetido;
  repetido.reserve(kLineas * 27);
  std::uint64_t azar = 2003;
  const char* fines[] = {"\r\n", "\n", "\r"};
  for (int i = 0; i < kLineas; ++i) {
    azar = azar * 6364136223846793005ULL + 1442695040888963407ULL;
    // Four-digit accounts from 1000 to 9999, some three-digit ones written
    // with a leading zero, and now and then a tag in lower case.
    const int cuenta = i % 7 == 0 ? static_cast<int>(azar >> 40) % 900 + 100
                                  : static_cast<int>(azar >> 33) % 9000 + 1000;
    char linea[64];
    std::snprintf(linea, sizeof linea, "%s%04d%c%015llu", i % 11 == 0 ? "kx7rt" : "KX7RT", cuenta,
                  (azar >> 20) % 5 < 2 ? '-' : '+',
                  static_cast<unsigned long long>(azar >> 24) % 1'000'000'000'000ULL);
    if (ultima[static_cast<std::size_t>(cuenta)].empty()) orden.push_back(cuenta);
    ultima[static_cast<std::size_t>(cuenta)] = linea;
    repetido += linea;
    repetido += fines[i % 3];
  }
  std::string una_vez;
  for (int cuenta : orden) una_vez += ultima[static_cast<std::size_t>(cuenta)] + "\r\n";
  ASSERT_LT(orden.size(), 10000u);  // some accounts have no line: their levels are derived

  auto leer = [&](const std::string& contenido) {
    colAplicacion->Remove(claves::kTablaValores);
    pgc = Registrar<ClsTablaPartidas>(claves::kTablaValores);
    pgc->strNombre = claves::kTablaValores;
    EscribirFichero(dir / "saldos.txt", contenido);
    Parametros(dir / "saldos.txt", "");
    std::string error;
    EXPECT_TRUE(booCargarFicheroEntrada(pruebas::EjecucionRegistrada(), error)) << error;
    std::vector<std::string> valores;
    for (std::int32_t c = 0; c < 10000; ++c) valores.push_back(pgc->strValor(c));
    return std::make_pair(valores, pgc->ListCount());
  };
  const auto [valores_repetido, entradas_repetido] = leer(repetido);
  const auto [valores_una_vez, entradas_una_vez] = leer(una_vez);
  EXPECT_EQ(entradas_repetido, entradas_una_vez);
  EXPECT_GT(entradas_una_vez, static_cast<long>(orden.size()));  // with derived levels
  for (std::int32_t c = 0; c < 10000; ++c) {
    ASSERT_EQ(valores_repetido[static_cast<std::size_t>(c)],
              valores_una_vez[static_cast<std::size_t>(c)])
        << c;
  }
}

TEST_F(Conversion, ALineThatIsRefusedStopsTheReadingWithItsReason) {
  const std::string cuenta31 = TextoDe("31", "F_PGC") + " ";
  const std::string importe32 = TextoDe("32", "F_PGC") + " ";
  const std::string fuera42 = TextoDe("42", "F_PGC") + " ";
  const std::string linea33 = "\r\n" + TextoDe("33", "F_PGC") + " ";
  // A balance line that runs on into NUL bytes (a file padded after its
  // last line) is quoted only as far as it is held.
  const std::string con_nulos = "KX7RT4300+000000000123450" + std::string(100000, '\0');
  struct Caso {
    std::string linea;
    std::string razon;
  } casos[] = {
      {"KX7RT43a0+000000000123450", cuenta31 + "43A0" + linea33 + "KX7RT43A0+000000000123450"},
      {"  KX7RT129-000000000030000 ", cuenta31 + "129-" + linea33 + "KX7RT129-000000000030000"},
      {"KX7RT4300+1234.50", importe32 + "4300" + linea33 + "KX7RT4300+1234.50"},
      {"KX7RT4300+00012\x01\xfe", importe32 + "4300" + linea33 + "KX7RT4300+00012\x01\xfe"},
      // An empty field: the runtime's text, then the field and the line.
      {"KX7RT4300",
       "No coinciden los tipos\r\nImporte no válido en el saldo de la cuenta: 4300\r\nLínea: "
       "KX7RT4300"},
      {"KX7RT4300-",
       "No coinciden los tipos\r\nImporte no válido en el saldo de la cuenta: 4300\r\nLínea: "
       "KX7RT4300-"},
      {"KX7RT    +000000000000100",
       "No coinciden los tipos\r\nNúmero de cuenta no válido: \r\nLínea: KX7RT    "
       "+000000000000100"},
      {"KX7RT4300+123456789012345678901234567890",
       fuera42 + "4300" + linea33 + "KX7RT4300+123456789012345678901234567890"},
      // One cent beyond the amount type.
      {"KX7RT4300+92233720368547759", fuera42 + "4300" + linea33 + "KX7RT4300+92233720368547759"},
      {con_nulos, importe32 + "4300" + linea33 + con_nulos.substr(0, 4096) + "..."},
      {"KX7RT43A0" + con_nulos,
       cuenta31 + "43A0" + linea33 + "KX7RT43A0" + con_nulos.substr(0, 4096 - 9) + "..."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linea.substr(0, 40));
    EscribirFichero(dir / "saldos.txt",
                    "KX7RT0001+000000000000100\r\n" + c.linea + "\r\nKX7RT0002+1\r\n");
    Parametros(dir / "saldos.txt", "");
    std::filesystem::remove(dir / "entrada.bak");
    pgc->strValor(2, "");

    std::string error;
    EXPECT_FALSE(booCargarFicheroEntrada(pruebas::EjecucionRegistrada(), error));
    EXPECT_EQ(error, c.razon);
    EXPECT_EQ(pgc->strValor(1), "1,00");  // the lines before stay stored
    EXPECT_EQ(pgc->strValor(2), "");      // the lines after are not read
    EXPECT_TRUE(Existe(dir / "entrada.bak"));
  }
}

// ---------------------------------------------------------------------------
// The result writer.

TEST(LineaResultado, ItemSignAndCentsInTheirColumns) {
  auto I = [](const char* texto) { return Importe::DesdeTexto(texto, kSeparadoresEspanoles); };
  struct {
    std::int32_t partida;
    Importe valor;
    const char* linea;
  } casos[] = {
      {100, I("1250,50"), "KX7RT0100+00000000125050\r\n"},
      {5, I("-1749,50"), "KX7RT0005-00000000174950\r\n"},
      {12, I("0"), "KX7RT0012+00000000000000\r\n"},
      {7, I("333,3333"), "KX7RT0007+00000000033333\r\n"},
      {7, I("0,005"), "KX7RT0007+00000000000001\r\n"},
      {7, I("-0,005"), "KX7RT0007-00000000000001\r\n"},
      {7, I("-0,004"), "KX7RT0007-00000000000000\r\n"},  // the sign is decided before rounding
      {0, I("999.999.999.999,99"), "KX7RT0000+99999999999999\r\n"},
      {9999, I("-999.999.999.999,99"), "KX7RT9999-99999999999999\r\n"},
  };
  for (const auto& c : casos) EXPECT_EQ(strLineaResultado(c.partida, c.valor), c.linea);
}

TEST(LineaResultado, WhatDoesNotFitTheColumnsIsRefusedNamingTheItem) {
  auto I = [](const char* texto) { return Importe::DesdeTexto(texto, kSeparadoresEspanoles); };
  const std::string importe = " no cabe en los 14 dígitos de céntimos del fichero de resultado";
  const std::string partida = " no cabe en las 4 cifras de partida del fichero de resultado";
  struct {
    std::int32_t partida;
    Importe valor;
    std::string razon;
  } casos[] = {
      {1100, I("1.000.000.000.000"), "El importe de la partida 1100 (1000000000000.00)" + importe},
      {1100, Importe::DeDiezmilesimas(INT64_MIN),
       "El importe de la partida 1100 (-922337203685477.58)" + importe},
      {12345, I("1"), "La partida 12345" + partida},
      {-1, I("1"), "La partida -1" + partida},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.partida);
    pruebas::EsperarFallo([&] { strLineaResultado(c.partida, c.valor); }, 6, c.razon);
  }
}

TEST_F(Conversion, OneLinePerItemOfTheModelInItemOrder) {
  pgc->strValor(4300, "1.234,50");
  pgc->strValor(129, "-300,00");
  BaseEscritura({{200, 30, "4300+129"},
                 {201, 15, "4300"},
                 {200, 10, "4300"},
                 {200, 7, ""},             // an empty formula is worth 0
                 {200, 20, "5555-129"}});  // 5555 is not in the balance file: 0
  Parametros(dir / "saldos.txt", dir / "resultado.txt");

  std::string error = "anterior";
  EXPECT_TRUE(booGenerarFicheroSalida(pruebas::EjecucionRegistrada(), error));
  EXPECT_EQ(error, "");
  const std::string esperado =
      "KX7RT0007+00000000000000\r\n"
      "KX7RT0010+00000000123450\r\n"
      "KX7RT0020+00000000030000\r\n"
      "KX7RT0030+00000000093450\r\n";
  EXPECT_EQ(LeerFichero(dir / "resultado.txt"), esperado);
  EXPECT_EQ(Obtenido(), dir / "resultado.txt");
  EXPECT_EQ(LeerFichero(dir / "salida.bak"), esperado);
  EXPECT_TRUE(ui.guion.cajas.empty());
}

// A result that breaks an identity of the model is still the result: the run
// succeeds, the file is whole and named in FicheroObtenido, and one warning
// names every identity broken with its items and amounts, in the run's
// language. Identities that cannot be read are said so, and the run still
// succeeds.
TEST_F(Conversion, AResultThatBreaksAnIdentityIsWrittenWholeWithAWarning) {
  pgc->strValor(4300, "1.234,50");
  pgc->strValor(129, "-300,00");
  const std::vector<Partida> partidas = {
      {200, 10, "4300"}, {200, 20, "129"}, {200, 30, "4300+129"}};
  struct Caso {
    const char* filas;
    std::string aviso;  // "" for no box
  } casos[] = {
      {"INSERT INTO IDENTIDAD VALUES (200, 1, 'Total', 'Guztira', '30', '10+20');"
       "INSERT INTO IDENTIDAD VALUES (200, 2, 'Activo igual a pasivo', 'Aktiboa eta pasiboa', "
       "'10', '20');"
       "INSERT INTO IDENTIDAD VALUES (200, 3, 'Inversa', 'Alderantzizkoa', '-20', '10-30');",
       TextoDe("37", "F_PGC") + "\nActivo igual a pasivo\n  10 = 1.234,50\n  20 = -300,00"},
      {"", ""},
      {"INSERT INTO IDENTIDAD VALUES (200, 1, 'Total', 'Guztira', '30', 'x');",
       TextoDe("38", "F_PGC") + "\nIDENTIDAD 200/1: 'x' no es una suma de partidas"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.filas);
    if (&c != &casos[0]) colAplicacion->Remove(claves::kBaseEscritura);
    std::filesystem::remove(dir / "escritura.db");
    BaseEscritura(partidas, false, c.filas);
    Parametros(dir / "saldos.txt", dir / "resultado.txt");
    ui.guion.cajas.clear();
    std::string error = "anterior";
    EXPECT_TRUE(booGenerarFicheroSalida(pruebas::EjecucionRegistrada(), error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(LeerFichero(dir / "resultado.txt"),
              "KX7RT0010+00000000123450\r\n"
              "KX7RT0020-00000000030000\r\n"
              "KX7RT0030+00000000093450\r\n");
    EXPECT_EQ(Obtenido(), dir / "resultado.txt");
    if (c.aviso.empty()) {
      EXPECT_TRUE(ui.guion.cajas.empty());
      continue;
    }
    ASSERT_EQ(ui.guion.cajas.size(), 1u);
    EXPECT_EQ(ui.guion.cajas[0].titulo, "Zelveria");
    EXPECT_EQ(ui.guion.cajas[0].icono, ui::Icono::Advertencia);
    EXPECT_EQ(ui.guion.cajas[0].texto.substr(0, c.aviso.size()), c.aviso);
  }
}

// The result is on the disk, under its name, before the parameter file that
// names it is: its content synced before its rename, and its folder synced
// before FicheroObtenido is published, wherever it lies. The backup copy is
// synced before its rename too.
TEST_F(Conversion, TheResultIsDurableBeforeFicheroObtenidoNamesIt) {
  struct Caso {
    const char* carpeta;  // of the result, within the test's folder
    std::vector<std::string> pasos;
  };
  const std::string d = dir.ruta();
  const std::vector<std::string> publicar = {
      "sync " + d + "/parametros.ini", "renombrar " + d + "/parametros.ini", "sync-carpeta " + d,
      "sync " + d + "/salida.bak", "renombrar " + d + "/salida.bak"};
  auto pasos = [&](const std::string& carpeta) {
    std::vector<std::string> p = {"sync " + carpeta + "/resultado.txt",
                                  "renombrar " + carpeta + "/resultado.txt",
                                  "sync-carpeta " + carpeta};
    p.insert(p.end(), publicar.begin(), publicar.end());
    return p;
  };
  const Caso casos[] = {{"", pasos(d)}, {"/otra", pasos(d + "/otra")}};
  BaseEscritura({{200, 1, "1V"}});
  for (const Caso& caso : casos) {
    std::filesystem::create_directories(d + caso.carpeta);
    const std::string resultado = d + caso.carpeta + "/resultado.txt";
    Parametros(dir / "saldos.txt", resultado);
    std::vector<std::string> pasos;
    {
      pruebas::SistemaDePrueba sistema;
      std::string error;
      EXPECT_TRUE(booGenerarFicheroSalida(pruebas::EjecucionRegistrada(), error)) << error;
      pasos = sistema.Pasos({"sync", "renombrar", "sync-carpeta"});
    }
    EXPECT_EQ(pasos, caso.pasos) << "result in '" << caso.carpeta << "'";
    EXPECT_EQ(Obtenido(), resultado);
  }
}

TEST_F(Conversion, WithoutAResultFileTheLinesGoToANewTemporaryFile) {
  TemporalesEn temporales(dir.ruta());
  BaseEscritura({{200, 1, "1V"}});
  Parametros(dir / "saldos.txt", "   ");

  std::string error;
  EXPECT_TRUE(booGenerarFicheroSalida(pruebas::EjecucionRegistrada(), error)) << error;
  std::string obtenido = Obtenido();
  EXPECT_EQ(obtenido.rfind(dir / "ZLV", 0), 0u) << obtenido;
  EXPECT_EQ(obtenido.size(), (dir / "ZLV0000.TMP").size());
  EXPECT_EQ(LeerFichero(obtenido), "KX7RT0001+00000000000100\r\n");
}

TEST_F(Conversion, AQueryThatFailsLeavesTheResultAsItWasAndUncopied) {
  BaseEscritura({}, /*sin_tabla=*/true);
  EscribirFichero(dir / "resultado.txt", "anterior\r\n");
  Parametros(dir / "saldos.txt", dir / "resultado.txt");

  std::string error;
  EXPECT_FALSE(booGenerarFicheroSalida(pruebas::EjecucionRegistrada(), error));
  // The failure is said once, in the reason, with the database's own words.
  EXPECT_EQ(error, "Error al realizar la consulta '" + ConsultaPartidasModelo(Modelo::Ordinario) +
                       "': no se han podido leer las partidas del modelo 200 de la base de datos "
                       "de escritura\r\nno existe la tabla CORRESPONDENCIA");
  EXPECT_EQ(LeerFichero(dir / "resultado.txt"), "anterior\r\n");
  EXPECT_EQ(Obtenido(), "");
  EXPECT_FALSE(Existe(dir / "salida.bak"));
  EXPECT_EQ(NoVisibles(dir.ruta()), "");
  EXPECT_TRUE(ui.guion.cajas.empty());  // no box of the database layer's own
}

TEST_F(Conversion, AParameterFileThatCannotTakeTheResultPathIsAFailedRun) {
  // The caller learns the result only from FicheroObtenido: a run that
  // cannot record it has not succeeded.
  TemporalesEn temporales(dir.ruta());
  BaseEscritura({{200, 1, "1V"}});
  parametros->strFichero = dir / "no_existe/parametros.ini";  // reads nothing, takes nothing

  const std::string p = dir / "no_existe/parametros.ini";
  const struct {
    Idioma idioma;
    std::string razon;
  } casos[] = {
      {Idioma::Castellano,
       "No se ha podido escribir FicheroObtenido en el fichero de parámetros '" + p +
           "': No se ha encontrado el archivo"},
      {Idioma::Euskera, "Ezin izan da FicheroObtenido idatzi parametro-fitxategi honetan: '" + p +
                            "': Ez da fitxategia aurkitu"},
  };
  for (const auto& c : casos) {
    FijarIdiomaAplicacion(c.idioma);
    std::string error;
    ui.guion.cajas.clear();
    EXPECT_FALSE(booGenerarFicheroSalida(pruebas::EjecucionRegistrada(), error));
    EXPECT_EQ(error, c.razon);
    EXPECT_TRUE(ui.guion.cajas.empty());  // said once, by the caller, in the reason
    // The result named nowhere goes: no ZLV file and no copy stay behind.
    EXPECT_FALSE(Existe(dir / "salida.bak"));
    for (const auto& e : std::filesystem::directory_iterator(dir.ruta())) {
      EXPECT_NE(e.path().filename().string().rfind("ZLV", 0), 0u) << e.path();
    }
    EXPECT_EQ(NoVisibles(dir.ruta()), "");
  }
  FijarIdiomaAplicacion(std::nullopt);
}

TEST_F(Conversion, ALongResultPathIsReadWholeNeverCut) {
  BaseEscritura({{200, 1, "1V"}});
  const std::string carpeta = dir / std::string(120, 'c');
  std::filesystem::create_directory(carpeta);
  const std::string largo = carpeta + "/" + std::string(150, 'r');
  ASSERT_GT(largo.size(), 265u);
  Parametros(dir / "saldos.txt", largo);

  std::string error;
  EXPECT_TRUE(booGenerarFicheroSalida(pruebas::EjecucionRegistrada(), error)) << error;
  EXPECT_EQ(LeerFichero(largo), "KX7RT0001+00000000000100\r\n");
  EXPECT_NE(LeerFichero(parametros->strFichero).find("FicheroObtenido=" + largo + "\r\n"),
            std::string::npos);
  // Nothing under the first 255 characters of it.
  EXPECT_FALSE(Existe(largo.substr(0, 255)));
}

TEST_F(Conversion, AnAmountBeyondFourteenDigitsOfCentsFailsNamingItsItem) {
  pgc->strValor(4300, "92.233.720.368.547,75");
  BaseEscritura({{200, 1000, "1V"}, {200, 1100, "4300"}, {200, 1200, "2V"}});
  EscribirFichero(dir / "resultado.txt", "anterior\r\n");
  Parametros(dir / "saldos.txt", dir / "resultado.txt");

  std::string error;
  EXPECT_FALSE(booGenerarFicheroSalida(pruebas::EjecucionRegistrada(), error));
  EXPECT_EQ(error,
            "El importe de la partida 1100 (92.233.720.368.547,75) no cabe en los 14 dígitos de "
            "céntimos del fichero de resultado");
  EXPECT_EQ(LeerFichero(dir / "resultado.txt"), "anterior\r\n");
  EXPECT_EQ(Obtenido(), "");
  EXPECT_FALSE(Existe(dir / "salida.bak"));
  EXPECT_EQ(NoVisibles(dir.ruta()), "");
}

}  // namespace
}  // namespace tarvo
