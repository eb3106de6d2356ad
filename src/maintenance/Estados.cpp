#include "maintenance/Estados.h"

#include <iterator>
#include <optional>
#include <set>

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
#include "lists/Caracteres.h"
#include "lists/ImprimirLista.h"
#include "maintenance/Balance.h"
#include "maintenance/Informe.h"
#include "maintenance/Traza.h"
#include "print/DispositivoImpresion.h"
#include "print/clsImpresionPA.h"
#include "ui/Mostrando.h"

namespace tarvo::util {

namespace {

// The language the statements being composed are written in.

constexpr std::int32_t kPrimeraPerdidas = 3000;  // the first item of the profit and loss account
constexpr std::size_t kAnchoNumero = 4;          // the item number
constexpr std::size_t kAnchoImporte = 18;        // "-999.999.999.999,99" fits
constexpr std::size_t kSangria = 2;              // per level
constexpr std::int16_t kTamanoLetraEstados = 8;
constexpr const char* kTituloImprimir = "Estados";

constexpr Bilingue kBalance{"BALANCE DE SITUACIÓN", "EGOERAREN BALANTZEA"};
constexpr Bilingue kPerdidas{"CUENTA DE PÉRDIDAS Y GANANCIAS", "GALDU-IRABAZIEN KONTUA"};
constexpr Bilingue kBalanceYPerdidas{"BALANCE DE SITUACIÓN Y CUENTA DE PÉRDIDAS Y GANANCIAS",
                                     "EGOERAREN BALANTZEA ETA GALDU-IRABAZIEN KONTUA"};
constexpr Bilingue kIdentidades{"IDENTIDADES DEL MODELO", "EREDUAREN IDENTITATEAK"};
constexpr Bilingue kModelo{"Modelo ", "Eredua: "};
constexpr Bilingue kSaldos{"Fichero de saldos: ", "Saldo-fitxategia: "};
constexpr Bilingue kNoValida{"fórmula no válida", "formula baliogabea"};
constexpr Bilingue kDiferencia{"diferencia", "aldea"};
constexpr Bilingue kSinIdentidades{"El modelo no tiene identidades.",
                                   "Ereduak ez du identitaterik."};
constexpr Bilingue kNoSeLeenIdentidades{"No se han podido leer las identidades del modelo: ",
                                        "Ezin izan dira ereduaren identitateak irakurri: "};

bool EsRomano(std::string_view s) {
  return !s.empty() && s.find_first_not_of("IVXLC") == std::string_view::npos;
}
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
  if (blanco == std::string_view::npos) return false;
  bool alguna = false;
  for (char c : d.substr(blanco + 1)) {
    if (EsMinuscula(c)) return false;
    if (EsMayuscula(c)) alguna = true;
  }
  return alguna;
}

std::string Importe2(const Importe& importe) { return importe.Texto(kSeparadoresEspanoles); }

// The description cut into pieces of at most `ancho` characters, at blanks
// where it can.
std::vector<std::string> Partir(const std::string& texto, std::size_t ancho) {
  std::vector<std::string> trozos;
  const std::string entero = Recortar(texto);
  // Characters are counted as in NumeroCaracteres: in UTF-8 when the text is
  // well-formed UTF-8 beyond ASCII, else one per byte. The text is walked
  // once, a line's width at a time.
  const bool por_caracteres = NumeroCaracteres(entero) != entero.size();
  std::string_view resto = entero;
  for (;;) {
    // The bytes of the first `ancho` characters; the whole rest when it fits.
    std::size_t fin = 0;
    for (std::size_t vistos = 0; fin < resto.size() && vistos < ancho; ++vistos) {
      ++fin;
      while (por_caracteres && fin < resto.size() &&
             (static_cast<unsigned char>(resto[fin]) & 0xC0) == 0x80) {
        ++fin;
      }
    }
    if (fin >= resto.size()) break;
    const std::string_view cabe = resto.substr(0, fin);
    std::size_t corte = cabe.rfind(' ');
    if (corte == std::string_view::npos || corte == 0) corte = cabe.size();
    trozos.emplace_back(Recortado(resto.substr(0, corte)));
    resto = Recortado(resto.substr(corte));
  }
  trozos.emplace_back(resto);
  return trozos;
}

// One item: its number, the description indented by level, the amount
// right-aligned at the end of the line (on the description's last line).
void LineasPartida(const PartidaEstado& p, const std::set<int>& niveles, Idioma idioma,
                   std::vector<LineaEstado>& lineas) {
  const int nivel = NivelDescripcion(p.descripcion);
  const bool negrita = EsTotal(p.descripcion) || nivel == 0;
  // Indented by the rank of its level among those the statement uses, so a
  // statement without roman lines has no empty step.
  const auto rango =
      static_cast<std::size_t>(std::distance(niveles.begin(), niveles.lower_bound(nivel)));
  const std::string sangria(kSangria * rango, ' ');
  const std::string importe = p.importe ? Importe2(*p.importe) : Traducir(kNoValida, idioma);
  const std::size_t ancho = kAnchoEstados - kAnchoNumero - 2 - sangria.size() - kAnchoImporte - 1;
  const std::vector<std::string> trozos = Partir(p.descripcion, ancho);
  for (std::size_t i = 0; i < trozos.size(); ++i) {
    std::string linea = (i == 0 ? AlineadoDerecha(std::to_string(p.numero), kAnchoNumero)
                                : std::string(kAnchoNumero, ' ')) +
                        "  " + sangria + (i == 0 ? "" : "  ") + trozos[i];
    if (i + 1 == trozos.size()) {
      const std::size_t usados = NumeroCaracteres(linea);
      const std::size_t hueco =
          usados + 1 + kAnchoImporte <= kAnchoEstados ? kAnchoEstados - usados - kAnchoImporte : 1;
      linea += std::string(hueco, ' ') + AlineadoDerecha(importe, kAnchoImporte);
    }
    lineas.push_back({linea, negrita, false});
  }
}

std::string Subrayado(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "=";
  return s;
}

void Cabecera(const Bilingue& titulo, Modelo modelo, Idioma idioma, const std::string& saldos,
              bool pagina_nueva, std::vector<LineaEstado>& lineas) {
  const std::string texto =
      Traducir(titulo, idioma) + " - " + Traducir(kModelo, idioma) + Codigo(modelo);
  lineas.push_back({texto, true, pagina_nueva});
  lineas.push_back({Subrayado(NumeroCaracteres(texto)), false, false});
  lineas.push_back({Traducir(kSaldos, idioma) + saldos, false, false});
  lineas.push_back({"", false, false});
}

}  // namespace

int NivelDescripcion(std::string_view d) {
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
  return 3;
}

bool EsTotal(std::string_view d) {
  if (d.starts_with("TOTAL")) return true;
  const std::string_view e = Etiqueta(d);
  return e.size() >= 4 && e.back() == ')' && EsMayuscula(e[0]) && (e[1] == '-' || e[1] == '.') &&
         TextoEnMayusculas(d);
}

std::vector<LineaEstado> ComponerEstados(Modelo p_Modelo, Idioma p_Idioma,
                                         const std::string& p_strFicheroSaldos,
                                         const std::vector<PartidaEstado>& p_Partidas,
                                         const std::vector<Identidad>& p_Identidades) {
  auto T = [p_Idioma](const Bilingue& texto) { return Traducir(texto, p_Idioma); };
  std::vector<LineaEstado> lineas;
  Cabecera(kBalance, p_Modelo, p_Idioma, p_strFicheroSaldos, false, lineas);
  std::set<int> niveles[2];  // of the balance sheet, of the profit and loss account
  for (const PartidaEstado& p : p_Partidas) {
    niveles[p.numero >= kPrimeraPerdidas ? 1 : 0].insert(NivelDescripcion(p.descripcion));
  }
  bool en_perdidas = false;
  ValoresPartidas valores;
  for (const PartidaEstado& p : p_Partidas) {
    if (!en_perdidas && p.numero >= kPrimeraPerdidas) {
      Cabecera(kPerdidas, p_Modelo, p_Idioma, p_strFicheroSaldos, true, lineas);
      en_perdidas = true;
    }
    LineasPartida(p, niveles[en_perdidas ? 1 : 0], p_Idioma, lineas);
    if (p.importe) valores[p.numero] = *p.importe;
  }

  lineas.push_back({"", false, false});
  lineas.push_back({T(kIdentidades), true, false});
  lineas.push_back({Subrayado(NumeroCaracteres(T(kIdentidades))), false, false});
  if (p_Identidades.empty()) lineas.push_back({T(kSinIdentidades), false, false});
  // A side, or the difference, that goes beyond what an amount holds is
  // said as such: the identity cannot be said to hold, and the others are
  // still checked.
  const std::string desborda = Fallo::Desbordamiento().Descripcion();
  for (const Identidad& identidad : p_Identidades) {
    const std::optional<Importe> izquierda = ValorLadoSiCabe(identidad.izquierda, valores);
    const std::optional<Importe> derecha = ValorLadoSiCabe(identidad.derecha, valores);
    const bool cumple = izquierda && derecha && *izquierda == *derecha;
    std::string diferencia = desborda;
    if (!cumple && izquierda && derecha) {
      Ignorando([&] { diferencia = Importe2(*izquierda - *derecha); });
    }
    // What does not hold is said in full: the difference, and both sides.
    const std::string texto =
        identidad.Descripcion(p_Idioma) + (cumple ? "" : ": " + T(kDiferencia) + " " + diferencia);
    const std::vector<std::string> trozos = Partir(texto, kAnchoEstados - 5);
    for (std::size_t i = 0; i < trozos.size(); ++i) {
      lineas.push_back({(i > 0    ? "     "
                         : cumple ? "  ✓  "
                                  : "  ✗  ") +
                            trozos[i],
                        !cumple, false});
    }
    if (cumple) continue;
    for (const auto* lado : {&identidad.izquierda, &identidad.derecha}) {
      const std::optional<Importe> valor = ValorLadoSiCabe(*lado, valores);
      const std::string texto =
          strLadoIdentidad(*lado) + " = " + (valor ? Importe2(*valor) : desborda);
      for (const std::string& trozo : Partir(texto, kAnchoEstados - 7)) {
        lineas.push_back({"       " + trozo, false, false});
      }
    }
  }
  return lineas;
}

std::string TituloEstados(Modelo p_Modelo, Idioma p_Idioma) {
  return Traducir(kBalanceYPerdidas, p_Idioma) + " - " + Traducir(kModelo, p_Idioma) +
         Codigo(p_Modelo);
}

void ImprimirEstados(const std::vector<LineaEstado>& p_Lineas, Idioma idioma,
                     DispositivoImpresion& p_Dispositivo) {
  clsImpresionPA impresion(p_Dispositivo);
  Mostrando(kTituloImprimir, [&] {
    impresion.ImpresionOnLine();
    impresion.OrientacionVertical();
    impresion.strIdioma(std::string(Codigo(idioma)));
    impresion.intTamanoLetra(kTamanoLetraEstados);
  });
  Mostrando(kTituloImprimir,
            [&] { impresion.booIniciarImpresion(p_Dispositivo.ImpresoraActual()); });
  for (const LineaEstado& linea : p_Lineas) {
    Mostrando(kTituloImprimir, [&] {
      if (linea.pagina_nueva) impresion.voidNuevaPagina();
      impresion.voidImprimirLinea(linea.texto, linea.negrita);
    });
  }
  Mostrando(kTituloImprimir, [&] { impresion.voidFinalizarImpresion(); });
}

int PrepararEImprimirEstados(const Ejecucion& p_Ejecucion, DispositivoImpresion& p_Dispositivo,
                             std::string& strError) {
  // Statements of a model without items, or of a damaged database, would
  // pass for the model's: nothing is printed.
  ColeccionPtr datos = LeerPartidas(p_Ejecucion.modelo, p_Ejecucion.idioma, strError);
  if (!datos) return 2;
  if (datos->Count() == 0) {
    strError = MotivoModeloSinPartidas(p_Ejecucion.modelo);
    return 2;
  }
  const std::string& ruta = p_Ejecucion.entrada.ruta;
  Balance balance;
  std::string motivo;
  if (Recortar(ruta).empty() || !booLeerBalance(ruta, balance, motivo)) {
    strError = Traducir({"No se ha podido leer el fichero de saldos",
                         "Ezin izan da saldo-fitxategia irakurri"},
                        p_Ejecucion.idioma) +
               (motivo.empty() ? "" : ":\n" + motivo);
    return 2;
  }
  if (const LineaBalance* rechazada = balance.PrimeraRechazada()) {
    strError = InformeRechazo(balance, *rechazada);
    return 2;
  }
  LlenarTabla(balance, *MaestroPGC(), *TablaValores());

  std::vector<PartidaEstado> partidas;
  bool todas = true;
  for (long i = 1; i <= datos->Count(); ++i) {
    PartidaEstado p;
    std::string formula;
    if (!Ignorando([&] {
          ColeccionPtr registro = datos->Sub(i);
          p.numero = std::stoi(registro->Texto(kValorPartida));
          p.descripcion = registro->Texto(kValorDescripcion);
          formula = registro->Texto(kValorFormula);
        })) {
      todas = false;
      continue;
    }
    const Traza traza = TrazarFormula(formula, std::string(claves::kTablaValores));
    if (traza.compilada) {
      p.importe = traza.importe;
    } else {
      todas = false;
    }
    partidas.push_back(std::move(p));
  }

  std::vector<Identidad> identidades;
  std::string error;
  if (!booLeerIdentidadesEscritura(p_Ejecucion.modelo, identidades, error)) {
    strError = Traducir(kNoSeLeenIdentidades, p_Ejecucion.idioma) + error;
    return 2;
  }

  const std::vector<LineaEstado> lineas =
      ComponerEstados(p_Ejecucion.modelo, p_Ejecucion.idioma, ruta, partidas, identidades);
  Ignorando(
      [&] { p_Dispositivo.PonerTitulo(TituloEstados(p_Ejecucion.modelo, p_Ejecucion.idioma)); });
  ImprimirEstados(lineas, p_Ejecucion.idioma, p_Dispositivo);

  ValoresPartidas valores;
  for (const PartidaEstado& p : partidas) {
    if (p.importe) valores[p.numero] = *p.importe;
  }
  return todas && Incumplidas(identidades, valores).empty() ? 0 : 1;
}

}  // namespace tarvo::util
