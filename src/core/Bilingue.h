// The program's own texts in its two languages: the reasons a run is refused,
// the system's error descriptions, the usage and help of the programs. The
// texts of the screens and of the conversion come from the message table
// instead (messages/clsGesMSG.h).
//
// A text is given in the run's language once the parameter file has set it;
// before that (the help, a command line that is refused, a parameter file
// that cannot be read), in the language of the user's locale.
#pragma once

#include <string>

#include "core/Idioma.h"

namespace tarvo {

struct Bilingue {
  const char* cas;  // Castilian
  const char* eus;  // Basque
};

// The language of the user's locale for messages: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty; Basque when it begins with
// "eu", Castilian for anything else or nothing.
Idioma IdiomaDelEntorno();

// The run's language when set, else the locale's.
Idioma IdiomaDeLosTextos();

std::string Traducir(const Bilingue& texto);
std::string Traducir(const Bilingue& texto, Idioma idioma);

}  // namespace tarvo
