/*
 * Lays out a model's items as fixed-width lines and sends them page by page to a print device.
 * LeerPartidas and RegistrosPartidas build the records; LineasPartida turns one record into its
 * printed lines, using strLinea for the plain fields and PartirFormula for the formula.
 * ImprimirLista first lays out all items to learn where pages break and how many there are, then
 * prints in a second pass. Its steps run inside Mostrando or Ignorando, so a fault in one leaves
 * its result at the starting value and the next step still runs.
 */
#include "lists/ImprimirLista.h"

#include <algorithm>

#include "config/FuncionesBasicas.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Bilingue.h"
#include "core/Texto.h"
#include "db/clsInterfazDAO.h"
#include "lists/Caracteres.h"
#include "messages/ClavesMensaje.h"
#include "print/DispositivoImpresion.h"
#include "print/clsImpresionPA.h"
#include "ui/Interfaz.h"
#include "ui/Mostrando.h"

namespace tarvo {

namespace {

constexpr const char* kTituloImprimir = "F_PGC:ImprimirLista";
constexpr const char* kTituloLinea = "F_PGC:strLinea";

// Castilian first, Basque second. The blanks inside the texts are part of the layout, since
// Identificacion joins the pieces without adding any around the numbers.
constexpr Bilingue kModeloLista{"Modelo ", "Eredua: "};
constexpr Bilingue kPaginaLista{"Página ", "Orrialdea "};
constexpr Bilingue kDeLista{" de ", " / "};

// The page's own part of the head: the model of the items and the page
// number among all ("Modelo 200   Página 2 de 4").
std::string Identificacion(const std::string& modelo, long pagina, long paginas, Idioma idioma) {
  // An empty model drops the whole model part, so the head then shows just the page number.
  std::string texto = modelo.empty() ? "" : Traducir(kModeloLista, idioma) + modelo + "   ";
  return texto + Traducir(kPaginaLista, idioma) + std::to_string(pagina) +
         Traducir(kDeLista, idioma) + std::to_string(paginas);
}

void ImprimirCabecera(clsImpresionPA& impresion, const CabeceraLista& cabecera,
                      const std::string& columnas, const std::string& identificacion) {
  const std::string regla(static_cast<std::size_t>(kAnchoLineaLista), '-');
  impresion.voidImprimirLinea(TituloConPagina(cabecera.titulo, identificacion), true);
  impresion.voidImprimirLinea(regla);
  impresion.voidImprimirLinea(columnas);
  impresion.voidImprimirLinea(regla);
}

}  // namespace

// Refusing 0 and the size means that a cut made at an allowed place leaves text on both sides,
// which keeps PartirFormula moving forward.
bool CortePermitidoFormula(std::string_view formula, std::size_t i) {
  if (i == 0 || i >= formula.size()) return false;
  const char antes = formula[i - 1];
  const char ahora = formula[i];
  return ahora == '+' || ahora == '-' || ahora == '*' || ahora == '/' || ahora == '(' ||
         ahora == ' ' || antes == ' ' || antes == ')';
}

// Works through the formula from the left, searching backwards from the full width for an allowed
// cut. "100+(101+102)" at width 7 first holds "100+(10" and falls back to the bracket, giving
// "100+"; "(101+102)" then falls back to the plus sign, giving "(101"; "+102)" fits and is the
// last piece.
std::vector<std::string> PartirFormula(std::string_view formula, std::size_t ancho) {
  std::vector<std::string> trozos;
  std::string_view resto = formula;
  // Width is counted in characters but cuts are byte offsets, hence the detour through
  // PrimerosCaracteres. A width of 0 skips the loop, which could otherwise never advance, and
  // returns the formula in one piece.
  while (NumeroCaracteres(resto) > ancho && ancho > 0) {
    const std::size_t cabe = PrimerosCaracteres(resto, ancho).size();
    std::size_t corte = cabe;
    while (corte > 0 && !CortePermitidoFormula(resto, corte)) --corte;
    if (corte == 0) corte = cabe;  // one run longer than the line: cut where it ends
    std::string_view trozo = resto.substr(0, corte);
    while (trozo.size() > 1 && trozo.back() == ' ') trozo.remove_suffix(1);
    trozos.emplace_back(trozo);
    resto.remove_prefix(corte);
    // A blank where the line broke starts no line.
    while (!resto.empty() && resto.front() == ' ') {
      resto.remove_prefix(1);
    }
  }
  // An empty formula still yields one empty piece, because LineasPartida takes trozos.front()
  // without checking. Once there are pieces, an empty remainder adds none.
  if (!resto.empty() || trozos.empty()) trozos.emplace_back(resto);
  return trozos;
}

std::string TituloConPagina(const std::string& p_strTitulo, const std::string& p_strPagina) {
  const std::size_t ancho = static_cast<std::size_t>(kAnchoLineaLista);
  const std::size_t usados = NumeroCaracteres(p_strTitulo) + NumeroCaracteres(p_strPagina);
  // The gap fills the line to 200 characters as long as at least three blanks remain. Texts of 6
  // and 26 characters get 168 blanks; texts of 199 and 3 get three, and the line grows to 205.
  const std::size_t hueco = usados + 3 <= ancho ? ancho - usados : 3;
  return p_strTitulo + std::string(hueco, ' ') + p_strPagina;
}

CabeceraLista CabeceraDeMensajes() {
  CabeceraLista cabecera;
  Mostrando(kTituloImprimir, [&] {
    cabecera.titulo = Mensaje(mensajes::kPgcTitulo);
    // The three titles are assigned together, so a fault in one of them leaves all three empty but
    // keeps the title already read.
    cabecera.columnas = {Mensaje(mensajes::kPgcColumnaDescripcion),
                         Mensaje(mensajes::kPgcColumnaPartida),
                         Mensaje(mensajes::kPgcColumnaFormula)};
  });
  return cabecera;
}

std::string TituloLista(const CabeceraLista& p_Cabecera, Modelo p_Modelo) {
  return p_Cabecera.titulo + " - " + std::string(Codigo(p_Modelo));
}

// Reading and shortening are separate steps, so a record that cannot be read still gives a blank
// field of full width and the columns after it stay aligned.
std::string strLinea(const Coleccion& p_colDatos, long p_lngRegistro, int p_intValor,
                     std::int16_t p_intAncho, bool p_booAcortar) {
  std::string v;
  Mostrando(kTituloLinea, [&] { v = p_colDatos.Sub(p_lngRegistro)->Texto(p_intValor); });
  Mostrando(kTituloLinea, [&] {
    // The length is tested without the outer blanks, but the cut is made on the value as it
    // stands. The lower bound of 4 keeps the subtraction from going negative before the cast. With
    // width 75, 80 letters become 71 and "...", and strAjustar adds the last blank.
    if (p_booAcortar && p_intAncho >= 4 &&
        NumeroCaracteres(Recortado(v)) > static_cast<std::size_t>(p_intAncho)) {
      v = PrimerosCaracteres(v, static_cast<std::size_t>(p_intAncho - 4)) + "...";
    }
  });
  return strAjustar(v, p_intAncho, " ");
}

// Cuts a formula at 117 characters; ImprimirLista uses LineasPartida instead, which carries the
// rest onto further lines.
std::string strLineaPartida(const Coleccion& p_colDatos, long p_lngRegistro) {
  return strLinea(p_colDatos, p_lngRegistro, kValorDescripcion, kAnchoDescripcion, true) +
         strLinea(p_colDatos, p_lngRegistro, kValorPartida, kAnchoPartida, false) +
         strLinea(p_colDatos, p_lngRegistro, kValorFormula, kAnchoFormula, false);
}

std::vector<std::string> LineasPartida(const Coleccion& p_colDatos, long p_lngRegistro) {
  std::string formula;
  Mostrando(kTituloLinea, [&] { formula = p_colDatos.Sub(p_lngRegistro)->Texto(kValorFormula); });
  const std::string sangria(static_cast<std::size_t>(kAnchoDescripcion + kAnchoPartida), ' ');
  // The formula in lines of its field's width, each ending where the
  // formula box on screen would end it; blanks at its end make no line.
  const std::vector<std::string> trozos =
      PartirFormula(Recortado(formula, " "), static_cast<std::size_t>(kAnchoFormula));
  std::vector<std::string> lineas{
      strLinea(p_colDatos, p_lngRegistro, kValorDescripcion, kAnchoDescripcion, true) +
      strLinea(p_colDatos, p_lngRegistro, kValorPartida, kAnchoPartida, false) +
      strAjustar(trozos.front(), kAnchoFormula, " ")};
  for (std::size_t i = 1; i < trozos.size(); ++i) {
    lineas.push_back(sangria + strAjustar(trozos[i], kAnchoFormula, " "));
  }
  return lineas;
}

std::string strCabeceraColumnas(const std::array<std::string, 3>& p_Columnas) {
  return strAjustar(p_Columnas[0], kAnchoDescripcion, " ") +
         strAjustar(p_Columnas[1], kAnchoPartida, " ") +
         strAjustar(p_Columnas[2], kAnchoFormula, " ");
}

void ImprimirLista(const Coleccion& p_colDatos, const CabeceraLista& p_Cabecera, Idioma idioma,
                   DispositivoImpresion& p_Dispositivo) {
  // No printer installed: nothing to do, and nothing to say.
  bool hay_impresora = false;
  Mostrando(kTituloImprimir, [&] { hay_impresora = !p_Dispositivo.Impresoras().empty(); });
  if (!hay_impresora) return;

  Ignorando([] { ui::Actual().CursorOcupado(true); });
  clsImpresionPA impresion(p_Dispositivo);
  // These settings are made before booIniciarImpresion starts the job.
  Mostrando(kTituloImprimir, [&] {
    impresion.ImpresionOnLine();
    impresion.OrientacionHorizontal();
    impresion.strIdioma(std::string(Codigo(idioma)));
    impresion.intTamanoLetra(kTamanoLetraLista);
  });
  // Whether the job started or not, the lines go to the service, which
  // prints nothing without a printer.
  Mostrando(kTituloImprimir,
            [&] { impresion.booIniciarImpresion(p_Dispositivo.ImpresoraActual()); });

  std::string columnas;
  Mostrando(kTituloImprimir, [&] { columnas = strCabeceraColumnas(p_Cabecera.columnas); });

  // The lines of every item, and the page each starts on: a page holds
  // kPartidasPorPagina lines below its head, the first one less, and an
  // item's lines are never split. Laid out first, so that every page can
  // say how many there are.
  const long partidas = p_colDatos.Count();
  std::vector<std::vector<std::string>> lineas(static_cast<std::size_t>(std::max(partidas, 0L)));
  std::vector<bool> salto(lineas.size(), false);
  long paginas = 1;
  // Starting at 1 is what makes the first page one line shorter. With one line an item, item 59
  // brings the count to 60 and item 60 opens page 2; there the count restarts at 0, so the next
  // break comes before item 120.
  long usadas = 1;
  bool con_partidas = false;  // the current page holds an item already
  for (long i = 1; i <= partidas; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    Mostrando(kTituloImprimir, [&] { lineas[k] = LineasPartida(p_colDatos, i); });
    const auto n = static_cast<long>(lineas[k].size());
    // Without con_partidas, a first item too tall for the page would leave a page holding nothing
    // but its head.
    if (usadas + n > kPartidasPorPagina && con_partidas) {
      salto[k] = true;
      ++paginas;
      usadas = 0;
    }
    usadas += n;
    con_partidas = true;
  }
  std::string modelo;
  Ignorando([&] {
    // The first record stands for the whole list. If it cannot be read, modelo stays empty and the
    // head leaves it out.
    if (partidas > 0) modelo = Recortado(p_colDatos.Sub(1)->Texto(kValorModelo), " ");
  });
  long pagina = 1;
  Mostrando(kTituloImprimir, [&] {
    ImprimirCabecera(impresion, p_Cabecera, columnas,
                     Identificacion(modelo, pagina, paginas, idioma));
  });
  for (std::size_t k = 0; k < lineas.size(); ++k) {
    // Page change, head and item lines form one step per item: a fault drops the rest of that
    // item, and the loop goes on with the next.
    Mostrando(kTituloImprimir, [&] {
      if (salto[k]) {
        impresion.voidNuevaPagina();
        ++pagina;
        ImprimirCabecera(impresion, p_Cabecera, columnas,
                         Identificacion(modelo, pagina, paginas, idioma));
      }
      for (const std::string& linea : lineas[k]) impresion.voidImprimirLinea(linea);
    });
  }

  Mostrando(kTituloImprimir, [&] { impresion.voidFinalizarImpresion(); });
  Ignorando([] { ui::Actual().CursorOcupado(false); });
}

ColeccionPtr RegistrosPartidas(const std::vector<PartidaModelo>& partidas, Idioma idioma) {
  ColeccionPtr datos = Coleccion::Nueva();
  for (const PartidaModelo& p : partidas) {
    auto registro = Coleccion::Nueva();
    // This order must match kValorContador to kValorFormula, the 1-based positions by which the
    // printing code reads a record.
    for (const db::ValorCampo* campo :
         {&p.contador, &p.modelo, &p.Descripcion(idioma), &p.partida, &p.calculo}) {
      registro->Add(Recortar(campo->TextoONulo()));
    }
    datos->Add(registro);
  }
  return datos;
}

// Both failures, in reading and in building the records, return null, so a caller never receives a
// partly filled list.
ColeccionPtr LeerPartidas(Modelo modelo, Idioma idioma, std::string& error) {
  std::vector<PartidaModelo> partidas;
  if (!LeerPartidasModelo(modelo, partidas, error)) return nullptr;
  ColeccionPtr datos;
  if (!Describiendo(error, [&] { datos = RegistrosPartidas(partidas, idioma); })) {
    return nullptr;
  }
  return datos;
}

}  // namespace tarvo
