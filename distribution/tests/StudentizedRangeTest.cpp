#include "StudentizedRange.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <limits>

#include "Errors.h"
#include "IndependentRange.h"

// The direct tails against references independent of them: Student's t for
// two groups, the published critical values through the engine's search, the
// test tree's independent evaluation, and the identity of the two tails.
namespace {

using StudentizedRange::LowerTail;
using StudentizedRange::Quantile;
using StudentizedRange::UpperTail;

constexpr double kInf = std::numeric_limits<double>::infinity();

// For two groups Q = sqrt(2) |t| with t Student's t on nu degrees of freedom
// (the normal for nu = infinity), so P(Q > q) = 2 P(t > q / sqrt(2)), which
// Boost.Math gives to the last digits at any depth.
long double TwoGroupTail(double q, double nu) {
  const long double t = q / std::sqrt(2.0L);
  if (std::isinf(nu)) return std::erfc(t / std::sqrt(2.0L));
  const boost::math::students_t_distribution<long double> student(nu);
  return 2 * boost::math::cdf(boost::math::complement(student, t));
}

struct TwoGroupCase {
  double q, nu;
};

TEST(UpperTail, TwoGroupsAreStudentsTAtAnyDepth) {
  const TwoGroupCase cases[] = {
      {0.3, 30},   {2.77, 30}, {4.65, 5},    {12, 1},     {60, 1},    {30, 30},
      {20, 2.5},   {9, 0.7},   {15, 1e6},    {3, kInf},   {15, kInf}, {40, kInf},
      {25, 117.5}, {80, 40},
  };
  for (const TwoGroupCase& c : cases) {
    const long double exact = TwoGroupTail(c.q, c.nu);
    EXPECT_NEAR(UpperTail(c.q, 2, c.nu) / exact, 1, 1e-10)
        << "q " << c.q << " nu " << c.nu << ": " << UpperTail(c.q, 2, c.nu) << " vs "
        << static_cast<double>(exact);
  }
  EXPECT_LT(TwoGroupTail(80, 40), 1e-26L) << "the table reaches deep tails";
  EXPECT_LT(TwoGroupTail(40, kInf), 1e-170L);
}

// At the engine's critical values for the published 5 % and 0.1 % points, the
// direct tail equals alpha: the search stops at a relative change of 1e-7 in
// q, and the tail moves by its slope times that.
TEST(UpperTail, EngineCriticalValuesGiveTheirLevel) {
  struct Point {
    int k;
    double nu, alpha, q;  // q from tukey q ALPHA K NU --digits 12
  };
  const Point points[] = {
      {3, 30, 0.05, 3.48642006471}, {2, 10, 0.05, 3.15106418333},
      {5, 20, 0.05, 4.231856749}, {20, 5, 0.001, 19.5023787277},
  };
  for (const Point& p : points) {
    EXPECT_NEAR(UpperTail(p.q, p.k, p.nu), p.alpha, 1e-6 * p.alpha) << "k " << p.k << " nu " << p.nu;
  }
}

// Against the test tree's independent evaluation (erfc, Gauss-Kronrod in ln s,
// Boost's gamma density), for more groups, deep tails included.
TEST(UpperTail, AgreesWithTheIndependentEvaluation) {
  struct Point {
    double q;
    int k, nu;
  };
  const Point points[] = {{3.5, 3, 30}, {6, 10, 5}, {89.44, 4, 81}, {12, 3, 1000}, {5, 100, 20}};
  for (const Point& p : points) {
    const long double independent = IndependentRange::UpperTail(p.k, p.nu, p.q);
    EXPECT_NEAR(UpperTail(p.q, p.k, p.nu) / independent, 1, 1e-9)
        << "q " << p.q << " k " << p.k << " nu " << p.nu;
  }
}

// The peers' failures: R gives 2.5e-11 and SciPy 0 for the first, SciPy
// 5.1e-13 for the second.
TEST(UpperTail, TailsThatOneMinusTheDistributionLoses) {
  EXPECT_NEAR(UpperTail(89.44, 4, 81) / 6.129e-70, 1, 1e-3);
  EXPECT_NEAR(UpperTail(12, 3, 1000) / 2.302e-16, 1, 1e-3);
}

TEST(LowerTail, BothTailsAddToOneAndTheSmallOneIsDirect) {
  for (double q : {0.05, 0.5, 3.0, 6.0}) {
    EXPECT_NEAR(UpperTail(q, 5, 12.5) + LowerTail(q, 5, 12.5), 1, 1e-11) << "q " << q;
  }
  // Two groups: P(Q <= q) = 1 - 2 P(t > q / sqrt(2)) = P(|t| <= q / sqrt(2)),
  // tiny for small q and formed here without cancellation.
  const boost::math::students_t_distribution<long double> student(7);
  const long double t = 1e-6L / std::sqrt(2.0L);
  const long double exact = 2 * (boost::math::cdf(student, t) - 0.5L);
  EXPECT_NEAR(LowerTail(1e-6, 2, 7) / exact, 1, 1e-9);
}

TEST(Quantile, InvertsTheTail) {
  for (double alpha : {0.05, 1e-5, 1e-30}) {
    const double q = Quantile(alpha, 3, 30);
    EXPECT_NEAR(UpperTail(q, 3, 30) / alpha, 1, 1e-9) << "alpha " << alpha;
  }
  EXPECT_NEAR(Quantile(0.05, 3, 30), 3.48642, 5e-6);
}

TEST(Arguments, OutsideTheDomainAreRefusedWithAMessage) {
  EXPECT_THROW(UpperTail(3, 1, 30), Runtime::ArgumentError);
  EXPECT_THROW(UpperTail(3, 1001, 30), Runtime::ArgumentError);
  EXPECT_THROW(UpperTail(3, 3, 0), Runtime::ArgumentError);
  EXPECT_THROW(UpperTail(std::nan(""), 3, 30), Runtime::ArgumentError);
  EXPECT_THROW(Quantile(0, 3, 30), Runtime::ArgumentError);
  EXPECT_THROW(Quantile(1, 3, 30), Runtime::ArgumentError);
  EXPECT_EQ(UpperTail(0, 3, 30), 1);
  EXPECT_EQ(LowerTail(0, 3, 30), 0);
}

}  // namespace
