/*
 * Groups sit in a vector in order of arrival, and an index maps each group's name to its position
 * there, so a lookup goes from name to position to the code within that group. Grupo keeps the two
 * in step, and the other methods use an indexed position without checking it again.
 */
#include "messages/TablaMensajes.h"

#include <utility>

#include "core/Fallo.h"

namespace tarvo {

std::size_t TablaMensajes::Grupo(std::string_view grupo) {
  if (auto it = indice_.find(grupo); it != indice_.end()) return it->second;
  grupos_.push_back({std::string(grupo), {}});
  try {
    indice_.emplace(std::string(grupo), grupos_.size() - 1);
  } catch (...) {
    // Otherwise a failed index insert would leave a group that no name finds, and a later call
    // would add it a second time.
    grupos_.pop_back();
    throw;
  }
  return grupos_.size() - 1;
}

void TablaMensajes::Anadir(std::size_t posicion, std::string_view codigo, Textos textos) {
  if (posicion >= grupos_.size()) throw Fallo::ArgumentoNoValido();
  // try_emplace leaves the stored texts as they are when the code is already there.
  if (!grupos_[posicion].mensajes.try_emplace(std::string(codigo), std::move(textos)).second)
    throw Fallo::ClaveDuplicada();
}

void TablaMensajes::Anadir(std::string_view grupo, std::string_view codigo, Textos textos) {
  auto it = indice_.find(grupo);
  if (it == indice_.end()) throw Fallo::ArgumentoNoValido();
  Anadir(it->second, codigo, std::move(textos));
}

const TablaMensajes::Textos* TablaMensajes::Buscar(std::string_view grupo,
                                                   std::string_view codigo) const {
  auto g = indice_.find(grupo);
  if (g == indice_.end()) return nullptr;
  const PorNombre& mensajes = grupos_[g->second].mensajes;
  auto m = mensajes.find(codigo);
  return m == mensajes.end() ? nullptr : &m->second;
}

std::size_t TablaMensajes::Mensajes(std::string_view grupo) const {
  auto g = indice_.find(grupo);
  return g == indice_.end() ? 0 : grupos_[g->second].mensajes.size();
}

std::size_t TablaMensajes::Mensajes() const {
  std::size_t total = 0;
  for (const GrupoMensajes& g : grupos_) total += g.mensajes.size();
  return total;
}

}  // namespace tarvo
