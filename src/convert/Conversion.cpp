#include "convert/Conversion.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "config/FicheroAtomico.h"
#include "config/FuncionesBasicas.h"
#include "config/Perfil.h"
#include "config/Rutas.h"
#include "config/clsFicheroIni.h"
#include "config/clsFicheroTemporal.h"
#include "convert/FicheroLineas.h"
#include "convert/Identidades.h"
#include "convert/PartidasModelo.h"
#include "core/AlSalir.h"
#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "core/Bilingue.h"
#include "core/Texto.h"
#include "db/BaseDatos.h"
#include "db/clsInterfazDAO.h"
#include "formula/ClsExpresion.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/clsMaestro.h"
#include "messages/ClavesMensaje.h"
#include "messages/clsGesMSG.h"
#include "ui/Interfaz.h"

namespace tarvo {

namespace {

constexpr const char* kFinLinea = "\r\n";

bool SoloDigitos(std::string_view texto) {
  for (char c : texto) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A field of the line: `largo` columns from `desde` (0-based), only the
// characters that exist, without the blanks around them.
std::string_view Campo(std::string_view linea, std::size_t desde,
                       std::size_t largo = std::string_view::npos) {
  if (desde >= linea.size()) return {};
  std::string_view campo = linea.substr(desde, largo);
  while (!campo.empty() && campo.front() == ' ') campo.remove_prefix(1);
  while (!campo.empty() && campo.back() == ' ') campo.remove_suffix(1);
  return campo;
}

enum class Analisis { NoEsSaldo, Saldo, Rechazada };

// The five bytes are the record tag, its letters in either case: a byte
// with its 0x20 bit set is the lower-case letter only for an ASCII letter,
// and the digit of the tag is compared as it is.
inline bool EsEtiqueta(const char* p) {
  static_assert(std::string_view(kEtiquetaRegistro) == "KX7RT");
  std::uint32_t cuatro;
  std::memcpy(&cuatro, p, 4);
  std::uint32_t esperado;
  std::memcpy(&esperado, "kx7r", 4);
  std::uint32_t minusculas;
  std::memcpy(&minusculas, "\x20\x20\x00\x20", 4);
  return (cuatro | minusculas) == esperado && (p[4] | 0x20) == 't';
}

// Eight bytes read as a little-endian word, the first in the lowest byte:
// true when each is a digit.
constexpr bool OchoCifras(std::uint64_t ocho) {
  constexpr std::uint64_t kAltos = 0xF0F0F0F0F0F0F0F0ULL;
  constexpr std::uint64_t kCeros = 0x3030303030303030ULL;
  // '0' to '9' is 0x30 to 0x39: the high nibble 3, and adding 6 keeps it 3.
  return (ocho & kAltos) == kCeros && ((ocho + 0x0606060606060606ULL) & kAltos) == kCeros;
}

// The number eight digits write, first digit in the lowest byte: pairs,
// then fours, then the eight, each step in one multiplication.
constexpr std::uint64_t ValorOchoCifras(std::uint64_t ocho) {
  ocho -= 0x3030303030303030ULL;
  ocho = (ocho * 10 + (ocho >> 8)) & 0x00FF00FF00FF00FFULL;
  ocho = (ocho * 100 + (ocho >> 16)) & 0x0000FFFF0000FFFFULL;
  return (ocho * 10000 + (ocho >> 32)) & 0xFFFFFFFFULL;
}
constexpr std::uint64_t kPotencias10[] = {1,      10,      100,       1'000,
                                          10'000, 100'000, 1'000'000, 10'000'000};
static_assert(ValorOchoCifras(0x3837363534333231ULL) == 12345678);  // "12345678"
static_assert(OchoCifras(0x3837363534333231ULL) && !OchoCifras(0x3837363534333A31ULL));

// The reader's rule on a line as LectorLineas gives it, in one pass and
// without changing it: upper-casing only matters to the tag (the fields are
// digits, a sign and blanks), so the tag is compared without regard to case.
// Rechazada means the line stops the reader; booAnalizarLineaSaldo then says
// why, on the line as a reason quotes it.
Analisis AnalizarSaldo(std::string_view linea, bool cortada, std::int32_t& p_lngCuenta,
                       Importe& p_curSaldo) {
  std::size_t largo = linea.size();
  while (largo > 0 && linea[largo - 1] == ' ') --largo;
  linea = linea.substr(0, largo);
  if (linea.size() < 5 || !EsEtiqueta(linea.data())) return Analisis::NoEsSaldo;
  const std::string_view cuenta = Campo(linea, 5, 4);
  const bool negativo = linea.size() > 9 && linea[9] == '-';
  const std::string_view importe = Campo(linea, 10);
  std::int32_t numero = 0;
  for (char c : cuenta) {
    const auto cifra = static_cast<unsigned char>(c - '0');
    if (cifra > 9) return Analisis::Rechazada;
    numero = numero * 10 + cifra;
  }
  if (cortada) return Analisis::Rechazada;
  // More cents than a 64-bit count holds are beyond the amount type too.
  std::int64_t centimos = 0;
  bool desborda = false;
  if (importe.size() <= 19) {
    // Nineteen digits fit an unsigned 64-bit count: no check on the way.
    std::uint64_t valor = 0;
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
      if (importe.size() >= 8) {
        for (; i + 8 <= importe.size(); i += 8) {
          std::uint64_t ocho;
          std::memcpy(&ocho, importe.data() + i, 8);
          if (!OchoCifras(ocho)) return Analisis::Rechazada;
          valor = valor * 100'000'000 + ValorOchoCifras(ocho);
        }
        if (const std::size_t resto = importe.size() - i; resto > 0) {
          // The last eight bytes, those already counted read as zeros.
          std::uint64_t ocho;
          std::memcpy(&ocho, importe.data() + importe.size() - 8, 8);
          const std::uint64_t contados = (std::uint64_t{1} << (8 * (8 - resto))) - 1;
          ocho = (ocho & ~contados) | (0x3030303030303030ULL & contados);
          if (!OchoCifras(ocho)) return Analisis::Rechazada;
          valor = valor * kPotencias10[resto] + ValorOchoCifras(ocho);
          i = importe.size();
        }
      }
    }
    for (; i < importe.size(); ++i) {
      const auto cifra = static_cast<unsigned char>(importe[i] - '0');
      if (cifra > 9) return Analisis::Rechazada;
      valor = valor * 10 + cifra;
    }
    desborda = valor > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    centimos = static_cast<std::int64_t>(valor);
  } else {
    for (char c : importe) {
      const auto cifra = static_cast<unsigned char>(c - '0');
      if (cifra > 9) return Analisis::Rechazada;
      desborda = desborda || __builtin_mul_overflow(centimos, 10, &centimos) ||
                 __builtin_add_overflow(centimos, static_cast<std::int64_t>(cifra), &centimos);
    }
  }
  // An empty field is refused; its reason says the runtime's text (13).
  if (importe.empty()) return Analisis::Rechazada;
  if (desborda) return Analisis::Rechazada;
  try {
    p_curSaldo = Importe::DeCentimos(negativo ? -centimos : centimos);
  } catch (const Fallo& fallo) {
    if (fallo.Numero() != Fallo::Desbordamiento().Numero()) throw;
    return Analisis::Rechazada;
  }
  if (cuenta.empty()) return Analisis::Rechazada;
  p_lngCuenta = numero;
  return Analisis::Saldo;
}

// Copies a file of the run to its back-up path `copia`. Only a regular file
// is copied: a device or a pipe named as the file (/dev/full, /dev/stdin)
// would never end, or no longer hold, what was read or written.
void CopiarSiFichero(const std::string& ruta, const RutaEjecucion& copia) {
  Ignorando([&] {
    if (Recortar(copia.ruta).empty()) return;  // no copy is kept
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ruta, ec)) return;
    CopiarFicheroBAK(ruta, copia.ruta);
  });
}

// Writes the path of the run's result to FicheroObtenido of its parameter
// file. The caller learns the result only from this key: a write that fails
// (75) fails the run. The failure is said once, in the run's reason, with
// the system's description; the profile service's own box would say it
// again without the file.
void PublicarResultado(const Ejecucion& ejecucion, const std::string& ruta) {
  std::string motivo;
  if (!EscribirParametroSinCaja(ejecucion.parametros, claves::parametro::kFicheroObtenido, ruta,
                                motivo)) {
    throw Fallo(75,
                Traducir({"No se ha podido escribir FicheroObtenido en el fichero de "
                          "parámetros '",
                          "Ezin izan da FicheroObtenido idatzi parametro-fitxategi honetan: '"}) +
                    ejecucion.parametros + "': " + motivo);
  }
}

// Reads every balance line of the file into the value table, each balance's
// sign normalised by the master. False, with the reason, at the first line
// whose account or amount is not all digits; a fault stops the reading and
// travels on to the caller, and so does a derived level beyond the amount
// type (nothing of the file is then read as whole).
bool LeerSaldos(LectorLineas& lector, const clsMaestro& maestro, ClsTablaPartidas& tabla,
                std::string& strError) {
  std::string_view texto;
  std::int32_t numero = 0;
  Importe saldo;
  SaldosPorNivel saldos;
  // When a fault or a refused line stops the reading, what was read before
  // it goes into the table, for whoever looks at it after the failed run;
  // only a complete file gives the levels it lacks.
  bool completo = false;
  struct Guardar {
    const SaldosPorNivel& saldos;
    const clsMaestro& maestro;
    ClsTablaPartidas& tabla;
    const bool& completo;
    ~Guardar() {
      if (completo) return;
      Ignorando([&] {
        saldos.RecorrerDeclarados([&](std::int32_t cuenta, Importe s) {
          tabla.strValorImporte(cuenta, maestro.curNormalizarSigno(cuenta, s));
        });
      });
    }
  } guardar{saldos, maestro, tabla, completo};
  while (lector.SiguienteQueEmpieza(kEtiquetaRegistro, texto, kLargoMaximoLineaSaldo)) {
    switch (AnalizarSaldo(texto, lector.Cortada(), numero, saldo)) {
      case Analisis::NoEsSaldo:
        continue;
      case Analisis::Saldo:
        saldos.Declarar(numero, saldo);
        continue;
      case Analisis::Rechazada: {
        std::string linea(texto);
        booAnalizarLineaSaldo(linea, lector.Cortada(), numero, saldo, strError);
        return false;
      }
    }
  }
  // A fault here (a derived level beyond the amount type, a store that
  // fails) fails the reading: a value left out would be a wrong amount.
  GuardarSaldos(saldos, maestro, tabla);
  completo = true;
  return true;
}

// The result writer's reads of the write database (the items, their count
// and the identities) share one read transaction: the file's locks are taken
// once, and all of them see the same database. It ends before any box, and
// on every way out.
class LecturasDelResultado {
 public:
  LecturasDelResultado() {
    Ignorando([&] {
      base_ = BaseEscritura()->dtbDataBase();
      if (base_) base_->AgruparLecturas();
    });
  }
  ~LecturasDelResultado() { Terminar(); }
  LecturasDelResultado(const LecturasDelResultado&) = delete;
  LecturasDelResultado& operator=(const LecturasDelResultado&) = delete;
  void Terminar() {
    if (base_) Ignorando([&] { base_->TerminarLecturas(); });
    base_.reset();
  }

 private:
  db::BaseDatosPtr base_;
};

// Checks the identities of the model on the complete result and warns of
// those it breaks, or that they could not be read. Never fails the run: the
// result holds what the formulas give.
void ComprobarIdentidades(Modelo modelo, Idioma idioma, const ValoresPartidas& valores,
                          LecturasDelResultado& lecturas) {
  std::vector<Identidad> identidades;
  std::string error;
  const bool leidas = booLeerIdentidadesEscritura(modelo, identidades, error);
  lecturas.Terminar();  // before any box, which may wait for the user
  if (!leidas) {
    Ignorando([&] {
      ui::MsgBox(Mensaje(mensajes::kPgcIdentidadesIlegibles) + "\n" + error, ui::Icono::Advertencia,
                 ui::Botones::Aceptar, "Zelveria");
    });
    return;
  }
  Ignorando([&] { AvisarIdentidades(Incumplidas(identidades, valores), idioma); });
}

// The result line of an item in `linea` (kLargoLineaResultado characters, CR
// LF included), with the checks strLineaResultado says.
constexpr std::size_t kLargoLineaResultado = 26;

void LineaResultado(std::int32_t p_lngPartida, Importe p_curValor,
                    char (&linea)[kLargoLineaResultado]) {
  std::int64_t centimos = p_curValor.Centimos();  // always within the amount's range
  if (centimos < 0) centimos = -centimos;
  if (p_lngPartida < 0 || p_lngPartida > kPartidaMaximaResultado) {
    throw Fallo(6, Traducir({"La partida ", ""}) + std::to_string(p_lngPartida) +
                       Traducir({" no cabe en las 4 cifras de partida del fichero de resultado",
                                 " partida ez da sartzen emaitza-fitxategiko partidaren 4 "
                                 "zifretan"}));
  }
  if (centimos > kCentimosMaximosResultado) {
    throw Fallo(6, Traducir({"El importe de la partida ", ""}) + std::to_string(p_lngPartida) +
                       Traducir({" (", " partidaren zenbatekoa ("}) + p_curValor.Texto() +
                       Traducir({") no cabe en los 14 dígitos de céntimos del fichero de resultado",
                                 ") ez da sartzen emaitza-fitxategiko zentimoen 14 digituetan"}));
  }
  // "KX7RT", four digits, the sign, fourteen digits, CR LF: the fields are
  // within their digits, so each is written right to left, zeros in front.
  static_assert(std::string_view(kEtiquetaRegistro).size() == 5);
  std::memcpy(linea, kEtiquetaRegistro, 5);
  auto cifras = [&](std::uint64_t valor, std::size_t desde, std::size_t cuantas) {
    for (std::size_t i = desde + cuantas; i > desde; valor /= 10) {
      linea[--i] = static_cast<char>('0' + valor % 10);
    }
  };
  cifras(static_cast<std::uint64_t>(p_lngPartida), 5, 4);
  linea[9] = p_curValor.EsNegativo() ? '-' : '+';
  cifras(static_cast<std::uint64_t>(centimos), 10, 14);
  linea[24] = '\r';
  linea[25] = '\n';
}

// A message's text for a loop that uses it at every turn: looked up at the
// first use and kept. An empty answer is asked for again at each use, as a
// message the table lacks shows its box at each lookup.
class TextoDeMensaje {
 public:
  explicit TextoDeMensaje(const ClaveMensaje& clave) : clave_(clave) {}
  const std::string& Texto() {
    if (texto_.empty()) texto_ = Mensaje(clave_);
    return texto_;
  }

 private:
  ClaveMensaje clave_;
  std::string texto_;
};

// Writes the line of every row, in the order of the rows. False, with the
// reason, at the first formula that does not compile; no line is written for
// it. A fault stops the writing and travels on to the caller.
bool EscribirPartidas(const std::vector<PartidaModelo>& partidas, const std::string& tabla,
                      EscritorLineas& salida, ValoresPartidas& valores, std::string& strError) {
  ClsExpresion expresion;  // one for the whole run
  // The words that name an item and its formula, looked up once.
  TextoDeMensaje texto_partida(mensajes::kPgcSalidaPartida);
  TextoDeMensaje texto_formula(mensajes::kPgcSalidaFormula);
  std::string contexto_texto;
  for (const PartidaModelo& fila : partidas) {
    const std::string partida = fila.partida.Texto();
    // An item without a formula: the runtime's text (94), then the item.
    if (fila.calculo.EsNulo()) {
      strError = Fallo::NullNoValido().Descripcion() + kFinLinea + texto_partida.Texto() + partida;
      return false;
    }
    // The formula as the row holds it; one of another type as its text.
    std::string convertido;
    const std::string& calculo = fila.calculo.tipo() == db::ValorCampo::Tipo::Texto
                                     ? fila.calculo.texto()
                                     : (convertido = fila.calculo.Texto());
    // A warning of the evaluation says which item it is.
    contexto_texto.clear();
    contexto_texto.append(texto_partida.Texto())
        .append(partida)
        .append(kFinLinea)
        .append(texto_formula.Texto())
        .append(calculo);
    const ContextoEvaluacion contexto(contexto_texto);
    expresion.strCadena(calculo);
    if (!expresion.booCompilada()) {
      strError = Mensaje(mensajes::kPgcSalidaFormulaNoValida) + kFinLinea + texto_partida.Texto() +
                 partida + kFinLinea + texto_formula.Texto() + calculo;
      return false;
    }
    const Importe valor = expresion.curEvaluarExpresion(tabla);
    const std::int32_t numero = fila.partida.Entero32();
    char linea[kLargoLineaResultado];
    LineaResultado(numero, valor, linea);
    salida.Escribir(std::string_view(linea, sizeof linea));
    valores[numero] = valor;
  }
  return true;
}

}  // namespace

void SaldosPorNivel::Reservar() {
  saldos_.assign(kCuentas, Importe());
  declarado_.assign(kCuentas, 0);
}

// Only a caller that is not the balance reader can get here: the reader
// never gives more than four digits.
void SaldosPorNivel::FueraDeRango(std::int32_t) { throw Fallo::Desbordamiento(); }

bool SaldosPorNivel::ConSubcuentas(std::int32_t p_lngCuenta) const {
  if (p_lngCuenta < 1 || p_lngCuenta > 999 || declarado_.empty()) return false;
  const auto primera = static_cast<std::size_t>(p_lngCuenta) * 10;
  for (std::size_t n = primera; n <= primera + 9; ++n) {
    if (declarado_[n]) return true;
  }
  return false;
}

std::map<std::int32_t, Importe> SaldosPorNivel::Derivados() const {
  // A level's parent (n / 10) is a smaller number than the level: going down
  // from the largest number, each level has received every line below it
  // before it is added to its parent, and before it is looked at itself. The
  // levels come out in descending order, and each goes in at the front of
  // the map. The sums are exact: only the sum of a whole level, not a part of
  // it, must fit the amount type.
  //
  // Every parent, and so every derived level, is below kPadres: an account
  // of four digits is only ever stated, and its parent receives it whatever
  // the order; the levels below are then walked down in one pass over a
  // table of kPadres.
  std::map<std::int32_t, Importe> derivados;
  if (orden_.empty()) return derivados;
  constexpr std::size_t kPadres = kCuentas / 10;
  std::vector<__int128> suma(kPadres, 0);
  std::vector<unsigned char> tiene(kPadres, 0);
  for (std::int32_t cuenta : orden_) {
    const auto n = static_cast<std::size_t>(cuenta);
    if (n < kPadres) continue;
    const std::size_t padre = n / 10;
    if (declarado_[padre]) continue;
    suma[padre] += saldos_[n].Diezmilesimas();
    tiene[padre] = 1;
  }
  for (std::size_t n = kPadres - 1; n >= 1; --n) {
    __int128 valor;
    if (declarado_[n]) {
      valor = saldos_[n].Diezmilesimas();
    } else if (tiene[n]) {
      // Every level below it has been added: the sum is whole.
      valor = suma[n];
      const auto cuenta = static_cast<std::int32_t>(n);
      if (valor > std::numeric_limits<std::int64_t>::max() ||
          valor < std::numeric_limits<std::int64_t>::min()) {
        throw Fallo(Fallo::Desbordamiento().Numero(), MotivoNivelFueraRango(cuenta));
      }
      derivados.emplace_hint(derivados.begin(), cuenta,
                             Importe::DeDiezmilesimas(static_cast<std::int64_t>(valor)));
    } else {
      continue;
    }
    if (n < 10) continue;
    const std::size_t padre = n / 10;
    if (declarado_[padre]) continue;
    suma[padre] += valor;
    tiene[padre] = 1;
  }
  return derivados;
}

std::string MotivoNivelFueraRango(std::int32_t p_lngCuenta) {
  char campo[16];
  std::snprintf(campo, sizeof campo, "%04" PRId32, p_lngCuenta);
  return Mensaje(mensajes::kPgcEntradaImporteFueraRango) + " " + campo;
}

std::int32_t SubcuentaPropia(const SaldosPorNivel& p_Saldos, const clsMaestro& p_Maestro,
                             std::int32_t p_lngCuenta) {
  if (p_lngCuenta < 100 || p_lngCuenta > 999) return 0;
  if (!p_Saldos.Declarado(p_lngCuenta) || p_Saldos.ConSubcuentas(p_lngCuenta)) return 0;
  if (!p_Maestro.booAdmiteSigno(p_lngCuenta)) return 0;
  for (std::int32_t s = p_lngCuenta * 10; s <= p_lngCuenta * 10 + 9; ++s) {
    if (p_Maestro.booAdmiteSigno(s)) return s;
  }
  return 0;
}

void GuardarSaldos(const SaldosPorNivel& p_Saldos, const clsMaestro& p_Maestro,
                   ClsTablaPartidas& p_Tabla) {
  // Each balance as the amount its text reads back as.
  auto guardar = [&](std::int32_t cuenta, Importe saldo) {
    p_Tabla.strValorImporte(cuenta, p_Maestro.curNormalizarSigno(cuenta, saldo));
  };
  const std::map<std::int32_t, Importe> derivados = p_Saldos.Derivados();
  p_Saldos.RecorrerDeclarados([&](std::int32_t cuenta, Importe saldo) {
    guardar(cuenta, saldo);
    if (const std::int32_t propia = SubcuentaPropia(p_Saldos, p_Maestro, cuenta)) {
      guardar(propia, saldo);
    }
  });
  for (const auto& [cuenta, saldo] : derivados) guardar(cuenta, saldo);
}

std::string strLineaResultado(std::int32_t p_lngPartida, Importe p_curValor) {
  char linea[kLargoLineaResultado];
  LineaResultado(p_lngPartida, p_curValor, linea);
  return std::string(linea, sizeof linea);
}

bool booAnalizarLineaSaldo(std::string& p_strLinea, bool p_booCortada, std::int32_t& p_lngCuenta,
                           Importe& p_curSaldo, std::string& p_strMotivo) {
  p_strMotivo.clear();
  // The reader has dropped the leading blanks; the trailing ones go here.
  p_strLinea.erase(p_strLinea.find_last_not_of(' ') + 1);
  PonerMayusculasAscii(p_strLinea);
  const Analisis analisis = AnalizarSaldo(p_strLinea, p_booCortada, p_lngCuenta, p_curSaldo);
  if (analisis == Analisis::NoEsSaldo) return false;
  if (analisis == Analisis::Saldo) return true;

  // Either reason names the account field, then the line (what is held of
  // it, and "..." for the rest); an empty field is no number: the runtime's
  // text (13) comes first.
  const std::string_view linea = p_strLinea;
  const std::string_view cuenta = Campo(linea, 5, 4);
  const std::string_view importe = Campo(linea, 10);
  const bool vacio = !p_booCortada && SoloDigitos(cuenta) && SoloDigitos(importe) &&
                     (cuenta.empty() || importe.empty());
  const ClaveMensaje* motivo = &mensajes::kPgcEntradaImporteFueraRango;
  if (!SoloDigitos(cuenta) || (vacio && cuenta.empty())) {
    motivo = &mensajes::kPgcEntradaCuentaMal;
  } else if (p_booCortada || !SoloDigitos(importe) || vacio) {
    motivo = &mensajes::kPgcEntradaImporteMal;
  }
  p_strMotivo = (vacio ? Fallo::TiposNoCoinciden().Descripcion() + kFinLinea : std::string()) +
                Mensaje(*motivo) + " " + std::string(cuenta) + kFinLinea +
                Mensaje(mensajes::kPgcEntradaLinea) + " " + p_strLinea +
                (p_booCortada ? "..." : "");
  return true;
}

bool booCargarFicheroEntrada(const Ejecucion& p_Ejecucion, std::string& strError) {
  strError.clear();
  const std::string& ruta = p_Ejecucion.entrada.ruta;
  std::shared_ptr<clsMaestro> maestro;
  std::shared_ptr<ClsTablaPartidas> tabla;
  if (!Describiendo(strError, [&] {
        maestro = MaestroPGC();
        tabla = TablaValores();
      })) {
    return false;
  }

  std::unique_ptr<LectorLineas> lector;
  if (!Describiendo(strError, [&] { lector = std::make_unique<LectorLineas>(ruta); })) {
    strError += kFinLinea;
    strError += "'" + ruta + "'";
    return false;
  }

  bool leido = false;
  const bool sin_fallo =
      Describiendo(strError, [&] { leido = LeerSaldos(*lector, *maestro, *tabla, strError); });
  Ignorando([&] { lector->Cerrar(); });

  CopiarSiFichero(ruta, p_Ejecucion.copia_entrada);
  return sin_fallo && leido;
}

bool booGenerarFicheroSalida(const Ejecucion& p_Ejecucion, std::string& strError) {
  strError.clear();
  LecturasDelResultado lecturas;
  std::string ruta;
  // The temporary file made when no result file is named: it becomes the
  // result, or goes when the run fails.
  clsFicheroTemporal temporal;
  if (!Describiendo(strError, [&] {
        ruta = p_Ejecucion.salida.ruta;
        if (booVacio(ruta)) ruta = temporal.strCrearResultado("ZLV");
      })) {
    return false;
  }

  // The lines go to a temporary file beside the result, which replaces it
  // only once every line is on the disk: the result is whole or absent. Its
  // folder is synced after the rename, before FicheroObtenido names it, in
  // whatever folder it lies: a file system may keep two renames of one
  // folder out of order, so the parameter file's own sync is not relied on.
  std::unique_ptr<EscritorLineas> salida;
  // A run that fails, wherever it fails, leaves nothing of its own: the
  // writer goes with its temporary file, then the ZLV file goes.
  AlSalir limpiar([&] {
    salida.reset();
    temporal.Borrar();
  });
  if (!Describiendo(strError, [&] {
        if (ruta.size() >= kLargoMaximoRuta) throw Fallo::DelSistema(ENAMETOOLONG);
        salida = std::make_unique<EscritorLineas>(ruta, Durabilidad::Duradera);
      })) {
    strError += kFinLinea + ruta;
    return false;
  }

  // The items, checked against the table; a model without any has no
  // result: an empty one would pass for the conversion of a balance. A
  // failed query (another program's lock taken after the start-up, a read
  // error) is said once, in the reason, with what went wrong.
  std::vector<PartidaModelo> partidas;
  const auto& base = BaseEscritura()->dtbDataBase();
  if (!base) {
    strError = Fallo::SinObjeto().Descripcion();
  } else if (LeerPartidasModelo(*base, p_Ejecucion.modelo, partidas, strError) &&
             partidas.empty()) {
    strError = MotivoModeloSinPartidas(p_Ejecucion.modelo);
  }
  if (!strError.empty()) return false;

  bool escrito = false;
  ValoresPartidas valores;
  if (!Describiendo(strError,
                    [&] {
                      escrito = EscribirPartidas(partidas, std::string(claves::kTablaValores),
                                                 *salida, valores, strError);
                    }) ||
      !escrito) {
    return false;
  }
  // The result replaces the file only here, after a complete run; a failure
  // (a full disk) is a failed run even when every formula was fine. A failed
  // run leaves the file as it was before the run.
  if (!Describiendo(strError, [&] {
        // Kept aside until the result is published: should that fail, the
        // file goes back to what it was before the run.
        salida->ConservarAnterior();
        salida->Cerrar();
      })) {
    return false;
  }
  if (!Describiendo(strError, [&] { PublicarResultado(p_Ejecucion, ruta); })) {
    Ignorando([&] { salida->Deshacer(); });
    return false;
  }
  limpiar.Cancelar();
  salida.reset();

  // Only a complete result is copied: after a failure there is none.
  CopiarSiFichero(ruta, p_Ejecucion.copia_salida);
  ComprobarIdentidades(p_Ejecucion.modelo, p_Ejecucion.idioma, valores, lecturas);
  return true;
}

}  // namespace tarvo
