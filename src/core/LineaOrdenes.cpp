#include "core/LineaOrdenes.h"

#include "core/Aplicacion.h"
#include "core/Bilingue.h"

namespace tarvo {

namespace {

constexpr Bilingue kCopyright{
    "Copyright (C) 2003-2026 Zelveria. Reservados todos los derechos; uso bajo licencia "
    "de Zelveria.\n",
    "Copyright (C) 2003-2026 Zelveria. Eskubide guztiak erreserbatuta; Zelveriaren "
    "lizentziapean erabiltzekoa.\n"};

constexpr Bilingue kOpcionDesconocida{"opción no reconocida", "aukera ezezaguna"};

}  // namespace

std::string TextoVersion(std::string_view programa) {
  std::string texto(programa);
  if (programa != kTituloAplicacion) texto += std::string(" (") + kTituloAplicacion + ")";
  texto += " " + std::to_string(kVersionMayor) + "." + (kVersionMenor < 10 ? "0" : "") +
           std::to_string(kVersionMenor) + "\n";
  return texto + Traducir(kCopyright);
}

bool EscribirTodo(std::FILE* f, const std::string& texto) {
  const bool escrito = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
  return std::fflush(f) == 0 && escrito && !std::ferror(f);
}

bool EsAyuda(std::string_view palabra) { return palabra == "-h" || palabra == "--help"; }
bool EsVersion(std::string_view palabra) { return palabra == "--version"; }
bool EsOpcion(std::string_view palabra) { return !palabra.empty() && palabra[0] == '-'; }

std::string OpcionDesconocida(std::string_view programa, std::string_view opcion) {
  return std::string(programa) + ": " + Traducir(kOpcionDesconocida) + ": '" + std::string(opcion) +
         "'\n";
}

}  // namespace tarvo
