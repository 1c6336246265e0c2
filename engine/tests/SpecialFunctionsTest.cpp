#include "SpecialFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Errors.h"
#include "ExtendedTesting.h"
#include "Quadrature.h"

namespace {

using namespace USeekQNEq;

TEST(NormalFunctions, PublishedValues) {
  EXPECT_EQ(NormalCdf(0), 0.5L);
  EXPECT_NEAR_EXTENDED(NormalCdf(1.96L), 0.9750021L, 5e-8L);
  EXPECT_NEAR_EXTENDED(NormalCdf(-1.96L), 0.0249979L, 5e-8L);
  EXPECT_NEAR_EXTENDED(NormalHalfArea(1), 0.3413447461L, 5e-11L);
  EXPECT_EQ(NormalHalfArea(-1), NormalHalfArea(1));
  EXPECT_EQ(NormalDensity(0), 1 / sqrtl(TwoPi));
}

// The series holds to about its 1e-14 stopping tolerance up to 6.8; beyond, the
// tail formula is accurate to 1e-5 of the tail only.
TEST(NormalFunctions, SeriesAgreesWithErfUpTo6_8) {
  for (Extended x : {0.01L, 0.5L, 1.0L, 2.5L, 4.0L, 6.0L, 6.8L}) {
    const Extended exact = 0.5L * erfl(x / sqrtl(2));
    EXPECT_NEAR_EXTENDED(NormalHalfArea(x), exact, 2e-14L * exact) << "x = " << static_cast<double>(x);
  }
}

TEST(NormalFunctions, TailFormulaFromJustAbove6_8) {
  // The exact tail at 7 is 1.279813e-12; the formula gives 1.279823e-12.
  EXPECT_NEAR_EXTENDED(0.5L - NormalHalfArea(7), 1.279823e-12L, 5e-19L);
  const Extended justAbove = nextafterl(6.8L, 7.0L);
  const Extended tail = 0.5L - NormalHalfArea(justAbove);
  const Extended exactTail = 0.5L * erfcl(justAbove / sqrtl(2));
  EXPECT_NE(tail, exactTail);
  EXPECT_NEAR_EXTENDED(tail, exactTail, 1e-5L * exactTail);
}

TEST(NormalFunctions, FarArgumentsAreClampedWithoutError) {
  EXPECT_EQ(NormalCdf(-40), 0);
  EXPECT_EQ(NormalCdf(40), 1);
  EXPECT_EQ(NormalCdf(-1e300L), 0);
  EXPECT_EQ(NormalCdf(1e300L), 1);
  EXPECT_EQ(NormalDensity(11351), 0);
  EXPECT_EQ(NormalDensity(-11351), 0);
  EXPECT_GE(NormalDensity(150), 0);
}

TEST(GammaHalf, IntegersAndHalfIntegers) {
  EXPECT_EQ(GammaHalf(0.5L), sqrtl(Pi));
  EXPECT_EQ(GammaHalf(1), 1);
  EXPECT_NEAR_EXTENDED(GammaHalf(1.5L), 0.88622692545275801365L, 1e-18L);
  EXPECT_NEAR_EXTENDED(GammaHalf(2.5L), 1.32934038817913702047L, 1e-18L);
  EXPECT_EQ(GammaHalf(5), 24);
  EXPECT_NEAR_EXTENDED(GammaHalf(1427), tgammal(1427), 1e-15L * tgammal(1427));
}

TEST(SafePower, GuardsOfTheIntegrands) {
  EXPECT_EQ(SafePower(0, 0), 1);
  EXPECT_EQ(SafePower(2, 0), 0);
  EXPECT_EQ(SafePower(2, -1e-20L), 0);
  EXPECT_EQ(SafePower(0, -1e-20L), 1);
  EXPECT_EQ(SafePower(1, 0.5L), 0.5L);
  // e ln b just above -11356 still gives a (denormal) power; from -11356 on, 0.
  EXPECT_GT(SafePower(16383, 0.5L), 0);  // t = -11355.8
  EXPECT_EQ(SafePower(16384, 0.5L), 0);  // t = -11356.5
}

struct ChiConstCase {
  std::int32_t df;
  Extended expected;
  Extended tolerance;
};

TEST(ChiConstant, KnownConstants) {
  const ChiConstCase cases[] = {
      {1, 0.79788456080286535588L, 1e-18L},  // sqrt(2/pi), the half-normal density
      {2, 2, 1e-18L},                        // density 2u exp(-u^2)
      {30, 1.0045939e7L, 5e1L},
  };
  for (const ChiConstCase& c : cases) {
    EXPECT_NEAR_EXTENDED(ChiConstant(c.df), c.expected, c.tolerance) << "df = " << c.df;
  }
}

TEST(ChiConstant, LargestDegreesOfFreedomMatchLogarithmicForm) {
  const Extended h = 2854.0L / 2;
  const Extended viaLogs = expl(h * logl(2854.0L) - lgammal(h) - (h - 1) * logl(2.0L));
  EXPECT_NEAR_EXTENDED(ChiConstant(2854) / viaLogs, 1, 1e-13L);
}

struct BadDfCase {
  std::int32_t df;
  const char* message;
};

TEST(ChiConstant, DegreesOfFreedomBelowOneGiveFloatingPointErrors) {
  const BadDfCase cases[] = {
      {0, "0 による浮動小数点数除算"},
      {-1, "不正な浮動小数点数演算命令"},
  };
  for (const BadDfCase& c : cases) {
    try {
      ChiConstant(c.df);
      ADD_FAILURE() << "df = " << c.df << " was accepted";
    } catch (const Runtime::FloatError& e) {
      EXPECT_STREQ(e.what(), c.message) << "df = " << c.df;
    }
  }
}

// The moment of order `power` of the density of s/sigma, by composite 9-point
// Gauss-Legendre over u in [max(0, 1 - w), 1 + w] with w = 40 / sqrt(df): the
// density is negligible beyond 40 of its standard deviations, about
// 1 / sqrt(2 df), and the nodes never touch u = 0.
Extended ChiDensityMoment(std::int32_t df, int power) {
  const Extended chiConst = ChiConstant(df);
  const Extended width = 40 / sqrtl(static_cast<Extended>(df));
  const Extended lo = width >= 1 ? 0 : 1 - width;
  const Extended hi = 1 + width;
  constexpr int kPanels = 400;
  const Extended h = (hi - lo) / kPanels;
  Extended total = 0;
  for (int p = 0; p < kPanels; ++p) {
    const Extended mid = lo + (p + 0.5L) * h;
    for (int i = 0; i < 9; ++i) {
      const Extended u = mid + 0.5L * h * GaussNodes9[i];
      total += GaussWeights9[i] * powl(u, power) * ChiDensity(u, df, chiConst);
    }
  }
  return total * 0.5L * h;
}

TEST(ChiDensity, IntegratesToOneForEveryDegreeOfFreedom) {
  for (std::int32_t df = 1; df <= 2854; ++df) {
    ASSERT_NEAR_EXTENDED(ChiDensityMoment(df, 0), 1, 1e-12L) << "df = " << df;
  }
}

// Beyond the direct form: the mass is 1, and so is the mean of s^2, since
// nu s^2 is chi-square with mean nu; the second catches a peak in the wrong
// place or of the wrong width.
TEST(ChiDensity, ScaledFormHasUnitMassAndUnitMeanSquare) {
  for (std::int32_t df : {2855, 10000, 1000000, 100000000, 2147483647}) {
    EXPECT_NEAR_EXTENDED(ChiDensityMoment(df, 0), 1, 1e-12L) << "df = " << df;
    EXPECT_NEAR_EXTENDED(ChiDensityMoment(df, 2), 1, 1e-12L) << "df = " << df;
  }
}

// Just past the direct form the density in logarithms is still exact enough to
// check the scaled form point by point.
TEST(ChiDensity, ScaledFormAgreesWithTheLogarithmicFormula) {
  constexpr std::int32_t kDf = 2855;
  const Extended chiConst = ChiConstant(kDf);
  const Extended nu = kDf;
  const Extended logConst = (nu / 2) * logl(nu) - lgammal(nu / 2) - (nu / 2 - 1) * logl(2.0L);
  for (Extended u : {0.9L, 0.98L, 1.0L, 1.01L, 1.1L}) {
    const Extended viaLogs = expl(logConst + (nu - 1) * logl(u) - nu * u * u / 2);
    EXPECT_NEAR_EXTENDED(ChiDensity(u, kDf, chiConst) / viaLogs, 1, 1e-13L) << "u = " << ExtendedText(u);
  }
}

}  // namespace
