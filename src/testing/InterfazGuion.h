// The scripted interface for tests: records every box (icon, buttons, title,
// text) and every progress text of the splash, and answers boxes from a queue
// the test fills; with the queue empty a box gets its default answer. No test
// ever waits on a modal box.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/Interfaz.h"

namespace tarvo::ui {

struct CajaRegistrada {
  Icono icono;
  Botones botones;
  std::string titulo;
  std::string texto;
  Respuesta respuesta;  // what the script answered
};

class InterfazGuion final : public Interfaz {
 public:
  InterfazGuion() = default;
  InterfazGuion(const InterfazGuion&) = delete;
  InterfazGuion& operator=(const InterfazGuion&) = delete;

  // Queues the answer to the next box.
  void Responder(Respuesta r) { respuestas_.push_back(r); }
  // Runs `accion` when the box with that index (0-based, counted over the run)
  // is shown, before it is answered: lets a test change the world between a
  // box and the retry it answers.
  void AlMostrar(std::size_t indice, std::function<void()> accion);

  Respuesta MostrarMensaje(Icono icono, Botones botones, std::string_view titulo,
                           std::string_view texto) override;
  std::unique_ptr<Presentacion> CrearPresentacion() override;
  void DejarPasarEventos() override { ++eventos; }
  void CursorOcupado(bool ocupado) override { cursor_ocupado = ocupado; }
  bool HayPantalla() const override { return pantalla; }
  void PonerIdioma(Idioma i) override { idioma = i; }
  // Without a display (pantalla false) no window opens.
  bool AbrirConfiguracion(Modelo m) override {
    ++configuraciones;
    modelo = m;
    return pantalla && configuracion_correcta;
  }

  std::vector<CajaRegistrada> cajas;  // every box shown, in order
  std::vector<std::string> progreso;  // every splash progress text, in order
  std::string programa;               // the splash's strPrograma
  bool pruebas = false;               // the splash's booPruebas
  bool presentacion_mostrada = false;
  int presentaciones_descargadas = 0;
  int eventos = 0;
  bool cursor_ocupado = false;
  bool pantalla = false;               // what HayPantalla answers
  Idioma idioma = Idioma::Castellano;  // as the start-up set it
  int configuraciones = 0;             // configuration windows opened
  std::optional<Modelo> modelo;        // the model the last one was opened on
  bool configuracion_correcta = true;  // what AbrirConfiguracion answers

 private:
  std::deque<Respuesta> respuestas_;
  std::vector<std::pair<std::size_t, std::function<void()>>> acciones_;
};

}  // namespace tarvo::ui
