// The collection every list, record and row of the program is made of: an
// ordered, 1-based sequence of values of any kind (texts, numbers, booleans,
// objects, other collections). Each item may be stored under a unique text key;
// keys compare without regard to letter case (ASCII letters).
//
// Faults (raised as Fallo, handled by the caller): adding a key that is already
// there (457), asking for a missing key or removing one (5), a position outside
// 1..Count (9), reading an item as the wrong kind (13).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/Fallo.h"
#include "core/Texto.h"

namespace tarvo {

// Base of the objects a collection holds by reference (the registry's shared
// objects, code lists, ...).
class Objeto {
 public:
  virtual ~Objeto() = default;
};

// Hash and equality of texts without regard to ASCII letter case, for
// unordered containers keyed by name: a look-up by a string_view neither
// copies nor upper-cases the key. The hash is deliberately not noexcept:
// the standard library then keeps each key's hash beside it, so that a
// look-up compares hashes before texts and never hashes a stored key again.
struct HashSinMayusculas {
  using is_transparent = void;
  std::size_t operator()(std::string_view texto) const {
    std::uint64_t h = 14695981039346656037ULL;  // FNV-1a
    for (char c : texto) {
      h ^= static_cast<unsigned char>(MayusculaAscii(c));
      h *= 1099511628211ULL;
    }
    return static_cast<std::size_t>(h);
  }
};
struct IgualSinMayusculas {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (MayusculaAscii(a[i]) != MayusculaAscii(b[i])) return false;
    }
    return true;
  }
};

class Coleccion;
using ColeccionPtr = std::shared_ptr<Coleccion>;
using ObjetoPtr = std::shared_ptr<Objeto>;

// One value of a collection. Empty is the value of nothing yet stored.
using Valor = std::variant<std::monostate, bool, std::int64_t, double, std::string, ObjetoPtr>;

class Coleccion final : public Objeto {
 public:
  Coleccion() = default;
  Coleccion(const Coleccion&) = delete;
  Coleccion& operator=(const Coleccion&) = delete;

  static ColeccionPtr Nueva() { return std::make_shared<Coleccion>(); }

  // Adds at the end, unkeyed or under `clave`. A key already present: 457,
  // and nothing is added.
  void Add(Valor valor);
  void Add(Valor valor, std::string_view clave);
  // Convenience for collections held inside collections.
  void Add(ColeccionPtr sub) { Add(Valor(ObjetoPtr(std::move(sub)))); }
  void Add(ColeccionPtr sub, std::string_view clave) {
    Add(Valor(ObjetoPtr(std::move(sub))), clave);
  }

  long Count() const { return static_cast<long>(items_.size()); }
  bool Existe(std::string_view clave) const;

  // REQUIRES: 1 <= posicion <= Count() (else 9); the key exists (else 5).
  const Valor& Item(long posicion) const;
  const Valor& Item(std::string_view clave) const;

  void Remove(long posicion);
  void Remove(std::string_view clave);
  void Clear();

  // Typed reads. A value of another kind is 13; an empty value read as text is
  // "" (as is the platform's Empty).
  std::string Texto(long posicion) const { return ComoTexto(Item(posicion)); }
  std::string Texto(std::string_view clave) const { return ComoTexto(Item(clave)); }
  ColeccionPtr Sub(long posicion) const { return ComoColeccion(Item(posicion)); }
  ColeccionPtr Sub(std::string_view clave) const { return ComoColeccion(Item(clave)); }
  template <class T>
  std::shared_ptr<T> Obj(std::string_view clave) const {
    return ComoObjeto<T>(Item(clave));
  }
  template <class T>
  std::shared_ptr<T> Obj(long posicion) const {
    return ComoObjeto<T>(Item(posicion));
  }

  // The key of the item at a position, if it has one.
  const std::optional<std::string>& Clave(long posicion) const;

  static std::string ComoTexto(const Valor& valor);
  static ColeccionPtr ComoColeccion(const Valor& valor);
  template <class T>
  static std::shared_ptr<T> ComoObjeto(const Valor& valor) {
    const auto* obj = std::get_if<ObjetoPtr>(&valor);
    if (obj == nullptr) throw Fallo::TiposNoCoinciden();
    if constexpr (std::is_final_v<T>) {
      // Nothing derives from T: the object is one exactly when its own
      // class is T, which is quicker told than by a cast.
      const Objeto* objeto = obj->get();
      if (objeto == nullptr || typeid(*objeto) != typeid(T)) throw Fallo::TiposNoCoinciden();
      return std::static_pointer_cast<T>(*obj);
    } else {
      auto typed = std::dynamic_pointer_cast<T>(*obj);
      if (!typed) throw Fallo::TiposNoCoinciden();
      return typed;
    }
  }

 private:
  struct Elemento {
    Valor valor;
    std::optional<std::string> clave;  // as given, as the index holds it too
  };
  void Reindexar(std::size_t desde);

  std::vector<Elemento> items_;
  // key -> position - 1
  std::unordered_map<std::string, std::size_t, HashSinMayusculas, IgualSinMayusculas> indice_;
};

}  // namespace tarvo
