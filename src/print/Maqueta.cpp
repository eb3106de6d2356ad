/*
 * Turns a Maqueta into plain text lines and prints them one by one, for back ends that inherit the
 * default ImprimirMaqueta.
 */
#include "print/Maqueta.h"

#include "print/DispositivoImpresion.h"

namespace tarvo {

namespace {

// Empty cells are dropped with their separator, so columns do not keep their position: "A", "",
// "B" gives "A  B".
std::string Celdas(const std::vector<ColumnaMaqueta>& columnas,
                   const std::vector<std::string>& celdas, int sangria) {
  std::string linea;
  for (std::size_t i = 0; i < celdas.size(); ++i) {
    if (celdas[i].empty()) continue;
    if (!linea.empty()) linea += "  ";
    const bool flexible = i < columnas.size() && columnas[i].flexible;
    // The test for a positive step comes before the unsigned cast; two steps give four blanks.
    if (flexible && sangria > 0) linea += std::string(2 * static_cast<std::size_t>(sangria), ' ');
    linea += celdas[i];
  }
  return linea;
}

}  // namespace

std::vector<std::string> LineasMaqueta(const Maqueta& p_Maqueta) {
  std::vector<std::string> lineas;
  for (const LineaEncabezado& l : p_Maqueta.encabezado) {
    lineas.push_back(l.derecha.empty() ? l.izquierda : l.izquierda + "  " + l.derecha);
  }
  for (const SeccionMaqueta& s : p_Maqueta.secciones) {
    // A blank line precedes each section, even one without a title.
    lineas.emplace_back();
    if (!s.titulo.empty()) lineas.push_back(s.titulo);
    std::vector<std::string> titulos;
    for (const ColumnaMaqueta& c : s.columnas) titulos.push_back(c.titulo);
    const std::string cabecera = Celdas(s.columnas, titulos, 0);
    if (!cabecera.empty()) lineas.push_back(cabecera);
    for (const FilaMaqueta& f : s.filas) lineas.push_back(Celdas(s.columnas, f.celdas, f.sangria));
  }
  return lineas;
}

// Neither breaks the page nor ends the document; both stay with the caller.
void DispositivoImpresion::ImprimirMaqueta(const Maqueta& p_Maqueta) {
  for (const std::string& linea : LineasMaqueta(p_Maqueta)) ImprimirLinea(linea);
}

}  // namespace tarvo
