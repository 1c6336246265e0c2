#include "StudentizedRange.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Errors.h"
#include "IndependentRange.h"
#include "QuadPrecisionRange.h"
#include "RecordingProgress.h"
#include "SeekQ.h"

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
      {0.3, 30},
      {2.77, 30},
      {4.65, 5},
      {12, 1},
      {60, 1},
      {30, 30},
      {20, 2.5},
      {9, 0.7},
      {15, 1e6},
      {3, kInf},
      {15, kInf},
      {40, kInf},
      {25, 117.5},
      {80, 40},
      {15, 1e12},
      {3, 1e300},
      {3, 0.01},
      {1e4, 0.01},
      // Deep tails on either side of the degrees of freedom from which the
      // outer sum is taken without a halving.
      {30, 20},
      {30, 31},
      // q so small (denormal) that 1 / q overflows, or so large that
      // q^2 / nu does.
      {1e-320, 0.5},
      {5e-324, 30},
      {1.7e308, 0.01},
      {1e300, 0.5},
  };
  for (const TwoGroupCase& c : cases) {
    const long double exact = TwoGroupTail(c.q, c.nu);
    EXPECT_NEAR(UpperTail(c.q, 2, c.nu) / exact, 1, 1e-10)
        << "q " << c.q << " nu " << c.nu << ": " << UpperTail(c.q, 2, c.nu) << " vs " << static_cast<double>(exact);
  }
  EXPECT_LT(TwoGroupTail(80, 40), 1e-26L) << "the table reaches deep tails";
  EXPECT_LT(TwoGroupTail(40, kInf), 1e-170L);
}

// At the critical values that the engine's search finds for points of the
// published tables, the direct tail equals the level. The search is accurate
// to about 1e-10 in q here, and the tail moves by its slope in ln q (about
// -10) times that.
struct LevelCase {
  const char* name;
  double alpha;
  int k, nu;
};

class EngineLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EngineLevel, TheEnginesCriticalValueHasItsLevel) {
  const LevelCase& c = GetParam();
  RecordingProgress quiet;
  const double q = static_cast<double>(USeekQNEq::SeekQ(c.k, c.nu, c.alpha, quiet));
  EXPECT_NEAR(UpperTail(q, c.k, c.nu) / c.alpha, 1, 1e-9) << "q " << q;
}

const LevelCase kLevelCases[] = {
    {"a05_k2_df10", 0.05, 2, 10},   {"a05_k3_df30", 0.05, 3, 30},   {"a05_k5_df20", 0.05, 5, 20},
    {"a01_k10_df5", 0.01, 10, 5},   {"a01_k4_df120", 0.01, 4, 120}, {"a001_k20_df5", 0.001, 20, 5},
    {"a1_k100_df30", 0.1, 100, 30}, {"a005_k7_df2", 0.005, 7, 2},   {"a05_k3_df1", 0.05, 3, 1},
};

INSTANTIATE_TEST_SUITE_P(Published, EngineLevel, ::testing::ValuesIn(kLevelCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
    EXPECT_NEAR(UpperTail(p.q, p.k, p.nu) / independent, 1, 1e-9) << "q " << p.q << " k " << p.k << " nu " << p.nu;
  }
}

// Deep tails for more than two groups against the same integrals in quad
// precision, down past the smallest normal double, for whole, decimal and
// infinite degrees of freedom.
struct DeepCase {
  const char* name;
  double q;
  int k;
  double nu;
};

class DeepTail : public ::testing::TestWithParam<DeepCase> {};

TEST_P(DeepTail, AgreesWithQuadPrecision) {
  const DeepCase& c = GetParam();
  const long double quad = QuadPrecisionRange::UpperTail(c.q, c.k, c.nu);
  const double direct = UpperTail(c.q, c.k, c.nu);
  EXPECT_NEAR(direct / quad, 1, 1e-10) << "q " << c.q << " k " << c.k << " nu " << c.nu << ": " << direct << " vs "
                                       << static_cast<double>(quad);
}

const DeepCase kDeepCases[] = {
    {"k4_df81_q89", 89.44, 4, 81},        // 6.1e-70
    {"k3_df1000_q12", 12, 3, 1000},       // 2.3e-16
    {"k5_df10p5_q30", 30, 5, 10.5},       // 4.7e-9
    {"k100_df20_q9", 9, 100, 20},         // 4.5e-3
    {"k5_df400_q60", 60, 5, 400},         // 3.7e-149
    {"k3_dfinf_q52", 52, 3, kInf},        // 1.7e-295
    {"k1000_dfinf_q50", 50, 1000, kInf},  // 4.1e-268
    // Where the outer sum is taken without a halving, and a thousand groups
    // at 40 df, where it is not: there the inner tail's cliff would spoil it.
    {"k50_df30_q7", 7, 50, 30},
    {"k1000_df40_q5", 5.25, 1000, 40},
    {"k1000_df200_q7", 7, 1000, 200},
    // Tails near 1, whose inner tails are one minus the lower ones: just
    // below that switch and well below it, and over a short range.
    {"k10_dfinf_q2p6", 2.6, 10, kInf},
    {"k100_df1000_q4", 4, 100, 1000},
    {"k2_df5_q0p4", 0.4, 2, 5},
};

INSTANTIATE_TEST_SUITE_P(Cases, DeepTail, ::testing::ValuesIn(kDeepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The peers' failures: R gives 2.5e-11 and SciPy 0 for the first, SciPy
// 5.1e-13 for the second.
TEST(UpperTail, TailsThatOneMinusTheDistributionLoses) {
  EXPECT_NEAR(UpperTail(89.44, 4, 81) / 6.129e-70, 1, 1e-3);
  EXPECT_NEAR(UpperTail(12, 3, 1000) / 2.302e-16, 1, 1e-3);
}

// Far beyond any double the upper tail is 0 and the lower one 1, also where
// the integrand's logarithm is a number beyond 1e15 known to no unit.
TEST(UpperTail, VanishesFarOutAtManyDegreesOfFreedom) {
  for (double nu : {1e8, 1e12, 1e19}) {
    for (double q : {1e5, 1e150, 1e300}) {
      EXPECT_EQ(UpperTail(q, 3, nu), 0) << "q " << q << " nu " << nu;
      EXPECT_NEAR(LowerTail(q, 3, nu), 1, 1e-13) << "q " << q << " nu " << nu;
    }
  }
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

TEST(Quantile, InvertsTheTailDownToTheSmallestDoubles) {
  struct Point {
    int k;
    double nu;
  };
  for (const Point& p : {Point{3, 30}, Point{3, kInf}, Point{5, 2.5}}) {
    for (double alpha : {0.05, 1e-5, 1e-30, 1e-300}) {
      const double q = Quantile(alpha, p.k, p.nu);
      EXPECT_NEAR(UpperTail(q, p.k, p.nu) / alpha, 1, 1e-9) << "alpha " << alpha << " k " << p.k << " nu " << p.nu;
    }
  }
  // With half a degree of freedom the tail falls like q^-1/2: q for 1e-300
  // lies beyond the largest double.
  EXPECT_EQ(Quantile(1e-300, 2, 0.5), kInf);
  EXPECT_EQ(Quantile(1e-10, 3, 0.01), kInf);
  // The published 5 % points for three groups.
  EXPECT_NEAR(Quantile(0.05, 3, 30), 3.48642, 5e-6);
  EXPECT_NEAR(Quantile(0.05, 3, kInf), 3.31449, 5e-6);
}

// The quantile over the range of everyday levels, groups and degrees of
// freedom: at the q it returns, the direct tail is the level to 1e-10, and
// so is the test tree's independent evaluation (integer df) or the quad-
// precision one (infinite df). The grid holds the three points where the
// search once stopped early: (0.1, 6, 10), (0.01, 20, 30), (0.001, 2, 5).
struct QuantileCase {
  int k;
  double alpha;
};

class QuantileGrid : public ::testing::TestWithParam<QuantileCase> {};

TEST_P(QuantileGrid, TheTailAtTheQuantileIsTheLevel) {
  const QuantileCase& c = GetParam();
  StudentizedRange::Tails tails(c.k);
  for (double nu : {1.0, 2.0, 5.0, 10.0, 30.0, 120.0, 1000.0, kInf}) {
    const double q = tails.Quantile(c.alpha, nu);
    EXPECT_NEAR(tails.Upper(q, nu) / c.alpha, 1, 1e-10) << "nu " << nu << " q " << q;
    const long double independent = std::isinf(nu) ? QuadPrecisionRange::UpperTail(q, c.k, nu)
                                                   : IndependentRange::UpperTail(c.k, static_cast<int>(nu), q);
    EXPECT_NEAR(independent / c.alpha, 1, 1e-10) << "nu " << nu << " q " << q;
  }
}

std::vector<QuantileCase> QuantileCases() {
  std::vector<QuantileCase> cases;
  for (int k : {2, 3, 6, 10, 20, 50, 100}) {
    for (double alpha : {0.001, 0.01, 0.05, 0.1}) cases.push_back({k, alpha});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, QuantileGrid, ::testing::ValuesIn(QuantileCases()), [](const auto& info) {
  std::string level = std::to_string(info.param.alpha).substr(2);
  level.erase(level.find_last_not_of('0') + 1);
  return "k" + std::to_string(info.param.k) + "_a" + level;
});

// Tails of one number of groups share their inner integrals across q, df
// and quantiles; what one computes must not depend on what others computed
// before it, in any order.
TEST(Tails, SharedInnerTailsChangeNoBit) {
  struct Point {
    double q, nu;
  };
  const Point points[] = {{3.5, 30}, {0.2, 2.5}, {12, 1000}, {4.1, 30.5}, {60, 0.7}, {2, kInf}, {5, 1e6}, {3.5, 31}};
  StudentizedRange::Tails forwards(7);
  StudentizedRange::Tails backwards(7);
  std::vector<double> later;
  for (const Point& p : points) later.push_back(forwards.Upper(p.q, p.nu));
  const double quantile = forwards.Quantile(0.01, 30);
  EXPECT_EQ(backwards.Quantile(0.01, 30), quantile);
  for (std::size_t i = std::size(points); i-- > 0;) {
    EXPECT_EQ(backwards.Upper(points[i].q, points[i].nu), later[i]) << "q " << points[i].q << " nu " << points[i].nu;
    EXPECT_EQ(UpperTail(points[i].q, 7, points[i].nu), later[i]);
    EXPECT_EQ(backwards.Lower(points[i].q, points[i].nu), LowerTail(points[i].q, 7, points[i].nu));
  }
  EXPECT_EQ(Quantile(0.01, 7, 30), quantile);
  EXPECT_NEAR(UpperTail(quantile, 7, 30) / 0.01, 1, 1e-10);
}

TEST(Arguments, OutsideTheDomainAreRefusedWithAMessage) {
  EXPECT_THROW(UpperTail(3, 1, 30), Runtime::ArgumentError);
  EXPECT_THROW(UpperTail(3, 1001, 30), Runtime::ArgumentError);
  EXPECT_THROW(UpperTail(3, 3, 0), Runtime::ArgumentError);
  EXPECT_THROW(UpperTail(3, 3, 0.0099), Runtime::ArgumentError);
  EXPECT_THROW(UpperTail(std::nan(""), 3, 30), Runtime::ArgumentError);
  EXPECT_THROW(Quantile(0, 3, 30), Runtime::ArgumentError);
  EXPECT_THROW(Quantile(1, 3, 30), Runtime::ArgumentError);
  EXPECT_EQ(UpperTail(0, 3, 30), 1);
  EXPECT_EQ(LowerTail(0, 3, 30), 0);
}

}  // namespace
