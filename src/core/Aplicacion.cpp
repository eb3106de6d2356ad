#include "core/Aplicacion.h"

#include <filesystem>
#include <system_error>

#include "core/Atrapar.h"

namespace tarvo {

std::shared_ptr<Coleccion> colAplicacion;
std::string strIdiomaAplicacion;
std::string strModeloAplicacion;

namespace {
std::string g_directorio;
bool g_directorio_leido = false;
std::string g_linea;
}  // namespace

void LiberarAplicacion() {
  if (colAplicacion) {
    while (colAplicacion->Count() > 0) {
      if (!Ignorando([] { colAplicacion->Remove(1L); })) break;
    }
  }
  colAplicacion.reset();
}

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

const std::string& LineaComandos() { return g_linea; }
void FijarLineaComandos(std::string linea) { g_linea = std::move(linea); }

}  // namespace tarvo
