// The correspondence window's behaviour: load, screen states, model options,
// buttons and the edit flow.
#include "screens/F_PGC.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <charconv>
#include <limits>

#include "config/clsFicheroIni.h"
#include "convert/PartidasModelo.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Bilingue.h"
#include "db/CargaConsulta.h"
#include "db/Historial.h"
#include "db/clsInterfazDAO.h"
#include "lists/Comprobacion.h"
#include "lists/ImprimirLista.h"
#include "lists/ListaSigno.h"
#include "messages/ClavesMensaje.h"
#include "messages/clsGesMSG.h"
#include "print/DispositivoImpresion.h"
#include "print/ImpresoraQt.h"
#include "screens/CasosComprobacion.h"
#include "screens/DialogoHistorial.h"
#include "screens/Diseno.h"
#include "screens/F_REL.h"
#include "screens/VistaComprobacion.h"
#include "screens/VistaPreviaLista.h"
#include "ui/Mostrando.h"

namespace tarvo::pantallas {

namespace {

constexpr const char* kTituloClick = "F_PGC:click";
constexpr const char* kTituloImprimir = "F_PGC:ImprimirLista";
constexpr const char* kGrupo = "F_PGC";

// A record value that holds a whole number (a long, or its text), as the
// number; anything else is 13.
std::int64_t Entero(const Valor& valor) {
  if (const auto* n = std::get_if<std::int64_t>(&valor)) return *n;
  std::string texto = Recortar(Coleccion::ComoTexto(valor));
  std::int64_t n = 0;
  auto [fin, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (texto.empty() || ec != std::errc() || fin != texto.data() + texto.size())
    throw Fallo::TiposNoCoinciden();
  return n;
}

// A button's caption on two lines when one does not fit its width.
QString AjustarRotulo(const QPushButton& boton, const QString& texto) {
  const int ancho = boton.width() - 8;
  if (boton.fontMetrics().horizontalAdvance(texto) <= ancho) return texto;
  int mejor = -1;
  for (int i = 0; i < texto.size(); ++i) {
    if (texto[i] == ' ' &&
        (mejor < 0 || std::abs(i - texto.size() / 2) < std::abs(mejor - texto.size() / 2)))
      mejor = i;
  }
  if (mejor < 0) return texto;
  return texto.left(mejor) + '\n' + texto.mid(mejor + 1);
}

}  // namespace

F_PGC::F_PGC() : QWidget(nullptr, Qt::Window) {
  Disenar();
  borrarEstado_ = new QTimer(this);
  borrarEstado_->setSingleShot(true);
  borrarEstado_->setInterval(8000);
  connect(borrarEstado_, &QTimer::timeout, lblEstado_, &QLabel::clear);
  for (std::size_t i = 0; i < optModelo_.size(); ++i) {
    connect(optModelo_[i], &QRadioButton::toggled, this, [this, i](bool marcada) {
      if (marcada) optModelo_Click(static_cast<int>(i));
    });
  }
  for (std::size_t i = 0; i < Cmd_.size(); ++i) {
    connect(Cmd_[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(static_cast<int>(i)); });
  }
  connect(CmdVolver_, &QPushButton::clicked, this, [this] { CmdVolver_Click(); });
  connect(grdPGC_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Modificar(); });
  connect(txtBuscar_, &QLineEdit::textChanged, this, [this] { Filtrar(); });
  auto* buscar = new QShortcut(QKeySequence::Find, this);
  connect(buscar, &QShortcut::activated, this, [this] {
    if (!txtBuscar_->isVisible() || !txtBuscar_->isEnabled()) return;
    txtBuscar_->setFocus(Qt::ShortcutFocusReason);
    txtBuscar_->selectAll();
  });
  auto* f5 = new QShortcut(QKeySequence::Refresh, this);
  connect(f5, &QShortcut::activated, this, [this] { Refrescar(); });
  auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
  connect(f1, &QShortcut::activated, this, [this] { Ayuda(); });
  // Other programs' changes to the database show within a few seconds.
  vigilancia_ = new QTimer(this);
  vigilancia_->setInterval(2000);
  connect(vigilancia_, &QTimer::timeout, this, [this] { VigilarCambios(); });
  InstalarHistorial(
      this, grdPGC_,
      [this]() -> std::optional<PartidaActual> {
        const long linea = objGrid_.lngLinea();
        if (!objGrid_.colDatos || linea < 1 || linea > objGrid_.colDatos->Count()) return {};
        return PartidaActual{
            modelo_,
            static_cast<std::int32_t>(Entero(objGrid_.colDatos->Sub(linea)->Item(kValorPartida)))};
      },
      [this] {
        const long linea = objGrid_.lngLinea();
        CargarGrid();
        if (linea >= 1) objGrid_.SeleccionarFila(linea);
      });
  connect(vistaComprobacion_->lst(1), &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { EditarFalta(vistaComprobacion_->lst(1)->row(item)); });
  // Key preview: every control hands its keys to the window first.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

F_PGC::~F_PGC() = default;

// ---------------------------------------------------------------------------
// Captions

void F_PGC::PonerTitulo(const std::string& titulo) {
  setWindowTitle(QString::fromStdString(titulo));
}

std::string F_PGC::Etiqueta(int indice) const {
  return etiquetados_.at(static_cast<std::size_t>(indice)).etiqueta;
}

void F_PGC::PonerTexto(int indice, const std::string& texto) {
  QWidget* control = etiquetados_.at(static_cast<std::size_t>(indice)).control;
  QString q = QString::fromStdString(texto);
  if (auto* boton = qobject_cast<QPushButton*>(control)) {
    boton->setText(AjustarRotulo(*boton, q));
  } else if (auto* opcion = qobject_cast<QAbstractButton*>(control)) {
    opcion->setText(q);
  } else if (auto* etiqueta = qobject_cast<QLabel*>(control)) {
    etiqueta->setText(q);
  } else {
    throw Fallo::NoAdmitePropiedad();
  }
}

// ---------------------------------------------------------------------------
// Load

bool F_PGC::booCargar(Modelo p_Modelo, Accion accion) {
  accion_ = accion;
  Ignorando([&] {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      QRect pantalla = s->availableGeometry();
      move(pantalla.left() + (pantalla.width() - width()) / 2,
           pantalla.top() + (pantalla.height() - height()) / 2);
    }
  });
  Ignorando([&] { RecuperarAjustes(); });
  Ignorando([&] {
    optModelo_[2]->setVisible(false);
    optModelo_[3]->setVisible(false);
  });
  Ignorando([&] { ServidorMensajes()->CargarMensajes(*this, "", kGrupo); });
  Ignorando([&] {
    const QString buscar = QString::fromStdString(Mensaje(mensajes::kPgcBuscar));
    txtBuscar_->setPlaceholderText(buscar);
    txtBuscar_->setToolTip(buscar);
    txtBuscar_->setAccessibleName(buscar);
    // Names for assistive tools of the controls that have no caption.
    grdPGC_->setAccessibleName(QString::fromStdString(Mensaje(mensajes::kPgcNombreGrid)));
    vistaComprobacion_->lst(0)->setAccessibleName(
        QString::fromStdString(Mensaje(mensajes::kPgcNombreValidas)));
    vistaComprobacion_->lst(1)->setAccessibleName(
        QString::fromStdString(Mensaje(mensajes::kPgcNombreNoValidas)));
    const QString borrar = QString::fromStdString(Mensaje(mensajes::kPgcNombreBorrarBusqueda));
    for (QAction* a : txtBuscar_->actions()) {
      a->setText(borrar);
      a->setToolTip(borrar);
    }
    for (QToolButton* b : txtBuscar_->findChildren<QToolButton*>()) {
      b->setAccessibleName(borrar);
      b->setToolTip(borrar);
    }
    const QString imprimir = QString::fromStdString(Mensaje(mensajes::kPgcBotonImprimir));
    Cmd_[5]->setToolTip(imprimir);
    Cmd_[5]->setAccessibleName(imprimir);
    Cmd_[5]->setShortcut(QKeySequence::Print);
  });
  booCargando_ = true;
  Ignorando([&] { optModelo_[p_Modelo == Modelo::Simplificado ? 1 : 0]->setChecked(true); });
  booCargando_ = false;
  modelo_ = p_Modelo;
  Ignorando([&] { RecordarFichero(); });
  if (!booInicializarLista()) {
    close();
    return false;
  }
  Ignorando([&] { RecuperarColumnas(); });
  Ignorando([&] { grdPGC_->setFocus(); });
  version_datos_ = VersionDatos();
  vigilancia_->start();
  return true;
}

std::shared_ptr<clsInterfazDAO> F_PGC::Base() const { return base_ ? base_ : BaseEscritura(); }

void F_PGC::PonerTituloVentana() {
  // The title bar (and the task bar) names the model shown.
  const QString opcion = optModelo_[modelo_ == Modelo::Simplificado ? 1 : 0]->text().remove('&');
  setWindowTitle(QStringLiteral("%1 - %2 %3 (%4)")
                     .arg(QString::fromUtf8(kTituloAplicacion), lbl0_->text().remove('&'),
                          QString::fromUtf8(Codigo(modelo_)), opcion));
}

void F_PGC::Ayuda() {
  Mostrando(kTituloClick, [&] {
    ui::MsgBox(Mensaje(mensajes::kPgcAyuda), ui::Icono::Informacion, ui::Botones::Aceptar,
               "Zelveria");
  });
}

void F_PGC::AplicarColores() {
  // The total's dark red where it reads on the window's colour; on a dark
  // scheme the same red made light enough.
  Colorear(lblTotal_, QPalette::WindowText,
           ColorLegible(QColor(128, 0, 0), QApplication::palette().color(QPalette::Window)));
}

void F_PGC::changeEvent(QEvent* evento) {
  QWidget::changeEvent(evento);
  if (evento->type() == QEvent::ApplicationPaletteChange) AplicarColores();
  if (evento->type() == QEvent::ActivationChange && isActiveWindow()) VigilarCambios();
}

// ---------------------------------------------------------------------------
// Other programs' changes

void F_PGC::RecordarFichero() {
  Coleccion filas;
  ruta_base_.clear();
  if (Base()->booRecuperarDatosSQL("SELECT file FROM pragma_database_list WHERE name='main'",
                                   filas) &&
      filas.Count() > 0)
    ruta_base_ = filas.Sub(1)->Texto(1L);
  struct stat st {};
  if (!ruta_base_.empty() && ::stat(ruta_base_.c_str(), &st) == 0) {
    dispositivo_ = st.st_dev;
    inodo_ = st.st_ino;
  }
}

bool F_PGC::FicheroCambiado() const {
  struct stat st {};
  if (ruta_base_.empty() || ::stat(ruta_base_.c_str(), &st) != 0) return false;
  return st.st_dev != dispositivo_ || st.st_ino != inodo_;
}

bool F_PGC::ReabrirBase() {
  if (ruta_base_.empty() || ::access(ruta_base_.c_str(), R_OK | W_OK) != 0) return false;
  bool ok = false;
  Ignorando([&] { ok = Base()->booConectar(ruta_base_, false, false); });
  if (ok) {
    Ignorando([&] { RecordarFichero(); });
    version_datos_ = VersionDatos();
  }
  return ok;
}

std::int64_t F_PGC::VersionDatos() {
  // The counter SQLite moves when another connection commits; quiet, since
  // the timer asks it.
  std::int64_t version = -1;
  Ignorando([&] {
    const auto& bd = Base()->dtbDataBase();
    if (!bd) return;
    db::CursorPtr c = bd->AbrirCursor("SELECT data_version FROM pragma_data_version");
    if (!c->FinDatos()) version = std::stoll(c->Campo(0).Texto());
    c->Cerrar();
  });
  return version;
}

void F_PGC::VigilarCambios() {
  if (intEstado_ != kVistaGrid || QApplication::activeModalWidget() != nullptr || !isVisible())
    return;
  // A new file in the database's place (put back after it was taken away):
  // the connection moves to it.
  if (FicheroCambiado() && ReabrirBase()) {
    Refrescar();
    return;
  }
  const std::int64_t version = VersionDatos();
  if (version != version_datos_) Refrescar();
}

void F_PGC::Refrescar() {
  if (intEstado_ != kVistaGrid || QApplication::activeModalWidget() != nullptr) return;
  version_datos_ = VersionDatos();
  ColeccionPtr registros = LeerRegistros();
  if (!registros) return;
  // The current item, by its key, and the grid's scroll stay where they were.
  std::int64_t contador = -1;
  Ignorando([&] { contador = Entero(objGrid_.colDatos->Sub(objGrid_.lngLinea())->Item(1)); });
  const int desplazamiento = grdPGC_->verticalScrollBar()->value();
  QWidget* foco = QApplication::focusWidget();
  grdPGC_->setUpdatesEnabled(false);
  Mostrando("Cargar Grid", [&] {
    objGrid_.Limpiar();
    objGrid_.Datos(registros);
    objGrid_.booCargarDatos();
    lblTotal_->setText(QString::number(objGrid_.Rows));
  });
  Ignorando([&] {
    for (long i = 1; i <= registros->Count(); ++i)
      if (Entero(registros->Sub(i)->Item(1)) == contador) objGrid_.SeleccionarFila(i);
  });
  descripciones_.clear();
  Ignorando([&] { Filtrar(); });
  grdPGC_->verticalScrollBar()->setValue(desplazamiento);
  grdPGC_->setUpdatesEnabled(true);
  EstadoPantalla(kVistaGrid);
  if (foco != nullptr && isAncestorOf(foco) && foco->isVisible()) foco->setFocus();
}

bool F_PGC::booInicializarLista() {
  constexpr const char* kTitulo = "Inicializar Lista";
  bool ok = true;
  ok &= Mostrando(kTitulo, [&] {
    objGrid_.Grd = grdPGC_;
    grdPGC_->Cols(5);
  });
  ok &= Mostrando(kTitulo, [&] {
    objGrid_.AddCol(1, "", 0, 1);
    objGrid_.AddCol(2, "", 0, 1);
    objGrid_.AddCol(3, Mensaje(mensajes::kPgcColumnaDescripcion), 4600, 1);
    objGrid_.AddCol(4, Mensaje(mensajes::kPgcColumnaPartida), 600, 3);
    objGrid_.AddCol(5, Mensaje(mensajes::kPgcColumnaFormula), 5600, 1);
  });
  // A grid that cannot be filled leaves the window without its content.
  ok &= CargarGrid();
  return ok;
}

std::string F_PGC::CampoDescripcion() const {
  return IdiomaAplicacion() == Idioma::Euskera ? "DES_EUS" : "DES_CAS";
}

ColeccionPtr F_PGC::LeerRegistros() {
  ColeccionPtr registros;
  Mostrando("Cargar Grid", [&] {
    std::string motivo;
    registros = LeerPartidas(modelo_, IdiomaAplicacion().value_or(Idioma::Castellano), motivo);
    // A damaged database shows no items: an edit would reach another row.
    if (!registros) throw Fallo(kFalloPartidasIlegibles, motivo);
  });
  return registros;
}

bool F_PGC::CargarGrid() {
  constexpr const char* kTitulo = "Cargar Grid";
  bool ok = true;
  // The busy state disables the control that has the focus (the model option
  // just chosen, or the grid); it gets the focus back afterwards, so the
  // keyboard goes on where it was.
  QWidget* foco = QApplication::focusWidget();
  if (foco != nullptr && !isAncestorOf(foco)) foco = nullptr;
  ui::Actual().CursorOcupado(true);
  EstadoPantalla(kOcupada);
  ColeccionPtr registros = LeerRegistros();
  if (!registros) {
    ok = false;
    registros = Coleccion::Nueva();
  }
  // The grid counts its rows in 16 bits: a model with more items is told
  // as such, with its number, rather than as a bare overflow.
  if (registros->Count() > std::numeric_limits<std::int16_t>::max()) {
    ui::MsgBox(Mensaje(mensajes::kPgcDemasiadasPartidas) + " " + std::to_string(registros->Count()),
               ui::Icono::Advertencia, ui::Botones::Aceptar, "Zelveria");
    ok = false;
    registros = Coleccion::Nueva();
  }
  ok &= Mostrando(kTitulo, [&] {
    objGrid_.Limpiar();
    objGrid_.Datos(registros);
    if (!objGrid_.booCargarDatos()) ok = false;
  });
  ok &= Mostrando(kTitulo, [&] { lblTotal_->setText(QString::number(objGrid_.Rows)); });
  Ignorando([&] { PonerTituloVentana(); });
  descripciones_.clear();
  Ignorando([&] { Filtrar(); });
  registros.reset();
  EstadoPantalla(kVistaGrid);
  Ignorando([&] {
    if (foco != nullptr && foco->isVisible() && foco->isEnabled())
      foco->setFocus();
    else if (isVisible())
      grdPGC_->setFocus();
  });
  ui::Actual().CursorOcupado(false);
  return ok;
}

// ---------------------------------------------------------------------------
// Screen states

void F_PGC::EstadoPantalla(long n) {
  if (n < 0 || n > 4) {
    ui::MsgBox(Traducir({"Error en el estado de la pantalla '", "Errorea pantailaren egoeran: '"}) +
               std::to_string(n) + "'");
    return;
  }
  const bool hay_filas = objGrid_.Rows > 0;
  switch (n) {
    case kVistaGrid: {
      frameComprobar_->setVisible(false);
      CmdVolver_->setVisible(false);
      framePGC_->setVisible(true);
      framePGC_->setEnabled(true);
      for (QPushButton* b : Cmd_) b->setVisible(true);
      grdPGC_->setPalette(QPalette());
      Cmd_[0]->setEnabled(hay_filas);
      Cmd_[2]->setEnabled(hay_filas);
      Cmd_[5]->setEnabled(hay_filas);
      Cmd_[1]->setVisible(accion_ == Accion::Convertir);
      Cmd_[1]->setEnabled(accion_ == Accion::Convertir && hay_filas);
      Cmd_[3]->setEnabled(true);
      Cmd_[4]->setEnabled(true);
      break;
    }
    case kVistaComprobar:
      vistaComprobacion_->Vaciar();
      framePGC_->setVisible(false);
      frameComprobar_->setVisible(true);
      CmdVolver_->setVisible(true);
      CmdVolver_->move(Cmd_[4]->x(), CmdVolver_->y());
      for (QPushButton* b : Cmd_) b->setVisible(false);
      break;
    case kOcupada: {
      framePGC_->setEnabled(false);
      QPalette gris = grdPGC_->palette();
      gris.setColor(QPalette::Text,
                    QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
      grdPGC_->setPalette(gris);
      for (QPushButton* b : Cmd_) b->setEnabled(false);
      break;
    }
    default:
      break;
  }
  intEstado_ = n;
  ui::DoEvents();
}

// ---------------------------------------------------------------------------
// Events

void F_PGC::optModelo_Click(int indice) {
  if (indice == 0) modelo_ = Modelo::Ordinario;
  if (indice == 1) modelo_ = Modelo::Simplificado;
  if (!booCargando_) CargarGrid();
}

void F_PGC::Cmd_Click(int indice) {
  Mostrando(kTituloClick, [&] {
    switch (indice) {
      case 0:
        Modificar();
        break;
      case 1:
        Evaluar();
        break;
      case 2:
        if (intEstado_ != kVistaGrid) break;
        EstadoPantalla(kVistaComprobar);
        Comprobar();
        break;
      case 3:
        ListaPartidasConSigno(modelo_);
        break;
      case 4:
        Salir();
        break;
      case 5:
        ImprimirLista();
        break;
      default:
        break;
    }
  });
}

void F_PGC::CmdVolver_Click() {
  Mostrando(kTituloClick, [&] {
    vistaComprobacion_->Volver();
    EstadoPantalla(kVistaGrid);
    // Volver is hidden again; the keyboard goes back to the grid.
    grdPGC_->setFocus();
  });
}

bool F_PGC::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
      // In the check view, on a faulty formula: edit it.
      if (objeto == vistaComprobacion_->lst(1) && vistaComprobacion_->lst(1)->isVisible()) {
        EditarFalta(vistaComprobacion_->lst(1)->currentRow());
        return true;
      }
      // Modificar hidden or disabled (check view, busy, no items): nothing.
      if (Cmd_[0]->isVisible() && Cmd_[0]->isEnabled()) Cmd_Click(0);
      return true;
    }
    if (tecla->key() == Qt::Key_Escape && objeto == txtBuscar_ && !txtBuscar_->text().isEmpty()) {
      txtBuscar_->clear();
      return true;
    }
    // Ctrl+Tab moves on as Tab does (and Ctrl+Shift+Tab back), also out of
    // the grid and the lists.
    if ((tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) &&
        (tecla->modifiers() & Qt::ControlModifier)) {
      focusNextPrevChild(tecla->key() == Qt::Key_Tab && !(tecla->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

void F_PGC::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  Colocar();
}

namespace {

QSettings Ajustes() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, "tarvo", "tarvo");
}

}  // namespace

void F_PGC::RecuperarAjustes() {
  const QByteArray geometria = Ajustes().value("F_PGC/geometria").toByteArray();
  if (!geometria.isEmpty()) restoreGeometry(geometria);
}

void F_PGC::RecuperarColumnas() {
  const QByteArray columnas = Ajustes().value("F_PGC/columnas").toByteArray();
  if (columnas.isEmpty()) return;
  QHeaderView* cabecera = grdPGC_->horizontalHeader();
  cabecera->restoreState(columnas);
  // The key columns stay hidden whatever was kept.
  for (int c = 0; c < 2 && c < grdPGC_->Cols(); ++c) grdPGC_->setColumnHidden(c, true);
}

void F_PGC::GuardarAjustes() {
  QSettings ajustes = Ajustes();
  ajustes.setValue("F_PGC/geometria", saveGeometry());
  ajustes.setValue("F_PGC/columnas", grdPGC_->horizontalHeader()->saveState());
}

void F_PGC::closeEvent(QCloseEvent* evento) {
  // Asked while the check runs: done once it is over, not lost.
  if (comprobando_) {
    cierre_pendiente_ = true;
    evento->ignore();
    return;
  }
  vigilancia_->stop();
  Ignorando([&] { GuardarAjustes(); });
  evento->accept();
  emit Cerrada();
}

void F_PGC::Salir() {
  if (intEstado_ != kVistaGrid) EstadoPantalla(kVistaGrid);
  close();
}

// ---------------------------------------------------------------------------
// The edit flow

bool F_PGC::Modificar() {
  if (objGrid_.Rows < 1) return false;
  // A row the search hides is not edited.
  if (grdPGC_->isRowHidden(static_cast<int>(objGrid_.lngLinea()) - 1)) return false;
  ColeccionPtr editado;
  ColeccionPtr leido = objGrid_.colDatos->Sub(objGrid_.lngLinea());
  bool otra = false;  // the user took another user's version
  {
    F_REL dialogo(this);
    dialogo.colRegistro = leido;
    dialogo.booInicializando = true;
    // The save runs while the dialog is open, so that a refused one leaves
    // the user's texts on screen to try again.
    dialogo.Guardar = [this, abierto = leido, &leido, &otra](const Coleccion& registro) {
      const ResultadoGuardar r = GuardarRegistro(*abierto, leido, registro);
      otra = r == ResultadoGuardar::TomarOtra;
      return r;
    };
    dialogo.exec();
    if (dialogo.booGuardarDatos) editado = dialogo.colRegistro;
  }
  // The user took another user's version, or saw one and left: the grid
  // shows what the database holds.
  if (otra || (!editado && leido != objGrid_.colDatos->Sub(objGrid_.lngLinea()))) {
    Refrescar();
    return false;
  }
  if (!editado) return false;
  ui::Actual().CursorOcupado(true);
  Mostrando(kTituloClick, [&] {
    long linea = objGrid_.lngLinea();
    // The records re-read hold what the database kept, and the row shows
    // that record. When they cannot be read, the ones in memory stay rather
    // than none, and the row shows the texts just saved.
    ColeccionPtr guardado = editado;
    if (ColeccionPtr releidos = LeerRegistros()) {
      objGrid_.Datos(releidos);
      const std::int64_t contador = Entero(editado->Item(1));
      for (long i = 1; i <= releidos->Count(); ++i) {
        ColeccionPtr r = releidos->Sub(i);
        if (Entero(r->Item(1)) == contador) guardado = r;
      }
    }
    objGrid_.booCargarRegistro(*guardado, linea);
  });
  descripciones_.clear();
  Filtrar();
  ui::Actual().CursorOcupado(false);
  MostrarEstado(QString::fromStdString(Mensaje(mensajes::kPgcEstadoGuardado)));
  return true;
}

void F_PGC::EditarFalta(int fila) {
  QListWidget* lista = vistaComprobacion_->lst(1);
  if (fila < 0 || fila >= lista->count() || objGrid_.Rows < 1) return;
  // The line starts with the item number.
  const QString texto = lista->item(fila)->text().trimmed();
  const std::string partida = texto.left(texto.indexOf(' ')).toStdString();
  long registro = 0;
  Ignorando([&] {
    for (long i = 1; i <= objGrid_.colDatos->Count() && registro == 0; ++i)
      if (Recortar(objGrid_.colDatos->Sub(i)->Texto(kValorPartida)) == partida) registro = i;
  });
  if (registro == 0) return;
  txtBuscar_->clear();  // the item's row must show to be edited
  objGrid_.SeleccionarFila(registro);
  if (!Modificar()) return;
  // The lists show what the database holds now.
  EstadoPantalla(kVistaComprobar);
  Comprobar();
}

namespace {

// The account numbers a formula reads: its runs of digits that are not part
// of a constant (digits with a decimal comma, or ending in V).
std::vector<QString> CuentasDe(const QString& formula) {
  std::vector<QString> cuentas;
  for (qsizetype i = 0; i < formula.size();) {
    if (!formula[i].isDigit()) {
      ++i;
      continue;
    }
    qsizetype fin = i;
    bool coma = false;
    while (fin < formula.size() && (formula[fin].isDigit() || formula[fin] == ',')) {
      coma |= formula[fin] == ',';
      ++fin;
    }
    const bool constante =
        coma || (fin < formula.size() && formula[fin].toUpper() == QLatin1Char('V'));
    if (!constante) {
      QString numero = formula.mid(i, fin - i);
      while (numero.size() > 1 && numero.front() == '0') numero.remove(0, 1);
      cuentas.push_back(numero);
    }
    i = fin;
  }
  return cuentas;
}

}  // namespace

bool F_PGC::FilaCoincide(long registro, const QString& buscado) {
  const ColeccionPtr r = objGrid_.colDatos->Sub(registro);
  auto texto = [&](int valor) { return QString::fromStdString(r->Texto(valor)); };
  const QString partida = texto(kValorPartida).trimmed();
  bool numero = !buscado.isEmpty();
  for (QChar c : buscado) numero &= c.isDigit();
  if (numero) {
    if (partida.startsWith(buscado)) return true;
    QString cuenta = buscado;
    while (cuenta.size() > 1 && cuenta.front() == '0') cuenta.remove(0, 1);
    for (const QString& c : CuentasDe(texto(kValorFormula)))
      if (c == cuenta) return true;
  }
  // An item operand as the formula writes it ("P407", "p0407"): that item,
  // not P4071.
  static const QRegularExpression kOperando(QStringLiteral("^([A-Za-z])0*(\\d+)$"));
  if (const QRegularExpressionMatch m = kOperando.match(buscado); m.hasMatch()) {
    const QRegularExpression en_formula(QStringLiteral("(?<![A-Za-z0-9])") + m.captured(1) +
                                            QStringLiteral("0*") + m.captured(2) +
                                            QStringLiteral("(?![0-9])"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (en_formula.match(texto(kValorFormula)).hasMatch()) return true;
  }
  if (texto(kValorDescripcion).contains(buscado, Qt::CaseInsensitive)) return true;
  auto otra = descripciones_.find(Entero(r->Item(kValorContador)));
  return otra != descripciones_.end() &&
         (otra->second.first.contains(buscado, Qt::CaseInsensitive) ||
          otra->second.second.contains(buscado, Qt::CaseInsensitive));
}

void F_PGC::Filtrar() {
  if (!objGrid_.colDatos || grdPGC_ == nullptr) return;
  const QString buscado = txtBuscar_->text().trimmed();
  const long registros = std::min<long>(objGrid_.colDatos->Count(), grdPGC_->rowCount());
  if (!buscado.isEmpty() && descripciones_.empty() && registros > 0) {
    // Both languages' descriptions, once per load.
    Ignorando([&] {
      std::vector<PartidaModelo> partidas;
      std::string motivo;
      if (!LeerPartidasModelo(modelo_, partidas, motivo)) return;
      for (const PartidaModelo& p : partidas) {
        descripciones_[Entero(Valor(Recortar(p.contador.TextoONulo())))] = {
            QString::fromStdString(Recortar(p.des_cas.TextoONulo())),
            QString::fromStdString(Recortar(p.des_eus.TextoONulo()))};
      }
    });
  }
  long primera = 0;
  long vistas = 0;
  for (long i = 1; i <= registros; ++i) {
    bool ve = true;
    if (!buscado.isEmpty()) Ignorando([&] { ve = FilaCoincide(i, buscado); });
    grdPGC_->setRowHidden(static_cast<int>(i - 1), !ve);
    if (ve && primera == 0) primera = i;
    if (ve) ++vistas;
  }
  // The total counts what the search shows: "5 de 192".
  if (buscado.isEmpty()) {
    lblTotal_->setText(QString::number(objGrid_.Rows));
  } else {
    Ignorando([&] {
      lblTotal_->setText(QString::fromStdString(Mensaje(mensajes::kPgcCuentaBusqueda))
                             .arg(vistas)
                             .arg(objGrid_.Rows));
    });
  }
  // The current row stays where it is while it shows, else the first that
  // shows becomes current.
  const long actual = objGrid_.lngLinea();
  if (primera > 0 && (actual < 1 || grdPGC_->isRowHidden(static_cast<int>(actual) - 1)))
    objGrid_.SeleccionarFila(primera);
}

namespace {

// A version of an item for the conflict box: its description and formula
// under the grid's titles.
std::string Version(const ClaveMensaje& titulo, const std::string& descripcion,
                    const std::string& formula) {
  return Mensaje(titulo) + "\n" + Mensaje(mensajes::kPgcColumnaDescripcion) + ": " + descripcion +
         "\n" + Mensaje(mensajes::kPgcColumnaFormula) + ": " + formula;
}

}  // namespace

ResultadoGuardar F_PGC::GuardarRegistro(const Coleccion& abierto, ColeccionPtr& leido,
                                        const Coleccion& registro) {
  ResultadoGuardar resultado = ResultadoGuardar::SeguirEditando;
  const std::string campo = CampoDescripcion();
  // A fault while building the statement gets a plain box; a database that
  // refuses the change gets one box in the run's language.
  Reaccionando(
      [&] {
        const std::string contador = std::to_string(Entero(registro.Item(1)));
        const std::string descripcion = registro.Texto(3), formula = registro.Texto(5);
        // What the user changed, against the texts the dialog opened with.
        const bool cambia_des = descripcion != abierto.Texto(3);
        const bool cambia_formula = formula != abierto.Texto(5);
        bool reabierta = false;
        for (;;) {
          const std::string antes_des = leido->Texto(3), antes_formula = leido->Texto(5);
          // Only the fields the user changed are written, and only while the
          // row still holds what the window read: the compare is the
          // statement's own condition, so no other write can slip between.
          // Every text goes in as an SQL literal with its quotes doubled.
          std::string valores;
          if (cambia_des) valores = campo + "=" + strTextoSQL(descripcion);
          if (cambia_formula)
            valores +=
                (valores.empty() ? "" : ", ") + std::string("CALCULO=") + strTextoSQL(formula);
          if (valores.empty()) {
            resultado = ResultadoGuardar::Guardado;
            return;
          }
          const std::string sql = "UPDATE CORRESPONDENCIA SET " + valores +
                                  " WHERE CONTADOR=" + contador + " AND IFNULL(" + campo +
                                  ",'')=" + strTextoSQL(antes_des) +
                                  " AND IFNULL(CALCULO,'')=" + strTextoSQL(antes_formula);
          auto bde = Base();
          ui::Actual().CursorOcupado(true);  // the statement may wait for another user's lock
          // The write records who made it in the item's history.
          const bool hecho =
              historial::booEjecutarRegistrado(*bde, sql, historial::Origen::Ventana);
          ui::Actual().CursorOcupado(false);
          if (!hecho) {
            const std::int32_t error = bde->lngUltimoError();
            const int primario = error & 0xff;
            if (primario == 5 || primario == 6) {  // busy or locked: another user is writing
              ui::MsgBox(Mensaje(mensajes::kPgcGuardarBloqueada), ui::Icono::Advertencia,
                         ui::Botones::Aceptar, "Zelveria");
              return;
            }
            // The file gone, or not writable (read-only, cannot open, I/O),
            // told by the engine's number or seen on the file itself (a
            // failure inside the history's bookkeeping carries no number).
            // Where a file is back in its place, the connection moves to it
            // and the save is tried once more.
            const bool falta = !ruta_base_.empty() && ::access(ruta_base_.c_str(), F_OK) != 0;
            const std::string carpeta = ruta_base_.substr(0, ruta_base_.find_last_of('/') + 1);
            const bool sin_permiso = !falta && !ruta_base_.empty() &&
                                     (::access(ruta_base_.c_str(), W_OK) != 0 ||
                                      ::access(carpeta.empty() ? "." : carpeta.c_str(), W_OK) != 0);
            const bool sin_escritura = sin_permiso || primario == 8 || primario == 14;
            if (!falta && !sin_permiso && !reabierta &&
                (FicheroCambiado() || primario == 8 || primario == 14) && ReabrirBase()) {
              reabierta = true;
              continue;
            }
            std::string texto;
            if (falta) {
              texto = Mensaje(mensajes::kPgcBaseQuitada) + "\n\n" + ruta_base_;
            } else if (sin_escritura) {
              texto = Mensaje(mensajes::kPgcBaseSoloLectura) + "\n\n" + ruta_base_;
            } else if (primario == 10 || primario == 13) {
              // An I/O error, a full disk: what happened, in the run's language.
              texto = Mensaje(mensajes::kPgcGuardarFallo) + "\r\n" + bde->strUltimoMotivo();
            } else {
              texto =
                  Mensaje(mensajes::kPgcGuardarFallo) + " (Error " + std::to_string(error) + ")";
            }
            ui::MsgBox(texto, ui::Icono::Advertencia, ui::Botones::Aceptar, "Zelveria");
            return;
          }
          // What the row holds now: the texts written, or another user's
          // when the row was not as the window read it.
          Coleccion ahora;
          if (!bde->booRecuperarDatosSQL("SELECT IFNULL(" + campo +
                                             ",''), IFNULL(CALCULO,'') "
                                             "FROM CORRESPONDENCIA WHERE CONTADOR=" +
                                             contador,
                                         ahora))
            return;
          if (ahora.Count() == 0) {
            ui::MsgBox(Mensaje(mensajes::kPgcGuardarBorrada), ui::Icono::Advertencia,
                       ui::Botones::Aceptar, "Zelveria");
            resultado = ResultadoGuardar::TomarOtra;
            return;
          }
          const std::string otra_des = ahora.Sub(1)->Texto(1L),
                            otra_formula = ahora.Sub(1)->Texto(2L);
          const std::string mia_des = cambia_des ? descripcion : otra_des;
          const std::string mia_formula = cambia_formula ? formula : otra_formula;
          if (otra_des == mia_des && otra_formula == mia_formula) {
            // Stored (or another user stored the same texts): nothing is lost.
            resultado = ResultadoGuardar::Guardado;
            return;
          }
          const ui::Respuesta r =
              ui::MsgBox(Mensaje(mensajes::kPgcGuardarConflicto) + "\n\n" +
                             Version(mensajes::kPgcVersionPropia, descripcion, formula) + "\n\n" +
                             Version(mensajes::kPgcVersionBase, otra_des, otra_formula) + "\n\n" +
                             Mensaje(mensajes::kPgcConflictoPregunta),
                         ui::Icono::Advertencia, ui::Botones::SiNoCancelar, "Zelveria");
          // What the user has now seen is the version the next save compares with.
          auto visto = Coleccion::Nueva();
          visto->Add(leido->Item(1L));
          visto->Add(leido->Item(2L));
          visto->Add(otra_des);
          visto->Add(leido->Item(4L));
          visto->Add(otra_formula);
          leido = visto;
          if (r == ui::Respuesta::No) {
            resultado = ResultadoGuardar::TomarOtra;
            return;
          }
          if (r != ui::Respuesta::Si) return;
        }
      },
      [](const Fallo& fallo) {
        ui::Actual().CursorOcupado(false);
        ui::MsgBox(fallo.Descripcion());
      });
  return resultado;
}

// ---------------------------------------------------------------------------
// The check, the evaluation, the sign list and the printed list

void F_PGC::Comprobar() {
  comprobando_ = true;
  const ResultadoComprobacion resultado = vistaComprobacion_->Comprobar(modelo_, accion_);
  // The reference cases, once every formula compiles: until then the faults
  // are what there is to see.
  if (resultado.completa && resultado.no_compiladas == 0 && resultado.compiladas > 0) {
    MostrarCasosCambiados(*vistaComprobacion_->lst(0), modelo_);
  }
  comprobando_ = false;
  if (std::exchange(cierre_pendiente_, false)) {
    Salir();
    return;
  }
  // The buttons of the grid view are hidden now: the focus goes to the
  // faulty formulas when there are any, else to the valid ones.
  QListWidget* lista = vistaComprobacion_->lst(1);
  if (lista->isHidden() || lista->count() == 0) lista = vistaComprobacion_->lst(0);
  lista->setFocus();
}

void F_PGC::Evaluar() {
  // The formula in memory, as the grid shows it, not the database's.
  const long linea = objGrid_.lngLinea();
  if (linea < 1) return;
  std::string formula;
  Mostrando(kTituloClick, [&] { formula = objGrid_.colDatos->Sub(linea)->Texto(kValorFormula); });
  tarvo::Evaluar(formula);
}

void F_PGC::ListaPartidasConSigno(Modelo modelo) { tarvo::ListaPartidasConSigno(modelo); }

void F_PGC::ImprimirLista() {
  // The page head is what the window shows: the banner and the titles of the
  // grid's three visible columns, read from its header row without moving
  // the current row.
  CabeceraLista cabecera;
  Mostrando(kTituloImprimir, [&] { cabecera.titulo = Lbl_P2_->text().toStdString(); });
  Mostrando(kTituloImprimir, [&] {
    for (int k = 0; k < 3; ++k)
      cabecera.columnas[static_cast<std::size_t>(k)] = grdPGC_->TextMatrix(0, 2 + k);
  });
  const Idioma idioma = IdiomaAplicacion().value_or(Idioma::Castellano);
  if (!fabricaImpresora_) {
    ImprimirConDialogo(cabecera, idioma);
    return;
  }
  std::unique_ptr<DispositivoImpresion> impresora;
  Mostrando(kTituloImprimir, [&] { impresora = fabricaImpresora_(); });
  if (!impresora) return;
  // The print service says nothing when there is no printer; the window
  // tells the user that nothing was printed and why.
  auto avisar = [](const ClaveMensaje& clave, const std::string& detalle) {
    Mostrando(kTituloImprimir, [&] {
      ui::MsgBox(Mensaje(clave) + detalle, ui::Icono::Advertencia, ui::Botones::Aceptar,
                 "Zelveria");
    });
  };
  bool hay_impresora = false;
  std::string nombre;
  Ignorando([&] {
    hay_impresora = !impresora->Impresoras().empty();
    nombre = impresora->ImpresoraActual();
  });
  if (!hay_impresora) {
    avisar(mensajes::kPgcImprimirSinImpresora, "");
    return;
  }
  // The job is named by the window's caption and the model.
  Ignorando([&] { impresora->PonerTitulo(TituloLista(cabecera, modelo_)); });
  tarvo::ImprimirLista(*objGrid_.colDatos, cabecera, idioma, *impresora);
  const std::string detalle = nombre.empty() ? "" : " (" + nombre + ")";
  switch (impresora->UltimoTrabajo()) {
    case DispositivoImpresion::FinTrabajo::Entregado:
      MostrarEstado(QString::fromStdString(Mensaje(mensajes::kPgcListaEnviada) + " " + nombre));
      break;
    case DispositivoImpresion::FinTrabajo::Rechazado:
      avisar(mensajes::kPgcImprimirRechazada, detalle);
      break;
    case DispositivoImpresion::FinTrabajo::Ninguno:
    case DispositivoImpresion::FinTrabajo::Fallido:
      avisar(mensajes::kPgcImprimirFallida, detalle);
      break;
  }
}

}  // namespace tarvo::pantallas

namespace tarvo::pantallas {

void F_PGC::MostrarEstado(const QString& texto) {
  lblEstado_->setText(texto);
  borrarEstado_->start();
}

void F_PGC::ImprimirConDialogo(const CabeceraLista& cabecera, Idioma idioma) {
  // The pages as the print service lays them out, recorded once.
  GrabadoraImpresion grabadora(kImpresoraPdf);
  Ignorando([&] { grabadora.PonerTitulo(TituloLista(cabecera, modelo_)); });
  tarvo::ImprimirLista(*objGrid_.colDatos, cabecera, idioma, grabadora);
  const DocumentoImpreso documento = grabadora.Documento();
  if (documento.paginas.empty()) return;
  QPrinter impresora(QPrinter::HighResolution);
  impresora.setPageOrientation(documento.orientacion == 2 ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait);
  impresora.setDocName(QString::fromStdString(documento.titulo));
  QPrintPreviewDialog vista(&impresora, this);
  vista.setObjectName("vistaPrevia");
  vista.setWindowTitle(windowTitle());
  vista.resize(std::max(width(), 900), std::max(height(), 600));
  bool pintado = true;
  connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
          [&](QPrinter* p) { pintado = PintarDocumento(documento, *p); });
  if (vista.exec() != QDialog::Accepted) return;
  if (!pintado) {
    ui::MsgBox(Mensaje(mensajes::kPgcImprimirFallida), ui::Icono::Advertencia, ui::Botones::Aceptar,
               "Zelveria");
    return;
  }
  const QString destino =
      impresora.outputFileName().isEmpty() ? impresora.printerName() : impresora.outputFileName();
  MostrarEstado(QString::fromStdString(Mensaje(mensajes::kPgcListaEnviada)) + " " + destino);
}

}  // namespace tarvo::pantallas
