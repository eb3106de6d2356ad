// Running a program from a test as a caller would: its arguments as given
// (no shell between), the text for its standard input, its environment and
// folder, and back its exit status and both output streams.
#pragma once

#include <sys/resource.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::pruebas {

struct Orden {
  // A path, or a name looked up in PATH.
  std::string programa{};
  std::vector<std::string> argumentos{};
  // Written to the program's standard input, which is then closed.
  std::string entrada{};
  // Set in the program's environment, over the test's own.
  std::vector<std::pair<std::string, std::string>> entorno{};
  // Taken out of the program's environment: by default no display, so no
  // program run by a test opens a window.
  std::vector<std::string> sin_entorno = {"DISPLAY", "WAYLAND_DISPLAY"};
  // The program's working folder; the test's own when empty.
  std::string carpeta{};
  // A limit on the size of the files the program writes (RLIMIT_FSIZE), with
  // SIGXFSZ at its default as a shell leaves it; none when 0.
  rlim_t limite_fichero = 0;
  // Standard output and standard error are each a terminal (a pseudo-
  // terminal in raw mode, so what is read back is what was written), not a
  // pipe.
  bool terminal = false;
  // Run in the started process just before the program replaces it (after
  // the fork: only system calls); false ends it with 127.
  std::function<bool()> en_el_hijo{};
};

struct Resultado {
  int estado = -1;      // the exit status; -1 when the program did not end by itself
  std::string salida;   // standard output
  std::string errores;  // standard error
};

// Runs the program to its end. A program that cannot be started ends with
// 127, as from a shell.
Resultado Ejecutar(const Orden& orden);

// The path of one of the programs built beside tarvo.
inline std::string ProgramaConstruido(const std::string& nombre) {
  return std::string(TARVO_TEST_BIN_DIR) + "/" + nombre;
}

}  // namespace tarvo::pruebas
