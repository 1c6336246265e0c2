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

Analysis Analyzed(const Statistics::Observations& observations, Method method,
                  Statistics::Adjustment adjustment = Statistics::Adjustment::Holm) {
  AnalysisRequest request;
  request.method = method;
  request.adjustment = adjustment;
  return Statistics::Analyze(DataSet(observations), request);
}

// Relative agreement, for the reference's full-precision values.
void ExpectClose(double ours, double reference, double tolerance, const std::string& what) {
  EXPECT_LE(std::fabs(ours - reference), tolerance * std::fabs(reference)) << what << ": " << ours << " vs " << reference;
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
    ASSERT_EQ(pairs[k].i, r.i);
    ASSERT_EQ(pairs[k].j, r.j);
    ExpectClose(*pairs[k].statistic, r.q, 1e-9, pair + " q");
    ExpectClose(*pairs[k].adjustedP, r.p, 1e-9, pair + " p");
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
    ExpectClose(*holm.comparisons.pairs[k].statistic, r.z, 1e-9, pair + " z");
    ExpectClose(*holm.comparisons.pairs[k].adjustedP, r.holm, 1e-9, pair + " Holm");
    ExpectClose(*bonferroni.comparisons.pairs[k].adjustedP, r.bonferroni, 1e-9, pair + " Bonferroni");
    EXPECT_EQ(holm.comparisons.pairs[k].significant, r.holm < 0.05) << pair;
  }
}

INSTANTIATE_TEST_SUITE_P(DataSets, AgainstBaseR, ::testing::ValuesIn(RankReferences::DataSets()),
                         [](const ::testing::TestParamInfo<RankReferences::DataSet>& info) {
                           return std::string(info.param.name);
                         });

// Two groups: Steel-Dwass is the two-sided Wilcoxon rank-sum test at its
// normal limit with the tie correction.
TEST(SteelDwass, TwoGroupsAreWilcoxonsTest) {
  const RankReferences::TwoGroupWilcoxon& check = RankReferences::ChickwtsWilcoxon();
  const std::vector<RankReferences::Group>& chickwts = RankReferences::DataSets()[0].groups;
  const Analysis analysis =
      Analyzed(ObservationsOf({chickwts[check.i - 1], chickwts[check.j - 1]}), Method::SteelDwass);
  ASSERT_EQ(analysis.comparisons.pairs.size(), 1u);
  ExpectClose(*analysis.comparisons.pairs[0].adjustedP, check.p, 1e-9, "p");
}

TEST(MidRanks, TiesShareTheirMeanRankAndCountInTheTieTerm) {
  const Statistics::Ranked ranked = Statistics::MidRanks({3, 1, 3, 2, 3, 1});
  EXPECT_EQ(ranked.ranks, (std::vector<double>{5, 1.5, 5, 3, 5, 1.5}));
  EXPECT_EQ(ranked.ties, (27 - 3) + (8 - 2));
}

// Nothing to rank: every observation the same gives no H, and pairs
// without spread are not significant.
TEST(RankMethods, ObservationsAllTheSame) {
  const Statistics::Observations same{{"A", "B", "C"}, {{4, 4, 4}, {4, 4}, {4, 4, 4, 4}}};
  EXPECT_FALSE(Statistics::KruskalWallisTest(same).has_value());
  for (const Method method : {Method::SteelDwass, Method::Dunn}) {
    const Analysis analysis = Analyzed(same, method);
    EXPECT_EQ(analysis.oneWay.kruskalWallis.missing, Statistics::Missing::AllEqual);
    for (const Statistics::PairComparison& pair : analysis.comparisons.pairs) {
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
  for (const auto& [method, message] :
       {std::pair{Method::SteelDwass, "Steel-Dwass 法には各群の観測値が必要です: Raw Data のタブで分析してください"},
        std::pair{Method::Dunn, "Dunn 法には各群の観測値が必要です: Raw Data のタブで分析してください"}}) {
    AnalysisRequest request;
    request.method = method;
    try {
      Statistics::Analyze(DataSet(summaries), request);
      ADD_FAILURE() << message;
    } catch (const Runtime::Error& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

}  // namespace
