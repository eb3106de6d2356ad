#include "screens/SesionConfiguracion.h"

#include <QEventLoop>

#include "screens/F_PGC.h"

namespace tarvo::pantallas {

bool AbrirConfiguracion(Modelo modelo) {
  F_PGC ventana;
  // A window that cannot fill its grid has closed itself: the run failed.
  // Only a configuration run opens the window: its formulas are checked,
  // not evaluated.
  if (!ventana.booCargar(modelo, Accion::Configurar)) return false;
  QEventLoop bucle;
  QObject::connect(&ventana, &F_PGC::Cerrada, &bucle, &QEventLoop::quit);
  ventana.show();
  if (ventana.isVisible()) bucle.exec();
  return true;
}

}  // namespace tarvo::pantallas
