// What the command lines of the three programs share: -h/--help and
// -V/--version answered on standard output without touching any file, the
// version text with the copyright and licence line, a usage error said in one
// line that points to the help, and a report that did not reach standard
// output said as a failure. The texts are in the run's language
// (core/Bilingue.h: the locale's before a parameter file has said it).
//
// tarvo-util and tarvo-lista-pdf read their options with LeerLinea (getopt_long):
// options may come before, between or after the operands, a long option may
// be shortened while no other starts the same way (--pru for --prueba), and
// `--` ends the options. tarvo keeps its own rule (shell/Opciones.h): its
// whole command line is the parameter file's path.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvo {

// The version text of `programa`: its name and TARVO's version, then the
// copyright and licence line.
std::string TextoVersion(std::string_view programa);

// Writes `texto` to `f` and flushes it; false when it was not written whole.
bool EscribirTodo(std::FILE* f, const std::string& texto);

// -h or --help; -V or --version (tarvo's own reading, shell/Opciones.h).
bool EsAyuda(std::string_view palabra);
bool EsVersion(std::string_view palabra);
// An option: a word that starts with "-".
bool EsOpcion(std::string_view palabra);

// "opción no reconocida: '-x'".
std::string OpcionDesconocida(std::string_view opcion);

// One option a program or a subcommand takes besides -h/--help and
// -V/--version: its long name (without "--"), its letter ('\0' for none) and
// whether it takes a value (--nombre=VALOR or --nombre VALOR).
struct Opcion {
  const char* larga;
  char corta = '\0';
  bool valor = false;
};

// A command line as read: the operands in their order, the options given
// (long name and value, in their order), and the reason of a usage error.
struct LineaLeida {
  std::vector<std::string> operandos;
  std::vector<std::pair<std::string, std::string>> opciones;
  bool ayuda = false;
  bool version = false;
  std::string error;  // empty when the options were all right

  bool Tiene(std::string_view larga) const;
  std::optional<std::string> Valor(std::string_view larga) const;  // the last one given
};

// Reads argv[1..argc) against -h/--help, -V/--version and `opciones`.
LineaLeida LeerLinea(const std::vector<std::string>& argumentos, std::span<const Opcion> opciones);

// The one line of a usage error: "programa: motivo; más información:
// AYUDA", AYUDA being how to ask for the help that applies ("tarvo-util
// revisar --help").
std::string LineaErrorDeUso(std::string_view programa, const std::string& motivo,
                            std::string_view ayuda);

// Reasons of a usage error that name what is missing or left over.
std::string FaltaFicheroParametros();
std::string SobraArgumento(const std::string& argumento);

// Standard output for the reports. PrepararSalida, first thing in main:
// SIGPIPE is ignored, so that a reader that went away is a write error the
// program says rather than a silent death, and a standard stream that is
// closed gets /dev/null, so that no file the program opens takes its number
// (a report written into a database); a closed standard output is still a
// write error for EscribirSalida.
void PrepararSalida();
// Writes to standard output; false (and the error kept) when it failed.
bool EscribirSalida(const std::string& texto);
// After flushing: the errno of the first write to standard output that
// failed, none when all reached it.
std::optional<int> ErrorDeSalida();
// "programa: no se ha podido escribir en la salida estándar: DESCRIPCIÓN".
std::string LineaErrorDeSalida(std::string_view programa, int error_numero);

// The help's paragraphs wrapped within 80 columns: the first line (the
// usage) and every line that starts with a blank stay as they are; the other
// lines are joined into paragraphs (an empty line ends one) and broken
// between words.
std::string AjustarAyuda(const std::string& texto);

// Columns a line takes (UTF-8 characters).
std::size_t Columnas(std::string_view linea);

}  // namespace tarvo
