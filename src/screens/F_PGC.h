// The correspondence window of a configuration run. For one tax-form model at
// a time ("200" ordinary, "201" simplified) it lists every item of table
// CORRESPONDENCIA with its description (in the run's language) and its
// formula over PGC accounts, lets the user edit one item in the edit dialog
// (saved to the write database "BDE" as soon as the dialog accepts it), and
// leads to the check, the evaluation, the sign list and the printed list
// (lists/, on the print service of print/).
// Every caption comes from the message server, group "F_PGC", by control tag.
//
// Owns its grid helper and its controls. The window lives from booCargar
// until Salir (or until the load could not fill the grid); Cerrada is sent
// when it closes. Failed steps show their text in an information box titled
// "F_PGC:click" (buttons and edit), "Inicializar Lista" or "Cargar Grid", and
// the procedure goes on with its next step.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Coleccion.h"
#include "core/Ejecucion.h"
#include "core/Modelo.h"
#include "screens/clsGrid.h"
#include "ui/Interfaz.h"

namespace tarvo {
class DispositivoImpresion;
class VistaComprobacion;
}  // namespace tarvo

namespace tarvo::pantallas {

class F_PGC final : public QWidget, public ui::VentanaEtiquetada {
  Q_OBJECT

 public:
  // Screen states.
  static constexpr long kVistaGrid = 0;
  static constexpr long kVistaComprobar = 1;
  static constexpr long kOcupada = 3;
  // The window's design size (twips): where it opens and its least size.
  static constexpr int kAncho = 11325;
  static constexpr int kAlto = 7050;

  F_PGC();
  ~F_PGC() override;
  F_PGC(const F_PGC&) = delete;
  F_PGC& operator=(const F_PGC&) = delete;

  // The window's load: centres it, fills the captions, selects the run's
  // model `p_Modelo` and loads its items. False when the grid could not be
  // loaded; the window is then closed. `accion`, the run's action, decides
  // whether the formulas are evaluated (a conversion run, which has
  // balances) or only checked.
  bool booCargar(Modelo p_Modelo, Accion accion = Accion::Configurar);

  // Applies a screen state to the controls, records it and lets pending
  // events through once. A state other than 0 to 4 is refused with a box.
  void EstadoPantalla(long n);
  long intEstado() const { return intEstado_; }
  Modelo modelo() const { return modelo_; }  // the model shown
  const clsGrid& objGrid() const { return objGrid_; }

  // Where the print button prints: the system's default printer unless the
  // owner hands another back end (a PDF file in tests). The function is
  // called once per press; a null result prints nothing.
  using FabricaImpresora = std::function<std::unique_ptr<DispositivoImpresion>()>;
  void PonerImpresora(FabricaImpresora fabrica) { fabricaImpresora_ = std::move(fabrica); }

  // Captions by tag (a control tagged L12 takes code "12" of "F_PGC").
  void PonerTitulo(const std::string& titulo) override;
  int NumeroControles() const override { return static_cast<int>(etiquetados_.size()); }
  std::string Etiqueta(int indice) const override;
  void PonerTexto(int indice, const std::string& texto) override;

 signals:
  void Cerrada();

 protected:
  void closeEvent(QCloseEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  // Key preview: Enter in any control acts as Modificar.
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Disenar();         // builds the controls (F_PGC_Diseno.cpp)
  void DisenarVistas();   // its parts: the grid view and the check view over it,
  void DisenarBotones();  // and the row of buttons
  void Etiquetar(QWidget* control, const char* etiqueta);
  void Colocar();  // the controls' places for the window's size (F_PGC_Diseno.cpp)
  // The user's last size, place and column widths (QSettings, in the XDG
  // configuration folder), restored at load and kept at close.
  void RecuperarAjustes();
  void RecuperarColumnas();
  void GuardarAjustes();

  bool booInicializarLista();
  bool CargarGrid();
  // The item records of modelo_ in item order; null when they could not
  // be read (the database layer has shown why).
  ColeccionPtr LeerRegistros();
  // Saves the record's description and formula; false, after one box in
  // the run's language saying why, when the database kept the old texts.
  bool GuardarRegistro(const Coleccion& registro);
  std::string CampoDescripcion() const;  // DES_EUS for a Basque run, else DES_CAS

  // Events.
  void optModelo_Click(int indice);
  void Cmd_Click(int indice);
  void CmdVolver_Click();

  // The buttons' actions.
  bool Modificar();  // true when an edit was saved
  // The search box: shows only the rows whose item number or description
  // (in either language) holds the text, or whose formula reads the account
  // typed; an empty text shows every row.
  void Filtrar();
  bool FilaCoincide(long registro, const QString& buscado);
  // A double-click (or Enter) on a faulty formula of the check view edits
  // that item; a saved edit checks the model again.
  void EditarFalta(int fila);
  void Evaluar();
  void Comprobar();
  void ListaPartidasConSigno(Modelo modelo);
  void ImprimirLista();
  void Salir();

  clsGrid objGrid_;
  bool booCargando_ = false;  // the load is selecting the model option
  long intEstado_ = kVistaGrid;
  Modelo modelo_ = Modelo::Ordinario;
  Accion accion_ = Accion::Configurar;

  QLabel* Lbl_P2_ = nullptr;  // title banner
  QLabel* Img_ = nullptr;
  QGroupBox* framePGC_ = nullptr;
  GridFlex* grdPGC_ = nullptr;
  QLabel* lbl0_ = nullptr;
  std::array<QRadioButton*, 4> optModelo_{};
  QLabel* Label2_ = nullptr;
  QLabel* lblTotal_ = nullptr;
  QLineEdit* txtBuscar_ = nullptr;
  // Both descriptions of the items shown, by CONTADOR, for the search; read
  // when first needed after each load.
  std::map<std::int64_t, std::pair<QString, QString>> descripciones_;
  QGroupBox* frameComprobar_ = nullptr;
  VistaComprobacion* vistaComprobacion_ = nullptr;  // lst(0) and lst(1), inside frameComprobar_
  std::array<QPushButton*, 6> Cmd_{};
  QPushButton* CmdVolver_ = nullptr;

  struct Etiquetado {
    QWidget* control;
    std::string etiqueta;
  };
  std::vector<Etiquetado> etiquetados_;  // the tagged controls, in layout order
  FabricaImpresora fabricaImpresora_;
};

}  // namespace tarvo::pantallas
