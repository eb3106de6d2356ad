// The splash window shown while the program starts: the organisation's name,
// the programme label, "Versión en Pruebas" for a test build (in the run's language), and the
// progress line. Fixed single border, no minimise, maximise or close box, 4200 x 4860 twips, white,
// centred on the screen when it loads.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <string>

#include "ui/Interfaz.h"
#include "ui/qt/Twips.h"

namespace tarvo::ui {

// The splash picture, a ledger sheet headed "PGC", drawn at the given size;
// also the correspondence window's icon.
QPixmap DibujoPresentacion(int ancho, int alto);

class F_INICIO final : public QWidget, public Presentacion {
 public:
  F_INICIO();

  void PonerPrograma(const std::string& programa) override;
  void PonerPruebas(bool pruebas) override;
  void Mostrar() override;
  void Mensaje(const std::string& texto) override;
  void Descargar() override;

  bool Cargada() const { return cargada_; }

 private:
  void Cargar();  // the window's load: centre, clear the progress, labels by state

  std::string strPrograma_;
  bool booPruebas_ = false;
  bool cargada_ = false;   // the window has loaded or shown a message
  QLabel* Label1_;         // "Zelveria"
  QLabel* LblPrograma_;    // strPrograma
  QLabel* LblDesarrollo_;  // "Versión en Pruebas", only for a test build
  QLabel* LblMensaje_;     // the progress text
  QLabel* Imagen_;         // the splash picture
};

}  // namespace tarvo::ui
