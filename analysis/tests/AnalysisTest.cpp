#include "Analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Errors.h"

namespace {

using Statistics::Analysis;
using Statistics::AnalysisRequest;
using Statistics::DataSet;
using Statistics::Method;

// Four groups with unequal means and spreads, and the same groups by their
// summaries: label, mean, size and the pooled MSWG of the observations.
Statistics::Observations FourGroups() {
  return {{"A", "B", "C", "D"},
          {{10.1L, 11.3L, 9.8L, 10.6L}, {12.0L, 13.4L, 12.9L}, {15.2L, 14.8L, 15.9L, 16.1L, 15.0L}, {11, 13, 12}}};
}

Statistics::Summaries SummariesOf(const Statistics::Observations& observations) {
  const Statistics::GroupTable groups = Statistics::GroupMeans(observations);
  return {groups, Statistics::PooledMswg(observations, groups, Statistics::DegreesOfFreedom(groups.Sizes()))};
}

AnalysisRequest Request(Method method) {
  AnalysisRequest request;
  request.method = method;
  request.control = 2;
  return request;
}

std::string ErrorOf(const DataSet& data, const AnalysisRequest& request) {
  try {
    Statistics::Analyze(data, request);
  } catch (const Runtime::Error& e) {
    return e.what();
  }
  return "no error";
}

// Each entry's function computes its own method, complete: every pair the
// method compares with its p-value, letters where the method has them, and
// the one-way analysis of every group.
TEST(Analyze, EveryMethodOfTheTableCompletely) {
  const Statistics::Observations observations = FourGroups();
  for (const Statistics::MethodEntry& entry : Statistics::MethodTable()) {
    const Analysis analysis = Statistics::Analyze(DataSet(observations), Request(entry.method));
    EXPECT_EQ(analysis.method, &entry) << entry.key;
    EXPECT_EQ(analysis.comparisons.method, entry.method) << entry.key;
    const std::size_t pairs = entry.compares == Statistics::Compares::AllPairs ? 6 : 3;
    ASSERT_EQ(analysis.comparisons.pairs.size(), pairs) << entry.key;
    for (const Statistics::PairComparison& pair : analysis.comparisons.pairs) {
      ASSERT_EQ(pair.adjustedP.has_value(), entry.columns.pValues) << entry.key;
      // A method without p-values decides by its interval.
      const bool decided = pair.adjustedP ? *pair.adjustedP < 0.05 : pair.lower > 0 || pair.upper < 0;
      EXPECT_EQ(pair.significant, decided) << entry.key << " " << pair.i << "-" << pair.j;
      EXPECT_EQ(pair.df.has_value(), entry.columns.df) << entry.key;
      EXPECT_EQ(std::isnan(pair.lower), !entry.columns.intervals) << entry.key;
    }
    ASSERT_EQ(analysis.letters.size(), 4u) << entry.key;
    for (const std::string& letters : analysis.letters) EXPECT_EQ(letters.empty(), !entry.letters) << entry.key;
    EXPECT_EQ(analysis.oneWay.groups.size(), 4u) << entry.key;
    ASSERT_TRUE(analysis.oneWay.welch.value.has_value()) << entry.key;
  }
}

// The report asks for the intervals alone: the same pairs, bit for bit,
// without the p-values and letters it does not show.
TEST(Analyze, IntervalsAloneAreThoseOfTheCompleteAnalysis) {
  const Statistics::Observations observations = FourGroups();
  AnalysisRequest request = Request(Method::TukeyKramer);
  const Analysis complete = Statistics::Analyze(DataSet(observations), request);
  request.extent = Statistics::Extent::Intervals;
  const Analysis intervals = Statistics::Analyze(DataSet(observations), request);
  ASSERT_EQ(intervals.comparisons.pairs.size(), complete.comparisons.pairs.size());
  for (std::size_t k = 0; k < intervals.comparisons.pairs.size(); ++k) {
    const Statistics::PairComparison& a = intervals.comparisons.pairs[k];
    const Statistics::PairComparison& b = complete.comparisons.pairs[k];
    EXPECT_EQ(a.lower, b.lower);
    EXPECT_EQ(a.upper, b.upper);
    EXPECT_EQ(a.significant, b.significant);
    EXPECT_FALSE(a.adjustedP.has_value());
  }
  EXPECT_EQ(intervals.letters, std::vector<std::string>(4));
}

// A method on summaries is the same method on the observations they
// summarise: the data set pools them as the report does.
TEST(Analyze, SummariesGiveWhatTheirObservationsGive) {
  const Statistics::Observations observations = FourGroups();
  const Statistics::Summaries summaries = SummariesOf(observations);
  for (const Method method : {Method::TukeyKramer, Method::Dunnett}) {
    const Analysis raw = Statistics::Analyze(DataSet(observations), Request(method));
    const Analysis summary = Statistics::Analyze(DataSet(summaries), Request(method));
    EXPECT_EQ(raw.comparisons.pooled->critical, summary.comparisons.pooled->critical);
    ASSERT_EQ(raw.comparisons.pairs.size(), summary.comparisons.pairs.size());
    for (std::size_t k = 0; k < raw.comparisons.pairs.size(); ++k) {
      EXPECT_EQ(raw.comparisons.pairs[k].lower, summary.comparisons.pairs[k].lower);
      EXPECT_EQ(raw.comparisons.pairs[k].adjustedP, summary.comparisons.pairs[k].adjustedP);
    }
    EXPECT_EQ(raw.letters, summary.letters);
    // Summaries have no spread of their own to show.
    EXPECT_EQ(summary.oneWay.descriptivesMissing, Statistics::Missing::NeedsObservations);
  }
}

// Summaries with each group's SD give what the observations give, for
// every method that does not need the observations themselves.
TEST(Analyze, SummariesWithSdsGiveWhatTheirObservationsGive) {
  const Statistics::Observations observations = FourGroups();
  Statistics::Summaries summaries = SummariesOf(observations);
  for (const Extended variance : Statistics::SampleVariances(observations, summaries.groups)) {
    summaries.sds.push_back(std::sqrt(variance));
  }
  const auto close = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b)); };
  for (const Statistics::MethodEntry& entry : Statistics::MethodTable()) {
    if (entry.needs == Statistics::Needs::Observations) continue;
    const Analysis raw = Statistics::Analyze(DataSet(observations), Request(entry.method));
    const Analysis summary = Statistics::Analyze(DataSet(summaries), Request(entry.method));
    ASSERT_EQ(raw.comparisons.pairs.size(), summary.comparisons.pairs.size()) << entry.key;
    for (std::size_t k = 0; k < raw.comparisons.pairs.size(); ++k) {
      const Statistics::PairComparison& a = raw.comparisons.pairs[k];
      const Statistics::PairComparison& b = summary.comparisons.pairs[k];
      if (entry.columns.intervals) {
        EXPECT_TRUE(close(static_cast<double>(a.lower), static_cast<double>(b.lower))) << entry.key << " " << k;
      }
      if (entry.columns.pValues) {
        EXPECT_TRUE(close(*a.adjustedP, *b.adjustedP)) << entry.key << " " << k;
      }
      EXPECT_EQ(a.significant, b.significant) << entry.key << " " << k;
    }
    EXPECT_EQ(raw.letters, summary.letters) << entry.key;
  }
}

TEST(Analyze, RefusesWhatTheDataOrTheRequestCannotGive) {
  const Statistics::Observations observations = FourGroups();
  const Statistics::Summaries summaries = SummariesOf(observations);
  EXPECT_EQ(ErrorOf(DataSet(summaries), Request(Method::GamesHowell)),
            "Games-Howell 法には各群の標準偏差が必要です: 標準偏差の行を埋めるか Raw Data のタブで分析してください");
  // From summaries with SDs, a group of one observation is named.
  Statistics::GroupTable groups;
  groups.Add("A", 1, 4);
  groups.Add("B", 2, 1);
  const Statistics::Summaries single{groups, 1, {1, 0}};
  EXPECT_EQ(ErrorOf(DataSet(single), Request(Method::DunnettT3)),
            "群 2 (B) の観測値が 2 個未満です: Dunnett's T3 法には各群 2 個以上の観測値が必要です");
  for (const std::int32_t control : {0, 5}) {
    AnalysisRequest request = Request(Method::Dunnett);
    request.control = control;
    EXPECT_EQ(ErrorOf(DataSet(observations), request), "対照群を選んでください") << control;
  }
  // A method of all pairs has no control to check.
  AnalysisRequest request = Request(Method::TukeyKramer);
  request.control = 0;
  EXPECT_EQ(ErrorOf(DataSet(observations), request), "no error");
}

class RecordingSearch : public USeekQNEq::SearchProgress {
 public:
  void LogLine(const std::string& text) override { lines.push_back(text); }
  void ReportUnsuitableBracket(const Runtime::Message&) override {}
  std::vector<std::string> lines;
};

// The search logs to the request's receiver; without one it runs quietly.
TEST(Analyze, TheSearchLogsWhereTheRequestSays) {
  const Statistics::Observations observations = FourGroups();
  RecordingSearch search;
  AnalysisRequest request = Request(Method::TukeyKramer);
  request.search = &search;
  const Analysis analysis = Statistics::Analyze(DataSet(observations), request);
  EXPECT_FALSE(search.lines.empty());
  EXPECT_EQ(analysis.comparisons.pooled->critical,
            Statistics::Analyze(DataSet(observations), Request(Method::TukeyKramer)).comparisons.pooled->critical);
}

// The level's checks come in the order every front end shows them: the
// level's text, the degrees of freedom, then the search's arguments.
TEST(CheckedLevel, ChecksInOrder) {
  const Statistics::Observations observations = FourGroups();
  const auto error = [](const std::string& text, const DataSet& data) {
    try {
      Statistics::CheckedLevel(text, data);
    } catch (const Runtime::Error& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(Statistics::CheckedLevel("5", DataSet(observations)), 5 * 0.01L);
  EXPECT_NE(error("5%", DataSet(observations)), "no error");
  const Statistics::Observations one{{"A"}, {{1, 2}}};
  EXPECT_NE(error("5", DataSet(one)), "no error");
  // A level out of range fails after a level that is no number would.
  EXPECT_EQ(error("x", DataSet(one)), error("x", DataSet(observations)));
  Statistics::GroupTable huge;
  huge.Add("A", 1, 2000000000);
  huge.Add("B", 2, 2000000000);
  EXPECT_EQ(error("50000", DataSet(Statistics::Summaries{huge, 1})), "整数のオーバーフロー");
}

// Without spread within the groups only means that differ are told apart:
// they are significant with p = 0 and no statistic, which would be infinite;
// equal means are not, with p = 1, and share a letter.
TEST(Analyze, NoSpreadWithinSeparatesOnlyMeansThatDiffer) {
  const Statistics::Observations flat{{"A", "B", "C"}, {{5, 5, 5}, {6, 6, 6}, {5, 5}}};
  for (const Method method : {Method::TukeyKramer, Method::Dunnett, Method::Scheffe, Method::PairwiseT}) {
    AnalysisRequest request = Request(method);
    request.control = 1;
    const Analysis analysis = Statistics::Analyze(DataSet(flat), request);
    for (const Statistics::PairComparison& pair : analysis.comparisons.pairs) {
      const std::string name =
          Statistics::MethodKey(method) + " " + std::to_string(pair.i) + "-" + std::to_string(pair.j);
      const bool differ = pair.difference != 0;
      EXPECT_EQ(pair.significant, differ) << name;
      EXPECT_EQ(pair.adjustedP, differ ? 0.0 : 1.0) << name;
      EXPECT_EQ(pair.statistic.has_value(), !differ) << name;
    }
    if (analysis.method->letters) {
      EXPECT_EQ(analysis.letters[0], analysis.letters[2]) << Statistics::MethodKey(method);
    }
  }
}

}  // namespace
