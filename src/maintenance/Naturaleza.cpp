/*
 * Loads the table of account natures from text and answers lookups on it. Loading a file gathers
 * its lines into one string and hands it to the text loader, which empties the table, parses line
 * by line and stops at the first fault. A failed load leaves the table empty, never half filled or
 * with its former contents. Lookups of a nature fall back to shorter prefixes, while those of a
 * name do not.
 */
#include "maintenance/Naturaleza.h"

#include "convert/FicheroLineas.h"
#include "core/Atrapar.h"
#include "core/Texto.h"
#include "maintenance/Textos.h"

namespace tarvo::util {

namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// The next word of `resto` (up to a blank), taken off it.
std::string_view Palabra(std::string_view& resto) {
  // Leading blanks are trimmed first, so several between words count as one gap. With nothing left
  // the word is empty, which callers treat as a missing field.
  resto = Recortado(resto);
  const std::size_t fin = resto.find_first_of(" \t");
  std::string_view palabra = resto.substr(0, fin);
  resto = fin == std::string_view::npos ? std::string_view() : resto.substr(fin);
  return palabra;
}

}  // namespace

bool TablaNaturaleza::booCargarFichero(const std::string& p_strRuta, std::string& strError) {
  strError.clear();
  std::string texto;
  const bool leido = Describiendo(strError, [&] {
    LectorLineas lector(p_strRuta);
    std::string linea;
    while (lector.SiguienteQueEmpieza("", linea)) texto.append(linea).push_back('\n');
    lector.Cerrar();
  });
  if (!leido) {
    strError = "'" + p_strRuta + "': " + strError;
    // The text loader, which would empty the table, is not reached on this path, so it is emptied
    // here.
    cuentas_.clear();
    return false;
  }
  if (!booCargarTexto(texto, strError)) {
    strError = "'" + p_strRuta + "', " + strError;
    return false;
  }
  return true;
}

bool TablaNaturaleza::booCargarTexto(std::string_view p_strTexto, std::string& strError) {
  strError.clear();
  cuentas_.clear();
  long numero_linea = 0;
  while (!p_strTexto.empty()) {
    const std::size_t fin = p_strTexto.find('\n');
    std::string_view linea = p_strTexto.substr(0, fin);
    p_strTexto = fin == std::string_view::npos ? std::string_view() : p_strTexto.substr(fin + 1);
    // Counted before comments and blank lines are skipped, so that the number matches the line in
    // the file.
    ++numero_linea;
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    linea = Recortado(linea, " \t");
    if (linea.empty() || linea.front() == '#') continue;

    // Builds the message, empties the table and returns false, so each check can end with one
    // return. The number stands between two translated halves because Spanish puts the word before
    // it and Basque after it.
    auto fallo = [&](const Texto& que) {
      strError = Tr({"línea ", ""}) + std::to_string(numero_linea) + Tr({"", ". lerroa"}) + ": " +
                 Tr(que) + ": " + std::string(linea);
      cuentas_.clear();
      return false;
    };
    std::string_view resto = linea;
    const std::string_view cifras = Palabra(resto);
    // The limit of four digits also keeps the conversion below within range, and the digit check
    // keeps it from meeting other characters.
    bool solo_cifras = !cifras.empty() && cifras.size() <= 4 && cifras.front() != '0';
    for (char c : cifras) solo_cifras = solo_cifras && EsDigito(c);
    if (!solo_cifras) return fallo({"número de cuenta no válido", "kontu-zenbaki baliogabea"});
    const std::int32_t cuenta = std::stoi(std::string(cifras));

    const std::string_view naturaleza = Palabra(resto);
    Lado lado;
    if (naturaleza == "D") {
      lado = Lado::Deudor;
    } else if (naturaleza == "H") {
      lado = Lado::Acreedor;
    } else if (naturaleza == "S") {
      lado = Lado::Ambos;
    } else {
      return fallo({"naturaleza no válida (D, H o S)", "izaera baliogabea (D, H edo S)"});
    }

    resto = Recortado(resto, " \t");
    // The closing account is checked for digits but not stored. A ">" followed by a blank is
    // refused, since the word is then empty once the mark is removed.
    if (!resto.empty() && resto.front() == '>') {
      std::string_view cierre = Palabra(resto);
      cierre.remove_prefix(1);
      bool bien = !cierre.empty();
      for (char c : cierre) bien = bien && EsDigito(c);
      if (!bien) return fallo({"cuenta de cierre no válida", "itxiera-kontu baliogabea"});
    }
    // emplace does not replace an entry already there, so a repeated account is noticed here
    // instead of the last one winning.
    if (!cuentas_.emplace(cuenta, Cuenta{lado, std::string(Recortado(resto, " \t"))}).second) {
      return fallo({"cuenta repetida", "kontu errepikatua"});
    }
  }
  return true;
}

std::optional<Lado> TablaNaturaleza::Naturaleza(std::int32_t p_lngCuenta) const {
  // Without the upper bound, 10000 would be divided down to 1 and take the nature of group 1.
  if (p_lngCuenta < 1 || p_lngCuenta > 9999) return std::nullopt;
  // The prefixes of a number in decimal are the number divided by ten, again
  // and again.
  for (std::int32_t prefijo = p_lngCuenta; prefijo > 0; prefijo /= 10) {
    // The longest prefix is tried first: 5729, then 572, 57 and 5. The first one listed decides,
    // so a subaccount can differ from its parent.
    auto it = cuentas_.find(prefijo);
    if (it != cuentas_.end()) return it->second.lado;
  }
  return std::nullopt;
}

std::string TablaNaturaleza::Nombre(std::int32_t p_lngCuenta) const {
  auto it = cuentas_.find(p_lngCuenta);
  return it == cuentas_.end() ? std::string() : it->second.nombre;
}

}  // namespace tarvo::util
