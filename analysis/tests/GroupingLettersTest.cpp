#include "GroupingLetters.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Statistics::GroupingLetters;
using Pairs = std::vector<std::pair<int, int>>;
using Letters = std::vector<std::string>;

struct LetterCase {
  const char* name;
  std::vector<Extended> means;
  Pairs significant;
  Letters expected;
};

class Grouping : public ::testing::TestWithParam<LetterCase> {};

TEST_P(Grouping, GroupsThatShareALetterDoNotDiffer) {
  const LetterCase& c = GetParam();
  EXPECT_EQ(GroupingLetters(c.means, c.significant), c.expected);
}

const LetterCase kCases[] = {
    {"NothingDiffers", {3, 2, 1}, {}, {"a", "a", "a"}},
    {"EverythingDiffers", {3, 2, 1}, {{0, 1}, {0, 2}, {1, 2}}, {"a", "b", "c"}},
    {"OnlyTheExtremesDiffer", {3, 2, 1}, {{0, 2}}, {"a", "ab", "b"}},
    // The textbook staircase: A differs from C and D, B from D.
    {"Staircase", {40, 30, 20, 10}, {{0, 2}, {0, 3}, {1, 3}}, {"a", "ab", "bc", "c"}},
    // Letters follow the means, not the groups' order.
    {"MeansInAnyOrder", {10, 40, 20, 30}, {{1, 0}, {1, 2}, {3, 0}}, {"c", "a", "bc", "ab"}},
    // Splitting for (0, 3) leaves {0 1 2} and {1 2 3}; (1, 2) then splits
    // both, and {0 1}, {0 2}, {1 3}, {2 3} remain after absorption.
    {"NeedsAbsorption", {4, 3, 2, 1}, {{0, 3}, {1, 2}}, {"ab", "ac", "bd", "cd"}},
    {"OneGroup", {5}, {}, {"a"}},
    {"NoGroups", {}, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Grouping, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Grouping, BeyondTwentySixLettersTheNamesGoOnAsColumnsDo) {
  // Thirty groups that all differ: a ... z, then aa ... ad.
  std::vector<Extended> means;
  Pairs all;
  for (int g = 0; g < 30; ++g) {
    means.push_back(100 - g);
    for (int h = 0; h < g; ++h) all.emplace_back(h, g);
  }
  const Letters letters = GroupingLetters(means, all);
  EXPECT_EQ(letters[0], "a");
  EXPECT_EQ(letters[25], "z");
  EXPECT_EQ(letters[26], "aa");
  EXPECT_EQ(letters[29], "ad");
}

bool ShareALetter(const std::string& x, const std::string& y) {
  // Names beyond z are two letters long; none appear here (at most 8 groups).
  return x.find_first_of(y) != std::string::npos;
}

// For any pattern of differences, two groups share a letter exactly when
// their pair is not significant.
TEST(Grouping, ALetterIsSharedExactlyByThePairsThatDoNotDiffer) {
  std::mt19937 random(20261216);
  for (int trial = 0; trial < 300; ++trial) {
    const int count = 2 + trial % 7;
    std::vector<Extended> means;
    for (int g = 0; g < count; ++g) means.push_back(std::uniform_int_distribution<int>(0, 99)(random));
    Pairs significant;
    std::set<std::pair<int, int>> differ;
    for (int g = 0; g < count; ++g) {
      for (int h = g + 1; h < count; ++h) {
        if (std::bernoulli_distribution(0.4)(random)) {
          significant.emplace_back(g, h);
          differ.emplace(g, h);
        }
      }
    }
    const Letters letters = GroupingLetters(means, significant);
    for (int g = 0; g < count; ++g) {
      for (int h = g + 1; h < count; ++h) {
        EXPECT_EQ(ShareALetter(letters[g], letters[h]), differ.count({g, h}) == 0)
            << "trial " << trial << " groups " << g << " and " << h;
      }
    }
  }
}

}  // namespace
