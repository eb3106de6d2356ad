#include "shell/Main03.h"

#include <cstdio>
#include <memory>
#include <string>

#include "config/BC_GEN.h"
#include "config/clsFicheroIni.h"
#include "convert/B_PGC.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "db/clsInterfazDAO.h"
#include "formula/CargarMaestroPGC.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/clsMaestro.h"
#include "messages/ClavesMensaje.h"
#include "messages/clsGesMSG.h"
#include "shell/CargarParametros.h"
#include "ui/CargadorInterfaz.h"

namespace tarvo {

namespace {

// Text with the blanks around it removed.
std::string SinBlancos(const std::string& s) {
  auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  auto b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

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
// the program.
std::shared_ptr<clsFicheroIni> FicheroConfiguracion(bool& booError) {
  auto ini = std::make_shared<clsFicheroIni>();
  std::string por_defecto =
      strUnirRuta(DirectorioPrograma(), std::string(kTituloAplicacion) + ".INI");
  PasoMain(booError, [&] {
    std::string linea = SinBlancos(LineaComandos());
    ini->strFichero = linea.empty() ? por_defecto : linea;
  });
  PasoMain(booError, [&] { ini->strSeccion = "CONFIGURACION"; });
  PasoMain(booError, [&] {
    if (ini->strValor("COPYRIGHT").empty()) ini->strFichero = por_defecto;
  });
  return ini;
}

// Opens one database of the configuration and registers it, open or not.
void AbrirBaseDatos(bool& booError, const char* clave_registro, const char* clave_ini,
                    bool solo_lectura) {
  auto bd = std::make_shared<clsInterfazDAO>();
  PasoMain(booError, [&] {
    auto ini = Registrado<clsFicheroIni>("FINI");
    ini->strSeccion = "CONFIGURACION";
    if (!bd->booConectar(ini->strFicheroTraducido(clave_ini), false, solo_lectura)) {
      booError = true;
    }
  });
  PasoMain(booError, [&] { colAplicacion->Add(Valor(ObjetoPtr(bd)), clave_registro); });
}

enum class Fin { Error, Convertido, Configurar };

Fin Arrancar(ui::Presentacion& inicio) {
  bool booError = false;

  // 2. The registry.
  inicio.Mensaje("Creando la colección de objetos de la aplicación ...");
  PasoMain(booError, [] { colAplicacion = std::make_shared<Coleccion>(); });

  // 3. The parameter file.
  if (!booError) {
    inicio.Mensaje("Cargando fichero de parámetros ...");
    PasoMain(booError, [&] {
      std::string strError;
      if (!booCargarParametros(strError)) {
        Aviso("Error relacionado con el fichero de parámetros: \r\n" + strError);
        booError = true;
      }
    });
  }

  // 4. The configuration file, and the backup of the parameter file.
  if (!booError) {
    inicio.Mensaje("Cargando el fichero de configuración ...");
    auto ini = FicheroConfiguracion(booError);
    PasoMain(booError, [&] { colAplicacion->Add(Valor(ObjetoPtr(ini)), "FINI"); });
    PasoMain(booError, [&] {
      CopiarFicheroBAK(Registrado<clsFicheroIni>("FPAR")->strFichero,
                       ini->strFicheroTraducido("FicheroParamBAK"));
    });
  }

  // 5 and 6. The read and the write database.
  if (!booError) {
    inicio.Mensaje("Abriendo base de datos de lectura ...");
    AbrirBaseDatos(booError, "BDL", "CONFIGURACION", true);
  }
  if (!booError) {
    inicio.Mensaje("Abriendo base de datos de escritura ...");
    AbrirBaseDatos(booError, "BDE", "BASEDATOS", false);
  }

  // 7. The message server, loaded whole from the read database.
  if (!booError) {
    inicio.Mensaje("Cargando servidor de mensajes ...");
    auto men = std::make_shared<clsGesMSG>();
    PasoMain(booError, [&] {
      men->strTabla = "T_MENSAJES";
      men->strCampoCodigo = "NDX";
      men->strCampoCas = "CAS";
      men->strCampoEus = "EUS";
      men->strCampoGrupo = "GRP";
      men->strIdioma = strIdiomaAplicacion;
    });
    PasoMain(booError, [&] {
      if (men->booCargarGrupo(Registrado<clsInterfazDAO>("BDL")->dtbDataBase(), "")) {
        colAplicacion->Add(Valor(ObjetoPtr(men)), "MEN");
      } else {
        booError = true;
      }
    });
  }

  // 8. The value table the formulas read.
  if (!booError) {
    inicio.Mensaje("Cargando tabla de partidas del plan general contable ...");
    auto pgc = std::make_shared<ClsTablaPartidas>();
    PasoMain(booError, [&] {
      pgc->strNombre = "PGC";
      colAplicacion->Add(Valor(ObjetoPtr(pgc)), pgc->strNombre);
    });
  }

  // 9. The account master of the run's model.
  if (!booError) {
    inicio.Mensaje("Cargando maestro de partidas del PGC-" + strModeloAplicacion + " ...");
    auto maestro = std::make_shared<clsMaestro>();
    PasoMain(booError, [&] {
      if (booCargarMaestroPGC(*maestro,
                              static_cast<std::int16_t>(std::stoi(strModeloAplicacion)))) {
        colAplicacion->Add(Valor(ObjetoPtr(maestro)), "MAE_PGC");
      } else {
        booError = true;
      }
    });
  }

  // 10. The action.
  std::string accion;
  if (!booError) {
    PasoMain(booError, [&] {
      auto par = Registrado<clsFicheroIni>("FPAR");
      par->strSeccion = "PARAMETROS";
      accion = par->strValor("ACCION");
    });
  }
  if (!booError && accion == "CONVERTIR") {
    inicio.Mensaje("Cargando fichero de entrada ...");
    PasoMain(booError, [&] {
      std::string strError;
      if (!booCargarFicheroEntrada(strError)) {
        Aviso(Mensaje(mensajes::kMainFalloEntrada) + "\r\n" + strError);
        booError = true;
      }
    });
    if (!booError) {
      inicio.Mensaje("Generando fichero de salida ...");
      PasoMain(booError, [&] {
        std::string strError;
        if (!booGenerarFicheroSalida(strError, strModeloAplicacion)) {
          Aviso(Mensaje(mensajes::kMainFalloSalida) + "\r\n" + strError);
          booError = true;
        }
      });
    }
  }

  if (booError) return Fin::Error;
  if (accion == "CONFIGURAR") return Fin::Configurar;
  // An action that changed since the parameters were checked converted
  // nothing: the run ends as after a failure, not as a success.
  return accion == "CONVERTIR" ? Fin::Convertido : Fin::Error;
}

}  // namespace

bool Main() {
  // 1. The splash window.
  std::unique_ptr<ui::Presentacion> inicio;
  Ignorando([&] {
    inicio = ui::Actual().CrearPresentacion();
    inicio->PonerPrograma("P.G.C. 2003");
    inicio->PonerPruebas(kVersionMenor > 0);
    inicio->Mostrar();
  });
  if (!inicio) return false;

  Fin fin = Arrancar(*inicio);

  // 11. The splash closes whatever happened.
  Ignorando([&] { inicio->Descargar(); });
  inicio.reset();

  // 12. Dispatch.
  bool ok = fin == Fin::Convertido;
  if (fin == Fin::Configurar) {
    if (!ui::Actual().HayPantalla()) {
      std::fputs(ui::HayDisplay()
                     ? "TARVO: CONFIGURAR necesita una pantalla (no se ha podido abrir).\n"
                     : "TARVO: CONFIGURAR necesita una pantalla (no hay DISPLAY ni "
                       "WAYLAND_DISPLAY).\n",
                 stderr);
    } else {
      std::fputs("TARVO: la ventana de configuración todavía no está disponible en esta versión.\n",
                 stderr);
    }
  }
  LiberarAplicacion();
  return ok;
}

int EjecutarPrograma(int argc, char** argv) {
  std::string linea;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) linea.push_back(' ');
    linea.append(argv[i]);
  }
  FijarLineaComandos(linea);
  ui::CargadorInterfaz cargador;
  std::string aviso;
  cargador.Cargar(argc, argv, aviso);
  if (!aviso.empty()) std::fprintf(stderr, "TARVO: %s\n", aviso.c_str());
  return Main() ? 0 : 1;
}

}  // namespace tarvo
