/*
 * Shows the recorded changes of one item in a list and can put the version before a change back.
 * Cargar reads the entries and adds one row for each, so a row number is also an index into
 * entradas_, which AlSeleccionar and Restaurar rely on. A restore writes the old texts and
 * formula, notes that it happened and loads the list again. InstalarHistorial opens the dialog
 * from a window, by Ctrl+H or the grid's context menu, and has the window reload after a restore.
 */
#include "screens/DialogoHistorial.h"

#include <QAction>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Fallo.h"
#include "db/BaseDatos.h"
#include "db/clsInterfazDAO.h"
#include "formula/ClsExpresion.h"
#include "maintenance/InformeHistorial.h"
#include "maintenance/TextosCambios.h"
#include "screens/VistaComprobacion.h"
#include "ui/Interfaz.h"
#include "ui/Mostrando.h"

namespace tarvo::pantallas {

namespace {

namespace textos = util::textos;

// The widest line of an entry: a longer one (a long formula before or after)
// goes on under itself, broken where the formula's tooltip breaks it, with
// its indentation, so that a change at a formula's end shows without
// scrolling sideways.
constexpr int kAnchoLinea = 96;

QString EnLineas(const std::string& texto) {
  QStringList lineas;
  for (const QString& linea : QString::fromStdString(texto).split(u'\n')) {
    if (linea.size() <= kAnchoLinea) {
      lineas << linea;
      continue;
    }
    qsizetype sangria = 0;
    while (sangria < linea.size() && linea[sangria] == u' ') ++sangria;
    const QString blancos(sangria, u' ');
    // With 4 leading blanks the pieces are asked for at 92 characters and get the 4 blanks back.
    // The floor of 20 takes over from 77 blanks on, where a piece with its indentation may pass
    // kAnchoLinea.
    const int ancho = std::max<int>(kAnchoLinea - static_cast<int>(sangria), 20);
    for (const QString& trozo : TextoEnLineas(linea.mid(sangria), ancho).split(u'\n'))
      lineas << blancos + trozo;
  }
  return lineas.join(u'\n');
}

// The tool's texts in the run's language (the one setting of the texts).
std::string Tr(const util::Texto& texto) { return util::Tr(texto); }

QString Q(const std::string& texto) { return QString::fromStdString(texto); }

// The version before a change can be put back when the item was there and
// its formula compiles.
bool Restaurable(const historial::Entrada& e) {
  // The formula is tested here because it is dereferenced below, so an entry whose earlier formula
  // is null cannot be restored. Null descriptions do not prevent it: Restaurar writes them back as
  // nulls.
  if (!e.partida || e.cambio == "ALTA" || !e.antes.calculo) return false;
  ClsExpresion expresion;
  expresion.strCadena(*e.antes.calculo);
  return expresion.booCompilada();
}

}  // namespace

DialogoHistorial::DialogoHistorial(Modelo p_Modelo, std::int32_t p_Partida, QWidget* padre)
    : QDialog(padre), modelo_(p_Modelo), partida_(p_Partida) {
  setObjectName("DialogoHistorial");
  setWindowTitle(Q(Tr(textos::kTituloHistorial) + " " + std::to_string(p_Partida) + " - " +
                   Tr(textos::kModelo) + " " + Codigo(p_Modelo)));
  lista_ = new QListWidget(this);
  lista_->setObjectName("lstHistorial");
  lista_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  lista_->setWordWrap(true);
  restaurar_ = new QPushButton(Q(Tr(textos::kRestaurar)), this);
  restaurar_->setObjectName("cmdRestaurar");
  auto* cerrar = new QPushButton(Q(Tr(textos::kCerrar)), this);
  cerrar->setObjectName("cmdCerrar");
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(restaurar_);
  botones->addWidget(cerrar);
  auto* capas = new QVBoxLayout(this);
  capas->addWidget(lista_);
  capas->addLayout(botones);
  resize(760, 420);
  connect(lista_, &QListWidget::currentRowChanged, this, [this] { AlSeleccionar(); });
  connect(restaurar_, &QPushButton::clicked, this, [this] { Restaurar(); });
  // How the dialog ends tells nothing about a restore; InstalarHistorial asks booRestaurado
  // instead.
  connect(cerrar, &QPushButton::clicked, this, [this] { accept(); });
  // This comes last because it uses both the list and the button.
  Cargar();
}

DialogoHistorial::~DialogoHistorial() = default;

void DialogoHistorial::Cargar() {
  // The entries go before the rows, so a selection signal sent while the list empties finds no
  // entry and leaves the button disabled.
  entradas_.clear();
  lista_->clear();
  Mostrando("Historial", [&] {
    auto bde = BaseEscritura();
    if (bde && bde->dtbDataBase()) {
      entradas_ = historial::LeerHistorial(*bde->dtbDataBase(), modelo_, partida_);
    }
  });
  for (const historial::Entrada& e : entradas_) {
    std::string linea = util::LineaHistorial(e);
    // EnLineas splits at newlines, so a final one would show as an empty line in the row.
    if (!linea.empty() && linea.back() == '\n') linea.pop_back();
    lista_->addItem(EnLineas(linea));
  }
  if (entradas_.empty()) {
    // This row has no entry behind it: row 0 is not below a size of 0, so the button stays
    // disabled and Restaurar returns at once.
    lista_->addItem(Q(Tr(textos::kHistorialVacio)));
  } else {
    lista_->setCurrentRow(static_cast<int>(entradas_.size()) - 1);
  }
  // Called directly too, because the empty case above sets no current row and may send no signal.
  AlSeleccionar();
}

void DialogoHistorial::AlSeleccionar() {
  const int fila = lista_->currentRow();
  // The row is -1 when nothing is selected; the range tests come first so that the index is valid.
  restaurar_->setEnabled(fila >= 0 && fila < static_cast<int>(entradas_.size()) &&
                         Restaurable(entradas_[static_cast<std::size_t>(fila)]));
}

void DialogoHistorial::Restaurar() {
  const int fila = lista_->currentRow();
  if (fila < 0 || fila >= static_cast<int>(entradas_.size())) return;
  const historial::Entrada e = entradas_[static_cast<std::size_t>(fila)];
  if (!Restaurable(e)) {
    ui::MsgBoxTituloPropio(Tr(textos::kNoRestaurable), ui::Icono::Advertencia, ui::Botones::Aceptar,
                           "Zelveria");
    return;
  }
  // Any answer other than Si leaves the database untouched.
  if (ui::MsgBoxTituloPropio(Tr(textos::kPreguntaRestaurar), ui::Icono::Pregunta, ui::Botones::SiNo,
                             "Zelveria") != ui::Respuesta::Si) {
    return;
  }
  std::string motivo;
  ui::Actual().CursorOcupado(true);  // the write may wait for another user's lock
  const bool hecho = Reaccionando(
      [&] {
        auto bde = BaseEscritura();
        // Throwing makes a missing database end in the same warning box as a write that fails.
        if (!bde || !bde->dtbDataBase()) throw Fallo::SinObjeto();
        db::BaseDatos& base = *bde->dtbDataBase();
        // Created before the UPDATE and confirmed after it; an exception in between skips
        // Confirmar.
        historial::Escritura escritura(base, historial::Origen::Ventana);
        auto texto = [](const std::optional<std::string>& t) {
          return t ? db::ValorCampo::DeTexto(*t) : db::ValorCampo::Nulo();
        };
        // The parameters are numbered, so the list gives the model and the item first although the
        // statement uses them last. The key pair limits the change to this item in this model.
        base.EjecutarCon(
            "UPDATE CORRESPONDENCIA SET DES_CAS = ?3, DES_EUS = ?4, CALCULO = ?5 WHERE MODELO = ?1 "
            "AND PARTIDA = ?2",
            {db::ValorCampo::DeEntero(Numero(modelo_)), db::ValorCampo::DeEntero(partida_),
             texto(e.antes.des_cas), texto(e.antes.des_eus), texto(e.antes.calculo)});
        escritura.Confirmar();
      },
      [&](const Fallo& fallo) { motivo = fallo.Descripcion(); });
  // Reached after success and after a reported failure alike, so the busy cursor is gone before
  // any box opens.
  ui::Actual().CursorOcupado(false);
  if (!hecho) {
    ui::MsgBoxTituloPropio(Tr(textos::kNoSeRestaura) + ": " + motivo, ui::Icono::Advertencia,
                           ui::Botones::Aceptar, "Zelveria");
    return;
  }
  // A later attempt that fails returns above and leaves this set, so the window still reloads for
  // the earlier restore.
  restaurado_ = true;
  Cargar();
}

void InstalarHistorial(QWidget* p_Ventana, QTableWidget* p_Grid,
                       std::function<std::optional<PartidaActual>()> p_Actual,
                       std::function<void()> p_Recargar) {
  // Shared by the shortcut and the menu. It asks for the current item at each opening, and without
  // one no dialog appears. The callbacks are held by copy because they are used long after this
  // function returns.
  auto abrir = [p_Ventana, p_Actual, p_Recargar] {
    std::optional<PartidaActual> actual;
    Ignorando([&] { actual = p_Actual(); });
    if (!actual) return;
    DialogoHistorial dialogo(actual->modelo, actual->partida, p_Ventana);
    dialogo.exec();
    if (dialogo.booRestaurado() && p_Recargar) p_Recargar();
  };
  auto* atajo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), p_Ventana);
  atajo->setObjectName("atajoHistorial");
  QObject::connect(atajo, &QShortcut::activated, p_Ventana, abrir);
  // Qt sends customContextMenuRequested only under this policy.
  p_Grid->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(p_Grid, &QWidget::customContextMenuRequested, p_Ventana,
                   [p_Grid, abrir](const QPoint& punto) {
                     QMenu menu(p_Grid);
                     QAction* accion = menu.addAction(Q(Tr(textos::kMenuHistorial)));
                     // The menu exists only while it is open; at other times the keys are served
                     // by the QShortcut above.
                     accion->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
                     accion->setObjectName("accionHistorial");
                     QObject::connect(accion, &QAction::triggered, p_Grid, abrir);
                     // For a scrolling widget the point is in viewport coordinates, so the
                     // viewport maps it; the grid itself would be off by its headers.
                     menu.exec(p_Grid->viewport()->mapToGlobal(punto));
                   });
}

}  // namespace tarvo::pantallas
