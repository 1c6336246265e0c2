#include "GroupingLetters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Comparisons.h"
#include "InsertAbsorbLetters.h"
#include "StudentizedRange.h"

namespace {

using Statistics::GroupingLetters;
using Statistics::LetterNames;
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
    // The pairs that do not differ form a cycle 0-1-3-2-0: no three share a
    // letter, and each of the four pairs needs its own.
    {"ACycleOfFour", {4, 3, 2, 1}, {{0, 3}, {1, 2}}, {"ab", "ac", "bd", "cd"}},
    // R's chickwts at 5 %: casein, horsebean, linseed, meatmeal, soybean,
    // sunflower.
    {"Chickwts",
     {323.583333L, 160.2L, 218.75L, 276.909091L, 246.428571L, 328.916667L},
     {{0, 1}, {0, 2}, {0, 4}, {1, 3}, {1, 4}, {1, 5}, {2, 5}, {4, 5}},
     {"a", "c", "bc", "ab", "b", "a"}},
    // Equal means keep the groups' order.
    {"EqualMeansDiffering", {5, 5, 5}, {{0, 2}}, {"a", "ab", "b"}},
    {"OneGroup", {5}, {}, {"a"}},
    {"NoGroups", {}, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Grouping, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// n groups of which each differs from every other but its `width` nearest
// below: the runs of width + 1 groups, n - width letters at the fewest.
std::pair<std::vector<Extended>, Pairs> Runs(int count, int width) {
  std::vector<Extended> means;
  Pairs significant;
  for (int g = 0; g < count; ++g) {
    means.push_back(count - g);
    for (int h = 0; h + width < g; ++h) significant.emplace_back(h, g);
  }
  return {means, significant};
}

std::set<std::string> Distinct(const Letters& letters) {
  std::set<std::string> names;
  for (const std::string& l : letters) {
    for (const std::string& name : LetterNames(l)) names.insert(name);
  }
  return names;
}

bool ShareALetter(const std::string& x, const std::string& y) {
  const Letters a = LetterNames(x);
  const Letters b = LetterNames(y);
  return std::any_of(a.begin(), a.end(), [&](const std::string& n) { return std::count(b.begin(), b.end(), n) > 0; });
}

// Two groups share a letter exactly when their pair is not significant, and
// every group has a letter.
void ExpectValid(const Letters& letters, const Pairs& significant, const std::string& what) {
  const int count = static_cast<int>(letters.size());
  std::set<std::pair<int, int>> differ;
  for (auto [i, j] : significant) differ.emplace(std::min(i, j), std::max(i, j));
  for (int g = 0; g < count; ++g) {
    EXPECT_FALSE(letters[g].empty()) << what << ": group " << g;
    for (int h = g + 1; h < count; ++h) {
      ASSERT_EQ(ShareALetter(letters[g], letters[h]), differ.count({g, h}) == 0)
          << what << ": groups " << g << " (" << letters[g] << ") and " << h << " (" << letters[h] << ")";
    }
  }
}

TEST(Grouping, NamesRunThroughBothAlphabetsAndThenGoRoundWithANumber) {
  const std::pair<std::size_t, const char*> names[] = {{0, "a"},   {25, "z"},   {26, "A"},   {51, "Z"},
                                                       {52, "a1"}, {103, "Z1"}, {104, "a2"}, {520, "a10"}};
  for (const auto& [index, name] : names) EXPECT_EQ(Statistics::LetterName(index), name) << index;
  EXPECT_EQ(LetterNames("ab1cZ12d"), (Letters{"a", "b1", "c", "Z12", "d"}));
}

TEST(Grouping, PastFiftyTwoLettersEachGroupsNamesStillReadOneWay) {
  // Sixty groups that all differ: a ... z, A ... Z, then a1 ... h1.
  const auto [means, all] = Runs(60, 0);
  const Letters letters = GroupingLetters(means, all);
  EXPECT_EQ(letters[25], "z");
  EXPECT_EQ(letters[26], "A");
  EXPECT_EQ(letters[51], "Z");
  EXPECT_EQ(letters[52], "a1");
  EXPECT_EQ(letters[59], "h1");
  EXPECT_TRUE(Statistics::NumberedLetters(letters));
  EXPECT_FALSE(Statistics::NumberedLetters(GroupingLetters(Runs(52, 0).first, Runs(52, 0).second)));
  ExpectValid(letters, all, "sixty groups");
}

// Runs of the means need one letter a run, and a thousand groups take no
// longer than the comparisons that decide them.
TEST(Grouping, RunsOfAThousandGroupsTakeTheFewestLetters) {
  const auto [means, significant] = Runs(1000, 7);
  const Letters letters = GroupingLetters(means, significant);
  EXPECT_EQ(Distinct(letters).size(), 993u);
  ExpectValid(letters, significant, "a thousand groups in runs of eight");
}

// Random patterns of differences, up to ten groups: whatever the pattern,
// the display is valid and has no more letters than insert-and-absorb.
TEST(Grouping, AnyPatternIsValidAndNoLessCompactThanInsertAndAbsorb) {
  std::mt19937 random(20261216);
  for (int trial = 0; trial < 400; ++trial) {
    const int count = 2 + trial % 9;
    std::vector<Extended> means;
    for (int g = 0; g < count; ++g) means.push_back(std::uniform_int_distribution<int>(0, 99)(random));
    Pairs significant;
    const double share = 0.2 + 0.6 * (trial % 4) / 3;
    for (int g = 0; g < count; ++g) {
      for (int h = g + 1; h < count; ++h) {
        if (std::bernoulli_distribution(share)(random)) significant.emplace_back(g, h);
      }
    }
    const Letters letters = GroupingLetters(means, significant);
    const std::string what = "trial " + std::to_string(trial);
    ExpectValid(letters, significant, what);
    EXPECT_LE(Distinct(letters).size(), Distinct(InsertAbsorbLetters(means, significant)).size()) << what;
  }
}

// Analyses as they come: random data sets of up to 30 groups, compared by
// Tukey-Kramer with equal and with unequal sizes, and by Games-Howell, whose
// pairs that do not differ need not form runs of the means.
enum class Design { EqualSizes, UnequalSizes, GamesHowell };

struct AnalysisCase {
  Design design;
  int groups;
  unsigned seed;
};

Statistics::AnalysisResult Analyse(const AnalysisCase& c) {
  std::mt19937 random(c.seed);
  Statistics::GroupTable table;
  std::vector<Extended> variances;
  double meanShift = 0;
  for (int g = 0; g < c.groups; ++g) {
    meanShift += std::exponential_distribution<double>(1.5)(random);
    const int size = c.design == Design::EqualSizes ? 8 : std::uniform_int_distribution<int>(3, 30)(random);
    const double sd =
        c.design == Design::GamesHowell ? std::exp(std::uniform_real_distribution<double>(-1.5, 1.5)(random)) : 1.0;
    table.Add("G" + std::to_string(g + 1),
              static_cast<Extended>(meanShift + sd * std::normal_distribution<double>()(random)), size);
    variances.push_back(static_cast<Extended>(sd * sd));
  }
  const Extended alpha = 0.05L;
  if (c.design == Design::GamesHowell) return Statistics::GamesHowellComparisons(table, variances, alpha);
  const std::int32_t df = Statistics::DegreesOfFreedom(table.Sizes());
  const Extended q = StudentizedRange::Quantile(0.05, c.groups, df);
  return Statistics::TukeyKramer(table, alpha, {1.0L, df, q});
}

std::vector<AnalysisCase> AnalysisCases() {
  std::vector<AnalysisCase> cases;
  for (Design design : {Design::EqualSizes, Design::UnequalSizes, Design::GamesHowell}) {
    for (int groups : {3, 5, 8, 12, 17, 23, 30}) {
      for (unsigned seed = 1; seed <= 3; ++seed) cases.push_back({design, groups, seed * 7919 + groups});
    }
  }
  return cases;
}

class AnalysisLetters : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(AnalysisLetters, AreValidAndNoMoreThanInsertAndAbsorbGives) {
  const Statistics::AnalysisResult result = Analyse(GetParam());
  Pairs significant;
  std::vector<Extended> means;
  for (const auto& pair : result.pairs) {
    if (pair.significant) significant.emplace_back(pair.i - 1, pair.j - 1);
  }
  for (std::int32_t g = 1; g <= result.groups.Count(); ++g) means.push_back(result.groups.Mean(g));
  const Letters letters = GroupingLetters(result);
  const Letters oracle = InsertAbsorbLetters(means, significant);
  ExpectValid(letters, significant, "");
  EXPECT_LE(Distinct(letters).size(), Distinct(oracle).size());
  // Equal sizes and one variance: the pairs that do not differ are runs of
  // the means, and the two displays are the same.
  if (GetParam().design == Design::EqualSizes) {
    EXPECT_EQ(letters, oracle);
  }
}

INSTANTIATE_TEST_SUITE_P(Random, AnalysisLetters, ::testing::ValuesIn(AnalysisCases()), [](const auto& info) {
  const AnalysisCase& c = info.param;
  const char* design = c.design == Design::EqualSizes     ? "equal"
                       : c.design == Design::UnequalSizes ? "unequal"
                                                          : "games_howell";
  return std::string(design) + "_k" + std::to_string(c.groups) + "_seed" + std::to_string(c.seed);
});

}  // namespace
