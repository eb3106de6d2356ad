// Stand-in message texts for the tests: a table of (group, code, text) and
// the two things tests do with it — fill a message server's colMensajes with
// it (the same text in both languages) and look a text up. Header-only;
// tests include it, the program never does.
#pragma once

#include <span>
#include <string>

#include "core/Coleccion.h"
#include "messages/clsGesMSG.h"

namespace tarvo::pruebas {

struct TextoMensaje {
  const char* grupo;
  const char* codigo;
  const char* texto;
};

// Adds every text to the server's loaded messages, Castilian and Basque alike.
inline void CargarTextos(clsGesMSG& servidor, std::span<const TextoMensaje> textos) {
  for (const auto& m : textos) {
    if (!servidor.colMensajes->Existe(m.grupo)) {
      servidor.colMensajes->Add(Coleccion::Nueva(), m.grupo);
    }
    auto idiomas = Coleccion::Nueva();
    idiomas->Add(std::string(m.texto), "C");
    idiomas->Add(std::string(m.texto), "E");
    servidor.colMensajes->Sub(m.grupo)->Add(idiomas, m.codigo);
  }
}

// The stand-in text of (code, group), or "" when the table lacks it.
inline std::string TextoDe(std::span<const TextoMensaje> textos, const std::string& codigo,
                           const std::string& grupo) {
  for (const auto& m : textos) {
    if (grupo == m.grupo && codigo == m.codigo) return m.texto;
  }
  return {};
}

}  // namespace tarvo::pruebas
