/*
 * Keeps the accounts in a vector in the order added, with an index from account number to place,
 * and uses them to decide whether a negative balance keeps its sign. Types must be registered
 * before an account can name them. Vector and index change together in booAddPartida, and the
 * lookups rely on their agreeing. The keyed collection is a cached copy, dropped at each addition
 * and rebuilt at the next request.
 */
#include "formula/clsMaestro.h"

#include <utility>
#include <variant>

#include "core/Aplicacion.h"
#include "core/Atrapar.h"
#include "db/AyudasColeccion.h"
#include "messages/ClavesMensaje.h"
#include "messages/clsGesMSG.h"
#include "ui/Mostrando.h"

namespace tarvo {

namespace {

std::string NombreNormalizado(const std::string& nombre) {
  return MayusculasAscii(Recortar(nombre));
}

}  // namespace

clsMaestro::clsMaestro() {
  Mostrando("Maestro:Initialize", [&] { CargarTipos(); });
}

void clsMaestro::CargarTipos() {
  Mostrando("Maestro:CargarTipos", [&] {
    // AddTipo handles its own faults, so one type that fails does not keep the later ones from
    // being registered.
    for (const char* tipo : {"CUR", "STR", "LNG", "DBL", "BOO"}) AddTipo(tipo);
  });
}

// A type registered twice, even in another case or with blanks around it, raises the collection's
// duplicate key fault; the caller sees only the box, as nothing is returned.
void clsMaestro::AddTipo(const std::string& p_strTipo) {
  Mostrando("Maestro:AddTipo", [&] {
    std::string tipo = NombreNormalizado(p_strTipo);
    tipos_->Add(tipo, tipo);
  });
}

// The type is checked before the number, so a record wrong in both gets the type message. The
// result turns true only as the last step, so a fault anywhere gives false.
bool clsMaestro::booAddPartida(std::int32_t p_lngContador, const std::string& p_strDescripcion,
                               const std::string& p_strTipo, bool p_booAdmiteSigno) {
  constexpr const char* kTitulo = "Maestro:booAddPartida";
  bool anadida = false;
  Mostrando(kTitulo, [&] {
    std::string tipo = NombreNormalizado(p_strTipo);
    if (!tipos_->Existe(tipo)) {  // the name is trimmed and upper-cased already
      ui::MsgBox(Mensaje(mensajes::kGlobalTipoNoRegistrado) + tipo, ui::Icono::Informacion,
                 ui::Botones::Aceptar, kTitulo);
      return;
    }
    // An account already there is the fault of a key already in a
    // collection.
    if (indice_.Posicion(p_lngContador) != 0) throw Fallo::ClaveDuplicada();
    cuentas_.push_back(Cuenta{p_lngContador, p_strDescripcion, std::move(tipo), p_booAdmiteSigno});
    try {
      // The size after the push is the new account's place counted from 1, which leaves 0 free to
      // mean "not found": the first account gets 1 and Buscar reads cuentas_[0].
      indice_.Fijar(p_lngContador, static_cast<std::uint32_t>(cuentas_.size()));
    } catch (...) {
      cuentas_.pop_back();  // no account that cannot be found
      throw;
    }
    // The cached collection lacks the new account. A reference got earlier from colPartidas must
    // not be used after this.
    partidas_.reset();
    anadida = true;
  });
  return anadida;
}

// The pointer goes into the vector, so it holds only until the next account is added.
const clsMaestro::Cuenta* clsMaestro::Buscar(std::int32_t numero) const {
  const std::uint32_t posicion = indice_.Posicion(numero);
  return posicion == 0 ? nullptr : &cuentas_[posicion - 1];
}

const Coleccion& clsMaestro::colPartidas() const {
  if (!partidas_) {
    // Built in a local and stored only when whole: a fault halfway reaches the caller and leaves
    // no partial cache.
    auto partidas = Coleccion::Nueva();
    for (const Cuenta& cuenta : cuentas_) {
      auto registro = Coleccion::Nueva();
      registro->Add(std::int64_t{cuenta.numero}, "CON");
      registro->Add(cuenta.descripcion, "DES");
      registro->Add(cuenta.tipo, "TIP");
      registro->Add(cuenta.signo, "SIG");
      partidas->Add(registro, strClave(cuenta.numero));
    }
    partidas_ = std::move(partidas);
  }
  return *partidas_;
}

bool clsMaestro::booAdmiteSigno(std::int32_t p_lngContador) const {
  bool admite = false;
  Mostrando("Maestro:booAdmiteSigno", [&] {
    const Cuenta* cuenta = Buscar(p_lngContador);
    admite = cuenta != nullptr && cuenta->signo;
  });
  return admite;
}

// An account not in the master counts as one that admits no sign, so -300 becomes 300. After a
// fault the result is a default Importe.
Importe clsMaestro::curNormalizarSigno(std::int32_t p_lngContador, Importe p_curValor) const {
  Importe normalizado;
  Mostrando("Maestro:curNormalizarSigno", [&] {
    if (!p_curValor.EsNegativo() || booAdmiteSigno(p_lngContador)) {
      normalizado = p_curValor;
    } else {
      normalizado = -p_curValor;
    }
  });
  return normalizado;
}

std::shared_ptr<clsMaestro> MaestroPGC() { return Registrado<clsMaestro>(claves::kMaestro); }

}  // namespace tarvo
