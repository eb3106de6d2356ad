/*
 * Keeps the items in a vector and, beside it, an index from each key to its item's zero-based
 * place. The two must agree once a change ends: adding takes the index entry back if the item
 * cannot be stored, and removing moves the later entries down.
 */
#include "core/Coleccion.h"

#include <cmath>
#include <cstdio>

namespace tarvo {

void Coleccion::Add(Valor valor) { items_.push_back({std::move(valor), std::nullopt}); }

void Coleccion::Add(Valor valor, std::string_view clave) {
  // One look-up of the key both tests and takes it.
  auto [sitio, nueva] = indice_.try_emplace(std::string(clave), items_.size());
  if (!nueva) throw Fallo::ClaveDuplicada();
  try {
    items_.push_back({std::move(valor), std::string(clave)});
  } catch (...) {
    // Otherwise the key would point past the last item, and adding it again would be refused as a
    // duplicate.
    indice_.erase(sitio);
    throw;
  }
}

bool Coleccion::Existe(std::string_view clave) const {
  return indice_.find(clave) != indice_.end();
}

const Valor& Coleccion::Item(long posicion) const {
  if (posicion < 1 || posicion > Count()) throw Fallo::SubindiceFuera();
  return items_[static_cast<std::size_t>(posicion - 1)].valor;
}

const Valor& Coleccion::Item(std::string_view clave) const {
  auto it = indice_.find(clave);
  if (it == indice_.end()) throw Fallo::ArgumentoNoValido();
  return items_[it->second].valor;
}

const std::optional<std::string>& Coleccion::Clave(long posicion) const {
  if (posicion < 1 || posicion > Count()) throw Fallo::SubindiceFuera();
  return items_[static_cast<std::size_t>(posicion - 1)].clave;
}

void Coleccion::Remove(long posicion) {
  if (posicion < 1 || posicion > Count()) throw Fallo::SubindiceFuera();
  auto i = static_cast<std::size_t>(posicion - 1);
  // The index entry goes first, while the item still holds the key needed to find it.
  if (items_[i].clave) indice_.erase(indice_.find(*items_[i].clave));
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
  Reindexar(i);
}

void Coleccion::Remove(std::string_view clave) {
  auto it = indice_.find(clave);
  if (it == indice_.end()) throw Fallo::ArgumentoNoValido();
  Remove(static_cast<long>(it->second) + 1);
}

void Coleccion::Clear() {
  items_.clear();
  indice_.clear();
}

void Coleccion::Reindexar(std::size_t desde) {
  // Only items from the gap onwards have moved: removing position 2 of 4 starts here at 1, and the
  // former positions 3 and 4 get places 1 and 2.
  for (std::size_t i = desde; i < items_.size(); ++i) {
    if (items_[i].clave) indice_.find(*items_[i].clave)->second = i;
  }
}

std::string Coleccion::ComoTexto(const Valor& valor) {
  struct Visitante {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "Verdadero" : "Falso"; }
    std::string operator()(std::int64_t n) const { return std::to_string(n); }
    std::string operator()(double d) const {
      // Whole numbers below 1e15 in size are written without an exponent, so 1200.0 gives "1200"
      // and -0.0 gives "0". The rest get at most 15 significant digits, which turns 0.1 + 0.2 into
      // "0.3".
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
        return std::to_string(static_cast<long long>(d));
      }
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.15g", d);
      return buf;
    }
    std::string operator()(const std::string& s) const { return s; }
    // A null object pointer also faults here; only the empty value reads as "".
    std::string operator()(const ObjetoPtr&) const { throw Fallo::TiposNoCoinciden(); }
  };
  return std::visit(Visitante{}, valor);
}

ColeccionPtr Coleccion::ComoColeccion(const Valor& valor) { return ComoObjeto<Coleccion>(valor); }

}  // namespace tarvo
