// The check view of the correspondence window: the two fixed-pitch lists of
// the formula check inside the check frame, lst(0) above for the formulas
// that compile and lst(1) below for those that do not, 2790 twips high each.
// The window hosts it in its check frame and calls Vaciar when it enters the
// check view, Comprobar to run the check, and Volver when it leaves.
//
// The lines go into the lists in batches, the last one selected and the list
// repainted after each batch, so the progress shows on a long check while
// the cost stays linear in the items. When nothing is faulty the lower list is hidden and the
// upper one fills the frame (5700 twips) until Volver. A long line shows whole in its tooltip,
// and a long faulty formula around its fault.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "lists/Comprobacion.h"

class QListWidget;

namespace tarvo {

// A long text in lines of at most `ancho` characters, for a tooltip: a
// line ends before an operator (+ - * /) or an open bracket, after a close
// bracket or at a blank, so an account number is not split; a run longer
// than a line is cut where the line ends.
QString TextoEnLineas(const QString& texto, int ancho = 100);

// A line of the lower list whose formula is longer than `largo`: the formula
// shown around the fault's position ("…" where it is cut), so that the fault
// at the line's end shows too. Other lines come back as they are.
QString LineaFalloCorta(const QString& linea, int largo = 80);

class VistaComprobacion final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kAltoLista = 2790;       // twips
  static constexpr int kAltoListaUnica = 5700;  // twips

  explicit VistaComprobacion(QWidget* parent = nullptr);

  // lst(0) or lst(1); object names "lst0" and "lst1".
  QListWidget* lst(int indice) const;

  // Empties both lists.
  void Vaciar();
  // Comprobar of model p_Modelo: busy pointer, the check (amounts only in a
  // conversion run, `accion`), the first line of each list selected, the
  // lower list hidden when it is empty, the summary box.
  ResultadoComprobacion Comprobar(Modelo p_Modelo, Accion accion);
  // Volver's part: after a check without faults, the upper list gets its
  // height back and the lower one is shown again.
  void Volver();

 protected:
  // The lists grow with the view: at the design size they take the heights
  // above, and what the view gains is shared between the two (or goes to
  // the upper one when it is alone).
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void Colocar();

  QListWidget* listas_[2];
  bool unica_ = false;  // the lower list is hidden after a check without faults
};

}  // namespace tarvo
