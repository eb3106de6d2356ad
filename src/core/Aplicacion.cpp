#include "core/Aplicacion.h"

#include <filesystem>
#include <system_error>

#include "config/clsFicheroIni.h"
#include "core/Atrapar.h"
#include "db/clsInterfazDAO.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/clsMaestro.h"
#include "messages/clsGesMSG.h"

namespace tarvo {

std::shared_ptr<Coleccion> colAplicacion;

namespace {
std::optional<Idioma> g_idioma;
std::string g_directorio;
bool g_directorio_leido = false;
}  // namespace

void Registrar(ObjetoPtr objeto, std::string_view clave) {
  if (!colAplicacion) throw Fallo::SinObjeto();
  colAplicacion->Add(Valor(std::move(objeto)), clave);
}

std::shared_ptr<clsFicheroIni> FicheroParametros() {
  return Registrado<clsFicheroIni>(claves::kParametros);
}
std::shared_ptr<clsFicheroIni> FicheroConfiguracion() {
  return Registrado<clsFicheroIni>(claves::kConfiguracion);
}
std::shared_ptr<clsInterfazDAO> BaseLectura() {
  return Registrado<clsInterfazDAO>(claves::kBaseLectura);
}
std::shared_ptr<clsInterfazDAO> BaseEscritura() {
  return Registrado<clsInterfazDAO>(claves::kBaseEscritura);
}
std::shared_ptr<clsGesMSG> ServidorMensajes() { return Registrado<clsGesMSG>(claves::kMensajes); }
std::shared_ptr<ClsTablaPartidas> TablaValores() {
  return Registrado<ClsTablaPartidas>(claves::kTablaValores);
}
std::shared_ptr<clsMaestro> MaestroPGC() { return Registrado<clsMaestro>(claves::kMaestro); }

std::string ValorParametro(const std::string& clave) {
  return FicheroParametros()->strValorEn(kSeccionParametros, clave);
}

bool EscribirParametro(const std::string& clave, const std::string& valor) {
  return FicheroParametros()->strValorEn(kSeccionParametros, clave, valor);
}

std::string RutaConfiguracion(const std::string& clave) {
  return FicheroConfiguracion()->strFicheroTraducidoEn(kSeccionConfiguracion, clave);
}

void LiberarAplicacion() {
  if (colAplicacion) {
    while (colAplicacion->Count() > 0) {
      if (!Ignorando([] { colAplicacion->Remove(1L); })) break;
    }
  }
  colAplicacion.reset();
}

std::optional<Idioma> IdiomaAplicacion() { return g_idioma; }
void FijarIdiomaAplicacion(std::optional<Idioma> idioma) { g_idioma = idioma; }

const std::string& DirectorioPrograma() {
  if (!g_directorio_leido) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) g_directorio = exe.parent_path().string();
    g_directorio_leido = true;
  }
  return g_directorio;
}

void FijarDirectorioPrograma(std::string directorio) {
  g_directorio = std::move(directorio);
  g_directorio_leido = true;
}

}  // namespace tarvo
