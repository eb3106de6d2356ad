// The history of one item of the correspondence window: every recorded
// change of it, oldest first, with when, who, from where and the values
// before and after; and the restore of the version before a chosen change,
// written as a new change of the window (so it is in the history too).
//
// The window installs it on its grid (InstalarHistorial): an entry of the
// grid's context menu and the shortcut Ctrl+H open it on the current row.
// The dialog reads and writes the registered write database; a write that
// fails (another program holds the database past the wait, a user who may
// not write) is said in a box and nothing is changed.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/Modelo.h"
#include "db/Historial.h"

class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;

namespace tarvo::pantallas {

class DialogoHistorial final : public QDialog {
  Q_OBJECT

 public:
  DialogoHistorial(Modelo p_Modelo, std::int32_t p_Partida, QWidget* padre = nullptr);
  ~DialogoHistorial() override;
  DialogoHistorial(const DialogoHistorial&) = delete;
  DialogoHistorial& operator=(const DialogoHistorial&) = delete;

  // Whether a version was restored while it was open.
  bool booRestaurado() const { return restaurado_; }
  // The entries shown, in list order.
  const std::vector<historial::Entrada>& Entradas() const { return entradas_; }

 private:
  void Cargar();
  void AlSeleccionar();
  void Restaurar();

  Modelo modelo_;
  std::int32_t partida_;
  std::vector<historial::Entrada> entradas_;
  QListWidget* lista_ = nullptr;      // "lstHistorial"
  QPushButton* restaurar_ = nullptr;  // "cmdRestaurar"
  bool restaurado_ = false;
};

// The item of the grid's current row; none when there is none.
struct PartidaActual {
  Modelo modelo;
  std::int32_t partida;
};

// Adds the history to the window: the grid's context menu entry and the
// window's Ctrl+H open the dialog on `actual`; after a restore, `recargar`.
void InstalarHistorial(QWidget* p_Ventana, QTableWidget* p_Grid,
                       std::function<std::optional<PartidaActual>()> p_Actual,
                       std::function<void()> p_Recargar);

}  // namespace tarvo::pantallas
