#include "maintenance/Balance.h"

#include "convert/Conversion.h"
#include "convert/FicheroLineas.h"
#include "core/Atrapar.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/clsMaestro.h"

namespace tarvo::util {

const LineaBalance* Balance::PrimeraRechazada() const {
  return rechazadas.empty() ? nullptr : &rechazadas.front();
}

const LineaBalance* Balance::LineaDe(std::int32_t p_lngCuenta) const {
  auto it = cuentas.find(p_lngCuenta);
  return it == cuentas.end() ? nullptr : &it->second.ultima;
}

Importe Balance::Saldo(std::int32_t p_lngCuenta) const {
  const LineaBalance* linea = LineaDe(p_lngCuenta);
  return linea ? linea->saldo : Importe();
}

namespace {

void Guardar(Balance& balance, LineaBalance&& linea) {
  ++balance.lineas;
  if (!linea.motivo.empty()) {
    if (balance.total_rechazadas++ == 0) balance.antes_del_rechazo = balance.saldos;
    if (balance.rechazadas.size() < kLineasGuardadas)
      balance.rechazadas.push_back(std::move(linea));
    return;
  }
  balance.saldos.Declarar(linea.cuenta, linea.saldo);
  CuentaBalance& cuenta = balance.cuentas[linea.cuenta];
  if (cuenta.lineas++ > 0) {
    const Importe primero =
        cuenta.primeras.empty() ? cuenta.ultima.saldo : cuenta.primeras.front().saldo;
    cuenta.distintas = cuenta.distintas || linea.saldo != primero;
    if (cuenta.primeras.size() + 1 < kLineasPorCuenta) {
      cuenta.primeras.push_back(std::move(cuenta.ultima));
    }
  }
  cuenta.ultima = std::move(linea);
}

}  // namespace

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
        saldo = true;
      }
      if (!saldo) continue;
      linea.texto = texto + (lector->Cortada() ? "..." : "");
      Guardar(p_Balance, std::move(linea));
    }
    lector->Cerrar();
  });
  // A level the file does not state whose sum is beyond the amount type
  // stops the conversion once the file is read, naming the level: it is
  // refused as a line is, without a line of its own (number 0).
  if (leido && p_Balance.total_rechazadas == 0) {
    LineaBalance nivel;
    if (!Describiendo(nivel.motivo, [&] { p_Balance.saldos.Derivados(); })) {
      Guardar(p_Balance, std::move(nivel));
      --p_Balance.lineas;  // no line of the file
    }
  }
  return leido;
}

void LlenarTabla(const Balance& p_Balance, const clsMaestro& p_Maestro, ClsTablaPartidas& p_Tabla) {
  if (p_Balance.total_rechazadas == 0) {
    GuardarSaldos(p_Balance.saldos, p_Maestro, p_Tabla);
  } else {
    p_Balance.antes_del_rechazo.RecorrerDeclarados([&](std::int32_t cuenta, Importe saldo) {
      p_Tabla.strValor(cuenta, p_Maestro.curNormalizarSigno(cuenta, saldo).Texto());
    });
  }
}

}  // namespace tarvo::util
