// The modal dialog in which the user changes the description and the formula
// of one tax-form item. The caller sets colRegistro (CONTADOR, MODELO,
// description, PARTIDA, CALCULO) and booInicializando, shows it modally, and
// afterwards reads booGuardarDatos and, when true, the edited colRegistro.
// The dialog never touches the database: it validates the texts (neither may
// be blank, the formula must compile) and hands them back.
//
// Closing with changes but without Aceptar asks whether to keep them; kept
// changes are validated like Aceptar's, and a refused validation keeps the
// dialog open with the focus on the faulty field. A formula that does not
// compile also shows the compiler's fault and its position under the field,
// with the cursor there. Faults of the record steps show in boxes titled
// "Memoria a pantalla", "Pantalla a memoria" and "Validar Datos". With
// Guardar set, the caller's save runs before the dialog closes: a save that
// fails keeps it open, one the user gives up for the database's version
// closes it without saving.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Coleccion.h"
#include "screens/CampoFormula.h"
#include "ui/Interfaz.h"

namespace tarvo::pantallas {

// What the caller's save did with the edited record.
enum class ResultadoGuardar {
  Guardado,        // stored: the dialog closes with booGuardarDatos true
  TomarOtra,       // the user took the database's version: closes without saving
  SeguirEditando,  // nothing stored: the dialog stays open with the texts as typed
};

class F_REL final : public QDialog, public ui::VentanaEtiquetada {
  Q_OBJECT

 public:
  // What the user may type: a description of 255 characters (the stored
  // texts' old limit), a formula up to the compiler's own limit.
  static constexpr int kLargoDescripcion = 255;
  static constexpr int kLargoFormula = 32767;

  explicit F_REL(QWidget* padre = nullptr);
  ~F_REL() override;
  F_REL(const F_REL&) = delete;
  F_REL& operator=(const F_REL&) = delete;

  bool booInicializando = false;  // set by the caller; the dialog fills itself on showing
  ColeccionPtr colRegistro;       // the record shown; the edited one after a save
  bool booGuardarDatos = false;   // on exit: the caller must save colRegistro
  // When set, a confirmed save hands the edited record to it before the
  // dialog closes; SeguirEditando (nothing was saved, and it has told the
  // user why) keeps the dialog open with the texts as typed, so nothing is
  // lost.
  std::function<ResultadoGuardar(const Coleccion&)> Guardar;

  void PonerTitulo(const std::string& titulo) override;
  int NumeroControles() const override { return static_cast<int>(etiquetados_.size()); }
  std::string Etiqueta(int indice) const override;
  void PonerTexto(int indice, const std::string& texto) override;

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void reject() override;  // Esc: Cancelar
  // Key preview: Enter moves the focus on; focus colours of the text boxes.
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Disenar();  // F_REL_Diseno.cpp
  void Etiquetar(QWidget* control, const char* etiqueta);

  void CargarTextos();
  void MEM_PAN();
  void PAN_MEM();
  bool booValidarDatos();
  bool booPuedeCerrar();  // the closing rule
  void Cmd_Click(int indice);
  void Terminar();  // closes with the result decided
  void MostrarFalloFormula(const std::string& mensaje, int posicion);
  void AlCambiarTexto();
  void AlRecibirFoco(QWidget* caja, Qt::FocusReason razon);
  void AlPerderFoco(QWidget* caja);
  // The box's colours with the focus (white on blue) or without it (the
  // panel's text colours).
  void ColoresCaja(QWidget* caja, bool foco);
  // The panel's and labels' colours for the palette in use (Disenar, and
  // again when the palette changes).
  void AplicarColores();
  void changeEvent(QEvent* evento) override;

  bool booModificado_ = false;
  long lngContador_ = 0;
  bool cerrando_ = false;  // the close was decided; no rule runs again
  int cursor_fallo_ = -1;  // where the focus puts the formula's cursor, once

  QWidget* Pnl_ = nullptr;
  std::array<QLabel*, 5> lbl_{};
  QLineEdit* Txt2_ = nullptr;  // model, read-only
  QLineEdit* Txt3_ = nullptr;  // description
  QLineEdit* Txt4_ = nullptr;  // item number, read-only
  CampoFormula* Txt5_ = nullptr;
  QLabel* lblFallo_ = nullptr;  // the compiler's fault, under the formula
  std::array<QPushButton*, 2> Cmd_{};

  struct Etiquetado {
    QWidget* control;
    std::string etiqueta;
  };
  std::vector<Etiquetado> etiquetados_;
};

// The index in `texto` (UTF-16) of a compile fault's position: `posicion` is
// 1-based in bytes of the formula as compiled (without its leading blanks);
// 0 is the formula's start.
int IndiceDePosicion(const std::string& texto, int posicion);

}  // namespace tarvo::pantallas
