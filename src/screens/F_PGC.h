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
#include "screens/F_REL.h"
#include "screens/clsGrid.h"
#include "ui/Interfaz.h"

class QTimer;

namespace tarvo {
class DispositivoImpresion;
struct CabeceraLista;
class VistaComprobacion;
class clsInterfazDAO;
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
  static constexpr int kAlto = 7350;  // the status line under the buttons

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

  // Where the print button (Ctrl+P) prints: through Qt's print dialog with
  // its preview (printer, copies, pages, print to file), unless the owner
  // hands a back end to print on directly (a PDF file in tests). The
  // function is called once per press; a null result prints nothing.
  using FabricaImpresora = std::function<std::unique_ptr<DispositivoImpresion>()>;
  void PonerImpresora(FabricaImpresora fabrica) { fabricaImpresora_ = std::move(fabrica); }

  // The write database the window reads and saves through: the registry's
  // "BDE" unless the owner hands another connection (a second window of a
  // test, as a second program would have).
  void PonerBase(std::shared_ptr<clsInterfazDAO> base) { base_ = std::move(base); }

  // Reads the items of the model shown again and shows them, keeping the
  // current item and the search (F5; also when another program has changed
  // the database, noticed on activation and every few seconds). Only in the
  // grid view with no dialog open.
  void Refrescar();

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
  void changeEvent(QEvent* evento) override;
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

  void AplicarColores();      // the total's colour for the palette in use
  void PonerTituloVentana();  // "TARVO - Modelo 200 (Ordinario)"
  void Ayuda();               // F1
  // Whether the database changed under the window since it was last read
  // (another connection's commit, or a new file in its place).
  void VigilarCambios();
  std::int64_t VersionDatos();
  // The write database's file and which one it is, kept at load.
  void RecordarFichero();
  bool FicheroCambiado() const;
  // Opens the write database again at its path (the file was put back or
  // made writable); false when it cannot be opened.
  bool ReabrirBase();
  std::shared_ptr<clsInterfazDAO> Base() const;

  bool booInicializarLista();
  bool CargarGrid();
  // The item records of modelo_ in item order; null when they could not
  // be read (the database layer has shown why).
  ColeccionPtr LeerRegistros();
  // Saves what the user changed in `registro` (the description, the
  // formula or both) into the row, over `leido`, the record as the window read it, and
  // only while the row still holds `leido`: the compare and the write are
  // one statement. When another user changed the row meanwhile, a box shows
  // both versions: Yes saves the user's changes over the other version, No
  // takes the other version, Cancel goes back to editing (against the
  // version just shown). SeguirEditando, after one box in the run's language
  // saying why, when nothing was stored.
  // `abierto` is the record the dialog opened with: what differs from it
  // is what the user changed.
  ResultadoGuardar GuardarRegistro(const Coleccion& abierto, ColeccionPtr& leido,
                                   const Coleccion& registro);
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
  // The list in Qt's preview; printed from there to the printer or file chosen.
  void ImprimirConDialogo(const CabeceraLista& cabecera, Idioma idioma);
  // A short note in the status line, gone after a few seconds.
  void MostrarEstado(const QString& texto);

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
  QLabel* lblEstado_ = nullptr;  // the status line
  QTimer* borrarEstado_ = nullptr;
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
  std::shared_ptr<clsInterfazDAO> base_;
  QTimer* vigilancia_ = nullptr;
  std::int64_t version_datos_ = -1;
  std::string ruta_base_;
  std::uint64_t dispositivo_ = 0, inodo_ = 0;  // the file the connection has open
  bool comprobando_ = false;
  bool cierre_pendiente_ = false;  // a close asked during the check, done after it
};

}  // namespace tarvo::pantallas
