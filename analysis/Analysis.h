#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Comparisons.h"
#include "Extended.h"
#include "GroupTable.h"
#include "Methods.h"
#include "Observations.h"
#include "OneWay.h"
#include "Ranks.h"
#include "SearchProgress.h"

// One analysis of a data set, asked for once and computed once: the
// comparisons by the chosen method with their adjusted p-values, the
// grouping letters where they apply and the one-way analysis around them,
// with the columns that every output lays out. The front ends read a data
// set, check what they check before their dialogs, and call Analyze; the
// formats render what it returns.
namespace Statistics {

// The data of an analysis: the groups' summaries (label, mean, size and
// MSWG), or their observations, from which the summaries follow. It refers
// to data that the caller keeps for the length of the analysis.
class DataSet {
 public:
  explicit DataSet(const Summaries& summaries) : summaries_(&summaries) {}
  explicit DataSet(const Observations& observations) : observations_(&observations) {}

  // The observations, or nullptr for summary data; the summaries, or
  // nullptr for observations.
  const Observations* Observed() const { return observations_; }
  const Summaries* Summarised() const { return summaries_; }
  std::int32_t GroupCount() const;
  // Each group's label (code page 932) and size, in group order.
  const std::vector<std::string>& Labels() const;
  std::vector<std::int32_t> Sizes() const;
  // Each group's sample variance (divisor n - 1), from the observations
  // or the summaries' standard deviations; empty for summaries without
  // them.
  std::vector<Extended> Variances() const;

  // Each group's label, mean and size with the pooled variance on nu =
  // sum of (n - 1) degrees of freedom; from observations in the report's
  // order: the means, then MSWG. The critical value is left 0.
  struct Pooled {
    GroupTable groups;
    PooledVariance variance;
  };
  Pooled Pool() const;

  // Each group's label, mean and size with its own variance, for a method
  // that does not pool them; raises `method`'s error for a group of fewer
  // than two observations or without spread.
  struct Separate {
    GroupTable groups;
    std::vector<Extended> variances;
  };
  Separate SeparateVariances(Method method) const;

 private:
  const Summaries* summaries_ = nullptr;
  const Observations* observations_ = nullptr;
};

// How much of the analysis a front end shows. The report and the plot need
// the pairs' intervals and decisions alone; every other output also the
// adjusted p-values, the letters and the one-way analysis, which for a
// thousand groups take seconds more.
enum class Extent { Intervals, Complete };

struct AnalysisRequest {
  Method method = Method::TukeyKramer;
  Extended alpha = 0.05L;
  // The control of a method against one, numbered from 1, and the
  // alternative of a method that offers one-sided tests.
  std::int32_t control = 1;
  Alternative alternative = Alternative::TwoSided;
  // The adjustment of a method whose pairs' p-values are adjusted by
  // choice.
  Adjustment adjustment = Adjustment::Holm;
  Extent extent = Extent::Complete;
  // The critical-value search's log; without one the search runs quietly,
  // and a bracket it cannot use is raised as an error.
  USeekQNEq::SearchProgress* search = nullptr;
  // Where another thread watches the p-values come and asks a superseded
  // run to stop; none for a run that nobody watches.
  PairsProgress* progress = nullptr;
};

struct Analysis {
  // The method's entry in the method table: the columns of its pairs,
  // whether it has letters, whom it compares.
  const MethodEntry* method = nullptr;
  // The groups' labels in UTF-8, in group order, as every output but the
  // report writes them; of the extent Complete alone.
  std::vector<std::string> labels;
  AnalysisResult comparisons;
  // Each group's letters, in group order; empty texts where the method
  // has none, and for the extent Intervals.
  std::vector<std::string> letters;
  // Of the extent Complete alone.
  OneWayAnalysis oneWay;
  // Each group's missing values skipped on reading, as the observations
  // counted them; empty where they counted none.
  std::vector<std::int64_t> missing;
};

// The level typed in percent, with the degrees of freedom of the groups'
// sizes and the search's arguments checked in that order, as every front
// end checks them before anything is shown or written: a level that is no
// number, degrees of freedom that overflow, too few or too many groups, a
// level out of range.
Extended CheckedLevel(const std::string& percentText, const DataSet& data);

// The analysis the request asks for. Raises the error a user sees: a method
// that needs observations given summaries, a control that is no group, or
// the method's own; Cancelled when the request's progress asks it to stop.
Analysis Analyze(const DataSet& data, const AnalysisRequest& request);

// The methods' functions, which the method table names.
AnalysisResult TukeyKramerOf(const DataSet& data, const AnalysisRequest& request);
AnalysisResult GamesHowellOf(const DataSet& data, const AnalysisRequest& request);
AnalysisResult DunnettOf(const DataSet& data, const AnalysisRequest& request);
AnalysisResult SteelDwassOf(const DataSet& data, const AnalysisRequest& request);
AnalysisResult DunnOf(const DataSet& data, const AnalysisRequest& request);
AnalysisResult SteelOf(const DataSet& data, const AnalysisRequest& request);
AnalysisResult TamhaneT2Of(const DataSet& data, const AnalysisRequest& request);
AnalysisResult DunnettT3Of(const DataSet& data, const AnalysisRequest& request);
AnalysisResult DunnettCOf(const DataSet& data, const AnalysisRequest& request);
AnalysisResult ScheffeOf(const DataSet& data, const AnalysisRequest& request);
AnalysisResult PairwiseTOf(const DataSet& data, const AnalysisRequest& request);
AnalysisResult PairwiseWelchOf(const DataSet& data, const AnalysisRequest& request);

}  // namespace Statistics
