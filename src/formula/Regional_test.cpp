#include "formula/Regional.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(Regional, ALocaleThatCannotBeMadeFallsBackToTheCLocale) {
  EXPECT_EQ(SeparadoresDeLocale("C"), kSeparadoresC);
  EXPECT_EQ(SeparadoresDeLocale("xx_NO.EXISTE"), kSeparadoresC);
}

TEST(Regional, SeparadoresSetForATestAreUsedUntilRestored) {
  // The tests run under LC_ALL=C.UTF-8: a decimal point and no grouping.
  EXPECT_EQ(SeparadoresRegionales(), kSeparadoresC);
  Separadores anteriores = FijarSeparadoresRegionales(kSeparadoresEspanoles);
  EXPECT_EQ(anteriores, kSeparadoresC);
  EXPECT_EQ(SeparadoresRegionales(), kSeparadoresEspanoles);
  FijarSeparadoresRegionales(anteriores);
  EXPECT_EQ(SeparadoresRegionales(), kSeparadoresC);
}

}  // namespace
}  // namespace tarvo
