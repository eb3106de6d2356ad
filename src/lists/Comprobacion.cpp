/*
 * Compiles the formulas of a model one by one, hands each resulting line to the caller and gathers
 * counts and amounts in a ResultadoComprobacion. The summary and the identity check work from that
 * result alone and do not compile again, so they come after Comprobar. Steps run inside Mostrando,
 * which turns a fault into a box, or inside Ignorando where a fallback exists; variables set
 * before each step therefore hold the value used when it fails. Evaluar follows the same compile
 * and evaluate path for a single formula, without lists or result.
 */
#include "lists/Comprobacion.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "config/clsFicheroIni.h"
#include "convert/PartidasModelo.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "db/BaseDatos.h"
#include "db/clsInterfazDAO.h"
#include "formula/ClsExpresion.h"
#include "formula/Tokenizador.h"
#include "lists/Caracteres.h"
#include "messages/ClavesMensaje.h"
#include "ui/Interfaz.h"
#include "ui/Mostrando.h"

namespace tarvo {

namespace {

constexpr const char* kTituloComprobar = "F_PGC:Comprobar";
constexpr const char* kTituloClick = "F_PGC:click";
constexpr std::size_t kAnchoPartida = 4;
constexpr std::size_t kAnchoImporte = 18;

}  // namespace

std::string strFormatoPartida(std::string_view p_strPartida) {
  return AlineadoDerecha(p_strPartida, kAnchoPartida);
}

// For item 129, amount 0 and formula +1 the line is " 129= ", then 17 blanks and "0", then "
// [+1]". A longer item or amount pushes the rest to the right.
std::string strLineaCompilada(std::string_view p_strPartida, std::string_view p_strValor,
                              std::string_view p_strFormula) {
  return strFormatoPartida(p_strPartida) + "= " + AlineadoDerecha(p_strValor, kAnchoImporte) +
         "   [" + std::string(p_strFormula) + "]";
}

// An empty p_strFallo leaves out the ": " as well, so the line ends with the not-valid message.
std::string strLineaNoCompilada(std::string_view p_strPartida, std::string_view p_strFormula,
                                std::string_view p_strNoValida, std::string_view p_strFallo) {
  std::string linea = strFormatoPartida(p_strPartida) + " [" + std::string(p_strFormula) +
                      "]= " + std::string(p_strNoValida);
  if (!p_strFallo.empty()) linea += ": " + std::string(p_strFallo);
  return linea;
}

std::string strFalloEnIdioma(std::string_view p_strMensaje) {
  // The compiler's own texts, in Castilian, and their place in the message
  // table; any other text (the operand's, already in the run's language, or
  // a runtime fault) stays as it is.
  static constexpr struct {
    const char* texto;
    // The text must match the compiler's constant exactly, so a new compiler text needs its own
    // row here to be translated.
    ClaveMensaje clave;
  } kFallos[] = {{kErrCaracterInicio, mensajes::kRelFalloCaracterInicio},
                 {kErrCaracterCuerpo, mensajes::kRelFalloCaracterCuerpo},
                 {kErrSinCierre, mensajes::kRelFalloSinCierre},
                 {kErrFaltaOperando, mensajes::kRelFalloFaltaOperando},
                 {kErrPrimerOperando, mensajes::kRelFalloPrimerOperando},
                 {kErrFormulaLarga, mensajes::kRelFalloFormulaLarga}};
  for (const auto& f : kFallos) {
    if (p_strMensaje != f.texto) continue;
    std::string traducido;
    // A fault in the message table is dropped on purpose: the text stays empty and the original
    // Castilian one is returned, so the user still learns what is wrong.
    Ignorando([&] { traducido = Mensaje(f.clave); });
    if (!traducido.empty()) return traducido;
  }
  return std::string(p_strMensaje);
}

// With position 4 the text ends in "(posición 4)"; if the word for position cannot be read it ends
// in "(4)", and with position 0 or less nothing is added.
std::string strTextoFallo(std::string_view p_strMensaje, int p_intPosicion) {
  std::string texto = strFalloEnIdioma(p_strMensaje);
  if (p_intPosicion <= 0) return texto;
  std::string palabra;
  Ignorando([&] { palabra = Mensaje(mensajes::kRelPosicionFallo); });
  if (!palabra.empty()) palabra += " ";
  return texto + " (" + palabra + std::to_string(p_intPosicion) + ")";
}

// Rows are independent: each gets a new expression, and a fault in one step leaves that step's
// default and goes on. Each row read adds one to exactly one of the two counts, even when
// p_AlAnadir fails on its line.
ResultadoComprobacion Comprobar(
    Modelo p_Modelo, bool p_booConvertir,
    const std::function<void(ListaComprobacion, const std::string&)>& p_AlAnadir,
    bool p_booConFallo) {
  ResultadoComprobacion resultado;
  resultado.modelo = p_Modelo;
  resultado.evaluada = p_booConvertir;
  std::vector<PartidaModelo> partidas;
  std::string motivo;
  // If the items cannot be read, the caller gets one box, no lines and a result with completa
  // still false, which keeps strIdentidadesComprobacion from reporting items as missing.
  if (!LeerPartidasModelo(p_Modelo, partidas, motivo)) {
    Mostrando(kTituloComprobar, [&] { throw Fallo(kFalloPartidasIlegibles, motivo); });
    return resultado;
  }
  std::string no_valida;
  bool leido_no_valida = false;

  for (const PartidaModelo& fila : partidas) {
    std::string partida;
    std::string formula;
    std::optional<std::int32_t> numero;
    // An item that is not a 32-bit number still gets its line, but has no entry in valores, so the
    // identities do not see it.
    Ignorando([&] { numero = fila.partida.Entero32(); });
    Mostrando(kTituloComprobar, [&] { partida = fila.partida.Texto(); });
    Mostrando(kTituloComprobar, [&] { formula = fila.calculo.Texto(); });
    partida = strFormatoPartida(partida);

    auto expresion = std::make_unique<ClsExpresion>();
    // Stays false if compiling throws, so such a formula goes to the lower list after the box with
    // its fault.
    bool compilada = false;
    Mostrando(kTituloComprobar, [&] {
      expresion->strCadena(formula);
      compilada = expresion->booCompilada();
    });
    if (compilada) {
      // Each line shows its own amount; "0" when there are no balances.
      std::string valor;
      if (p_booConvertir) {
        Mostrando(kTituloComprobar, [&] {
          const Importe importe =
              expresion->curEvaluarExpresion(std::string(claves::kTablaValores));
          // Stored before the text is made, so a fault in Texto() loses only the text shown and
          // not the amount the identities use.
          if (numero) resultado.valores[*numero] = importe;
          valor = importe.Texto();
        });
      }
      // Adds a zero entry only when evaluation left none, and never overwrites an amount. The
      // entry tells the identity check that the item exists, even without balances or after a
      // failed evaluation.
      if (numero) resultado.valores.try_emplace(*numero);
      if (valor.empty()) valor = "0";
      Mostrando(kTituloComprobar, [&] {
        p_AlAnadir(ListaComprobacion::Compiladas, strLineaCompilada(partida, valor, formula));
      });
      ++resultado.compiladas;
    } else {
      if (!leido_no_valida) {
        Mostrando(kTituloComprobar, [&] { no_valida = Mensaje(mensajes::kPgcFormulaNoValida); });
        // Set even when reading the message failed, so a message that cannot be read gives one box
        // and not one for each faulty formula.
        leido_no_valida = true;
      }
      Mostrando(kTituloComprobar, [&] {
        const std::string fallo =
            p_booConFallo ? strTextoFallo(expresion->strMsgError(), expresion->intPosError())
                          : std::string();
        p_AlAnadir(ListaComprobacion::NoCompiladas,
                   strLineaNoCompilada(partida, formula, no_valida, fallo));
      });
      ++resultado.no_compiladas;
      // An item whose formula does not compile still exists in the model; without this entry an
      // identity naming it would report it as missing.
      if (numero) resultado.valores.try_emplace(*numero);
    }
  }
  // Reached once all rows have been gone through, whatever faults single rows had; it tells that
  // the items were read, not that they compiled.
  resultado.completa = true;
  return resultado;
}

// Builds up to two parts, the missing items and then the broken identities, parted by a blank line
// when both are present. Rows that cannot be read end it at once, as there is then nothing to
// compare.
std::string strIdentidadesComprobacion(const ResultadoComprobacion& p_Resultado, Idioma p_Idioma) {
  std::vector<Identidad> identidades;
  std::string error;
  if (!booLeerIdentidadesEscritura(p_Resultado.modelo, identidades, error)) {
    return Mensaje(mensajes::kPgcIdentidadesIlegibles) + "\n" + error;
  }
  std::string texto;
  // Only a check that read every item can say that one is missing.
  if (p_Resultado.completa) {
    for (const Identidad& identidad : identidades) {
      const std::vector<std::int32_t> ausentes = PartidasAusentes(identidad, p_Resultado.valores);
      if (ausentes.empty()) continue;
      // The heading goes in once, before the first identity that lacks an item; the later ones add
      // only their own line, such as a description, ":" and " 129 4300".
      if (texto.empty()) texto = Mensaje(mensajes::kPgcIdentidadesSinPartida);
      texto += "\n" + identidad.Descripcion(p_Idioma) + ":";
      for (std::int32_t partida : ausentes) texto += " " + std::to_string(partida);
    }
  }
  // Without evaluation the amounts are only the zero entries, so comparing them would say nothing
  // about the model.
  if (p_Resultado.evaluada) {
    const auto fallos = Incumplidas(identidades, p_Resultado.valores);
    if (!fallos.empty()) {
      if (!texto.empty()) texto += "\n\n";
      texto += strAvisoIdentidades(fallos, p_Idioma);
    }
  }
  return texto;
}

// Two separate steps, so a fault in the summary box does not keep the identity warning from being
// shown.
void MostrarResumenComprobacion(const ResultadoComprobacion& p_Resultado) {
  Mostrando(kTituloComprobar, [&] {
    // Faulty formulas are a warning; a model that all compiles is news.
    const bool fallos = p_Resultado.no_compiladas > 0;
    ui::MsgBox(Mensaje(fallos ? mensajes::kPgcResumenConFallos : mensajes::kPgcResumenSinFallos),
               fallos ? ui::Icono::Advertencia : ui::Icono::Informacion, ui::Botones::Aceptar,
               "Zelveria");
  });
  Mostrando(kTituloComprobar, [&] {
    // Castilian is used when the application has no language set.
    const std::string identidades =
        strIdentidadesComprobacion(p_Resultado, IdiomaAplicacion().value_or(Idioma::Castellano));
    if (!identidades.empty()) {
      ui::MsgBox(identidades, ui::Icono::Advertencia, ui::Botones::Aceptar, "Zelveria");
    }
  });
}

// A fault while compiling leaves compilada false, so its own box is followed by the one for a
// formula that is not valid. A fault while evaluating gives just its box and no amount.
void Evaluar(std::string_view p_strFormula) {
  auto expresion = std::make_unique<ClsExpresion>();
  bool compilada = false;
  Mostrando(kTituloClick, [&] {
    expresion->strCadena(p_strFormula);
    compilada = expresion->booCompilada();
  });
  if (compilada) {
    Mostrando(kTituloClick, [&] {
      const std::string importe =
          expresion->curEvaluarExpresion(std::string(claves::kTablaValores)).Texto();
      ui::MsgBox(importe + " Euros", ui::Icono::Informacion, ui::Botones::Aceptar, "Zelveria");
    });
  } else {
    Mostrando(kTituloClick, [&] {
      ui::MsgBox(Mensaje(mensajes::kPgcFormulaNoValida), ui::Icono::Ninguno, ui::Botones::Aceptar,
                 kTituloAplicacion);
    });
  }
}

}  // namespace tarvo
