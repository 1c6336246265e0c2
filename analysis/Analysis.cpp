#include "Analysis.h"

#include <cmath>
#include <future>
#include <limits>
#include <map>
#include <optional>

#include "Cp932.h"
#include "EffectSizes.h"
#include "Errors.h"
#include "GroupingLetters.h"
#include "PairsWork.h"
#include "SeekQ.h"
#include "SmoothFit.h"

namespace Statistics {
namespace {

// A search that nobody watches: its log goes nowhere, and a bracket it
// cannot use ends the analysis with the search's message.
class QuietSearch : public USeekQNEq::SearchProgress {
 public:
  void LogLine(const std::string&) override {}
  void ReportUnsuitableBracket(const Runtime::Message& message) override { throw Runtime::Error(message); }
};

void CheckRequest(const MethodEntry& method, const DataSet& data, const AnalysisRequest& request) {
  if (method.needs == Needs::Observations && data.Observed() == nullptr) {
    throw Runtime::Error(Runtime::MessageCode::NeedsObservations, {method.name});
  }
  if (method.needs == Needs::Variances && data.Observed() == nullptr && data.Summarised()->sds.empty()) {
    throw Runtime::Error(Runtime::MessageCode::NeedsSds, {method.name});
  }
  if (method.compares == Compares::AgainstControl && (request.control < 1 || request.control > data.GroupCount())) {
    throw Runtime::Error(Runtime::MessageCode::ChooseControl);
  }
}

}  // namespace

std::int32_t DataSet::GroupCount() const {
  return observations_ ? static_cast<std::int32_t>(observations_->observations.size()) : summaries_->groups.Count();
}

DataSet::Pooled DataSet::Pool() const {
  if (!observations_) {
    return {summaries_->groups, {summaries_->mswg, DegreesOfFreedom(summaries_->groups.Sizes()), 0}};
  }
  GroupTable groups = GroupMeans(*observations_);
  const std::int32_t df = DegreesOfFreedom(groups.Sizes());
  const Extended mswg = PooledMswg(*observations_, groups, df);
  return {std::move(groups), {mswg, df, 0}};
}

const std::vector<std::string>& DataSet::Labels() const {
  return observations_ ? observations_->labels : summaries_->groups.Labels();
}

std::vector<std::int32_t> DataSet::Sizes() const {
  return observations_ ? GroupSizes(*observations_) : summaries_->groups.Sizes();
}

std::vector<Extended> DataSet::Variances() const {
  if (observations_) return SampleVariances(*observations_, GroupMeans(*observations_));
  std::vector<Extended> variances;
  for (const Extended sd : summaries_->sds) variances.push_back(sd * sd);
  return variances;
}

Extended CheckedLevel(const std::string& percentText, const DataSet& data) {
  const Extended alpha = AlphaFromPercent(percentText);
  DegreesOfFreedom(data.Sizes());
  USeekQNEq::CheckSearchArguments(data.GroupCount(), alpha);
  return alpha;
}

AnalysisResult TukeyKramerOf(const DataSet& data, const AnalysisRequest& request) {
  DataSet::Pooled pooled = data.Pool();
  QuietSearch quiet;
  USeekQNEq::SearchProgress& search = request.search ? *request.search : quiet;
  pooled.variance.critical = USeekQNEq::SeekQ(pooled.groups.Count(), pooled.variance.df, request.alpha, search);
  AnalysisResult result = TukeyKramer(pooled.groups, request.alpha, pooled.variance);
  if (request.extent == Extent::Complete) {
    AddAdjustedPValues(result.pairs, result.groups, pooled.variance.df, request.progress);
  }
  return result;
}

DataSet::Separate DataSet::SeparateVariances(Method method) const {
  // Named before any mean, since a group without observations has none.
  CheckSeparateVarianceSizes(Sizes(), Labels(), method);
  Separate separate{observations_ ? GroupMeans(*observations_) : summaries_->groups, Variances()};
  CheckSeparateVariances(separate.groups, separate.variances, method);
  return separate;
}

AnalysisResult GamesHowellOf(const DataSet& data, const AnalysisRequest& request) {
  const DataSet::Separate separate = data.SeparateVariances(Method::GamesHowell);
  return GamesHowellComparisons(separate.groups, separate.variances, request.alpha, request.progress);
}

AnalysisResult DunnettOf(const DataSet& data, const AnalysisRequest& request) {
  const DataSet::Pooled pooled = data.Pool();
  return DunnettComparisons(pooled.groups, pooled.variance.mswg, pooled.variance.df,
                            {request.control, request.alternative}, request.alpha, request.progress);
}

namespace {

// Fewer pairs than this take every interval's inversion exactly: the fit
// below costs a few thousand inversions.
constexpr std::size_t kFewPairs = 2000;

// Each pair's Hedges' g. For many pairs the two inversions of the noncentral
// t are fitted once as functions of t and 1 / nu over the pairs' range:
// nu is n_i + n_j - 2 with one variance for all groups, and Welch's,
// different for every pair, with unequal variances.
void AddHedges(std::vector<PairComparison>& pairs, const GroupTable& groups, const std::vector<Extended>& variances,
               bool pooled, PairsProgress* progress) {
  std::vector<HedgesPair> parts;
  parts.reserve(pairs.size());
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::pair<double, double> tRange{kInf, -kInf}, uRange{kInf, -kInf};
  for (const PairComparison& pair : pairs) {
    const std::int32_t i = pair.i, j = pair.j;
    parts.push_back(groups.Size(i) > 1 && groups.Size(j) > 1
                        ? HedgesPairOf(groups.Size(i), groups.Size(j), groups.Mean(i), groups.Mean(j), variances[i - 1],
                                       variances[j - 1], pooled)
                        : HedgesPair{NAN, NAN, NAN, NAN});
    const HedgesPair& part = parts.back();
    if (std::isnan(part.t)) continue;
    tRange = {std::min(tRange.first, part.t), std::max(tRange.second, part.t)};
    uRange = {std::min(uRange.first, 1 / part.nu), std::max(uRange.second, 1 / part.nu)};
  }
  // The inversion behaves like t - z sqrt(1 + t^2 / (2 nu)), whose branch
  // points at t = +-i sqrt(2 nu) would need many points along t; in w =
  // asinh(t / c), c = sqrt(2 nu) at the least nu, they lie at +-i pi / 2
  // and a few dozen suffice.
  const double c = std::sqrt(2 / uRange.second);
  const auto w = [c](double t) { return std::asinh(t / c); };
  const auto inversion = [c](double p) {
    return [c, p](double w, double u) { return NoncentralityAt(c * std::sinh(w), 1 / u, p); };
  };
  std::optional<SmoothSurface> lower, upper;
  if (pairs.size() > kFewPairs && tRange.first <= tRange.second) {
    const std::pair<double, double> wRange{w(tRange.first), w(tRange.second)};
    // The two fits side by side; a failure of either is raised here.
    auto other = std::async(std::launch::async, [&] { return SmoothSurface(inversion(kLowerEndP), wRange, uRange); });
    upper.emplace(inversion(kUpperEndP), wRange, uRange);
    lower.emplace(other.get());
  }
  ForEachPair(
      pairs.size(), NoStateOf(),
      [&](std::size_t k, NoState&) {
        const HedgesPair& part = parts[k];
        if (std::isnan(part.t)) return;
        pairs[k].effect = lower ? HedgesFrom(part, (*lower)(w(part.t), 1 / part.nu), (*upper)(w(part.t), 1 / part.nu))
                                : HedgesFrom(part, NoncentralityAt(part.t, part.nu, kLowerEndP),
                                             NoncentralityAt(part.t, part.nu, kUpperEndP));
      },
      progress);
}

// Each pair's effect size, where the data give it: Hedges' g needs each
// group's variance (observations, or summaries with SDs), the
// rank-biserial correlation the observations.
void AddEffects(AnalysisResult& result, const MethodEntry& method, const DataSet& data, PairsProgress* progress) {
  const Effects kind = method.columns.effect;
  if (kind != Effects::RankBiserial) {
    const std::vector<Extended> variances = data.Variances();
    if (!variances.empty()) {
      AddHedges(result.pairs, result.groups, variances, kind == Effects::PooledHedgesG, progress);
    }
    return;
  }
  const Observations* observed = data.Observed();
  if (observed == nullptr) return;
  for (PairComparison& pair : result.pairs) {
    pair.effect = RankBiserial(observed->observations[pair.i - 1], observed->observations[pair.j - 1]);
  }
}

}  // namespace

Analysis Analyze(const DataSet& data, const AnalysisRequest& request) {
  const MethodEntry& method = EntryOf(request.method);
  CheckRequest(method, data, request);
  Analysis analysis;
  analysis.method = &method;
  // A label no output can write is refused before the p-values, which can
  // take minutes; the report writes the labels' own bytes.
  if (request.extent == Extent::Complete) analysis.labels = Runtime::Utf8Labels(data.Labels());
  analysis.comparisons = method.compare(data, request);
  // Without spread within the groups a pair's standard error is 0 and its
  // statistic infinite, which no output can write as a number: it is
  // absent, and its p-value, 0 where the means differ, stands.
  for (PairComparison& pair : analysis.comparisons.pairs) {
    if (pair.statistic && !std::isfinite(*pair.statistic)) pair.statistic.reset();
  }
  const std::int32_t groups = analysis.comparisons.groups.Count();
  analysis.letters.assign(static_cast<std::size_t>(groups), std::string());
  if (data.Observed()) analysis.missing = data.Observed()->missing;
  if (request.extent == Extent::Intervals) return analysis;
  if (method.letters) analysis.letters = GroupingLetters(analysis.comparisons);
  AddEffects(analysis.comparisons, method, data, request.progress);
  analysis.oneWay = data.Observed() ? OneWayFromObservations(*data.Observed(), request.alpha)
                                    : OneWayFromSummaries(*data.Summarised(), request.alpha);
  return analysis;
}

}  // namespace Statistics
