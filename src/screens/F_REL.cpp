// The edit dialog's behaviour: filling, focus, the closing rule and the
// validation.
#include "screens/F_REL.h"

#include "lists/Comprobacion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <charconv>

#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "formula/ClsExpresion.h"
#include "messages/ClavesMensaje.h"
#include "messages/clsGesMSG.h"
#include "screens/Diseno.h"
#include "ui/Mostrando.h"

namespace tarvo::pantallas {

namespace {

// Runs one editing session over a five-item record. The first show with booInicializando set
// copies colRegistro into the boxes through MEM_PAN; from then on a text change raises
// booModificado_. The buttons, Esc and the window's close button all pass through booPuedeCerrar,
// which may ask, validate, build the new record with PAN_MEM and call Guardar before Terminar ends
// the dialog. booGuardarDatos carries the user's intent into that rule and the outcome back out of
// it. An event filter on the child widgets handles Enter, Esc, redo and the focus colours.
constexpr const char* kTituloUsuario = "Zelveria";

QString Q(const std::string& texto) { return QString::fromStdString(texto); }
std::string S(const QString& texto) { return texto.toStdString(); }

// Accepts a stored integer or a text holding one, held to 32 bits whatever the width of long.
// "3000000000" raises Desbordamiento; "12a" and a blank text raise TiposNoCoinciden.
long ComoLong(const Valor& valor) {
  if (const auto* n = std::get_if<std::int64_t>(&valor)) {
    if (*n < std::numeric_limits<std::int32_t>::min() ||
        *n > std::numeric_limits<std::int32_t>::max())
      throw Fallo::Desbordamiento();
    return static_cast<long>(*n);
  }
  std::string texto = Recortar(Coleccion::ComoTexto(valor));
  std::int32_t n = 0;
  // from_chars stops at the first character that is not part of the number, so fin must reach the
  // end of the text for the whole of it to count.
  auto [fin, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (ec == std::errc::result_out_of_range) throw Fallo::Desbordamiento();
  if (texto.empty() || ec != std::errc() || fin != texto.data() + texto.size())
    throw Fallo::TiposNoCoinciden();
  return n;
}

}  // namespace

// Skips the leading spaces, steps posicion - 1 bytes on, and counts the UTF-16 units of that
// prefix. For " ñ+*" and position 4, inicio is 1 and bytes is 4; the prefix " ñ+" has 3 units
// because ñ takes two bytes, so the result is 3, the index of the asterisk.
int IndiceDePosicion(const std::string& texto, int posicion) {
  std::size_t inicio = texto.find_first_not_of(' ');
  if (inicio == std::string::npos) inicio = texto.size();
  std::size_t bytes = inicio + static_cast<std::size_t>(std::max(posicion - 1, 0));
  // A position past the end of the text lands on its end, which keeps the prefix inside the
  // buffer.
  bytes = std::min(bytes, texto.size());
  return static_cast<int>(QString::fromUtf8(texto.data(), static_cast<qsizetype>(bytes)).size());
}

F_REL::F_REL(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  Disenar();
  booModificado_ = false;
  // Must follow Disenar: findChildren sees just the widgets that already exist. It searches the
  // whole tree, so the boxes inside the panel and the buttons get the filter too.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  connect(Cmd_[0], &QPushButton::clicked, this, [this] { Cmd_Click(0); });
  connect(Cmd_[1], &QPushButton::clicked, this, [this] { Cmd_Click(1); });
  for (QLineEdit* t : {Txt2_, Txt3_, Txt4_})
    connect(t, &QLineEdit::textChanged, this, [this] { AlCambiarTexto(); });
  connect(Txt5_, &QPlainTextEdit::textChanged, this, [this] {
    AlCambiarTexto();
    // The fault shown belongs to the text that was refused.
    if (!booInicializando) lblFallo_->clear();
  });
}

F_REL::~F_REL() = default;

// ---------------------------------------------------------------------------
// Captions

void F_REL::PonerTitulo(const std::string& titulo) { setWindowTitle(Q(titulo)); }

std::string F_REL::Etiqueta(int indice) const {
  return etiquetados_.at(static_cast<std::size_t>(indice)).etiqueta;
}

// An index outside the tagged controls throws from at(); a control that is neither a button nor a
// label is refused.
void F_REL::PonerTexto(int indice, const std::string& texto) {
  QWidget* control = etiquetados_.at(static_cast<std::size_t>(indice)).control;
  if (auto* boton = qobject_cast<QPushButton*>(control)) {
    boton->setText(Q(texto));
  } else if (auto* etiqueta = qobject_cast<QLabel*>(control)) {
    etiqueta->setText(Q(texto));
  } else {
    throw Fallo::NoAdmitePropiedad();
  }
}

void F_REL::CargarTextos() {
  ServidorMensajes()->CargarMensajes(*this, "2", "F_REL");
  // Each field is named by its caption for assistive tools; the fault under
  // the formula by what it is.
  const std::pair<QWidget*, QLabel*> campos[] = {
      {Txt2_, lbl_[3]}, {Txt4_, lbl_[0]}, {Txt3_, lbl_[1]}, {Txt5_, lbl_[2]}};
  // Runs after the captions are loaded because it copies their text. The & marks a shortcut letter
  // and is dropped from the accessible name; with setBuddy that shortcut takes the focus to the
  // field.
  for (const auto& [campo, rotulo] : campos) {
    campo->setAccessibleName(rotulo->text().remove('&'));
    rotulo->setBuddy(campo);
  }
  Txt5_->setAccessibleDescription(lbl_[4]->text());
}

// ---------------------------------------------------------------------------
// Showing and filling

void F_REL::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  Ignorando([&] {
    // Over the window that opened it, else at the screen's centre; always
    // whole on the screen.
    QScreen* s =
        parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // Leaves just this lambda; the filling below still takes place.
    if (s == nullptr) return;
    const QRect pantalla = s->availableGeometry();
    const QRect sobre =
        parentWidget() != nullptr ? parentWidget()->window()->frameGeometry() : pantalla;
    QPoint punto(sobre.left() + (sobre.width() - width()) / 2,
                 sobre.top() + (sobre.height() - height()) / 2);
    // The inner max keeps clamp's upper bound from falling below its lower one: a dialog wider
    // than the screen is pinned to the left edge. With a screen from 0 to 1919 and a width of 600,
    // x stays within 0 and 1319.
    punto.setX(std::clamp(punto.x(), pantalla.left(),
                          std::max(pantalla.left(), pantalla.right() - width())));
    punto.setY(std::clamp(punto.y(), pantalla.top(),
                          std::max(pantalla.top(), pantalla.bottom() - height())));
    move(punto);
  });
  if (!booInicializando) return;
  ui::Actual().CursorOcupado(true);
  Ignorando([&] { CargarTextos(); });
  MEM_PAN();
  // Lowered only after MEM_PAN, since its setText calls fire textChanged and would otherwise mark
  // the record as modified. Later shows then leave the boxes alone.
  booInicializando = false;
  ui::Actual().CursorOcupado(false);
  Txt3_->setFocus(Qt::OtherFocusReason);
}

void F_REL::MEM_PAN() {
  constexpr const char* kTitulo = "Memoria a pantalla";
  // A stored text longer than what may be typed is shown whole.
  auto texto = [&](QLineEdit* caja, long valor, int largo) {
    Mostrando(kTitulo, [&] {
      QString q = Q(colRegistro->Texto(valor));
      // The limit is raised before the text goes in, because a QLineEdit cuts text to its maximum
      // length. A stored description of 300 characters sets the limit to 300, not 255.
      caja->setMaxLength(std::max<int>(largo, static_cast<int>(q.size())));
      caja->setText(q);
    });
  };
  // The counter has no box of its own; it waits in lngContador_ until PAN_MEM writes it back.
  Mostrando(kTitulo, [&] { lngContador_ = ComoLong(colRegistro->Item(1L)); });
  texto(Txt2_, 2, 32767);
  texto(Txt3_, 3, kLargoDescripcion);
  texto(Txt4_, 4, 32767);
  Mostrando(kTitulo, [&] {
    QString q = Q(colRegistro->Texto(5L));
    Txt5_->setMaxLength(std::max<int>(kLargoFormula, static_cast<int>(q.size())));
    Txt5_->setPlainText(q);
  });
}

// Adds the items in the order MEM_PAN reads them, 1 to 5. It fills a new collection instead of
// changing the old one, which lets booPuedeCerrar put the earlier record back.
void F_REL::PAN_MEM() {
  Mostrando("Pantalla a memoria", [&] {
    auto registro = Coleccion::Nueva();
    registro->Add(std::int64_t{lngContador_});
    registro->Add(S(Txt2_->text()));
    registro->Add(S(Txt3_->text()));
    registro->Add(S(Txt4_->text()));
    registro->Add(S(Txt5_->toPlainText()));
    colRegistro = registro;
  });
}

// ---------------------------------------------------------------------------
// Closing

void F_REL::Cmd_Click(int indice) {
  Ignorando([&] {
    // Only the intent at this point: booPuedeCerrar can still turn it on (the user answers yes) or
    // off (nothing changed, or the other version was taken).
    booGuardarDatos = indice == 0;
    if (booPuedeCerrar()) Terminar();
  });
}

// Replaces QDialog's own reject, which would close without applying the closing rule.
void F_REL::reject() { Cmd_Click(1); }

void F_REL::closeEvent(QCloseEvent* evento) {
  // A close event that arrives while Terminar is running is accepted at once, so the user is not
  // asked twice and the save does not run twice.
  if (cerrando_) {
    evento->accept();
    return;
  }
  bool cerrar = true;
  Ignorando([&] { cerrar = booPuedeCerrar(); });
  if (!cerrar) {
    evento->ignore();
    return;
  }
  evento->accept();
  Terminar();
}

// The dialog's result code follows booGuardarDatos, so that flag must be final before this call.
// cerrando_ drops again afterwards, so a reused dialog applies the rule once more.
void F_REL::Terminar() {
  cerrando_ = true;
  done(booGuardarDatos ? QDialog::Accepted : QDialog::Rejected);
  cerrando_ = false;
}

// Returns whether the dialog may close and settles booGuardarDatos for the caller. Without changes
// even Aceptar ends with it false, so there is nothing to save.
bool F_REL::booPuedeCerrar() {
  if (!booModificado_) {
    booGuardarDatos = false;
    return true;
  }
  if (!booGuardarDatos) {
    // Yes keeps the changes, No drops them, Cancel (and Esc) goes back to
    // editing with the text as typed.
    ui::Respuesta r = ui::MsgBox(Mensaje(mensajes::kGlobalGuardarCambios), ui::Icono::Pregunta,
                                 ui::Botones::SiNoCancelar, kTituloUsuario);
    if (r == ui::Respuesta::Cancelar) return false;
    if (r == ui::Respuesta::Si) booGuardarDatos = true;
  }
  if (!booGuardarDatos) return true;
  if (!booValidarDatos()) return false;
  // PAN_MEM points colRegistro at a new collection; this pointer keeps the earlier one alive for
  // the two outcomes that store nothing.
  ColeccionPtr anterior = colRegistro;
  PAN_MEM();
  // Without Guardar the outcome counts as Guardado, and the caller does the saving after the
  // dialog closes.
  const ResultadoGuardar resultado = Guardar ? Guardar(*colRegistro) : ResultadoGuardar::Guardado;
  if (resultado == ResultadoGuardar::SeguirEditando) {
    // Nothing was saved: the dialog stays open with the texts as typed.
    colRegistro = anterior;
    return false;
  }
  if (resultado == ResultadoGuardar::TomarOtra) {
    colRegistro = anterior;
    booGuardarDatos = false;
  }
  booModificado_ = false;
  return true;
}

// Stops at the first problem, description before formula. valido turns true only on the last line
// of the lambda, so an early return or a reported fault both give false.
bool F_REL::booValidarDatos() {
  bool valido = false;
  bool sin_fallo = Mostrando("Validar Datos", [&] {
    auto aviso = [](const ClaveMensaje& clave) {
      ui::MsgBox(Mensaje(clave), ui::Icono::Informacion, ui::Botones::Aceptar, kTituloUsuario);
    };
    if (Recortar(S(Txt3_->text())).empty()) {
      aviso(mensajes::kValVacio);
      Txt3_->setFocus(Qt::OtherFocusReason);
      return;
    }
    std::string formula = S(Txt5_->toPlainText());
    if (Recortar(formula).empty()) {
      aviso(mensajes::kValVacio);
      Txt5_->setFocus(Qt::OtherFocusReason);
      return;
    }
    ClsExpresion expresion;
    expresion.strCadena(formula);
    if (!expresion.booCompilada()) {
      MostrarFalloFormula(expresion.strMsgError(), expresion.intPosError());
      aviso(mensajes::kValNoCompila);
      // Set before setFocus, because the focus change queues the step in AlRecibirFoco that reads
      // it. The direct PonerCursor serves when the formula already has the focus and no focus
      // event comes.
      cursor_fallo_ = IndiceDePosicion(formula, expresion.intPosError());
      Txt5_->setFocus(Qt::OtherFocusReason);
      Txt5_->PonerCursor(cursor_fallo_);
      return;
    }
    valido = true;
  });
  return sin_fallo && valido;
}

void F_REL::MostrarFalloFormula(const std::string& mensaje, int posicion) {
  const std::string texto = strTextoFallo(mensaje, posicion);  // in the run's language
  lblFallo_->setText(Q(texto));
  lblFallo_->setToolTip(Q(texto));
}

// ---------------------------------------------------------------------------
// Typing and focus

void F_REL::AlCambiarTexto() {
  // Typing the original text back still counts as a change; only booPuedeCerrar lowers the flag.
  if (!booInicializando) booModificado_ = true;
}

void F_REL::AlRecibirFoco(QWidget* caja, Qt::FocusReason razon) {
  ColoresCaja(caja, true);
  // The focus coming back to the dialog (after a box, a menu or another
  // window) leaves the cursor and the selection where the user had them:
  // one keystroke must never replace a text that was not chosen.
  if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) return;
  // After the mouse or the widget itself has placed the cursor.
  QTimer::singleShot(0, caja, [this, caja, razon] {
    if (caja == Txt5_) {
      if (cursor_fallo_ >= 0) {
        Txt5_->PonerCursor(cursor_fallo_);
        // Used once: later visits to the formula follow the usual cursor rule.
        cursor_fallo_ = -1;
      } else if (razon != Qt::MouseFocusReason) {
        // The formula is long and edited in place: the cursor goes to its
        // end rather than selecting it all.
        Txt5_->moveCursor(QTextCursor::End);
      }
    } else if (auto* linea = qobject_cast<QLineEdit*>(caja)) {
      linea->selectAll();
    }
  });
}

void F_REL::AlPerderFoco(QWidget* caja) { ColoresCaja(caja, false); }

void F_REL::ColoresCaja(QWidget* caja, bool foco) {
  // Starts from the box's own palette, so roles other than Base and Text stay as they were.
  QPalette p = caja->palette();
  if (foco) {
    p.setColor(QPalette::Base, QColor(0, 0, 255));
    p.setColor(QPalette::Text, QColor(255, 255, 255));
  } else if (PaletaOscura(QApplication::palette())) {
    // A dark scheme keeps its own colours for a box without the focus.
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    p.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
  } else {
    p.setColor(QPalette::Base, QColor(255, 255, 255));
    p.setColor(QPalette::Text, QColor(0, 0, 0));
  }
  caja->setPalette(p);
}

void F_REL::changeEvent(QEvent* evento) {
  QDialog::changeEvent(evento);
  // Reapplies the panel, note and fault colours as well as the boxes', each according to whether
  // it has the focus.
  if (evento->type() == QEvent::ApplicationPaletteChange) AplicarColores();
}

// Returning true consumes the key. Focus events are only observed and go on to the widget, which
// still needs them for its cursor.
bool F_REL::eventFilter(QObject* objeto, QEvent* evento) {
  QWidget* caja = nullptr;
  for (QWidget* t : std::initializer_list<QWidget*>{Txt2_, Txt3_, Txt4_, Txt5_}) {
    if (objeto == t) caja = t;
  }
  switch (evento->type()) {
    case QEvent::KeyPress: {
      auto* tecla = static_cast<QKeyEvent*>(evento);
      if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        // Applies to every filtered child: Enter adds no line break to the formula and does not
        // press a focused button.
        focusNextChild();
        return true;
      }
      if (tecla->key() == Qt::Key_Escape) {
        reject();
        return true;
      }
      // Ctrl+Y redoes as Ctrl+Shift+Z does, in every text box.
      if (tecla->key() == Qt::Key_Y && tecla->modifiers() == Qt::ControlModifier) {
        if (auto* linea = qobject_cast<QLineEdit*>(objeto)) {
          // A read-only box swallows the key without redoing anything.
          if (!linea->isReadOnly()) linea->redo();
          return true;
        }
        if (objeto == Txt5_) {
          Txt5_->redo();
          return true;
        }
      }
      break;
    }
    case QEvent::FocusIn:
      if (caja != nullptr) AlRecibirFoco(caja, static_cast<QFocusEvent*>(evento)->reason());
      break;
    case QEvent::FocusOut:
      if (caja != nullptr) AlPerderFoco(caja);
      break;
    default:
      break;
  }
  return QDialog::eventFilter(objeto, evento);
}

}  // namespace tarvo::pantallas
