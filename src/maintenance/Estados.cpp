/*
 * Composes and prints a model's balance sheet and profit and loss account, followed by a check of
 * the model's identities. PrepararEImprimirEstados drives it: it gathers the header data, loads
 * the balances into a value table, evaluates each item's formula against that table, and does the
 * same with a second table when there is a previous year. ComponerEstados turns the results into a
 * page layout without reading files or printing, and ImprimirEstados sends the layout to the
 * device. How a line is indented, set in bold or left out is worked out from the wording of its
 * description, through NivelDescripcion, EsTotal and EsEncabezadoPerdidas. The value tables must
 * be filled before the formulas are evaluated.
 */
#include "maintenance/Estados.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <optional>
#include <set>

#include "config/clsFicheroIni.h"
#include "convert/Conversion.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Bilingue.h"
#include "core/Fallo.h"
#include "core/Texto.h"
#include "db/clsInterfazDAO.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/Regional.h"
#include "formula/clsMaestro.h"
#include "lists/ImprimirLista.h"
#include "maintenance/Balance.h"
#include "maintenance/Informe.h"
#include "maintenance/Traza.h"
#include "print/DispositivoImpresion.h"
#include "print/clsImpresionPA.h"
#include "ui/Mostrando.h"

namespace tarvo::util {

namespace {

constexpr std::int32_t kPrimeraPasivo = 2000;    // the first item of equity and liabilities
constexpr std::int32_t kPrimeraPerdidas = 3000;  // the first item of the profit and loss account
constexpr std::int16_t kTamanoLetraEstados = 8;
constexpr const char* kTituloImprimir = "Estados";
// The value table the previous year's balances are read into.
constexpr const char* kTablaAnterior = "PGC_ANTERIOR";

constexpr Bilingue kBalance{"BALANCE DE SITUACIÓN", "EGOERAREN BALANTZEA"};
constexpr Bilingue kPerdidas{"CUENTA DE PÉRDIDAS Y GANANCIAS", "GALDU-IRABAZIEN KONTUA"};
constexpr Bilingue kBalanceYPerdidas{"BALANCE DE SITUACIÓN Y CUENTA DE PÉRDIDAS Y GANANCIAS",
                                     "EGOERAREN BALANTZEA ETA GALDU-IRABAZIEN KONTUA"};
constexpr Bilingue kAlCierre{" AL ", ", "};
constexpr Bilingue kEjercicioTerminado{" DEL EJERCICIO TERMINADO EL ", ", EKITALDIAREN AMAIERA: "};
constexpr Bilingue kActivo{"ACTIVO", "AKTIBOA"};
constexpr Bilingue kPasivo{"PATRIMONIO NETO Y PASIVO", "ONDARE GARBIA ETA PASIBOA"};
constexpr Bilingue kDebeHaber{"(Debe) Haber", "(Zorra) Hartzekoa"};
constexpr Bilingue kCasilla{"Casilla", "Laukia"};
constexpr Bilingue kNotas{"Notas", "Oharrak"};
constexpr Bilingue kEjercicioN{"Ejercicio N", "N ekitaldia"};
constexpr Bilingue kEjercicioN1{"Ejercicio N-1", "N-1 ekitaldia"};
constexpr Bilingue kIdentidades{"IDENTIDADES DEL MODELO", "EREDUAREN IDENTITATEAK"};
constexpr Bilingue kModelo{"Modelo ", "Eredua: "};
constexpr Bilingue kNif{"NIF: ", "IFZ: "};
constexpr Bilingue kEjercicio{"Ejercicio ", "Ekitaldia: "};
constexpr Bilingue kCierre{"Fecha de cierre: ", "Itxiera-data: "};
constexpr Bilingue kEuros{"Euros", "Euroak"};
constexpr Bilingue kImpreso{"Impreso el ", "Inprimatze-data: "};
constexpr Bilingue kPagina{"Página %1 de %2", "Orrialdea %1 / %2"};
constexpr Bilingue kSaldos{"Fichero de saldos: ", "Saldo-fitxategia: "};
constexpr Bilingue kSaldosAnterior{"Fichero de saldos del ejercicio anterior: ",
                                   "Aurreko ekitaldiko saldo-fitxategia: "};
constexpr Bilingue kNoValida{"fórmula no válida", "formula baliogabea"};
constexpr Bilingue kDiferencia{"diferencia", "aldea"};
constexpr Bilingue kSinIdentidades{"El modelo no tiene identidades.",
                                   "Ereduak ez du identitaterik."};
constexpr Bilingue kSeCumplen{"Se cumplen las %n identidades del modelo.",
                              "Ereduaren %n identitateak betetzen dira."};
constexpr Bilingue kSeCumplenAmbos{
    "Se cumplen las %n identidades del modelo en los dos ejercicios.",
    "Ereduaren %n identitateak betetzen dira bi ekitaldietan."};
constexpr Bilingue kNoSeCumplen{"No se cumplen %k comprobaciones de las %n identidades del modelo:",
                                "Ereduaren %n identitateen %k egiaztapen ez dira betetzen:"};
constexpr Bilingue kOtrasSeCumplen{"Se cumplen las otras %n.", "Beste %nak betetzen dira."};
constexpr Bilingue kNoSeLeenIdentidades{"No se han podido leer las identidades del modelo: ",
                                        "Ezin izan dira ereduaren identitateak irakurri: "};
constexpr Bilingue kEjercicioNoValido{"ejercicio no válido (cuatro cifras): ",
                                      "ekitaldi baliogabea (lau zifra): "};
constexpr Bilingue kFechaNoValida{"fecha de cierre no válida (DD/MM/AAAA): ",
                                  "itxiera-data baliogabea (EE/HH/UUUU): "};
constexpr Bilingue kOpcionDesconocida{"opción desconocida de estados: ",
                                      "estados-en aukera ezezaguna: "};

// The optional keys of the parameter file that name the header's parts.
constexpr const char* kClaveEmpresa = "Empresa";
constexpr const char* kClaveNif = "NIF";
constexpr const char* kClaveEjercicio = "Ejercicio";
constexpr const char* kClaveCierre = "FechaCierre";

// Tests the letters only, not that they form a proper numeral: "IIII" passes too. It expects the
// label without its dot.
bool EsRomano(std::string_view s) {
  return !s.empty() && s.find_first_not_of("IVXLC") == std::string_view::npos;
}
// Digits only, with no sign and no blanks. The length is not limited, so a caller that goes on to
// convert the text must bound it first.
bool EsNumero(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}
bool EsMayuscula(char c) { return c >= 'A' && c <= 'Z'; }
bool EsMinuscula(char c) { return c >= 'a' && c <= 'z'; }

// The label of a description: what comes before its first blank.
std::string_view Etiqueta(std::string_view d) { return d.substr(0, d.find(' ')); }

// Whether the words after the label are written in capitals (ASCII letters
// decide; accented ones do not count either way).
bool TextoEnMayusculas(std::string_view d) {
  const std::size_t blanco = d.find(' ');
  // A description of a single word has no text after a label and so never counts as capitals.
  if (blanco == std::string_view::npos) return false;
  bool alguna = false;
  for (char c : d.substr(blanco + 1)) {
    if (EsMinuscula(c)) return false;
    if (EsMayuscula(c)) alguna = true;
  }
  return alguna;
}

// Whether the description ends with a sum in brackets: "(A + B)", "(1 + 2)".
bool TerminaEnSuma(std::string_view d) {
  while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
  if (!d.ends_with(')')) return false;
  // Only the last pair of brackets is looked at, so an earlier remark in brackets does not matter.
  const std::size_t abre = d.rfind('(');
  return abre != std::string_view::npos && d.substr(abre).find('+') != std::string_view::npos;
}

// Replaces the first occurrence only and returns the text unchanged when the mark is not in it.
std::string Reemplazar(std::string texto, std::string_view marca, const std::string& valor) {
  const std::size_t i = texto.find(marca);
  if (i != std::string::npos) texto.replace(i, marca.size(), valor);
  return texto;
}

// An amount as the models print it: Spanish separators, a negative one in
// brackets.
std::string ImporteModelo(const Importe& importe) {
  std::string texto = importe.Texto(kSeparadoresEspanoles);
  if (!texto.empty() && texto.front() == '-') texto = "(" + texto.substr(1) + ")";
  return texto;
}
// Keeps the minus sign, unlike ImporteModelo. It is used for the identity lines, where sides and
// differences are written as plain signed amounts.
std::string Importe2(const Importe& importe) { return importe.Texto(kSeparadoresEspanoles); }

// A date as the language writes it: 31/12/2026, or 2026/12/31 in Basque.
std::string FechaEn(const std::string& dia_mes_ano, Idioma idioma) {
  // The pieces are cut by position from DD/MM/YYYY. A text of another length comes back as it is,
  // so an empty closing date stays empty.
  if (idioma != Idioma::Euskera || dia_mes_ano.size() != 10) return dia_mes_ano;
  return dia_mes_ano.substr(6, 4) + "/" + dia_mes_ano.substr(3, 2) + "/" + dia_mes_ano.substr(0, 2);
}

// No amount is not the same as zero: an item whose formula is not valid gives false here, and so
// its line is kept and shows the fault.
bool SinImporte(const std::optional<Importe>& importe) {
  return importe && importe->Centimos() == 0;
}

}  // namespace

// Gives the depth of a line from its label: "A)" is 0, "A-1)" is 1, "I." is 2, "1." is 3, "a)" is
// 4 and "a1)" is 5. Totals are 0 whatever their label, and a line without a recognised label is 3.
// Only the order of the levels matters to FilasEstado, which uses it to find the lines that belong
// to another.
int NivelDescripcion(std::string_view d) {
  // Leading blanks go first, since the label ends at the first blank and would otherwise be empty.
  const std::size_t inicio = d.find_first_not_of(' ');
  d = inicio == std::string_view::npos ? std::string_view() : d.substr(inicio);
  const std::string_view e = Etiqueta(d);
  if (d.starts_with("TOTAL")) return 0;
  if (e.size() >= 2 && e.back() == ')') {
    const std::string_view dentro = e.substr(0, e.size() - 1);
    if (dentro.size() == 1 && EsMayuscula(dentro[0])) return 0;  // A)
    if (dentro.size() >= 3 && EsMayuscula(dentro[0]) && (dentro[1] == '-' || dentro[1] == '.'))
      return EsTotal(d) ? 0 : 1;                                 // A-1), A.1)
    if (dentro.size() == 1 && EsMinuscula(dentro[0])) return 4;  // a)
    if (dentro.size() >= 2 && EsMinuscula(dentro[0]) && EsNumero(dentro.substr(1))) return 5;
  }
  if (e.size() >= 2 && e.back() == '.') {
    const std::string_view dentro = e.substr(0, e.size() - 1);
    if (EsRomano(dentro)) return 2;  // I.
    if (EsNumero(dentro)) return 3;  // 1.
  }
  if (EsTotal(d)) return 0;  // "AKTIBOA GUZTIRA (A + B)"
  return 3;
}

// Capitals are what separates a result from a group with the same kind of label: "A-1) RESULTADO"
// is a total and "A-1) Fondos propios" is not. A single letter is not enough even in capitals, as
// groups are written so too; it also needs the sum in brackets at the end.
bool EsTotal(std::string_view d) {
  if (d.starts_with("TOTAL")) return true;
  const std::string_view e = Etiqueta(d);
  // Without a numbering label and all in capitals: a total named in words
  // ("AKTIBOA GUZTIRA (A + B)").
  if (!e.empty() && e.back() != ')' && e.back() != '.' && TextoEnMayusculas(d) &&
      std::none_of(e.begin(), e.end(), EsMinuscula)) {
    return true;
  }
  // "A) RESULTADO DE EXPLOTACIÓN (1 + 2 + ...)": a result, not a group.
  if (e.size() == 2 && EsMayuscula(e[0]) && e[1] == ')' && TextoEnMayusculas(d) &&
      TerminaEnSuma(d)) {
    return true;
  }
  return e.size() >= 4 && e.back() == ')' && EsMayuscula(e[0]) && (e[1] == '-' || e[1] == '.') &&
         TextoEnMayusculas(d);
}

// A letter label in capitals without a closing sum, such as "A) OPERACIONES CONTINUADAS". Headings
// of the balance sheet, such as "A) ACTIVO NO CORRIENTE", have the same form but do carry an
// amount, so FilasEstado applies this to the profit and loss account only.
bool EsEncabezadoPerdidas(std::string_view d) {
  const std::string_view e = Etiqueta(d);
  return e.size() == 2 && EsMayuscula(e[0]) && e[1] == ')' && TextoEnMayusculas(d) && !EsTotal(d);
}

// Returns 1 for the option that stands alone, 2 for those that take a value and 0 for a word that
// is not an option here. "--nif=X" gives 2, as the name is cut at the equals sign, while
// "--todas=X" gives 0 because that option takes no value.
int TipoOpcionEstados(std::string_view palabra) {
  const std::string_view nombre = palabra.substr(0, palabra.find('='));
  if (nombre == "--todas") return palabra.size() == nombre.size() ? 1 : 0;
  for (const char* o : {"--anterior", "--empresa", "--nif", "--ejercicio", "--cierre"}) {
    if (nombre == o) return 2;
  }
  return 0;
}

// Stores one option. The value comes in `valor`; whatever follows an equals sign in `nombre` is
// dropped. An unknown name leaves `opciones` as it was and puts the reason in `strError`.
bool booOpcionEstados(std::string_view nombre, const std::string& valor, OpcionesEstados& opciones,
                      std::string& strError) {
  nombre = nombre.substr(0, nombre.find('='));
  if (nombre == "--todas") {
    opciones.todas = true;
  } else if (nombre == "--anterior") {
    opciones.anterior = valor;
  } else if (nombre == "--empresa") {
    opciones.empresa = valor;
  } else if (nombre == "--nif") {
    opciones.nif = valor;
  } else if (nombre == "--ejercicio") {
    opciones.ejercicio = valor;
  } else if (nombre == "--cierre") {
    opciones.cierre = valor;
  } else {
    strError = Traducir(kOpcionDesconocida) + std::string(nombre);
    return false;
  }
  return true;
}

// Takes DD/MM/YYYY or YYYY-MM-DD and gives DD/MM/YYYY in both cases, the form that FechaEn and the
// year headings cut by position. "2026-12-31" becomes "31/12/2026"; "29/02/2023" gives none, as
// that year has no such day.
std::optional<std::string> FechaCierre(std::string_view t) {
  t = Recortado(t);
  int dia = 0, mes = 0, ano = 0;
  auto numero = [](std::string_view s, int& n) {
    if (!EsNumero(s)) return false;
    n = std::stoi(std::string(s));
    return true;
  };
  bool ok = false;
  // The length is tested before the separators are indexed. With ten characters in all, no part is
  // longer than four digits, so the conversion to int cannot overflow.
  if (t.size() == 10 && t[2] == '/' && t[5] == '/') {
    ok = numero(t.substr(0, 2), dia) && numero(t.substr(3, 2), mes) && numero(t.substr(6), ano);
  } else if (t.size() == 10 && t[4] == '-' && t[7] == '-') {
    ok = numero(t.substr(0, 4), ano) && numero(t.substr(5, 2), mes) && numero(t.substr(8), dia);
  }
  if (!ok || ano < 1000 || mes < 1 || mes > 12 || dia < 1) return std::nullopt;
  // Centuries are leap years only when divisible by 400: 2000 is one, 1900 is not.
  const bool bisiesto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
  const int dias[] = {31, bisiesto ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is already known to be from 1 to 12, which keeps this index inside the table.
  if (dia > dias[mes - 1]) return std::nullopt;
  char texto[48];
  std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", dia, mes, ano);
  return std::string(texto);
}

namespace {

// The rows of one statement: the lines with an amount in either year (all
// of them with `todas`), and the lines above them that they belong to.
void FilasEstado(const std::vector<const PartidaEstado*>& partidas, bool perdidas, bool anterior,
                 bool todas, Idioma idioma, SeccionMaqueta& seccion) {
  // The distinct levels of this statement, used below to number the indents without gaps. They are
  // taken from the whole statement, not from the printed lines, so hiding lines with no amount
  // does not shift the rest.
  std::set<int> niveles;
  for (const PartidaEstado* p : partidas) niveles.insert(NivelDescripcion(p->descripcion));
  std::vector<int> nivel;
  std::vector<bool> con_importe;
  for (std::size_t i = 0; i < partidas.size(); ++i) {
    const PartidaEstado& p = *partidas[i];
    nivel.push_back(NivelDescripcion(p.descripcion));
    // A heading counts only when its formula gave a value. One whose formula is not valid is
    // treated as an ordinary line, so that the fault is printed.
    const bool encabezado = perdidas && EsEncabezadoPerdidas(p.descripcion) && p.importe;
    // With a previous year, a line counts as empty only if both years are zero.
    const bool sin = SinImporte(p.importe) && (!anterior || SinImporte(p.anterior));
    // The statement's last line, its total, is always printed.
    con_importe.push_back(todas || (!encabezado && !sin) || i + 1 == partidas.size());
  }
  // A line is printed with its amount, or as the head of printed lines below it.
  std::vector<bool> impresa(partidas.size(), false);
  for (std::size_t i = 0; i < partidas.size(); ++i) {
    impresa[i] = con_importe[i];
    // Looks at the deeper lines that follow and stops at the first of the same or a higher rank.
    // With levels 0, 2, 3, 3, 2 and an amount only in the fourth line, the first two lines are
    // printed as its heads, while the third is not.
    for (std::size_t j = i + 1; !impresa[i] && j < partidas.size() && nivel[j] > nivel[i]; ++j) {
      impresa[i] = con_importe[j];
    }
  }
  std::vector<std::size_t> filas;
  for (std::size_t i = 0; i < partidas.size(); ++i) {
    if (impresa[i]) filas.push_back(i);
  }
  for (std::size_t k = 0; k < filas.size(); ++k) {
    const std::size_t i = filas[k];
    const PartidaEstado& p = *partidas[i];
    const bool total = EsTotal(p.descripcion);
    const bool encabezado = perdidas && EsEncabezadoPerdidas(p.descripcion) && p.importe;
    FilaMaqueta f;
    // The rank of the level among those present: with levels 0, 2 and 3, a line of level 2 gets
    // indent 1 and not 2.
    f.sangria = static_cast<int>(std::distance(niveles.begin(), niveles.lower_bound(nivel[i])));
    f.negrita = total || nivel[i] == 0;
    f.regla = total;
    // No space before the first printed line unless it is a total.
    f.espacio = total || (nivel[i] == 0 && k > 0);
    // A line with lines of its own below stays with the first of them.
    f.con_siguiente = !total && k + 1 < filas.size() && nivel[filas[k + 1]] > nivel[i];
    // The cells follow the columns built in ComponerEstados: item, description, notes, this year
    // and, if there is one, the previous year. The notes are left blank.
    f.celdas = {std::to_string(p.numero), p.descripcion, ""};
    auto importe = [&](const std::optional<Importe>& v) {
      if (encabezado) return std::string();
      return v ? ImporteModelo(*v) : Traducir(kNoValida, idioma);
    };
    f.celdas.push_back(importe(p.importe));
    if (anterior) f.celdas.push_back(importe(p.anterior));
    seccion.filas.push_back(std::move(f));
  }
}

// An identity that does not hold in a year, or cannot be said to hold as a
// side goes beyond what an amount holds (that side is then none).
struct Incumplida {
  const Identidad* identidad;
  std::optional<std::string> ano;  // the year's column heading, with a previous year
  std::optional<Importe> izquierda, derecha;
};

// `anos` and `titulos` run in parallel, with this year first. There may be more titles than years;
// the spare one is not read.
void FilasIdentidades(const std::vector<Identidad>& identidades,
                      const std::vector<const ValoresPartidas*>& anos,
                      const std::vector<std::string>& titulos, Idioma idioma,
                      SeccionMaqueta& seccion) {
  auto T = [idioma](const Bilingue& b) { return Traducir(b, idioma); };
  auto fila = [&](std::string texto, bool negrita, bool con_siguiente, int sangria = 0) {
    FilaMaqueta f;
    f.celdas = {std::move(texto)};
    f.negrita = negrita;
    f.con_siguiente = con_siguiente;
    f.sangria = sangria;
    seccion.filas.push_back(std::move(f));
  };
  if (identidades.empty()) {
    fila(T(kSinIdentidades), false, false);
    return;
  }
  const std::string n = std::to_string(identidades.size());
  // Holds one entry for each identity and year that fails, so an identity that fails in both years
  // counts twice in the total of checks shown.
  std::vector<Incumplida> incumplidas;
  std::vector<std::size_t> por_ano(anos.size(), 0);
  for (std::size_t a = 0; a < anos.size(); ++a) {
    for (const Identidad& identidad : identidades) {
      const std::optional<Importe> izquierda = ValorLadoSiCabe(identidad.izquierda, *anos[a]);
      const std::optional<Importe> derecha = ValorLadoSiCabe(identidad.derecha, *anos[a]);
      // A side that has no value never counts as equal, not even when the other has none either.
      if (izquierda && derecha && *izquierda == *derecha) continue;
      // Keeps a pointer into the caller's vector, which stays in place for as long as this list is
      // used. The year is named only when there are two to tell apart.
      incumplidas.push_back({&identidad, anos.size() > 1 ? std::optional(titulos[a]) : std::nullopt,
                             izquierda, derecha});
      ++por_ano[a];
    }
  }
  if (incumplidas.empty()) {
    fila("✓  " + Reemplazar(T(anos.size() > 1 ? kSeCumplenAmbos : kSeCumplen), "%n", n), false,
         false);
    return;
  }
  // What does not hold comes first, said in full: the difference, and both
  // sides; each identity with its sides on one page.
  fila("✗  " + Reemplazar(Reemplazar(T(kNoSeCumplen), "%n", n), "%k",
                          std::to_string(incumplidas.size())),
       true, true);
  // A side, or the difference, beyond what an amount holds is said as such.
  const std::string desborda = Fallo::Desbordamiento().Descripcion();
  auto importe = [&](const std::optional<Importe>& v) { return v ? Importe2(*v) : desborda; };
  for (const Incumplida& i : incumplidas) {
    std::string diferencia = desborda;
    // Two sides that each fit can still differ by more than an amount holds. The subtraction then
    // fails, and the overflow text set above stays.
    if (i.izquierda && i.derecha) {
      Ignorando([&] { diferencia = Importe2(*i.izquierda - *i.derecha); });
    }
    fila("✗  " + (i.ano ? *i.ano + ": " : "") + i.identidad->Descripcion(idioma) + ": " +
             T(kDiferencia) + " " + diferencia,
         true, true, 1);
    fila(strLadoIdentidad(i.identidad->izquierda) + " = " + importe(i.izquierda), false, true, 2);
    fila(strLadoIdentidad(i.identidad->derecha) + " = " + importe(i.derecha), false, false, 2);
  }
  for (std::size_t a = 0; a < anos.size(); ++a) {
    // Counted per year: of 10 identities with 3 failing in a year, 7 are reported as holding. A
    // year in which none holds gets no line.
    const std::size_t otras = identidades.size() - por_ano[a];
    if (otras == 0) continue;
    fila("✓  " + (anos.size() > 1 ? titulos[a] + ": " : "") +
             Reemplazar(T(kOtrasSeCumplen), "%n", std::to_string(otras)),
         false, false);
    seccion.filas.back().espacio = a == 0;
  }
}

}  // namespace

// Works only on the data passed in, so the same input gives the same layout. The sections come in
// a fixed order: assets, equity and liabilities, profit and loss, identities.
Maqueta ComponerEstados(Modelo p_Modelo, Idioma p_Idioma, const DatosEstados& p_Datos,
                        const std::vector<PartidaEstado>& p_Partidas,
                        const std::vector<Identidad>& p_Identidades) {
  auto T = [p_Idioma](const Bilingue& b) { return Traducir(b, p_Idioma); };
  // The path of the previous year's file also serves as the switch for the second column of
  // amounts.
  const bool anterior = !p_Datos.anterior.empty();
  const std::string modelo = T(kModelo) + std::string(Codigo(p_Modelo));
  const std::string cierre = FechaEn(p_Datos.cierre, p_Idioma);
  Maqueta m;
  m.pie = T(kPagina);

  // The header block: what is known of the company and the year, the
  // currency and the date printed.
  std::vector<std::string> izquierda, derecha;
  if (!p_Datos.nif.empty()) izquierda.push_back(T(kNif) + p_Datos.nif);
  std::string ano;
  if (!p_Datos.ejercicio.empty()) ano = T(kEjercicio) + p_Datos.ejercicio;
  if (!cierre.empty()) ano += (ano.empty() ? "" : "   ") + T(kCierre) + cierre;
  if (!ano.empty()) izquierda.push_back(ano);
  izquierda.push_back(T(kSaldos) + p_Datos.saldos);
  if (anterior) izquierda.push_back(T(kSaldosAnterior) + p_Datos.anterior);
  if (!p_Datos.impreso.empty()) derecha.push_back(T(kImpreso) + p_Datos.impreso);
  derecha.push_back(T(kEuros));
  // Without a company name, the title of the statements takes its place in the first line.
  m.encabezado.push_back(
      {p_Datos.empresa.empty() ? T(kBalanceYPerdidas) : p_Datos.empresa, modelo, true, true});
  // The left and right texts are paired line by line, and the shorter side is filled up with
  // blanks.
  for (std::size_t i = 0; i < std::max(izquierda.size(), derecha.size()); ++i) {
    m.encabezado.push_back({i < izquierda.size() ? izquierda[i] : "",
                            i < derecha.size() ? derecha[i] : "", false, false});
  }
  std::string identificacion = p_Datos.empresa;
  for (const std::string& parte :
       {p_Datos.nif.empty() ? std::string() : T(kNif) + p_Datos.nif,
        p_Datos.ejercicio.empty() ? std::string() : T(kEjercicio) + p_Datos.ejercicio, modelo}) {
    // Parts that are not known are passed over, so no separator is left with nothing on one side.
    if (parte.empty()) continue;
    identificacion += (identificacion.empty() ? "" : "  ·  ") + parte;
  }
  m.cabecera = identificacion;

  // The years' headings: the fiscal year and the one before it, else the
  // closing date's year, else the models' own "N" and "N-1".
  std::string titulo_ano = p_Datos.ejercicio;
  // Cut from the date as stored, not from `cierre`, which in Basque starts with the year.
  if (titulo_ano.empty() && p_Datos.cierre.size() == 10) titulo_ano = p_Datos.cierre.substr(6);
  std::string titulo_anterior;
  if (!titulo_ano.empty()) {
    // Needs a year in digits, as LeerDatos guarantees: "2026" gives "2025". Other text would make
    // the conversion throw.
    titulo_anterior = std::to_string(std::stoi(titulo_ano) - 1);
  } else {
    titulo_ano = T(kEjercicioN);
    titulo_anterior = T(kEjercicioN1);
  }
  auto columnas = [&](const Bilingue& descripcion) {
    std::vector<ColumnaMaqueta> c = {{T(kCasilla), Alineacion::Izquierda, false},
                                     {T(descripcion), Alineacion::Izquierda, true},
                                     {T(kNotas), Alineacion::Izquierda, false},
                                     {titulo_ano, Alineacion::Decimal, false}};
    if (anterior) c.push_back({titulo_anterior, Alineacion::Decimal, false});
    return c;
  };

  std::vector<const PartidaEstado*> partes[3];  // assets, equity and liabilities, P&L
  for (const PartidaEstado& p : p_Partidas) {
    // Sorted by number alone: below 2000 to assets, 2000 to 2999 to equity and liabilities, and
    // from 3000 to profit and loss. Within each part the items keep the order they came in, which
    // FilasEstado needs to tell which lines belong to which.
    partes[p.numero >= kPrimeraPerdidas ? 2 : (p.numero >= kPrimeraPasivo ? 1 : 0)].push_back(&p);
  }
  const std::string balance = T(kBalance) + (cierre.empty() ? "" : T(kAlCierre) + cierre);
  const std::string perdidas =
      T(kPerdidas) + (cierre.empty() ? "" : T(kEjercicioTerminado) + cierre);
  const std::string euros = "  ·  " + T(kEuros);
  const Bilingue* encabezados[3] = {&kActivo, &kPasivo, &kDebeHaber};
  // The first two sections are the two halves of the balance sheet and share its title; the
  // heading of the description column tells them apart.
  for (int k = 0; k < 3; ++k) {
    SeccionMaqueta s;
    s.titulo = k == 2 ? perdidas : balance;
    s.cabecera = (k == 2 ? T(kPerdidas) : T(kBalance)) + euros;
    s.pagina_nueva = true;
    s.columnas = columnas(*encabezados[k]);
    FilasEstado(partes[k], k == 2, anterior, p_Datos.todas, p_Idioma, s);
    m.secciones.push_back(std::move(s));
  }

  // An item without a valid formula is left out of the map and not entered as zero.
  ValoresPartidas valores, valores_anterior;
  for (const PartidaEstado& p : p_Partidas) {
    if (p.importe) valores[p.numero] = *p.importe;
    if (p.anterior) valores_anterior[p.numero] = *p.anterior;
  }
  SeccionMaqueta identidades;
  identidades.titulo = T(kIdentidades);
  identidades.cabecera = T(kIdentidades);
  identidades.columnas = {{"", Alineacion::Izquierda, true}};
  std::vector<const ValoresPartidas*> anos{&valores};
  if (anterior) anos.push_back(&valores_anterior);
  FilasIdentidades(p_Identidades, anos, {titulo_ano, titulo_anterior}, p_Idioma, identidades);
  m.secciones.push_back(std::move(identidades));
  return m;
}

std::string TituloEstados(Modelo p_Modelo, Idioma p_Idioma) {
  return Traducir(kBalanceYPerdidas, p_Idioma) + " - " + Traducir(kModelo, p_Idioma) +
         Codigo(p_Modelo);
}

// The order matters: the device settings go in before printing starts, the layout follows, and the
// print is closed last.
void ImprimirEstados(const Maqueta& p_Maqueta, Idioma p_Idioma,
                     DispositivoImpresion& p_Dispositivo) {
  clsImpresionPA impresion(p_Dispositivo);
  Mostrando(kTituloImprimir, [&] {
    impresion.ImpresionOnLine();
    impresion.OrientacionVertical();
    impresion.strIdioma(std::string(Codigo(p_Idioma)));
    impresion.intTamanoLetra(kTamanoLetraEstados);
  });
  Mostrando(kTituloImprimir,
            [&] { impresion.booIniciarImpresion(p_Dispositivo.ImpresoraActual()); });
  Mostrando(kTituloImprimir, [&] { impresion.voidImprimirMaqueta(p_Maqueta); });
  Mostrando(kTituloImprimir, [&] { impresion.voidFinalizarImpresion(); });
}

namespace {

// The date printed, as the language writes it.
std::string Hoy(Idioma idioma) {
  // Local time, as the date is for the reader of the page. The month counts from 0 and the year
  // from 1900, hence the two additions.
  const std::time_t ahora = std::time(nullptr);
  std::tm t{};
  localtime_r(&ahora, &t);
  char texto[48];
  std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
  return FechaEn(texto, idioma);
}

// The balance file read and checked as the conversion reads it; false with
// the reason.
bool LeerSaldos(const std::string& ruta, Idioma idioma, Balance& balance, std::string& strError) {
  std::string motivo;
  if (Recortar(ruta).empty() || !booLeerBalance(ruta, balance, motivo)) {
    strError = Traducir({"No se ha podido leer el fichero de saldos",
                         "Ezin izan da saldo-fitxategia irakurri"},
                        idioma) +
               (motivo.empty() ? "" : ":\n" + motivo);
    return false;
  }
  if (const LineaBalance* rechazada = balance.PrimeraRechazada()) {
    strError = InformeRechazo(balance, *rechazada);
    return false;
  }
  return true;
}

// The header's parts: the option when given, else the parameter file's key.
bool LeerDatos(const Ejecucion& ejecucion, const OpcionesEstados& opciones, DatosEstados& datos,
               std::string& strError) {
  auto clave = [&](const std::optional<std::string>& opcion, const char* nombre) {
    // An option given with an empty value still counts as given, so it can blank out what the
    // parameter file says.
    if (opcion) return Recortar(*opcion);
    std::string valor;
    // These keys are optional: if the file cannot be read, the value stays empty and that part is
    // left off the header.
    Ignorando([&] {
      clsFicheroIni ini;
      ini.strFichero = ejecucion.parametros;
      valor = Recortar(ini.strValorEn(kSeccionParametros, nombre));
    });
    return valor;
  };
  datos.empresa = clave(opciones.empresa, kClaveEmpresa);
  datos.nif = clave(opciones.nif, kClaveNif);
  datos.ejercicio = clave(opciones.ejercicio, kClaveEjercicio);
  const std::string cierre = clave(opciones.cierre, kClaveCierre);
  // Empty is allowed. Otherwise it must be four digits not starting with 0, which ComponerEstados
  // relies on when it subtracts one for the previous year's heading.
  if (!datos.ejercicio.empty() &&
      (datos.ejercicio.size() != 4 || !EsNumero(datos.ejercicio) || datos.ejercicio[0] == '0')) {
    strError = Traducir(kEjercicioNoValido, ejecucion.idioma) + datos.ejercicio;
    return false;
  }
  if (!cierre.empty()) {
    const std::optional<std::string> fecha = FechaCierre(cierre);
    if (!fecha) {
      strError = Traducir(kFechaNoValida, ejecucion.idioma) + cierre;
      return false;
    }
    datos.cierre = *fecha;
  }
  datos.todas = opciones.todas;
  datos.anterior = opciones.anterior;
  datos.saldos = ejecucion.entrada.ruta;
  datos.impreso = Hoy(ejecucion.idioma);
  return true;
}

}  // namespace

// Returns 2 when it stops before printing, with the reason in `strError`; 1 when the statements
// went to print but an item could not be read, a formula is not valid or an identity does not
// hold; and 0 when none of that happened.
int PrepararEImprimirEstados(const Ejecucion& p_Ejecucion, const OpcionesEstados& p_Opciones,
                             DispositivoImpresion& p_Dispositivo, std::string& strError) {
  DatosEstados datos;
  if (!LeerDatos(p_Ejecucion, p_Opciones, datos, strError)) return 2;
  // Statements of a model without items, or of a damaged database, would
  // pass for the model's: nothing is printed.
  ColeccionPtr registros = LeerPartidas(p_Ejecucion.modelo, p_Ejecucion.idioma, strError);
  if (!registros) return 2;
  if (registros->Count() == 0) {
    strError = MotivoModeloSinPartidas(p_Ejecucion.modelo);
    return 2;
  }
  Balance balance;
  if (!LeerSaldos(datos.saldos, p_Ejecucion.idioma, balance, strError)) return 2;
  // Fills the shared value table, which the formulas below read by name, so this must come before
  // the loop over the items.
  LlenarTabla(balance, *MaestroPGC(), *TablaValores());
  // The previous year's balances, converted with the same formulas, from a
  // value table of their own.
  const bool anterior = !datos.anterior.empty();
  if (anterior) {
    Balance previo;
    if (!LeerSaldos(datos.anterior, p_Ejecucion.idioma, previo, strError)) return 2;
    auto tabla = std::make_shared<ClsTablaPartidas>();
    tabla->strNombre = kTablaAnterior;
    LlenarTabla(previo, *MaestroPGC(), *tabla);
    // Registered under its name because TrazarFormula is given a table name and not the table
    // itself.
    Registrar(tabla, kTablaAnterior);
  }

  std::vector<PartidaEstado> partidas;
  // Whether each item could be read and its formula compiled. It is not the option of the same
  // name, which asks for the lines without an amount.
  bool todas = true;
  // The collection counts from 1.
  for (long i = 1; i <= registros->Count(); ++i) {
    PartidaEstado p;
    std::string formula;
    if (!Ignorando([&] {
          ColeccionPtr registro = registros->Sub(i);
          p.numero = std::stoi(registro->Texto(kValorPartida));
          p.descripcion = registro->Texto(kValorDescripcion);
          formula = registro->Texto(kValorFormula);
        })) {
      // A record that cannot be read, for instance with a number that is not one, is left out of
      // the print, but the return value will tell.
      todas = false;
      continue;
    }
    const Traza traza = TrazarFormula(formula, std::string(claves::kTablaValores));
    if (traza.compilada) {
      p.importe = traza.importe;
      if (anterior) p.anterior = TrazarFormula(formula, kTablaAnterior).importe;
    } else {
      // The item keeps no amount and is still added below, so its line appears with the words for
      // a formula that is not valid.
      todas = false;
    }
    partidas.push_back(std::move(p));
  }

  std::vector<Identidad> identidades;
  std::string error;
  // Read before anything is sent to the device, so a failure here leaves no half-finished print.
  if (!booLeerIdentidadesEscritura(p_Ejecucion.modelo, identidades, error)) {
    strError = Traducir(kNoSeLeenIdentidades, p_Ejecucion.idioma) + error;
    return 2;
  }

  const Maqueta maqueta =
      ComponerEstados(p_Ejecucion.modelo, p_Ejecucion.idioma, datos, partidas, identidades);
  // The title is not essential: if setting it fails, printing goes on.
  Ignorando(
      [&] { p_Dispositivo.PonerTitulo(TituloEstados(p_Ejecucion.modelo, p_Ejecucion.idioma)); });
  ImprimirEstados(maqueta, p_Ejecucion.idioma, p_Dispositivo);

  ValoresPartidas valores, valores_anterior;
  for (const PartidaEstado& p : partidas) {
    if (p.importe) valores[p.numero] = *p.importe;
    if (p.anterior) valores_anterior[p.numero] = *p.anterior;
  }
  // The layout shows the identities but does not hand back whether they hold, so they are
  // evaluated again here, for the previous year too when there is one.
  const bool cumplen = Incumplidas(identidades, valores).empty() &&
                       (!anterior || Incumplidas(identidades, valores_anterior).empty());
  return todas && cumplen ? 0 : 1;
}

}  // namespace tarvo::util
