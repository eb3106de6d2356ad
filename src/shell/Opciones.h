// The command lines of the three programs. What they share: -h/--help and
// --version answered on standard output (in the language of the user's
// locale) without creating, reading or writing any file, `--` ending the
// options, and an unknown option refused as a usage error.
//
// For tarvo the words after the options are the parameter file's path, joined
// by one blank, as the command line always was; a word that starts with "-" is
// a path only when the command line names a file that exists, so `tarvo -x`
// creates no parameter file named "-x" (`tarvo -- -x` does, as a path).
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bilingue.h"

namespace tarvo {

// tarvo's usage line, ended by a line break.
std::string LineaUso();

// The version text of `programa`: its name and TARVO's version, then the
// copyright and licence line.
std::string TextoVersion(std::string_view programa);

// Writes `texto` to `f` and flushes it; false when it was not written whole.
bool EscribirTodo(std::FILE* f, const std::string& texto);

// -h or --help; --version (and -V for tarvo).
bool EsAyuda(std::string_view palabra);
bool EsVersion(std::string_view palabra);
// An option: a word that starts with "-".
bool EsOpcion(std::string_view palabra);

// "programa: opción no reconocida: 'x'" in the run's language, with a line break.
std::string OpcionDesconocida(std::string_view programa, std::string_view opcion);

// For tarvo: the exit status when the command line was answered here (0 for
// the help or version, 1 for a usage error, with the usage on `errores`);
// nothing when it is a run, whose command line is then in `linea_comandos`.
std::optional<int> AtenderOpciones(int argc, const char* const* argv, std::FILE* salida,
                                   std::FILE* errores, std::string& linea_comandos);

}  // namespace tarvo
