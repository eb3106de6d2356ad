#include "convert/Conversion.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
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
  return Recortado(linea.substr(desde, largo));
}

// The balance of a sign and a field of cent digits. The cents are counted in
// exact integer arithmetic, which gives the amount that dividing by 100 and
// rounding to four decimals means, without the rounding of a double above
// 2^53 cents. An empty field is no number (13); more cents than a 64-bit
// count, or than the amount type holds, overflow (6).
Importe SaldoDeCentimos(bool negativo, std::string_view digitos) {
  if (digitos.empty()) throw Fallo::TiposNoCoinciden();
  constexpr std::int64_t kMaximo = std::numeric_limits<std::int64_t>::max();
  std::int64_t centimos = 0;
  for (char c : digitos) {
    int cifra = c - '0';
    if (centimos > (kMaximo - cifra) / 10) throw Fallo::Desbordamiento();
    centimos = centimos * 10 + cifra;
  }
  return Importe::DeCentimos(negativo ? -centimos : centimos);
}

// The account number of an all-digit field of at most four columns.
std::int32_t NumeroCuenta(std::string_view digitos) {
  if (digitos.empty()) throw Fallo::TiposNoCoinciden();
  std::int32_t numero = 0;
  for (char c : digitos) numero = numero * 10 + (c - '0');
  return numero;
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
  std::string texto;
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
    if (!booAnalizarLineaSaldo(texto, lector.Cortada(), numero, saldo, strError)) continue;
    if (!strError.empty()) return false;
    saldos.Declarar(numero, saldo);
  }
  // A fault here (a derived level beyond the amount type, a store that
  // fails) fails the reading: a value left out would be a wrong amount.
  GuardarSaldos(saldos, maestro, tabla);
  completo = true;
  return true;
}

// Checks the identities of the model on the complete result and warns of
// those it breaks, or that they could not be read. Never fails the run: the
// result holds what the formulas give.
void ComprobarIdentidades(Modelo modelo, Idioma idioma, const ValoresPartidas& valores) {
  std::vector<Identidad> identidades;
  std::string error;
  if (!booLeerIdentidadesEscritura(modelo, identidades, error)) {
    Ignorando([&] {
      ui::MsgBox(Mensaje(mensajes::kPgcIdentidadesIlegibles) + "\n" + error, ui::Icono::Advertencia,
                 ui::Botones::Aceptar, "Zelveria");
    });
    return;
  }
  Ignorando([&] { AvisarIdentidades(Incumplidas(identidades, valores), idioma); });
}

// Writes the line of every row, in the order of the rows. False, with the
// reason, at the first formula that does not compile; no line is written for
// it. A fault stops the writing and travels on to the caller.
bool EscribirPartidas(const std::vector<PartidaModelo>& partidas, const std::string& tabla,
                      EscritorLineas& salida, ValoresPartidas& valores, std::string& strError) {
  ClsExpresion expresion;  // one for the whole run
  for (const PartidaModelo& fila : partidas) {
    const std::string partida = fila.partida.Texto();
    const std::string calculo = fila.calculo.Texto();
    expresion.strCadena(calculo);
    if (!expresion.booCompilada()) {
      strError = Mensaje(mensajes::kPgcSalidaFormulaNoValida) + kFinLinea +
                 Mensaje(mensajes::kPgcSalidaPartida) + partida + kFinLinea +
                 Mensaje(mensajes::kPgcSalidaFormula) + calculo;
      return false;
    }
    const Importe valor = expresion.curEvaluarExpresion(tabla);
    const std::int32_t numero = fila.partida.Entero32();
    salida.Escribir(strLineaResultado(numero, valor));
    valores[numero] = valor;
  }
  return true;
}

}  // namespace

void SaldosPorNivel::Declarar(std::int32_t p_lngCuenta, Importe p_curSaldo) {
  auto [it, nuevo] = declarados_.insert_or_assign(p_lngCuenta, p_curSaldo);
  if (nuevo) orden_.push_back(p_lngCuenta);
}

bool SaldosPorNivel::ConSubcuentas(std::int32_t p_lngCuenta) const {
  if (p_lngCuenta < 1 || p_lngCuenta > 999) return false;
  auto it = declarados_.lower_bound(p_lngCuenta * 10);
  return it != declarados_.end() && it->first <= p_lngCuenta * 10 + 9;
}

std::map<std::int32_t, Importe> SaldosPorNivel::Derivados() const {
  // Accounts have at most four digits, and a level's parent (n / 10) is a
  // smaller number than the level: going down from the largest number, each
  // level has received every line below it before it is added to its parent.
  // The sums are exact: only the sum of a whole level, not a part of it, must
  // fit the amount type.
  std::map<std::int32_t, Importe> derivados;
  if (declarados_.empty()) return derivados;
  const std::int32_t mayor = declarados_.rbegin()->first;
  if (mayor < 10) return derivados;  // only groups: nothing below them
  const std::size_t tope = static_cast<std::size_t>(std::min<std::int32_t>(mayor, 9999)) + 1;
  std::vector<__int128> suma(tope, 0);
  std::vector<bool> tiene(tope, false);
  for (const auto& [cuenta, saldo] : declarados_) {
    if (cuenta < 0 || static_cast<std::size_t>(cuenta) >= tope) continue;
    suma[static_cast<std::size_t>(cuenta)] = saldo.Diezmilesimas();
    tiene[static_cast<std::size_t>(cuenta)] = true;
  }
  for (std::size_t n = tope - 1; n >= 1; --n) {
    if (!tiene[n]) continue;
    const auto cuenta = static_cast<std::int32_t>(n);
    if (!declarados_.count(cuenta)) {
      // Every level below it has been added: the sum is whole.
      if (suma[n] > std::numeric_limits<std::int64_t>::max() ||
          suma[n] < std::numeric_limits<std::int64_t>::min()) {
        throw Fallo(Fallo::Desbordamiento().Numero(), MotivoNivelFueraRango(cuenta));
      }
      derivados[cuenta] = Importe::DeDiezmilesimas(static_cast<std::int64_t>(suma[n]));
    }
    if (n < 10) continue;
    const std::size_t padre = n / 10;
    if (declarados_.count(static_cast<std::int32_t>(padre))) continue;
    suma[padre] += suma[n];
    tiene[padre] = true;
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
  char texto[64];
  std::snprintf(texto, sizeof texto, "%s%04" PRId32 "%c%014" PRId64 "\r\n", kEtiquetaRegistro,
                p_lngPartida, p_curValor.EsNegativo() ? '-' : '+', centimos);
  return texto;
}

bool booAnalizarLineaSaldo(std::string& p_strLinea, bool p_booCortada, std::int32_t& p_lngCuenta,
                           Importe& p_curSaldo, std::string& p_strMotivo) {
  p_strMotivo.clear();
  // The reader has dropped the leading blanks; the trailing ones go here.
  p_strLinea.erase(p_strLinea.find_last_not_of(' ') + 1);
  PonerMayusculasAscii(p_strLinea);
  const std::string_view linea = p_strLinea;
  if (Campo(linea, 0, 5) != kEtiquetaRegistro) return false;
  const std::string_view cuenta = Campo(linea, 5, 4);
  const bool negativo = linea.size() > 9 && linea[9] == '-';
  const std::string_view importe = Campo(linea, 10);

  // Either reason names the account field, then the line (what is held of
  // it, and "..." for the rest).
  auto rechazar = [&](const ClaveMensaje& motivo) {
    p_strMotivo = Mensaje(motivo) + " " + std::string(cuenta) + kFinLinea +
                  Mensaje(mensajes::kPgcEntradaLinea) + " " + p_strLinea +
                  (p_booCortada ? "..." : "");
    return true;
  };
  if (!SoloDigitos(cuenta)) return rechazar(mensajes::kPgcEntradaCuentaMal);
  if (p_booCortada || !SoloDigitos(importe)) return rechazar(mensajes::kPgcEntradaImporteMal);
  try {
    p_curSaldo = SaldoDeCentimos(negativo, importe);
  } catch (const Fallo& fallo) {
    // More cents than the amount type holds: refused as the other faults of
    // a line are, naming its account and the line.
    if (fallo.Numero() != Fallo::Desbordamiento().Numero()) throw;
    return rechazar(mensajes::kPgcEntradaImporteFueraRango);
  }
  p_lngCuenta = NumeroCuenta(cuenta);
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
  ComprobarIdentidades(p_Ejecucion.modelo, p_Ejecucion.idioma, valores);
  return true;
}

}  // namespace tarvo
