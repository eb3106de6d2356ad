/*
 * Holds the one interface the process is using and sends the message-box and event shorthands to
 * it, falling back to a console when none is installed. It also decides the wording the displays
 * share: the default answer of a box, the button names in both languages, and which titles the
 * user may see. Two globals carry the state, the installed interface and the title of the box now
 * being shown as given; neither owns what it points at.
 */
#include "ui/Interfaz.h"

#include <cstddef>
#include <cstdlib>

#include "core/Aplicacion.h"
#include "core/Bilingue.h"
#include "ui/InterfazConsola.h"

namespace tarvo::ui {

namespace {
Interfaz* g_instalada = nullptr;
// The title of the box MsgBoxTituloPropio is showing; empty when none.
std::string_view g_titulo_propio;

// Built on first use, so a box can be shown before anything has been installed.
Interfaz& Consola() {
  static InterfazConsola consola;
  return consola;
}
}  // namespace

Respuesta RespuestaPorDefecto(Botones botones) {
  switch (botones) {
    case Botones::Aceptar:
      return Respuesta::Aceptar;
    case Botones::AceptarCancelar:
    case Botones::ReintentarCancelar:
    case Botones::SiNoCancelar:
      return Respuesta::Cancelar;
    case Botones::SiNo:
      return Respuesta::No;
  }
  // Reached only by a value outside the enumeration, as the switch returns for each enumerator.
  return Respuesta::Aceptar;
}

const char* NombreRespuesta(Respuesta respuesta, Idioma idioma) {
  // In the order of Respuesta.
  static constexpr Bilingue kNombres[] = {
      {"Aceptar", "Ados"}, {"Cancelar", "Utzi"}, {"Reintentar", "Saiatu berriro"},
      {"Sí", "Bai"},       {"No", "Ez"},
  };
  // The enumerator's value is the row: Respuesta::Si is 3 and gives "Sí" or "Bai". A new answer
  // needs its row at the same position, or the index runs past the table.
  const Bilingue& nombre = kNombres[static_cast<std::size_t>(respuesta)];
  return idioma == Idioma::Euskera ? nombre.eus : nombre.cas;
}

namespace {

// The titles made of words for the user (a step of the program said in
// plain words), shown as given in Castilian and in Basque in a Basque run.
// A title made of internal names (a module and a procedure, "F_PGC:Comprobar")
// is not among them.
constexpr Bilingue kTitulosLlanos[] = {
    {"Base de Datos", "Datu-basea"},
    {"Consulta SQL", "SQL kontsulta"},
    {"Error de grabación en Base de Datos ", "Datu-basean idazteko errorea"},
    {"Comprobación del diseño de la Base de Datos", "Datu-basearen diseinuaren egiaztapena"},
    {"Validación del diseño de la base de datos", "Datu-basearen diseinuaren balioztapena"},
    {"Cargar Grid", "Sareta kargatu"},
    {"Cargar Datos en el grid", "Datuak saretan kargatu"},
    {"Cargar Registro en el grid", "Erregistroa saretan kargatu"},
    {"Crear Lista", "Zerrenda sortu"},
    {"Agregar Lista", "Zerrendari gehitu"},
    {"Inicializar Lista", "Zerrenda hasieratu"},
    {"Lista Campos", "Eremuen zerrenda"},
    {"Validar Datos", "Datuak balioztatu"},
    {"Recuperar Datos", "Datuak berreskuratu"},
    {"Pantalla a memoria", "Pantailatik memoriara"},
    {"Memoria a pantalla", "Memoriatik pantailara"},
    {"Impresion Programa Ayuda", "Laguntza-programaren inprimaketa"},
};

}  // namespace

std::string_view TituloVisible(std::string_view titulo) {
  for (const Bilingue& llano : kTitulosLlanos) {
    // The whole title must match, including the space that ends one of the rows. "Cargar Grid"
    // becomes "Sareta kargatu" in a Basque run, while "Cargar Grid:X" matches no row and ends as
    // the program's title.
    if (titulo == llano.cas) {
      return IdiomaDeLosTextos() == Idioma::Euskera ? llano.eus : llano.cas;
    }
  }
  constexpr std::string_view kOrganizacion = "Zelveria";
  if (titulo.empty() || titulo == kTituloAplicacion || titulo == kOrganizacion ||
      (!g_titulo_propio.empty() && titulo == g_titulo_propio)) {
    return titulo;
  }
  return kTituloAplicacion;
}

bool HayDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (w != nullptr && *w != '\0');
}

Interfaz& Actual() { return g_instalada != nullptr ? *g_instalada : Consola(); }

Interfaz* Instalar(Interfaz* interfaz) {
  Interfaz* antes = g_instalada;
  g_instalada = interfaz;
  return antes;
}

Respuesta MsgBox(std::string_view texto, Icono icono, Botones botones, std::string_view titulo) {
  return Actual().MostrarMensaje(icono, botones, titulo, texto);
}

Respuesta MsgBoxTituloPropio(std::string_view texto, Icono icono, Botones botones,
                             std::string_view titulo) {
  // Saves the title in force before line-by-line assignment replaces it, and puts it back on
  // return or on an exception, so a box opened while another is showing does not lose the outer
  // one's title. Only a view is kept, so the caller's text must last until the box closes.
  struct Propio {
    std::string_view antes = g_titulo_propio;
    ~Propio() { g_titulo_propio = antes; }
  } propio;
  g_titulo_propio = titulo;
  return Actual().MostrarMensaje(icono, botones, titulo, texto);
}

void DoEvents() { Actual().DejarPasarEventos(); }

}  // namespace tarvo::ui
