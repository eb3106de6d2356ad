// The natural side of every PGC account: whether its balance is a debit or a
// credit by nature, or may lie on either side. The balance review compares
// each balance with it.
//
// The table is a text file (CUENTAS_PGC.txt beside the program): lines that
// start with '#' and blank lines are comments; every other line is
//   number nature [>closing-account] name
// with a number of one to four digits (no leading zero), a nature D (debit),
// H (credit) or S (either side), an optional closing account (">130", for the
// accounts of groups 8 and 9), and the account's name. An account not in the
// table takes the nature of its longest listed prefix: 5729 takes that of
// 572 when 5729 is not listed.
//
// On failure: false with the reason (the file cannot be read; the line
// number and what is wrong with it; an account listed twice). A table that
// failed to load holds nothing.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo::util {

enum class Lado { Deudor, Acreedor, Ambos };

class TablaNaturaleza {
 public:
  bool booCargarFichero(const std::string& p_strRuta, std::string& strError);
  bool booCargarTexto(std::string_view p_strTexto, std::string& strError);

  // The nature of the account, its own or its longest listed prefix's; none
  // when no prefix is listed (and for 0 and numbers out of 1 to 9999).
  std::optional<Lado> Naturaleza(std::int32_t p_lngCuenta) const;
  // The account's own name; "" when it is not listed.
  std::string Nombre(std::int32_t p_lngCuenta) const;
  std::size_t Cuentas() const { return cuentas_.size(); }

 private:
  struct Cuenta {
    Lado lado;
    std::string nombre;
  };
  std::map<std::int32_t, Cuenta> cuentas_;
};

}  // namespace tarvo::util
