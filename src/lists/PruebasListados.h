// Shared pieces of the tests of the check, the sign list and the printed
// list: a registry as the start-up leaves it for a configuration run (the
// parameter file with its ACCION, stand-in messages, an empty value table and
// a write database with the items and accounts a test gives), with Spanish
// regional settings. Header-only; tests include it, the program never does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/clsFicheroIni.h"
#include "core/Aplicacion.h"
#include "db/clsInterfazDAO.h"
#include "formula/ClsTablaPartidas.h"
#include "formula/Regional.h"
#include "messages/clsGesMSG.h"
#include "testing/Pruebas.h"
#include "testing/PruebasBase.h"
#include "testing/PruebasMensajes.h"

namespace tarvo::pruebas {

inline constexpr TextoMensaje kMensajesListados[] = {
    {"F_PGC", "2", "Descripción"},
    {"F_PGC", "3", "Partida"},
    {"F_PGC", "4", "Fórmula"},
    {"F_PGC", "10", "Relación entre partidas"},
    {"F_PGC", "16", "Fórmula no válida"},
    {"F_PGC", "17", "Hay fórmulas no válidas"},
    {"F_PGC", "18", "Todas las fórmulas son válidas"},
    {"F_PGC", "27", "Cuentas que admiten signo:"},
    {"F_PGC", "28", "Ninguna cuenta admite signo"},
    {"GLOBAL", "4", "La fórmula no está compilada"},
    {"OPERANDO", "2", "Operando sin definir"},
    {"OPERANDO", "3", "El operando no comienza por un signo"},
    {"OPERANDO", "4", "El número de partida debe estar entre 0 y 9999"},
    {"OPERANDO", "5", "División por cero"},
};

struct PartidaPrueba {
  int modelo;
  int partida;
  std::string descripcion;
  std::string calculo;
};

inline std::string Literal(const std::string& texto) {
  std::string s = "'";
  for (char c : texto) {
    if (c == '\'') s.push_back('\'');
    s.push_back(c);
  }
  return s + "'";
}

class RegistroListados : public testing::Test {
 protected:
  RegistroListados() : anteriores_(FijarSeparadoresRegionales(kSeparadoresEspanoles)) {
    colAplicacion = std::make_shared<Coleccion>();
    parametros = std::make_shared<clsFicheroIni>();
    parametros->strFichero = dir / "parametros.ini";
    parametros->strSeccion = "PARAMETROS";
    Accion("CONFIGURAR");
    tarvo::Registrar(parametros, claves::kParametros);
    auto mensajes = std::make_shared<clsGesMSG>();
    CargarTextos(*mensajes, kMensajesListados);
    tarvo::Registrar(mensajes, claves::kMensajes);
    pgc = std::make_shared<ClsTablaPartidas>();
    pgc->strNombre = claves::kTablaValores;
    tarvo::Registrar(pgc, claves::kTablaValores);
  }
  ~RegistroListados() override {
    LiberarAplicacion();
    FijarSeparadoresRegionales(anteriores_);
  }

  void Accion(const std::string& accion) {
    EscribirFichero(parametros->strFichero, "[PARAMETROS]\r\nACCION=" + accion + "\r\n");
  }

  // Registers "BDE" (replacing one registered before) on a new write database (the delivered
  // schema) with these items and these accounts of the sign master.
  void Base(const std::vector<PartidaPrueba>& partidas,
            const std::vector<std::pair<int, int>>& cuentas = {}) {
    std::string sql = LeerFichero(std::string(TARVO_TEST_SRC_DIR) + "/data/bde/00_esquema.sql");
    sql += "BEGIN;\n";
    for (const auto& p : partidas) {
      sql += "INSERT INTO CORRESPONDENCIA (MODELO, PARTIDA, DES_CAS, DES_EUS, CALCULO) VALUES (" +
             std::to_string(p.modelo) + ", " + std::to_string(p.partida) + ", " +
             Literal(p.descripcion) + ", " + Literal("eus " + p.descripcion) + ", " +
             Literal(p.calculo) + ");\n";
    }
    for (const auto& [modelo, cuenta] : cuentas) {
      sql += "INSERT INTO [MAESTRO PGC] (MODELO, PARTIDA, SIGNO) VALUES (" +
             std::to_string(modelo) + ", " + std::to_string(cuenta) + ", 'S');\n";
    }
    sql += "COMMIT;\n";
    const std::string ruta = dir / ("escritura" + std::to_string(++bases_) + ".db");
    ASSERT_EQ(EjecutarSql(ruta, sql), "");
    auto bde = std::make_shared<clsInterfazDAO>();
    ASSERT_TRUE(bde->booConectar(ruta, false, false));
    if (colAplicacion->Existe(claves::kBaseEscritura))
      colAplicacion->Remove(claves::kBaseEscritura);
    tarvo::Registrar(bde, claves::kBaseEscritura);
  }

  GuionInstalado ui;
  DirectorioTemporal dir;
  std::shared_ptr<clsFicheroIni> parametros;
  std::shared_ptr<ClsTablaPartidas> pgc;

 private:
  Separadores anteriores_;
  int bases_ = 0;
};

}  // namespace tarvo::pruebas
