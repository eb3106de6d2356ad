/*
 * Checks the scripted and console interfaces, the button names and the titles a box shows. Console
 * output is captured in a memory stream and compared whole, so brackets, line breaks and the
 * answer line all count. The tests share process-wide state: the installed interface, the language
 * of the texts and the display variables. A test that changes one of these puts it back or clears
 * it at its end, so that the next one does not inherit it.
 */
#include "ui/Interfaz.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "core/Aplicacion.h"
#include "testing/InterfazGuion.h"
#include "ui/InterfazConsola.h"

namespace tarvo::ui {
namespace {

TEST(InterfazGuion, RecordsBoxesAndAnswersFromItsQueue) {
  InterfazGuion guion;
  // Keeps the interface that was installed, null when the console fallback was serving, so that it
  // can be put back before guion goes out of scope.
  Interfaz* antes = Instalar(&guion);
  guion.Responder(Respuesta::Reintentar);
  EXPECT_EQ(MsgBox("texto", Icono::Advertencia, Botones::ReintentarCancelar, "Base de Datos"),
            Respuesta::Reintentar);
  EXPECT_EQ(MsgBox("otra", Icono::Advertencia, Botones::ReintentarCancelar, "Base de Datos"),
            Respuesta::Cancelar);  // queue empty: the default answer
  // The queue is still empty here, so a Yes/No box gets its default, No.
  EXPECT_EQ(MsgBox("¿Seguro?", Icono::Pregunta, Botones::SiNo, "Zelveria"), Respuesta::No);
  ASSERT_EQ(guion.cajas.size(), 3u);
  EXPECT_EQ(guion.cajas[0].titulo, "Base de Datos");
  EXPECT_EQ(guion.cajas[0].texto, "texto");
  EXPECT_EQ(guion.cajas[0].icono, Icono::Advertencia);
  EXPECT_EQ(guion.cajas[2].respuesta, Respuesta::No);
  Instalar(antes);
}

TEST(InterfazGuion, RecordsTheSplashAndUnloadsItOnce) {
  InterfazGuion guion;
  auto p = guion.CrearPresentacion();
  p->PonerPrograma("P.G.C. 2003");
  p->PonerPruebas(true);
  p->Mostrar();
  p->Mensaje("uno");
  p->Descargar();
  // The second call must change nothing: the count checked below stays at 1.
  p->Descargar();
  EXPECT_EQ(guion.programa, "P.G.C. 2003");
  EXPECT_TRUE(guion.pruebas);
  EXPECT_EQ(guion.progreso, std::vector<std::string>{"uno"});
  EXPECT_EQ(guion.presentaciones_descargadas, 1);
  // Only a lower bound, because the test asks that events were let through, not how many times.
  EXPECT_GE(guion.eventos, 1);
}

// What the console writes for one box.
std::string Consola(Icono icono, Botones botones, std::string_view titulo, std::string_view texto,
                    Respuesta* respuesta = nullptr) {
  // The stream allocates this buffer and sets the pointer and the size when it is flushed or
  // closed. The text is therefore read only after fclose, and the buffer is then freed here.
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* f = open_memstream(&buffer, &size);
  InterfazConsola consola(f);
  Respuesta r = consola.MostrarMensaje(icono, botones, titulo, texto);
  if (respuesta != nullptr) *respuesta = r;
  std::fclose(f);
  std::string salida(buffer, size);
  std::free(buffer);
  return salida;
}

TEST(InterfazConsola, WritesTitleAndTextAndTakesTheDefaultAnswer) {
  Respuesta r{};
  // The carriage return is dropped because a line feed follows it, so the text gives two lines and
  // not three. Retry/Cancel defaults to Cancelar, which is written last in parentheses.
  EXPECT_EQ(
      Consola(Icono::Advertencia, Botones::ReintentarCancelar, "TARVO", "no abre\r\nruta", &r),
      "[TARVO]\nno abre\nruta\n(Cancelar)\n");
  EXPECT_EQ(r, Respuesta::Cancelar);
  EXPECT_EQ(Consola(Icono::Pregunta, Botones::SiNo, "Zelveria", "¿?", &r),
            "[Zelveria]\n¿?\n(No)\n");
  EXPECT_EQ(r, Respuesta::No);
  // A box with a single button has no choice to report, so no answer line follows the text. An
  // empty title is shown as given, which leaves the bare brackets.
  EXPECT_EQ(Consola(Icono::Informacion, Botones::Aceptar, "", "x", &r), "[]\nx\n");
  EXPECT_EQ(r, Respuesta::Aceptar);
}

// The code names a box after the step that raised it; the console shows the
// program's title instead, and names the answer in the run's language.
TEST(InterfazConsola, ShowsNoInternalTitleAndNamesTheAnswerInTheRunsLanguage) {
  struct Caso {
    const char* titulo;
    Botones botones;
    Idioma idioma;
    const char* salida;
  };
  const Caso casos[] = {
      {"F_PGC:Comprobar", Botones::Aceptar, Idioma::Castellano, "[TARVO]\nt\n"},
      {"Operando:curEvaluarOperando", Botones::Aceptar, Idioma::Euskera, "[TARVO]\nt\n"},
      {"Maestro:booAddPartida", Botones::AceptarCancelar, Idioma::Castellano,
       "[TARVO]\nt\n(Cancelar)\n"},
      {"booRecuperarDatos", Botones::AceptarCancelar, Idioma::Euskera, "[TARVO]\nt\n(Utzi)\n"},
      {"Cargar Grid", Botones::SiNo, Idioma::Euskera, "[TARVO]\nt\n(Ez)\n"},
      {"Impresion Programa Ayuda:EstablecerImpresora", Botones::ReintentarCancelar, Idioma::Euskera,
       "[TARVO]\nt\n(Utzi)\n"},
      {"[GESTIÓN FICHEROS INI:EscribirIni]", Botones::Aceptar, Idioma::Castellano, "[TARVO]\nt\n"},
      {"Base de Datos", Botones::ReintentarCancelar, Idioma::Castellano,
       "[TARVO]\nt\n(Cancelar)\n"},
      {"Zelveria", Botones::SiNoCancelar, Idioma::Euskera, "[Zelveria]\nt\n(Utzi)\n"},
      {"TARVO", Botones::SiNo, Idioma::Castellano, "[TARVO]\nt\n(No)\n"},
  };
  for (const Caso& c : casos) {
    // The console ignores PonerIdioma and takes the language of the texts, so the language is set
    // for the whole process. With Euskera, an Aceptar/Cancelar box defaults to Cancelar and ends
    // in "(Utzi)".
    FijarIdiomaAplicacion(c.idioma);
    EXPECT_EQ(Consola(Icono::Informacion, c.botones, c.titulo, "t"), c.salida) << c.titulo;
  }
  // Clears the fixed language, or later tests would run in that of the last case.
  FijarIdiomaAplicacion(std::nullopt);
}

// A title that is a text for the user, from the message table, is shown as
// given; the same text given to MsgBox is taken for a step's name.
TEST(InterfazConsola, ATitleMeantForTheUserIsShownAsGiven) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* f = open_memstream(&buffer, &size);
  InterfazConsola consola(f);
  // Both shorthands write through Actual(), so this console has to be installed and not just
  // called directly.
  Interfaz* antes = Instalar(&consola);
  MsgBoxTituloPropio("Zeroz zatitzea.", Icono::Advertencia, Botones::Aceptar,
                     "Eragigai baliogabea");
  MsgBox("Zeroz zatitzea.", Icono::Advertencia, Botones::Aceptar, "Eragigai baliogabea");
  Instalar(antes);
  std::fclose(f);
  EXPECT_EQ(std::string(buffer, size),
            "[Eragigai baliogabea]\nZeroz zatitzea.\n[TARVO]\nZeroz zatitzea.\n");
  std::free(buffer);
  // The box has closed and its title was withdrawn with it, so the same words now count as a
  // step's name.
  EXPECT_EQ(TituloVisible("Eragigai baliogabea"), "TARVO");  // only while its box is shown
}

TEST(Interfaz, TheAnswersAreNamedInBothLanguages) {
  struct Caso {
    Respuesta respuesta;
    const char* cas;
    const char* eus;
  };
  const Caso casos[] = {{Respuesta::Aceptar, "Aceptar", "Ados"},
                        {Respuesta::Cancelar, "Cancelar", "Utzi"},
                        {Respuesta::Reintentar, "Reintentar", "Saiatu berriro"},
                        {Respuesta::Si, "Sí", "Bai"},
                        {Respuesta::No, "No", "Ez"}};
  // The language is passed in, so this check does not depend on the one set for the process.
  for (const Caso& c : casos) {
    EXPECT_STREQ(NombreRespuesta(c.respuesta, Idioma::Castellano), c.cas);
    EXPECT_STREQ(NombreRespuesta(c.respuesta, Idioma::Euskera), c.eus);
  }
}

TEST(InterfazConsola, SaysInTheRunsLanguageThatTheWindowNeedsADisplay) {
  struct Caso {
    Idioma idioma;
    const char* display;
    const char* salida;
  };
  // The console only looks at whether the variable is set and not empty; it never connects. The
  // value ":9999" is thus enough to get the "could not be opened" wording, with no display server
  // needed.
  const Caso casos[] = {
      {Idioma::Castellano, nullptr,
       "TARVO: CONFIGURAR necesita una pantalla (no hay DISPLAY ni WAYLAND_DISPLAY).\n"},
      {Idioma::Castellano, ":9999",
       "TARVO: CONFIGURAR necesita una pantalla (no se ha podido abrir).\n"},
      {Idioma::Euskera, nullptr,
       "TARVO: CONFIGURAR ekintzak pantaila bat behar du (ez dago ez DISPLAY ez WAYLAND_DISPLAY "
       "aldagairik).\n"},
      {Idioma::Euskera, ":9999",
       "TARVO: CONFIGURAR ekintzak pantaila bat behar du (ezin izan da ireki).\n"},
  };
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Copied because setenv and unsetenv may invalidate what getenv returned. From here on the
  // pointers only tell whether the variable was set.
  const std::string antes_wayland = wayland != nullptr ? wayland : "";
  const char* display = std::getenv("DISPLAY");
  const std::string antes_display = display != nullptr ? display : "";
  // Either variable alone counts as a display, so this one must be gone for the cases that expect
  // none.
  unsetenv("WAYLAND_DISPLAY");
  for (const Caso& c : casos) {
    if (c.display != nullptr) {
      setenv("DISPLAY", c.display, 1);
    } else {
      unsetenv("DISPLAY");
    }
    FijarIdiomaAplicacion(c.idioma);
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* f = open_memstream(&buffer, &size);
    InterfazConsola consola(f);
    // The console cannot open the window whatever the variables say; they change only the reason
    // it writes.
    EXPECT_FALSE(consola.AbrirConfiguracion(Modelo::Ordinario));
    std::fclose(f);
    EXPECT_EQ(std::string(buffer, size), c.salida);
    std::free(buffer);
  }
  FijarIdiomaAplicacion(std::nullopt);
  // No else is needed, as the variable was already removed before the loop. DISPLAY does need one,
  // because the last case leaves it set.
  if (wayland != nullptr) setenv("WAYLAND_DISPLAY", antes_wayland.c_str(), 1);
  if (display != nullptr) {
    setenv("DISPLAY", antes_display.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

}  // namespace
}  // namespace tarvo::ui
