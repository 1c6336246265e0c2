#include "Comparisons.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <functional>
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

namespace {

using Statistics::Alternative;
using Statistics::DunnettComparisons;

// With one comparison Dunnett's test is Student's t test on the pooled
// variance: the p-value and the interval come from Boost's t for each
// alternative, and the control may come first or last.
TEST(Dunnett, OneComparisonIsStudentsTTest) {
  const GroupTable groups = Groups({{"A", 10, 4}, {"B", 12.5L, 6}});
  const double se = std::sqrt(2.5 * (1.0 / 6 + 1.0 / 4));
  const boost::math::students_t_distribution<double> student(8);
  const double t = 2.5 / se;
  const double beyond = boost::math::cdf(boost::math::complement(student, t));
  const double inf = HUGE_VAL;
  struct Case {
    int control;
    Alternative alternative;
    double p, lower, upper;
  };
  const double two = boost::math::quantile(student, 0.975), one = boost::math::quantile(student, 0.95);
  const Case cases[] = {
      {1, Alternative::TwoSided, 2 * beyond, 2.5 - two * se, 2.5 + two * se},
      {1, Alternative::Greater, beyond, 2.5 - one * se, inf},
      {1, Alternative::Less, 1 - beyond, -inf, 2.5 + one * se},
      {2, Alternative::Greater, 1 - beyond, -2.5 - one * se, inf},
      {2, Alternative::Less, beyond, -inf, -2.5 + one * se},
  };
  for (const Case& c : cases) {
    const auto result = DunnettComparisons(groups, 2.5L, 8, {c.control, c.alternative}, 0.05L);
    ASSERT_EQ(result.pairs.size(), 1u);
    const Statistics::PairComparison& pair = result.pairs[0];
    const std::string name = std::to_string(c.control) + " " + Statistics::AlternativeKey(c.alternative);
    EXPECT_EQ(pair.j, c.control) << name;
    EXPECT_NEAR(*pair.statistic, c.control == 1 ? t : -t, 1e-14) << name;
    EXPECT_NEAR(*pair.adjustedP / c.p, 1, 1e-10) << name;
    for (const auto& [end, expected] : {std::pair{pair.lower, c.lower}, std::pair{pair.upper, c.upper}}) {
      if (std::isinf(expected)) {
        EXPECT_EQ(end, expected) << name;
      } else {
        EXPECT_NEAR(static_cast<double>(end), expected, 1e-10) << name;
      }
    }
    EXPECT_EQ(pair.significant, *pair.adjustedP < 0.05) << name;
  }
}

// Every group but the control, in group order, against it: signed
// differences and statistics, one critical value for all, the decision from
// the p-value, which agrees with the interval's.
TEST(Dunnett, EveryOtherGroupAgainstTheControl) {
  const GroupTable groups = Groups({{"A", 20, 8}, {"B", 24.5L, 5}, {"C", 21, 12}, {"D", 17.2L, 3}});
  const auto result = DunnettComparisons(groups, 4, 24, {3, Alternative::TwoSided}, 0.05L);
  EXPECT_EQ(result.method, Statistics::Method::Dunnett);
  ASSERT_TRUE(result.control && result.pooled);
  EXPECT_EQ(result.control->group, 3);
  ASSERT_EQ(result.pairs.size(), 3u);
  const int order[3] = {1, 2, 4};
  for (int k = 0; k < 3; ++k) {
    const Statistics::PairComparison& pair = result.pairs[k];
    EXPECT_EQ(pair.i, order[k]);
    EXPECT_EQ(pair.j, 3);
    EXPECT_EQ(pair.difference, groups.Mean(order[k]) - 21);
    const double se = std::sqrt(4 * (1.0 / groups.Size(order[k]) + 1.0 / 12));
    EXPECT_NEAR(static_cast<double>(pair.standardError), se, 1e-14);
    EXPECT_NEAR(*pair.statistic, static_cast<double>(pair.difference) / se, 1e-12);
    EXPECT_NEAR(static_cast<double>(pair.criticalDifference / pair.standardError),
                static_cast<double>(result.pooled->critical), 1e-12);
    EXPECT_EQ(pair.significant, *pair.adjustedP < 0.05);
    EXPECT_EQ(pair.significant, pair.lower > 0 || pair.upper < 0) << k;
  }
  EXPECT_TRUE(result.pairs[1].significant);   // B: 3.5 above, t = 3.4
  EXPECT_FALSE(result.pairs[0].significant);  // A: 1 below, t = -1.1
}

// Without spread a difference is certain: p = 0, or 1 where the means are
// equal or, one-sided, lie the other way.
TEST(Dunnett, ZeroSpreadGivesZeroOrOne) {
  const GroupTable groups = Groups({{"A", 5, 3}, {"B", 5, 4}, {"C", 6.5L, 2}, {"D", 4, 2}});
  const auto two = DunnettComparisons(groups, 0, 7, {1, Alternative::TwoSided}, 0.05L);
  EXPECT_EQ(*two.pairs[0].adjustedP, 1);
  EXPECT_EQ(*two.pairs[1].adjustedP, 0);
  EXPECT_EQ(*two.pairs[2].adjustedP, 0);
  const auto greater = DunnettComparisons(groups, 0, 7, {1, Alternative::Greater}, 0.05L);
  EXPECT_EQ(*greater.pairs[1].adjustedP, 0);
  EXPECT_EQ(*greater.pairs[2].adjustedP, 1);
}

}  // namespace

namespace {

using Statistics::AnalysisResult;
using Statistics::PairsProgress;

// Twenty groups of unequal means, sizes and variances: 190 pairs, enough to
// share out over more than one worker.
struct Twenty {
  GroupTable groups;
  std::vector<Extended> variances;
  Twenty() {
    for (int g = 1; g <= 20; ++g) {
      groups.Add("G" + std::to_string(g), 10 + 0.37L * g * (g % 7), 4 + g % 5);
      variances.push_back(1 + 0.25L * (g % 4));
    }
  }
};

struct ProgressCase {
  const char* name;
  std::function<AnalysisResult(const Twenty&, PairsProgress*)> run;
};

const ProgressCase kProgressCases[] = {
    {"TukeyKramer",
     [](const Twenty& data, PairsProgress* progress) {
       AnalysisResult result = Statistics::TukeyKramer(data.groups, 0.05L, {1.3L, 80, 5.1L});
       AddAdjustedPValues(result.pairs, result.groups, 80, progress);
       return result;
     }},
    {"GamesHowell",
     [](const Twenty& data, PairsProgress* progress) {
       return Statistics::GamesHowellComparisons(data.groups, data.variances, 0.05L, progress);
     }},
    {"Dunnett",
     [](const Twenty& data, PairsProgress* progress) {
       return Statistics::DunnettComparisons(data.groups, 1.3L, 80, {4, Statistics::Alternative::Less}, 0.05L,
                                             progress);
     }},
};

class Progress : public ::testing::TestWithParam<ProgressCase> {};

// Watched, a computation counts each pair once and gives the same bits as
// unwatched.
TEST_P(Progress, CountsEveryPairAndChangesNoNumber) {
  const Twenty data;
  const AnalysisResult unwatched = GetParam().run(data, nullptr);
  PairsProgress progress;
  const AnalysisResult watched = GetParam().run(data, &progress);
  EXPECT_EQ(progress.total, unwatched.pairs.size());
  EXPECT_EQ(progress.done, unwatched.pairs.size());
  ASSERT_EQ(watched.pairs.size(), unwatched.pairs.size());
  for (std::size_t k = 0; k < watched.pairs.size(); ++k) {
    EXPECT_EQ(*watched.pairs[k].adjustedP, *unwatched.pairs[k].adjustedP) << k;
    EXPECT_EQ(watched.pairs[k].criticalDifference, unwatched.pairs[k].criticalDifference) << k;
    EXPECT_EQ(watched.pairs[k].significant, unwatched.pairs[k].significant) << k;
  }
}

// A computation asked to stop computes no further pair and says so.
TEST_P(Progress, AStopEndsTheRunBeforeItsNextPair) {
  const Twenty data;
  PairsProgress progress;
  progress.cancel = true;
  EXPECT_THROW(GetParam().run(data, &progress), Statistics::Cancelled);
  EXPECT_EQ(progress.done, 0u);
  EXPECT_GT(progress.total, 0u);
}

INSTANTIATE_TEST_SUITE_P(Methods, Progress, ::testing::ValuesIn(kProgressCases),
                         [](const ::testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

}  // namespace
