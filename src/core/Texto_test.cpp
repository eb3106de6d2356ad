#include "core/Texto.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(Texto, TrimsOnlyTheBlanksItIsGiven) {
  EXPECT_EQ(Recortar("  a b  "), "a b");
  EXPECT_EQ(Recortar("   "), "");
  EXPECT_EQ(Recortar("\ta "), "\ta");
  EXPECT_EQ(Recortado(" \t k = v\t ", kBlancosPerfil), "k = v");
  EXPECT_EQ(Recortado("", kBlancosPerfil), "");
}

TEST(Texto, UpperCasesAndComparesAsciiLettersOnly) {
  EXPECT_EQ(MayusculasAscii("fichero_Entrada-9 añoñ"), "FICHERO_ENTRADA-9 AñOñ");
  std::string t = "kx7rt";
  PonerMayusculasAscii(t);
  EXPECT_EQ(t, "KX7RT");
  EXPECT_TRUE(IgualesSinMayusculas("Parametros", "PARAMETROS"));
  EXPECT_FALSE(IgualesSinMayusculas("año", "AÑO"));  // not an ASCII letter
  EXPECT_FALSE(IgualesSinMayusculas("PARAMETRO", "PARAMETROS"));
}

TEST(Texto, ControlCharactersAndBrokenUtf8BecomeVisibleEscapesForATerminal) {
  const struct {
    std::string texto;
    std::string visible;
  } casos[] = {
      {"Caja\x1B]0;titulo\x07\x1B[2J", "Caja\\x1B]0;titulo\\x07\\x1B[2J"},
      {std::string("a\0b\rc\x7F", 6), "a\\x00b\\x0Dc\\x7F"},
      {"l\xC3\xADnea\tcon\nsaltos \xE2\x82\xAC \xF0\x9F\x98\x80",
       "l\xC3\xADnea\tcon\nsaltos \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"csi \xC2\x9B"
       "2J nbsp \xC2\xA0",
       "csi \\u009B2J nbsp \xC2\xA0"},  // C1 in UTF-8
      {"latin1 \xE9 \x9B cortado \xE2\x82", "latin1 \\xE9 \\x9B cortado \\xE2\\x82"},
  };
  for (const auto& c : casos) EXPECT_EQ(VisibleEnTerminal(c.texto), c.visible) << c.texto;
}

}  // namespace
}  // namespace tarvo
