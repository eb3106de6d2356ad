/*
 * Builds plain-text reports by appending translated fragments to one string. The explanation of an
 * item descends through its trace with two functions that call each other, one for terms and one
 * for operands, so brackets can nest. The review walks the findings in a fixed order and follows
 * their pointers into the balance they came from. The account search filters the operands of each
 * trace with Relacion and finds their sign with SignoEnPartida. The check of formulas cuts each
 * faulty one out of its listed line and compiles it again. No state is kept here between calls;
 * the texts follow the language in force.
 */
#include "maintenance/Informe.h"

#include "convert/Conversion.h"
#include "core/Texto.h"
#include "formula/ClsExpresion.h"
#include "formula/clsMaestro.h"
#include "lists/Caracteres.h"
#include "lists/Comprobacion.h"
#include "maintenance/Textos.h"
#include "messages/ClavesMensaje.h"
#include "messages/clsGesMSG.h"

namespace tarvo::util {

namespace {

using namespace textos;

// A reason of several lines (CR LF between them), each on its own line after
// `sangria`.
std::string Lineas(const std::string& texto, const std::string& sangria) {
  // The CR of a CR LF pair is dropped so that the pair gives one break, while a lone CR or LF
  // still gives one. With an indent of two blanks, "a\r\nb" becomes "  a\n  b\n". An empty text
  // still gives one line holding just the indent.
  std::string salida = sangria;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') continue;
    if (texto[i] == '\n' || texto[i] == '\r') {
      salida += "\n" + sangria;
    } else {
      salida.push_back(texto[i]);
    }
  }
  return salida + "\n";
}

std::string DeLinea(const LineaBalance& linea) {
  return Tr(kLinea) + " " + std::to_string(linea.numero) + ": " + linea.texto;
}

// Declared ahead because a bracketed operand holds terms of its own, and those hold operands
// again.
void EscribirTerminos(std::string& s, const std::vector<TerminoTraza>& terminos,
                      const std::string& sangria, const Balance& balance,
                      const clsMaestro& maestro);

// Writes the operand and what it is, then how its balance was found and read, and last its value
// and warnings. Every path through the switch comes out at the value line.
void EscribirOperando(std::string& s, const OperandoTraza& op, const std::string& sangria,
                      const Balance& balance, const clsMaestro& maestro) {
  // The detail lines start under the text that follows the operand: its length plus the two blanks
  // written after it. An operand "572" at indent 2 puts them at column 7.
  const std::string detalle = sangria + std::string(op.texto.size() + 2, ' ');
  s += sangria + op.texto + "  ";
  switch (op.tipo) {
    case ClsOperando::Tipo::Expresion:
      s += Tr(kExpresion) + " " + op.formula_interior + "\n";
      // The inner terms go four blanks deeper, before the value of the bracket as a whole is
      // written.
      EscribirTerminos(s, op.interior, sangria + "    ", balance, maestro);
      break;
    case ClsOperando::Tipo::Valor:
      s += Tr(kConstante) + "\n";
      break;
    // The remaining kinds all read an account, so they share this branch and differ just in the
    // note after the number.
    default: {
      s += Tr(kCuenta) + " " + std::to_string(op.cuenta);
      if (op.tipo == ClsOperando::Tipo::Absoluto) s += " (" + Tr(kAbsoluto) + ")";
      if (op.tipo == ClsOperando::Tipo::Positiva) s += " (" + Tr(kPositiva) + ")";
      if (op.tipo == ClsOperando::Tipo::Negativa) s += " (" + Tr(kNegativa) + ")";
      s += "\n";
      const LineaBalance* linea = balance.LineaDe(op.cuenta);
      // Integer division drops the last digit, so 5720 gives 572. With the bound of 1000 below,
      // the fallback is tried for subaccounts of four digits or more, not for shorter accounts.
      const std::int32_t cuenta = op.cuenta / 10;
      if (!linea && op.cuenta >= 1000 &&
          SubcuentaPropia(balance.saldos, maestro, cuenta) == op.cuenta) {
        // An account given without subaccounts, read as this one.
        s += detalle + Tr(kComoSuCuenta) + " " + std::to_string(cuenta) + ", " +
             Tr(kSinSubcuentasDada) + "\n";
        linea = balance.LineaDe(cuenta);
      }
      // Reached with no line either for the account itself or through the parent fallback. The
      // break leaves the switch and not the function, so the value and the warnings still follow.
      if (!linea) {
        s += detalle + Tr(kSinLinea) + "\n";
        break;
      }
      s += detalle + DeLinea(*linea) + "\n";
      s += detalle + Tr(kSaldo) + " " + linea->saldo.Texto() + "; ";
      // Three outcomes: the account admits a sign and the balance stands; it does not and the
      // balance is negative, so the normalised amount is shown; or it does not but there is
      // nothing to change. The rule is asked of the operand's account, even when the line belongs
      // to its parent.
      if (maestro.booAdmiteSigno(op.cuenta)) {
        s += Tr(kAdmiteSigno);
      } else if (linea->saldo.EsNegativo()) {
        s += Tr(kNoAdmitePasa) + " " + maestro.curNormalizarSigno(op.cuenta, linea->saldo).Texto();
      } else {
        s += Tr(kNoAdmiteIgual);
      }
      s += "\n";
      break;
    }
  }
  s += detalle + Tr(kValor) + " " + op.valor.Texto();
  // In a product or quotient the operand's value alone does not show its effect, so the term's
  // amount is added for these two operations.
  if (op.operacion == '*' || op.operacion == '/') {
    s += "; " + Tr(kTerminoPasa) + " " + op.termino.Texto();
  }
  s += "\n";
  for (const std::string& aviso : op.avisos) s += detalle + Tr(kAviso) + ": " + aviso + "\n";
}

void EscribirTerminos(std::string& s, const std::vector<TerminoTraza>& terminos,
                      const std::string& sangria, const Balance& balance,
                      const clsMaestro& maestro) {
  // Terms are numbered from 1 at each level, so the numbering starts again inside a bracket.
  for (std::size_t i = 0; i < terminos.size(); ++i) {
    s += sangria + Tr(kTermino) + " " + std::to_string(i + 1) + " = " + terminos[i].valor.Texto() +
         "\n";
    for (const OperandoTraza& op : terminos[i].operandos) {
      EscribirOperando(s, op, sangria + "  ", balance, maestro);
    }
  }
}

// Just whether `cuantos` is zero matters here: the number itself is not printed. The leading line
// break sets the section off from the one before.
std::string Cabecera(const Texto& titulo, std::size_t cuantos) {
  return "\n" + Tr(titulo) + (cuantos == 0 ? ": " + Tr(kNinguna) : ":") + "\n";
}

}  // namespace

std::string InformeExplicacion(std::int32_t p_lngPartida, const std::string& p_strDescripcion,
                               Modelo p_Modelo, const Balance& p_Balance,
                               const clsMaestro& p_Maestro, const Traza& p_Traza) {
  std::string s = Tr(kPartida) + " " + std::to_string(p_lngPartida) + " (" + Tr(kDelModelo) + " " +
                  Codigo(p_Modelo) + "): " + p_strDescripcion + "\n";
  s += Tr(kFormula) + ": " + p_Traza.formula + "\n";
  s += Tr(kFicheroSaldos) + ": " + p_Balance.ruta + " (" + std::to_string(p_Balance.lineas) + " " +
       Tr(kLineasSaldo) + ")\n";
  // Without a compiled formula there are no terms or amount to explain, so the report ends with
  // the fault and its position.
  if (!p_Traza.compilada) {
    s += Tr(kNoCompila) + ": " + strFalloEnIdioma(p_Traza.error) + " (" + Tr(kPosicion) + " " +
         std::to_string(p_Traza.posicion) + ")\n";
    return s;
  }
  s += "\n";
  EscribirTerminos(s, p_Traza.terminos, "", p_Balance, p_Maestro);
  for (const std::string& aviso : p_Traza.avisos) s += Tr(kAviso) + ": " + aviso + "\n";
  s += "\n" + Tr(kImporte) + ": " + p_Traza.importe.Texto() + "\n";
  // The result line is taken from the conversion's own function so that both agree. Its line
  // ending is stripped because this report adds its own.
  std::string linea = strLineaResultado(p_lngPartida, p_Traza.importe);
  while (!linea.empty() && (linea.back() == '\n' || linea.back() == '\r')) linea.pop_back();
  s += Tr(kLineaResultado) + ": " + linea + "\n";
  return s;
}

// The reason may span several lines, so it goes through Lineas to keep them all indented.
std::string InformeRechazo(const Balance& p_Balance, const LineaBalance& p_Linea) {
  // A level the file does not state (number 0) has no line to name.
  const std::string donde =
      p_Linea.numero > 0 ? Tr(kLinea) + " " + std::to_string(p_Linea.numero) + ":\n" : "";
  return Tr(kRechazaria) + ": " + p_Balance.ruta + "\n" + donde + Lineas(p_Linea.motivo, "  ");
}

// The revision holds pointers to lines inside the balance, so `p_Balance` must be the one it was
// made from, still alive and unchanged. The first sections have a heading even when empty; those
// on missing natures, tax effect and subaccounts appear just when they have entries.
std::string InformeRevision(const Balance& p_Balance, const Revision& p_Revision,
                            const TablaNaturaleza& p_Naturaleza) {
  std::string s = Tr(kFicheroSaldos) + ": " + p_Balance.ruta + " (" +
                  std::to_string(p_Balance.lineas) + " " + Tr(kLineasSaldo) + ")\n";

  // The total is used and not the size of the kept list, which may be shorter.
  s += Cabecera(kRechazadas, static_cast<std::size_t>(p_Balance.total_rechazadas));
  for (const LineaBalance* linea : p_Revision.rechazadas) {
    if (linea->numero > 0) s += "  " + Tr(kLinea) + " " + std::to_string(linea->numero) + ":\n";
    // The reason is set deeper when it hangs from a line number, and at the first level when there
    // is none.
    s += Lineas(linea->motivo, linea->numero > 0 ? "    " : "  ");
  }
  // Both sides are signed, so the comparison with zero below works. With 25 rejected and 20 kept,
  // the report adds a note for the other 5.
  const long no_mostradas =
      p_Balance.total_rechazadas - static_cast<long>(p_Revision.rechazadas.size());
  if (no_mostradas > 0) s += "  " + Tr(kYMas) + " " + std::to_string(no_mostradas) + "\n";

  s += Cabecera(kRepetidas, p_Revision.repetidas.size());
  for (const CuentaRepetida& r : p_Revision.repetidas) {
    // The note marks repeats that agree on the balance. These do not count as a change of amounts
    // in the verdict.
    s += "  " + Tr(kCuenta) + " " + std::to_string(r.cuenta) +
         (r.distintas ? "" : " (" + Tr(kMismoSaldo) + ")") + "\n";
    for (std::size_t i = 0; i < r.lineas.size(); ++i) {
      // The last line, which counts, after those not kept.
      const long no_mostradas = r.total - static_cast<long>(r.lineas.size());
      // With 12 lines in total and 4 kept, the note for the other 8 comes just before the fourth,
      // so the lines read in file order.
      if (i + 1 == r.lineas.size() && no_mostradas > 0) {
        s += "    " + Tr(kYMas) + " " + std::to_string(no_mostradas) + "\n";
      }
      s += "    " + DeLinea(*r.lineas[i]) + "\n";
    }
  }

  s += Cabecera(kNiveles, p_Revision.niveles.size());
  for (const NivelDescuadrado& n : p_Revision.niveles) {
    s += "  " + Tr(kCuenta) + " " + std::to_string(n.cuenta) + ": " +
         (n.linea ? Tr(kSaldo) + " " + n.saldo.Texto() + " (" + Tr(kLinea) + " " +
                        std::to_string(n.linea->numero) + ")"
                  : Tr(kSinLineaPropia)) +
         "; " + Tr(kSumanSus) + " " + n.suma.Texto() + " (";
    for (std::size_t i = 0; i < n.inferiores.size(); ++i) {
      s += (i ? ", " : "") + std::to_string(n.inferiores[i]);
    }
    s += ")\n";
  }

  // When a sum overflowed, the review left that addition out, so the totals would be incomplete
  // and are not shown.
  if (p_Revision.sumas_en_rango) {
    s += "\n" + Tr(kDebeHaber) + ": " + Tr(kDebe) + " " + p_Revision.debe.Texto() + ", " +
         Tr(kHaber) + " " + p_Revision.haber.Texto();
    if (!p_Revision.Cuadra()) {
      // The difference carries a sign: a debit of 100 against a credit of 120 gives -20.
      s += "; " + Tr(kDiferencia) + " " + (p_Revision.debe - p_Revision.haber).Texto();
    }
  } else {
    s += "\n" + Tr(kDebeHaber) + ": " + Tr(kSumasFueraRango);
  }
  s += "\n";

  s += Cabecera(kLados, p_Revision.lados.size());
  for (const LadoContrario& l : p_Revision.lados) {
    // This is the account's own name, not that of the prefix its nature came from, so it may be
    // empty and the brackets are then left out.
    std::string nombre = p_Naturaleza.Nombre(l.cuenta);
    s += "  " + Tr(kCuenta) + " " + std::to_string(l.cuenta) +
         (nombre.empty() ? "" : " (" + nombre + ")") + ", " +
         (l.naturaleza == Lado::Deudor ? Tr(kDeudora) : Tr(kAcreedora)) + ": " + Tr(kSaldo) + " " +
         l.saldo.Texto() + " " +
         (l.naturaleza == Lado::Deudor ? Tr(kEnHaberPasa) : Tr(kEnDebeToma)) + " " +
         l.leido.Texto() + "\n";
    if (l.linea) s += "    " + DeLinea(*l.linea) + "\n";
  }

  if (!p_Revision.sin_naturaleza.empty()) {
    // The heading ends its line, so this blank and the one before each number make the usual
    // indent of two.
    s += Cabecera(kSinNaturaleza, p_Revision.sin_naturaleza.size()) + " ";
    for (std::int32_t c : p_Revision.sin_naturaleza) s += " " + std::to_string(c);
    s += "\n";
  }
  // The review empties both lists when either is empty, so testing this one also ensures that
  // there are adjustments to name.
  if (!p_Revision.efecto_impositivo.empty()) {
    s += "\n" + Tr(kEfectoImpositivo) + ":\n  ";
    for (std::int32_t c : p_Revision.efecto_impositivo) s += std::to_string(c) + " ";
    s += "(" + Tr(kAjustesAbiertos) + ":";
    for (std::int32_t c : p_Revision.ajustes_abiertos) s += " " + std::to_string(c);
    s += ")\n";
  }
  if (!p_Revision.sin_subcuentas.empty()) {
    s += "\n" + Tr(kSinSubcuentas) + ":\n";
    for (const SinSubcuentas& c : p_Revision.sin_subcuentas) {
      s += "  " + Tr(kCuenta) + " " + std::to_string(c.cuenta) + ": " + Tr(kSaldo) + " " +
           c.saldo.Texto() + "; " + Tr(kComoSubcuenta) + " " + std::to_string(c.subcuenta) + ", " +
           Tr(c.saldo.EsNegativo() ? kPorHaber : kPorDebe) + "\n";
      if (c.linea) s += "    " + DeLinea(*c.linea) + "\n";
    }
  }
  // The verdict weighs rejections, level mismatches, contrary sides, unequal totals and repeats
  // with different balances. Missing natures, the tax effect and missing subaccounts are told
  // above but do not alter it.
  s += "\n" + Tr(p_Revision.CambiaImportes() ? kAlgo : kNada) + "\n";
  return s;
}

// Accounts are compared as decimal text, since a parent is a prefix of its children: looking for
// 572, an operand on 57 is superior and one on 5720 inferior. Account 0 is a prefix of no other
// account number. The result points to a shared text, so callers may compare addresses as well as
// test for null.
const Texto* Relacion(std::int32_t p_lngBuscada, std::int32_t p_lngOperando) {
  const std::string buscada = std::to_string(p_lngBuscada);
  const std::string operando = std::to_string(p_lngOperando);
  if (buscada == operando) return &kMisma;
  if (buscada.size() > operando.size() && buscada.compare(0, operando.size(), operando) == 0) {
    return &kSuperior;
  }
  if (operando.size() > buscada.size() && operando.compare(0, buscada.size(), buscada) == 0) {
    return &kInferior;
  }
  return nullptr;
}

// Each '-' on the path flips the sign: path "-" with '-' gives '+'. Multiplication or division, on
// the path or as the operation itself, gives back the operation untouched, so "-*" with '-' stays
// '-' and the flip already counted is dropped.
char SignoEnPartida(std::string_view p_strCamino, char p_chrOperacion) {
  bool negativo = p_chrOperacion == '-';
  if (p_chrOperacion != '+' && p_chrOperacion != '-') return p_chrOperacion;
  for (char c : p_strCamino) {
    if (c != '+' && c != '-') return p_chrOperacion;
    if (c == '-') negativo = !negativo;
  }
  return negativo ? '-' : '+';
}

std::string InformeCuenta(std::int32_t p_lngCuenta, Modelo p_Modelo,
                          const std::vector<PartidaBuscada>& p_Partidas) {
  std::string s = Tr(kCuenta) + " " + std::to_string(p_lngCuenta) + " " + Tr(kLeenCuenta) + " " +
                  Codigo(p_Modelo) + ":\n" + Tr(kCabeceraCuenta) + "\n";
  std::size_t partidas = 0;
  std::size_t operandos = 0;
  std::string no_buscadas;
  for (const PartidaBuscada& p : p_Partidas) {
    // Items whose formula does not compile are gathered apart and listed after the table, so they
    // neither break its rows nor count in the totals.
    if (!p.traza.compilada) {
      no_buscadas += AlineadoDerecha(std::to_string(p.partida), 7) + "  " + Tr(kNoBuscada) + "\n";
      continue;
    }
    // An item counts once however many of its operands match, while `operandos` counts each match.
    bool leida = false;
    std::string camino;
    RecorrerCuentas(
        p.traza.terminos,
        [&](const OperandoTraza& op, std::string_view en) {
          const Texto* relacion = Relacion(p_lngCuenta, op.cuenta);
          if (!relacion) return;
          leida = true;
          ++operandos;
          std::string operando = op.texto;
          // Padded just when shorter, because resize would cut a longer text. A long operand
          // pushes its row to the right instead of losing characters.
          if (operando.size() < 11) operando.resize(11, ' ');
          std::string rel = Tr(*relacion);
          if (rel.size() < 8) rel.resize(8, ' ');
          s += AlineadoDerecha(std::to_string(p.partida), 7) + "  " + operando + "  " +
               AlineadoDerecha(std::to_string(op.cuenta), 6) + "  " + rel + "  " +
               SignoEnPartida(en, op.operacion) + "      " + p.descripcion + "\n";
        },
        camino);
    if (leida) ++partidas;
  }
  s += no_buscadas;
  s += std::to_string(partidas) + " " + Tr(kPartidas) + ", " + std::to_string(operandos) + " " +
       Tr(kOperandos) + ".\n";
  return s;
}

std::string InformeComprobacion(Modelo p_Modelo, const ResultadoComprobacion& p_Resultado,
                                const std::vector<std::string>& p_NoValidas,
                                const std::string& p_strNoValida) {
  std::string s = Tr(kModelo) + " " + Codigo(p_Modelo) + ": " +
                  std::to_string(p_Resultado.compiladas + p_Resultado.no_compiladas) + " " +
                  Tr(kFormulas) + ", " + std::to_string(p_Resultado.compiladas) + " " +
                  Tr(kCompilan) + ", " + std::to_string(p_Resultado.no_compiladas) + " " +
                  Tr(kNoCompilan) + "\n";
  // The fixed tail of a listed line; its length tells where the formula ends.
  const std::string final = "]= " + p_strNoValida;
  for (const std::string& linea : p_NoValidas) {
    s += linea + "\n";
    // The window's line holds the item, " [", the formula and "]= " with the
    // text of a formula that is not valid; the formula is compiled again for
    // its fault, given in the run's language as the window gives it.
    const std::size_t inicio = linea.find(" [");
    // The length is checked first because the subtraction below is unsigned and would wrap on a
    // line too short to hold both marks. Such a line is listed without a fault.
    if (inicio == std::string::npos || linea.size() < inicio + 2 + final.size()) continue;
    ClsExpresion expresion;
    // For "572 [1+2]= Mal" with "Mal" as the text, `inicio` is 3 and the tail has 6 characters, so
    // 14 - 6 - 3 - 2 leaves the 3 characters "1+2" from position 5.
    expresion.strCadena(linea.substr(inicio + 2, linea.size() - final.size() - inicio - 2));
    s += "      " + strFalloEnIdioma(expresion.strMsgError()) + " (" + Tr(kPosicion) + " " +
         std::to_string(expresion.intPosError()) + ")\n";
  }
  s += Mensaje(p_Resultado.no_compiladas > 0 ? mensajes::kPgcResumenConFallos
                                             : mensajes::kPgcResumenSinFallos) +
       "\n";
  return s;
}

}  // namespace tarvo::util
