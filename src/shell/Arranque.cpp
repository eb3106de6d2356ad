#include "shell/Arranque.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "config/FicheroAtomico.h"
#include "config/FuncionesBasicas.h"
#include "config/LeerEjecucion.h"
#include "config/Perfil.h"
#include "config/Rutas.h"
#include "config/clsFicheroIni.h"
#include "config/clsFicheroTemporal.h"
#include "convert/Conversion.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Bilingue.h"
#include "core/Fallo.h"
#include "core/Texto.h"
#include "db/Historial.h"
#include "db/clsInterfazDAO.h"
#include "formula/CargarMaestroPGC.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/clsMaestro.h"
#include "messages/ClavesMensaje.h"
#include "messages/clsGesMSG.h"
#include "shell/CargadorInterfaz.h"
#include "shell/CargarParametros.h"
#include "shell/Opciones.h"
#include "ui/Mostrando.h"

namespace tarvo {

namespace {

void Aviso(const std::string& texto) {
  ui::MsgBox(texto, ui::Icono::Advertencia, ui::Botones::Aceptar, "Zelveria");
}

// One step of the start-up: a fault shows the "Main" box and raises the flag;
// the stage goes on with its next step.
template <class Paso>
void PasoMain(bool& booError, Paso&& paso) {
  if (!Mostrando("Main", paso)) booError = true;
}

// The configuration file of the run: the parameter file itself when its
// [CONFIGURACION] section has a non-empty COPYRIGHT, else TARVO.INI beside
// the program. `leido` comes with the one read of the parameter file and
// ends holding one read of the configuration file (none after a fault).
std::shared_ptr<clsFicheroIni> AbrirConfiguracion(const std::string& linea_comandos,
                                                  std::optional<PerfilLeido>& leido,
                                                  bool& booError) {
  auto ini = std::make_shared<clsFicheroIni>();
  std::string por_defecto =
      strUnirRuta(DirectorioPrograma(), std::string(kTituloAplicacion) + ".INI");
  PasoMain(booError, [&] {
    std::string linea = Recortar(linea_comandos);
    ini->strFichero = linea.empty() ? por_defecto : linea;
  });
  ini->strSeccion = kSeccionConfiguracion;
  PasoMain(booError, [&] {
    if (!leido || leido->Fichero() != ini->strFichero) leido.emplace(ini->strFichero);
    if (ini->strValorEn(*leido, kSeccionConfiguracion, claves::configuracion::kCopyright).empty()) {
      ini->strFichero = por_defecto;
    }
    if (leido->Fichero() != ini->strFichero) leido.emplace(ini->strFichero);
  });
  return ini;
}

// The end of the reason a path the run writes is refused.
constexpr Bilingue kNoSeEscribeNada{": no se escribe nada", ": ez da ezer idazten"};

// The first line of the box of a refused start, before its reason.
constexpr Bilingue kErrorParametros{"Error relacionado con el fichero de parámetros:",
                                    "Parametro-fitxategiarekin lotutako errorea:"};
constexpr Bilingue kErrorConfiguracion{"Error relacionado con el fichero de configuración:",
                                       "Konfigurazio-fitxategiarekin lotutako errorea:"};
constexpr Bilingue kErrorRutas{"Error relacionado con las rutas de la ejecución:",
                               "Exekuzioaren bideekin lotutako errorea:"};

// The files a run reads or keeps, which no path it writes may name: the
// parameter file, the configuration file, both databases and the balance
// file. Empty when every path it writes is apart from them; otherwise the
// reason, naming both.
std::string RutasQueDestruirian(const Ejecucion& ejecucion) {
  const std::pair<std::string, std::string> propios[] = {
      {Traducir({"el fichero de parámetros", "parametro-fitxategia"}), ejecucion.parametros},
      {Traducir({"el fichero de configuración", "konfigurazio-fitxategia"}),
       ejecucion.configuracion},
      {Traducir({"la base de datos de lectura", "irakurketa-datu-basea"}),
       ejecucion.base_lectura.ruta},
      {Traducir({"la base de datos de escritura", "idazketa-datu-basea"}),
       ejecucion.base_escritura.ruta},
      {Traducir({"el fichero de entrada", "sarrera-fitxategia"}), ejecucion.entrada.ruta},
  };
  const std::pair<std::string, std::string> escritos[] = {
      {claves::parametro::kFicheroSalida, ejecucion.salida.ruta},
      {claves::configuracion::kFicheroParamBAK, ejecucion.copia_parametros.ruta},
      {claves::configuracion::kFicheroEntradaBAK, ejecucion.copia_entrada.ruta},
      {claves::configuracion::kFicheroSalidaBAK, ejecucion.copia_salida.ruta},
  };
  // Each path is looked at once, and only when a path it is compared with
  // is named at all.
  std::vector<std::optional<RutaVista>> vistos(std::size(propios));
  for (const auto& [clave, escrito] : escritos) {
    if (Recortar(escrito).empty()) continue;  // names no file, so none of them
    const RutaVista vista = VerRuta(escrito);
    for (std::size_t i = 0; i < std::size(propios); ++i) {
      const auto& [nombre, propio] = propios[i];
      if (!vistos[i]) {
        // The same path named twice (the parameter file that is its own
        // configuration file) is looked at once.
        for (std::size_t j = 0; j < i && !vistos[i]; ++j) {
          if (vistos[j] && vistos[j]->ruta == Recortar(propio)) vistos[i] = vistos[j];
        }
        if (!vistos[i]) vistos[i] = VerRuta(propio);
      }
      if (MismoFichero(vista, *vistos[i])) {
        return clave + " ('" + Recortar(escrito) + "') " + Traducir({"es ", "hau da: "}) + nombre +
               " ('" + Recortar(propio) + "')" + Traducir(kNoSeEscribeNada);
      }
    }
  }
  return {};
}

// The paths the run writes that it must not write through: a link someone
// else planted in a shared folder, or one that leads nowhere (DestinoSeguro),
// and one into the program's own installation, which would break every
// later run (EscribiriaEnElPrograma). Empty when none; otherwise the reason,
// naming the path.
std::string RutasInseguras(const Ejecucion& ejecucion) {
  const std::string& salida = ejecucion.salida.ruta;
  const std::pair<const char*, std::string> claves_escritas[] = {
      {claves::parametro::kFicheroSalida, salida},
      {claves::configuracion::kFicheroParamBAK, ejecucion.copia_parametros.ruta},
      {claves::configuracion::kFicheroEntradaBAK, ejecucion.copia_entrada.ruta},
      {claves::configuracion::kFicheroSalidaBAK, ejecucion.copia_salida.ruta},
  };
  for (const auto& [clave, escrito] : claves_escritas) {
    std::string motivo = EscribiriaEnElPrograma(clave, escrito);
    if (!motivo.empty()) return motivo;
  }
  const std::string escritos[] = {salida, ejecucion.copia_parametros.ruta,
                                  ejecucion.copia_entrada.ruta, ejecucion.copia_salida.ruta};
  for (const auto& escrito : escritos) {
    if (booVacio(escrito)) continue;
    try {
      DestinoSeguro(Recortar(escrito));
    } catch (const Fallo& fallo) {
      return fallo.Descripcion();
    }
  }
  return {};
}

// Removes the temporary files that killed runs left in the folders this run
// writes: beside the parameter file, the result and the backup copies (the
// system's temporary folder when the result goes there).
void LimpiarTemporalesHuerfanos(const Ejecucion& ejecucion) {
  const std::string& salida = ejecucion.salida.ruta;
  std::vector<std::string> carpetas = {
      DirectorioDe(SinEnlaces(ejecucion.parametros)),
      booVacio(salida) ? strDirectorioTemporal() : DirectorioDe(SinEnlaces(Recortar(salida)))};
  for (const RutaEjecucion* copia :
       {&ejecucion.copia_parametros, &ejecucion.copia_entrada, &ejecucion.copia_salida}) {
    const std::string& ruta = copia->ruta;
    if (!booVacio(ruta)) carpetas.push_back(DirectorioDe(SinEnlaces(Recortar(ruta))));
  }
  // The empty result files of killed runs that named no result file.
  if (booVacio(salida)) BorrarTemporalesVaciosHuerfanos(strDirectorioTemporal(), "ZLV");
  std::sort(carpetas.begin(), carpetas.end());
  carpetas.erase(std::unique(carpetas.begin(), carpetas.end()), carpetas.end());
  if (carpetas.size() == 1) {
    BorrarTemporalesHuerfanos(carpetas.front());
    return;
  }
  // One folder under two spellings ("." and its full path) is scanned once.
  std::vector<std::pair<dev_t, ino_t>> vistas;
  for (const auto& carpeta : carpetas) {
    struct stat datos {};
    if (::stat(carpeta.empty() ? "." : carpeta.c_str(), &datos) == 0) {
      const std::pair<dev_t, ino_t> identidad(datos.st_dev, datos.st_ino);
      if (std::find(vistas.begin(), vistas.end(), identidad) != vistas.end()) continue;
      vistas.push_back(identidad);
    }
    BorrarTemporalesHuerfanos(carpeta);
  }
}

// Opens one database of the configuration and registers it, open or not.
void AbrirBaseDatos(bool& booError, std::string_view clave_registro, const std::string& ruta,
                    bool solo_lectura) {
  auto bd = std::make_shared<clsInterfazDAO>();
  PasoMain(booError, [&] {
    // The start-up's reads of the database share the read transaction of
    // its open, which ends with the start-up.
    if (!bd->booConectar(ruta, false, solo_lectura, true)) booError = true;
  });
  PasoMain(booError, [&] { Registrar(bd, clave_registro); });
}

enum class Fin { Error, Convertido, Configurar };

// What the stages of the start-up share: each runs only while `booError` is
// still down, and raises it when it fails.
struct EstadoArranque {
  const std::string& linea_comandos;
  ui::Presentacion& inicio;
  Ejecucion& ejecucion;
  bool solo_lectura;
  bool booError = false;
  std::optional<PerfilLeido> leido;  // the last read of a profile file, for the next stage
};

void CrearRegistro(EstadoArranque& a) {
  a.inicio.Mensaje(Traducir({"Creando la colección de objetos de la aplicación ...",
                             "Aplikazioaren objektu-bilduma sortzen ..."}));
  PasoMain(a.booError, [] { colAplicacion = std::make_shared<Coleccion>(); });
}

void CargarParametros(EstadoArranque& a) {
  a.inicio.Mensaje(
      Traducir({"Cargando fichero de parámetros ...", "Parametro-fitxategia kargatzen ..."}));
  PasoMain(a.booError, [&] {
    std::string strError;
    if (!booCargarParametros(a.linea_comandos, a.ejecucion, strError, !a.solo_lectura, &a.leido)) {
      Aviso(Traducir(kErrorParametros) + "\r\n" + strError);
      a.booError = true;
    }
  });
}

// From here on every box speaks the run's language, once the parameters
// have given it (even when a later check failed).
void HablarIdiomaDeLaEjecucion() {
  if (auto idioma = IdiomaAplicacion()) Ignorando([&] { ui::Actual().PonerIdioma(*idioma); });
}

// The configuration file, the checks of the paths the run writes, the
// clean-up of orphans and the backup of the parameter file.
void CargarConfiguracion(EstadoArranque& a) {
  bool& booError = a.booError;
  Ejecucion& ejecucion = a.ejecucion;
  a.inicio.Mensaje(Traducir(
      {"Cargando el fichero de configuración ...", "Konfigurazio-fitxategia kargatzen ..."}));
  auto ini = AbrirConfiguracion(a.linea_comandos, a.leido, booError);
  PasoMain(booError, [&] { Registrar(ini, claves::kConfiguracion); });
  // A configuration file that cannot be read stops the run with its reason
  // rather than reading as empty.
  PasoMain(booError, [&] {
    std::string motivo;
    if (!booError && !a.leido->Comprobar(motivo)) {
      Aviso(Traducir(kErrorConfiguracion) + "\r\n" + motivo);
      booError = true;
    }
  });
  PasoMain(booError, [&] {
    if (!booError) LeerConfiguracion(*a.leido, ejecucion);
  });
  // No path the run writes may be one of the files it reads or keeps.
  PasoMain(booError, [&] {
    if (booError) return;
    std::string motivo = RutasQueDestruirian(ejecucion);
    if (motivo.empty() && !a.solo_lectura) motivo = RutasInseguras(ejecucion);
    if (!motivo.empty()) {
      Aviso(Traducir(kErrorRutas) + "\r\n" + motivo);
      booError = true;
    }
  });
  // A tool that only reads neither tidies nor backs up.
  if (!booError && !a.solo_lectura) {
    Ignorando([&] { LimpiarTemporalesHuerfanos(ejecucion); });
  }
  PasoMain(booError, [&] {
    if (booError || a.solo_lectura) return;
    CopiarFicheroBAK(ejecucion.parametros, ejecucion.copia_parametros.ruta);
  });
}

void AbrirBaseLectura(EstadoArranque& a) {
  a.inicio.Mensaje(
      Traducir({"Abriendo base de datos de lectura ...", "Irakurketa-datu-basea irekitzen ..."}));
  AbrirBaseDatos(a.booError, claves::kBaseLectura, a.ejecucion.base_lectura.ruta, true);
}

void AbrirBaseEscritura(EstadoArranque& a) {
  a.inicio.Mensaje(
      Traducir({"Abriendo base de datos de escritura ...", "Idazketa-datu-basea irekitzen ..."}));
  AbrirBaseDatos(a.booError, claves::kBaseEscritura, a.ejecucion.base_escritura.ruta,
                 a.solo_lectura);
  // A write database of an older version gets the history at its first
  // writable open; one that cannot get it now (another writer holds it)
  // gets it at a later open, and the run goes on without.
  if (!a.booError && !a.solo_lectura) {
    Ignorando([] {
      std::string motivo;
      historial::booActualizarEsquema(*BaseEscritura()->dtbDataBase(), motivo);
    });
  }
}

// The message server, loaded whole from the read database.
void CargarMensajes(EstadoArranque& a) {
  a.inicio.Mensaje(
      Traducir({"Cargando servidor de mensajes ...", "Mezu-zerbitzaria kargatzen ..."}));
  auto men = std::make_shared<clsGesMSG>();
  men->UsarTablaMensajes(Codigo(a.ejecucion.idioma));
  PasoMain(a.booError, [&] {
    if (men->booCargarGrupo(BaseLectura()->dtbDataBase(), "")) {
      Registrar(men, claves::kMensajes);
    } else {
      a.booError = true;
    }
  });
}

// The value table the formulas read.
void CrearTablaValores(EstadoArranque& a) {
  a.inicio.Mensaje(Traducir({"Cargando tabla de partidas del plan general contable ...",
                             "Kontabilitate-plan orokorraren partiden taula kargatzen ..."}));
  auto pgc = std::make_shared<ClsTablaPartidas>();
  PasoMain(a.booError, [&] {
    pgc->strNombre = claves::kTablaValores;
    Registrar(pgc, pgc->strNombre);
  });
}

// The account master of the run's model.
void CargarMaestro(EstadoArranque& a) {
  const Modelo modelo = a.ejecucion.modelo;
  a.inicio.Mensaje(Traducir({"Cargando maestro de partidas del PGC-", "PGC-"}) + Codigo(modelo) +
                   Traducir({" ...", " partiden maisua kargatzen ..."}));
  auto maestro = std::make_shared<clsMaestro>();
  PasoMain(a.booError, [&] {
    if (booCargarMaestroPGC(*maestro, modelo)) {
      Registrar(maestro, claves::kMaestro);
    } else {
      a.booError = true;
    }
  });
}

// The reads of the start-up are over: another program may write the
// databases again.
void TerminarLecturas() {
  for (auto base_registrada : {BaseLectura, BaseEscritura}) {
    Ignorando([&] {
      if (const auto& base = base_registrada()->dtbDataBase()) base->TerminarLecturas();
    });
  }
}

}  // namespace

bool booPrepararAplicacion(const std::string& linea_comandos, ui::Presentacion& inicio,
                           Ejecucion& p_Ejecucion, bool p_booSoloLectura) {
  EstadoArranque a{linea_comandos, inicio, p_Ejecucion, p_booSoloLectura, false, std::nullopt};
  CrearRegistro(a);
  if (!a.booError) CargarParametros(a);
  HablarIdiomaDeLaEjecucion();
  for (auto etapa : {CargarConfiguracion, AbrirBaseLectura, AbrirBaseEscritura, CargarMensajes,
                     CrearTablaValores, CargarMaestro}) {
    if (!a.booError) etapa(a);
  }
  TerminarLecturas();
  return !a.booError;
}

namespace {

// The start-up and the action; `ejecucion` ends holding the run as the
// start-up read and checked it.
Fin Arrancar(const std::string& linea_comandos, ui::Presentacion& inicio, Ejecucion& ejecucion) {
  // The action acts on the run exactly as the start-up checked it: the files
  // are not read again, so a change made to them meanwhile (while a box of
  // the start-up waited for the user) cannot bring in a path that was never
  // checked.
  bool booError = !booPrepararAplicacion(linea_comandos, inicio, ejecucion);
  if (!booError && ejecucion.accion == Accion::Convertir) {
    inicio.Mensaje(
        Traducir({"Cargando fichero de entrada ...", "Sarrera-fitxategia kargatzen ..."}));
    PasoMain(booError, [&] {
      std::string strError;
      if (!booCargarFicheroEntrada(ejecucion, strError)) {
        Aviso(Mensaje(mensajes::kMainFalloEntrada) + "\r\n" + strError);
        booError = true;
      }
    });
    if (!booError) {
      inicio.Mensaje(
          Traducir({"Generando fichero de salida ...", "Irteera-fitxategia sortzen ..."}));
      PasoMain(booError, [&] {
        std::string strError;
        if (!booGenerarFicheroSalida(ejecucion, strError)) {
          Aviso(Mensaje(mensajes::kMainFalloSalida) + "\r\n" + strError);
          booError = true;
        }
      });
    }
  }

  // The last write of the parameter file is over: another run may use it.
  SoltarCerrojoDeFichero();
  if (booError) return Fin::Error;
  return ejecucion.accion == Accion::Configurar ? Fin::Configurar : Fin::Convertido;
}

}  // namespace

bool Main(const std::string& linea_comandos) {
  // Until this run's parameter file sets its language, its texts are in the
  // locale's, whatever an earlier run in the process chose.
  FijarIdiomaAplicacion(std::nullopt);

  // The splash window.
  std::unique_ptr<ui::Presentacion> inicio;
  Ignorando([&] {
    inicio = ui::Actual().CrearPresentacion();
    inicio->PonerPrograma("P.G.C. 2003");
    inicio->PonerPruebas(kVersionMenor > 0);
    inicio->Mostrar();
  });
  if (!inicio) return false;

  Ejecucion ejecucion;
  Fin fin = Arrancar(linea_comandos, *inicio, ejecucion);

  // The splash closes whatever happened.
  Ignorando([&] { inicio->Descargar(); });
  inicio.reset();

  // Dispatch: the configuration window holds the run until it closes.
  bool ok = fin == Fin::Convertido;
  if (fin == Fin::Configurar) {
    Ignorando([&] { ok = ui::Actual().AbrirConfiguracion(ejecucion.modelo); });
  }
  LiberarAplicacion();
  return ok;
}

int EjecutarPrograma(const std::string& linea, int argc, char** argv, bool modulo_qt) {
  ui::CargadorInterfaz cargador;
  std::string aviso;
  cargador.Cargar(argc, argv, aviso, modulo_qt ? ui::Ventanas::Modulo : ui::Ventanas::Programa);
  if (!aviso.empty()) std::fprintf(stderr, "TARVO: %s\n", aviso.c_str());
  const bool ok = Main(linea);
  // Without an argument and without a window, say how to call the program.
  if (Recortar(linea).empty() && !cargador.EsQt()) std::fputs(LineaUso().c_str(), stderr);
  return ok ? 0 : 1;
}

}  // namespace tarvo
