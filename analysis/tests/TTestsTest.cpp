/*
 * Checks the t-based pairwise comparison methods of Statistics::Analyze against reference numbers
 * and against properties worked out in the tests. The table kColumns drives the main test: each
 * row names a method, an adjustment, a way to read one number from a pair, and the matching field
 * of the reference, and each data set of TReferences runs through all rows. The remaining tests
 * call AdjustedPValues directly, compare critical values with exact quantiles, check how Dunnett's
 * C decides, and check the error for data without degrees of freedom.
 */
#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "Analysis.h"
#include "Errors.h"
#include "StudentizedMaximumModulus.h"
#include "TReferences.h"

namespace {

using Statistics::Adjustment;
using Statistics::Analysis;
using Statistics::AnalysisRequest;
using Statistics::DataSet;
using Statistics::Method;

// Labels and value lists are appended in step, so index g means the same group in both; the pair
// indices checked later rest on that order.
Statistics::Observations ObservationsOf(const std::vector<TReferences::Group>& groups) {
  Statistics::Observations observations;
  for (const TReferences::Group& group : groups) {
    observations.labels.push_back(group.label);
    observations.observations.emplace_back(group.values.begin(), group.values.end());
  }
  return observations;
}

// The request's level keeps its default. ManyPairs compares the result with quantiles at 0.05, so
// another default would fail that test.
Analysis Analyzed(const Statistics::Observations& observations, Method method,
                  Adjustment adjustment = Adjustment::Holm) {
  AnalysisRequest request;
  request.method = method;
  request.adjustment = adjustment;
  return Statistics::Analyze(DataSet(observations), request);
}

// The tolerance is relative: with a reference of 2 and 1e-9, the gap may be 2e-9. A reference of 0
// therefore demands an exact match, and a NaN fails because it is never less than or equal to the
// bound.
void ExpectClose(double ours, double reference, double tolerance, const std::string& what) {
  EXPECT_LE(std::fabs(ours - reference), tolerance * std::fabs(reference))
      << what << ": " << ours << " vs " << reference;
}

// A method's number of each pair against the reference's, by pair.
struct Column {
  Method method;
  Adjustment adjustment;
  const char* name;
  // Reads our number from a pair, while the pointer to member below picks the reference's number,
  // so one loop can serve every row.
  double (*ours)(const Statistics::PairComparison&);
  double TReferences::Pair::*reference;
  double tolerance;
};

// Dereferences an optional, so it may be used only for methods that fill in a p-value. Dunnett's C
// leaves it empty, which is why its rows use Lower and Upper alone.
double P(const Statistics::PairComparison& p) { return *p.adjustedP; }
double Statistic(const Statistics::PairComparison& p) { return *p.statistic; }
double Df(const Statistics::PairComparison& p) { return *p.df; }
double Lower(const Statistics::PairComparison& p) { return static_cast<double>(p.lower); }
double Upper(const Statistics::PairComparison& p) { return static_cast<double>(p.upper); }

// The p-value rows of the pairwise methods repeat for Holm, Bonferroni and Hochberg; their
// statistic and df rows appear once, under Holm. Methods other than the pairwise ones simply carry
// Holm, the default of Analyzed.
const Column kColumns[] = {
    {Method::PairwiseT, Adjustment::Holm, "pooled t", Statistic, &TReferences::Pair::pooledT, 1e-12},
    {Method::PairwiseT, Adjustment::Holm, "pooled holm", P, &TReferences::Pair::pooledHolm, 1e-9},
    {Method::PairwiseT, Adjustment::Bonferroni, "pooled bonferroni", P, &TReferences::Pair::pooledBonferroni, 1e-9},
    {Method::PairwiseT, Adjustment::Hochberg, "pooled hochberg", P, &TReferences::Pair::pooledHochberg, 1e-9},
    {Method::PairwiseWelch, Adjustment::Holm, "welch t", Statistic, &TReferences::Pair::welchT, 1e-12},
    {Method::PairwiseWelch, Adjustment::Holm, "welch df", Df, &TReferences::Pair::welchDf, 1e-12},
    {Method::PairwiseWelch, Adjustment::Holm, "welch holm", P, &TReferences::Pair::welchHolm, 1e-9},
    {Method::PairwiseWelch, Adjustment::Bonferroni, "welch bonferroni", P, &TReferences::Pair::welchBonferroni, 1e-9},
    {Method::PairwiseWelch, Adjustment::Hochberg, "welch hochberg", P, &TReferences::Pair::welchHochberg, 1e-9},
    {Method::TamhaneT2, Adjustment::Holm, "T2 p", P, &TReferences::Pair::t2P, 1e-9},
    {Method::TamhaneT2, Adjustment::Holm, "T2 lower", Lower, &TReferences::Pair::t2Lower, 1e-9},
    {Method::TamhaneT2, Adjustment::Holm, "T2 upper", Upper, &TReferences::Pair::t2Upper, 1e-9},
    {Method::Scheffe, Adjustment::Holm, "Scheffe F", Statistic, &TReferences::Pair::scheffeF, 1e-12},
    {Method::Scheffe, Adjustment::Holm, "Scheffe p", P, &TReferences::Pair::scheffeP, 1e-9},
    {Method::Scheffe, Adjustment::Holm, "Scheffe lower", Lower, &TReferences::Pair::scheffeLower, 1e-9},
    {Method::Scheffe, Adjustment::Holm, "Scheffe upper", Upper, &TReferences::Pair::scheffeUpper, 1e-9},
    {Method::DunnettT3, Adjustment::Holm, "T3 p", P, &TReferences::Pair::t3P, 1e-8},
    {Method::DunnettT3, Adjustment::Holm, "T3 lower", Lower, &TReferences::Pair::t3Lower, 1e-8},
    {Method::DunnettT3, Adjustment::Holm, "T3 upper", Upper, &TReferences::Pair::t3Upper, 1e-8},
    {Method::DunnettC, Adjustment::Holm, "C lower", Lower, &TReferences::Pair::cLower, 1e-8},
    {Method::DunnettC, Adjustment::Holm, "C upper", Upper, &TReferences::Pair::cUpper, 1e-8},
};

class TTestsAgainstBaseR : public ::testing::TestWithParam<TReferences::DataSet> {};

// Every t-based method on each data set, pair by pair, against base R's
// formulas: p-values and intervals to 1e-9 relative (T3 and C, whose
// references are R's own quadrature and root finding, to 1e-8).
TEST_P(TTestsAgainstBaseR, EveryPairOfEveryMethod) {
  const TReferences::DataSet& set = GetParam();
  const Statistics::Observations observations = ObservationsOf(set.groups);
  for (const Column& column : kColumns) {
    const Analysis analysis = Analyzed(observations, column.method, column.adjustment);
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same k.
    ASSERT_EQ(analysis.comparisons.pairs.size(), set.pairs.size()) << column.name;
    for (std::size_t k = 0; k < set.pairs.size(); ++k) {
      const TReferences::Pair& reference = set.pairs[k];
      const Statistics::PairComparison& pair = analysis.comparisons.pairs[k];
      // Pairs are matched by position, so both lists must run in the same order; without this
      // check, numbers of different pairs would be compared.
      ASSERT_EQ(pair.i, reference.i);
      ASSERT_EQ(pair.j, reference.j);
      ExpectClose(
          column.ours(pair), reference.*column.reference, column.tolerance,
          std::string(set.name) + " " + column.name + " " + std::to_string(pair.i) + "-" + std::to_string(pair.j));
    }
  }
}

// The data set's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(DataSets, TTestsAgainstBaseR, ::testing::ValuesIn(TReferences::DataSets()),
                         [](const ::testing::TestParamInfo<TReferences::DataSet>& info) { return info.param.name; });

// Sidak's and Hochberg's adjustments where they differ from Holm's: ties,
// a p-value of 1, and a p-value too small for 1 - (1 - p)^m to keep.
TEST(Adjustments, SidakAndHochbergAsPAdjust) {
  const std::vector<double> p = {0.01, 0.04, 0.04, 0.03, 1, 1e-20};
  // Hochberg walks from the largest p down, multiplying by 1, 2, 3 and so on, and keeps the
  // running minimum: 1, then 0.04 * 2 = 0.08, then 0.12 twice, both held at 0.08, then 0.01 * 5 =
  // 0.05 and 6e-20.
  const std::vector<double> hochberg = Statistics::AdjustedPValues(p, Adjustment::Hochberg);
  // R: p.adjust(c(0.01, 0.04, 0.04, 0.03, 1, 1e-20), "hochberg")
  const std::vector<double> expected = {0.05, 0.08, 0.08, 0.08, 1, 6e-20};
  for (std::size_t k = 0; k < p.size(); ++k) ExpectClose(hochberg[k], expected[k], 1e-15, "hochberg");
  const std::vector<double> sidak = Statistics::AdjustedPValues(p, Adjustment::Sidak);
  ExpectClose(sidak[0], 1 - std::pow(0.99, 6), 1e-14, "sidak");
  EXPECT_EQ(sidak[4], 1);
  // In double, 1 - 1e-20 rounds to 1, so the plain formula would give 0. To first order the answer
  // is m * p = 6e-20.
  ExpectClose(sidak[5], 6e-20, 1e-15, "sidak of a tiny p");
}

// Many pairs take their critical value from an interpolant over their
// degrees of freedom: every pair's interval is still the exact quantile's,
// for T3's maximum modulus and T2's Student t, to 1e-11.
TEST(ManyPairs, CriticalValuesAsExactAsEachPairsOwn) {
  Statistics::Observations observations;
  for (int g = 0; g < 18; ++g) {
    observations.labels.push_back("g" + std::to_string(g));
    std::vector<Extended> values;
    // Sizes run from 3 to 7 and spreads are scaled by 1 to 4, so the pairs get many different
    // Welch degrees of freedom.
    for (int k = 0; k < 3 + g % 5; ++k) values.push_back(10 + g + (1 + g % 4) * std::sin(7.0L * g + k));
    observations.observations.push_back(values);
  }
  const auto m = 18 * 17 / 2;
  // Sidak's level for one pair, 1 - 0.95^(1/153), about 0.000335; log1p and expm1 keep the digits
  // that subtracting from 1 would lose.
  const double each = -std::expm1(std::log1p(-0.05) / m);
  for (const Method method : {Method::DunnettT3, Method::TamhaneT2}) {
    const Analysis analysis = Analyzed(observations, method);
    ASSERT_EQ(analysis.comparisons.pairs.size(), static_cast<std::size_t>(m));
    for (const Statistics::PairComparison& pair : analysis.comparisons.pairs) {
      // T3's quantile takes the family's level and the number of pairs, whereas Student's t takes
      // the level of one pair, halved for two sides.
      const double exact = method == Method::DunnettT3
                               ? StudentizedMaximumModulus::Quantile(0.05, m, *pair.df)
                               : boost::math::quantile(boost::math::complement(
                                     boost::math::students_t_distribution<double>(*pair.df), each / 2));
      // Dividing the critical difference by the standard error gives back the critical value that
      // was used.
      ExpectClose(static_cast<double>(pair.criticalDifference / pair.standardError), exact, 1e-11,
                  Statistics::MethodKey(method) + " " + std::to_string(pair.i) + "-" + std::to_string(pair.j));
    }
  }
}

// Dunnett's C has no p-value: it decides by its interval alone, and a pair
// whose interval holds 0 does not differ.
TEST(DunnettC, DecidesByItsIntervals) {
  const Statistics::Observations observations = ObservationsOf(TReferences::DataSets()[0].groups);
  const Analysis analysis = Analyzed(observations, Method::DunnettC);
  int significant = 0;
  for (const Statistics::PairComparison& pair : analysis.comparisons.pairs) {
    EXPECT_FALSE(pair.adjustedP.has_value());
    // The comparisons are strict, so an interval that ends exactly at 0 counts as holding it.
    EXPECT_EQ(pair.significant, pair.lower > 0 || pair.upper < 0);
    significant += pair.significant;
  }
  // At least one pair must differ; otherwise a decision that is false for each pair could go
  // unnoticed.
  EXPECT_GT(significant, 0);
  EXPECT_LT(significant, 15);
}

// The pooled methods need degrees of freedom within the groups.
TEST(PooledMethods, NeedDegreesOfFreedomWithin) {
  Statistics::GroupTable groups;
  // One observation in each of two groups leaves 2 - 2 = 0 degrees of freedom within.
  groups.Add("A", 1, 1);
  groups.Add("B", 2, 1);
  const Statistics::Summaries summaries{groups, 1};
  for (const Method method : {Method::Scheffe, Method::PairwiseT}) {
    AnalysisRequest request;
    request.method = method;
    // Catching by hand lets the message be compared too; it says that the method needs degrees of
    // freedom within the groups and asks for a group of two or more observations.
    try {
      Statistics::Analyze(DataSet(summaries), request);
      ADD_FAILURE() << Statistics::MethodKey(method);
    } catch (const Runtime::Error& e) {
      EXPECT_EQ(std::string(e.what()), Statistics::MethodName(method) +
                                           " 法には群内の自由度が必要です: 観測値が 2 個以上の群を含めてください");
    }
  }
}

}  // namespace
