// What the command lines of the three programs share: -h/--help and
// --version answered on standard output without touching any file, `--`
// ending the options, an unknown option refused as a usage error, and the
// version text with the copyright and licence line. The texts are in the
// run's language (core/Bilingue.h: the locale's before a parameter file has
// said it).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tarvo {

// The version text of `programa`: its name and TARVO's version, then the
// copyright and licence line.
std::string TextoVersion(std::string_view programa);

// Writes `texto` to `f` and flushes it; false when it was not written whole.
bool EscribirTodo(std::FILE* f, const std::string& texto);

// -h or --help; --version.
bool EsAyuda(std::string_view palabra);
bool EsVersion(std::string_view palabra);
// An option: a word that starts with "-".
bool EsOpcion(std::string_view palabra);

// "programa: opción no reconocida: 'x'" with a line break.
std::string OpcionDesconocida(std::string_view programa, std::string_view opcion);

}  // namespace tarvo
