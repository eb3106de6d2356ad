// Chooses the interface of a run: the Qt module when a display is there
// (DISPLAY or WAYLAND_DISPLAY not empty) and can be opened, the console
// otherwise. The module is loaded with dlopen from the program's directory,
// so a run without a display never maps a Qt library. The batch program
// carries its own copy of the C++ runtime and never loads the module (two
// runtimes must not share a process): with a display it hands the whole run
// to the windows program beside it, which loads the module.
#pragma once

#include <memory>
#include <string>

#include "ui/Interfaz.h"

namespace tarvo::ui {

// The name of the Qt module file, looked for beside the program.
inline constexpr const char* kModuloQt = "libtarvo_qt.so";
// The windows program, beside the batch program: the same program over the
// shared C++ runtime, the one the Qt module is built against.
inline constexpr const char* kProgramaVentanas = "tarvo-ventanas";

// How a display is served: the Qt module loaded into this process, or the
// run handed over (exec) to the windows program.
enum class Ventanas { Modulo, Programa };

// Owns the interface it installs; uninstalls it when destroyed.
class CargadorInterfaz {
 public:
  CargadorInterfaz() = default;
  CargadorInterfaz(const CargadorInterfaz&) = delete;
  CargadorInterfaz& operator=(const CargadorInterfaz&) = delete;
  ~CargadorInterfaz();

  // Installs the Qt interface when a display is there, can be opened (tried
  // first in a child process, as Qt ends the process that fails to open it)
  // and the module loads, else the console one. When the display is there but
  // cannot be used, `aviso` says why (the console serves instead).
  // With Ventanas::Programa and a display, this process is replaced at once
  // by the windows program with the same arguments (same pid, descriptors,
  // environment); it only returns when that program cannot be started, with
  // `aviso` saying why, and the console serves.
  void Cargar(int argc, char** argv, std::string& aviso, Ventanas ventanas = Ventanas::Modulo);
  bool EsQt() const { return es_qt_; }

 private:
  std::unique_ptr<Interfaz> propia_;
  bool es_qt_ = false;
};

}  // namespace tarvo::ui
