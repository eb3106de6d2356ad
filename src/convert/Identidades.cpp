/*
 * Turns the table rows of a model's identities into lists of signed items, sums both sides with
 * the amounts given and words those that differ as a warning. Reading goes from text to terms in
 * LeerLadoIdentidad, checking goes through ValorLadoSiCabe, and the warning writes the terms back
 * with strLadoIdentidad. Reading failures come out as false with a text in strError; an
 * overflowing sum is an exception that becomes an empty optional. Broken identities hold pointers
 * into the list checked, so it must stay alive and unchanged until the warning is written.
 */
#include "convert/Identidades.h"

#include <string>

#include "core/Atrapar.h"
#include "core/Bilingue.h"
#include "core/Fallo.h"
#include "db/BaseDatos.h"
#include "db/clsInterfazDAO.h"
#include "messages/ClavesMensaje.h"
#include "ui/Interfaz.h"

namespace tarvo {

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

// "IDENTIDAD 200/3: " before what is wrong with a row.
std::string Fila(Modelo modelo, std::int32_t numero) {
  return std::string(kTablaIdentidades) + " " + Codigo(modelo) + "/" + std::to_string(numero) +
         ": ";
}

}  // namespace

std::optional<std::vector<TerminoIdentidad>> LeerLadoIdentidad(std::string_view p_strLado) {
  std::vector<TerminoIdentidad> lado;
  std::size_t i = 0;
  // Shares i with the loop by reference, so a call moves the reading position itself.
  auto saltar_blancos = [&] {
    while (i < p_strLado.size() && EsBlanco(p_strLado[i])) ++i;
  };
  saltar_blancos();
  if (i == p_strLado.size()) return std::nullopt;
  // Each turn takes one item: a sign, optional for the first item alone, then its digits.
  // "11+12-13" gives 11 added, 12 added and 13 subtracted in three turns.
  while (i < p_strLado.size()) {
    TerminoIdentidad t;
    if (p_strLado[i] == '+' || p_strLado[i] == '-') {
      t.resta = p_strLado[i] == '-';
      ++i;
      saltar_blancos();
    } else if (!lado.empty()) {
      return std::nullopt;  // two items with nothing between them
    }
    std::size_t cifras = 0;
    while (i < p_strLado.size() && p_strLado[i] >= '0' && p_strLado[i] <= '9') {
      // Counts digits, not value, so "00001" is refused too; the cap also keeps the product below
      // far from overflowing.
      if (++cifras > 4) return std::nullopt;
      t.partida = t.partida * 10 + (p_strLado[i] - '0');
      ++i;
    }
    // Catches a sign with no number after it, as in "1110+" or "1110++1120", and a side that
    // starts with some other character.
    if (cifras == 0) return std::nullopt;
    lado.push_back(t);
    saltar_blancos();
  }
  return lado;
}

std::string strLadoIdentidad(const std::vector<TerminoIdentidad>& p_Lado) {
  std::string texto;
  for (const TerminoIdentidad& t : p_Lado) {
    // Empty text marks the first term, whose minus is written without blanks and whose plus is
    // left out. The result of a non-empty list can be read again by LeerLadoIdentidad.
    if (!texto.empty()) {
      texto += t.resta ? " - " : " + ";
    } else if (t.resta) {
      texto += "-";
    }
    texto += std::to_string(t.partida);
  }
  return texto;
}

bool booLeerIdentidades(db::BaseDatos& p_Base, Modelo p_Modelo,
                        std::vector<Identidad>& p_Identidades, std::string& strError) {
  strError.clear();
  // Rows gather here and reach p_Identidades only once all have passed, so a refusal halfway
  // leaves the caller's list as it was.
  std::vector<Identidad> leidas;
  // Marks a badly written row, which leaves the lambda normally and so does not show in what
  // Describiendo returns.
  bool bien = true;
  const bool sin_fallo = Describiendo(strError, [&] {
    if (!p_Base.ExisteTabla(kTablaIdentidades)) return;
    // The model is a number: no text reaches the query.
    auto filas = p_Base.AbrirCursor(
        std::string("SELECT NUMERO, DES_CAS, DES_EUS, IZQUIERDA, DERECHA FROM ") +
        kTablaIdentidades + " WHERE MODELO=" + Codigo(p_Modelo) + " ORDER BY NUMERO");
    for (; !filas->FinDatos(); filas->MoverSiguiente()) {
      Identidad identidad;
      identidad.numero = filas->Campo("NUMERO").Entero32();
      identidad.des_cas = filas->Campo("DES_CAS").TextoONulo();
      identidad.des_eus = filas->Campo("DES_EUS").TextoONulo();
      const std::string izquierda = filas->Campo("IZQUIERDA").TextoONulo();
      const std::string derecha = filas->Campo("DERECHA").TextoONulo();
      auto lado_izquierdo = LeerLadoIdentidad(izquierda);
      auto lado_derecho = LeerLadoIdentidad(derecha);
      // Both sides are read before either is judged; when both are wrong, the message quotes the
      // left one.
      if (!lado_izquierdo || !lado_derecho) {
        strError = Fila(p_Modelo, identidad.numero) + "'" + (lado_izquierdo ? derecha : izquierda) +
                   Traducir({"' no es una suma de partidas (números de 0 a 9999 unidos por + y -)",
                             "' ez da partiden batura bat (+ eta - ikurrez lotutako 0 eta 9999 "
                             "arteko zenbakiak)"});
        bien = false;
        // Leaves the loop rather than the lambda, so that the cursor is still closed below.
        break;
      }
      // An empty description counts as missing, like one of spaces only, because the search finds
      // nothing in either.
      if (identidad.des_cas.find_first_not_of(' ') == std::string::npos ||
          identidad.des_eus.find_first_not_of(' ') == std::string::npos) {
        strError = Fila(p_Modelo, identidad.numero) +
                   Traducir({"falta la descripción en DES_CAS o DES_EUS",
                             "deskribapena falta da DES_CAS edo DES_EUS eremuan"});
        bien = false;
        break;
      }
      identidad.izquierda = std::move(*lado_izquierdo);
      identidad.derecha = std::move(*lado_derecho);
      leidas.push_back(std::move(identidad));
    }
    filas->Cerrar();
  });
  if (!sin_fallo || !bien) return false;
  p_Identidades = std::move(leidas);
  return true;
}

Importe ValorLado(const std::vector<TerminoIdentidad>& p_Lado, const ValoresPartidas& p_Valores) {
  Importe suma;
  for (const TerminoIdentidad& t : p_Lado) {
    // Looks the item up without inserting it; an absent one is skipped, which leaves the sum as if
    // it were 0.
    auto it = p_Valores.find(t.partida);
    if (it == p_Valores.end()) continue;
    if (t.resta) {
      suma -= it->second;
    } else {
      suma += it->second;
    }
  }
  return suma;
}

std::optional<Importe> ValorLadoSiCabe(const std::vector<TerminoIdentidad>& p_Lado,
                                       const ValoresPartidas& p_Valores) {
  try {
    return ValorLado(p_Lado, p_Valores);
  } catch (const Fallo& fallo) {
    // Only the overflow number becomes an empty result; any other failure goes on to the caller
    // unchanged.
    if (fallo.Numero() != Fallo::Desbordamiento().Numero()) throw;
    return std::nullopt;
  }
}

std::vector<IdentidadIncumplida> Incumplidas(const std::vector<Identidad>& p_Identidades,
                                             const ValoresPartidas& p_Valores) {
  std::vector<IdentidadIncumplida> fallos;
  for (const Identidad& identidad : p_Identidades) {
    const auto izquierda = ValorLadoSiCabe(identidad.izquierda, p_Valores);
    const auto derecha = ValorLadoSiCabe(identidad.derecha, p_Valores);
    // An overflowed side is stored as 0, which a real sum can also be, so the two flags are what
    // tells them apart.
    IdentidadIncumplida f{&identidad, izquierda.value_or(Importe()), derecha.value_or(Importe()),
                          !izquierda, !derecha};
    // The overflow tests are needed beside the comparison: with both sides overflowed, 0 would
    // equal 0 and the identity would pass as holding.
    if (!izquierda || !derecha || f.izquierda != f.derecha) fallos.push_back(f);
  }
  return fallos;
}

std::vector<std::int32_t> PartidasAusentes(const Identidad& p_Identidad,
                                           const ValoresPartidas& p_Valores) {
  std::vector<std::int32_t> ausentes;
  // Goes through pointers so that neither list is copied. An absent item named twice is listed
  // twice.
  for (const auto* lado : {&p_Identidad.izquierda, &p_Identidad.derecha}) {
    for (const TerminoIdentidad& t : *lado) {
      if (!p_Valores.count(t.partida)) ausentes.push_back(t.partida);
    }
  }
  return ausentes;
}

std::string strAvisoIdentidades(const std::vector<IdentidadIncumplida>& p_Fallos, Idioma p_Idioma) {
  std::string texto = Mensaje(mensajes::kPgcIdentidadesIncumplidas);
  for (const IdentidadIncumplida& f : p_Fallos) {
    texto += "\n" + f.identidad->Descripcion(p_Idioma);
    auto valor = [](const Importe& importe, bool desborda) {
      return desborda ? Fallo::Desbordamiento().Descripcion() : importe.Texto();
    };
    // The side is rebuilt from its terms, so "11+12-13" in the table is shown as "11 + 12 - 13".
    texto += "\n  " + strLadoIdentidad(f.identidad->izquierda) + " = " +
             valor(f.izquierda, f.izquierda_desborda);
    texto += "\n  " + strLadoIdentidad(f.identidad->derecha) + " = " +
             valor(f.derecha, f.derecha_desborda);
  }
  return texto;
}

void AvisarIdentidades(const std::vector<IdentidadIncumplida>& p_Fallos, Idioma p_Idioma) {
  // Without this, an empty list would still open a box holding the heading alone.
  if (p_Fallos.empty()) return;
  ui::MsgBox(strAvisoIdentidades(p_Fallos, p_Idioma), ui::Icono::Advertencia, ui::Botones::Aceptar,
             "Zelveria");
}

bool booLeerIdentidadesEscritura(Modelo p_Modelo, std::vector<Identidad>& p_Identidades,
                                 std::string& strError) {
  bool leidas = false;
  // The lambda has run by the time the right operand reads leidas. A row refused inside has
  // already put its reason in strError.
  return Describiendo(strError,
                      [&] {
                        leidas = booLeerIdentidades(*BaseEscritura()->dtbDataBase(), p_Modelo,
                                                    p_Identidades, strError);
                      }) &&
         leidas;
}

}  // namespace tarvo
