/*
 * Holds the rank-based methods to reference values computed in R, then to small cases that can be
 * worked out by hand. ObservationsOf turns a reference data set into the analysis's input, and
 * most tests then send a request through Analyze, directly or by way of Analyzed;
 * KruskalWallisTest and MidRanks are also called on their own. The parameterized suites run once
 * per data set or Steel case. Pairs are compared by index, so the analysis must list them in the
 * order of the references.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Analysis.h"
#include "Errors.h"
#include "RankReferences.h"
#include "Ranks.h"

namespace {

using Statistics::Analysis;
using Statistics::AnalysisRequest;
using Statistics::DataSet;
using Statistics::Method;

Statistics::Observations ObservationsOf(const std::vector<RankReferences::Group>& groups) {
  Statistics::Observations observations;
  for (const RankReferences::Group& group : groups) {
    observations.labels.push_back(group.label);
    observations.observations.emplace_back(group.values.begin(), group.values.end());
  }
  return observations;
}

// Sets only the method and the adjustment; the control, the alternative and the level stay at the
// request's defaults. Tests that need another control or alternative build their own request.
Analysis Analyzed(const Statistics::Observations& observations, Method method,
                  Statistics::Adjustment adjustment = Statistics::Adjustment::Holm) {
  AnalysisRequest request;
  request.method = method;
  request.adjustment = adjustment;
  return Statistics::Analyze(DataSet(observations), request);
}

// Relative agreement, for the reference's full-precision values.
void ExpectClose(double ours, double reference, double tolerance, const std::string& what) {
  // A NaN on either side makes the comparison false and so fails, and a reference of 0 would
  // demand equality.
  EXPECT_LE(std::fabs(ours - reference), tolerance * std::fabs(reference))
      << what << ": " << ours << " vs " << reference;
}

class AgainstBaseR : public ::testing::TestWithParam<RankReferences::DataSet> {};

TEST_P(AgainstBaseR, KruskalWallis) {
  const RankReferences::DataSet& set = GetParam();
  const auto kw = Statistics::KruskalWallisTest(ObservationsOf(set.groups));
  ASSERT_TRUE(kw.has_value());
  ExpectClose(kw->h, set.kw.h, 1e-9, "H");
  EXPECT_EQ(kw->df, set.kw.df);
  ExpectClose(kw->p, set.kw.p, 1e-9, "p");
  ExpectClose(kw->epsilonSquared, set.kw.epsilonSquared, 1e-9, "epsilon squared");
}

TEST_P(AgainstBaseR, SteelDwass) {
  const RankReferences::DataSet& set = GetParam();
  const Analysis analysis = Analyzed(ObservationsOf(set.groups), Method::SteelDwass);
  const std::vector<Statistics::PairComparison>& pairs = analysis.comparisons.pairs;
  ASSERT_EQ(pairs.size(), set.steelDwass.size());
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const RankReferences::SteelDwassPair& r = set.steelDwass[k];
    const std::string pair = std::to_string(r.i) + "-" + std::to_string(r.j);
    // Checks that both lists name the same pair before any number is compared; otherwise a change
    // of order would show up as wrong statistics.
    ASSERT_EQ(pairs[k].i, r.i);
    ASSERT_EQ(pairs[k].j, r.j);
    ExpectClose(*pairs[k].statistic, r.q, 1e-9, pair + " q");
    ExpectClose(*pairs[k].adjustedP, r.p, 1e-9, pair + " p");
    // Steel-Dwass gives no confidence interval here, and the lower limit says so by being NaN.
    EXPECT_TRUE(std::isnan(static_cast<double>(pairs[k].lower))) << pair;
  }
}

TEST_P(AgainstBaseR, DunnWithHolmAndBonferroni) {
  const RankReferences::DataSet& set = GetParam();
  const Statistics::Observations observations = ObservationsOf(set.groups);
  const Analysis holm = Analyzed(observations, Method::Dunn, Statistics::Adjustment::Holm);
  const Analysis bonferroni = Analyzed(observations, Method::Dunn, Statistics::Adjustment::Bonferroni);
  ASSERT_EQ(holm.comparisons.pairs.size(), set.dunn.size());
  EXPECT_EQ(holm.comparisons.adjustment, Statistics::Adjustment::Holm);
  EXPECT_EQ(bonferroni.comparisons.adjustment, Statistics::Adjustment::Bonferroni);
  for (std::size_t k = 0; k < set.dunn.size(); ++k) {
    const RankReferences::DunnPair& r = set.dunn[k];
    const std::string pair = std::to_string(r.i) + "-" + std::to_string(r.j);
    // The adjustment changes only the p values, so z is checked once, on the Holm run. For three
    // raw p of 0.01, 0.02 and 0.04, Holm gives 0.03, 0.04 and 0.04, and Bonferroni 0.03, 0.06 and
    // 0.12.
    ExpectClose(*holm.comparisons.pairs[k].statistic, r.z, 1e-9, pair + " z");
    ExpectClose(*holm.comparisons.pairs[k].adjustedP, r.holm, 1e-9, pair + " Holm");
    ExpectClose(*bonferroni.comparisons.pairs[k].adjustedP, r.bonferroni, 1e-9, pair + " Bonferroni");
    // The flag must follow the adjusted p, not the raw one. The request sets no level, so this
    // also holds its default to 0.05.
    EXPECT_EQ(holm.comparisons.pairs[k].significant, r.holm < 0.05) << pair;
  }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// the names of the data sets must keep to that.
INSTANTIATE_TEST_SUITE_P(DataSets, AgainstBaseR, ::testing::ValuesIn(RankReferences::DataSets()),
                         [](const ::testing::TestParamInfo<RankReferences::DataSet>& info) {
                           return std::string(info.param.name);
                         });

// Steel against the first group, each alternative: z and the joint p of
// the normal limit, which R evaluates with integrate(), sharing nothing
// with Dunnett's quadrature in logarithms.
class SteelAgainstBaseR : public ::testing::TestWithParam<RankReferences::SteelCase> {};

TEST_P(SteelAgainstBaseR, ZAndTheJointP) {
  const RankReferences::SteelCase& c = GetParam();
  AnalysisRequest request;
  request.method = Method::Steel;
  request.control = 1;
  // Comparing as std::string compares the text and not a pointer. Any word other than "greater" or
  // "less" selects the two-sided test.
  request.alternative = std::string(c.alternative) == "greater" ? Statistics::Alternative::Greater
                        : std::string(c.alternative) == "less"  ? Statistics::Alternative::Less
                                                                : Statistics::Alternative::TwoSided;
  const Statistics::Observations observations = ObservationsOf(RankReferences::DataSets()[c.dataSet].groups);
  const Analysis analysis = Statistics::Analyze(DataSet(observations), request);
  ASSERT_EQ(analysis.comparisons.pairs.size(), c.pairs.size());
  for (std::size_t k = 0; k < c.pairs.size(); ++k) {
    const std::string group = std::to_string(c.pairs[k].group);
    // Groups count from 1. Each pair has the compared group as i and the control as j, which fixes
    // the sign of z and with it the meaning of the one-sided alternatives.
    EXPECT_EQ(analysis.comparisons.pairs[k].i, c.pairs[k].group);
    EXPECT_EQ(analysis.comparisons.pairs[k].j, 1);
    ExpectClose(*analysis.comparisons.pairs[k].statistic, c.pairs[k].z, 1e-9, group + " z");
    ExpectClose(*analysis.comparisons.pairs[k].adjustedP, c.pairs[k].p, 1e-9, group + " p");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SteelAgainstBaseR, ::testing::ValuesIn(RankReferences::SteelCases()),
                         [](const ::testing::TestParamInfo<RankReferences::SteelCase>& info) {
                           // One data set serves several alternatives, so the name joins both to
                           // stay unique. Hyphens become underscores because GoogleTest refuses
                           // them.
                           std::string name = std::string(RankReferences::DataSets()[info.param.dataSet].name) + "_" +
                                              info.param.alternative;
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

// Two groups: Steel-Dwass and Steel are the two-sided Wilcoxon rank-sum
// test at its normal limit with the tie correction.
TEST(RankMethods, TwoGroupsAreWilcoxonsTest) {
  const RankReferences::TwoGroupWilcoxon& check = RankReferences::ChickwtsWilcoxon();
  const std::vector<RankReferences::Group>& chickwts = RankReferences::DataSets()[0].groups;
  // The reference counts groups from 1 and the vector from 0.
  const Statistics::Observations two = ObservationsOf({chickwts[check.i - 1], chickwts[check.j - 1]});
  // With a single pair there is nothing to adjust for: the studentized range of two groups and
  // Dunnett's distribution with one comparison both come down to the two-sided normal p.
  for (const Method method : {Method::SteelDwass, Method::Steel}) {
    const Analysis analysis = Analyzed(two, method);
    ASSERT_EQ(analysis.comparisons.pairs.size(), 1u);
    ExpectClose(*analysis.comparisons.pairs[0].adjustedP, check.p, 1e-9, Statistics::MethodKey(method));
  }
}

TEST(MidRanks, TiesShareTheirMeanRankAndCountInTheTieTerm) {
  const Statistics::Ranked ranked = Statistics::MidRanks({3, 1, 3, 2, 3, 1});
  // Sorted, the values are 1, 1, 2, 3, 3, 3: the ones share (1 + 2) / 2 = 1.5, the 2 has rank 3
  // and the threes share (4 + 5 + 6) / 3 = 5. The ranks come back in the order of the input. Each
  // run of t ties adds t^3 - t, here 24 + 6 = 30, and the lone 2 adds 0.
  EXPECT_EQ(ranked.ranks, (std::vector<double>{5, 1.5, 5, 3, 5, 1.5}));
  EXPECT_EQ(ranked.ties, (27 - 3) + (8 - 2));
}

// Nothing to rank: every observation the same gives no H, and pairs
// without spread are not significant.
TEST(RankMethods, ObservationsAllTheSame) {
  // All nine observations share rank 5, and the tie term is 9^3 - 9 = 720. The tie correction 1 -
  // 720 / 720 is then 0, which leaves H as 0 / 0.
  const Statistics::Observations same{{"A", "B", "C"}, {{4, 4, 4}, {4, 4}, {4, 4, 4, 4}}};
  EXPECT_FALSE(Statistics::KruskalWallisTest(same).has_value());
  for (const Method method : {Method::SteelDwass, Method::Steel, Method::Dunn}) {
    const Analysis analysis = Analyzed(same, method);
    EXPECT_EQ(analysis.oneWay.kruskalWallis.missing, Statistics::Missing::AllEqual);
    for (const Statistics::PairComparison& pair : analysis.comparisons.pairs) {
      // A pair without spread gets a p of exactly 1 rather than an absent one, so the dereference
      // relies on a value being there.
      EXPECT_EQ(*pair.adjustedP, 1);
      EXPECT_FALSE(pair.significant);
    }
  }
}

TEST(RankMethods, SummariesEndInAMessage) {
  Statistics::GroupTable groups;
  groups.Add("A", 1, 3);
  groups.Add("B", 2, 3);
  const Statistics::Summaries summaries{groups, 1};
  // All the pairs must deduce to one type for the list to form; std::pair turns the literals into
  // const char*, so their different lengths do no harm.
  for (const auto& [method, message] :
       {std::pair{Method::SteelDwass, "Steel-Dwass 法には各群の観測値が必要です: Raw Data のタブで分析してください"},
        std::pair{Method::Steel, "Steel 法には各群の観測値が必要です: Raw Data のタブで分析してください"},
        std::pair{Method::Dunn, "Dunn 法には各群の観測値が必要です: Raw Data のタブで分析してください"}}) {
    AnalysisRequest request;
    request.method = method;
    try {
      Statistics::Analyze(DataSet(summaries), request);
      // Reached only when Analyze returns, so a method that quietly accepts summaries fails here.
      // The message is compared whole, as it tells the user where to enter observations.
      ADD_FAILURE() << message;
    } catch (const Runtime::Error& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

}  // namespace
