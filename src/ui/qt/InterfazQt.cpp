#include "ui/qt/InterfazQt.h"

#include <QClipboard>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include "core/Aplicacion.h"
#include "ui/qt/F_INICIO.h"

namespace tarvo::ui {

QString TextoDeCaja(std::string_view texto) {
  std::string limpio;
  limpio.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') continue;
    limpio.push_back(texto[i] == '\r' ? '\n' : texto[i]);
  }
  return QString::fromUtf8(limpio.data(), static_cast<qsizetype>(limpio.size()));
}

InterfazQt::InterfazQt(int* argc, char** argv, std::string directorio,
                       std::function<bool(Modelo)> configuracion)
    : directorio_(std::move(directorio)), configuracion_(std::move(configuracion)) {
  if (QApplication::instance() == nullptr) {
    propia_ = std::make_unique<QApplication>(*argc, argv);
    QApplication::setApplicationName(kTituloAplicacion);
  }
}

QString TraductorEuskera::translate(const char* contexto, const char* texto, const char*,
                                    int) const {
  struct Texto {
    const char* ingles;
    const char* euskera;
  };
  // The context menu of QLineEdit and of the multi-line boxes (QWidgetTextControl).
  static constexpr Texto kMenu[] = {
      {"&Undo", "&Desegin"},
      {"&Redo", "&Berregin"},
      {"Cu&t", "&Ebaki"},
      {"&Copy", "&Kopiatu"},
      {"&Paste", "&Itsatsi"},
      {"Delete", "Ezabatu"},
      {"Select All", "Hautatu dena"},
      {"Copy &Link Location", "Kopiatu &estekaren helbidea"},
  };
  const std::string_view c = contexto != nullptr ? contexto : "";
  if (c != "QLineEdit" && c != "QWidgetTextControl") return {};
  for (const Texto& t : kMenu)
    if (texto != nullptr && std::string_view(texto) == t.ingles)
      return QString::fromUtf8(t.euskera);
  return {};
}

void InterfazQt::PonerIdioma(Idioma idioma) {
  idioma_ = idioma;
  if (traductor_) QCoreApplication::removeTranslator(traductor_.get());
  traductor_.reset();
  if (idioma == Idioma::Euskera) {
    traductor_ = std::make_unique<TraductorEuskera>();
  } else {
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QLocale(QLocale::Spanish, QLocale::Spain), "qtbase", "_",
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      traductor_ = std::move(qt);
  }
  if (traductor_) QCoreApplication::installTranslator(traductor_.get());
}

InterfazQt::~InterfazQt() {
  if (traductor_) QCoreApplication::removeTranslator(traductor_.get());
  while (cursores_ > 0) {
    QApplication::restoreOverrideCursor();
    --cursores_;
  }
}

namespace {

struct Boton {
  QMessageBox::StandardButton qt;
  Respuesta respuesta;
};

constexpr Boton kBotones[] = {
    {QMessageBox::Ok, Respuesta::Aceptar},
    {QMessageBox::Cancel, Respuesta::Cancelar},
    {QMessageBox::Retry, Respuesta::Reintentar},
    {QMessageBox::Yes, Respuesta::Si},
    {QMessageBox::No, Respuesta::No},
};

QMessageBox::StandardButtons BotonesQt(Botones b) {
  switch (b) {
    case Botones::Aceptar:
      return QMessageBox::Ok;
    case Botones::AceptarCancelar:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case Botones::ReintentarCancelar:
      return QMessageBox::Retry | QMessageBox::Cancel;
    case Botones::SiNo:
      return QMessageBox::Yes | QMessageBox::No;
    case Botones::SiNoCancelar:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// A box wraps its text at blanks only, so a long run without one (a list of
// accounts joined by commas) would run off its right edge. A zero-width space
// after each comma that a blank does not follow lets the line break there;
// nothing shows in its place, and nothing copied from the box carries it.
constexpr QChar kCorte(0x200B);

QString TextoConCortes(QString texto) {
  for (qsizetype i = texto.size() - 2; i >= 0; --i) {
    if (texto[i] == ',' && !texto[i + 1].isSpace()) texto.insert(i + 1, kCorte);
  }
  return texto;
}

QMessageBox::Icon IconoQt(Icono i) {
  switch (i) {
    case Icono::Ninguno:
      return QMessageBox::NoIcon;
    case Icono::Informacion:
      return QMessageBox::Information;
    case Icono::Advertencia:
      return QMessageBox::Warning;
    case Icono::Pregunta:
      return QMessageBox::Question;
    case Icono::Critico:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

Respuesta InterfazQt::MostrarMensaje(Icono icono, Botones botones, std::string_view titulo,
                                     std::string_view texto) {
  // The box opens over the window the user is working in (the dialog open,
  // else the active window), not at the screen's centre.
  QWidget* padre = QApplication::activeModalWidget();
  if (padre == nullptr) padre = QApplication::activeWindow();
  const QString limpio = TextoDeCaja(texto);
  QMessageBox caja(IconoQt(icono), TextoDeCaja(TituloVisible(titulo)), TextoConCortes(limpio),
                   BotonesQt(botones), padre);
  caja.setObjectName("MsgBox");
  // Assistive tools read the text as given, without the break chances.
  if (auto* etiqueta = caja.findChild<QLabel*>("qt_msgbox_label")) {
    etiqueta->setAccessibleName(limpio);
  }
  for (const Boton& b : kBotones) {
    if (QAbstractButton* boton = caja.button(b.qt)) {
      // Each answer gets its first letter as mnemonic (Alt+S, Alt+N ...).
      boton->setText("&" + QString::fromUtf8(NombreRespuesta(b.respuesta, idioma_)));
    }
  }
  // The first button is the default, as on the desktop the users know; closing
  // the box or Escape gives the default answer of its buttons.
  Respuesta por_defecto = RespuestaPorDefecto(botones);
  for (const Boton& b : kBotones) {
    if (b.respuesta == por_defecto && caja.button(b.qt) != nullptr) caja.setEscapeButton(b.qt);
  }
  // The text can be selected and copied; what reaches the clipboard (or the
  // selection) is the text as given, without the break chances.
  caja.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QClipboard* portapapeles = QGuiApplication::clipboard();
  auto limpiar = [portapapeles](QClipboard::Mode modo) {
    const QString copiado = portapapeles->text(modo);
    if (copiado.contains(kCorte)) portapapeles->setText(QString(copiado).remove(kCorte), modo);
  };
  QObject::connect(portapapeles, &QClipboard::changed, &caja, limpiar);
  int elegido = caja.exec();
  for (const Boton& b : kBotones) {
    if (elegido == b.qt) return b.respuesta;
  }
  return por_defecto;
}

std::unique_ptr<Presentacion> InterfazQt::CrearPresentacion() {
  return std::make_unique<F_INICIO>();
}

void InterfazQt::DejarPasarEventos() { QCoreApplication::processEvents(); }

void InterfazQt::CursorOcupado(bool ocupado) {
  if (ocupado) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++cursores_;
  } else if (cursores_ > 0) {
    QApplication::restoreOverrideCursor();
    --cursores_;
  }
}

bool InterfazQt::AbrirConfiguracion(Modelo modelo) {
  return configuracion_ && configuracion_(modelo);
}

}  // namespace tarvo::ui
