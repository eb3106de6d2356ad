// The entry point of the Qt module, found with dlsym by the program when a
// display is there.
#include "screens/SesionConfiguracion.h"
#include "ui/Interfaz.h"
#include "ui/qt/InterfazQt.h"

extern "C" __attribute__((visibility("default"))) tarvo::ui::Interfaz* tarvo_crear_interfaz_qt(
    int* argc, char** argv, const char* directorio) {
  return new tarvo::ui::InterfazQt(argc, argv, directorio != nullptr ? directorio : "",
                                   tarvo::pantallas::AbrirConfiguracion);
}
