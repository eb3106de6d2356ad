// The one fault type of the program: a number and a description in the run's
// language (core/Bilingue.h), in Castilian the runtime texts a Zelveria user
// already knows ("No coinciden los tipos", "Desbordamiento", ...). Unexpected faults travel as
// exceptions of this type; every procedure traps them at its own boundary (see Atrapar.h).
#pragma once

#include <exception>
#include <string>

namespace tarvo {

class Fallo : public std::exception {
 public:
  Fallo(long numero, std::string descripcion);

  long Numero() const { return numero_; }
  const std::string& Descripcion() const { return descripcion_; }
  const char* what() const noexcept override { return descripcion_.c_str(); }

  // The runtime faults the program raises itself; the Castilian texts shown.
  static Fallo ArgumentoNoValido();    // 5 "Llamada a procedimiento o argumento no válidos"
  static Fallo Desbordamiento();       // 6 "Desbordamiento"
  static Fallo MemoriaInsuficiente();  // 7 "Memoria insuficiente"
  static Fallo SubindiceFuera();       // 9 "Subíndice fuera del intervalo"
  static Fallo DivisionPorCero();      // 11 "División por cero"
  static Fallo TiposNoCoinciden();     // 13 "No coinciden los tipos"
  static Fallo SinObjeto();            // 91 "Variable de objeto o bloque With no establecido"
  static Fallo NullNoValido();         // 94 "Uso no válido de Null"
  static Fallo NoAdmitePropiedad();    // 438 "El objeto no admite esta propiedad o método"
  static Fallo
  ClaveDuplicada();  // 457 "Esta clave ya está asociada a un elemento de esta colección"
  // 51 "Error interno", followed by ": " and `detalle` when there is one:
  // an exception that is not a Fallo.
  static Fallo Interno(const std::string& detalle = "");

  // An operating-system failure (a file that cannot be opened, read or
  // written), described in Castilian for the common errno values and with
  // strerror for the rest.
  static Fallo DelSistema(int error_numero);

 private:
  long numero_;
  std::string descripcion_;
};

// The description of an errno value, as DelSistema words it: in the run's
// language (core/Bilingue.h) for the common ones, strerror's for the rest.
std::string DescripcionSistema(int error_numero);

}  // namespace tarvo
