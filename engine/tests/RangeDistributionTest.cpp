/*
 * Checks the cdf and the density of the studentized range against known values, against each other
 * and at the edges of their domain: zero, negative arguments and a single group. Arguments are q /
 * sqrt(2), so a q taken from a table is divided by sqrt(2) before it goes in. Where the result
 * follows from an integrand or factor of zero the tests ask for exact equality, elsewhere for a
 * tolerance.
 */
#include "RangeDistribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ExtendedTesting.h"
#include "Quadrature.h"
#include "RangeDomain.h"

namespace {

using namespace USeekQNEq;

struct CdfCase {
  const char* name;
  std::int32_t groups;
  std::int32_t df;
  Extended q;
  Extended cdf;
  Extended tolerance;  // half a unit of the last digit given
};

// Values of the studentized range at k = 3, df = 30, and at published upper
// 5 % points (tables give q to four digits, so P is near 0.95 only to about
// 1e-5; the engine's value is known to the digits shown).
const CdfCase kCdfCases[] = {
    {"k3_df30_q3_486", 3, 30, 3.486L, 0.9499675L, 5e-8L}, {"k3_df30_q2", 3, 30, 2, 0.6534786L, 5e-8L},
    {"k3_df30_q0_5", 3, 30, 0.5L, 0.0664298L, 5e-8L},     {"k3_df30_q10", 3, 30, 10, 0.9999998L, 5e-8L},
    {"k2_df1_q17_97", 2, 1, 17.97L, 0.950002L, 5e-7L},    {"k2_df10_q3_151", 2, 10, 3.151L, 0.949996L, 5e-7L},
    {"k5_df20_q4_232", 5, 20, 4.232L, 0.950010L, 5e-7L},  {"k10_df60_q4_646", 10, 60, 4.646L, 0.949970L, 5e-7L},
};

class RangeCdfTest : public ::testing::TestWithParam<CdfCase> {};

TEST_P(RangeCdfTest, KnownValues) {
  const CdfCase& c = GetParam();
  RangeDistribution distribution(c.groups, c.df);
  EXPECT_NEAR_EXTENDED(distribution.Cdf(c.q / sqrtl(2)), c.cdf, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Points, RangeCdfTest, ::testing::ValuesIn(kCdfCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RangeDensity, KnownValueNearTheFivePercentPoint) {
  RangeDistribution distribution(3, 30);
  EXPECT_NEAR_EXTENDED(distribution.Density(3.486L / sqrtl(2)), 0.1093375L, 5e-8L);
}

TEST(RangeDensity, AgreesWithTheCentralDifferenceOfRangeCdf) {
  struct Point {
    std::int32_t groups, df;
    Extended x;
  };
  const Point points[] = {{3, 30, 2.465L}, {2, 10, 1}, {10, 5, 3}};
  // The central difference is off by h^2 / 6, about 1.7e-9, times the third derivative of the cdf,
  // which must fit into the tolerance of 1e-8. A smaller h would cut that error but magnify the
  // error of Cdf itself, which is divided by 2h: at 1e-4 it already grows up to 10000 times when
  // both values err in opposite directions.
  const Extended h = 1e-4L;
  for (const Point& p : points) {
    RangeDistribution distribution(p.groups, p.df);
    const Extended difference = (distribution.Cdf(p.x + h) - distribution.Cdf(p.x - h)) / (2 * h);
    EXPECT_NEAR_EXTENDED(distribution.Density(p.x), difference, 1e-8L)
        << "k = " << p.groups << ", df = " << p.df << ", x = " << static_cast<double>(p.x);
  }
}

TEST(RangeCdf, AtZeroIsExactlyZeroAfterTheForcedTwentyOneCells) {
  RangeDistribution distribution(3, 30);
  EXPECT_EQ(distribution.Cdf(0), 0);

  // The integral is set up again by hand from the context at 0, because counting needs a wrapper
  // around the outer weight.
  const RangeContext atZero = distribution.At(0);
  long outerCalls = 0;
  const auto counted = [&](Extended tx) {
    ++outerCalls;
    return ChiWeightT(atZero, tx);
  };
  const auto integrand = [&](Extended ty, Extended tx) { return CdfIntegrandT(atZero, ty, tx); };
  EXPECT_EQ(Integrate2D(integrand, counted, RangeInnerLow, RangeInnerHigh, RangeOuterLow, RangeOuterHigh,
                        RangeLargestSide, RangeTolerance),
            0);
  // Each cell takes four quadrants of nine outer nodes, 36 calls of the weight, and the forced
  // cells are 1 + 4 + 16 = 21, so 756 calls in all.
  EXPECT_EQ(outerCalls, 21 * 36);
}

TEST(RangeCdf, NegativeArgumentGivesZero) {
  RangeDistribution distribution(4, 10);
  EXPECT_EQ(distribution.Cdf(-1), 0);
}

// Near 0 the density of the range of k values goes like the power k - 2 of the argument, so it
// vanishes for three groups but not for two.
TEST(RangeDensity, AtZero) {
  RangeDistribution three(3, 30);
  EXPECT_EQ(three.Density(0), 0);

  // For k = 2 the density at 0 is sqrt(2) E[s] / sqrt(pi), with
  // E[s] = sqrt(2 / df) Gamma((df + 1) / 2) / Gamma(df / 2).
  RangeDistribution two(2, 10);
  // With df = 10 this is 0.447214 * 52.3428 / 24 = 0.97535, and the density 0.97535 * sqrt(2) /
  // sqrt(pi) = 0.77822.
  const Extended meanS = sqrtl(2.0L / 10) * tgammal(5.5L) / tgammal(5);
  EXPECT_NEAR_EXTENDED(two.Density(0), 0.7782168L, 5e-8L);
  EXPECT_NEAR_EXTENDED(two.Density(0), sqrtl(2) * meanS / sqrtl(3.14159265358979323846L), 1e-9L);
}

// The range of a single value is 0, so its cdf is 1 at every positive x and its density is 0. The
// distribution accepts one group, although SeekQ refuses it.
TEST(RangeDistribution, OneGroupHasNoRange) {
  RangeDistribution distribution(1, 20);
  for (Extended x : {0.5L, 2.0L, 10.0L}) {
    EXPECT_NEAR_EXTENDED(distribution.Cdf(x), 1, 1e-9L);
    EXPECT_EQ(distribution.Density(x), 0);
  }
}

}  // namespace
