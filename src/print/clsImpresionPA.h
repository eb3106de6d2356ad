// The print service: plain text lines on an installed printer in a regular
// fixed-pitch font (Courier New, else Courier, else the fixed-pitch font the
// system resolves), drawn without background. It chooses the printer by name,
// sets the orientation and the font, prints line by line with optional bold,
// breaks pages on request and ends the job.
//
// Two modes: on-line, where every line is printed the moment it is given, and
// batch, where lines are gathered and printed together once per copy. The
// service counts no lines: a page ends when the caller breaks it or when the
// back end finds it full.
//
// The service drives a back end it does not own (DispositivoImpresion.h).
// Printing does nothing until a printer has been chosen. Faults: no printer
// installed shows the service's own message (in its language) and fails the
// start of the job; a fault while choosing the printer or printing a line is
// shown in an information box titled "Impresion Programa Ayuda" with
// ":EstablecerImpresora" or ":ImprimirLinea" and the work goes on; every
// other member ignores its faults.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {

class DispositivoImpresion;
struct Maqueta;

// The service's message when no printer is installed, by language.
inline constexpr const char* kSinImpresoraCastellano =
    "No se puede imprimir si no hay ninguna impresora instalada en Linux";
inline constexpr const char* kSinImpresoraEuskera =
    "Ezin duzu inprimatu, Linuxen ez daukazulako ezein inprimagailu instalaturik";
inline constexpr const char* kTituloImpresion = "Impresion Programa Ayuda";

class clsImpresionPA {
 public:
  static constexpr std::int16_t kVertical = 1;
  static constexpr std::int16_t kHorizontal = 2;
  static constexpr std::int16_t kBatch = 0;
  static constexpr std::int16_t kOnLine = 1;

  // Batch mode, portrait, one copy, size 8, language "C", no printer.
  explicit clsImpresionPA(DispositivoImpresion& p_Dispositivo);
  // A job not ended with voidFinalizarImpresion is not ended here.
  ~clsImpresionPA() = default;
  clsImpresionPA(const clsImpresionPA&) = delete;
  clsImpresionPA& operator=(const clsImpresionPA&) = delete;

  // "C" Castilian, any other value Basque: the no-printer message's language.
  void strIdioma(std::string p_strIdioma) { idioma_ = std::move(p_strIdioma); }
  // Copies printed by booImprimirBatch; a negative value is ignored, 0 is kept.
  void intCopias(std::int16_t p_intCopias) {
    if (p_intCopias >= 0) copias_ = p_intCopias;
  }
  void intTamanoLetra(std::int16_t p_intTamano) { tamano_ = p_intTamano; }

  const std::string& strIdioma() const { return idioma_; }
  std::int16_t intCopias() const { return copias_; }
  std::int16_t intTamanoLetra() const { return tamano_; }
  std::int16_t intOrientacion() const { return orientacion_; }
  std::int16_t intModo() const { return modo_; }
  const std::vector<std::string>& colLineas() const { return lineas_; }
  bool booImpresoraEstablecida() const { return establecida_; }
  // The device name of the printer held for the job; "" when none.
  const std::string& strImpresora() const { return impresora_; }

  // The mode; either drops the lines gathered before.
  void ImpresionBatch();
  void ImpresionOnLine();
  // The orientation applied at the next booIniciarImpresion.
  void OrientacionHorizontal() { orientacion_ = kHorizontal; }
  void OrientacionVertical() { orientacion_ = kVertical; }

  // Chooses the printer whose device name matches p_strImpresora (blanks
  // around it and letter case aside), or keeps the current one when none
  // matches; then sets the orientation and the font. True when a printer is
  // ready; false (after the no-printer message) when none is installed.
  bool booIniciarImpresion(const std::string& p_strImpresora);

  // Batch mode: gathers the line; on-line mode: prints it at once, not bold.
  void AddItem(const std::string& p_strLinea);
  // Prints one line; bold when p_booNegrita says so, and bold is off again
  // after it. Nothing happens before a printer is chosen.
  void voidImprimirLinea(const std::string& p_strLinea,
                         std::optional<bool> p_booNegrita = std::nullopt);
  // Prints a document the back end lays out (print/Maqueta.h), from a page
  // of its own; a fault is shown as a line's is. Nothing happens before a
  // printer is chosen.
  void voidImprimirMaqueta(const Maqueta& p_Maqueta);
  // Page break, once a printer is chosen.
  void voidNuevaPagina();
  // Ends the job (it goes to the printer), drops the printer and the gathered
  // lines. Nothing happens before a printer is chosen.
  void voidFinalizarImpresion();

  // Prints the gathered lines, or the items of p_Fuente (from the first to
  // the last) when it is given, intCopias times in one job, each copy ending
  // with a page break; then ends the job. False, with the job not ended, when
  // the printer cannot be started; true otherwise (also for 0 copies, which
  // prints nothing).
  bool booImprimirBatch(const std::string& p_strImpresora,
                        const std::vector<std::string>* p_Fuente = nullptr);

  // Drops the gathered lines.
  void Clear() { lineas_.clear(); }

  // Sets the regular fixed-pitch font of that size (8 when omitted) on the
  // printer, one copy per pass and a transparent background.
  void VoidEstablecerLetrayTamano(DispositivoImpresion& p_Impresora,
                                  std::optional<std::int16_t> p_intTamano = std::nullopt);

 private:
  bool EstablecerImpresora(const std::string& p_strImpresora);

  DispositivoImpresion& dispositivo_;
  std::string idioma_ = "C";
  std::int16_t copias_ = 1;
  std::int16_t tamano_ = 8;
  std::int16_t orientacion_ = kVertical;
  std::int16_t modo_ = kBatch;
  std::vector<std::string> lineas_;  // gathered in batch mode
  std::string impresora_;            // objImpresora: the printer of the job
  bool establecida_ = false;         // a printer chosen and the job not ended
  bool fallo_mostrado_ = false;      // a line of this job already failed and was shown
};

}  // namespace tarvo
