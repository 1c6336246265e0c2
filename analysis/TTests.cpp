#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "Analysis.h"
#include "Checked.h"
#include "Errors.h"
#include "PairsWork.h"
#include "SmoothFit.h"
#include "StudentizedMaximumModulus.h"
#include "StudentizedRange.h"

// The comparisons of all pairs by their t statistics. From each group's
// own variance (Welch's t on the Welch-Satterthwaite degrees of freedom):
// Tamhane's T2, Dunnett's T3 and C, and the pairwise Welch tests. From the
// pooled variance: Scheffe's and the pairwise t-tests.
namespace Statistics {
namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinite = std::numeric_limits<double>::infinity();

// The pairs i < j in the report's order, each with its difference in means.
std::vector<PairComparison> AllPairs(const GroupTable& groups) {
  std::vector<PairComparison> pairs;
  ForEachGroupPair(groups.Count(), [&](std::int32_t i, std::int32_t j) {
    PairComparison pair{};
    pair.i = i;
    pair.j = j;
    pair.difference = Runtime::Finite(groups.Mean(i) - groups.Mean(j));
    pair.lower = pair.upper = kNoValue;
    pairs.push_back(pair);
  });
  return pairs;
}

// The difference over its standard error, signed; a standard error of 0
// gives an infinite t, or 0 for equal means.
double TOf(const PairComparison& pair) {
  const auto d = static_cast<double>(pair.difference);
  const auto se = static_cast<double>(pair.standardError);
  if (se > 0) return d / se;
  return d == 0 ? 0 : std::copysign(kInfinite, d);
}

// Welch's t of each pair: with u = s^2 / n of each group,
//   se = sqrt(u_i + u_j),  df = (u_i + u_j)^2 / (u_i^2 / (n_i - 1) + u_j^2 / (n_j - 1)).
std::vector<PairComparison> WelchPairs(const DataSet::Separate& separate) {
  const GroupTable& groups = separate.groups;
  std::vector<PairComparison> pairs = AllPairs(groups);
  for (PairComparison& pair : pairs) {
    const Extended ui = separate.variances[pair.i - 1] / groups.Size(pair.i);
    const Extended uj = separate.variances[pair.j - 1] / groups.Size(pair.j);
    pair.standardError = std::sqrt(ui + uj);
    pair.df = static_cast<double>(WelchDf(ui, uj, groups.Size(pair.i), groups.Size(pair.j)));
    pair.statistic = TOf(pair);
  }
  return pairs;
}

// The pooled variance's pairs: se = sqrt(MSWG (1/n_i + 1/n_j)) on the
// pooled degrees of freedom, which must be at least one.
std::vector<PairComparison> PooledPairs(const DataSet::Pooled& pooled, Method method) {
  if (pooled.variance.df < 1) {
    throw Runtime::Error(Runtime::MessageCode::NeedsDegreesOfFreedomWithin, {MethodName(method)});
  }
  const GroupTable& groups = pooled.groups;
  std::vector<PairComparison> pairs = AllPairs(groups);
  for (PairComparison& pair : pairs) {
    const Extended sizes = Runtime::Divide(1, groups.Size(pair.i)) + Runtime::Divide(1, groups.Size(pair.j));
    pair.standardError = Runtime::Sqrt(Runtime::Finite(pooled.variance.mswg * sizes));
    pair.df = pooled.variance.df;
    pair.statistic = TOf(pair);
  }
  return pairs;
}

// Student's two-sided p-value of t on df degrees of freedom.
double TwoSidedP(double t, double df) {
  if (std::isinf(t)) return 0;
  return 2 * boost::math::cdf(boost::math::complement(boost::math::students_t_distribution<double>(df), std::fabs(t)));
}

// The interval d -+ half of a pair.
void SetInterval(PairComparison& pair, Extended half) {
  pair.criticalDifference = half;
  pair.lower = pair.difference - pair.criticalDifference;
  pair.upper = pair.difference + pair.criticalDifference;
}

// The result of a method whose pairs are decided by their p-values.
AnalysisResult Decided(Method method, const AnalysisRequest& request, const GroupTable& groups,
                       std::vector<PairComparison> pairs) {
  for (PairComparison& pair : pairs) pair.significant = *pair.adjustedP < request.alpha;
  return {method, request.alpha, groups, std::nullopt, std::move(pairs), std::nullopt, std::nullopt};
}

// Each pair tested alone, its two-sided p-value adjusted over all the pairs
// as the request says; no simultaneous interval goes with Holm's or
// Hochberg's steps, so none is given.
AnalysisResult Adjusted(Method method, const AnalysisRequest& request, const GroupTable& groups,
                        std::vector<PairComparison> pairs) {
  std::vector<double> p;
  p.reserve(pairs.size());
  for (const PairComparison& pair : pairs) p.push_back(TwoSidedP(*pair.statistic, *pair.df));
  const std::vector<double> adjusted = AdjustedPValues(p, request.adjustment);
  for (std::size_t k = 0; k < pairs.size(); ++k) pairs[k].adjustedP = adjusted[k];
  AnalysisResult result = Decided(method, request, groups, std::move(pairs));
  result.adjustment = request.adjustment;
  return result;
}

// A critical value that depends on the degrees of freedom alone, for pairs
// that each have their own: a quantile costs some ten tails, so where the
// pairs are many it is fitted in x = 1 / df over the pairs' range.
class CriticalByDf {
 public:
  CriticalByDf(const std::function<double(double)>& exact, const std::vector<PairComparison>& pairs) : exact_(exact) {
    if (pairs.size() <= kFewPairs) return;
    double low = kInfinite, high = 0;
    for (const PairComparison& pair : pairs) {
      low = std::min(low, 1 / *pair.df);
      high = std::max(high, 1 / *pair.df);
    }
    fit_.emplace([exact](double x) { return exact(1 / x); }, low, high);
  }

  double operator()(double df) const { return fit_ ? (*fit_)(1 / df) : exact_(df); }

 private:
  static constexpr std::size_t kFewPairs = 100;
  std::function<double(double)> exact_;
  std::optional<SmoothFit> fit_;
};

}  // namespace

// Tamhane (1979): each pair's Welch t, its two-sided p-value p adjusted by
// Sidak's inequality over the m = a (a - 1) / 2 pairs, 1 - (1 - p)^m, and
// the interval from Student's t at the level 1 - (1 - alpha)^(1/m) for each
// pair.
AnalysisResult TamhaneT2Of(const DataSet& data, const AnalysisRequest& request) {
  const DataSet::Separate separate = data.SeparateVariances(Method::TamhaneT2);
  std::vector<PairComparison> pairs = WelchPairs(separate);
  const auto m = static_cast<double>(pairs.size());
  const double each = -std::expm1(std::log1p(-static_cast<double>(request.alpha)) / m);
  const CriticalByDf critical(
      [each](double df) {
        return boost::math::quantile(
            boost::math::complement(boost::math::students_t_distribution<double>(df), each / 2));
      },
      pairs);
  ForEachPair(
      pairs.size(), NoStateOf(),
      [&](std::size_t k, NoState&) {
        PairComparison& pair = pairs[k];
        pair.adjustedP = std::min(1.0, -std::expm1(m * std::log1p(-TwoSidedP(*pair.statistic, *pair.df))));
        SetInterval(pair, critical(*pair.df) * pair.standardError);
      },
      request.progress);
  return Decided(Method::TamhaneT2, request, separate.groups, std::move(pairs));
}

// Dunnett (1980): each pair's Welch t against the studentized maximum
// modulus of the m pairs on the pair's own degrees of freedom, for its
// p-value P(max |Z| / S > |t|) and its interval's critical value.
AnalysisResult DunnettT3Of(const DataSet& data, const AnalysisRequest& request) {
  const DataSet::Separate separate = data.SeparateVariances(Method::DunnettT3);
  std::vector<PairComparison> pairs = WelchPairs(separate);
  const auto m = static_cast<int>(pairs.size());
  const auto alpha = static_cast<double>(request.alpha);
  const CriticalByDf critical([alpha, m](double df) { return StudentizedMaximumModulus::Quantile(alpha, m, df); },
                              pairs);
  ForEachPair(
      pairs.size(), NoStateOf(),
      [&](std::size_t k, NoState&) {
        PairComparison& pair = pairs[k];
        pair.adjustedP = StudentizedMaximumModulus::UpperTail(std::fabs(*pair.statistic), m, *pair.df);
        SetInterval(pair, critical(*pair.df) * pair.standardError);
      },
      request.progress);
  return Decided(Method::DunnettT3, request, separate.groups, std::move(pairs));
}

// Dunnett (1980): the interval of each pair from the studentized range's
// critical values q_g = q(alpha; a, n_g - 1) of its two groups, weighted by
// their u = s^2 / n,
//   d -+ (q_i u_i + q_j u_j) / sqrt(2 (u_i + u_j)),
// which is Tukey's interval where the variances and sizes are equal. It
// gives no p-value: a pair differs where its interval leaves out 0.
AnalysisResult DunnettCOf(const DataSet& data, const AnalysisRequest& request) {
  const DataSet::Separate separate = data.SeparateVariances(Method::DunnettC);
  const GroupTable& groups = separate.groups;
  std::vector<PairComparison> pairs = WelchPairs(separate);
  // One quantile for each size, however many groups share it.
  StudentizedRange::Tails range(groups.Count());
  std::map<std::int32_t, double> quantiles;
  for (const std::int32_t n : groups.Sizes()) {
    if (quantiles.count(n) == 0) quantiles[n] = range.Quantile(static_cast<double>(request.alpha), n - 1);
  }
  for (PairComparison& pair : pairs) {
    const Extended ui = separate.variances[pair.i - 1] / groups.Size(pair.i);
    const Extended uj = separate.variances[pair.j - 1] / groups.Size(pair.j);
    const Extended weighted = quantiles[groups.Size(pair.i)] * ui + quantiles[groups.Size(pair.j)] * uj;
    SetInterval(pair, weighted / std::sqrt(2 * (ui + uj)));
    // Each group's own degrees of freedom go into the interval; the pair
    // has none of its own.
    pair.df.reset();
    pair.significant = pair.lower > 0 || pair.upper < 0;
  }
  return {Method::DunnettC, request.alpha, groups, std::nullopt, std::move(pairs), std::nullopt, std::nullopt};
}

// Scheffe (1953): each pair's t from the pooled variance as the contrast's
// F = t^2 / (a - 1) on a - 1 and nu degrees of freedom, and the interval
// d -+ sqrt((a - 1) F(alpha)) se, which holds for every contrast at once.
AnalysisResult ScheffeOf(const DataSet& data, const AnalysisRequest& request) {
  DataSet::Pooled pooled = data.Pool();
  std::vector<PairComparison> pairs = PooledPairs(pooled, Method::Scheffe);
  const double between = pooled.groups.Count() - 1;
  const boost::math::fisher_f_distribution<double> f(between, pooled.variance.df);
  const double critical = boost::math::quantile(boost::math::complement(f, static_cast<double>(request.alpha)));
  pooled.variance.critical = critical;
  for (PairComparison& pair : pairs) {
    const double t = *pair.statistic;
    pair.statistic = t * t / between;
    pair.adjustedP = std::isinf(t) ? 0 : boost::math::cdf(boost::math::complement(f, *pair.statistic));
    pair.df.reset();
    SetInterval(pair, std::sqrt(between * critical) * pair.standardError);
  }
  AnalysisResult result = Decided(Method::Scheffe, request, pooled.groups, std::move(pairs));
  result.pooled = pooled.variance;
  return result;
}

// Student's t of each pair from the pooled variance on its nu degrees of
// freedom, two-sided, adjusted as the request says: R's pairwise.t.test.
AnalysisResult PairwiseTOf(const DataSet& data, const AnalysisRequest& request) {
  const DataSet::Pooled pooled = data.Pool();
  AnalysisResult result = Adjusted(Method::PairwiseT, request, pooled.groups, PooledPairs(pooled, Method::PairwiseT));
  result.pooled = pooled.variance;
  result.pooled->critical = kNoValue;
  return result;
}

// Welch's t of each pair on its own degrees of freedom, two-sided, adjusted
// as the request says: R's pairwise.t.test with pool.sd = FALSE.
AnalysisResult PairwiseWelchOf(const DataSet& data, const AnalysisRequest& request) {
  const DataSet::Separate separate = data.SeparateVariances(Method::PairwiseWelch);
  return Adjusted(Method::PairwiseWelch, request, separate.groups, WelchPairs(separate));
}

}  // namespace Statistics
