#include "db/CargaConsulta.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/Pruebas.h"
#include "testing/PruebasBase.h"

namespace tarvo {
namespace {

using ZlkTest = pruebas::PruebaBaseAbierta;

TEST_F(ZlkTest, CargarColeccionGivesKeyedRowsUntrimmedWithNullAsEmpty) {
  Coleccion col;
  col.Add(std::string("vieja"));
  ASSERT_TRUE(booBAS_CargarColeccion(
      dtb_, col,
      "SELECT DES_CAS AS ' Des_Cas ', DES_EUS, PARTIDA FROM CORRESPONDENCIA ORDER BY CONTADOR", 0));
  ASSERT_EQ(col.Count(), 3);
  ColeccionPtr fila = col.Sub(2L);
  EXPECT_EQ(fila->Clave(1L).value(), "DES_CAS");
  EXPECT_EQ(fila->Texto("des_cas"), "  Activo  ");
  EXPECT_EQ(fila->Texto("DES_EUS"), "");
  EXPECT_EQ(fila->Texto(3L), "101");
  EXPECT_TRUE(ui_.guion.cajas.empty());

  ASSERT_TRUE(booBAS_CargarColeccion(dtb_, col,
                                     "SELECT PARTIDA FROM CORRESPONDENCIA ORDER BY CONTADOR", 1));
  ASSERT_EQ(col.Count(), 1);
  EXPECT_EQ(col.Sub(1L)->Texto("PARTIDA"), "102");

  ASSERT_TRUE(
      booBAS_CargarColeccion(dtb_, col, "SELECT * FROM CORRESPONDENCIA WHERE MODELO = 9", 0));
  EXPECT_EQ(col.Count(), 0);
}

TEST_F(ZlkTest, CargarColeccionFailures) {
  Coleccion col;
  col.Add(std::string("vieja"));
  EXPECT_FALSE(booBAS_CargarColeccion(dtb_, col, "SELECT * FROM NADA", 0));
  EXPECT_EQ(col.Count(), 0);
  ASSERT_EQ(ui_.guion.cajas.size(), 1u);
  EXPECT_EQ(ui_.guion.cajas[0].titulo, "booBAS_CargarColeccion");
  EXPECT_EQ(ui_.guion.cajas[0].texto, "no existe la tabla NADA");

  // A field name twice: every row lacks its second value, each with its box.
  ui_.guion.cajas.clear();
  EXPECT_FALSE(booBAS_CargarColeccion(
      dtb_, col, "SELECT MODELO, PARTIDA, modelo FROM [MAESTRO PGC] WHERE MODELO = 200", 0));
  ASSERT_EQ(col.Count(), 2);
  EXPECT_EQ(col.Sub(1L)->Count(), 2);
  EXPECT_EQ(col.Sub(2L)->Texto("PARTIDA"), "4300");
  ASSERT_EQ(ui_.guion.cajas.size(), 2u);
  EXPECT_EQ(ui_.guion.cajas[1].texto,
            "Esta clave ya está asociada a un elemento de esta colección");

  EXPECT_FALSE(booBAS_CargarColeccion(nullptr, col, "SELECT 1", 0));
}

TEST_F(ZlkTest, QuotedTextsAreStoredAndReadBackExactly) {
  const std::string textos[] = {"O'Brien",
                                "''",
                                "a; DELETE FROM CORRESPONDENCIA; --",
                                "x'); DROP TABLE CORRESPONDENCIA; --",
                                "-- nada",
                                "Zuzenketa ñ €"};
  for (const auto& t : textos) {
    dtb_->Ejecutar("UPDATE CORRESPONDENCIA SET CALCULO = " + strTextoSQL(t) +
                   " WHERE CONTADOR = 1");
    auto rst =
        dtb_->AbrirCursor("SELECT CALCULO FROM CORRESPONDENCIA WHERE CALCULO = " + strTextoSQL(t));
    ASSERT_EQ(rst->NumeroFilas(), 1) << t;
    EXPECT_EQ(rst->Campo(0).Texto(), t);
  }
  EXPECT_EQ(strTextoSQL("O'Brien"), "'O''Brien'");
  EXPECT_EQ(dtb_->AbrirCursor("SELECT * FROM CORRESPONDENCIA")->NumeroFilas(), 3);
}

}  // namespace
}  // namespace tarvo
