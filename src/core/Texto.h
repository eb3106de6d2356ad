// The program's one toolbox of text helpers: blanks trimmed, ASCII letters
// upper-cased, names compared without regard to letter case. Every key,
// field name, section name and path token of the program goes through these;
// letters beyond ASCII (accents, the Basque letters in UTF-8) are left as
// they are, as the files and databases the program shares hold them.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// The blanks a value read from a file or a database is trimmed of: spaces.
// The profile files also count tabs as blanks (kBlancosPerfil).
inline constexpr std::string_view kBlancos = " ";
inline constexpr std::string_view kBlancosPerfil = " \t";

// The text without the `blancos` around it; a view into `texto`. Inline: the
// balance reader trims every field of every line with it.
inline std::string_view Recortado(std::string_view texto, std::string_view blancos = kBlancos) {
  auto blanco = [blancos](char c) {
    return blancos.size() == 1 ? c == blancos[0] : blancos.find(c) != std::string_view::npos;
  };
  std::size_t inicio = 0;
  std::size_t fin = texto.size();
  while (inicio < fin && blanco(texto[inicio])) ++inicio;
  while (fin > inicio && blanco(texto[fin - 1])) --fin;
  return texto.substr(inicio, fin - inicio);
}
// The same, as a text of its own.
inline std::string Recortar(std::string_view texto, std::string_view blancos = kBlancos) {
  return std::string(Recortado(texto, blancos));
}

// The letter upper-cased when it is an ASCII letter; anything else as it is.
// Without a branch, so that a loop over a text runs several characters at a
// time (the formula engine upper-cases every formula it compiles).
constexpr char MayusculaAscii(char c) {
  const bool minuscula = static_cast<unsigned char>(c - 'a') < 26;
  return static_cast<char>(c - (minuscula ? 'a' - 'A' : 0));
}
// Every ASCII letter of the text upper-cased, in place or as a copy.
void PonerMayusculasAscii(std::string& texto);
std::string MayusculasAscii(std::string_view texto);

// True when both texts are equal once their ASCII letters are upper-cased.
bool IgualesSinMayusculas(std::string_view a, std::string_view b);

// True when the text is well-formed UTF-8 (ASCII alone is).
bool EsUtf8(std::string_view texto);

// The text as it may be shown on a terminal: every control character but
// the line break and the tab (C0, DEL, the C1 controls in UTF-8) and every
// byte that is not part of well-formed UTF-8 becomes a visible escape
// ("\x1B", "\u009B"), so that a text from a file or a database cannot move
// the cursor, retitle the window or clear the screen of whoever reads it.
std::string VisibleEnTerminal(std::string_view texto);

}  // namespace tarvo
