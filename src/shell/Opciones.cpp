#include "shell/Opciones.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <system_error>

#include "core/Aplicacion.h"
#include "core/Texto.h"

namespace tarvo {

namespace {

constexpr Bilingue kUso{"Uso: tarvo [--] FICHERO_DE_PARAMETROS   (tarvo --help)\n",
                        "Erabilera: tarvo [--] PARAMETRO_FITXATEGIA   (tarvo --help)\n"};

constexpr Bilingue kAyuda{
    "Uso: tarvo [--] FICHERO_DE_PARAMETROS\n"
    "     tarvo -h | --help | -V | --version\n"
    "Convierte un fichero de saldos del plan general contable en las partidas del\n"
    "modelo 200 o 201 (ACCION=CONVERTIR), o abre la ventana de configuración de las\n"
    "fórmulas (ACCION=CONFIGURAR), según lo que diga el fichero de parámetros.\n"
    "El único argumento es la ruta de ese fichero; sus claves (ACCION, IDIOMA,\n"
    "MODELO, FicheroEntrada, FicheroSalida, FicheroObtenido) se describen en la\n"
    "página de manual tarvo(1). Las rutas relativas, también las de dentro del\n"
    "fichero, se toman desde la carpeta actual. Un fichero de parámetros que no\n"
    "existe se crea, vacío, y la ejecución falla.\n"
    "Estado de salida: 0 si la conversión o la sesión de configuración terminan\n"
    "bien, 1 si fallan; la ruta del resultado queda en FicheroObtenido.\n"
    "\n"
    "  -h, --help      esta ayuda\n"
    "  -V, --version   la versión del programa\n"
    "  --              fin de las opciones: lo que sigue es la ruta, aunque\n"
    "                  empiece por -\n",
    "Erabilera: tarvo [--] PARAMETRO_FITXATEGIA\n"
    "           tarvo -h | --help | -V | --version\n"
    "Kontabilitate plan orokorreko saldo-fitxategi bat 200 edo 201 ereduko\n"
    "partidetara bihurtzen du (ACCION=CONVERTIR), edo formulen konfigurazio-leihoa\n"
    "irekitzen du (ACCION=CONFIGURAR), parametro-fitxategiak dioenaren arabera.\n"
    "Argumentu bakarra fitxategi horren bidea da; haren gakoak (ACCION, IDIOMA,\n"
    "MODELO, FicheroEntrada, FicheroSalida, FicheroObtenido) tarvo(1)\n"
    "eskuliburu-orrian azaltzen dira. Bide erlatiboak, fitxategi barrukoak ere bai,\n"
    "uneko karpetatik hartzen dira. Ez dagoen parametro-fitxategia hutsik sortzen\n"
    "da, eta exekuzioak huts egiten du.\n"
    "Irteera-egoera: 0 bihurketa edo konfigurazio-saioa ondo amaitzen badira,\n"
    "1 huts egiten badute; emaitzaren bidea FicheroObtenido gakoan geratzen da.\n"
    "\n"
    "  -h, --help      laguntza hau\n"
    "  -V, --version   programaren bertsioa\n"
    "  --              aukeren amaiera: ondorengoa bidea da, - ikurraz hasten\n"
    "                  bada ere\n"};

std::string Unir(const char* const* desde, const char* const* hasta) {
  std::string linea;
  for (auto p = desde; p != hasta; ++p) {
    if (p != desde) linea.push_back(' ');
    linea.append(*p);
  }
  return linea;
}

// A file of any kind, a folder or a link, whether or not it can be read.
bool Existe(const std::string& ruta) {
  std::error_code ec;
  return std::filesystem::symlink_status(ruta, ec).type() !=
             std::filesystem::file_type::not_found &&
         !ec;
}

}  // namespace

std::string LineaUso() { return Traducir(kUso); }

std::optional<int> AtenderOpciones(int argc, const char* const* argv, std::FILE* salida,
                                   std::FILE* errores, std::string& linea_comandos) {
  linea_comandos.clear();
  if (argc < 2) return std::nullopt;
  const std::string_view primera = argv[1];
  if (primera == "--") {
    linea_comandos = Unir(argv + 2, argv + argc);
    return std::nullopt;
  }
  const bool ayuda = EsAyuda(primera);
  const bool version = EsVersion(primera);
  if (ayuda || version) {
    if (argc > 2) {
      EscribirTodo(errores, LineaErrorDeUso("tarvo", SobraArgumento(argv[2]), "tarvo --help"));
      return 1;
    }
    // A reader that went away is said, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    errno = 0;
    if (EscribirTodo(salida, ayuda ? Traducir(kAyuda) : TextoVersion(kTituloAplicacion))) return 0;
    EscribirTodo(errores, LineaErrorDeSalida("tarvo", errno != 0 ? errno : EIO));
    return 1;
  }
  linea_comandos = Unir(argv + 1, argv + argc);
  // A word like an option is one, unless the whole line names a file that
  // is there; a line without such a word is the path, looked at no further.
  const bool con_opcion =
      std::any_of(argv + 1, argv + argc, [](const char* palabra) { return EsOpcion(palabra); });
  if (!con_opcion || Existe(Recortar(linea_comandos))) return std::nullopt;
  for (int i = 1; i < argc; ++i) {
    if (EsOpcion(argv[i])) {
      EscribirTodo(errores, LineaErrorDeUso("tarvo", OpcionDesconocida(argv[i]), "tarvo --help"));
      linea_comandos.clear();
      return 1;
    }
  }
  return std::nullopt;
}

}  // namespace tarvo
