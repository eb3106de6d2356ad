// The start-up sequence of the program and its end.
#pragma once

#include <string>

#include "core/Ejecucion.h"

namespace tarvo {

namespace ui {
class Presentacion;
}

// The start-up's stages before the action, in their order, each skipped once
// one has failed: the registry, the parameter file (checked), the
// configuration file and the parameter file's backup, the read and the write
// database, the message server, the value table and the account master of the
// run's model. Progress texts go to `inicio`; failures are shown as the
// start-up shows them. True when every stage succeeded; the registry then
// stays filled for the caller, who releases it (LiberarAplicacion), and
// p_Ejecucion holds the run as the parameter and configuration files were
// read and checked.
// With p_booSoloLectura (the tools that only look) the start-up writes
// nothing: FicheroObtenido is left as it is, the parameter file is not backed
// up and the write database is opened read-only.
bool booPrepararAplicacion(const std::string& linea_comandos, ui::Presentacion& inicio,
                           Ejecucion& p_Ejecucion, bool p_booSoloLectura = false);

// Main: the start-up stages, the conversion or the configuration window, and
// the end of the run. `linea_comandos`: everything after the program's name
// on the command line, as one text (the path of the parameter file). Returns
// true when the run succeeded.
bool Main(const std::string& linea_comandos);

// The whole process: takes the command line (the words after the options,
// Opciones.h), chooses the interface (Qt with a display, console without;
// argv goes to Qt), runs Main and gives the exit status: 0 after a
// successful conversion or configuration session, 1 after any failure.
// `modulo_qt`: whether this process may load the Qt module (the windows
// program); the batch program, with its own C++ runtime, hands a run with a
// display over to the windows program instead (CargadorInterfaz.h).
int EjecutarPrograma(const std::string& linea_comandos, int argc, char** argv, bool modulo_qt);

}  // namespace tarvo
