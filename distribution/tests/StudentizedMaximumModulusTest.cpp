#include "StudentizedMaximumModulus.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Errors.h"
#include "QuadPrecisionMaximumModulus.h"

// The maximum modulus' tail and quantile against references independent of
// them: Student's t for one comparison, the closed form for infinitely many
// degrees of freedom, and the test tree's quad-precision integral for many
// comparisons and deep tails.
namespace {

using StudentizedMaximumModulus::Quantile;
using StudentizedMaximumModulus::UpperTail;

constexpr double kInf = std::numeric_limits<double>::infinity();

using Student = boost::math::students_t_distribution<long double>;

// P(|T| > t) for Student's t on nu degrees of freedom, which Boost.Math
// gives to the last digits at any depth, its complement taken directly.
long double StudentTwoSided(long double t, double nu) {
  return 2 * boost::math::cdf(boost::math::complement(Student(nu), t));
}

// With one comparison M = |Z| / S = |T|.
TEST(MaximumModulusUpperTail, OneComparisonIsStudentsTTwoSided) {
  struct Case {
    double t, nu;
  };
  const Case cases[] = {
      {2, 10},    {0.3, 5.5}, {1e-3, 3},   {3.5, 17.3}, {12, 1000.7}, {40, 100}, {1000, 17.3}, {1e25, 2},
      {1e6, 8.5}, {5, 1e6},   {0.5, 0.01}, {1e30, 0.5}, {2, 0.7},     {25, 1e4}, {60, 400},
  };
  for (const Case& c : cases) {
    const long double exact = StudentTwoSided(c.t, c.nu);
    const double tail = UpperTail(c.t, 1, c.nu);
    EXPECT_NEAR(tail / exact, 1, 1e-10) << "t " << c.t << " nu " << c.nu << ": " << tail << " vs "
                                        << static_cast<double>(exact);
  }
  EXPECT_LT(StudentTwoSided(1e25, 2), 1e-49L) << "the table reaches deep tails";
  EXPECT_LT(StudentTwoSided(60, 400), 1e-200L);
}

// For infinitely many degrees of freedom S = 1 and the tail is
// 1 - (1 - 2 Q(t))^m, here in long double without any care for depth, which
// the table's tails, above 1e-4000, need none of. Degrees of freedom far
// beyond any data set's give the same to within t^4 / (4 nu), ln S being
// normal with variance 1 / (2 nu) there and ln G(w) falling like -w^2 / 2:
// 5e-13 at 38 and 1e18, whose outer integrand is 1e-9 wide in ln s.
TEST(MaximumModulusUpperTail, InfiniteDegreesOfFreedomIsTheClosedForm) {
  struct Case {
    double t;
    int m;
  };
  const Case cases[] = {
      {2, 1},     {2.5, 2},      {0.01, 3},     {3, 45},      {6, 45}, {4.5, 1000},
      {30, 1000}, {5.5, 499500}, {0.8, 499500}, {38, 499500}, {9, 17}, {12, INT_MAX},
  };
  for (const Case& c : cases) {
    const long double p = std::erfc(c.t / std::sqrt(2.0L));
    const long double exact = -std::expm1(c.m * std::log1p(-p));
    for (double nu : {kInf, 1e18}) {
      const double tail = UpperTail(c.t, c.m, nu);
      EXPECT_NEAR(tail / exact, 1, 1e-10)
          << "t " << c.t << " m " << c.m << " nu " << nu << ": " << tail << " vs " << static_cast<double>(exact);
    }
  }
}

// Many comparisons, fractional degrees of freedom and deep tails against
// the same integral in quad precision by another rule: at the quantiles of
// levels from 1/2 down to 1e-60, the direct tail and the quad-precision one
// agree, and the latter is the level.
struct GridCase {
  int m;
  double nu;
};

class MaximumModulusQuad : public ::testing::TestWithParam<GridCase> {};

TEST_P(MaximumModulusQuad, TailAndQuantileAgreeWithQuadPrecision) {
  const GridCase& c = GetParam();
  for (double alpha : {0.5, 1e-3, 1e-10, 1e-30, 1e-60}) {
    const double t = Quantile(alpha, c.m, c.nu);
    const long double quad = QuadPrecisionMaximumModulus::UpperTail(t, c.m, c.nu);
    const double direct = UpperTail(t, c.m, c.nu);
    EXPECT_NEAR(direct / quad, 1, 1e-10) << "alpha " << alpha << " t " << t << ": " << direct << " vs "
                                         << static_cast<double>(quad);
    EXPECT_NEAR(quad / alpha, 1, 1e-10) << "alpha " << alpha << " t " << t;
  }
}

std::vector<GridCase> GridCases() {
  std::vector<GridCase> cases;
  for (int m : {2, 3, 10, 45, 1000, 499500}) {
    for (double nu : {2.0, 5.5, 17.3, 100.0, 1000.7}) cases.push_back({m, nu});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Grid, MaximumModulusQuad, ::testing::ValuesIn(GridCases()), [](const auto& info) {
  std::string df = std::to_string(info.param.nu);
  df.erase(df.find_last_not_of('0') + 1);
  if (df.back() == '.') df.pop_back();
  for (char& c : df) c = c == '.' ? 'p' : c;
  return "m" + std::to_string(info.param.m) + "_df" + df;
});

// At the quantile the tail is the level, for everyday levels; with one
// comparison the quantile is Student's two-sided one; beyond the largest
// double it is infinite.
TEST(MaximumModulusQuantile, InvertsTheTail) {
  const GridCase cases[] = {{1, 3.5}, {6, 12.4}, {45, 2}, {1000, 37.9}, {499500, 250.5}, {499500, kInf}, {3, 0.3}};
  for (const GridCase& c : cases) {
    for (double alpha : {0.1, 0.05, 0.01, 1e-6}) {
      const double t = Quantile(alpha, c.m, c.nu);
      EXPECT_NEAR(UpperTail(t, c.m, c.nu) / alpha, 1, 1e-10) << "alpha " << alpha << " m " << c.m << " nu " << c.nu;
    }
  }
  for (double nu : {3.5, 27.25}) {
    for (double alpha : {0.05, 1e-8}) {
      const long double exact = boost::math::quantile(boost::math::complement(Student(nu), alpha / 2.0L));
      EXPECT_NEAR(Quantile(alpha, 1, nu) / exact, 1, 1e-10) << "alpha " << alpha << " nu " << nu;
    }
  }
  // With half a degree of freedom the tail falls like t^-1/2.
  EXPECT_EQ(Quantile(1e-300, 1, 0.5), kInf);
  EXPECT_EQ(Quantile(1e-10, 45, 0.01), kInf);
}

// The tail falls with t, over its whole range and for many comparisons
// (strictly wherever a double can tell), and the same call gives the same
// bits.
TEST(MaximumModulusUpperTail, FallsWithTAndRepeatsItsBits) {
  for (const GridCase& c : {GridCase{499500, 5.5}, GridCase{2, 0.5}, GridCase{1000, 1000.7}}) {
    double previous = 1;
    for (double t = 1e-3; t < 1e12; t *= 1.7) {
      const double tail = UpperTail(t, c.m, c.nu);
      EXPECT_LE(tail, previous) << "t " << t << " m " << c.m << " nu " << c.nu;
      if (previous > 1e-300 && previous < 1) {
        EXPECT_LT(tail, previous) << "t " << t << " m " << c.m << " nu " << c.nu;
      }
      EXPECT_EQ(UpperTail(t, c.m, c.nu), tail) << "t " << t << " m " << c.m << " nu " << c.nu;
      previous = tail;
    }
  }
  EXPECT_EQ(Quantile(0.05, 499500, 17.3), Quantile(0.05, 499500, 17.3));
}

TEST(MaximumModulusArguments, OutsideTheDomainAreRefused) {
  const double nan = std::nan("");
  for (int m : {0, -1, INT_MIN}) {
    EXPECT_THROW(UpperTail(3, m, 30), Runtime::ArgumentError) << "m " << m;
    EXPECT_THROW(Quantile(0.05, m, 30), Runtime::ArgumentError) << "m " << m;
  }
  for (double nu : {0.0099, 0.0, -1.0, -kInf, nan}) {
    EXPECT_THROW(UpperTail(3, 10, nu), Runtime::ArgumentError) << "nu " << nu;
    EXPECT_THROW(Quantile(0.05, 10, nu), Runtime::ArgumentError) << "nu " << nu;
  }
  EXPECT_THROW(UpperTail(nan, 10, 30), Runtime::ArgumentError);
  for (double alpha : {0.0, 1.0, -0.1, 1.5, nan}) {
    EXPECT_THROW(Quantile(alpha, 10, 30), Runtime::ArgumentError) << "alpha " << alpha;
  }
  // The edges themselves are taken.
  EXPECT_EQ(UpperTail(0, 10, 30), 1);
  EXPECT_EQ(UpperTail(-2, 10, 30), 1);
  EXPECT_EQ(UpperTail(kInf, 10, 30), 0);
  const double fewest = UpperTail(3, 1, 0.01);
  EXPECT_GT(fewest, 0.9);
  EXPECT_LT(fewest, 1);
}

}  // namespace
