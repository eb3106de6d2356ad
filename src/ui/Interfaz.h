// The user-interface seam. Every message box, the splash window, "let pending
// events through", the busy pointer and the opening of the main window go
// through one `Interfaz`; the core never sees the toolkit behind it.
//
// Three implementations: Qt (a module loaded at run time when a display is
// there, see shell/CargadorInterfaz.h), console (no display: boxes go to standard
// error and take their default answer) and scripted (tests: records every box
// and answers from a queue).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/Idioma.h"
#include "core/Modelo.h"

namespace tarvo::ui {

enum class Icono { Ninguno, Informacion, Advertencia, Pregunta, Critico };
enum class Botones { Aceptar, AceptarCancelar, ReintentarCancelar, SiNo, SiNoCancelar };
enum class Respuesta { Aceptar, Cancelar, Reintentar, Si, No };

// The default answer of a box: what the console gives and what pressing Escape
// or closing the box means (Cancel for Retry/Cancel, No for Yes/No).
Respuesta RespuestaPorDefecto(Botones botones);

// The caption of an answer's button in `idioma` ("Aceptar", "Ados").
const char* NombreRespuesta(Respuesta respuesta, Idioma idioma);

// The title a box shows the user. A title in plain words ("Base de Datos",
// "Consulta SQL", "Cargar Grid") is shown in the run's language; a title made
// of internal names ("F_PGC:Comprobar", "Main") means nothing to the user, so
// the box shows the program's title instead. The program's title, the
// organisation's name ("Zelveria"), an empty title and the title of a box
// MsgBoxTituloPropio shows are shown as given. The displays call this; the code, and the
// scripted interface that records it, keep the title given.
std::string_view TituloVisible(std::string_view titulo);

// The splash window F_INICIO. Created hidden; the owner sets strPrograma and
// booPruebas, then shows it.
class Presentacion {
 public:
  virtual ~Presentacion() = default;
  virtual void PonerPrograma(const std::string& programa) = 0;  // strPrograma
  virtual void PonerPruebas(bool pruebas) = 0;                  // booPruebas
  virtual void Mostrar() = 0;                                   // show without waiting
  // strMensaje: sets the progress label, repaints it at once and lets pending
  // events through.
  virtual void Mensaje(const std::string& texto) = 0;
  // Closes the window when it was loaded; harmless when called twice.
  virtual void Descargar() = 0;
};

// A window whose captions are filled from the message table by control tag
// (a control tagged L12 takes code "12" of the window's group).
class VentanaEtiquetada {
 public:
  virtual ~VentanaEtiquetada() = default;
  virtual void PonerTitulo(const std::string& titulo) = 0;
  virtual int NumeroControles() const = 0;
  virtual std::string Etiqueta(int indice) const = 0;  // "" for an untagged control
  // Throws Fallo when the control has no caption to set.
  virtual void PonerTexto(int indice, const std::string& texto) = 0;
};

class Interfaz {
 public:
  virtual ~Interfaz() = default;

  // A modal box; returns the button chosen. The title shown is
  // TituloVisible(titulo).
  virtual Respuesta MostrarMensaje(Icono icono, Botones botones, std::string_view titulo,
                                   std::string_view texto) = 0;
  virtual std::unique_ptr<Presentacion> CrearPresentacion() = 0;
  virtual void DejarPasarEventos() = 0;
  virtual void CursorOcupado(bool ocupado) = 0;
  // True when this implementation can show windows (the configuration window
  // needs one).
  virtual bool HayPantalla() const = 0;
  // The run's language, once the parameter file has given it: every later
  // box captions its buttons in it (Castilian until then).
  virtual void PonerIdioma(Idioma idioma) = 0;
  // Opens the configuration window on the run's model and stays in it until
  // the user leaves it. True when the session ended normally; false when no
  // window can be opened (the reason goes to standard error) or the window
  // could not load.
  virtual bool AbrirConfiguracion(Modelo modelo) = 0;
};

// The interface in use. Until one is installed, the console one serves.
Interfaz& Actual();
// Installs an interface (the caller keeps it alive while it is installed);
// nullptr returns to the console. Returns the one installed before.
Interfaz* Instalar(Interfaz* interfaz);

// True when DISPLAY or WAYLAND_DISPLAY is set and not empty.
bool HayDisplay();

// The entry point a windowing module exports: creates its application object
// and returns the interface (owned by the caller). `directorio` is the
// program's directory, where the module finds what it ships with.
using FabricaInterfaz = Interfaz* (*)(int* argc, char** argv, const char* directorio);
inline constexpr const char* kFabricaQt = "tarvo_crear_interfaz_qt";

// Shorthands over Actual().
Respuesta MsgBox(std::string_view texto, Icono icono = Icono::Ninguno,
                 Botones botones = Botones::Aceptar, std::string_view titulo = "TARVO");
// A box whose title is a text meant for the user (one of the message table,
// in the run's language): its title is shown as given.
Respuesta MsgBoxTituloPropio(std::string_view texto, Icono icono, Botones botones,
                             std::string_view titulo);
void DoEvents();

}  // namespace tarvo::ui
