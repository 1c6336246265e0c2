#include "Comparisons.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "Errors.h"

namespace {

using Statistics::AddAdjustedPValues;
using Statistics::CompareAllPairs;
using Statistics::GroupTable;

GroupTable Groups(const std::vector<std::tuple<std::string, Extended, int>>& groups) {
  GroupTable table;
  for (const auto& [label, mean, size] : groups) table.Add(label, mean, size);
  return table;
}

// For two groups the studentized range is sqrt(2) |t| of the two-sample t
// test, so the adjusted p-value is the t test's, which Boost gives exactly.
TEST(AdjustedPValues, TwoGroupsAreTheTTest) {
  const GroupTable groups = Groups({{"A", 12.5L, 6}, {"B", 10, 9}});
  const Extended mswg = 3.2L;
  const double df = 13;
  auto pairs = CompareAllPairs(groups, mswg, 3.03L);
  AddAdjustedPValues(pairs, groups, df);
  ASSERT_EQ(pairs.size(), 1u);
  const double t = 2.5 / std::sqrt(3.2 * (1.0 / 6 + 1.0 / 9));
  const boost::math::students_t_distribution<double> student(df);
  const double exact = 2 * boost::math::cdf(boost::math::complement(student, t));
  EXPECT_NEAR(*pairs[0].statistic, std::sqrt(2.0) * t, 1e-12);
  EXPECT_NEAR(*pairs[0].adjustedP / exact, 1, 1e-10);
}

// The p-value and the report's decision agree away from the boundary: the
// decision compares |d| with q times the same standard error.
TEST(AdjustedPValues, AgreeWithTheReportsDecisionAndStayUnclipped) {
  // q(0.05; 3, 27) = 3.5064 (the engine's search).
  const GroupTable groups = Groups({{"A", 20, 10}, {"B", 21, 10}, {"C", 45, 10}});
  auto pairs = CompareAllPairs(groups, 4, 3.5064L);
  AddAdjustedPValues(pairs, groups, 27);
  for (const auto& pair : pairs) {
    EXPECT_EQ(*pair.adjustedP < 0.05, pair.significant) << pair.i << "-" << pair.j;
  }
  // |d| = 25 over a standard error of sqrt(0.4): far below any clip.
  EXPECT_LT(*pairs[1].adjustedP, 1e-20);
  EXPECT_GT(*pairs[1].adjustedP, 0);
}

TEST(AdjustedPValues, ZeroSpreadGivesZeroOrOne) {
  const GroupTable groups = Groups({{"A", 5, 3}, {"B", 5, 4}, {"C", 6.5L, 2}});
  auto pairs = CompareAllPairs(groups, 0, 3.5L);
  AddAdjustedPValues(pairs, groups, 6);
  EXPECT_EQ(*pairs[0].adjustedP, 1);
  EXPECT_EQ(*pairs[1].adjustedP, 0);
}

// Games-Howell for two groups is Welch's t test: p = 2 P(T_nu > |d| / sqrt(v_1
// + v_2)) with Welch's nu, and the interval d -+ t(1 - alpha/2; nu) sqrt(v_1 +
// v_2), both from Boost's Student's t at a fractional nu.
TEST(GamesHowell, TwoGroupsAreWelchsTTest) {
  const GroupTable groups = Groups({{"A", 12.5L, 6}, {"B", 10, 4}});
  const std::vector<Extended> variances = {1.5L, 9.0L};
  const auto result = Statistics::GamesHowellComparisons(groups, variances, 0.05L);
  ASSERT_EQ(result.pairs.size(), 1u);
  const auto& pair = result.pairs[0];
  const double v1 = 1.5 / 6, v2 = 9.0 / 4;
  const double nu = (v1 + v2) * (v1 + v2) / (v1 * v1 / 5 + v2 * v2 / 3);
  ASSERT_LT(nu, 4);
  EXPECT_NEAR(*pair.df, nu, 1e-13 * nu);
  const boost::math::students_t_distribution<double> welch(nu);
  const double t = 2.5 / std::sqrt(v1 + v2);
  const double p = 2 * boost::math::cdf(boost::math::complement(welch, t));
  EXPECT_NEAR(*pair.adjustedP / p, 1, 1e-10);
  const double half = boost::math::quantile(boost::math::complement(welch, 0.025)) * std::sqrt(v1 + v2);
  EXPECT_NEAR(static_cast<double>(pair.upper), 2.5 + half, 1e-9 * half);
  EXPECT_NEAR(static_cast<double>(pair.lower), 2.5 - half, 1e-9 * half);
  EXPECT_EQ(pair.significant, p < 0.05);
}

// Equal variances and sizes: each pair's standard error is Tukey-Kramer's
// sqrt(MSWG / n), so the statistics agree; the degrees of freedom, 2 (n - 1)
// a pair against a (n - 1) for Tukey-Kramer, do not, nor do the p-values.
TEST(GamesHowell, EqualVariancesAndSizesGiveTukeyKramersStatistic) {
  const GroupTable groups = Groups({{"A", 2, 5}, {"B", 5, 5}, {"C", 11, 5}});
  const std::vector<Extended> variances = {2.5L, 2.5L, 2.5L};
  const auto gamesHowell = Statistics::GamesHowellComparisons(groups, variances, 0.05L);
  auto tukeyKramer = CompareAllPairs(groups, 2.5L, 3.77L);
  AddAdjustedPValues(tukeyKramer, groups, 12);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(*gamesHowell.pairs[k].statistic, *tukeyKramer[k].statistic, 1e-13) << k;
    EXPECT_NEAR(*gamesHowell.pairs[k].df, 8, 1e-12);
    EXPECT_GT(*gamesHowell.pairs[k].adjustedP, *tukeyKramer[k].adjustedP);  // fewer degrees of freedom
  }
}

TEST(GamesHowell, GroupsItCannotCompareAreNamed) {
  const auto message = [](const GroupTable& groups, const std::vector<Extended>& variances) {
    try {
      Statistics::GamesHowellComparisons(groups, variances, 0.05L);
    } catch (const Runtime::Error& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message(Groups({{"A", 1, 3}, {"B", 2, 1}}), {1, 0}),
            "群 2 (B) の観測値が 2 個未満です: Games-Howell 法には各群 2 個以上の観測値が必要です");
  EXPECT_EQ(message(Groups({{"A", 1, 3}, {"B", 2, 4}, {"C", 3, 2}}), {1, 0, 2}),
            "群 2 (B) の分散が 0 です: Games-Howell 法では分散のない群を比較できません");
}

}  // namespace
