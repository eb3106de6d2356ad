#include "screens/clsGrid.h"

#include <limits>

#include "core/Atrapar.h"
#include "ui/Mostrando.h"

namespace tarvo::pantallas {

namespace {
constexpr const char* kTituloDatos = "Cargar Datos en el grid";
constexpr const char* kTituloRegistro = "Cargar Registro en el grid";
}  // namespace

void clsGrid::Datos(ColeccionPtr p_Datos) { colDatos = std::move(p_Datos); }

long clsGrid::lngLinea() const {
  long linea = 0;
  Ignorando([&] {
    if (Grd != nullptr) linea = Grd->Row();
  });
  return linea;
}

void clsGrid::AddCol(std::int16_t p_intNdx, const std::string& p_strTitulo, long p_lngAncho,
                     std::int16_t p_intAlin) {
  if (Grd == nullptr) return;
  const int columna = p_intNdx - 1;
  Ignorando([&] { Grd->ColAlignment(columna, p_intAlin); });
  Ignorando([&] { Grd->ColWidth(columna, static_cast<int>(p_lngAncho)); });
  Ignorando([&] { Grd->Row(0); });
  Ignorando([&] { Grd->Col(columna); });
  Ignorando([&] { Grd->Text(p_strTitulo); });
}

void clsGrid::Limpiar() {
  if (Grd == nullptr) return;
  while (Grd->Rows() > Grd->FixedRows() + 1) {
    if (!Ignorando([&] { Grd->RemoveItem(1); })) break;
  }
}

std::string clsGrid::TextoFila(const Coleccion& registro) {
  std::string fila;
  for (long v = 1; v <= 5; ++v) {
    if (v > 1) fila.push_back('\t');
    // A TAB inside a value would split it across two cells; on screen it
    // shows as a blank (the record keeps it).
    for (char c : registro.Texto(v)) fila.push_back(c == '\t' ? ' ' : c);
  }
  return fila;
}

bool clsGrid::booCargarDatos() {
  if (Grd == nullptr) return true;
  bool ok = true;
  const long registros = colDatos ? colDatos->Count() : 0;
  for (long i = 1; i <= registros; ++i) {
    ok &= Mostrando(kTituloDatos,
                    [&] { Grd->AddItem(TextoFila(*colDatos->Sub(i)), static_cast<int>(i)); });
  }
  ok &= Mostrando(kTituloDatos, [&] {
    if (registros > std::numeric_limits<std::int16_t>::max()) throw Fallo::Desbordamiento();
    Rows = static_cast<std::int16_t>(registros);
  });
  if (registros == 0) ok &= Mostrando(kTituloDatos, [&] { Grd->AddItem("\t\t\t\t", 1); });
  ok &= Mostrando(kTituloDatos, [&] { Grd->RemoveItem(Grd->Rows() - 1); });
  ok &= Mostrando(kTituloDatos, [&] { SeleccionarFila(1); });
  return ok;
}

void clsGrid::SeleccionarFila(long n) {
  if (Grd == nullptr) return;
  const int fila = static_cast<int>(n - 1 + Grd->FixedRows());
  Ignorando([&] { Grd->Col(0); });
  Ignorando([&] { Grd->Row(fila); });
  Ignorando([&] { Grd->ColSel(Grd->Cols() - 1); });
  Ignorando([&] { Grd->RowSel(fila); });
}

bool clsGrid::booCargarRegistro(const Coleccion& p_colRegistro, long& p_lngLinea) {
  if (Grd == nullptr) return true;
  bool ok = true;
  std::string fila;
  ok &= Mostrando(kTituloRegistro, [&] { fila = TextoFila(p_colRegistro); });
  if (p_lngLinea == 0) p_lngLinea = lngLinea();
  SeleccionarFila(p_lngLinea);
  ok &= Mostrando(kTituloRegistro, [&] {
    if (p_lngLinea < Grd->FixedRows() || p_lngLinea >= Grd->Rows()) throw Fallo::SubindiceFuera();
    // A grid with a single data row keeps it: the new text goes in first.
    Grd->AddItem(fila, static_cast<int>(p_lngLinea) + 1);
    Grd->RemoveItem(static_cast<int>(p_lngLinea));
  });
  SeleccionarFila(p_lngLinea);
  return ok;
}

}  // namespace tarvo::pantallas
