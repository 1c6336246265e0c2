#include "IndependentRange.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>

#include <cmath>

#include "ExtendedTesting.h"

// The independent evaluation that checks the engine, checked itself: against
// the exact two-group case (Student's t; with one degree of freedom
// P(Q > q) = alpha at q = sqrt(2) cot(pi alpha / 2)), and against published
// table values (to the table's last digit).
namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

long double ExactTwoGroupQ(long double alpha) { return std::sqrt(2.0L) / std::tan(kPi * alpha / 2); }

TEST(IndependentRange, ExactForTwoGroupsAndOneDegreeOfFreedom) {
  for (long double alpha : {0.05L, 0.01L, 0.001L}) {
    EXPECT_NEAR_EXTENDED(IndependentRange::UpperTail(2, 1, ExactTwoGroupQ(alpha)), alpha, 1e-11L * alpha);
  }
  EXPECT_NEAR_EXTENDED(IndependentRange::CriticalQ(2, 1, 0.05L), ExactTwoGroupQ(0.05L), 1e-10L * ExactTwoGroupQ(0.05L));
}

// For two groups Q = |Z1 - Z2| / s = sqrt(2) |t| with t Student's t on nu
// degrees of freedom, so P(Q > q) = 2 P(t > q / sqrt(2)) for every nu; here
// where the chi density is a narrow peak.
TEST(IndependentRange, TwoGroupsAtLargeDegreesOfFreedomAreStudentsT) {
  for (std::int32_t df : {2855, 1000000, 2147483647}) {
    const boost::math::students_t_distribution<long double> t(df);
    for (long double q : {2.7718L, 4.6535L}) {
      const long double exact = 2 * boost::math::cdf(boost::math::complement(t, q / std::sqrt(2.0L)));
      EXPECT_NEAR_EXTENDED(IndependentRange::UpperTail(2, df, q), exact, 1e-10L * exact)
          << "df " << df << " q " << static_cast<double>(q);
    }
  }
}

// The published q, rounded to its last digit, brackets the level: the tail is
// above alpha half a unit below it and below alpha half a unit above it.
TEST(IndependentRange, PublishedTableValues) {
  struct Point {
    int groups, df;
    long double alpha, q, halfUnit;
  };
  const Point points[] = {
      {8, 1, 0.05L, 45.40L, 0.005L},    {20, 1, 0.001L, 2980, 0.5L},      {20, 10, 0.05L, 6.467L, 0.0005L},
      {20, 20, 0.01L, 6.823L, 0.0005L}, {2, 10, 0.001L, 6.487L, 0.0005L},
  };
  for (const Point& p : points) {
    EXPECT_GT(IndependentRange::UpperTail(p.groups, p.df, p.q - p.halfUnit), p.alpha)
        << "k " << p.groups << " df " << p.df;
    EXPECT_LT(IndependentRange::UpperTail(p.groups, p.df, p.q + p.halfUnit), p.alpha)
        << "k " << p.groups << " df " << p.df;
  }
}

}  // namespace
