// The loaded message texts: groups in the order they were added, each with
// its messages by code, every message with its Castilian and its Basque
// text. Groups and codes compare without regard to letter case (ASCII); a
// group keeps the spelling it was first added with.
//
// Faults (raised as Fallo): a message added to a group that is not there
// (5), a code already in its group (457); nothing is added then.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Coleccion.h"

namespace tarvo {

class TablaMensajes {
 public:
  struct Textos {
    std::string cas;  // Castilian
    std::string eus;  // Basque
  };

  // The position of the group, which is added, as spelled here, when it is
  // not there yet.
  std::size_t Grupo(std::string_view grupo);
  bool ExisteGrupo(std::string_view grupo) const { return indice_.find(grupo) != indice_.end(); }

  // Adds a message to the group at `posicion` (as Grupo gives it) or to the
  // named group.
  void Anadir(std::size_t posicion, std::string_view codigo, Textos textos);
  void Anadir(std::string_view grupo, std::string_view codigo, Textos textos);

  // The texts of (group, code), or nullptr when the message is not there.
  const Textos* Buscar(std::string_view grupo, std::string_view codigo) const;

  std::size_t Grupos() const { return grupos_.size(); }
  // REQUIRES: posicion < Grupos().
  const std::string& NombreGrupo(std::size_t posicion) const { return grupos_[posicion].nombre; }
  // The messages of one group (0 when there is no such group), or of all.
  std::size_t Mensajes(std::string_view grupo) const;
  std::size_t Mensajes() const;

 private:
  using PorNombre = std::unordered_map<std::string, Textos, HashSinMayusculas, IgualSinMayusculas>;
  struct GrupoMensajes {
    std::string nombre;
    PorNombre mensajes;  // code -> texts
  };

  std::vector<GrupoMensajes> grupos_;
  std::unordered_map<std::string, std::size_t, HashSinMayusculas, IgualSinMayusculas> indice_;
};

}  // namespace tarvo
