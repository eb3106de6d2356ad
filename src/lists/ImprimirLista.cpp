#include "lists/ImprimirLista.h"

#include "config/FuncionesBasicas.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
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

void ImprimirCabecera(clsImpresionPA& impresion, const CabeceraLista& cabecera,
                      const std::string& columnas) {
  const std::string regla(static_cast<std::size_t>(kAnchoLineaLista), '-');
  impresion.voidImprimirLinea(cabecera.titulo, true);
  impresion.voidImprimirLinea(regla);
  impresion.voidImprimirLinea(columnas);
  impresion.voidImprimirLinea(regla);
}

}  // namespace

CabeceraLista CabeceraDeMensajes() {
  CabeceraLista cabecera;
  Mostrando(kTituloImprimir, [&] {
    cabecera.titulo = Mensaje(mensajes::kPgcTitulo);
    cabecera.columnas = {Mensaje(mensajes::kPgcColumnaDescripcion),
                         Mensaje(mensajes::kPgcColumnaPartida),
                         Mensaje(mensajes::kPgcColumnaFormula)};
  });
  return cabecera;
}

std::string TituloLista(const CabeceraLista& p_Cabecera, Modelo p_Modelo) {
  return p_Cabecera.titulo + " - " + std::string(Codigo(p_Modelo));
}

std::string strLinea(const Coleccion& p_colDatos, long p_lngRegistro, int p_intValor,
                     std::int16_t p_intAncho, bool p_booAcortar) {
  std::string v;
  Mostrando(kTituloLinea, [&] { v = p_colDatos.Sub(p_lngRegistro)->Texto(p_intValor); });
  Mostrando(kTituloLinea, [&] {
    if (p_booAcortar && p_intAncho >= 4 &&
        NumeroCaracteres(Recortado(v)) > static_cast<std::size_t>(p_intAncho)) {
      v = PrimerosCaracteres(v, static_cast<std::size_t>(p_intAncho - 4)) + "...";
    }
  });
  return strAjustar(v, p_intAncho, " ");
}

std::string strLineaPartida(const Coleccion& p_colDatos, long p_lngRegistro) {
  return strLinea(p_colDatos, p_lngRegistro, kValorDescripcion, kAnchoDescripcion, true) +
         strLinea(p_colDatos, p_lngRegistro, kValorPartida, kAnchoPartida, false) +
         strLinea(p_colDatos, p_lngRegistro, kValorFormula, kAnchoFormula, false);
}

std::vector<std::string> LineasPartida(const Coleccion& p_colDatos, long p_lngRegistro) {
  std::vector<std::string> lineas{strLineaPartida(p_colDatos, p_lngRegistro)};
  std::string formula;
  Mostrando(kTituloLinea, [&] { formula = p_colDatos.Sub(p_lngRegistro)->Texto(kValorFormula); });
  const std::string sangria(static_cast<std::size_t>(kAnchoDescripcion + kAnchoPartida), ' ');
  const auto ancho = static_cast<std::size_t>(kAnchoFormula);
  // What the first line's field left over, 117 characters at a time; blanks
  // at the end of the formula make no line of their own.
  std::string resto = formula.substr(PrimerosCaracteres(formula, ancho).size());
  while (!Recortado(resto).empty()) {
    const std::string trozo = PrimerosCaracteres(resto, ancho);
    lineas.push_back(sangria + strAjustar(trozo, kAnchoFormula, " "));
    resto.erase(0, trozo.size());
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
  Mostrando(kTituloImprimir, [&] { ImprimirCabecera(impresion, p_Cabecera, columnas); });

  // Lines below the head on the current page; the first page has one less.
  constexpr long kLineasPorPagina = kPartidasPorPagina;
  long usadas = 1;
  bool con_partidas = false;  // the current page holds an item already
  const long partidas = p_colDatos.Count();
  for (long i = 1; i <= partidas; ++i) {
    Mostrando(kTituloImprimir, [&] {
      const std::vector<std::string> lineas = LineasPartida(p_colDatos, i);
      const auto n = static_cast<long>(lineas.size());
      if (usadas + n > kLineasPorPagina && con_partidas) {
        impresion.voidNuevaPagina();
        ImprimirCabecera(impresion, p_Cabecera, columnas);
        usadas = 0;
      }
      for (const std::string& linea : lineas) impresion.voidImprimirLinea(linea);
      usadas += n;
      con_partidas = true;
    });
  }

  Mostrando(kTituloImprimir, [&] { impresion.voidFinalizarImpresion(); });
  Ignorando([] { ui::Actual().CursorOcupado(false); });
}

ColeccionPtr RegistrosPartidas(const std::vector<PartidaModelo>& partidas, Idioma idioma) {
  ColeccionPtr datos = Coleccion::Nueva();
  for (const PartidaModelo& p : partidas) {
    auto registro = Coleccion::Nueva();
    for (const db::ValorCampo* campo :
         {&p.contador, &p.modelo, &p.Descripcion(idioma), &p.partida, &p.calculo}) {
      registro->Add(Recortar(campo->TextoONulo()));
    }
    datos->Add(registro);
  }
  return datos;
}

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
