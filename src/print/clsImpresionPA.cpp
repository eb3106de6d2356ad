/*
 * Passes print requests to a back end through guards, so that a printer fault does not break off
 * the caller's work. A job opens with booIniciarImpresion, which sets establecida_; until then
 * line, layout, page-break and end requests return at once, and voidFinalizarImpresion clears the
 * flag again. AddItem prints directly or gathers into lineas_, which booImprimirBatch replays once
 * per copy. Ignorando drops a fault, Mostrando shows it, and Reaccionando hands it to a handler
 * that uses fallo_mostrado_ to show one per job.
 */
#include "print/clsImpresionPA.h"

#include <string_view>

#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Texto.h"
#include "print/DispositivoImpresion.h"
#include "print/Maqueta.h"
#include "ui/Interfaz.h"
#include "ui/Mostrando.h"

namespace tarvo {

namespace {

std::string TituloImpresion(std::string_view procedimiento) {
  return std::string(kTituloImpresion) + ":" + std::string(procedimiento);
}

// Both sides of the comparison go through this, so " oficina " finds "Oficina".
std::string NombreComparable(std::string_view nombre) { return MayusculasAscii(Recortado(nombre)); }

}  // namespace

// Only a reference is kept, so the back end must outlive the service.
clsImpresionPA::clsImpresionPA(DispositivoImpresion& p_Dispositivo) : dispositivo_(p_Dispositivo) {}

void clsImpresionPA::ImpresionBatch() {
  modo_ = kBatch;
  lineas_.clear();
}

void clsImpresionPA::ImpresionOnLine() {
  modo_ = kOnLine;
  lineas_.clear();
}

bool clsImpresionPA::EstablecerImpresora(const std::string& p_strImpresora) {
  const std::string titulo = TituloImpresion("EstablecerImpresora");
  establecida_ = false;
  impresora_.clear();
  const char* sin_impresora = idioma_ == "C" ? kSinImpresoraCastellano : kSinImpresoraEuskera;

  std::vector<std::string> instaladas;
  // A fault here leaves the list empty, so the no-printer message follows the fault's own.
  Mostrando(titulo, [&] { instaladas = dispositivo_.Impresoras(); });
  if (instaladas.empty()) {
    Ignorando([&] {
      ui::MsgBox(sin_impresora, ui::Icono::Ninguno, ui::Botones::Aceptar, kTituloAplicacion);
    });
    return false;
  }

  const std::string buscada = NombreComparable(p_strImpresora);
  for (const std::string& nombre : instaladas) {
    if (NombreComparable(nombre) != buscada) continue;
    // The fields are set after ElegirImpresora in the same guarded step, so a fault there leaves
    // establecida_ false.
    Mostrando(titulo, [&] {
      dispositivo_.ElegirImpresora(nombre);
      impresora_ = nombre;
      establecida_ = true;
    });
    if (establecida_) return true;
    // Reached when the matching printer could not be chosen: later names are not tried and the
    // current printer serves.
    break;
  }
  // No installed printer has that name: the current one serves.
  Mostrando(titulo, [&] { impresora_ = dispositivo_.ImpresoraActual(); });
  // Set even if asking for the current name failed; the job then runs with impresora_ empty.
  establecida_ = true;
  return establecida_;
}

bool clsImpresionPA::booIniciarImpresion(const std::string& p_strImpresora) {
  // A new job, unless the printer is chosen again inside one (batch copies).
  const bool trabajo_nuevo = !establecida_;
  // This call clears establecida_ first, which is why trabajo_nuevo is read before it.
  if (!EstablecerImpresora(p_strImpresora)) return false;
  if (trabajo_nuevo) fallo_mostrado_ = false;
  Ignorando([&] { dispositivo_.PonerOrientacion(orientacion_); });
  VoidEstablecerLetrayTamano(dispositivo_, tamano_);
  return true;
}

void clsImpresionPA::VoidEstablecerLetrayTamano(DispositivoImpresion& p_Impresora,
                                                std::optional<std::int16_t> p_intTamano) {
  const double puntos = p_intTamano.value_or(8);
  Ignorando([&] { p_Impresora.PonerCopiasPorPasada(1); });
  Ignorando([&] { p_Impresora.PonerFondoTransparente(true); });
  // The family is read back because the back end may resolve another one: if "Courier New" comes
  // back as "Courier New?", "Courier" is requested instead. Each setting has its own guard, so one
  // failing does not skip the rest.
  Ignorando([&] {
    p_Impresora.PonerFamilia("Courier New");
    if (MayusculasAscii(p_Impresora.Familia()) != "COURIER NEW") {
      p_Impresora.PonerFamilia("Courier");
    }
  });
  Ignorando([&] { p_Impresora.PonerTamano(puntos); });
  Ignorando([&] { p_Impresora.PonerNegrita(false); });
}

void clsImpresionPA::AddItem(const std::string& p_strLinea) {
  if (modo_ == kOnLine) {
    voidImprimirLinea(p_strLinea);
  } else {
    Ignorando([&] { lineas_.push_back(p_strLinea); });
  }
}

void clsImpresionPA::voidImprimirLinea(const std::string& p_strLinea,
                                       std::optional<bool> p_booNegrita) {
  if (!establecida_) return;
  // A back end that fails fails every line of the job alike: the fault is
  // shown once, not once per line.
  auto paso = [&](auto&& accion) {
    Reaccionando(accion, [&](const Fallo& fallo) {
      if (fallo_mostrado_) return;
      fallo_mostrado_ = true;
      ui::MsgBox(fallo.Descripcion(), ui::Icono::Informacion, ui::Botones::Aceptar,
                 TituloImpresion("ImprimirLinea"));
    });
  };
  // Repeated for each line; it also turns bold off, so a line without p_booNegrita comes out
  // regular.
  VoidEstablecerLetrayTamano(dispositivo_, tamano_);
  if (p_booNegrita) paso([&] { dispositivo_.PonerNegrita(*p_booNegrita); });
  paso([&] { dispositivo_.ImprimirLinea(p_strLinea); });
  // Runs even when the line failed, since paso absorbs the fault.
  if (p_booNegrita) paso([&] { dispositivo_.PonerNegrita(false); });
}

// Shares fallo_mostrado_ with the lines: after a line's fault has been shown, a layout fault in
// the same job stays silent, and the reverse.
void clsImpresionPA::voidImprimirMaqueta(const Maqueta& p_Maqueta) {
  if (!establecida_) return;
  Reaccionando([&] { dispositivo_.ImprimirMaqueta(p_Maqueta); },
               [&](const Fallo& fallo) {
                 if (fallo_mostrado_) return;
                 fallo_mostrado_ = true;
                 ui::MsgBox(fallo.Descripcion(), ui::Icono::Informacion, ui::Botones::Aceptar,
                            TituloImpresion("ImprimirLinea"));
               });
}

void clsImpresionPA::voidNuevaPagina() {
  if (!establecida_) return;
  Ignorando([&] { dispositivo_.NuevaPagina(); });
}

void clsImpresionPA::voidFinalizarImpresion() {
  if (!establecida_) return;
  // A fault in ending the document is dropped, so the state below is reset either way and the next
  // start counts as a new job.
  Ignorando([&] { dispositivo_.FinDocumento(); });
  establecida_ = false;
  impresora_.clear();
  lineas_.clear();
}

bool clsImpresionPA::booImprimirBatch(const std::string& p_strImpresora,
                                      const std::vector<std::string>* p_Fuente) {
  // With copias_ at 2 and three lines, six lines, two page breaks and one end of document are
  // requested. From the second copy on establecida_ is still true, so a fault already shown is not
  // shown again.
  for (std::int16_t copia = 1; copia <= copias_; ++copia) {
    if (!booIniciarImpresion(p_strImpresora)) return false;
    Ignorando([] { ui::Actual().CursorOcupado(true); });
    // A copy of what is there when it starts: printing never changes it.
    const std::vector<std::string> lineas = p_Fuente != nullptr ? *p_Fuente : lineas_;
    for (const std::string& linea : lineas) voidImprimirLinea(linea);
    voidNuevaPagina();
    Ignorando([] { ui::Actual().CursorOcupado(false); });
  }
  // Kept outside the loop because it clears lineas_, which every copy reads. With 0 copies it
  // still ends a job opened earlier.
  voidFinalizarImpresion();
  return true;
}

}  // namespace tarvo
