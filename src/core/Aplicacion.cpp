/*
 * Keeps the run's process-wide state: the shared registry, the language and the program's
 * directory. Registering needs the registry created beforehand, releasing empties it from the
 * front, and the directory is worked out on first request and then kept.
 */
#include "core/Aplicacion.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <system_error>

#include "core/Atrapar.h"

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

void LiberarAplicacion() {
  if (colAplicacion) {
    while (colAplicacion->Count() > 0) {
      // A fault ends the loop, since retrying the same first element might never finish; the reset
      // below then lets go of the rest.
      if (!Ignorando([] { colAplicacion->Remove(1L); })) break;
    }
  }
  colAplicacion.reset();
}

std::optional<Idioma> IdiomaAplicacion() { return g_idioma; }
void FijarIdiomaAplicacion(std::optional<Idioma> idioma) { g_idioma = idioma; }

const std::string& DirectorioPrograma() {
  if (!g_directorio_leido) {
    // The link read as it is, without looking at it first.
    std::string exe(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size());
    // readlink cuts a long path without an error, so a result that fills the buffer is not used
    // and the directory stays empty.
    if (n > 0 && static_cast<std::size_t>(n) < exe.size()) {
      exe.resize(static_cast<std::size_t>(n));
      g_directorio = std::filesystem::path(exe).parent_path().string();
    }
    g_directorio_leido = true;
  }
  return g_directorio;
}

void FijarDirectorioPrograma(std::string directorio) {
  g_directorio = std::move(directorio);
  g_directorio_leido = true;
}

}  // namespace tarvo
