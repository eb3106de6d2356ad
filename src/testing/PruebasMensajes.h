// Stand-in message texts for the tests: one table of (group, code, text) with
// every text the engine and the conversion may show, and the two things tests
// do with a table — fill a message server's colMensajes with it (the same
// text in both languages) and look a text up. Header-only; tests include it,
// the program never does.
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

// The stand-ins of the message table's texts.
inline constexpr TextoMensaje kMensajesPrueba[] = {
    {"MAIN", "1", "No se ha podido leer el fichero de saldos de entrada."},
    {"MAIN", "2", "No se ha podido generar el fichero de resultados."},
    {"F_PGC", "31", "Número de cuenta no válido:"},
    {"F_PGC", "32", "Importe no válido en el saldo de la cuenta:"},
    {"F_PGC", "33", "Línea:"},
    {"F_PGC", "34", "La fórmula de una partida no es válida."},
    {"F_PGC", "35", "Partida: "},
    {"F_PGC", "36", "Fórmula: "},
    {"F_PGC", "37", "El resultado no cumple estas identidades:"},
    {"F_PGC", "38", "No se han podido comprobar las identidades:"},
    {"F_PGC", "39", "Identidades con partidas que el modelo no tiene:"},
    {"F_PGC", "40", "La base de datos de escritura no tiene ninguna partida del modelo"},
    {"F_PGC", "41",
     "La base de datos de escritura está dañada: no se han podido leer todas las partidas del "
     "modelo"},
    {"F_PGC", "42", "Importe fuera de rango en el saldo de la cuenta:"},
    {"GLOBAL", "1", "Tipo de registro no registrado: "},
    {"GLOBAL", "4", "La fórmula no está compilada"},
    {"OPERANDO", "2", "Operando sin definir"},
    {"OPERANDO", "3", "El operando no comienza por un signo"},
    {"OPERANDO", "4", "El número de partida debe estar entre 0 y 9999"},
    {"OPERANDO", "5", "División por cero: el término vale 0"},
};

// Adds every text to the server's loaded messages, Castilian and Basque alike.
inline void CargarTextos(clsGesMSG& servidor, std::span<const TextoMensaje> textos) {
  for (const auto& m : textos) {
    servidor.colMensajes->Anadir(servidor.colMensajes->Grupo(m.grupo), m.codigo,
                                 {std::string(m.texto), std::string(m.texto)});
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

// The stand-in text of (code, group) in the shared table.
inline std::string TextoDe(const std::string& codigo, const std::string& grupo) {
  return TextoDe(kMensajesPrueba, codigo, grupo);
}

}  // namespace tarvo::pruebas
