// The real program as a caller starts it, for the tests that run it: a
// fixture with a parameter file that is its own configuration file, real
// databases and balance files in the test's folder, and helpers to start the
// program, wait for it and read its answer (the exit status, FicheroObtenido,
// standard error).
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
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
  // in `error`.
  int Ejecutar() {
    const Resultado r = pruebas::Ejecutar({.programa = ProgramaConstruido("tarvo"),
                                           .argumentos = {parametros},
                                           .entorno = {{"TMPDIR", dir.ruta()}}});
    error = r.errores;
    return r.estado;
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

// Starts the program on a parameter file without waiting for it.
inline pid_t Lanzar(const std::string& parametros, const std::string& carpeta) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("TMPDIR", carpeta.c_str(), 1);
    int nulo = ::open((carpeta + "/salida_hijo").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
    ::dup2(nulo, 1);
    ::dup2(nulo, 2);
    const std::string programa = std::string(TARVO_TEST_BIN_DIR) + "/tarvo";
    ::execl(programa.c_str(), programa.c_str(), parametros.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

inline int Esperar(pid_t pid) {
  int estado = 0;
  if (::waitpid(pid, &estado, 0) != pid) return -1;
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

inline std::string ObtenidoDe(const std::string& parametros) {
  clsFicheroIni ini;
  ini.strFichero = parametros;
  ini.strSeccion = "PARAMETROS";
  return ini.strValor("FicheroObtenido");
}

}  // namespace tarvo::pruebas
