/*
 * Reads a balance file into memory, answers lookups by account and loads the amounts into the
 * formula table. booLeerBalance keeps refused lines beside the good ones, each with its reason in
 * motivo, but indexes only the good ones in por_cuenta. A true result therefore means the file was
 * read, not that every line was accepted; PrimeraRechazada tells that.
 */
#include "mantenimiento/Balance.h"

#include "convert/Conversion.h"
#include "convert/FicheroLineas.h"
#include "core/Atrapar.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/clsMaestro.h"

namespace tarvo::util {

const LineaBalance* Balance::PrimeraRechazada() const {
  for (const LineaBalance& linea : lineas) {
    if (!linea.motivo.empty()) return &linea;
  }
  return nullptr;
}

// A repeated account yields its last accepted line: with positions 2 and 5 indexed, back() picks
// lineas[5]. The pointer goes stale once lineas changes.
const LineaBalance* Balance::LineaDe(std::int32_t p_lngCuenta) const {
  auto it = por_cuenta.find(p_lngCuenta);
  return it == por_cuenta.end() ? nullptr : &lineas[it->second.back()];
}

// An account without an accepted line gives a default Importe; LineaDe tells absence apart.
Importe Balance::Saldo(std::int32_t p_lngCuenta) const {
  const LineaBalance* linea = LineaDe(p_lngCuenta);
  return linea ? linea->saldo : Importe();
}

bool booLeerBalance(const std::string& p_strRuta, Balance& p_Balance, std::string& strError) {
  strError.clear();
  p_Balance = Balance();
  p_Balance.ruta = p_strRuta;
  std::unique_ptr<LectorLineas> lector;
  if (!Describiendo(strError, [&] { lector = std::make_unique<LectorLineas>(p_strRuta); })) {
    strError += "\r\n'" + p_strRuta + "'";
    return false;
  }
  const bool leido = Describiendo(strError, [&] {
    std::string texto;
    long numero = 0;
    // Every line, so that each is counted; the reader's rule says which are
    // balance lines.
    while (lector->SiguienteQueEmpieza("", texto, kLargoMaximoLineaSaldo)) {
      ++numero;
      LineaBalance linea;
      linea.numero = numero;
      bool saldo = false;
      // A field that does not convert refuses the line with the fault's
      // description, as it stops the conversion.
      if (!Describiendo(linea.motivo, [&] {
            saldo = booAnalizarLineaSaldo(texto, lector->Cortada(), linea.cuenta, linea.saldo,
                                          linea.motivo);
          })) {
        // The failure skipped the assignment, so without this the refused line would be dropped by
        // the continue below.
        saldo = true;
      }
      if (!saldo) continue;
      linea.texto = texto + (lector->Cortada() ? "..." : "");
      // The size before the push_back below is the index this line will get.
      if (linea.motivo.empty()) {
        p_Balance.por_cuenta[linea.cuenta].push_back(p_Balance.lineas.size());
      }
      p_Balance.lineas.push_back(std::move(linea));
    }
    lector->Cerrar();
  });
  return leido;
}

void LlenarTabla(const Balance& p_Balance, const clsMaestro& p_Maestro, ClsTablaPartidas& p_Tabla) {
  SaldosPorNivel saldos;
  bool completo = true;
  // Lines after the first refused one are ignored, while the balances declared before it are still
  // stored.
  for (const LineaBalance& linea : p_Balance.lineas) {
    if (!linea.motivo.empty()) {
      completo = false;
      break;
    }
    saldos.Declarar(linea.cuenta, linea.saldo);
  }
  auto guardar = [&](std::int32_t cuenta, Importe saldo) {
    p_Tabla.strValor(cuenta, p_Maestro.curNormalizarSigno(cuenta, saldo).Texto());
  };
  if (completo) {
    saldos.Recorrer(guardar);
  } else {
    saldos.RecorrerDeclarados(guardar);
  }
}

}  // namespace tarvo::util
