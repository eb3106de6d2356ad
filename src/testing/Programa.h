// Running a program from a test as a caller would: its arguments as given
// (no shell between), the text for its standard input, its environment and
// folder, and back its exit status and both output streams. Ejecutar runs
// it to its end; Lanzar starts it and hands back the running program, to
// read from, signal and wait for while the test does something else.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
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
  // The size no file the program writes may pass (RLIMIT_FSIZE), as a disk
  // that fills up at a chosen size: a write beyond it fails with EFBIG.
  std::optional<std::uint64_t> limite_fichero{};
  // With a limit, whether the program also gets SIGXFSZ with the default
  // action (it ends the program unless the program handles it), as any
  // process under such a limit does; without, the signal is ignored and only
  // the write fails.
  bool senal_del_limite = false;
  // For Lanzar: the input stays open after `entrada` until CerrarEntrada or
  // Esperar, for a program that waits on it.
  bool entrada_abierta = false;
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
  int senal = 0;        // the signal that ended it, if one did
  std::string salida;   // standard output
  std::string errores;  // standard error
};

// Runs the program to its end. A program that cannot be started ends with
// 127, as from a shell.
Resultado Ejecutar(const Orden& orden);

// A program started by Lanzar. Its input and both output streams are
// pipes to this object; what it writes waits in them until LeerLinea or
// Esperar takes it (a program that writes more than a pipe holds, 64 KiB,
// waits for that). One that is neither waited for nor ended when the object
// goes is killed (SIGKILL) and reaped, so a failed test leaves no process.
class ProgramaEnCurso {
 public:
  ProgramaEnCurso() = default;
  ProgramaEnCurso(ProgramaEnCurso&& otro) noexcept;
  ProgramaEnCurso& operator=(ProgramaEnCurso&& otro) noexcept;
  ~ProgramaEnCurso();

  // The process id; -1 when it could not be started at all (no pipe, no
  // fork: Esperar then gives -1). A program that exec cannot start ends
  // with 127.
  pid_t Pid() const { return pid_; }
  // The next line of standard output, with its line break; what is left
  // without one when the output ends; "" once it has ended. Waits for it:
  // the program's way of saying it is ready.
  std::string LeerLinea();
  // Closes standard input: a program reading it sees its end.
  void CerrarEntrada();
  // Sends `senal` to the program; false when it is no longer there to get it.
  bool Senal(int senal);
  // Waits for the program to end: its status, and what it wrote that
  // LeerLinea did not take.
  Resultado Esperar();

 private:
  friend ProgramaEnCurso Lanzar(const Orden& orden);
  // Writes the input and reads the output until a line is read (or, with
  // `hasta_el_fin`, until both outputs end).
  void Atender(bool hasta_el_fin);
  void Cerrar();

  pid_t pid_ = -1;
  int entrada_ = -1;
  int salida_ = -1;
  int errores_ = -1;
  std::string por_escribir_;
  std::size_t escrito_ = 0;
  bool cerrar_entrada_ = true;
  std::string leido_;
  std::string errores_leidos_;
};

// Starts the program without waiting for it. The input is written as the
// program takes it, and closed once written unless `entrada_abierta`.
ProgramaEnCurso Lanzar(const Orden& orden);

// The path of one of the programs built beside tarvo.
inline std::string ProgramaConstruido(const std::string& nombre) {
  return std::string(TARVO_TEST_BIN_DIR) + "/" + nombre;
}

}  // namespace tarvo::pruebas
