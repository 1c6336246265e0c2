#include "Dunnett.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Errors.h"
#include "QuadPrecisionDunnett.h"

// Dunnett's tail and critical value against references independent of them:
// Student's t for one comparison, the published tables for equal groups, and
// the test tree's quad-precision evaluation for deep tails and unequal groups.
namespace {

using Dunnett::Lambda;
using Dunnett::Quantile;
using Dunnett::Sides;
using Dunnett::UpperTail;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kHalf = std::sqrt(0.5);  // lambda for a group as large as the control

// A control of 20 against groups of 3, 3 and 15, as in an unbalanced design.
const std::vector<double> kUnequal = {Lambda(3, 20), Lambda(3, 20), Lambda(15, 20)};
// A control of 2 against groups of 2 and 50: lambda 0.98, whose peaks in z
// are a quarter as wide as the other's.
const std::vector<double> kNearOne = {Lambda(2, 2), Lambda(50, 2)};

const char* Name(Sides sides) { return sides == Sides::Two ? "two-sided" : "one-sided"; }

// P(t > c) for Student's t on nu degrees of freedom (the normal for nu =
// infinity), which Boost.Math gives to the last digits at any depth.
using Student = boost::math::students_t_distribution<long double>;

long double StudentTail(long double c, double nu) {
  if (std::isinf(nu)) return std::erfc(c / std::sqrt(2.0L)) / 2;
  return boost::math::cdf(boost::math::complement(Student(nu), c));
}

// With one comparison the statistic is Student's t whatever lambda is: the
// control's share cancels in T = (mean_1 - mean_0) / (sigma-hat sqrt(1/n_1 + 1/n_0)).
struct OneComparisonCase {
  double c, nu, lambda;
};

TEST(DunnettUpperTail, OneComparisonIsStudentsTAtAnyDepth) {
  const OneComparisonCase cases[] = {
      {2, 10, 0.5},  {2.5, 27.5, 0.1}, {37, kInf, 0.3}, {3, kInf, 0.999}, {30, 30, kHalf},  {12, 1000, 0.9},
      {5, 0.5, 0.9}, {100, 2.5, 0.95}, {3, 1e6, 0.7},   {9, 0.7, 0.2},    {3, 0.01, kHalf}, {80, 40, 0.6},
      {0.3, 5, 0.5}, {-1.5, 8, 0.4},   {0, 12, kHalf},  {4, 10, 0.998},
  };
  for (const OneComparisonCase& c : cases) {
    const long double one = StudentTail(c.c, c.nu);
    for (Sides sides : {Sides::One, Sides::Two}) {
      const long double exact = sides == Sides::One ? one : c.c <= 0 ? 1 : 2 * one;
      const double tail = UpperTail(c.c, {c.lambda}, c.nu, sides);
      EXPECT_NEAR(tail / exact, 1, 1e-10) << Name(sides) << " c " << c.c << " nu " << c.nu << " lambda " << c.lambda
                                          << ": " << tail << " vs " << static_cast<double>(exact);
    }
  }
  EXPECT_LT(StudentTail(37, kInf), 1e-298L) << "the table reaches deep tails";
  EXPECT_LT(StudentTail(80, 40), 1e-26L);
}

TEST(DunnettQuantile, OneComparisonIsStudentsTsQuantile) {
  struct Point {
    double alpha, nu;
  };
  const Point points[] = {{0.05, 10}, {0.01, 27.5}, {0.05, kInf}, {1e-8, 3}, {1e-30, 30}, {1e-100, kInf}, {0.2, 0.5}};
  for (const Point& p : points) {
    for (Sides sides : {Sides::One, Sides::Two}) {
      const long double level = sides == Sides::Two ? p.alpha / 2 : p.alpha;
      const long double exact = std::isinf(p.nu) ? std::sqrt(2.0L) * boost::math::erfc_inv(2 * level)
                                                 : boost::math::quantile(boost::math::complement(Student(p.nu), level));
      const double c = Quantile(p.alpha, {0.4}, p.nu, sides);
      EXPECT_NEAR(c / exact, 1, 1e-10) << "alpha " << p.alpha << " nu " << p.nu << " " << Name(sides) << ": " << c
                                       << " vs " << static_cast<double>(exact);
    }
  }
  // With half a degree of freedom the tail falls like c^-1/2: c for 1e-300
  // lies beyond the largest double.
  EXPECT_EQ(Quantile(1e-300, {kHalf}, 0.5, Sides::Two), kInf);
}

// At c = 0 the one-sided tail is 1 - P(every Z_i < 0), the orthant
// probability of the correlated normals whatever nu is: 1 - 1 / (p + 1) for
// p equal groups (correlation 1/2), and Sheppard's 1 - 1/8 - sum_(i<j)
// asin(rho_ij) / (4 pi) for three with rho_ij = lambda_i lambda_j.
TEST(DunnettUpperTail, OneSidedAtZeroIsTheOrthantProbability) {
  const double pi = std::acos(-1.0);
  const double rho1 = kUnequal[0] * kUnequal[1];
  const double rho2 = kUnequal[0] * kUnequal[2];
  const double orthant = 1.0 / 8 + (std::asin(rho1) + 2 * std::asin(rho2)) / (4 * pi);
  for (double nu : {0.5, 37.0, kInf}) {
    EXPECT_NEAR(UpperTail(0, std::vector<double>(5, kHalf), nu, Sides::One) / (5.0 / 6), 1, 1e-10) << "nu " << nu;
    EXPECT_NEAR(UpperTail(0, kUnequal, nu, Sides::One) / (1 - orthant), 1, 1e-10) << "nu " << nu;
  }
}

// Points of the published tables for equal groups (every lambda 1 / sqrt(2)):
// p treatments against one control, the printed critical value to two
// decimals. The computed value must round to it.
struct PublishedCase {
  const char* name;
  double alpha;
  int treatments;
  double nu, printed;
};

class DunnettTable : public ::testing::TestWithParam<PublishedCase> {
 protected:
  void Check(Sides sides) const {
    const PublishedCase& c = GetParam();
    const double critical = Quantile(c.alpha, std::vector<double>(c.treatments, kHalf), c.nu, sides);
    EXPECT_NEAR(critical, c.printed, 0.005 + 1e-9)
        << Name(sides) << " alpha " << c.alpha << " p " << c.treatments << " nu " << c.nu;
  }
};

class OneSidedTable : public DunnettTable {};
class TwoSidedTable : public DunnettTable {};

TEST_P(OneSidedTable, CriticalValueRoundsToThePrintedOne) { Check(Sides::One); }
TEST_P(TwoSidedTable, CriticalValueRoundsToThePrintedOne) { Check(Sides::Two); }

// Dunnett (1955), JASA 50, Table 1a (alpha 0.05) and 1b (alpha 0.01).
const PublishedCase kOneSided[] = {
    {"a05_p2_df5", 0.05, 2, 5, 2.44},      {"a05_p5_df5", 0.05, 5, 5, 2.98},      {"a05_p9_df5", 0.05, 9, 5, 3.30},
    {"a05_p2_df10", 0.05, 2, 10, 2.15},    {"a05_p5_df10", 0.05, 5, 10, 2.56},    {"a05_p9_df10", 0.05, 9, 10, 2.81},
    {"a05_p2_df20", 0.05, 2, 20, 2.03},    {"a05_p5_df20", 0.05, 5, 20, 2.39},    {"a05_p9_df20", 0.05, 9, 20, 2.60},
    {"a05_p2_dfinf", 0.05, 2, kInf, 1.92}, {"a05_p5_dfinf", 0.05, 5, kInf, 2.23}, {"a05_p9_dfinf", 0.05, 9, kInf, 2.42},
    {"a01_p2_df10", 0.01, 2, 10, 3.11},    {"a01_p5_df10", 0.01, 5, 10, 3.56},    {"a01_p9_df10", 0.01, 9, 10, 3.83},
    {"a01_p2_dfinf", 0.01, 2, kInf, 2.56}, {"a01_p5_dfinf", 0.01, 5, kInf, 2.84}, {"a01_p9_dfinf", 0.01, 9, kInf, 3.00},
};

// Dunnett (1964), Biometrics 20, Tables II (alpha 0.05) and III (alpha 0.01).
const PublishedCase kTwoSided[] = {
    {"a05_p2_df5", 0.05, 2, 5, 3.03},      {"a05_p5_df5", 0.05, 5, 5, 3.62},      {"a05_p9_df5", 0.05, 9, 5, 3.97},
    {"a05_p2_df10", 0.05, 2, 10, 2.57},    {"a05_p5_df10", 0.05, 5, 10, 2.99},    {"a05_p9_df10", 0.05, 9, 10, 3.24},
    {"a05_p2_df20", 0.05, 2, 20, 2.38},    {"a05_p5_df20", 0.05, 5, 20, 2.73},    {"a05_p9_df20", 0.05, 9, 20, 2.95},
    {"a05_p2_dfinf", 0.05, 2, kInf, 2.21}, {"a05_p5_dfinf", 0.05, 5, kInf, 2.51}, {"a05_p9_dfinf", 0.05, 9, kInf, 2.69},
    {"a01_p2_df10", 0.01, 2, 10, 3.53},    {"a01_p5_df10", 0.01, 5, 10, 3.99},    {"a01_p9_df10", 0.01, 9, 10, 4.28},
    {"a01_p2_dfinf", 0.01, 2, kInf, 2.79}, {"a01_p5_dfinf", 0.01, 5, kInf, 3.06}, {"a01_p9_dfinf", 0.01, 9, kInf, 3.22},
};

// Each case is named by its own name field.
const auto kPublishedName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Dunnett1955, OneSidedTable, ::testing::ValuesIn(kOneSided), kPublishedName);
INSTANTIATE_TEST_SUITE_P(Dunnett1964, TwoSidedTable, ::testing::ValuesIn(kTwoSided), kPublishedName);

// Deep tails and unequal groups against the same integral in quad
// precision, which integrates all of z's range on fine panels and so cannot
// miss one of the inner integrand's peaks near +-lambda_i c s.
struct DeepCase {
  const char* name;
  double c;
  std::vector<double> lambdas;
  double nu;
  Sides sides;
};

class QuadAgreement : public ::testing::TestWithParam<DeepCase> {};

TEST_P(QuadAgreement, TailAgreesWithQuadPrecision) {
  const DeepCase& c = GetParam();
  const long double quad = QuadPrecisionDunnett::UpperTail(c.c, c.lambdas, c.nu, c.sides == Sides::Two);
  const double direct = UpperTail(c.c, c.lambdas, c.nu, c.sides);
  EXPECT_NEAR(direct / quad, 1, 1e-10) << Name(c.sides) << " c " << c.c << " nu " << c.nu << ": " << direct << " vs "
                                       << static_cast<double>(quad);
}

const DeepCase kDeepCases[] = {
    {"p4_df1000_c12_two", 12, std::vector<double>(4, kHalf), 1000, Sides::Two},  // 1.7e-30
    {"p4_df1000_c12_one", 12, std::vector<double>(4, kHalf), 1000, Sides::One},  // 8.6e-31
    {"p4_dfinf_c30_two", 30, std::vector<double>(4, kHalf), kInf, Sides::Two},   // 3.9e-197
    {"unequal_dfinf_c30_one", 30, kUnequal, kInf, Sides::One},                   // 1.5e-197
    {"unequal_df37_c3_two", 3, kUnequal, 37, Sides::Two},                        // 1.4e-2
    {"unequal_df37_c3_one", 3, kUnequal, 37, Sides::One},                        // 7.1e-3
    {"unequal_df37_c8_two", 8, kUnequal, 37, Sides::Two},                        // 4.1e-9
    {"unequal_df37_c20_one", 20, kUnequal, 37, Sides::One},                      // 3.0e-21
    {"p2_df27_c2p33_two", 2.3334115, {kHalf, kHalf}, 27, Sides::Two},            // 0.05
    {"p2_df27_c2p33_one", 2.3334115, {kHalf, kHalf}, 27, Sides::One},            // 0.025
    {"p3_df2p5_c6_two", 6, std::vector<double>(3, kHalf), 2.5, Sides::Two},      // 3.1e-2
    {"unequal_df2p5_c40_one", 40, kUnequal, 2.5, Sides::One},                    // 1.7e-4
    {"p20_df20_c4_two", 4, std::vector<double>(20, kHalf), 20, Sides::Two},      // 9.4e-3
    {"nearone_dfinf_c6_two", 6, kNearOne, kInf, Sides::Two},                     // 3.9e-9
    {"nearone_df10_c6_one", 6, kNearOne, 10, Sides::One},                        // 1.2e-4
};

INSTANTIATE_TEST_SUITE_P(DunnettDeep, QuadAgreement, ::testing::ValuesIn(kDeepCases), kPublishedName);

// The critical value has its level: the quad-precision tail there equals
// alpha, for unequal groups and deep levels too.
struct LevelCase {
  const char* name;
  double alpha;
  std::vector<double> lambdas;
  double nu;
  Sides sides;
};

class CriticalValue : public ::testing::TestWithParam<LevelCase> {};

TEST_P(CriticalValue, QuadPrecisionTailThereIsAlpha) {
  const LevelCase& c = GetParam();
  const double critical = Quantile(c.alpha, c.lambdas, c.nu, c.sides);
  const long double quad = QuadPrecisionDunnett::UpperTail(critical, c.lambdas, c.nu, c.sides == Sides::Two);
  EXPECT_NEAR(quad / c.alpha, 1, 1e-9) << Name(c.sides) << " c " << critical << " nu " << c.nu;
}

const LevelCase kLevelCases[] = {
    {"unequal_df37_a05_two", 0.05, kUnequal, 37, Sides::Two},
    {"unequal_df37_a01_one", 0.01, kUnequal, 37, Sides::One},
    {"unequal_df37_a1em12_one", 1e-12, kUnequal, 37, Sides::One},
    {"p2_df27_a05_two", 0.05, {kHalf, kHalf}, 27, Sides::Two},
    {"nearone_dfinf_a1em50_two", 1e-50, kNearOne, kInf, Sides::Two},
};

INSTANTIATE_TEST_SUITE_P(DunnettLevel, CriticalValue, ::testing::ValuesIn(kLevelCases), kPublishedName);

TEST(DunnettLambda, IsTheGroupsShareOfItsComparison) {
  EXPECT_DOUBLE_EQ(Lambda(7, 7), kHalf);
  EXPECT_DOUBLE_EQ(Lambda(3, 20), std::sqrt(3.0 / 23));
  EXPECT_DOUBLE_EQ(Lambda(500, 2), std::sqrt(500.0 / 502));
}

// The same call gives the same bits: no state carries over from one call to
// the next.
TEST(DunnettUpperTail, SameCallSameBits) {
  const double first = UpperTail(8, kUnequal, 37, Sides::Two);
  const double quantile = Quantile(1e-12, kUnequal, 37, Sides::One);
  EXPECT_EQ(UpperTail(8, kUnequal, 37, Sides::Two), first);
  EXPECT_EQ(Quantile(1e-12, kUnequal, 37, Sides::One), quantile);
}

// Tails of one set of comparisons share their inner integrals over c, df
// and the critical value's search: a tail must not depend on what was
// computed before it. The negative c are one-sided tails through the other
// inner integral (every comparison above).
TEST(DunnettTails, SharedInnerTailsChangeNoBit) {
  struct Point {
    double c, nu;
  };
  const Point points[] = {{2.5, 37}, {8, 37}, {0.3, 2.5}, {-1.5, 37}, {3, kInf}, {2.5, 1000}, {-0.2, 0.7}};
  for (const Sides sides : {Sides::Two, Sides::One}) {
    Dunnett::Tails forwards(kUnequal, sides);
    Dunnett::Tails backwards(kUnequal, sides);
    std::vector<double> later;
    for (const Point& p : points) later.push_back(forwards.Upper(p.c, p.nu));
    const double critical = forwards.Quantile(0.01, 37);
    EXPECT_EQ(backwards.Quantile(0.01, 37), critical) << Name(sides);
    EXPECT_EQ(Quantile(0.01, kUnequal, 37, sides), critical) << Name(sides);
    for (std::size_t i = std::size(points); i-- > 0;) {
      EXPECT_EQ(backwards.Upper(points[i].c, points[i].nu), later[i]) << Name(sides) << " c " << points[i].c;
      EXPECT_EQ(UpperTail(points[i].c, kUnequal, points[i].nu, sides), later[i]) << Name(sides) << " c " << points[i].c;
    }
  }
}

TEST(DunnettArguments, OutsideTheDomainAreRefused) {
  const double nan = std::nan("");
  const std::vector<double> pair = {kHalf, kHalf};
  EXPECT_THROW(UpperTail(3, {}, 30, Sides::Two), Runtime::ArgumentError);
  EXPECT_THROW(UpperTail(3, std::vector<double>(Dunnett::kMaxComparisons + 1, kHalf), 30, Sides::Two),
               Runtime::ArgumentError);
  for (double lambda : {0.0, -0.5, 1.0, 1.5, nan}) {
    EXPECT_THROW(UpperTail(3, {kHalf, lambda}, 30, Sides::One), Runtime::ArgumentError) << "lambda " << lambda;
    EXPECT_THROW(Quantile(0.05, {lambda}, 30, Sides::Two), Runtime::ArgumentError) << "lambda " << lambda;
  }
  for (double nu : {0.0099, 0.0, -1.0, nan}) {
    EXPECT_THROW(UpperTail(3, pair, nu, Sides::Two), Runtime::ArgumentError) << "nu " << nu;
    EXPECT_THROW(Quantile(0.05, pair, nu, Sides::One), Runtime::ArgumentError) << "nu " << nu;
  }
  EXPECT_THROW(UpperTail(nan, pair, 30, Sides::Two), Runtime::ArgumentError);
  EXPECT_THROW(UpperTail(nan, pair, 30, Sides::One), Runtime::ArgumentError);
  for (double alpha : {0.0, 1.0, -0.1, 1.5, nan}) {
    EXPECT_THROW(Quantile(alpha, pair, 30, Sides::Two), Runtime::ArgumentError) << "alpha " << alpha;
  }
  // One comparison one-sided, the tail at c = 0 is 1/2: no c has a larger one.
  EXPECT_THROW(Quantile(0.7, {kHalf}, 30, Sides::One), Runtime::ArgumentError);
  // The edges themselves are taken.
  EXPECT_NO_THROW(UpperTail(3, std::vector<double>(Dunnett::kMaxComparisons, kHalf), 0.01, Sides::Two));
  EXPECT_EQ(UpperTail(0, pair, 30, Sides::Two), 1);
  EXPECT_EQ(UpperTail(-2, pair, 30, Sides::Two), 1);
}

}  // namespace
