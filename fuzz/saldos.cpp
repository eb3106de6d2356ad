// The balance reader over any bytes: what it stores in the value table, and
// whether it succeeds, equal a plain reading of the same bytes written here
// from the file format alone (lines split at CR LF, LF or CR; blanks around
// a line dropped; tag, account, sign and cents by column).
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Apoyo.h"
#include "config/LeerEjecucion.h"
#include "config/clsFicheroIni.h"
#include "convert/Conversion.h"
#include "core/Aplicacion.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/Regional.h"
#include "formula/clsMaestro.h"
#include "messages/clsGesMSG.h"
#include "testing/PruebasEjecucion.h"
#include "testing/PruebasMensajes.h"

using namespace tarvo;

namespace {

constexpr pruebas::TextoMensaje kTextos[] = {
    {"F_PGC", "31", "Cuenta incorrecta"},
    {"F_PGC", "32", "Importe incorrecto"},
    {"F_PGC", "33", "Linea:"},
};
// Accounts that keep a negative sign.
constexpr std::int32_t kConSigno[] = {0, 129, 4750};

std::string Mayusculas(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

std::string SinEspacios(std::string_view s) {
  std::size_t i = s.find_first_not_of(' ');
  if (i == std::string_view::npos) return {};
  return std::string(s.substr(i, s.find_last_not_of(' ') - i + 1));
}

bool Digitos(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The plain reading: the balances (in cents) by account, and whether the
// whole file was read. A complete file also gives every level it does not
// state: the sum of the lines below it, as the file gives them, up to the
// nearest level the file does state. `desborda` marks such a sum beyond the
// amount type, which stops the reader (the file is not read whole); the
// table's values are then not compared.
struct Lectura {
  std::map<std::int32_t, std::int64_t> saldos;
  bool completa = true;
  bool desborda = false;
};

bool ConSigno(std::int32_t numero) {
  for (std::int32_t c : kConSigno) {
    if (c == numero) return true;
  }
  return false;
}

// Each balance as the table keeps it: signed for the accounts that keep
// their sign, without it for the others.
void Normalizar(Lectura& r) {
  for (auto& [cuenta, centimos] : r.saldos) {
    if (!ConSigno(cuenta) && centimos < 0) centimos = -centimos;
  }
}

void Derivar(Lectura& r) {
  std::map<std::int32_t, __int128> derivados;
  for (const auto& [cuenta, centimos] : r.saldos) {
    for (std::int32_t nivel = cuenta / 10; cuenta >= 10 && nivel >= 1; nivel /= 10) {
      if (r.saldos.count(nivel)) break;
      derivados[nivel] += centimos;
      if (nivel < 10) break;
    }
  }
  for (const auto& [nivel, centimos] : derivados) {
    if (centimos > std::numeric_limits<std::int64_t>::max() / 100 ||
        -centimos > std::numeric_limits<std::int64_t>::max() / 100) {
      r.desborda = true;
      r.completa = false;
    }
    r.saldos[nivel] = static_cast<std::int64_t>(centimos);
  }
}

Lectura Referencia(std::string_view bytes) {
  Lectura r;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t fin = bytes.find_first_of("\r\n", i);
    if (fin == std::string_view::npos) fin = bytes.size();
    std::string_view cruda = bytes.substr(i, fin - i);
    i = fin;
    if (i < bytes.size())
      i += (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;

    std::string linea = Mayusculas(SinEspacios(cruda));
    auto campo = [&](std::size_t desde, std::size_t largo) {
      return desde >= linea.size() ? std::string()
                                   : SinEspacios(std::string_view(linea).substr(desde, largo));
    };
    if (campo(0, 5) != "KX7RT") continue;
    const std::string cuenta = campo(5, 4);
    const bool negativo = linea.size() > 9 && linea[9] == '-';
    const std::string importe = campo(10, std::string::npos);
    // A line is held up to 4096 characters after its leading blanks; more
    // than blanks beyond them is an amount that is not all digits.
    std::string_view sin_iniciales =
        cruda.substr(std::min(cruda.find_first_not_of(' '), cruda.size()));
    const bool larga = sin_iniciales.size() > 4096 &&
                       sin_iniciales.substr(4096).find_first_not_of(' ') != std::string_view::npos;
    if (!Digitos(cuenta) || larga || !Digitos(importe) || cuenta.empty() || importe.empty()) {
      r.completa = false;
      Normalizar(r);
      return r;
    }
    unsigned __int128 centimos = 0;
    bool desborda = false;
    for (char c : importe) {
      centimos = centimos * 10 + static_cast<unsigned>(c - '0');
      if (centimos >
          static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()) / 100) {
        desborda = true;
        break;
      }
    }
    if (desborda) {
      r.completa = false;
      Normalizar(r);
      return r;
    }
    const auto numero = static_cast<std::int32_t>(std::stoi(cuenta));
    auto valor = static_cast<std::int64_t>(centimos);
    if (negativo) valor = -valor;
    r.saldos[numero] = valor;
  }
  Derivar(r);
  Normalizar(r);
  return r;
}

struct Entorno {
  Entorno() {
    fuzz::Guion();
    FijarSeparadoresRegionales(kSeparadoresEspanoles);
    entrada = fuzz::Carpeta() + "/saldos.txt";
    parametros = fuzz::Carpeta() + "/p.ini";
    std::ofstream(parametros) << "[PARAMETROS]\r\nFicheroEntrada=" << entrada << "\r\n";
    // A configuration without backup paths: no copy is made.
    std::ofstream(fuzz::Carpeta() + "/c.ini") << "[CONFIGURACION]\r\n";
  }
  std::string entrada;
  std::string parametros;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  static Entorno entorno;
  fuzz::Guion().cajas.clear();
  const std::string_view bytes = fuzz::Texto(datos, n);
  {
    std::ofstream f(entorno.entrada, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  colAplicacion = std::make_shared<Coleccion>();
  auto fpar = std::make_shared<clsFicheroIni>();
  fpar->strFichero = entorno.parametros;
  fpar->strSeccion = kSeccionParametros;
  Registrar(fpar, claves::kParametros);
  auto fini = std::make_shared<clsFicheroIni>();
  fini->strFichero = fuzz::Carpeta() + "/c.ini";
  fini->strSeccion = kSeccionConfiguracion;
  Registrar(fini, claves::kConfiguracion);
  auto men = std::make_shared<clsGesMSG>();
  pruebas::CargarTextos(*men, kTextos);
  Registrar(men, claves::kMensajes);
  auto tabla = std::make_shared<ClsTablaPartidas>();
  tabla->strNombre = claves::kTablaValores;
  Registrar(tabla, claves::kTablaValores);
  auto maestro = std::make_shared<clsMaestro>();
  for (std::int32_t c : kConSigno) maestro->booAddPartida(c, "", "CUR", true);
  maestro->booAddPartida(4300, "", "CUR", false);
  Registrar(maestro, claves::kMaestro);

  std::string error;
  const bool leido = booCargarFicheroEntrada(pruebas::EjecucionRegistrada(), error);
  const Lectura esperada = Referencia(bytes);
  fuzz::Comprobar(leido == esperada.completa, "el lector acaba como la lectura simple");
  fuzz::Comprobar(leido == error.empty(), "un fallo tiene su motivo");
  if (esperada.desborda) {
    LiberarAplicacion();
    return 0;
  }
  fuzz::Comprobar(tabla->ListCount() == static_cast<std::int32_t>(esperada.saldos.size()),
                  "tantas cuentas como la lectura simple");
  for (const auto& [cuenta, centimos] : esperada.saldos) {
    fuzz::Comprobar(tabla->curValor(cuenta) == Importe::DeCentimos(centimos),
                    "cada saldo como la lectura simple");
  }
  LiberarAplicacion();
  return 0;
}
