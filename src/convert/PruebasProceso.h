// The real program as a caller starts it, for the tests that run it: a
// fixture with a parameter file that is its own configuration file, real
// databases and balance files in the test's folder, and helpers to run the
// program or start it without waiting, and to read its answer (the exit
// status, FicheroObtenido, standard error).
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "config/clsFicheroIni.h"
#include "testing/Programa.h"
#include "testing/Pruebas.h"
#include "testing/PruebasBase.h"

namespace tarvo::pruebas {

// Box texts use CR LF between lines; the console writes plain line breaks.
inline std::string ComoEnConsola(std::string texto) {
  std::string s;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') continue;
    s.push_back(texto[i] == '\r' ? '\n' : texto[i]);
  }
  return s;
}

// The warning box of a failed conversion, as the console writes it.
inline std::string Caja(const char* codigo_main, const std::string& razon) {
  return "[Zelveria]\n" + TextoDe(codigo_main, "MAIN") + "\n" + ComoEnConsola(razon) + "\n";
}

class Proceso : public testing::Test {
 public:
  Proceso() {
    std::filesystem::create_directory(dir / "bak");
    EXPECT_EQ(pruebas::CrearBaseSqlite(dir / "lectura.db", pruebas::SqlLectura()), "");
    BaseEscritura({{200, 10, "4300"}, {200, 20, "129+4750"}, {201, 10, "1V"}},
                  {{200, 129, "S"}, {200, 4750, "N"}});
  }

  void BaseEscritura(const std::vector<Partida>& partidas, const std::vector<Cuenta>& cuentas) {
    std::filesystem::remove(dir / "escritura.db");
    ASSERT_EQ(
        pruebas::CrearBaseSqlite(dir / "escritura.db", pruebas::SqlEscritura(partidas, cuentas)),
        "");
  }

  // The parameter file, with its own configuration section; FicheroObtenido
  // holds a stale value that a run must clear.
  void Parametros(const std::string& entrada, const std::string& salida,
                  const std::string& lectura = "", const std::string& escritura = "") {
    EscribirFichero(
        parametros,
        "[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=C\r\nMODELO=200\r\nFicheroEntrada=" + entrada +
            "\r\nFicheroSalida=" + salida +
            "\r\nFicheroObtenido=/resultado/de/otra/ejecucion.txt\r\n"
            "[CONFIGURACION]\r\nCOPYRIGHT=Zelveria\r\nCONFIGURACION=" +
            (lectura.empty() ? dir / "lectura.db" : lectura) +
            "\r\nBASEDATOS=" + (escritura.empty() ? dir / "escritura.db" : escritura) +
            "\r\nFicheroParamBAK=" + (dir / "bak/parametros.bak") +
            "\r\nFicheroEntradaBAK=" + (dir / "bak/entrada.bak") +
            "\r\nFicheroSalidaBAK=" + (dir / "bak/salida.bak") + "\r\n");
  }

  // Runs the program without a display; the exit status, and standard error
  // in `error`. With `limite_fichero`, no file it writes may grow past that
  // many bytes (a disk that fills up at a chosen size), with SIGXFSZ at its
  // default as a shell leaves it: the program itself must keep the signal
  // from ending the run.
  int Ejecutar(std::optional<std::uint64_t> limite_fichero = std::nullopt) {
    Orden orden = OrdenDe(parametros);
    orden.limite_fichero = limite_fichero;
    orden.senal_del_limite = true;
    const Resultado r = pruebas::Ejecutar(orden);
    error = r.errores;
    return r.estado;
  }

  // Starts the program on the parameter file `ini` without waiting for it.
  ProgramaEnCurso Lanzar(const std::string& ini) { return pruebas::Lanzar(OrdenDe(ini)); }

  Orden OrdenDe(const std::string& ini) {
    return {.programa = ProgramaConstruido("tarvo"),
            .argumentos = {ini},
            .entorno = {{"TMPDIR", dir.ruta()}}};
  }

  std::string Obtenido() {
    clsFicheroIni ini;
    ini.strFichero = parametros;
    ini.strSeccion = "PARAMETROS";
    return ini.strValor("FicheroObtenido");
  }

  pruebas::GuionInstalado ui;
  DirectorioTemporal dir;
  std::string parametros = dir / "parametros.ini";
  std::string error;
};

// Every failure: exit status 1, FicheroObtenido cleared, the box on standard
// error, and a result file written by nobody.
inline void EsperarFallo(const char* contexto, int estado, const std::string& obtenido,
                         const std::string& error, const std::string& caja) {
  SCOPED_TRACE(contexto);
  EXPECT_EQ(estado, 1);
  EXPECT_EQ(obtenido, "");
  EXPECT_EQ(error, caja);
}

// The files a running program has open, and its state as /proc gives it
// ('R' running, 'S' asleep, 'T' stopped, 'Z' ended; 'X' when it is gone).
inline std::vector<std::filesystem::path> FicherosAbiertos(pid_t pid) {
  namespace fs = std::filesystem;
  std::vector<fs::path> abiertos;
  std::error_code e;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", e)) {
    fs::path destino = fs::read_symlink(fd.path(), e);
    if (!e) abiertos.push_back(std::move(destino));
  }
  return abiertos;
}

inline char EstadoDe(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string linea;
  std::getline(stat, linea);
  const std::size_t fin = linea.rfind(") ");
  return fin == std::string::npos || fin + 2 >= linea.size() ? 'X' : linea[fin + 2];
}

// Waits until the running program is asleep (when `dormido`) with every one
// of `ficheros` open: the sign, seen from outside, that it has come to a
// given step. False when it ends first or a minute goes by.
inline bool EsperarQueTengaAbiertos(const ProgramaEnCurso& p,
                                    const std::vector<std::string>& ficheros,
                                    bool dormido = false) {
  namespace fs = std::filesystem;
  std::vector<fs::path> buscados;
  for (const auto& f : ficheros) buscados.push_back(fs::canonical(f));
  const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < limite) {
    const char estado = EstadoDe(p.Pid());
    if (estado == 'X' || estado == 'Z') return false;
    if (!dormido || estado == 'S') {
      const std::vector<fs::path> abiertos = FicherosAbiertos(p.Pid());
      bool todos = true;
      for (const auto& b : buscados) {
        todos = todos && std::find(abiertos.begin(), abiertos.end(), b) != abiertos.end();
      }
      if (todos) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Waits until the running program has the database `base` open and is
// asleep: it is waiting for another program's lock on it (SQLite's busy
// wait).
inline bool EsperarQueAguardeLaBase(const ProgramaEnCurso& p, const std::string& base) {
  return EsperarQueTengaAbiertos(p, {base}, true);
}

inline std::string ObtenidoDe(const std::string& parametros) {
  clsFicheroIni ini;
  ini.strFichero = parametros;
  ini.strSeccion = "PARAMETROS";
  return ini.strValor("FicheroObtenido");
}

}  // namespace tarvo::pruebas
