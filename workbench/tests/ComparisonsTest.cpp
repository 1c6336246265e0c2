#include "Comparisons.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

using UPairlo::AddAdjustedPValues;
using UPairlo::CompareAllPairs;
using UPairlo::GroupTable;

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
  AddAdjustedPValues(pairs, groups, mswg, df);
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
  AddAdjustedPValues(pairs, groups, 4, 27);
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
  AddAdjustedPValues(pairs, groups, 0, 6);
  EXPECT_EQ(*pairs[0].adjustedP, 1);
  EXPECT_EQ(*pairs[1].adjustedP, 0);
}

}  // namespace
