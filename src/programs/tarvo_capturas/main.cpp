// Renders the configuration screens to PNG files, offscreen, in both
// languages, from copies of the delivered databases beside the program:
// the splash, the correspondence window with model 200 and with model 201,
// the window made larger and its search for an account,
// its check view after a check without faults and after one with two faulty
// formulas, the box of the sign list, and the edit dialog with a valid
// formula and with a refused one.
//
//   tarvo_capturas <output folder>
//
// Every box the screens would show is answered with its default button and
// written to standard error; the boxes asked for are shown and rendered too. Ends with 1 when a
// screen could not be made.
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "config/clsFicheroIni.h"
#include "core/Aplicacion.h"
#include "core/Bilingue.h"
#include "db/BaseDatos.h"
#include "db/clsInterfazDAO.h"
#include "messages/clsGesMSG.h"
#include "screens/Diseno.h"
#include "screens/F_PGC.h"
#include "screens/F_REL.h"
#include "ui/qt/InterfazQt.h"

namespace fs = std::filesystem;
using namespace tarvo;

namespace {

bool Guardar(QWidget& w, const fs::path& ruta) {
  QCoreApplication::processEvents();
  bool ok = w.grab().save(QString::fromStdString(ruta.string()), "PNG");
  std::cerr << (ok ? "escrito " : "NO escrito ") << ruta.string() << "\n";
  return ok;
}

// The Qt interface, with boxes answered at once so nothing waits. The next
// box after Capturar(ruta) is shown as the program shows it, rendered to
// that file and closed with its default button.
class InterfazCaptura final : public ui::Interfaz {
 public:
  explicit InterfazCaptura(ui::InterfazQt& qt) : qt_(qt) {}
  ui::Respuesta MostrarMensaje(ui::Icono icono, ui::Botones botones, std::string_view titulo,
                               std::string_view texto) override {
    std::cerr << "[" << titulo << "] " << texto << "\n";
    if (captura_.empty()) return ui::RespuestaPorDefecto(botones);
    const fs::path ruta = std::exchange(captura_, {});
    QTimer::singleShot(0, [this, ruta] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (caja == nullptr) {
        std::cerr << "NO escrito " << ruta.string() << ": no hay caja\n";
        capturada_ = false;
        return;
      }
      capturada_ = Guardar(*caja, ruta);
      caja->reject();
    });
    return qt_.MostrarMensaje(icono, botones, titulo, texto);
  }
  void Capturar(const fs::path& ruta) {
    captura_ = ruta;
    capturada_ = false;
  }
  // Whether the box asked for was rendered.
  bool Capturada() const { return capturada_ && captura_.empty(); }
  std::unique_ptr<ui::Presentacion> CrearPresentacion() override { return qt_.CrearPresentacion(); }
  void DejarPasarEventos() override { qt_.DejarPasarEventos(); }
  void CursorOcupado(bool ocupado) override { qt_.CursorOcupado(ocupado); }
  bool HayPantalla() const override { return true; }
  void PonerIdioma(Idioma idioma) override { qt_.PonerIdioma(idioma); }
  bool AbrirConfiguracion(Modelo) override { return false; }

 private:
  ui::InterfazQt& qt_;
  fs::path captura_;
  bool capturada_ = false;
};

// The registry of a configuration run in `idioma`, over copies in `tmp`.
bool Preparar(const std::string& idioma, const fs::path& tmp) {
  const fs::path bin = DirectorioPrograma();
  fs::copy_file(bin / "TARVO_LECTURA.db", tmp / "L.db", fs::copy_options::overwrite_existing);
  fs::copy_file(bin / "TARVO_ESCRITURA.db", tmp / "E.db", fs::copy_options::overwrite_existing);
  std::ofstream(tmp / "P.INI") << "[PARAMETROS]\r\nACCION=CONFIGURAR\r\nIDIOMA=" << idioma
                               << "\r\nMODELO=200\r\n";
  FijarIdiomaAplicacion(IdiomaDeCodigo(idioma));
  colAplicacion = std::make_shared<Coleccion>();
  auto fpar = std::make_shared<clsFicheroIni>();
  fpar->strFichero = (tmp / "P.INI").string();
  fpar->strSeccion = kSeccionParametros;
  Registrar(fpar, claves::kParametros);
  auto bde = std::make_shared<clsInterfazDAO>();
  if (!bde->booConectar((tmp / "E.db").string(), false, false)) return false;
  Registrar(bde, claves::kBaseEscritura);
  auto men = std::make_shared<clsGesMSG>();
  men->UsarTablaMensajes(idioma);
  if (!men->booCargarGrupo(db::BaseDatos::Abrir((tmp / "L.db").string(), false, true), ""))
    return false;
  Registrar(men, claves::kMensajes);
  return true;
}

bool Capturar(const std::string& idioma, const fs::path& salida, InterfazCaptura& interfaz) {
  const std::string sufijo = idioma == "E" ? "eus" : "cas";
  auto png = [&](const std::string& nombre) { return salida / (nombre + "_" + sufijo + ".png"); };
  bool ok = true;
  interfaz.PonerIdioma(IdiomaAplicacion().value());  // the boxes' buttons

  auto inicio = interfaz.CrearPresentacion();
  inicio->PonerPrograma("P.G.C. 2003");
  inicio->PonerPruebas(true);
  inicio->Mostrar();
  inicio->Mensaje(
      Traducir({"Cargando servidor de mensajes ...", "Mezu-zerbitzaria kargatzen ..."}));
  if (auto* w = dynamic_cast<QWidget*>(inicio.get())) ok &= Guardar(*w, png("inicio"));
  inicio->Descargar();

  pantallas::F_PGC ventana;
  if (!ventana.booCargar(Modelo::Ordinario)) return false;
  ventana.show();
  ok &= Guardar(ventana, png("correspondencias_200"));
  ventana.findChild<QRadioButton*>("optModelo1")->click();
  ok &= Guardar(ventana, png("correspondencias_201"));
  ventana.findChild<QRadioButton*>("optModelo0")->click();

  // The window made larger, and the search for an account.
  const QSize diseno = ventana.size();
  ventana.resize(diseno * 3 / 2);
  ok &= Guardar(ventana, png("correspondencias_grande"));
  auto* buscar = ventana.findChild<QLineEdit*>("txtBuscar");
  buscar->setFocus();
  buscar->setText("2801");
  ok &= Guardar(ventana, png("busqueda"));
  buscar->clear();
  ventana.resize(diseno);

  // The check of the delivered model, then one with two faulty formulas.
  auto comprobar = [&](const std::string& nombre) {
    ventana.findChild<QPushButton*>("Cmd2")->click();
    bool hecho = Guardar(ventana, png(nombre));
    ventana.findChild<QPushButton*>("CmdVolver")->click();
    return hecho;
  };
  ok &= comprobar("comprobar_200");
  ok &= BaseEscritura()->booEjecutarSQL(
      "UPDATE CORRESPONDENCIA SET CALCULO='+201-2801-29O1' WHERE MODELO=200 AND PARTIDA=1111", true,
      false);
  ok &= BaseEscritura()->booEjecutarSQL(
      "UPDATE CORRESPONDENCIA SET CALCULO='+(5523-57' WHERE MODELO=200 AND PARTIDA=2900", true,
      false);
  ok &= comprobar("comprobar_fallos");

  // The box of the sign list.
  interfaz.Capturar(png("lista_signo"));
  ventana.findChild<QPushButton*>("Cmd3")->click();
  ok &= interfaz.Capturada();

  // Item 1200, whose formula is longer than one line.
  ColeccionPtr registro;
  const Coleccion& datos = *ventana.objGrid().colDatos;
  for (long i = 1; i <= datos.Count(); ++i) {
    if (datos.Sub(i)->Texto(4L) == "1200") registro = datos.Sub(i);
  }
  if (!registro) return false;
  pantallas::F_REL dialogo(&ventana);
  dialogo.colRegistro = registro;
  dialogo.booInicializando = true;
  dialogo.show();
  ok &= Guardar(dialogo, png("formula_valida"));
  dialogo.findChild<QPlainTextEdit*>("Txt5")->setPlainText("+100+4300*2-57X+3");
  dialogo.findChild<QPushButton*>("Cmd0")->click();  // refused: stays open with the fault
  ok &= Guardar(dialogo, png("formula_rechazada"));
  dialogo.close();

  // The window and the dialog under a dark scheme, as a dark desktop theme
  // gives it.
  {
    const QPalette antes = QApplication::palette();
    QApplication::setPalette(pantallas::EsquemaOscuro());
    pantallas::F_PGC oscura;
    if (!oscura.booCargar(Modelo::Ordinario)) return false;
    oscura.show();
    ok &= Guardar(oscura, png("correspondencias_200_oscuro"));
    pantallas::F_REL dialogo_oscuro(&oscura);
    dialogo_oscuro.colRegistro = registro;
    dialogo_oscuro.booInicializando = true;
    dialogo_oscuro.show();
    dialogo_oscuro.findChild<QPlainTextEdit*>("Txt5")->setPlainText("+100+4300*2-57X+3");
    dialogo_oscuro.findChild<QPushButton*>("Cmd0")->click();
    ok &= Guardar(dialogo_oscuro, png("formula_rechazada_oscuro"));
    dialogo_oscuro.close();
    oscura.close();
    QApplication::setPalette(antes);
  }
  ventana.close();
  LiberarAplicacion();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("uso: tarvo_capturas <carpeta de salida>\n", stderr);
    return 1;
  }
  const fs::path salida = fs::absolute(argv[1]);
  fs::create_directories(salida);
  ui::InterfazQt qt(&argc, argv, DirectorioPrograma());
  InterfazCaptura interfaz(qt);
  ui::Instalar(&interfaz);
  char plantilla[] = "/tmp/tarvo_capturas_XXXXXX";
  if (mkdtemp(plantilla) == nullptr) return 1;
  const fs::path tmp = plantilla;
  // The window's kept size and column widths are not the user's here.
  setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString((tmp / "config").string()));
  bool ok = true;
  for (const std::string idioma : {"C", "E"}) {
    if (!Preparar(idioma, tmp) || !Capturar(idioma, salida, interfaz)) {
      std::cerr << "no se han podido hacer las capturas en el idioma " << idioma << "\n";
      ok = false;
    }
    LiberarAplicacion();
  }
  ui::Instalar(nullptr);
  fs::remove_all(tmp);
  return ok ? 0 : 1;
}
