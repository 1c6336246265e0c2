#include <cmath>
#include <limits>

#include "Analysis.h"
#include "Dunnett.h"
#include "PairsWork.h"
#include "Ranks.h"
#include "StudentizedRange.h"

// The rank methods' comparisons: Steel-Dwass's and Dunn's of all pairs,
// Steel's of every group with a control. Each pair's difference in means is
// kept for reading; there is no interval of it, so its ends are left NaN
// and every output leaves them empty.
namespace Statistics {
namespace {

constexpr double kNoBound = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinite = std::numeric_limits<double>::infinity();
// The largest correlation the product form is given: a pair far more tied
// than the whole data set could ask for one at or above 1.
constexpr double kMostLambda = 0.999999;

// A pair with its groups and their difference in means, before its test.
PairComparison RankPair(const GroupTable& groups, std::int32_t i, std::int32_t j) {
  PairComparison pair{};
  pair.i = i;
  pair.j = j;
  pair.difference = groups.Mean(i) - groups.Mean(j);
  pair.lower = pair.upper = kNoBound;
  return pair;
}

// The result of a rank method: its pairs decided by their adjusted p.
AnalysisResult RankResult(Method method, const GroupTable& groups, Extended alpha, std::vector<PairComparison> pairs) {
  for (PairComparison& pair : pairs) pair.significant = *pair.adjustedP < alpha;
  return {method, alpha, groups, std::nullopt, std::move(pairs), std::nullopt, std::nullopt};
}

// Wilcoxon's rank sum W of x among x and y ranked together, centred on its
// mean n_x (n + 1) / 2, and its tie-corrected variance
//   n_x n_y / 12 (n + 1 - ties / (n (n - 1))),  n = n_x + n_y.
struct RankSum {
  double centred, variance;
};

RankSum PairRankSum(const std::vector<Extended>& x, const std::vector<Extended>& y) {
  const PairRanks ranks = RanksOfPair(x, y);
  const auto nx = static_cast<double>(x.size());
  const auto ny = static_cast<double>(y.size());
  const double n = nx + ny;
  return {ranks.rankSum - nx * (n + 1) / 2, nx * ny / 12 * (n + 1 - ranks.ties / (n * (n - 1)))};
}

// Steel-Dwass's statistic of one pair, ranked on its own, on the
// studentized range's scale: sqrt(2) |W*|, W* the standardised rank sum. A
// pair of which every observation is the same has no spread, and W* = 0.
double SteelDwassStatistic(const std::vector<Extended>& x, const std::vector<Extended>& y) {
  const RankSum sum = PairRankSum(x, y);
  if (!(sum.variance > 0)) return 0;
  return std::sqrt(2.0) * std::fabs(sum.centred) / std::sqrt(sum.variance);
}

}  // namespace

// Dwass (1960), Steel (1960), Critchlow and Fligner (1991): the largest
// of the standardised pairwise rank sums behaves, at the normal limit, as
// the range of k standard normals over sqrt(2), so each pair's p-value is
// the studentized range's upper tail at infinite degrees of freedom, which
// is exact however small.
AnalysisResult SteelDwassOf(const DataSet& data, const AnalysisRequest& request) {
  const Observations& observed = *data.Observed();
  const GroupTable groups = GroupMeans(observed);
  const std::int32_t a = groups.Count();
  std::vector<PairComparison> pairs;
  ForEachGroupPair(a, [&](std::int32_t i, std::int32_t j) { pairs.push_back(RankPair(groups, i, j)); });
  ForEachPair(
      pairs.size(), RangeTailsOf(a),
      [&](std::size_t k, StudentizedRange::Tails& tails) {
        PairComparison& pair = pairs[k];
        const double q = SteelDwassStatistic(observed.observations[pair.i - 1], observed.observations[pair.j - 1]);
        pair.statistic = q;
        pair.adjustedP = q > 0 ? tails.Upper(q, kInfinite) : 1;
      },
      request.progress);
  return RankResult(Method::SteelDwass, groups, request.alpha, std::move(pairs));
}

// Dunn (1964): the groups' mean ranks among all N observations, with the
// tie term T = ties / (12 (N - 1)),
//   z = (mean rank_i - mean rank_j) / sqrt((N (N + 1) / 12 - T) (1/n_i + 1/n_j)),
// signed, and its two-sided normal p-value, adjusted over all the pairs as
// the request says. Peers differ on the sides; these are two-sided.
AnalysisResult DunnOf(const DataSet& data, const AnalysisRequest& request) {
  const Observations& observed = *data.Observed();
  const GroupTable groups = GroupMeans(observed);
  const std::int32_t a = groups.Count();
  const std::vector<Extended> all = AllObservations(observed);
  const Ranked ranked = MidRanks(all);
  const auto n = static_cast<double>(all.size());
  std::vector<double> meanRanks = GroupRankSums(observed, ranked);
  for (std::size_t g = 0; g < meanRanks.size(); ++g) meanRanks[g] /= static_cast<double>(groups.Size(g + 1));
  const double spread = n * (n + 1) / 12 - ranked.ties / (12 * (n - 1));
  std::vector<PairComparison> pairs;
  std::vector<double> p;
  ForEachGroupPair(a, [&](std::int32_t i, std::int32_t j) {
    PairComparison pair = RankPair(groups, i, j);
    const double se = std::sqrt(spread * (1.0 / groups.Size(i) + 1.0 / groups.Size(j)));
    const double difference = meanRanks[i - 1] - meanRanks[j - 1];
    const double z = se > 0 ? difference / se : 0;
    pair.statistic = z;
    p.push_back(std::erfc(std::fabs(z) / std::sqrt(2.0)));
    pairs.push_back(pair);
  });
  const std::vector<double> adjusted = AdjustedPValues(p, request.adjustment);
  for (std::size_t k = 0; k < pairs.size(); ++k) pairs[k].adjustedP = adjusted[k];
  AnalysisResult result = RankResult(Method::Dunn, groups, request.alpha, std::move(pairs));
  result.adjustment = request.adjustment;
  return result;
}

// Steel (1959): each treatment ranked jointly with the control, Wilcoxon's
// rank sum W_i of the treatment standardised by its mean
// n_i (n_i + n_0 + 1) / 2 and its tie-corrected variance V_i (as
// Steel-Dwass's pairs), z_i signed. At the normal limit the z_i are jointly
// normal. Their covariances come from the Mann-Whitney form of W: two
// treatments share only the control, and
//   Cov(U_i, U_j) = n_i n_j n_0 Var(F*(X)),
// F* the mid-distribution function P(X < x) + P(X = x) / 2, whose variance
// is (1 - sum p^3) / 12 for a distribution with atoms p; given the tie
// pattern of all N observations this is (1 - ties / (N^3 - N)) / 12, exactly
// 1/12 without ties. The correlations are thus of product form,
//   rho_ij = lambda_i lambda_j,  lambda_i = n_i sqrt(n_0 Var(F*) / V_i),
// which without ties is sqrt(n_i / (n_i + n_0 + 1)), and the joint p-value
// is Dunnett's integral with these lambdas at infinite degrees of freedom:
// P(max |z| > |z_i|), or one-sided P(max z > z_i) (greater) and
// P(max -z > -z_i) (less).
AnalysisResult SteelOf(const DataSet& data, const AnalysisRequest& request) {
  const Observations& observed = *data.Observed();
  const GroupTable groups = GroupMeans(observed);
  const std::int32_t a = groups.Count();
  const std::int32_t c = request.control;
  const std::vector<Extended> all = AllObservations(observed);
  const auto n = static_cast<double>(all.size());
  const double spread = (1 - MidRanks(all).ties / (n * n * n - n)) / 12;
  const std::vector<Extended>& control = observed.observations[c - 1];
  const auto n0 = static_cast<double>(control.size());
  std::vector<PairComparison> pairs;
  std::vector<double> lambdas;
  std::vector<bool> spreadOut;
  for (std::int32_t g = 1; g <= a; ++g) {
    if (g == c) continue;
    const std::vector<Extended>& treatment = observed.observations[g - 1];
    const RankSum sum = PairRankSum(treatment, control);
    const auto ni = static_cast<double>(treatment.size());
    const double variance = sum.variance;
    PairComparison pair = RankPair(groups, g, c);
    const bool varies = variance > 0 && spread > 0;
    pair.statistic = varies ? sum.centred / std::sqrt(variance) : 0;
    lambdas.push_back(varies ? std::min(kMostLambda, ni * std::sqrt(n0 * spread / variance))
                             : std::sqrt(ni / (ni + n0 + 1)));
    spreadOut.push_back(varies);
    pairs.push_back(pair);
  }
  const Alternative alternative = request.alternative;
  Dunnett::Tails tails(lambdas, alternative == Alternative::TwoSided ? Dunnett::Sides::Two : Dunnett::Sides::One);
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const double z = *pairs[k].statistic;
    const double beyond = alternative == Alternative::TwoSided  ? std::fabs(z)
                          : alternative == Alternative::Greater ? z
                                                                : -z;
    // Observations without spread give no evidence either way.
    pairs[k].adjustedP = spreadOut[k] ? tails.Upper(beyond, kInfinite) : 1;
  }
  AnalysisResult result = RankResult(Method::Steel, groups, request.alpha, std::move(pairs));
  result.control = Control{c, alternative};
  return result;
}

}  // namespace Statistics
