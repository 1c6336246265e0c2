#include "IndependentRange.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ExtendedTesting.h"

// The independent evaluation that checks the engine, checked itself: against
// the exact two-group case with one degree of freedom, q = sqrt(2) cot(pi
// alpha / 2), and against published table values (to the table's last digit).
namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

TEST(IndependentRange, ExactForTwoGroupsAndOneDegreeOfFreedom) {
  for (long double alpha : {0.05L, 0.001L}) {
    const long double exact = std::sqrt(2.0L) / std::tan(kPi * alpha / 2);
    EXPECT_NEAR_EXTENDED(IndependentRange::CriticalQ(2, 1, alpha), exact, 1e-10L * exact);
  }
}

TEST(IndependentRange, PublishedTableValues) {
  struct Point {
    int groups, df;
    long double alpha, q, halfUnit;
  };
  const Point points[] = {
      {8, 1, 0.05L, 45.40L, 0.005L},
      {20, 10, 0.05L, 6.467L, 0.0005L},
      {2, 10, 0.001L, 6.487L, 0.0005L},
  };
  for (const Point& p : points) {
    EXPECT_NEAR_EXTENDED(IndependentRange::CriticalQ(p.groups, p.df, p.alpha), p.q, p.halfUnit)
        << "k " << p.groups << " df " << p.df;
  }
}

}  // namespace
