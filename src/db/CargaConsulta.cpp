#include "db/CargaConsulta.h"

#include "core/Atrapar.h"
#include "db/AyudasColeccion.h"
#include "ui/Mostrando.h"

namespace tarvo {

namespace {
constexpr const char* kTitulo = "booBAS_CargarColeccion";

Fallo SinBaseDatos() { return Fallo::SinObjeto(); }
}  // namespace

bool booBAS_CargarColeccion(const db::BaseDatosPtr& p_Dtb, Coleccion& p_Col,
                            const std::string& p_strSQL, std::int32_t p_lngMaximo) {
  VaciarColeccion(p_Col);
  db::CursorPtr rst;
  bool ok = Mostrando(kTitulo, [&] {
    if (!p_Dtb) throw SinBaseDatos();
    rst = p_Dtb->AbrirCursor(p_strSQL);
  });
  if (!ok) return false;

  std::int32_t cuenta = 0;
  bool seguir = true;
  while (seguir) {
    bool fin = true;
    ok &= Mostrando(kTitulo, [&] { fin = rst->FinDatos(); });
    if (fin) break;
    ++cuenta;
    auto fila = Coleccion::Nueva();
    int campos = 0;
    ok &= Mostrando(kTitulo, [&] { campos = rst->NumeroCampos(); });
    for (int i = 0; i < campos; ++i) {
      ok &= Mostrando(kTitulo, [&] {
        const db::ValorCampo& valor = rst->Campo(i);
        fila->Add(valor.TextoONulo(), MayusculasAscii(Recortar(rst->NombreCampo(i))));
      });
    }
    ok &= Mostrando(kTitulo, [&] { p_Col.Add(fila); });
    if (p_lngMaximo > 0 && cuenta == p_lngMaximo) break;
    // A cursor that cannot move on ends the loop: its row would come again.
    seguir = Mostrando(kTitulo, [&] { rst->MoverSiguiente(); });
    ok &= seguir;
  }
  ok &= Mostrando(kTitulo, [&] { rst->Cerrar(); });
  return ok;
}

std::string strTextoSQL(std::string_view p_strValor) {
  std::string r = "'";
  for (char c : p_strValor) {
    r.push_back(c);
    if (c == '\'') r.push_back('\'');
  }
  r.push_back('\'');
  return r;
}

}  // namespace tarvo
