// What a power cut at any moment of a conversion leaves depends only on the
// order in which its writes reach the disk. These tests record, through the
// file system seam, every operation of whole conversions of the shipped
// example in the three layouts a caller uses, and check that order against
// the rules that keep each of the caller's files whole.
#include <fcntl.h>
#include <linux/falloc.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/FicheroAtomico.h"
#include "core/Aplicacion.h"
#include "shell/Arranque.h"
#include "testing/Programa.h"
#include "testing/Pruebas.h"
#include "testing/SistemaDePrueba.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using pruebas::DirectorioTemporal;
using pruebas::EscribirFichero;
using pruebas::LeerFichero;
using pruebas::Operacion;

const std::string kBin = TARVO_TEST_BIN_DIR;
const std::string kEjemplo = TARVO_TEST_SRC_DIR "/examples/balance_ejemplo.txt";

// The rules a record breaks, one line each (none: it keeps them all):
// - a file renamed into place was synced after its last change;
// - the result's folder was synced after its rename and before the
//   publication of its path (the rename onto the parameter file, or the
//   first write into it in place, that follows the result's rename);
// - a publication by rename has its folder synced after it;
// - a file written in place never changes its length (cut short, or grown
//   by a reservation) while text written into it is not yet synced, and is
//   synced after its last change before it is closed.
std::vector<std::string> Infracciones(const std::vector<Operacion>& ops,
                                      const std::string& parametros, const std::string& resultado) {
  std::vector<std::string> fallos;
  std::set<std::string> sin_sincronizar;                         // changed since their last sync
  std::map<std::string, long long> sin_sincronizar_en_su_sitio;  // in place: since which step
  bool resultado_renombrado = false;
  bool carpeta_del_resultado = false;
  bool publicado = false;
  bool publicado_por_nombre = false;
  bool carpeta_publicada = false;
  const std::string carpeta_resultado = DirectorioDe(resultado);
  auto publicar = [&](std::size_t paso, bool por_nombre) {
    if (publicado || !resultado_renombrado) return;
    publicado = true;
    publicado_por_nombre = por_nombre;
    if (!carpeta_del_resultado) {
      fallos.push_back("paso " + std::to_string(paso) + ": FicheroObtenido publicado sin " +
                       "sincronizar antes la carpeta del resultado " + carpeta_resultado);
    }
  };
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const Operacion& o = ops[i];
    if (o.error != 0) continue;
    const bool en_su_sitio = o.ruta == parametros;
    if (o.nombre == "crear" || o.nombre == "escribir" || o.nombre == "truncar" ||
        o.nombre == "reservar") {
      sin_sincronizar.insert(o.ruta);
    }
    if (en_su_sitio && o.nombre == "escribir") {
      publicar(i, false);
      sin_sincronizar_en_su_sitio.emplace(o.ruta, static_cast<long long>(i));
    }
    if (en_su_sitio && o.nombre == "truncar" && o.largo != o.tamano &&
        sin_sincronizar_en_su_sitio.count(o.ruta) != 0) {
      fallos.push_back("paso " + std::to_string(i) + ": " + o.ruta + " cortado a " +
                       std::to_string(o.largo) + " bytes antes de sincronizar su texto");
    }
    if (en_su_sitio && o.nombre == "reservar" && (o.modo & FALLOC_FL_KEEP_SIZE) == 0 &&
        o.desde + o.largo > o.tamano) {
      fallos.push_back("paso " + std::to_string(i) + ": " + o.ruta +
                       " alargado antes de escribir su texto");
    }
    if (en_su_sitio && o.nombre == "truncar") sin_sincronizar_en_su_sitio.emplace(o.ruta, i);
    if (o.nombre == "sync") {
      sin_sincronizar.erase(o.ruta);
      sin_sincronizar_en_su_sitio.erase(o.ruta);
    }
    if (o.nombre == "cerrar" && sin_sincronizar_en_su_sitio.count(o.ruta) != 0) {
      fallos.push_back("paso " + std::to_string(i) + ": " + o.ruta +
                       " cerrado sin sincronizar lo escrito en su sitio");
      sin_sincronizar_en_su_sitio.erase(o.ruta);
    }
    if (o.nombre == "renombrar") {
      if (sin_sincronizar.count(o.ruta) != 0) {
        fallos.push_back("paso " + std::to_string(i) + ": " + o.ruta + " renombrado como " +
                         o.destino + " sin sincronizar");
      }
      sin_sincronizar.erase(o.ruta);
      if (o.destino == resultado) resultado_renombrado = true;
      if (o.destino == parametros) publicar(i, true);
    }
    if (o.nombre == "sync-carpeta") {
      if (resultado_renombrado && o.ruta == carpeta_resultado) carpeta_del_resultado = true;
      if (publicado && o.ruta == DirectorioDe(parametros)) carpeta_publicada = true;
    }
  }
  if (!publicado) fallos.push_back("FicheroObtenido no se ha publicado tras el resultado");
  if (publicado_por_nombre && !carpeta_publicada) {
    fallos.push_back("la carpeta de " + parametros + " no se ha sincronizado tras publicar");
  }
  return fallos;
}

// TMPDIR set for the object's life.
class TemporalesEn {
 public:
  explicit TemporalesEn(const std::string& carpeta) {
    if (const char* antes = std::getenv("TMPDIR")) anterior_ = antes;
    ::setenv("TMPDIR", carpeta.c_str(), 1);
  }
  ~TemporalesEn() {
    if (anterior_) {
      ::setenv("TMPDIR", anterior_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  TemporalesEn(const TemporalesEn&) = delete;
  TemporalesEn& operator=(const TemporalesEn&) = delete;

 private:
  std::optional<std::string> anterior_;
};

// The program's folder holds copies of the delivered databases and a
// TARVO.INI that keeps every backup; the caller's files are in folders of
// their own.
class CorteDeLuz : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(kBin + "/TARVO_LECTURA.db", programa / "TARVO_LECTURA.db");
    fs::copy_file(kBin + "/TARVO_ESCRITURA.db", programa / "TARVO_ESCRITURA.db");
    EscribirFichero(programa / "TARVO.INI",
                    "[CONFIGURACION]\r\nCONFIGURACION=($APP.PATH)/TARVO_LECTURA.db\r\n"
                    "BASEDATOS=($APP.PATH)/TARVO_ESCRITURA.db\r\nFicheroParamBAK=" +
                        (dir / "bak/PARAMETROS.BAK") +
                        "\r\nFicheroEntradaBAK=" + (dir / "bak/ENTRADA.BAK") +
                        "\r\nFicheroSalidaBAK=" + (dir / "bak/SALIDA.BAK") + "\r\n");
    for (const char* carpeta : {"bak", "datos", "cerrada", "tmp"}) {
      fs::create_directory(dir / carpeta);
    }
    FijarDirectorioPrograma(programa.ruta());
    FijarIdiomaAplicacion(std::nullopt);
  }

  void Parametros(const std::string& ruta, const std::string& salida) {
    EscribirFichero(ruta,
                    "[PARAMETROS]\r\nIDIOMA=C\r\nMODELO=200\r\nACCION=CONVERTIR\r\n"
                    "FicheroEntrada=" +
                        kEjemplo + "\r\nFicheroSalida=" + salida +
                        "\r\nFicheroObtenido=/resultado/de/una/ejecucion/anterior.txt\r\n");
  }

  std::string Obtenido(const std::string& parametros) {
    const std::string texto = LeerFichero(parametros);
    const std::string clave = "FicheroObtenido=";
    const auto desde = texto.find(clave);
    if (desde == std::string::npos) return "<ninguno>";
    const auto hasta = texto.find("\r\n", desde);
    return texto.substr(desde + clave.size(), hasta - desde - clave.size());
  }

  DirectorioTemporal programa;
  DirectorioTemporal dir;  // the caller's
  pruebas::GuionInstalado ui;
};

TEST_F(CorteDeLuz, EveryLayoutWritesInAnOrderThatLeavesTheCallersFilesWhole) {
  struct Caso {
    const char* nombre;
    std::string parametros;
    std::string salida;  // FicheroSalida; "" for a result in TMPDIR
    bool en_su_sitio;    // no temporary file can be made beside the parameter file
  };
  const Caso casos[] = {
      {"result beside the parameter file", dir / "datos/p.ini", dir / "datos/resultado.txt", false},
      {"result in TMPDIR", dir / "datos/p.ini", "", false},
      {"parameter file rewritten in place", dir / "cerrada/p.ini", dir / "datos/resultado.txt",
       true},
  };
  TemporalesEn temporales(dir / "tmp");
  struct Reabrir {
    std::string carpeta;
    ~Reabrir() { fs::permissions(carpeta, fs::perms::owner_all); }
  } reabrir{dir / "cerrada"};
  for (const Caso& caso : casos) {
    Parametros(caso.parametros, caso.salida);
    // Closed to the runner's writes for real too, where permissions stop the
    // runner (not root); the seam stops root as well.
    if (caso.en_su_sitio) {
      fs::permissions(DirectorioDe(caso.parametros), fs::perms::owner_read | fs::perms::owner_exec);
    }
    for (const char* vez : {"fresh", "rerun"}) {
      SCOPED_TRACE(std::string(caso.nombre) + ", " + vez);
      pruebas::SistemaDePrueba sistema;
      if (caso.en_su_sitio) sistema.SinTemporales(DirectorioDe(caso.parametros));
      ASSERT_TRUE(Main(caso.parametros))
          << (ui.guion.cajas.empty() ? "" : ui.guion.cajas.back().texto);
      const std::string resultado = Obtenido(caso.parametros);
      if (!caso.salida.empty()) {
        EXPECT_EQ(resultado, caso.salida);
      }
      EXPECT_EQ(DirectorioDe(resultado), caso.salida.empty() ? dir / "tmp" : dir / "datos");
      EXPECT_NE(LeerFichero(resultado), "");
      for (const std::string& linea :
           Infracciones(sistema.operaciones, caso.parametros, resultado)) {
        ADD_FAILURE() << linea;
      }
      // Every file the run keeps was written, so that no rule held for want
      // of its case.
      std::set<std::string> renombrados;
      for (const Operacion& o : sistema.operaciones) {
        if (o.nombre == "renombrar" && o.error == 0) renombrados.insert(o.destino);
      }
      std::set<std::string> esperados = {resultado, dir / "bak/PARAMETROS.BAK",
                                         dir / "bak/ENTRADA.BAK", dir / "bak/SALIDA.BAK"};
      if (!caso.en_su_sitio) esperados.insert(caso.parametros);
      EXPECT_EQ(renombrados, esperados);
      // No padding is left in the parameter file, nor a temporary file
      // anywhere.
      EXPECT_EQ(LeerFichero(caso.parametros).find("  \r\n"), std::string::npos);
      EXPECT_EQ(LeerFichero(caso.parametros).find('\0'), std::string::npos);
      for (const char* carpeta : {"datos", "cerrada", "bak"}) {
        for (const auto& e : fs::directory_iterator(dir / carpeta)) {
          EXPECT_EQ(e.path().filename().string().find(".tarvo."), std::string::npos) << e.path();
        }
      }
    }
  }
}

// With the parameter file rewritten in place, a step of the publication
// that fails (its write, its sync, its close) fails the run, puts the
// previous result back and leaves FicheroObtenido empty, as the clear left
// it; a clear that fails (its cut) stops the run with the file as it was.
// Never any padding or NUL byte.
TEST_F(CorteDeLuz, AFailedRewriteInPlaceLeavesFicheroObtenidoEmptyOrTheFileAsItWas) {
  const std::string p = dir / "cerrada/p.ini";
  const std::string resultado = dir / "datos/resultado.txt";
  struct Caso {
    const char* paso;
    int vez;  // of that operation on the parameter file: the clear makes the first ones
    bool al_vaciar;
  } casos[] = {
      {"escribir", 2, false},
      {"sync", 3, false},
      {"cerrar", 2, false},
      {"truncar", 1, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.paso) + " " + std::to_string(c.vez));
    Parametros(p, resultado);
    const std::string antes = LeerFichero(p);
    EscribirFichero(resultado, "anterior\r\n");
    {
      pruebas::SistemaDePrueba sistema;
      sistema.SinTemporales(DirectorioDe(p));
      sistema.Fallar(c.paso, EIO, c.vez, p);
      EXPECT_FALSE(Main(p));
    }
    if (c.al_vaciar) {
      EXPECT_EQ(LeerFichero(p), antes);
    } else {
      EXPECT_EQ(Obtenido(p), "");
    }
    EXPECT_EQ(LeerFichero(resultado), "anterior\r\n");
    EXPECT_EQ(LeerFichero(p).find('\0'), std::string::npos);
    EXPECT_EQ(LeerFichero(p).find("  "), std::string::npos);
  }
}

}  // namespace
}  // namespace tarvo
