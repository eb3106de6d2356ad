// tarvo's command line (what the three programs share: core/LineaOrdenes.h).
// -h/--help and -V/--version are answered on standard output, in the
// language of the user's locale, without creating, reading or writing any
// file; `--` ends the options; an unknown option is a usage error. The words
// after the options are the parameter file's path, joined by one blank, as
// the command line always was; a word that starts with "-" is a path only
// when the command line names a file that exists, so `tarvo -x` creates no
// parameter file named "-x" (`tarvo -- -x` does, as a path).
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "core/Bilingue.h"
#include "core/LineaOrdenes.h"

namespace tarvo {

// tarvo's usage line, ended by a line break.
std::string LineaUso();

// For tarvo: the exit status when the command line was answered here (0 for
// the help or version, 1 for a usage error, said in one line on `errores`,
// and for a help that could not be written);
// nothing when it is a run, whose command line is then in `linea_comandos`.
std::optional<int> AtenderOpciones(int argc, const char* const* argv, std::FILE* salida,
                                   std::FILE* errores, std::string& linea_comandos);

}  // namespace tarvo
