#include "screens/CasosComprobacion.h"

#include <QListWidget>
#include <sstream>

#include "core/Aplicacion.h"
#include "db/clsInterfazDAO.h"
#include "maintenance/Casos.h"
#include "maintenance/Correspondencias.h"
#include "maintenance/TextosCambios.h"
#include "ui/Mostrando.h"

namespace tarvo::pantallas {

bool MostrarCasosCambiados(QListWidget& p_Lista, Modelo p_Modelo) {
  const Idioma idioma = IdiomaAplicacion().value_or(Idioma::Castellano);
  std::string informe;
  bool cambian = false;
  Mostrando("Casos", [&] {
    auto bde = BaseEscritura();
    if (!bde || !bde->dtbDataBase()) return;
    db::BaseDatos& base = *bde->dtbDataBase();
    const std::vector<util::Caso> casos = util::LeerCasos(base, p_Modelo);
    if (casos.empty()) return;
    const util::Correspondencias formulas = util::LeerCorrespondencias(base, p_Modelo);
    const auto comprobados = util::ComprobarCasos(casos, formulas);
    cambian = util::HayCambios(comprobados);
    informe = util::InformeCasos(p_Modelo, comprobados, formulas, idioma);
  });
  if (!cambian) return false;  // the check as ever when every case gives what it pinned
  p_Lista.addItem(QString());
  p_Lista.addItem(QString::fromStdString(util::Tr(util::textos::kCasosReferencia) + ":"));
  QListWidgetItem* titulo = p_Lista.item(p_Lista.count() - 1);
  std::istringstream lineas(informe);
  for (std::string linea; std::getline(lineas, linea);) {
    p_Lista.addItem(QString::fromStdString(linea));
  }
  // What changed is what the user has to see: the heading current, the
  // cases' lines in view below it.
  p_Lista.scrollToBottom();
  p_Lista.setCurrentItem(titulo);
  p_Lista.scrollToItem(titulo, QAbstractItemView::PositionAtTop);
  return cambian;
}

}  // namespace tarvo::pantallas
