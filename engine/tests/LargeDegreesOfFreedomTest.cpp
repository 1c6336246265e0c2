#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>

#include "ExtendedTesting.h"
#include "IndependentRange.h"
#include "RangeDomain.h"
#include "RecordingProgress.h"
#include "SeekQ.h"

// Degrees of freedom beyond the direct form of the chi density, up to the
// largest count: the searches against the independent evaluation.
namespace {

using namespace USeekQNEq;

// The window lies around s = 1 and narrows like 1 / sqrt(nu).
TEST(ChiPeakWindow, AroundThePeakAndNarrowing) {
  const OuterRange wide = ChiPeakWindow(LargestDirectDf + 1);
  const OuterRange narrow = ChiPeakWindow(2147483647);
  EXPECT_LT(UnitToReal(wide.low), 0.82L);
  EXPECT_GT(UnitToReal(wide.high), 1.18L);
  EXPECT_NEAR_EXTENDED(UnitToReal(narrow.low), 1 - 10 / std::sqrt(2147483647.0L), 1e-12L);
  EXPECT_NEAR_EXTENDED(UnitToReal(narrow.high), 1 + 10 / std::sqrt(2147483647.0L), 1e-12L);
}

using SearchPoint = std::tuple<std::int32_t, double, std::int32_t>;  // groups, alpha, df

class LargeDfSearch : public ::testing::TestWithParam<SearchPoint> {};

// The search stops at a relative change of 1e-7, so its q is good to about
// that; 1e-6 leaves room for the independent evaluation's own error.
TEST_P(LargeDfSearch, AgreesWithTheIndependentEvaluation) {
  const auto [groups, alpha, df] = GetParam();
  RecordingProgress progress;
  const Extended q = SeekQ(groups, df, alpha, progress);
  const Extended independent = IndependentRange::CriticalQNear(groups, df, alpha, q);
  EXPECT_NEAR_EXTENDED(q, independent, 1e-6L * independent) << "k " << groups << " df " << df << " alpha " << alpha;
}

std::string PointName(const ::testing::TestParamInfo<SearchPoint>& info) {
  const auto [groups, alpha, df] = info.param;
  std::string level = std::to_string(alpha).substr(2);  // 0.050000 -> 050000
  level = level.substr(0, level.find_last_not_of('0') + 1);
  return "k" + std::to_string(groups) + "_a" + level + "_df" + std::to_string(df);
}

INSTANTIATE_TEST_SUITE_P(Grid, LargeDfSearch,
                         ::testing::Combine(::testing::Values(2, 3, 10, 100, 1000), ::testing::Values(0.001, 0.05, 0.1),
                                            ::testing::Values(2855, 5000, 10000, 100000, 1000000, 10000000,
                                                              2147483647)),
                         PointName);

}  // namespace
