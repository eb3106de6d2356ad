// The account master loader over a master table the fuzzer fills: for the
// model's rows, the load succeeds exactly when every account is a number and
// none repeats, and then an account admits a sign exactly when its SIGNO,
// trimmed and upper-cased, is "S". Rows of other models are not loaded.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "BaseFuzz.h"
#include "core/Aplicacion.h"
#include "core/Texto.h"
#include "db/clsInterfazDAO.h"
#include "formula/CargarMaestroPGC.h"
#include "formula/clsMaestro.h"

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  static db::BaseDatosPtr base =
      fuzz::AbrirBase("maestro.db", "CREATE TABLE [MAESTRO PGC] (MODELO, PARTIDA, SIGNO);");
  fuzz::Guion().cajas.clear();
  base->Ejecutar("DELETE FROM [MAESTRO PGC]");
  std::string_view resto = fuzz::Texto(datos, n);
  // The expected master: account -> admits a sign; open when some account
  // of the model is a text (whose reading as a number is the storage's own).
  std::map<std::int32_t, bool> esperado;
  bool correcto = true;
  bool abierto = false;
  for (int filas = 0; !resto.empty() && filas < 32; ++filas) {
    const bool del_modelo = (static_cast<unsigned char>(resto[0]) & 1) == 0;
    resto.remove_prefix(1);
    fuzz::Valor partida = fuzz::TomarValor(resto);
    fuzz::Valor signo = fuzz::TomarValor(resto);
    base->Ejecutar("INSERT INTO [MAESTRO PGC] VALUES (" + std::string(del_modelo ? "200" : "201") +
                   "," + fuzz::Literal(partida) + "," + fuzz::Literal(signo) + ")");
    if (!del_modelo) continue;
    if (partida.nulo ||
        (partida.numero && (partida.entero < std::numeric_limits<std::int32_t>::min() ||
                            partida.entero > std::numeric_limits<std::int32_t>::max()))) {
      correcto = false;
    } else if (!partida.numero) {
      abierto = true;
    } else {
      const auto cuenta = static_cast<std::int32_t>(partida.entero);
      const bool admite = MayusculasAscii(Recortar(signo.texto)) == "S";
      if (!esperado.emplace(cuenta, admite).second) correcto = false;
    }
  }

  colAplicacion = std::make_shared<Coleccion>();
  auto bde = std::make_shared<clsInterfazDAO>();
  bde->dtbDataBase(base);
  Registrar(bde, claves::kBaseEscritura);
  clsMaestro maestro;
  const bool cargado = booCargarMaestroPGC(maestro, Modelo::Ordinario);
  if (!abierto) {
    fuzz::Comprobar(cargado == correcto, "carga salvo cuentas no numericas o repetidas");
    if (cargado) {
      fuzz::Comprobar(maestro.colPartidas().Count() == static_cast<long>(esperado.size()),
                      "tantas cuentas como filas del modelo");
    }
  }
  if (cargado) {
    for (const auto& [cuenta, admite] : esperado) {
      fuzz::Comprobar(maestro.booAdmiteSigno(cuenta) == admite, "cada cuenta con su signo");
    }
  }
  // The registry goes without closing the database the next input reuses.
  bde->dtbDataBase(nullptr);
  LiberarAplicacion();
  return 0;
}
