#include "core/LineaOrdenes.h"

#include <fcntl.h>
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "core/Aplicacion.h"
#include "core/Bilingue.h"
#include "core/Fallo.h"

namespace tarvo {

namespace {

constexpr Bilingue kCopyright{
    "Copyright (C) 2003-2026 Zelveria. Reservados todos los derechos; uso bajo licencia "
    "de Zelveria.\n",
    "Copyright (C) 2003-2026 Zelveria. Eskubide guztiak erreserbatuta; Zelveriaren "
    "lizentziapean erabiltzekoa.\n"};

constexpr Bilingue kOpcionDesconocida{"opción no reconocida", "aukera ezezaguna"};
constexpr Bilingue kOpcionAmbigua{"la opción '%' es ambigua:", "'%' aukera anbiguoa da:"};
constexpr Bilingue kNecesitaValor{"la opción '%' necesita un valor",
                                  "'%' aukerak balio bat behar du"};
constexpr Bilingue kNoAdmiteValor{"la opción '%' no admite ningún valor",
                                  "'%' aukerak ez du baliorik onartzen"};
constexpr Bilingue kMasInformacion{"; más información: ", "; informazio gehiago: "};
constexpr Bilingue kFaltaParametros{"falta el fichero de parámetros",
                                    "parametro-fitxategia falta da"};
constexpr Bilingue kSobra{"sobra el argumento '%'", "'%' argumentua soberan dago"};
constexpr Bilingue kNoSeEscribeSalida{"no se ha podido escribir en la salida estándar",
                                      "ezin izan da irteera estandarrean idatzi"};

// The text with its one '%' replaced by `valor`.
std::string Con(const Bilingue& texto, const std::string& valor) {
  std::string s = Traducir(texto);
  const std::size_t i = s.find('%');
  if (i != std::string::npos) s.replace(i, 1, valor);
  return s;
}

// The program's standard output: closed when it started, the first error.
bool g_salida_cerrada = false;
std::optional<int> g_error_salida;

struct Larga {
  std::string nombre;
  bool valor;
};

// Why getopt refused the word: an option nobody has, one that could be
// several, one given a value it does not take.
std::string Diagnostico(const std::string& palabra, const std::vector<Larga>& largas) {
  const std::size_t igual = palabra.find('=');
  const std::string nombre = palabra.substr(2, igual == std::string::npos ? igual : igual - 2);
  std::vector<const Larga*> candidatas;
  for (const Larga& l : largas) {
    if (l.nombre == nombre) {
      candidatas = {&l};
      break;
    }
    if (l.nombre.starts_with(nombre)) candidatas.push_back(&l);
  }
  if (candidatas.size() > 1) {
    std::string s = Con(kOpcionAmbigua, "--" + nombre);
    for (const Larga* l : candidatas) s += " --" + l->nombre;
    return s;
  }
  if (candidatas.size() == 1 && igual != std::string::npos && !candidatas[0]->valor) {
    return Con(kNoAdmiteValor, "--" + candidatas[0]->nombre);
  }
  return OpcionDesconocida("--" + nombre);
}

}  // namespace

std::string TextoVersion(std::string_view programa) {
  std::string texto(programa);
  if (programa != kTituloAplicacion) texto += std::string(" (") + kTituloAplicacion + ")";
  texto += " " + std::to_string(kVersionMayor) + "." + (kVersionMenor < 10 ? "0" : "") +
           std::to_string(kVersionMenor) + "\n";
  return texto + Traducir(kCopyright);
}

bool EscribirTodo(std::FILE* f, const std::string& texto) {
  const bool escrito = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
  return std::fflush(f) == 0 && escrito && !std::ferror(f);
}

bool EsAyuda(std::string_view palabra) { return palabra == "-h" || palabra == "--help"; }
bool EsVersion(std::string_view palabra) { return palabra == "--version" || palabra == "-V"; }
bool EsOpcion(std::string_view palabra) { return !palabra.empty() && palabra[0] == '-'; }

std::string OpcionDesconocida(std::string_view opcion) {
  return Traducir(kOpcionDesconocida) + ": '" + std::string(opcion) + "'";
}

bool LineaLeida::Tiene(std::string_view larga) const {
  for (const auto& [nombre, valor] : opciones) {
    if (nombre == larga) return true;
  }
  return false;
}

std::optional<std::string> LineaLeida::Valor(std::string_view larga) const {
  std::optional<std::string> v;
  for (const auto& [nombre, valor] : opciones) {
    if (nombre == larga) v = valor;
  }
  return v;
}

LineaLeida LeerLinea(const std::vector<std::string>& argumentos, std::span<const Opcion> opciones) {
  constexpr int kPrimeraLarga = 1000;  // the code of a long option without a letter
  std::vector<Larga> largas = {{"help", false}, {"version", false}};
  std::vector<option> tabla = {{"help", no_argument, nullptr, 'h'},
                               {"version", no_argument, nullptr, 'V'}};
  // Operands come back in their place ('-'), a missing value apart from an
  // unknown option (':').
  std::string cortas = "-:hV";
  for (std::size_t i = 0; i < opciones.size(); ++i) {
    const Opcion& o = opciones[i];
    const int codigo = o.corta ? o.corta : kPrimeraLarga + static_cast<int>(i);
    tabla.push_back({o.larga, o.valor ? required_argument : no_argument, nullptr, codigo});
    largas.push_back({o.larga, o.valor});
    if (o.corta) {
      cortas.push_back(o.corta);
      if (o.valor) cortas.push_back(':');
    }
  }
  tabla.push_back({nullptr, 0, nullptr, 0});

  // A negative number ("-57") is an operand, for the subcommand to refuse
  // with its own reason: getopt is shown it behind a mark it does not take
  // for an option.
  constexpr char kMarca = '\x01';
  std::vector<std::string> copia = argumentos;
  for (std::size_t i = 1; i < copia.size(); ++i) {
    const std::string& a = copia[i];
    if (a.size() > 1 && a[0] == '-' && a.find_first_not_of("0123456789", 1) == std::string::npos) {
      copia[i] = kMarca + a;
    }
  }
  auto sin_marca = [&](std::string a) {
    if (!a.empty() && a[0] == kMarca) a.erase(0, 1);
    return a;
  };
  std::vector<char*> argv;
  for (std::string& a : copia) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copia.size());

  LineaLeida leida;
  auto nombre_de = [&](int codigo) -> std::string {
    for (std::size_t i = 0; i < opciones.size(); ++i) {
      const Opcion& o = opciones[i];
      if ((o.corta ? o.corta : kPrimeraLarga + static_cast<int>(i)) == codigo) return o.larga;
    }
    return {};
  };
  auto es_letra = [&](int c) {
    return c > 0 && c < 256 && cortas.find(static_cast<char>(c), 4) != std::string::npos;
  };
  opterr = 0;
  optind = 0;  // a fresh start for every line read
  int c;
  while ((c = getopt_long(argc, argv.data(), cortas.c_str(), tabla.data(), nullptr)) != -1) {
    const std::string palabra = optind >= 1 && optind <= argc ? copia[optind - 1] : "";
    if (c == 1) {
      leida.operandos.push_back(sin_marca(optarg));
    } else if (c == 'h') {
      leida.ayuda = true;
    } else if (c == 'V') {
      leida.version = true;
    } else if (c == ':') {
      if (leida.error.empty()) {
        leida.error = Con(kNecesitaValor, palabra.starts_with("--")
                                              ? palabra.substr(0, palabra.find('='))
                                              : "-" + std::string(1, static_cast<char>(optopt)));
      }
    } else if (c == '?') {
      if (leida.error.empty()) {
        const bool corta = optopt != 0 && !es_letra(optopt) && optopt != 'h' && optopt != 'V' &&
                           optopt < kPrimeraLarga;
        leida.error = corta || !palabra.starts_with("--")
                          ? OpcionDesconocida("-" + std::string(1, static_cast<char>(optopt)))
                          : Diagnostico(palabra, largas);
      }
    } else {
      leida.opciones.emplace_back(nombre_de(c), sin_marca(optarg ? optarg : ""));
    }
  }
  for (int i = optind; i < argc; ++i) leida.operandos.push_back(sin_marca(copia[i]));
  optind = 0;
  return leida;
}

std::string LineaErrorDeUso(std::string_view programa, const std::string& motivo,
                            std::string_view ayuda) {
  return std::string(programa) + ": " + motivo + Traducir(kMasInformacion) + std::string(ayuda) +
         "\n";
}

std::string FaltaFicheroParametros() { return Traducir(kFaltaParametros); }
std::string SobraArgumento(const std::string& argumento) { return Con(kSobra, argumento); }

void PrepararSalida() {
  std::signal(SIGPIPE, SIG_IGN);
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is this one.
    const int nuevo = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nuevo != fd && nuevo >= 0) ::close(nuevo);
    if (nuevo >= 0) ::fcntl(fd, F_SETFD, 0);
    if (fd == 1) g_salida_cerrada = true;
  }
}

bool EscribirSalida(const std::string& texto) {
  if (g_salida_cerrada) {
    if (!g_error_salida && !texto.empty()) g_error_salida = EBADF;
    return texto.empty();
  }
  errno = 0;
  if (std::fwrite(texto.data(), 1, texto.size(), stdout) != texto.size()) {
    if (!g_error_salida) g_error_salida = errno != 0 ? errno : EIO;
    return false;
  }
  return true;
}

std::optional<int> ErrorDeSalida() {
  if (!g_salida_cerrada) {
    errno = 0;
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && !g_error_salida) {
      g_error_salida = errno != 0 ? errno : EIO;
    }
  }
  return g_error_salida;
}

std::string LineaErrorDeSalida(std::string_view programa, int error_numero) {
  return std::string(programa) + ": " + Traducir(kNoSeEscribeSalida) + ": " +
         DescripcionSistema(error_numero) + "\n";
}

std::size_t Columnas(std::string_view linea) {
  std::size_t n = 0;
  for (unsigned char c : linea) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string AjustarAyuda(const std::string& texto) {
  constexpr std::size_t kAncho = 80;
  std::vector<std::string> lineas;
  for (std::size_t i = 0; i < texto.size();) {
    std::size_t fin = texto.find('\n', i);
    if (fin == std::string::npos) fin = texto.size();
    lineas.push_back(texto.substr(i, fin - i));
    i = fin + 1;
  }
  std::string salida;
  std::string parrafo;
  auto cerrar = [&] {
    std::string linea;
    std::size_t i = 0;
    while (i < parrafo.size()) {
      std::size_t fin = parrafo.find(' ', i);
      if (fin == std::string::npos) fin = parrafo.size();
      const std::string palabra = parrafo.substr(i, fin - i);
      i = fin + 1;
      if (palabra.empty()) continue;
      if (!linea.empty() && Columnas(linea) + 1 + Columnas(palabra) > kAncho) {
        salida += linea + "\n";
        linea.clear();
      }
      linea += (linea.empty() ? "" : " ") + palabra;
    }
    if (!linea.empty()) salida += linea + "\n";
    parrafo.clear();
  };
  for (std::size_t n = 0; n < lineas.size(); ++n) {
    const std::string& l = lineas[n];
    if (n == 0 || l.empty() || l[0] == ' ') {
      cerrar();
      if (n + 1 < lineas.size() || !l.empty()) salida += l + "\n";
    } else {
      parrafo += (parrafo.empty() ? "" : " ") + l;
    }
  }
  cerrar();
  return salida;
}

}  // namespace tarvo
