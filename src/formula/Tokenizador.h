// The formula tokenizer: cuts the next signed operand off a formula (the
// CALCULO text of an item, already trimmed and upper-cased), for example
// "+4300" off "4300+4400", "*2V" off "*2V-100" or "+(4300-4400)" off
// "(4300-4400)*2". It only recognises the shape of an operand; item numbers
// are checked by the operand and bracketed groups compiled by a nested
// expression. No state of its own.
//
// Positions are 1-based character (byte) indexes; reading past the end of
// the text gives the end of text. On success the result is the sign ("+"
// when none is written) followed by the body, and the position is just past
// the operand. On failure the result is empty, the error is one of the four
// texts below and the position is on the offending character:
//   "Carácter erróneo en la cadena"      no operand can start here
//   "Caracter erróneo en la cadena"      a character that no body admits
//   "No se encontró el carácter ')'"     a group that is never closed
//   "Falta un operando en la expresión"  a sign without an operand after it
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

inline constexpr const char* kErrCaracterInicio = "Carácter erróneo en la cadena";
inline constexpr const char* kErrCaracterCuerpo = "Caracter erróneo en la cadena";
inline constexpr const char* kErrSinCierre = "No se encontró el carácter ')'";
inline constexpr const char* kErrFaltaOperando = "Falta un operando en la expresión";

// REQUIRES: p_intPos is not beyond the end of the text.
// Positions are signed 16-bit: a scan whose position would pass 32767 stops
// there, shows its fault in an information box titled
// "Calculos:strExtraerOperando" and returns the fault's description as error.
std::string strExtraerOperando(std::string_view p_strCadena, std::int16_t& p_intPos,
                               std::string& p_strError);

// The same scan with a 32-bit position, for texts of any length (the
// expression compiler keeps its own positions this way).
std::string strExtraerOperando(std::string_view p_strCadena, std::int32_t& p_lngPos,
                               std::string& p_strError);

// The scan itself, as the expression compiler runs it for every operand of a
// formula: the operand text goes into p_strOperando (emptied first, so one
// buffer serves a whole formula) and the result is null on success or one of
// the four error texts above.
const char* ExtraerOperando(std::string_view p_strCadena, std::int32_t& p_lngPos,
                            std::string& p_strOperando);

// The same scan without making the operand text: the sign goes into
// p_chrSigno and the body (the operand text without its sign) into
// p_strCuerpo, a view into p_strCadena, or into p_strSinBlancos when blanks
// had to be dropped from it. On failure p_strCuerpo is empty.
const char* CortarOperando(std::string_view p_strCadena, std::int32_t& p_lngPos, char& p_chrSigno,
                           std::string_view& p_strCuerpo, std::string& p_strSinBlancos);

}  // namespace tarvo
