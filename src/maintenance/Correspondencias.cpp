/*
 * Carries a model's items and identities between the database and a text file, and works out and
 * applies the changes between two such sets. LeerCorrespondencias fills a Correspondencias from
 * the tables and TextoCorrespondencias writes it out; booLeerFichero turns text back into the same
 * structure, checking it on the way. Comparar takes the set before and the set after and keeps
 * just the numbers of the rows that differ. InformeDiferencias and Aplicar then look those numbers
 * up in the sets, so they must get the same sets that were compared.
 */
#include "maintenance/Correspondencias.h"

#include <optional>

#include "convert/Identidades.h"
#include "convert/PartidasModelo.h"
#include "core/Texto.h"
#include "db/BaseDatos.h"
#include "formula/ClsExpresion.h"
#include "maintenance/TextosCambios.h"

namespace tarvo::util {

namespace {

using db::ValorCampo;

constexpr std::string_view kMarcaModelo = "modelo";
constexpr std::string_view kMarcaIdentidad = "identidad";

// Fields are split on raw tabs and lines on raw line feeds, so neither may stay inside a field.
// The backslash is doubled as well: without that, a text holding a backslash followed by the
// letter t would come back from Desescapar as a tab.
std::string Escapar(std::string_view texto) {
  std::string s;
  for (char c : texto) {
    switch (c) {
      case '\\':
        s += "\\\\";
        break;
      case '\t':
        s += "\\t";
        break;
      case '\n':
        s += "\\n";
        break;
      case '\r':
        s += "\\r";
        break;
      default:
        s += c;
    }
  }
  return s;
}

// Undoes Escapar and refuses what Escapar cannot have written: a backslash at the very end, or one
// before another letter than t, n or r. On false, `s` holds the part decoded so far and is not to
// be used.
bool Desescapar(std::string_view texto, std::string& s) {
  s.clear();
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] != '\\') {
      s += texto[i];
      continue;
    }
    if (++i == texto.size()) return false;
    switch (texto[i]) {
      case '\\':
        s += '\\';
        break;
      case 't':
        s += '\t';
        break;
      case 'n':
        s += '\n';
        break;
      case 'r':
        s += '\r';
        break;
      default:
        return false;
    }
  }
  return true;
}

// Empty fields count, so a line with three tabs gives four fields even when nothing stands between
// them, and an empty line gives one empty field. The views point into the caller's text and live
// no longer than it.
std::vector<std::string_view> Campos(std::string_view linea) {
  std::vector<std::string_view> campos;
  for (;;) {
    const std::size_t tab = linea.find('\t');
    // After the last tab `tab` is npos, and substr then takes the rest of the line.
    campos.push_back(linea.substr(0, tab));
    if (tab == std::string_view::npos) break;
    linea.remove_prefix(tab + 1);
  }
  return campos;
}

// A whole number of 1 to 9 digits, and nothing else.
bool NumeroDe(std::string_view texto, std::int32_t& n) {
  // Nine digits reach 999999999, which fits in 32 bits, so the sum below cannot overflow. Leading
  // zeros pass: "0012" gives 12, the same number as "12", and so counts as a repeat of it.
  if (texto.empty() || texto.size() > 9) return false;
  n = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return true;
}

std::string Cadena(const ValorCampo& v) { return v.TextoONulo(); }

std::string EnLinea(long linea) { return Tr(textos::kLinea) + " " + std::to_string(linea) + ": "; }

}  // namespace

// The result does not fill `lineas`, which has a meaning just for data read from a file.
// Unreadable items raise a Fallo instead of giving an empty set, since an empty set compared with
// a file would make every item of the file look new.
Correspondencias LeerCorrespondencias(db::BaseDatos& p_Base, Modelo p_Modelo) {
  Correspondencias datos;
  datos.modelo = p_Modelo;
  // The items as every reader reads them: a damaged database gives none.
  std::vector<PartidaModelo> partidas;
  std::string motivo;
  if (!LeerPartidasModelo(p_Base, p_Modelo, partidas, motivo)) {
    throw Fallo(kFalloPartidasIlegibles, motivo);
  }
  for (const PartidaModelo& p : partidas) {
    datos.partidas[p.partida.Entero32()] = {Cadena(p.des_cas), Cadena(p.des_eus),
                                            Cadena(p.calculo)};
  }
  const std::vector<ValorCampo> modelo{ValorCampo::DeEntero(Numero(p_Modelo))};
  // A database without this table gives a set without identities, not a failed query.
  if (p_Base.ExisteTabla(kTablaIdentidades)) {
    db::CursorPtr c = p_Base.AbrirCursorCon(
        "SELECT NUMERO, DES_CAS, DES_EUS, IZQUIERDA, DERECHA FROM IDENTIDAD WHERE MODELO = ?1",
        modelo);
    for (; !c->FinDatos(); c->MoverSiguiente()) {
      datos.identidades[c->Campo(0).Entero32()] = {Cadena(c->Campo(1)), Cadena(c->Campo(2)),
                                                   Cadena(c->Campo(3)), Cadena(c->Campo(4))};
    }
  }
  return datos;
}

// The maps iterate in numeric order of their keys, which gives the sorted output: item 900 comes
// before item 1110, though as text it would come after.
std::string TextoCorrespondencias(const Correspondencias& p_Datos) {
  std::string texto = std::string(kMarcaModelo) + "\t" + Codigo(p_Datos.modelo) + "\n";
  for (const auto& [partida, f] : p_Datos.partidas) {
    texto += std::to_string(partida) + "\t" + Escapar(f.des_cas) + "\t" + Escapar(f.des_eus) +
             "\t" + Escapar(f.calculo) + "\n";
  }
  for (const auto& [numero, f] : p_Datos.identidades) {
    texto += std::string(kMarcaIdentidad) + "\t" + std::to_string(numero) + "\t" +
             Escapar(f.des_cas) + "\t" + Escapar(f.des_eus) + "\t" + Escapar(f.izquierda) + "\t" +
             Escapar(f.derecha) + "\n";
  }
  return texto;
}

// Goes on after a faulty line, so that one reading reports as many faults as it can; only a wrong
// model line stops it. The result is whether `p_Errores` is empty at the end, so the caller must
// pass an empty list. After false, `p_Datos` may be half filled and must not be applied.
bool booLeerFichero(std::string_view p_strTexto, Modelo p_Modelo, Correspondencias& p_Datos,
                    std::vector<std::string>& p_Errores) {
  p_Datos = Correspondencias{};
  p_Datos.modelo = p_Modelo;
  // Where each accepted identity was read, so that a repeat can name the earlier line. Items use
  // `p_Datos.lineas` for the same purpose.
  std::map<std::int32_t, long> lineas_identidad;
  std::vector<std::pair<long, std::int32_t>> por_comprobar;  // identity lines with their number
  bool modelo_visto = false;
  long numero = 0;
  while (!p_strTexto.empty()) {
    // Counted before blank lines are skipped, so the number matches what an editor shows.
    ++numero;
    const std::size_t fin = p_strTexto.find('\n');
    std::string_view linea = p_strTexto.substr(0, fin);
    // The last line may lack its line feed. Then `fin` is npos and `fin + 1` would wrap round to
    // 0, removing nothing and repeating the loop for ever, so the whole rest is removed instead.
    p_strTexto.remove_prefix(fin == std::string_view::npos ? p_strTexto.size() : fin + 1);
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    if (linea.empty()) continue;
    auto error = [&](const std::string& motivo) { p_Errores.push_back(EnLinea(numero) + motivo); };
    if (!EsUtf8(linea)) {
      error(Tr(textos::kNoUtf8));
      continue;
    }
    const std::vector<std::string_view> crudos = Campos(linea);
    std::vector<std::string> campos(crudos.size());
    bool escapes = true;
    // The fields are split first and decoded afterwards: an escaped tab becomes a real one only
    // when it can no longer divide the line.
    for (std::size_t i = 0; i < crudos.size(); ++i) escapes &= Desescapar(crudos[i], campos[i]);
    if (!escapes) {
      error(Tr(textos::kMalFormada) + ": " + Tr(textos::kEscapeMalo));
      continue;
    }
    // The model line is the first one that gets this far, so blank lines may stand before it.
    if (!modelo_visto) {
      modelo_visto = true;
      if (campos.size() != 2 || campos[0] != kMarcaModelo || campos[1] != Codigo(p_Modelo)) {
        error(Tr(textos::kPrimeraLinea) + Codigo(p_Modelo) + Tr(textos::kPrimeraLineaFin));
        return false;  // a file of another model or of another kind: nothing else is read
      }
      continue;
    }
    // Set by `numerada` when it succeeds and used by the code of both kinds of line below it.
    std::int32_t n = 0;
    // What a line of either kind checks first: its count of fields, its
    // number (field `donde`) and that no line before it had that number
    // (`vistas`). The line's name ("partida 1110") when it passes; none,
    // once said why, when it does not.
    auto numerada = [&](std::size_t cuantos, const Bilingue& que_campos, std::size_t donde,
                        const Bilingue& clase,
                        const std::map<std::int32_t, long>& vistas) -> std::optional<std::string> {
      if (campos.size() != cuantos) {
        error(Tr(textos::kMalFormada) + ": " + Tr(que_campos));
        return std::nullopt;
      }
      if (!NumeroDe(campos[donde], n)) {
        error(Tr(textos::kMalFormada) + ": " + Tr(textos::kNumeroMalo) + " '" + campos[donde] +
              "'");
        return std::nullopt;
      }
      std::string nombre = Tr(clase) + " " + std::to_string(n);
      if (auto otra = vistas.find(n); otra != vistas.end()) {
        error(nombre + " " + Tr(textos::kRepetida) + " " + std::to_string(otra->second));
        return std::nullopt;
      }
      return nombre;
    };
    // An item line starts with its number, so this word in the first field cannot be mistaken for
    // an item.
    if (campos[0] == kMarcaIdentidad) {
      const std::optional<std::string> nombre =
          numerada(6, textos::kCamposIdentidad, 1, textos::kIdentidad, lineas_identidad);
      if (!nombre) continue;
      // Both sides must parse here, as the check after the loop goes through their terms. A line
      // refused at this point is not recorded, and a later line with the same number is then not
      // called a repeat.
      if (!LeerLadoIdentidad(campos[4]) || !LeerLadoIdentidad(campos[5])) {
        error(*nombre + ": " + Tr(textos::kLadoMalo));
        continue;
      }
      lineas_identidad[n] = numero;
      p_Datos.identidades[n] = {campos[2], campos[3], campos[4], campos[5]};
      // Whether the items named exist cannot be told yet, as their lines may come further down.
      por_comprobar.emplace_back(numero, n);
      continue;
    }
    const std::optional<std::string> nombre =
        numerada(4, textos::kCamposPartida, 0, textos::kPartidaMin, p_Datos.lineas);
    if (!nombre) continue;
    ClsExpresion expresion;
    expresion.strCadena(campos[3]);
    // A formula that does not compile is reported, but the item is still recorded below. Otherwise
    // identities that name it would be reported as naming an absent item, and a second line for it
    // would pass as the first.
    if (!expresion.booCompilada()) {
      error(*nombre + ": " + Tr(textos::kFormulaNoValida) + " '" + campos[3] +
            "': " + expresion.strMsgError() + " (" + Tr(textos::kPosicion) + " " +
            std::to_string(expresion.intPosError()) + ")");
    }
    p_Datos.lineas[n] = numero;
    p_Datos.partidas[n] = {campos[1], campos[2], campos[3]};
  }
  // Reached with an empty text, one of blank lines only, or one whose lines were all refused
  // before the model check.
  if (!modelo_visto) {
    p_Errores.push_back(Tr(textos::kSinModelo));
    return false;
  }
  // An identity's items must be the file's, whatever order the lines are in.
  for (const auto& [linea, n] : por_comprobar) {
    // The number was stored together with its row, so this finds the row and does not create one.
    const FilaIdentidad& f = p_Datos.identidades[n];
    for (const std::string* lado : {&f.izquierda, &f.derecha}) {
      // The side has already parsed once while the lines were read, so the empty list is only a
      // formal fallback.
      const std::vector<TerminoIdentidad> terminos =
          LeerLadoIdentidad(*lado).value_or(std::vector<TerminoIdentidad>{});
      for (const TerminoIdentidad& t : terminos) {
        if (p_Datos.partidas.count(t.partida) == 0) {
          p_Errores.push_back(EnLinea(linea) + Tr(textos::kIdentidad) + " " + std::to_string(n) +
                              " " + Tr(textos::kNombraFalta) + " " + std::to_string(t.partida) +
                              " " + Tr(textos::kQueNoEsta));
        }
      }
    }
  }
  return p_Errores.empty();
}

namespace {

// The keys of `despues` missing from `antes` (added), those in both with
// another value (changed), and those of `antes` missing from `despues`
// (removed), each in key order.
template <class Mapa>
void CompararFilas(const Mapa& antes, const Mapa& despues, std::vector<std::int32_t>& altas,
                   std::vector<std::int32_t>& cambios, std::vector<std::int32_t>& bajas) {
  for (const auto& [n, f] : despues) {
    auto a = antes.find(n);
    if (a == antes.end()) {
      altas.push_back(n);
    } else if (!(a->second == f)) {
      cambios.push_back(n);
    }
  }
  for (const auto& [n, f] : antes) {
    if (despues.count(n) == 0) bajas.push_back(n);
  }
}

}  // namespace

// The order of the arguments matters. With items 10 and 20 before, and a changed 20 and a 30
// after, 30 is added, 20 changed and 10 removed; swapped, 10 would be added and 30 removed. The
// model and the line numbers are not compared.
Diferencias Comparar(const Correspondencias& p_Antes, const Correspondencias& p_Despues) {
  Diferencias d;
  CompararFilas(p_Antes.partidas, p_Despues.partidas, d.altas, d.cambios, d.bajas);
  CompararFilas(p_Antes.identidades, p_Despues.identidades, d.altas_id, d.cambios_id, d.bajas_id);
  return d;
}

namespace {

// The quotes make blanks at either end of a text visible, and an empty text gets a word of its own
// so that it does not look like a gap in the report.
std::string Mostrar(const std::string& texto) {
  return texto.empty() ? Tr(textos::kVacio) : "'" + texto + "'";
}

// Adds nothing when the field is the same on both sides, so a changed item lists just the fields
// that differ.
void Cambio(std::string& s, const Texto& campo, const std::string& antes,
            const std::string& despues) {
  if (antes == despues) return;
  s += "        " + Tr(campo) + ": " + Mostrar(antes) + " -> " + Mostrar(despues) + "\n";
}

std::string LineaPartida(char marca, std::int32_t n, const FilaPartida& f) {
  return std::string("  ") + marca + " " + std::to_string(n) + "  " + f.des_cas + "\n        " +
         Tr(textos::kFormulaMin) + ": " + Mostrar(f.calculo) + "\n";
}

std::string LineaIdentidad(char marca, std::int32_t n, const FilaIdentidad& f) {
  return std::string("  ") + marca + " " + std::to_string(n) + "  " + f.des_cas + ": " +
         f.izquierda + " = " + f.derecha + "\n";
}

}  // namespace

// The numbers must come from Comparar on these same two sets: the rows are fetched with `at`,
// which throws when a number is not there.
std::string InformeDiferencias(const Correspondencias& p_Antes, const Correspondencias& p_Despues,
                               const Diferencias& p_Diferencias) {
  if (p_Diferencias.Vacias()) return Tr(textos::kSinDiferencias) + "\n";
  std::string s;
  // An empty list leaves no heading behind. The heading gives the number of rows, then `linea`
  // writes the text of each.
  auto seccion = [&](const Texto& titulo, const std::vector<std::int32_t>& lista, auto&& linea) {
    if (lista.empty()) return;
    s += Tr(titulo) + ": " + std::to_string(lista.size()) + "\n";
    for (std::int32_t n : lista) s += linea(n);
  };
  seccion(textos::kPartidasAnadidas, p_Diferencias.altas,
          [&](std::int32_t n) { return LineaPartida('+', n, p_Despues.partidas.at(n)); });
  // A removed row exists only in the earlier set, so it is read from there; added rows come from
  // the later one.
  seccion(textos::kPartidasQuitadas, p_Diferencias.bajas,
          [&](std::int32_t n) { return LineaPartida('-', n, p_Antes.partidas.at(n)); });
  seccion(textos::kPartidasCambiadas, p_Diferencias.cambios, [&](std::int32_t n) {
    const FilaPartida& a = p_Antes.partidas.at(n);
    const FilaPartida& d = p_Despues.partidas.at(n);
    std::string t = "  ~ " + std::to_string(n) + "  " + d.des_cas + "\n";
    Cambio(t, textos::kDesCas, a.des_cas, d.des_cas);
    Cambio(t, textos::kDesEus, a.des_eus, d.des_eus);
    Cambio(t, textos::kFormulaMin, a.calculo, d.calculo);
    return t;
  });
  seccion(textos::kIdentidadesAnadidas, p_Diferencias.altas_id,
          [&](std::int32_t n) { return LineaIdentidad('+', n, p_Despues.identidades.at(n)); });
  seccion(textos::kIdentidadesQuitadas, p_Diferencias.bajas_id,
          [&](std::int32_t n) { return LineaIdentidad('-', n, p_Antes.identidades.at(n)); });
  // A changed identity is shown by its new row alone, without the old and new values that a
  // changed item gets.
  seccion(textos::kIdentidadesCambiadas, p_Diferencias.cambios_id,
          [&](std::int32_t n) { return LineaIdentidad('~', n, p_Despues.identidades.at(n)); });
  return s;
}

// Opens no transaction of its own, so a failure halfway leaves the earlier statements for the
// caller to undo. Rows outside the lists are not touched. That includes a row with a NULL text
// that the file gives as empty: reading turned the NULL into an empty text, and the two compared
// equal.
void Aplicar(db::BaseDatos& p_Base, const Correspondencias& p_Despues,
             const Diferencias& p_Diferencias) {
  const ValorCampo modelo = ValorCampo::DeEntero(Numero(p_Despues.modelo));
  auto entero = [](std::int32_t n) { return ValorCampo::DeEntero(n); };
  auto texto = [](const std::string& t) { return ValorCampo::DeTexto(t); };
  for (std::int32_t n : p_Diferencias.bajas) {
    p_Base.EjecutarCon("DELETE FROM CORRESPONDENCIA WHERE MODELO = ?1 AND PARTIDA = ?2",
                       {modelo, entero(n)});
  }
  for (std::int32_t n : p_Diferencias.cambios) {
    const FilaPartida& f = p_Despues.partidas.at(n);
    // The values are bound by the number of the parameter, not by where it stands in the
    // statement: the model is ?1 and the item ?2, although both appear at the end.
    p_Base.EjecutarCon(
        "UPDATE CORRESPONDENCIA SET DES_CAS = ?3, DES_EUS = ?4, CALCULO = ?5 WHERE MODELO = ?1 "
        "AND PARTIDA = ?2",
        {modelo, entero(n), texto(f.des_cas), texto(f.des_eus), texto(f.calculo)});
  }
  for (std::int32_t n : p_Diferencias.altas) {
    const FilaPartida& f = p_Despues.partidas.at(n);
    p_Base.EjecutarCon(
        "INSERT INTO CORRESPONDENCIA (MODELO, PARTIDA, DES_CAS, DES_EUS, CALCULO) VALUES (?1, ?2, "
        "?3, ?4, ?5)",
        {modelo, entero(n), texto(f.des_cas), texto(f.des_eus), texto(f.calculo)});
  }
  if (p_Diferencias.bajas_id.empty() && p_Diferencias.cambios_id.empty() &&
      p_Diferencias.altas_id.empty()) {
    return;
  }
  for (std::int32_t n : p_Diferencias.bajas_id) {
    p_Base.EjecutarCon("DELETE FROM IDENTIDAD WHERE MODELO = ?1 AND NUMERO = ?2",
                       {modelo, entero(n)});
  }
  for (std::int32_t n : p_Diferencias.cambios_id) {
    const FilaIdentidad& f = p_Despues.identidades.at(n);
    p_Base.EjecutarCon(
        "UPDATE IDENTIDAD SET DES_CAS = ?3, DES_EUS = ?4, IZQUIERDA = ?5, DERECHA = ?6 WHERE "
        "MODELO = ?1 AND NUMERO = ?2",
        {modelo, entero(n), texto(f.des_cas), texto(f.des_eus), texto(f.izquierda),
         texto(f.derecha)});
  }
  for (std::int32_t n : p_Diferencias.altas_id) {
    const FilaIdentidad& f = p_Despues.identidades.at(n);
    p_Base.EjecutarCon(
        "INSERT INTO IDENTIDAD (MODELO, NUMERO, DES_CAS, DES_EUS, IZQUIERDA, DERECHA) VALUES (?1, "
        "?2, ?3, ?4, ?5, ?6)",
        {modelo, entero(n), texto(f.des_cas), texto(f.des_eus), texto(f.izquierda),
         texto(f.derecha)});
  }
}

}  // namespace tarvo::util
