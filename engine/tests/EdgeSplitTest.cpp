#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ExtendedTesting.h"
#include "IndependentRange.h"
#include "RangeDomain.h"
#include "RecordingProgress.h"
#include "SeekQ.h"

// The small-s edge of the outer range: for large x the outer range is split
// where the inner integrals have switched on. Below that x nothing may
// change.
namespace {

using namespace USeekQNEq;

Extended XOfQ(Extended q) { return q / std::sqrt(2.0L); }

// The largest q at which the range must not be split: the search for two
// groups, one degree of freedom and alpha = 0.001 goes up to q = 900.33.
TEST(EdgeSplit, NoneUpToTheLargestQOfTheSearchesItMustNotChange) {
  for (const Extended q : {0.0L, 3.0L, 17.97L, 400.0L, 900.33L, 904.0L}) {
    EXPECT_EQ(EdgeSplit(XOfQ(q)), RangeOuterLow) << "q " << ExtendedText(q);
  }
}

// Beyond it the split lies where q s = 16, past the switch-on, and never
// closer to the edge than 1e-12.
TEST(EdgeSplit, WhereTheSwitchOnEndsAndNeverAtTheEdgeItself) {
  for (const Extended q : {906.0L, 4000.0L, 1e6L, 1e12L}) {
    const Extended split = EdgeSplit(XOfQ(q));
    ASSERT_GT(split, RangeOuterLow) << "q " << ExtendedText(q);
    // (near tx = 0, s = UnitToReal(tx) keeps only about 9 digits at q = 1e12)
    EXPECT_NEAR_EXTENDED(q * UnitToReal(split), 16, 1e-6L) << "q " << ExtendedText(q);
  }
  for (const Extended q : {1e14L, 1e300L}) {
    EXPECT_EQ(EdgeSplit(XOfQ(q)), 1e-12L) << "q " << ExtendedText(q);
  }
}

// Searches that the plain refinement got wrong (q 1582.90, 2856.95 and
// 1546.51 for the first three; the fourth never finished), against the
// independent evaluation: its upper tail at the engine's q is alpha. With one
// degree of freedom the tail falls as 1 / q, so this bounds the relative
// error of q as well.
struct MissedSearch {
  std::int32_t groups;
  std::int32_t df;
  Extended alpha;
};

class SearchThatMissedTheSliver : public ::testing::TestWithParam<MissedSearch> {};

TEST_P(SearchThatMissedTheSliver, AgreesWithTheIndependentEvaluation) {
  const MissedSearch& c = GetParam();
  RecordingProgress progress;
  const Extended q = SeekQ(c.groups, c.df, c.alpha, progress);
  EXPECT_NEAR_EXTENDED(IndependentRange::UpperTail(c.groups, c.df, q), c.alpha, 1e-8L * c.alpha)
      << "q " << ExtendedText(q);
}

INSTANTIATE_TEST_SUITE_P(EdgeSplit, SearchThatMissedTheSliver,
                         ::testing::Values(MissedSearch{4, 1, 0.001L}, MissedSearch{20, 1, 0.001L},
                                           MissedSearch{5, 1, 0.0012L}, MissedSearch{100, 1, 0.001L}),
                         [](const ::testing::TestParamInfo<MissedSearch>& info) {
                           return "k" + std::to_string(info.param.groups) + "_alpha" +
                                  std::to_string(std::lround(info.param.alpha * 10000)) + "per10000";
                         });

// Ordinary searches keep their result and their log as the plain refinement
// gave them. The third goes highest of the searches with two groups.
//
// The pins are as close as the platform allows, not bit for bit: expl and
// logl come from the processor's x87 f2xm1 and fyl2x, which differ in their
// last bit between makers. Moving every exponential and logarithm by one unit
// in the last place, at random, moves these q by up to 3e-16 of themselves
// and now and then flips the fifteenth digit of a log line. A change of the
// refinement itself moves q by far more, near its tolerance of 1e-9.
constexpr Extended kPlatformSpread = 4e-15L;

struct PinnedSearch {
  std::int32_t groups;
  std::int32_t df;
  Extended alpha;
  Extended q;
  std::vector<std::string> log;
};

// The iterate that a log line "x = ..." shows.
Extended LoggedX(const std::string& line) {
  const std::string prefix = "x = ";
  if (line.compare(0, prefix.size(), prefix) != 0) return -1;
  return std::strtold(line.c_str() + prefix.size(), nullptr);
}

// The same lines, the iterates within two units of their fifteenth digit.
::testing::AssertionResult SameLog(const std::vector<std::string>& actual, const std::vector<std::string>& pinned) {
  if (actual.size() != pinned.size() || actual.empty() || actual.front() != pinned.front()) {
    return ::testing::AssertionFailure() << "the log has other lines: " << ::testing::PrintToString(actual);
  }
  for (std::size_t i = 1; i < actual.size(); ++i) {
    const Extended x = LoggedX(actual[i]);
    const Extended expected = LoggedX(pinned[i]);
    if (!(x > 0 && std::fabs(x - expected) <= 2e-14L * expected)) {
      return ::testing::AssertionFailure() << "line " << i << ": " << actual[i] << " against " << pinned[i];
    }
  }
  return ::testing::AssertionSuccess();
}

class OrdinarySearch : public ::testing::TestWithParam<PinnedSearch> {};

TEST_P(OrdinarySearch, KeepsItsResultAndItsLog) {
  const PinnedSearch& pinned = GetParam();
  RecordingProgress progress;
  const Extended q = SeekQ(pinned.groups, pinned.df, pinned.alpha, progress);
  EXPECT_NEAR_EXTENDED(q, pinned.q, kPlatformSpread * pinned.q);
  EXPECT_TRUE(SameLog(progress.lines, pinned.log));
}

const PinnedSearch kPinnedSearches[] = {
    {2,
     1,
     0.05L,
     0x8.fc1199388f983e1p+1L,
     {"Calculation Started", "x = 5.43210738056744", "x = 8.59004559953632", "x = 11.3835861019111",
      "x = 12.5694429565334", "x = 12.7047418432516", "x = 12.7062045687857", "x = 12.7062047361748"}},
    {2,
     1,
     0.01L,
     0xb.40c6770c9e2f18fp+3L,
     {"Calculation Started", "x = 6.060425911285", "x = 11.6376209633988", "x = 21.1893393322444",
      "x = 35.3417304583449", "x = 51.0667717368615", "x = 61.1674243245142", "x = 63.5594203152841",
      "x = 63.6565924117986", "x = 63.656741162519", "x = 63.6567411628665"}},
    {2,
     1,
     0.001L,
     0xe.1143264528960e8p+6L,
     {"Calculation Started", "x = 6.20179758069645", "x = 12.4485508245031", "x = 24.7055950040312",
      "x = 48.4778334786871", "x = 93.2763180008174", "x = 172.891543591026", "x = 298.831936174738",
      "x = 457.391594002963", "x = 586.161376686116", "x = 632.619978159243", "x = 636.594123497296",
      "x = 636.619247766853", "x = 636.619248768751"}},
    {8,
     1,
     0.05L,
     0xb.596d5b78f868b67p+2L,
     {"Calculation Started", "x = 6.23614895198866", "x = 11.4572720875992", "x = 18.8977495162366",
      "x = 26.6900685845776", "x = 31.1913156248008", "x = 32.0750391859343", "x = 32.1007179001506",
      "x = 32.1007384235432", "x = 32.1007384235562"}},
    {20,
     10,
     0.05L,
     0xc.ef18a939294521dp-1L,
     {"Calculation Started", "x = 3.77802435378086", "x = 4.27989963867064", "x = 4.52283370561374",
      "x = 4.57121541540839", "x = 4.5728471809918", "x = 4.57284896409907", "x = 4.5728489641012"}},
    {20,
     20,
     0.01L,
     0xd.a58091f9d23dc21p-1L,
     {"Calculation Started", "x = 3.65399573665117", "x = 4.14226243608015", "x = 4.51894828378923",
      "x = 4.74680692854775", "x = 4.8188298438166", "x = 4.82472766387891", "x = 4.82476389531398",
      "x = 4.8247638966707"}},
    {2,
     10,
     0.001L,
     0xc.f9441378dd76486p-1L,
     {"Calculation Started", "x = 3.54136228525502", "x = 4.02914744256618", "x = 4.39193647132558",
      "x = 4.55877130258803", "x = 4.58625983833198", "x = 4.58689353208698", "x = 4.5868938587024"}},
    {100,
     1,
     0.01L,
     0xc.8125153074ad6b2p+5L,
     {"Calculation Started", "x = 7.86102321627894", "x = 16.0583287381738", "x = 31.4570175168558",
      "x = 59.5330608826566", "x = 106.590724767478", "x = 173.045522090794", "x = 240.263222692798",
      "x = 276.50633811755", "x = 282.797448398087", "x = 282.943828493698", "x = 282.943904278591",
      "x = 282.943904278603"}},
};

INSTANTIATE_TEST_SUITE_P(PlainRefinement, OrdinarySearch, ::testing::ValuesIn(kPinnedSearches),
                         [](const ::testing::TestParamInfo<PinnedSearch>& info) {
                           const PinnedSearch& p = info.param;
                           return "k" + std::to_string(p.groups) + "_df" + std::to_string(p.df) + "_alpha" +
                                  std::to_string(static_cast<int>(std::lround(p.alpha * 1000))) + "permille";
                         });

}  // namespace
