/*
 * Runs the fast engine and the reference engine on the same input and requires the same bits,
 * first for single values of the distribution, then for whole searches, then for a bisection
 * driven by each distribution. SameBits compares the ten value bytes of an extended number, so it
 * is stricter than ==: zeros of opposite sign count as different. Searches must also agree in
 * their logs, which ties down the iterates on the way and not just the end result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExtendedTesting.h"
#include "RangeDistribution.h"
#include "RecordingProgress.h"
#include "ReferenceEngine.h"
#include "SeekQ.h"

// The fast engine against the engine as first written: equal bits, not a
// tolerance.
namespace {

using namespace USeekQNEq;

struct PointCase {
  std::int32_t groups;
  std::int32_t df;
  // Given as q / sqrt(2), the scale of the engine's arguments: 12.7 for two groups and one degree
  // of freedom belongs to q = 17.96.
  Extended x;
};

TEST(FastRange, DistributionAndDensityBitForBit) {
  const PointCase points[] = {
      {2, 1, 12.7L},
      {3, 30, 2.465L},
      {3, 30, 0},
      {2, 10, 0},
      {10, 5, 3},
      {20, 3, 14},
      {50, 5, 6.8L},
      {100, 2854, 4.1L},
      {2, 2854, 3.3L},
      {1000, 2854, 5.2L},
      // where the outer range is split at the small-s edge
      {4, 1, 1161.5L},
      {100, 1, 2829.5L},
      // over the window around the chi density's peak
      {3, 2855, 2.3L},
      {1000, 2147483647, 4.5L},
      {2, 1000000, 3000},
  };
  for (const PointCase& p : points) {
    RangeDistribution fast(p.groups, p.df);
    const Reference::RangeDistribution reference(p.groups, p.df);
    // The fast object gives its density first, the reference its cdf first, so a fast result that
    // depended on the order of the two calls could show up as a difference.
    const Extended fastDensity = fast.Density(p.x);
    const Extended fastCdf = fast.Cdf(p.x);
    const Extended referenceCdf = reference.Cdf(p.x);
    const Extended referenceDensity = reference.Density(p.x);
    EXPECT_TRUE(SameBits(fastCdf, referenceCdf))
        << "k " << p.groups << " df " << p.df << " x " << ExtendedText(p.x) << ": " << ExtendedText(fastCdf) << " vs "
        << ExtendedText(referenceCdf);
    EXPECT_TRUE(SameBits(fastDensity, referenceDensity))
        << "k " << p.groups << " df " << p.df << " x " << ExtendedText(p.x) << ": " << ExtendedText(fastDensity)
        << " vs " << ExtendedText(referenceDensity);
  }
}

struct SearchCase {
  const char* name;
  std::int32_t groups;
  std::int32_t df;
  Extended alpha;
};

class FastSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FastSearch, SameLogAndSameQ) {
  const SearchCase& c = GetParam();
  RecordingProgress fast;
  RecordingProgress reference;
  const Extended q = SeekQ(c.groups, c.df, c.alpha, fast);
  const Extended referenceQ = Reference::SeekQ(c.groups, c.df, c.alpha, reference);
  EXPECT_TRUE(SameBits(q, referenceQ)) << ExtendedText(q) << " vs " << ExtendedText(referenceQ);
  EXPECT_EQ(fast.lines, reference.lines);
}

// The names become test names, so they must be unique and hold only letters, digits and
// underscores. The a part gives the decimals of alpha: a05 is 0.05, a001 is 0.001.
const SearchCase kSearches[] = {
    {"k3_df30_a05", 3, 30, 0.05L},
    {"k2_df1_a05", 2, 1, 0.05L},
    {"k20_df3_a01", 20, 3, 0.01L},
    {"k50_df5_a05", 50, 5, 0.05L},
    {"k100_df2854_a10_safeguard", 100, 2854, 0.1L},
    {"k2_df2854_a001", 2, 2854, 0.001L},
    {"k1000_df2854_a05_safeguard", 1000, 2854, 0.05L},
    {"k10_df1000000_a01", 10, 1000000, 0.01L},
};

INSTANTIATE_TEST_SUITE_P(Table, FastSearch, ::testing::ValuesIn(kSearches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FastSearch, BisectionOverTheEngineBitForBit) {
  RangeDistribution fastDistribution(3, 30);
  const Reference::RangeDistribution referenceDistribution(3, 30);
  RecordingProgress fast;
  RecordingProgress reference;
  Extended fastRoot = 0;
  Extended referenceRoot = 0;
  // The root for 3 groups and 30 degrees of freedom is near 2.46527, so [2, 3] brackets it.
  BisectSolve([&](Extended x) { return fastDistribution.Cdf(x); }, 2, 3, 0.95L, 1, fastRoot, fast);
  BisectSolve([&](Extended x) { return referenceDistribution.Cdf(x); }, 2, 3, 0.95L, 1, referenceRoot, reference);
  EXPECT_TRUE(SameBits(fastRoot, referenceRoot));
  EXPECT_EQ(fast.lines, reference.lines);
  // Two empty logs would be equal too. Halving the width 1 until it is below 1e-7 of about 2.465
  // takes 22 steps, as 2^-22 is 2.4e-7, so more than 20 lines prove that the bisection ran.
  EXPECT_GT(fast.lines.size(), 20u);
}

}  // namespace
