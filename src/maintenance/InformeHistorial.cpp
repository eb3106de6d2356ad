/*
 * Turns one history entry into text: a head line first, then, for an entry that belongs to an
 * item, its two descriptions and its formula. Stored codes for the change and the origin are
 * mapped to translated words on the way, with a fallback for those not known here.
 */
#include "maintenance/InformeHistorial.h"

#include "maintenance/TextosCambios.h"

namespace tarvo::util {

namespace {

std::string Origen(const historial::Entrada& e) {
  switch (historial::OrigenDeCodigo(e.origen)) {
    case historial::Origen::Ventana:
      return Tr(textos::kOrigenVentana);
    case historial::Origen::Importar:
      // The file name is added just for imports, and left out when the entry has none.
      return Tr(textos::kOrigenImportar) + (e.fichero.empty() ? "" : " (" + e.fichero + ")");
    case historial::Origen::Casos:
      return Tr(textos::kOrigenCasos);
    case historial::Origen::Otro:
      break;
  }
  return Tr(textos::kOrigenOtro);
}

std::string Cambio(const std::string& codigo) {
  if (codigo == "ALTA") return Tr(textos::kAlta);
  if (codigo == "BAJA") return Tr(textos::kBaja);
  if (codigo == "CAMBIO") return Tr(textos::kCambio);
  if (codigo == "CASO_GUARDADO") return Tr(textos::kCasoGuardado);
  if (codigo == "CASO_ACEPTADO") return Tr(textos::kCasoAceptado);
  // A code not listed above is shown as stored, so the entry still says what happened.
  return codigo;
}

// A missing value and an empty one read the same; quotes mark the others, so blanks at their ends
// can be seen.
std::string Valor(const std::optional<std::string>& v) {
  return v && !v->empty() ? "'" + *v + "'" : Tr(textos::kVacio);
}

}  // namespace

std::string LineaHistorial(const historial::Entrada& e) {
  std::string s = e.cuando + "  ";
  s += e.partida ? Tr(textos::kPartidaMin) + " " + std::to_string(*e.partida)
                 : Tr(textos::kCaso) + " " + e.caso;
  s += "  " + Cambio(e.cambio) + "  " + (e.quien ? *e.quien : Tr(textos::kQuienDesconocido)) +
       "  " + Origen(e) + "\n";
  // Entries for a case carry no item, so they end with the head line.
  if (!e.partida) return s;
  auto campo = [&](const Texto& nombre, const std::optional<std::string>& antes,
                   const std::optional<std::string>& despues) {
    // In a change, fields that stayed equal are left out. Additions and removals list all three
    // fields, each with the one side that applies.
    if (e.cambio == "CAMBIO" && antes == despues) return;
    s += "        " + Tr(nombre) + ": ";
    if (e.cambio == "ALTA") {
      s += Valor(despues);
    } else if (e.cambio == "BAJA") {
      s += Valor(antes);
    } else {
      s += Valor(antes) + " -> " + Valor(despues);
    }
    s += "\n";
  };
  campo(textos::kDesCas, e.antes.des_cas, e.despues.des_cas);
  campo(textos::kDesEus, e.antes.des_eus, e.despues.des_eus);
  campo(textos::kFormulaMin, e.antes.calculo, e.despues.calculo);
  return s;
}

}  // namespace tarvo::util
