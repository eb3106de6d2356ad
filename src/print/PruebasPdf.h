// Reading a printed PDF back in tests, with poppler's command-line tools
// (pdfinfo, pdftotext, pdffonts). Header-only; tests include it.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "testing/Programa.h"

namespace tarvo::pruebas {

// What the tool writes to standard output, followed by what it writes to
// standard error when `con_errores`.
inline std::string Salida(const std::string& herramienta, std::vector<std::string> argumentos,
                          bool con_errores = false) {
  const Resultado r = Ejecutar({.programa = herramienta, .argumentos = std::move(argumentos)});
  return con_errores ? r.salida + r.errores : r.salida;
}

inline std::string InfoPdf(const std::string& ruta) { return Salida("pdfinfo", {ruta}, true); }

// The number that follows `clave` in `texto` (blanks skipped); -1 when none.
inline double NumeroTras(const std::string& texto, const std::string& clave,
                         std::size_t* desde = nullptr) {
  std::size_t i = texto.find(clave, desde != nullptr ? *desde : 0);
  if (i == std::string::npos) return -1;
  i += clave.size();
  while (i < texto.size() && texto[i] == ' ') ++i;
  std::size_t fin = i;
  while (fin < texto.size() &&
         (std::isdigit(static_cast<unsigned char>(texto[fin])) != 0 || texto[fin] == '.')) {
    ++fin;
  }
  if (desde != nullptr) *desde = fin;
  return fin > i ? std::stod(texto.substr(i, fin - i)) : -1;
}

inline int PaginasPdf(const std::string& ruta) {
  return static_cast<int>(NumeroTras(InfoPdf(ruta), "Pages:"));
}

// Width and height of the first page, in points.
inline std::pair<double, double> TamanoPagina(const std::string& ruta) {
  const std::string info = InfoPdf(ruta);
  std::size_t i = 0;
  const double ancho = NumeroTras(info, "Page size:", &i);
  const double alto = NumeroTras(info, " x", &i);
  return {ancho, alto};
}

// The text of one page (1-based), laid out as printed.
inline std::string TextoPagina(const std::string& ruta, int pagina) {
  const std::string n = std::to_string(pagina);
  return Salida("pdftotext", {"-layout", "-f", n, "-l", n, ruta, "-"});
}

// The text lines of one page, in order, without trailing blanks.
inline std::vector<std::string> LineasPagina(const std::string& ruta, int pagina) {
  std::vector<std::string> lineas;
  std::string texto = TextoPagina(ruta, pagina);
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fin = texto.find('\n', inicio);
    if (fin == std::string::npos) fin = texto.size();
    std::string linea = texto.substr(inicio, fin - inicio);
    while (!linea.empty() && (linea.back() == ' ' || linea.back() == '\f')) linea.pop_back();
    while (!linea.empty() && linea.front() == '\f') linea.erase(0, 1);
    if (!linea.empty()) lineas.push_back(linea);
    inicio = fin + 1;
  }
  return lineas;
}

inline std::string FuentesPdf(const std::string& ruta) { return Salida("pdffonts", {ruta}, true); }

// Every word's box on every page: the smallest left edge and the largest
// right edge, in points.
struct Bordes {
  double izquierda = 1e9;
  double derecha = -1e9;
  int palabras = 0;
};
inline Bordes BordesPalabras(const std::string& ruta) {
  Bordes b;
  const std::string html = Salida("pdftotext", {"-bbox", ruta, "-"});
  std::size_t i = 0;
  while ((i = html.find("<word ", i)) != std::string::npos) {
    const double izquierda = NumeroTras(html, "xMin=\"", &i);
    const double derecha = NumeroTras(html, "xMax=\"", &i);
    b.izquierda = std::min(b.izquierda, izquierda);
    b.derecha = std::max(b.derecha, derecha);
    ++b.palabras;
  }
  return b;
}

}  // namespace tarvo::pruebas
