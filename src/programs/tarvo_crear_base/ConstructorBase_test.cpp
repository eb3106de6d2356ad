/*
 * Tests the splitting of SQL text and the building of a database from files. The PartirSql tests
 * compare statement texts, starting lines and the leftover. The ConstruirBase tests write small
 * SQL files to a temporary directory, build there, and then query the result or compare the whole
 * error report and check that no database remains.
 */
#include "programs/tarvo_crear_base/ConstructorBase.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/Pruebas.h"
#include "testing/PruebasBase.h"

namespace tarvo::herramientas {
namespace {

using pruebas::DirectorioTemporal;
using pruebas::EscribirFichero;
using pruebas::Existe;

// Flattens a result to one string for comparison: each value is followed by "|", a null reads
// "NULL", and rows run on without a separator.
std::string Consultar(const std::string& ruta, const char* sql) {
  std::string r;
  for (const auto& fila : pruebas::ConsultarSql(ruta, sql)) {
    for (const auto& valor : fila) r += valor.value_or("NULL") + "|";
  }
  return r;
}

TEST(PartirSql, SemicolonsInsideTextsAndCommentsDoNotEndAStatement) {
  std::string resto;
  int linea = 0;
  auto s = Partir(
      "-- cabecera; con punto y coma\n"
      "CREATE TABLE T (A TEXT);\n"
      "\n"
      "INSERT INTO T VALUES ('a;b -- c');  /* nota; */\n"
      "INSERT INTO T\n"
      "  VALUES ('O''Brien');\n"
      "-- fin\n",
      resto, linea);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].texto, "CREATE TABLE T (A TEXT);");
  EXPECT_EQ(s[0].linea, 2);
  EXPECT_EQ(s[1].texto, "INSERT INTO T VALUES ('a;b -- c');");
  EXPECT_EQ(s[1].linea, 4);
  EXPECT_EQ(s[2].texto, "INSERT INTO T\n  VALUES ('O''Brien');");
  EXPECT_EQ(s[2].linea, 5);
  // The closing comment does not count as leftover text.
  EXPECT_EQ(resto, "");
}

TEST(PartirSql, UnterminatedStatementIsLeftOver) {
  std::string resto;
  int linea = 0;
  auto s = Partir("SELECT 1;\n\nINSERT INTO T VALUES (1)\n", resto, linea);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(resto, "INSERT INTO T VALUES (1)\n");
  EXPECT_EQ(linea, 3);
}

TEST(ConstruirBase, RunsTheFilesInOrderAndKeepsTexts) {
  DirectorioTemporal dir;
  EscribirFichero(dir / "00.sql", "CREATE TABLE T (N INTEGER PRIMARY KEY, A TEXT);\n");
  EscribirFichero(dir / "10.sql",
                  "INSERT INTO T (A) VALUES ('x; DROP TABLE T; --');\n"
                  "INSERT INTO T (A) VALUES ('O''Brien');\n");
  std::string error;
  ASSERT_TRUE(ConstruirBase(dir / "b.db", {dir / "00.sql", dir / "10.sql"}, error)) << error;
  // N is not given in the inserts, so SQLite numbers the rows 1 and 2 in the order they ran.
  EXPECT_EQ(Consultar(dir / "b.db", "SELECT N, A FROM T ORDER BY N"),
            "1|x; DROP TABLE T; --|2|O'Brien|");
  EXPECT_FALSE(Existe(dir / "b.db.tmp"));
}

TEST(ConstruirBase, AFailingRowNamesFileLineAndStatementAndLeavesNoDatabase) {
  struct Caso {
    const char* nombre;
    const char* datos;
    // The report without its directory, which is put in front when comparing. In the malformed row
    // the open quote swallows the semicolon, so the text is reported as unterminated with its
    // final newline.
    const char* error;
  } casos[] = {
      {"duplicate key", "INSERT INTO T VALUES (1, 'a');\n\nINSERT INTO T VALUES (1, 'b');\n",
       "10.sql:3: UNIQUE constraint failed: T.N\n    INSERT INTO T VALUES (1, 'b');"},
      {"malformed row", "INSERT INTO T VALUES (2, 'a);\n",
       "10.sql:1: instrucción sin terminar (falta ';')\n    INSERT INTO T VALUES (2, 'a);\n"},
      {"unknown column", "-- x\nINSERT INTO T (N, B) VALUES (3, 'c');\n",
       "10.sql:2: table T has no column named B\n    INSERT INTO T (N, B) VALUES (3, 'c');"},
  };
  for (const auto& c : casos) {
    // A new directory for each case, so no file of one case can affect the next.
    DirectorioTemporal dir;
    EscribirFichero(dir / "00.sql", "CREATE TABLE T (N INTEGER PRIMARY KEY, A TEXT);\n");
    EscribirFichero(dir / "10.sql", c.datos);
    // A database from an earlier build must not survive a failed one.
    EscribirFichero(dir / "b.db", "vieja");
    std::string error;
    EXPECT_FALSE(ConstruirBase(dir / "b.db", {dir / "00.sql", dir / "10.sql"}, error)) << c.nombre;
    EXPECT_EQ(error, dir / c.error) << c.nombre;
    EXPECT_FALSE(Existe(dir / "b.db")) << c.nombre;
    EXPECT_FALSE(Existe(dir / "b.db.tmp")) << c.nombre;
  }
}

TEST(ConstruirBase, MissingFileFails) {
  DirectorioTemporal dir;
  std::string error;
  EXPECT_FALSE(ConstruirBase(dir / "b.db", {dir / "no.sql"}, error));
  // The report has no line number, since no statement was reached.
  EXPECT_EQ(error, dir / "no.sql: no se puede leer el fichero");
  EXPECT_FALSE(Existe(dir / "b.db"));
}

}  // namespace
}  // namespace tarvo::herramientas
