// The delivered correspondences of models 200 and 201, checked with the
// program's own engine against two tables kept beside this file: the statement
// lines each item implements (lineas_pgc.txt) and the accounts of the PGC with
// their nature (cuentas_pgc.txt), written from the plan and not from the
// formulas. Every formula compiles; every account of the plan, alone on the
// balance at each side its nature allows, reaches exactly one line of each
// statement, by its amount and with its sign; the master holds exactly the
// either-side accounts the formulas read; generated trial balances (groups 8
// and 9 open, banks and reserves on either side) and the shipped examples
// balance, add up line by line, read the same in both models and the same once
// groups 8 and 9 are closed; four balances an accountant knows give the
// amounts expected; and a bad row fails the build of the database.
//
// Balances are loaded as the balance reader does: sign normalised by the
// master loaded from the built database, stored in "PGC" as amount texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/LeerEjecucion.h"
#include "config/clsFicheroIni.h"
#include "convert/Conversion.h"
#include "convert/Identidades.h"
#include "db/clsInterfazDAO.h"
#include "formula/CargarMaestroPGC.h"
#include "formula/ClsExpresion.h"
#include "formula/PruebasFormula.h"
#include "formula/clsMaestro.h"
#include "programs/tarvo_crear_base/ConstructorBase.h"
#include "testing/Pruebas.h"
#include "testing/PruebasEjecucion.h"

namespace tarvo {
namespace {

using pruebas::DirectorioTemporal;

const std::string kFuentes = TARVO_TEST_SRC_DIR;
const std::string kBaseEntregada = std::string(TARVO_TEST_BIN_DIR) + "/TARVO_ESCRITURA.db";
constexpr int kModelos[] = {200, 201};

// Balances by account (cents, debit minus credit): of the leaf accounts only,
// or of every level (group, subgroup, account, subaccount) as a balance file
// gives them.
using Saldos = std::map<std::string, std::int64_t>;

bool EmpiezaPor(const std::string& texto, const std::string& prefijo) {
  return texto.compare(0, prefijo.size(), prefijo) == 0;
}

// ---------------------------------------------------------------------------
// The reference: cuentas_pgc.txt and lineas_pgc.txt.

struct Cuenta {
  char naturaleza = '?';  // 'D', 'H' or 'S'
  std::string cierre;     // groups 8 and 9: the account they are closed into
};

struct Termino {
  std::string cuenta;
  char lado = ' ';                     // ' ' whole, 'D'/'C' one side by subaccount, 'R' the rest,
                                       // 'P'/'N' one side of the account itself
  std::vector<std::string> excluidas;  // accounts below `cuenta` left out ("!")
};

struct Linea {
  char tipo = '0';                // 'D', 'H', '=' (a sum of items) or '0' (0V)
  std::vector<Termino> terminos;  // for 'D' and 'H'
  std::vector<int> partidas;      // for '='
};

struct Referencia {
  std::map<std::string, Cuenta> cuentas;        // the plan's accounts, "1" to "9999"
  std::map<int, std::map<int, Linea>> modelos;  // model -> item -> line

  // The entry of the longest prefix of `cuenta` that the table lists.
  const Cuenta& De(const std::string& cuenta) const {
    for (std::size_t n = cuenta.size(); n > 0; --n) {
      auto it = cuentas.find(cuenta.substr(0, n));
      if (it != cuentas.end()) return it->second;
    }
    static const Cuenta ninguna;
    return ninguna;
  }
  char Naturaleza(const std::string& cuenta) const { return De(cuenta).naturaleza; }

  // The accounts of the table with no account below them, and for each of
  // them with three digits a subaccount the plan does not define (5729 of
  // 572), which must behave as its account does.
  std::vector<std::string> Hojas(bool con_subcuentas) const {
    std::vector<std::string> hojas;
    for (auto it = cuentas.begin(); it != cuentas.end(); ++it) {
      auto siguiente = std::next(it);
      if (siguiente != cuentas.end() && EmpiezaPor(siguiente->first, it->first)) continue;
      hojas.push_back(it->first);
      if (con_subcuentas && it->first.size() == 3) hojas.push_back(it->first + "9");
    }
    return hojas;
  }

  // What a line with accounts is worth when only `hoja`, a leaf, has a
  // balance `saldo` (and every level above it the same).
  static std::int64_t Esperado(const Linea& linea, const std::string& hoja, std::int64_t saldo) {
    const std::int64_t signo = linea.tipo == 'D' ? 1 : -1;
    std::int64_t suma = 0;
    for (const Termino& t : linea.terminos) {
      bool toma = false;
      if (t.lado == ' ') {
        toma = EmpiezaPor(hoja, t.cuenta) &&
               std::none_of(t.excluidas.begin(), t.excluidas.end(),
                            [&](const std::string& e) { return EmpiezaPor(hoja, e); });
      } else if (t.lado == 'P' || t.lado == 'N') {
        toma = EmpiezaPor(hoja, t.cuenta) && (t.lado == 'P' ? saldo > 0 : saldo < 0);
      } else if (t.lado == 'R') {
        // What the account holds beyond the subaccounts the balance gives:
        // nothing, for a balance of one account (which, given without
        // subaccounts, is read by its side).
        toma = false;
      } else {
        // By side: a subaccount, or the account itself when it is given
        // without subaccounts (its own leaf).
        const bool por_subcuenta =
            hoja == t.cuenta || (hoja.size() > t.cuenta.size() && EmpiezaPor(hoja, t.cuenta));
        toma = por_subcuenta && (t.lado == 'D' ? saldo > 0 : saldo < 0);
      }
      if (toma) suma += signo * saldo;
    }
    return suma;
  }
};

Termino LeerTermino(const std::string& texto) {
  Termino t;
  std::size_t fin = texto.find('!');
  std::string base = texto.substr(0, fin);
  if (!base.empty() && std::isalpha(static_cast<unsigned char>(base.back()))) {
    t.lado = base.back();
    base.pop_back();
  }
  t.cuenta = base;
  while (fin != std::string::npos) {
    const std::size_t otra = texto.find('!', fin + 1);
    t.excluidas.push_back(texto.substr(fin + 1, otra - fin - 1));
    fin = otra;
  }
  return t;
}

Referencia LeerReferencia() {
  Referencia ref;
  std::ifstream plan(kFuentes + "/data/cuentas_pgc.txt");
  for (std::string texto; std::getline(plan, texto);) {
    if (texto.empty() || texto[0] == '#') continue;
    std::istringstream campos(texto);
    std::string numero, naturaleza, cierre;
    campos >> numero >> naturaleza >> cierre;
    Cuenta& c = ref.cuentas[numero];
    c.naturaleza = naturaleza.at(0);
    if (!cierre.empty() && cierre[0] == '>') c.cierre = cierre.substr(1);
  }
  std::ifstream lineas(kFuentes + "/data/tests/lineas_pgc.txt");
  int modelo = 0;
  for (std::string texto; std::getline(lineas, texto);) {
    texto = texto.substr(0, texto.find('#'));
    std::istringstream campos(texto);
    std::string primero, tipo;
    if (!(campos >> primero)) continue;
    if (primero.front() == '[') {
      modelo = std::stoi(primero.substr(1));
      continue;
    }
    campos >> tipo;
    Linea linea;
    linea.tipo = tipo.at(0);
    for (std::string c; campos >> c;) {
      if (linea.tipo == '=')
        linea.partidas.push_back(std::stoi(c));
      else
        linea.terminos.push_back(LeerTermino(c));
    }
    ref.modelos[modelo][std::stoi(primero)] = linea;
  }
  return ref;
}

// Balances of leaf accounts with every level above them: each group,
// subgroup and account the sum of those below it.
std::map<std::int32_t, std::int64_t> ConNiveles(const Saldos& hojas) {
  std::map<std::int32_t, std::int64_t> niveles;
  for (const auto& [cuenta, saldo] : hojas) {
    for (std::size_t n = 1; n <= cuenta.size(); ++n)
      niveles[std::stoi(cuenta.substr(0, n))] += saldo;
  }
  return niveles;
}

// True when no account of the balance lies below another of it.
bool SoloHojas(const Saldos& hojas) {
  for (auto it = hojas.begin(); it != hojas.end(); ++it) {
    auto siguiente = std::next(it);
    if (siguiente != hojas.end() && EmpiezaPor(siguiente->first, it->first)) return false;
  }
  return true;
}

// The balances the balance reader makes of a file that gives the leaf
// accounts alone: each level it lacks derived from those below it.
std::map<std::int32_t, std::int64_t> DeHojas(const Saldos& hojas) {
  SaldosPorNivel saldos;
  for (const auto& [cuenta, saldo] : hojas) {
    saldos.Declarar(std::stoi(cuenta), Importe::DeCentimos(saldo));
  }
  std::map<std::int32_t, std::int64_t> niveles;
  saldos.Recorrer([&](std::int32_t cuenta, Importe saldo) { niveles[cuenta] = saldo.Centimos(); });
  return niveles;
}

std::string Euros(std::int64_t centimos) {
  return Importe::DeCentimos(centimos).Texto(kSeparadoresEspanoles);
}

// ---------------------------------------------------------------------------
// The delivered database, read through the program's own objects.

struct Item {
  int partida;
  std::string des_cas, des_eus, calculo;
};

struct Modelo {
  std::vector<Item> items;
  std::vector<std::pair<std::int32_t, std::string>> maestro;  // account, SIGNO
  std::shared_ptr<clsMaestro> cuentas;                        // as the start-up loads it
  std::vector<std::unique_ptr<ClsExpresion>> formulas;        // compiled, in item order
  std::vector<Identidad> identidades;                         // of the table IDENTIDAD
};

// The amounts of the items, from cents.
ValoresPartidas Importes(const std::map<int, std::int64_t>& valores) {
  ValoresPartidas importes;
  for (const auto& [partida, centimos] : valores) importes[partida] = Importe::DeCentimos(centimos);
  return importes;
}

// What the identities that do not hold say, one per line.
std::string Incumplidas(const Modelo& modelo, const std::map<int, std::int64_t>& valores) {
  std::string texto;
  for (const IdentidadIncumplida& f : Incumplidas(modelo.identidades, Importes(valores))) {
    texto += "\n  " + f.identidad->des_cas + ": " + strLadoIdentidad(f.identidad->izquierda) +
             " = " + Euros(f.izquierda.Centimos()) + ", " + strLadoIdentidad(f.identidad->derecha) +
             " = " + Euros(f.derecha.Centimos());
  }
  return texto;
}

// A registry as the start-up leaves it, with Spanish regional settings and a
// copy of the delivered write database as "BDE".
class Correspondencias : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(kBaseEntregada, dir / "escritura.db");
    bde = std::make_shared<clsInterfazDAO>();
    tarvo::Registrar(bde, claves::kBaseEscritura);
    ASSERT_TRUE(bde->booConectar(dir / "escritura.db", false, true));
    for (int m : kModelos) CargarModelo(m);
  }

  void CargarModelo(int m) {
    Modelo& modelo = modelos[m];
    auto filas = bde->dtbDataBase()->AbrirCursor(
        "SELECT PARTIDA, DES_CAS, DES_EUS, CALCULO FROM CORRESPONDENCIA WHERE MODELO=" +
        std::to_string(m) + " ORDER BY PARTIDA");
    for (; !filas->FinDatos(); filas->MoverSiguiente()) {
      modelo.items.push_back(
          {filas->Campo("PARTIDA").Entero32(), filas->Campo("DES_CAS").TextoONulo(),
           filas->Campo("DES_EUS").TextoONulo(), filas->Campo("CALCULO").TextoONulo()});
      modelo.formulas.push_back(std::make_unique<ClsExpresion>());
      modelo.formulas.back()->strCadena(modelo.items.back().calculo);
    }
    filas = bde->dtbDataBase()->AbrirCursor(
        "SELECT PARTIDA, SIGNO FROM [MAESTRO PGC] WHERE MODELO=" + std::to_string(m) +
        " ORDER BY PARTIDA");
    for (; !filas->FinDatos(); filas->MoverSiguiente()) {
      modelo.maestro.emplace_back(filas->Campo("PARTIDA").Entero32(),
                                  filas->Campo("SIGNO").TextoONulo());
    }
    modelo.cuentas = std::make_shared<clsMaestro>();
    ASSERT_TRUE(booCargarMaestroPGC(*modelo.cuentas, static_cast<tarvo::Modelo>(m)));
    std::string error;
    ASSERT_TRUE(booLeerIdentidades(*bde->dtbDataBase(), static_cast<tarvo::Modelo>(m),
                                   modelo.identidades, error))
        << error;
  }

  // Every item of the model (or only those with accounts of their own)
  // against the balances of every level, in cents. The balances are put in
  // "PGC" as the balance reader does and taken out again afterwards.
  std::map<int, std::int64_t> Evaluar(int m, const std::map<std::int32_t, std::int64_t>& niveles,
                                      bool solo_lineas = false) {
    Modelo& modelo = modelos[m];
    // As the balance reader stores a file that states these balances.
    SaldosPorNivel saldos;
    for (const auto& [cuenta, centimos] : niveles)
      saldos.Declarar(cuenta, Importe::DeCentimos(centimos));
    GuardarSaldos(saldos, *modelo.cuentas, *registro.tabla);
    std::vector<std::int32_t> guardadas;
    saldos.Recorrer([&](std::int32_t cuenta, Importe) {
      guardadas.push_back(cuenta);
      if (std::int32_t propia = SubcuentaPropia(saldos, *modelo.cuentas, cuenta))
        guardadas.push_back(propia);
    });
    std::map<int, std::int64_t> valores;
    const auto& lineas = ref.modelos.at(m);
    for (std::size_t i = 0; i < modelo.items.size(); ++i) {
      const int partida = modelo.items[i].partida;
      if (solo_lineas && lineas.at(partida).tipo != 'D' && lineas.at(partida).tipo != 'H') continue;
      valores[partida] =
          modelo.formulas[i]->curEvaluarExpresion(std::string(claves::kTablaValores)).Centimos();
    }
    for (std::int32_t cuenta : guardadas) registro.tabla->strValor(cuenta, "");
    return valores;
  }

  // The checks every balanced trial balance must pass, in both models:
  // TOTAL ACTIVO = TOTAL PATRIMONIO NETO Y PASIVO, the profit and loss
  // account's result is the balance sheet's (with 129, credit a profit),
  // every total is the sum of its own lines, and an item number that both
  // models have is worth the same in both. Gives the values of both models.
  std::map<int, std::map<int, std::int64_t>> CompruebaQueCuadra(const Saldos& hojas) {
    const auto niveles = ConNiveles(hojas);
    std::map<int, std::map<int, std::int64_t>> valores;
    const std::int64_t saldo129 = niveles.count(129) ? niveles.at(129) : 0;
    for (int m : kModelos) {
      auto& v = valores[m] = Evaluar(m, niveles);
      // The same balance given by its leaf accounts alone, each level the
      // conversion derives from those below it, reads the same (when it has
      // leaves alone: no account with a balance of its own above another).
      if (SoloHojas(hojas)) {
        EXPECT_EQ(Evaluar(m, DeHojas(hojas)), v) << "model " << m << ": leaf accounts alone";
      }
      // The delivered identities hold, as the conversion checks them.
      EXPECT_EQ(Incumplidas(modelos[m], v), "") << "model " << m;
      EXPECT_EQ(v[1900], v[2900]) << "model " << m << ": TOTAL ACTIVO " << Euros(v[1900])
                                  << ", TOTAL PATRIMONIO NETO Y PASIVO " << Euros(v[2900]);
      EXPECT_EQ(v[3205], v[2070] + saldo129)
          << "model " << m << ": profit and loss " << Euros(v[3205]) << ", balance sheet "
          << Euros(v[2070]) << " with 129 at " << Euros(saldo129);
      for (const auto& [partida, linea] : ref.modelos.at(m)) {
        if (linea.tipo != '=') continue;
        std::int64_t suma = 0;
        for (int p : linea.partidas) suma += v[p];
        EXPECT_EQ(v[partida], suma)
            << "model " << m << ": total " << partida << " is not the sum of its lines";
      }
    }
    // Model 201 has no line of its own for 774 (negative goodwill): its
    // "Otros resultados" takes it.
    for (const auto& [partida, valor] : valores[201]) {
      if (!valores[200].count(partida)) continue;
      const std::int64_t en200 =
          partida == 3130 ? valores[200][3120] + valores[200][3130] : valores[200][partida];
      EXPECT_EQ(valor, en200) << "item " << partida << " differs between the models";
    }
    return valores;
  }

  // The same balance once groups 8 and 9 are closed into the accounts of
  // group 1 they belong to.
  Saldos Cerrado(const Saldos& hojas) const {
    Saldos cerrado;
    for (const auto& [cuenta, saldo] : hojas) {
      const std::string destino =
          cuenta[0] == '8' || cuenta[0] == '9' ? ref.De(cuenta).cierre : cuenta;
      cerrado[destino] += saldo;
    }
    return cerrado;
  }

  // CompruebaQueCuadra on a balance with groups 8 and 9 open and on the same
  // balance closed, which must read the same item by item.
  void CompruebaQueCuadraAbiertoYCerrado(const Saldos& hojas) {
    const auto abierto = CompruebaQueCuadra(hojas);
    const auto cerrado = CompruebaQueCuadra(Cerrado(hojas));
    for (int m : kModelos) {
      for (const auto& [partida, valor] : abierto.at(m)) {
        EXPECT_EQ(cerrado.at(m).at(partida), valor)
            << "model " << m << " item " << partida << " changes when groups 8 and 9 close";
      }
    }
  }

  // A balance an accountant knows, before and after closing groups 8 and 9:
  // it balances, and the items listed have the amounts expected, in both
  // models.
  void CompruebaCaso(const Saldos& hojas, const std::map<int, std::int64_t>& esperados) {
    for (const Saldos& saldos : {hojas, Cerrado(hojas)}) {
      auto valores = CompruebaQueCuadra(saldos);
      for (int m : kModelos) {
        for (const auto& [partida, importe] : esperados) {
          EXPECT_EQ(valores[m][partida], importe)
              << "model " << m << " item " << partida << " gives " << Euros(valores[m][partida])
              << ", expected " << Euros(importe);
        }
      }
    }
    EXPECT_TRUE(ui.guion.cajas.empty());
  }

  DirectorioTemporal dir;  // outlives the registry, which holds the open database
  pruebas::GuionInstalado ui;
  pruebas::RegistroFormula registro;
  std::shared_ptr<clsInterfazDAO> bde;
  std::map<int, Modelo> modelos;
  const Referencia ref = LeerReferencia();
};

TEST_F(Correspondencias, EveryItemHasItsDescriptionsAndAFormulaThatCompiles) {
  for (int m : kModelos) {
    const Modelo& modelo = modelos[m];
    std::set<int> esperadas;
    for (const auto& [partida, linea] : ref.modelos.at(m)) esperadas.insert(partida);
    std::set<int> entregadas;
    for (std::size_t i = 0; i < modelo.items.size(); ++i) {
      const Item& it = modelo.items[i];
      SCOPED_TRACE(testing::Message() << "model " << m << " item " << it.partida);
      entregadas.insert(it.partida);
      EXPECT_GE(it.partida, 1000);
      EXPECT_LE(it.partida, 9999);
      // The edit dialog refuses a blank text and holds 255 characters.
      for (const std::string* texto : {&it.des_cas, &it.des_eus}) {
        EXPECT_NE(texto->find_first_not_of(' '), std::string::npos);
        EXPECT_LE(texto->size(), 255u);
      }
      EXPECT_TRUE(modelo.formulas[i]->booCompilada())
          << it.calculo << ": " << modelo.formulas[i]->strMsgError() << " at "
          << modelo.formulas[i]->intPosError();
      // A heading, or a line without an account, carries the constant 0.
      if (ref.modelos.at(m).count(it.partida) && ref.modelos.at(m).at(it.partida).tipo == '0') {
        EXPECT_EQ(it.calculo, "0V");
      }
    }
    EXPECT_EQ(entregadas, esperadas) << "model " << m << ": items differ from the statement lines";
  }
  EXPECT_TRUE(ui.guion.cajas.empty());
}

// Each account of the plan alone on the balance (with the levels above it),
// at each side its nature allows, moves exactly one line of the balance sheet
// and, in groups 6 and 7, exactly one of the profit and loss account, by the
// amount the statement lines say, and no other line.
TEST_F(Correspondencias, EveryAccountOfThePlanReachesOneLineOfEachStatementOnEachSide) {
  constexpr std::int64_t kSaldo = 123456;
  const std::vector<std::string> hojas = ref.Hojas(true);
  ASSERT_GT(hojas.size(), 900u);
  for (int m : kModelos) {
    std::vector<std::string> fallos;
    for (const std::string& cuenta : hojas) {
      const char naturaleza = ref.Naturaleza(cuenta);
      std::vector<std::int64_t> saldos;
      if (naturaleza != 'H') saldos.push_back(kSaldo);
      if (naturaleza != 'D') saldos.push_back(-kSaldo);
      for (std::int64_t saldo : saldos) {
        const std::string que = "account " + cuenta + " at " + Euros(saldo) + ": ";
        int balance = 0, resultados = 0;
        for (const auto& [partida, valor] : Evaluar(m, ConNiveles({{cuenta, saldo}}), true)) {
          const std::int64_t esperado =
              Referencia::Esperado(ref.modelos.at(m).at(partida), cuenta, saldo);
          if (valor != esperado) {
            fallos.push_back(que + "item " + std::to_string(partida) + " gives " + Euros(valor) +
                             ", expected " + Euros(esperado));
          }
          if (valor != 0) ++(partida < 3000 ? balance : resultados);
        }
        const int en_resultados = cuenta[0] == '6' || cuenta[0] == '7' ? 1 : 0;
        if (balance != 1 || resultados != en_resultados) {
          fallos.push_back(que + "reaches " + std::to_string(balance) +
                           " balance sheet lines and " + std::to_string(resultados) +
                           " profit and loss lines");
        }
      }
    }
    std::string informe;
    for (const auto& f : fallos) informe += "\n  " + f;
    EXPECT_TRUE(fallos.empty()) << "model " << m << ":" << informe;
  }
  EXPECT_TRUE(ui.guion.cajas.empty());
}

// The accounts that the statements split between lines by their
// subaccounts, whose main subaccount the plan gives for the account as a
// whole: what the account holds beyond the subaccounts a balance gives (all
// of it, when it is given without any, and a subaccount the plan does not
// define) is read on that subaccount's line. Two where the account may lie on
// either side and its subaccounts are each of one side: the subaccount of a
// debit balance, then of a credit one. Written from the plan's statement
// models, not from the formulas.
struct Principal {
  const char* cuenta;
  const char* en_debe;
  const char* en_haber;
};
constexpr Principal kPrincipales[] = {
    {"103", "1030", "1030"},  // uncalled capital: I.2 (Capital no exigido)
    {"104", "1040", "1040"},  // non-monetary contributions pending: I.2
    {"470", "4700", "4700"},  // tax authorities: other credits (the rest but 4709)
    {"475", "4750", "4750"},  // tax authorities: other debts (the rest but 4752)
    {"552", "5523", "5523"},  // current account with related parties: group companies
    {"553", "5531", "5530"},  // merger and split accounts: a debtor, or a debt
    {"556", "5563", "5563"},  // calls pending on holdings: group companies
    {"558", "5580", "5580"},  // called-up capital: B.III.7
    {"559", "5590", "5595"},  // short-term derivatives: an asset, or a liability
};

// The account an account is read as, on the side of `saldo`: its main
// subaccount when it has one (given alone, or as a subaccount of its that
// the plan does not define), else itself.
std::string LeidaComo(const Referencia& ref, const std::string& cuenta, std::int64_t saldo) {
  for (const Principal& p : kPrincipales) {
    if (cuenta == p.cuenta) return saldo > 0 ? p.en_debe : p.en_haber;
    // A subaccount the plan does not define: of a one-sided account, on the
    // main line; of an account that may lie on either side, with what the
    // account holds beyond its subaccounts, on the line of its usual side
    // (the lines list it as the account without its subaccounts).
    if (cuenta.size() == 4 && EmpiezaPor(cuenta, p.cuenta) && !ref.cuentas.count(cuenta)) {
      return ref.Naturaleza(p.cuenta) == 'S' ? cuenta : p.en_debe;
    }
  }
  return cuenta;
}

// Every account of the plan (subaccounts, accounts given without their
// subaccounts, and for each account a subaccount the plan does not define),
// at each side its nature allows, given alone against a bank account on the
// other side: stated alone (the reader derives every level above it) and
// with every level above it. In both models the balance sheet balances, and
// the account's amount is on exactly one line of each statement it belongs
// to, the line the plan gives it; every other line holds only the bank's.
TEST_F(Correspondencias, EveryAccountAtEveryLevelConvertsOntoItsOneLineAgainstABank) {
  constexpr std::int64_t kSaldo = 654321;
  std::vector<std::string> cuentas;
  for (auto it = ref.cuentas.begin(); it != ref.cuentas.end(); ++it) {
    const std::string& c = it->first;
    auto siguiente = std::next(it);
    const bool hoja = siguiente == ref.cuentas.end() || !EmpiezaPor(siguiente->first, c);
    if (c.size() >= 3 || hoja) cuentas.push_back(c);
    if (c.size() == 3 && !ref.cuentas.count(c + "9")) cuentas.push_back(c + "9");
  }
  ASSERT_GT(cuentas.size(), 1000u);
  std::size_t casos = 0;
  for (int m : kModelos) {
    std::vector<std::string> fallos;
    const auto& lineas = ref.modelos.at(m);
    for (const std::string& cuenta : cuentas) {
      const std::string banco = EmpiezaPor(cuenta, "572") ? "5700" : "5720";
      const char naturaleza = ref.Naturaleza(cuenta);
      std::vector<std::int64_t> saldos;
      if (naturaleza != 'H') saldos.push_back(kSaldo);
      if (naturaleza != 'D') saldos.push_back(-kSaldo);
      for (std::int64_t saldo : saldos) {
        const std::string leida = LeidaComo(ref, cuenta, saldo);
        const Saldos solas = {{cuenta, saldo}, {banco, -saldo}};
        std::map<std::int32_t, std::int64_t> declaradas;
        for (const auto& [c, s] : solas) declaradas[std::stoi(c)] = s;
        for (const auto& niveles : {declaradas, ConNiveles(solas)}) {
          ++casos;
          const std::string que = "account " + cuenta + " at " + Euros(saldo) +
                                  (niveles.size() == 2 ? " alone: " : " with its levels: ");
          const auto v = Evaluar(m, niveles);
          if (v.at(1900) != v.at(2900)) {
            fallos.push_back(que + "TOTAL ACTIVO " + Euros(v.at(1900)) + ", TOTAL PN Y PASIVO " +
                             Euros(v.at(2900)));
          }
          int balance = 0, resultados = 0;
          for (const auto& [partida, linea] : lineas) {
            if (linea.tipo != 'D' && linea.tipo != 'H') continue;
            const std::int64_t propio = Referencia::Esperado(linea, leida, saldo);
            const std::int64_t esperado = propio + Referencia::Esperado(linea, banco, -saldo);
            if (v.at(partida) != esperado) {
              fallos.push_back(que + "item " + std::to_string(partida) + " gives " +
                               Euros(v.at(partida)) + ", expected " + Euros(esperado));
            }
            if (propio != 0) ++(partida < 3000 ? balance : resultados);
          }
          // Groups 6 and 7 reach the balance sheet through the result of the year.
          const int en_resultados = cuenta[0] == '6' || cuenta[0] == '7' ? 1 : 0;
          if (balance != 1 || resultados != en_resultados) {
            fallos.push_back(que + "the plan puts it on " + std::to_string(balance) +
                             " balance sheet lines and " + std::to_string(resultados) +
                             " profit and loss lines");
          }
        }
      }
    }
    std::string informe;
    for (const auto& f : fallos) informe += "\n  " + f;
    EXPECT_TRUE(fallos.empty()) << "model " << m << ": " << fallos.size() << " faults" << informe;
  }
  std::cout << "[ CASES    ] " << cuentas.size() << " accounts, " << casos << " conversions\n";
  EXPECT_TRUE(ui.guion.cajas.empty());
}

// The balance with `caja` taking whatever makes its debits equal its credits.
Saldos Cuadrado(Saldos saldos, const std::string& caja) {
  std::int64_t suma = 0;
  for (const auto& [cuenta, saldo] : saldos) suma += saldo;
  saldos[caja] -= suma;
  return saldos;
}

// Fourteen kinds of company, each with what a balance of its kind gives
// without subaccounts: converted with every level stated and with its
// leaves alone (the reader deriving the rest), the items are the same, the
// balance sheet balances, and the line of what used to be lost or misread
// holds its amount, in both models.
TEST_F(Correspondencias, FourteenKindsOfBalanceReadTheSameAtEveryLevelAndAtLeafLevel) {
  struct Clase {
    const char* que;
    Saldos hojas;  // before the cash that balances them (5700, or 570 at three digits)
    std::map<int, std::int64_t> en200, en201;
  } clases[] = {
      {"a holding with a current account in credit with a group company (552)",
       {{"100", -400'000}, {"2403", 500'000}, {"552", -80'000}, {"7600", -30'000}},
       {{2340, 80'000}, {1141, 500'000}, {3142, 30'000}},
       {{2340, 80'000}, {1140, 500'000}, {3148, 30'000}}},
      {"a construction company with capital not yet called (103)",
       {{"100", -500'000},
        {"103", 100'000},
        {"330", 200'000},
        {"4300", 150'000},
        {"438", -50'000},
        {"705", -300'000},
        {"607", 100'000}},
       {{2012, -100'000}, {2010, 400'000}, {1223, 200'000}, {2357, 50'000}},
       {{2012, -100'000}, {2010, 400'000}, {1220, 200'000}, {2359, 50'000}}},
      {"a deferred tax asset, with the tax payable in debit (475)",
       {{"100", -300'000}, {"4740", 80'000}, {"6301", -80'000}, {"475", 20'000}},
       {{1160, 80'000}, {1236, 20'000}, {2356, 0}, {3200, 80'000}},
       {{1160, 80'000}, {1239, 20'000}, {2359, 0}, {3200, 80'000}}},
      {"a deferred tax liability, with the tax authorities in credit (470)",
       {{"100", -300'000}, {"479", -60'000}, {"6301", 60'000}, {"470", -15'000}},
       {{2240, 60'000}, {2356, 15'000}, {1236, 0}, {3200, -60'000}},
       {{2240, 60'000}, {2359, 15'000}, {1239, 0}, {3200, -60'000}}},
      {"finance leases, with the bank overdrawn (572)",
       {{"100", -200'000},
        {"217", 300'000},
        {"2817", -60'000},
        {"174", -180'000},
        {"524", -40'000},
        {"662", 12'000},
        {"681", 60'000},
        {"572", -30'000}},
       {{2223, 180'000}, {2333, 40'000}, {2332, 30'000}, {1271, 138'000}},
       {{2223, 180'000}, {2333, 40'000}, {2332, 30'000}, {1270, 138'000}}},
      {"a derivative liability (559)",
       {{"100", -100'000}, {"559", -25'000}, {"663", 25'000}},
       {{2334, 25'000}, {1254, 0}, {3160, -25'000}},
       {{2339, 25'000}, {1250, 0}, {3160, -25'000}}},
      {"a cash-flow hedge at a loss (134)",
       {{"100", -100'000}, {"134", 30'000}, {"176", -30'000}},
       {{2122, -30'000}, {2120, -30'000}, {2224, 30'000}},
       {{2120, -30'000}, {2229, 30'000}}},
      {"provisions, and calls pending on a holding (556)",
       {{"100", -300'000},
        {"142", -50'000},
        {"499", -10'000},
        {"695", 10'000},
        {"2403", 20'000},
        {"556", -20'000},
        {"622", 50'000}},
       {{2214, 50'000}, {2320, 10'000}, {2340, 20'000}},
       {{2210, 50'000}, {2320, 10'000}, {2340, 20'000}}},
      {"negative equity financed by a partner's current account (551)",
       {{"100", -300'000},
        {"121", 500'000},
        {"600", 100'000},
        {"700", -50'000},
        {"551", -200'000},
        {"400", -50'000}},
       {{2335, 200'000}, {1255, 0}, {2000, -250'000}, {2052, -500'000}},
       {{2339, 200'000}, {1250, 0}, {2000, -250'000}, {2050, -500'000}}},
      {"assets held for sale, and capital called up (558)",
       {{"100", -400'000}, {"580", 200'000}, {"599", -20'000}, {"585", -50'000}, {"558", 40'000}},
       {{1238, 40'000}, {1210, 180'000}, {2310, 50'000}},
       {{1238, 40'000}, {1210, 180'000}, {2310, 50'000}}},
      {"a correction of errors charged to reserves, and a merger account (553)",
       {{"100", -300'000}, {"112", -60'000}, {"113", 15'000}, {"553", 25'000}},
       {{1233, 25'000}, {2031, 60'000}, {2032, -15'000}},
       {{1239, 25'000}, {2030, 45'000}}},
      {"a micro-company whose balance gives accounts alone, a joint venture's in credit (554)",
       {{"100", -300'000},
        {"572", 80'000},
        {"400", -50'000},
        {"430", 90'000},
        {"600", 120'000},
        {"700", -200'000},
        {"640", 60'000},
        {"554", -40'000}},
       {{2335, 40'000}, {1231, 90'000}, {2351, 50'000}},
       {{2339, 40'000}, {1237, 90'000}, {2358, 50'000}}},
      // 5585 reduces the special debt it was called on.
      {"subaccounts alone, one the plan does not define (5589)",
       {{"1000", -300'000},
        {"5589", 60'000},
        {"5585", 10'000},
        {"1500", -10'000},
        {"4700", -5'000}},
       {{1238, 60'000}, {2270, 0}, {2356, 5'000}},
       {{1238, 60'000}, {2270, 0}, {2359, 5'000}}},
      {"uncalled capital with its capital pending registration (103 and 1034)",
       {{"100", -300'000}, {"1030", 50'000}, {"1034", 20'000}, {"190", 10'000}, {"194", -30'000}},
       {{2012, -50'000}, {2335, 0}},
       {{2012, -50'000}, {2339, 0}}},
  };
  for (Clase& c : clases) {
    SCOPED_TRACE(c.que);
    const bool micro = c.hojas.count("572") > 0;
    const Saldos hojas = Cuadrado(c.hojas, micro ? "570" : "5700");
    ASSERT_TRUE(SoloHojas(hojas));
    for (int m : kModelos) {
      std::map<std::int32_t, std::int64_t> solas;
      for (const auto& [cuenta, saldo] : hojas) solas[std::stoi(cuenta)] = saldo;
      EXPECT_EQ(Evaluar(m, solas), Evaluar(m, ConNiveles(hojas))) << "model " << m;
    }
    auto valores = CompruebaQueCuadra(hojas);
    for (const auto& [m, esperados] : {std::pair{200, c.en200}, std::pair{201, c.en201}}) {
      for (const auto& [partida, importe] : esperados) {
        EXPECT_EQ(valores[m][partida], importe) << "model " << m << " item " << partida;
      }
    }
  }

  // Mixed levels: 558 given with only one of its subaccounts (5585) reads as
  // the same balance with the other one (5580) given too, and so does 470 given
  // with only 4709; a bank account given with its subaccounts, another without.
  const std::map<std::int32_t, std::int64_t> mixto = {
      {100, -300'000}, {558, 70'000},  {5585, 10'000},  {150, -10'000},  {470, 9'000},
      {4709, 4'000},   {572, 226'000}, {5720, 250'000}, {5721, -24'000}, {570, 5'000}};
  const Saldos hojas = {{"100", -300'000}, {"5580", 60'000},  {"5585", 10'000},
                        {"150", -10'000},  {"4700", 5'000},   {"4709", 4'000},
                        {"5720", 250'000}, {"5721", -24'000}, {"570", 5'000}};
  std::int64_t suma = 0;
  for (const auto& [cuenta, saldo] : hojas) suma += saldo;
  ASSERT_EQ(suma, 0);
  const auto valores = CompruebaQueCuadra(hojas);
  for (int m : kModelos) {
    SCOPED_TRACE(testing::Message() << "model " << m << ", mixed levels");
    EXPECT_EQ(Evaluar(m, mixto), valores.at(m));
    EXPECT_EQ(valores.at(m).at(1238), 60'000);
    EXPECT_EQ(valores.at(m).at(2332), 24'000);
  }
  EXPECT_TRUE(ui.guion.cajas.empty());
}

TEST_F(Correspondencias, TheMasterHoldsExactlyTheEitherSideAccountsTheFormulasRead) {
  for (int m : kModelos) {
    SCOPED_TRACE(testing::Message() << "model " << m);
    std::set<std::int32_t> leidas;
    for (const Item& it : modelos[m].items) {
      const std::string& f = it.calculo;
      for (std::size_t i = 0; i < f.size();) {
        if (!std::isdigit(static_cast<unsigned char>(f[i]))) {
          ++i;
          continue;
        }
        const char prefijo = i > 0 ? f[i - 1] : '+';
        std::size_t fin = i;
        while (fin < f.size() && std::isdigit(static_cast<unsigned char>(f[fin]))) ++fin;
        const std::string cuenta = f.substr(i, fin - i);
        i = fin;
        if (fin < f.size() && f[fin] == 'V') continue;  // a constant
        const bool con_signo = ref.Naturaleza(cuenta) == 'S';
        // P and N only make sense on a balance that keeps its sign.
        EXPECT_TRUE(con_signo || (prefijo != 'P' && prefijo != 'N'))
            << it.partida << ": " << prefijo << cuenta << " on a one-sided account";
        if (con_signo) leidas.insert(std::stoi(cuenta));
      }
    }
    std::set<std::int32_t> maestro;
    for (const auto& [cuenta, signo] : modelos[m].maestro) {
      EXPECT_EQ(signo, "S") << cuenta;
      maestro.insert(cuenta);
      EXPECT_TRUE(modelos[m].cuentas->booAdmiteSigno(cuenta)) << cuenta;
    }
    EXPECT_EQ(maestro, leidas);
  }
}

// Random balances on every account of the plan, each at a side its nature
// allows (banks, current accounts, reserves and results on either side),
// groups 8 and 9 open, some accounts given through a subaccount of their own,
// made to balance on 100 (capital) or 4709; and the same balance with groups
// 8 and 9 closed, which must read the same.
TEST_F(Correspondencias, GeneratedTrialBalancesBalanceAgreeAndReadTheSameOnceEightAndNineClose) {
  const std::vector<std::string> hojas = ref.Hojas(false);
  std::mt19937_64 azar(20210112);
  std::uniform_int_distribution<std::int64_t> importe(1, 9'999'999);
  for (int n = 0; n < 12; ++n) {
    SCOPED_TRACE(testing::Message() << "generated balance " << n);
    Saldos saldos;
    std::int64_t suma = 0;
    for (const std::string& cuenta : hojas) {
      std::int64_t saldo = importe(azar);
      const char naturaleza = ref.Naturaleza(cuenta);
      if (naturaleza == 'H' || (naturaleza == 'S' && azar() % 2 == 0)) saldo = -saldo;
      if (cuenta == "129" && n % 2 == 0) saldo = 0;  // half of them as a closing leaves 129
      const bool por_subcuenta = cuenta.size() == 3 && cuenta != "100" && azar() % 2 == 0;
      saldos[por_subcuenta ? cuenta + "9" : cuenta] = saldo;
      suma += saldo;
    }
    // What is taken to profit and loss never exceeds what was received: a
    // grants account stays in credit once groups 8 and 9 are closed into it.
    for (const auto& [cuenta, saldo] : Cerrado(saldos)) {
      if (ref.Naturaleza(cuenta) == 'H' && saldo > 0) {
        saldos[cuenta] -= saldo + 1;
        suma -= saldo + 1;
      }
    }
    saldos[suma > 0 ? "100" : "4709"] -= suma;
    CompruebaQueCuadraAbiertoYCerrado(saldos);
  }
  EXPECT_TRUE(ui.guion.cajas.empty());
}

// A capital grant of 10,000 received into the bank (940), its tax effect at
// 25% (8301 against 479), and a tenth of it imputed to the year (840 against
// 746, with the tax effect reversed): before closing, the grants line holds
// what is left of the grant net of tax.
TEST_F(Correspondencias, AGrantBeingImputedReachesTheGrantsLineNetOfTaxWithGroupsEightAndNineOpen) {
  CompruebaCaso({{"5720", 1'000'000},
                 {"940", -1'000'000},
                 {"8301", 225'000},
                 {"479", -225'000},
                 {"840", 100'000},
                 {"746", -100'000}},
                {{2130, 675'000},
                 {2240, 225'000},
                 {3090, 100'000},
                 {3205, 100'000},
                 {2070, 100'000},
                 {2000, 775'000},
                 {1900, 1'000'000},
                 {2900, 1'000'000}});
}

// Capital of 10,000 in cash, and a purchase of 3,000 paid from a bank account
// that is left overdrawn.
TEST_F(Correspondencias, AnOverdrawnBankAccountIsADebtWithCreditInstitutionsNotNegativeCash) {
  CompruebaCaso(
      {{"100", -1'000'000}, {"5700", 1'000'000}, {"5720", -300'000}, {"6000", 300'000}},
      {{1270, 1'000'000}, {2332, 300'000}, {2070, -300'000}, {1900, 1'000'000}, {2900, 1'000'000}});
}

// Two bank accounts of one account 572: one in debit, the other overdrawn.
TEST_F(Correspondencias, TwoBankAccountsOnEitherSideEachReachTheirOwnLine) {
  CompruebaCaso({{"100", -700'000}, {"5720", 1'000'000}, {"5721", -300'000}},
                {{1270, 1'000'000}, {2332, 300'000}, {1900, 1'000'000}, {2900, 1'000'000}});
}

// An account that an ordinary balance may show on its other side, in a
// balanced trial balance (capital 10,000 in the bank, the account's balance
// against the bank): the balance sheet balances and the amount is on the
// line the plan gives that side, in both models. Given by subaccount where
// the plan has them, so the reader derives the account.
TEST_F(Correspondencias, AnAccountOnItsOtherSideReachesTheLineOfThatSide) {
  struct Caso {
    const char* cuenta;
    std::int64_t saldo;  // debit minus credit
    int en200, en201;    // the item that takes it
  } casos[] = {
      {"4752", 50'000, 1235, 1239},   // income tax in debit: a current tax asset
      {"4709", -50'000, 2355, 2359},  // a tax refund in credit: a current tax liability
      {"4700", -50'000, 2356, 2359},  // VAT receivable in credit
      {"4750", 50'000, 1236, 1239},   // VAT payable in debit
      {"471", -50'000, 2356, 2359},   // social security receivable in credit
      {"476", 50'000, 1236, 1239},    // social security payable in debit
      {"465", 50'000, 1234, 1239},    // wages payable in debit: an advance to staff
      {"4000", 50'000, 1233, 1239},   // a supplier overpaid
      {"4100", 50'000, 1233, 1239},   // a creditor overpaid
      {"407", -50'000, 2351, 2358},   // an advance to suppliers in credit
      {"4300", -50'000, 2357, 2359},  // a customer in credit
      {"4400", -50'000, 2353, 2359},  // a debtor in credit
      {"438", 50'000, 1231, 1237},    // an advance from customers in debit
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cuenta);
    const Saldos hojas = {{"100", -1'000'000}, {"5720", 1'000'000 - c.saldo}, {c.cuenta, c.saldo}};
    auto valores = CompruebaQueCuadra(hojas);
    EXPECT_EQ(valores[200][c.en200], 50'000);
    EXPECT_EQ(valores[201][c.en201], 50'000);
    const std::int64_t total = 1'000'000 + (c.saldo < 0 ? 50'000 : 0);
    EXPECT_EQ(valores[200][1900], total);
    EXPECT_EQ(valores[201][1900], total);
  }
  EXPECT_TRUE(ui.guion.cajas.empty());
}

// A grant imputed to the year: given as 746 alone it is read on line 9, as
// ever; given by its subaccounts, 7461 (financial) reaches the financial
// income line and 7460 stays on line 9.
TEST_F(Correspondencias, AFinancialGrantGivenAs7461IsFinancialIncome) {
  CompruebaCaso({{"100", -1'000'000}, {"5720", 1'100'000}, {"746", -100'000}},
                {{3090, 100'000}, {3147, 0}, {3140, 0}, {3205, 100'000}});
  CompruebaCaso({{"100", -1'000'000}, {"5720", 1'100'000}, {"7460", -60'000}, {"7461", -40'000}},
                {{3090, 60'000}, {3147, 40'000}, {3140, 40'000}, {3195, 40'000}, {3205, 100'000}});
}

// Actuarial losses of 4,000 charged to reserves (115 in debit) reduce the
// reserves; they do not add to them.
TEST_F(Correspondencias, ActuarialLossesInDebitReduceTheReserves) {
  CompruebaCaso({{"100", -1'000'000}, {"112", -200'000}, {"115", 400'000}, {"5720", 800'000}},
                {{2030, -200'000}, {2000, 800'000}, {1900, 800'000}, {2900, 800'000}});
}

// The identities a conversion checks are those the statements have: TOTAL
// ACTIVO = TOTAL PATRIMONIO NETO Y PASIVO and every total the sum of its own
// lines, each described in both languages, naming items the model has.
TEST_F(Correspondencias, TheIdentitiesAreTheStatementsTotalsAndNameItemsOfTheModel) {
  for (int m : kModelos) {
    SCOPED_TRACE(testing::Message() << "model " << m);
    const Modelo& modelo = modelos[m];
    std::set<int> partidas;
    for (const Item& it : modelo.items) partidas.insert(it.partida);
    std::set<std::string> esperadas = {"1900=2900"};
    for (const auto& [partida, linea] : ref.modelos.at(m)) {
      if (linea.tipo != '=') continue;
      std::string suma;
      for (int p : linea.partidas) suma += (suma.empty() ? "" : " + ") + std::to_string(p);
      esperadas.insert(std::to_string(partida) + "=" + suma);
    }
    std::set<std::string> entregadas;
    for (const Identidad& identidad : modelo.identidades) {
      entregadas.insert(strLadoIdentidad(identidad.izquierda) + "=" +
                        strLadoIdentidad(identidad.derecha));
      EXPECT_NE(identidad.des_cas, identidad.des_eus) << identidad.numero;
      for (const auto* lado : {&identidad.izquierda, &identidad.derecha}) {
        for (const TerminoIdentidad& t : *lado) EXPECT_TRUE(partidas.count(t.partida)) << t.partida;
      }
    }
    EXPECT_EQ(entregadas, esperadas);
  }
}

// The identities catch what they are there for: a line whose formula loses
// an account, a total whose formula loses one, and an identity row that
// leaves out a line all fail on an ordinary balanced trial balance.
TEST_F(Correspondencias, ABrokenFormulaOrABrokenIdentityRowIsCaught) {
  const Saldos hojas = {{"100", -1'000'000}, {"2100", 400'000}, {"4300", 250'000},
                        {"4000", -150'000},  {"5720", 600'000}, {"7000", -500'000},
                        {"6000", 400'000}};
  struct Rotura {
    int modelo;
    int partida;          // the item whose formula is changed; 0: the identity row
    std::string formula;  // its new formula
  } roturas[] = {
      {200, 1121, "211-2811-2910-2911"},  // 210 lost from a line
      {201, 1120, "23-281-291"},          // 21 lost from a line
      {200, 1900, "0V"},                  // a total that no longer adds up
      {200, 0, ""},
      {201, 0, ""},
  };
  for (int m : kModelos) EXPECT_EQ(Incumplidas(modelos[m], Evaluar(m, ConNiveles(hojas))), "");
  for (const Rotura& r : roturas) {
    SCOPED_TRACE(testing::Message() << "model " << r.modelo << " item " << r.partida);
    Modelo& modelo = modelos[r.modelo];
    std::vector<Identidad> guardadas = modelo.identidades;
    std::string guardada;
    std::size_t i = 0;
    if (r.partida != 0) {
      while (modelo.items[i].partida != r.partida) ++i;
      guardada = modelo.items[i].calculo;
      modelo.formulas[i]->strCadena(r.formula);
    } else {
      // The identity of the total of the current assets, without one of its lines.
      for (Identidad& identidad : modelo.identidades) {
        if (identidad.izquierda.front().partida == 1200) identidad.derecha.pop_back();
      }
    }
    EXPECT_NE(Incumplidas(modelo, Evaluar(r.modelo, ConNiveles(hojas))), "");
    if (r.partida != 0) modelo.formulas[i]->strCadena(guardada);
    modelo.identidades = guardadas;
  }
}

// The shipped example balances.
struct Ejemplo {
  const char* fichero;
  bool con_ocho_y_nueve;  // groups 8 and 9 open
  bool con_perdidas;      // the year closes with a loss
};
constexpr Ejemplo kEjemplos[] = {
    {"balance_ejemplo.txt", false, false},
    {"balance_subvencion.txt", true, true},
};

Saldos LeerEjemplo(const std::string& ruta) {
  std::ifstream f(ruta);
  Saldos lineas;
  for (std::string texto; std::getline(f, texto);) {
    if (!texto.empty() && texto.back() == '\r') texto.pop_back();
    if (texto.rfind("KX7RT", 0) != 0) continue;
    EXPECT_EQ(texto.size(), 25u) << texto;
    const std::string cuenta = std::to_string(std::stoi(texto.substr(5, 4)));
    const std::int64_t centimos = std::stoll(texto.substr(10));
    EXPECT_TRUE(lineas.emplace(cuenta, texto[9] == '-' ? -centimos : centimos).second) << texto;
  }
  return lineas;
}

// Each example is a trial balance whose every level is the sum of those below
// it, whose accounts add up to zero and sit on a side their nature allows,
// that balances in both models and reads the same once groups 8 and 9 close.
TEST_F(Correspondencias, TheExampleBalancesAreTrialBalancesThatBalanceInBothModels) {
  for (const Ejemplo& ejemplo : kEjemplos) {
    SCOPED_TRACE(ejemplo.fichero);
    const Saldos lineas = LeerEjemplo(kFuentes + "/examples/" + ejemplo.fichero);
    ASSERT_GT(lineas.size(), 100u);
    Saldos hojas;
    for (const auto& [cuenta, saldo] : lineas) {
      std::int64_t debajo = 0;
      bool tiene = false;
      for (const auto& [otra, s] : lineas) {
        if (otra.size() == cuenta.size() + 1 && EmpiezaPor(otra, cuenta)) {
          debajo += s;
          tiene = true;
        }
      }
      if (tiene) {
        EXPECT_EQ(saldo, debajo) << "account " << cuenta << " is not the sum of those below it";
      } else {
        hojas[cuenta] = saldo;
        const char naturaleza = ref.Naturaleza(cuenta);
        EXPECT_TRUE(naturaleza == 'S' || (naturaleza == 'D') == (saldo > 0))
            << "account " << cuenta << " on the wrong side";
      }
      if (cuenta.size() > 1) {
        EXPECT_TRUE(lineas.count(cuenta.substr(0, cuenta.size() - 1)))
            << cuenta << " lacks a parent";
      }
    }
    std::int64_t suma = 0;
    for (const auto& hoja : hojas) suma += hoja.second;
    EXPECT_EQ(suma, 0) << "debits and credits differ";
    EXPECT_EQ(lineas.count("8") + lineas.count("9") > 0, ejemplo.con_ocho_y_nueve);

    CompruebaQueCuadraAbiertoYCerrado(hojas);
  }
  EXPECT_TRUE(ui.guion.cajas.empty());
}

// The examples converted as a run does: the balance reader and the result
// writer over the delivered database, for each model.
TEST_F(Correspondencias, TheExamplesConvertWithTheDeliveredDatabase) {
  auto parametros = std::make_shared<clsFicheroIni>();
  parametros->strFichero = dir / "parametros.ini";
  parametros->strSeccion = "PARAMETROS";
  tarvo::Registrar(parametros, claves::kParametros);
  auto configuracion = std::make_shared<clsFicheroIni>();
  configuracion->strFichero = dir / "tarvo.ini";
  configuracion->strSeccion = "CONFIGURACION";
  tarvo::Registrar(configuracion, claves::kConfiguracion);
  pruebas::EscribirFichero(configuracion->strFichero, "[CONFIGURACION]\r\n");
  for (const Ejemplo& ejemplo : kEjemplos) {
    for (int m : kModelos) {
      SCOPED_TRACE(testing::Message() << ejemplo.fichero << ", model " << m);
      const std::string salida = dir / ("resultado_" + std::to_string(m) + ".txt");
      pruebas::EscribirFichero(parametros->strFichero,
                               "[PARAMETROS]\r\nFicheroEntrada=" + kFuentes + "/examples/" +
                                   ejemplo.fichero + "\r\nFicheroSalida=" + salida +
                                   "\r\nFicheroObtenido=\r\n");
      tarvo::Registrar(modelos[m].cuentas, claves::kMaestro);
      std::string error;
      Ejecucion ejecucion;
      ejecucion.modelo = static_cast<tarvo::Modelo>(m);
      ejecucion = pruebas::EjecucionRegistrada(ejecucion);
      ASSERT_TRUE(booCargarFicheroEntrada(ejecucion, error)) << error;
      ASSERT_TRUE(booGenerarFicheroSalida(ejecucion, error)) << error;
      colAplicacion->Remove(claves::kMaestro);
      registro.tabla = std::make_shared<ClsTablaPartidas>();  // the next run starts empty
      registro.tabla->strNombre = claves::kTablaValores;
      colAplicacion->Remove(claves::kTablaValores);
      tarvo::Registrar(registro.tabla, claves::kTablaValores);

      std::map<int, std::int64_t> valores;
      std::istringstream resultado(pruebas::LeerFichero(salida));
      for (std::string texto; std::getline(resultado, texto);) {
        ASSERT_EQ(texto.size(), 25u) << texto;  // 24 characters and the CR
        const std::int64_t centimos = std::stoll(texto.substr(10, 14));
        valores[std::stoi(texto.substr(5, 4))] = texto[9] == '-' ? -centimos : centimos;
      }
      EXPECT_EQ(valores.size(), modelos[m].items.size());
      EXPECT_EQ(valores[1900], valores[2900]);
      EXPECT_EQ(valores[3205], valores[2070]);
      EXPECT_EQ(valores[3205] < 0, ejemplo.con_perdidas);
    }
  }
  EXPECT_TRUE(ui.guion.cajas.empty());
}

// A bad row added to the delivered files fails the build, naming the file, the
// line and the statement, and leaves no database behind.
TEST(DatosEntregados, ABadRowFailsTheBuildNamingItAndLeavesNoDatabase) {
  const char* casos[] = {
      "INSERT INTO CORRESPONDENCIA (MODELO, PARTIDA, DES_CAS) VALUES (200, 9999, 'a', 'b');",
      "INSERT INTO CORRESPONDENCIA (MODELO, PARTIDA, DES_CAS, DES_EUS, CALCULO) "
      "VALUES (201, 1900, 'TOTAL', 'GUZTIRA', '57');",
      "INSERT INTO [MAESTRO PGC] (MODELO, PARTIDA, SIGNO) VALUES (200, 551, 'S');",
  };
  for (const char* fila : casos) {
    SCOPED_TRACE(fila);
    DirectorioTemporal dir;
    const std::string extra = dir / "30_extra.sql";
    pruebas::EscribirFichero(extra, std::string("-- one more row\n") + fila + "\n");
    std::vector<std::string> ficheros;
    for (const char* f : {"00_esquema.sql", "10_correspondencia_200.sql",
                          "11_correspondencia_201.sql", "20_maestro_pgc.sql"}) {
      ficheros.push_back(kFuentes + "/data/bde/" + f);
    }
    ficheros.push_back(extra);
    std::string error;
    EXPECT_FALSE(herramientas::ConstruirBase(dir / "escritura.db", ficheros, error));
    EXPECT_EQ(error.rfind(extra + ":2: ", 0), 0u) << error;
    EXPECT_NE(error.find(fila), std::string::npos) << error;
    EXPECT_FALSE(pruebas::Existe(dir / "escritura.db"));
  }
}

}  // namespace
}  // namespace tarvo
