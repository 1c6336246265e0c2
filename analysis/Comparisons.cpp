/*
 * Turns group means, sizes and variances into a list of pair comparisons, each with a difference,
 * standard error, critical difference, interval, p-value and decision. With one pooled variance
 * and a critical value found beforehand, intervals and decisions come first and the p-values are a
 * separate later step. With separate variances, or against a control, one call does it all: a
 * first pass fills each pair's statistic, ForEachPair then works out the tails from it, and a last
 * pass decides by p-value. The size and variance checks raise an error naming the first group that
 * fails.
 */
#include "Comparisons.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <thread>

#include "Checked.h"
#include "Cp932.h"
#include "Dunnett.h"
#include "Errors.h"
#include "PairsWork.h"
#include "StudentizedRange.h"

namespace Statistics {
namespace {

using Runtime::Finite;

// The standard error of a pair from the pooled variance,
// sqrt((1/n_i + 1/n_j) MSWG / 2), in the report's order of operations.
Extended PooledStandardError(std::int32_t ni, std::int32_t nj, Extended mswg) {
  using Runtime::Divide;
  // The halving below suits a studentized range value, which multiplies this error directly. Sizes
  // 4 and 4 with MSWG 4 give sqrt(0.5 * 4 / 2) = 1.
  const Extended sum = Divide(1, ni) + Divide(1, nj);
  return Runtime::Sqrt(Finite(sum * mswg) / 2);
}

// A message about group g: its number and label are the form's first two
// values, the method's name the third.
Runtime::Message GroupMessage(Runtime::MessageCode code, std::int32_t g, const std::string& label, Method method) {
  return {code, {std::to_string(g), Runtime::Cp932ToUtf8(label), MethodName(method)}};
}

}  // namespace

// Decides from q alone and leaves the statistic and adjusted p-value unset; AddAdjustedPValues can
// fill them afterwards from the difference and standard error stored here.
std::vector<PairComparison> CompareAllPairs(const GroupTable& groups, Extended mswg, Extended q) {
  std::vector<PairComparison> pairs;
  ForEachGroupPair(groups.Count(), [&](std::int32_t i, std::int32_t j) {
    PairComparison pair{};
    pair.i = i;
    pair.j = j;
    pair.standardError = PooledStandardError(groups.Size(i), groups.Size(j), mswg);
    pair.criticalDifference = Finite(pair.standardError * q);
    pair.difference = Finite(groups.Mean(i) - groups.Mean(j));
    // |d| >= PsiqT, but never for equal means: without spread within the
    // groups PsiqT is 0, and only means that differ are told apart.
    pair.significant = pair.difference != 0 && !(pair.criticalDifference > std::fabs(pair.difference));
    pair.lower = Finite(pair.difference - pair.criticalDifference);
    pair.upper = Finite(pair.difference + pair.criticalDifference);
    pairs.push_back(pair);
  });
  return pairs;
}

void AddAdjustedPValues(std::vector<PairComparison>& pairs, const GroupTable& groups, double df,
                        PairsProgress* progress) {
  // The statistic is unsigned, and each must be set before the tails below dereference it. The
  // decisions already made from the critical difference are not touched.
  for (PairComparison& pair : pairs) {
    const Extended distance = std::fabs(pair.difference);
    if (pair.standardError > 0) {
      pair.statistic = static_cast<double>(distance / pair.standardError);
    } else {
      // Avoids 0 / 0 for equal means. Where the means differ, the infinity serves the tail below,
      // and Analyze clears it from the result later.
      pair.statistic = distance > 0 ? std::numeric_limits<double>::infinity() : 0;
    }
  }
  // The range spans all the groups, so the tail takes their count and not the number of pairs.
  // Each call writes its own pair alone.
  ForEachPair(
      pairs.size(), RangeTailsOf(groups.Count()),
      [&](std::size_t k, StudentizedRange::Tails& tails) { pairs[k].adjustedP = tails.Upper(*pairs[k].statistic, df); },
      progress);
}

std::string AlternativeKey(Alternative alternative) {
  switch (alternative) {
    case Alternative::Greater: return "greater";
    case Alternative::Less: return "less";
    case Alternative::TwoSided: return "two-sided";
  }
  // Reached only by a value outside the enumeration.
  return "two-sided";
}

// The critical value must already be in `pooled`. DataSet::Pool leaves it 0, which would make
// every pair with different means significant.
AnalysisResult TukeyKramer(const GroupTable& groups, Extended alpha, const PooledVariance& pooled) {
  return {Method::TukeyKramer, alpha,       groups, pooled, CompareAllPairs(groups, pooled.mswg, pooled.critical),
          std::nullopt,        std::nullopt};
}

// Needs no means or variances, so it can run before either is computed. Labels run parallel to
// sizes, and the message numbers groups from 1.
void CheckSeparateVarianceSizes(const std::vector<std::int32_t>& sizes, const std::vector<std::string>& labels,
                                Method method) {
  for (std::size_t g = 0; g < sizes.size(); ++g) {
    if (sizes[g] < 2) {
      throw Runtime::Error(
          GroupMessage(Runtime::MessageCode::GroupTooSmall, static_cast<std::int32_t>(g + 1), labels[g], method));
    }
  }
}

void CheckSeparateVariances(const GroupTable& groups, const std::vector<Extended>& variances, Method method) {
  // Sizes go first, so that a group of one observation is reported as too small and not as lacking
  // variance.
  CheckSeparateVarianceSizes(groups.Sizes(), groups.Labels(), method);
  for (std::int32_t g = 1; g <= groups.Count(); ++g) {
    // Written as a negation so that a NaN variance is refused too.
    if (!(variances[g - 1] > 0)) {
      throw Runtime::Error(GroupMessage(Runtime::MessageCode::GroupWithoutVariance, g, groups.Label(g), method));
    }
  }
}

AnalysisResult GamesHowellComparisons(const GroupTable& groups, const std::vector<Extended>& variances, Extended alpha,
                                      PairsProgress* progress) {
  const std::int32_t a = groups.Count();
  CheckSeparateVariances(groups, variances, Method::GamesHowell);
  AnalysisResult result{Method::GamesHowell, alpha, groups, std::nullopt, {}, std::nullopt, std::nullopt};
  ForEachGroupPair(a, [&](std::int32_t i, std::int32_t j) {
    // Each group's variance over its own size. Variances 4 and 9 with sizes 4 and 9 give 1 and 1,
    // a standard error of sqrt((1 + 1) / 2) = 1, and for a difference of -3 a statistic of 3.
    const long double vi = variances[i - 1] / groups.Size(i);
    const long double vj = variances[j - 1] / groups.Size(j);
    PairComparison pair{};
    pair.i = i;
    pair.j = j;
    pair.difference = groups.Mean(i) - groups.Mean(j);
    const long double se = std::sqrt((vi + vj) / 2);
    pair.standardError = se;
    pair.statistic = static_cast<double>(std::fabs(pair.difference) / se);
    pair.df = static_cast<double>(WelchDf(vi, vj, groups.Size(i), groups.Size(j)));
    result.pairs.push_back(pair);
  });
  // A tail and an inverse a pair: each pair has degrees of freedom of its
  // own, but all share the inner integrals.
  ForEachPair(
      result.pairs.size(), RangeTailsOf(a),
      [&](std::size_t k, StudentizedRange::Tails& tails) {
        PairComparison& pair = result.pairs[k];
        pair.adjustedP = tails.Upper(*pair.statistic, *pair.df);
        // The critical value depends on the pair's degrees of freedom, so the result holds no
        // common one.
        const double q = tails.Quantile(static_cast<double>(alpha), *pair.df);
        pair.criticalDifference = q * pair.standardError;
      },
      progress);
  for (PairComparison& pair : result.pairs) {
    pair.lower = pair.difference - pair.criticalDifference;
    pair.upper = pair.difference + pair.criticalDifference;
    // A p-value equal to alpha is not significant here, whereas CompareAllPairs counts a
    // difference equal to the critical one.
    pair.significant = *pair.adjustedP < alpha;
  }
  return result;
}

AnalysisResult DunnettComparisons(const GroupTable& groups, Extended mswg, std::int32_t df, const Control& control,
                                  Extended alpha, PairsProgress* progress) {
  const std::int32_t a = groups.Count();
  // Must be a group number from 1 to a, since it indexes the sizes and means; Analyze checks this
  // before the method runs.
  const std::int32_t c = control.group;
  const Dunnett::Sides sides = control.alternative == Alternative::TwoSided ? Dunnett::Sides::Two : Dunnett::Sides::One;
  // Every p-value and the critical value share one distribution: that of
  // all the comparisons together.
  std::vector<double> lambdas;
  // One entry for each group but the control: with three groups and control 2, those of groups 1
  // and 3.
  for (std::int32_t g = 1; g <= a; ++g) {
    if (g != c) lambdas.push_back(Dunnett::Lambda(groups.Size(g), groups.Size(c)));
  }
  const double critical = Dunnett::Tails(lambdas, sides).Quantile(static_cast<double>(alpha), df);
  AnalysisResult result{Method::Dunnett, alpha, groups, PooledVariance{mswg, df, critical}, {}, control, std::nullopt};
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (std::int32_t g = 1; g <= a; ++g) {
    if (g == c) continue;
    PairComparison pair{};
    pair.i = g;
    pair.j = c;
    pair.difference = Finite(groups.Mean(g) - groups.Mean(c));
    // Not halved, unlike PooledStandardError, because the critical value here belongs to a t-like
    // statistic: sizes 4 and 4 with MSWG 4 give sqrt(2), not 1.
    pair.standardError =
        Runtime::Sqrt(Finite(mswg * (Runtime::Divide(1, groups.Size(g)) + Runtime::Divide(1, groups.Size(c)))));
    pair.criticalDifference = Finite(critical * pair.standardError);
    if (pair.standardError > 0) {
      pair.statistic = static_cast<double>(pair.difference / pair.standardError);
    } else {
      // Keeps the sign of the difference, which the one-sided tails below depend on.
      pair.statistic = pair.difference == 0 ? 0 : std::copysign(kInf, static_cast<double>(pair.difference));
    }
    const bool below = control.alternative == Alternative::Less;
    // A one-sided interval is open on one side: Less keeps only the upper limit, Greater only the
    // lower.
    pair.lower = below ? -kInf : pair.difference - pair.criticalDifference;
    pair.upper = control.alternative == Alternative::Greater ? kInf : pair.difference + pair.criticalDifference;
    result.pairs.push_back(pair);
  }
  const auto tailsOf = [&] { return Dunnett::Tails(lambdas, sides); };
  ForEachPair(
      result.pairs.size(), tailsOf,
      [&](std::size_t k, Dunnett::Tails& tails) {
        PairComparison& pair = result.pairs[k];
        const double t = *pair.statistic;
        // Both one-sided alternatives share one upper tail, so the direction is set by the sign.
        // For t = -2.5 the tail starts at 2.5 for two-sided and Less, and at -2.5 for Greater.
        const double beyond = control.alternative == Alternative::TwoSided  ? std::fabs(t)
                              : control.alternative == Alternative::Greater ? t
                                                                            : -t;
        pair.adjustedP = tails.Upper(beyond, df);
      },
      progress);
  for (PairComparison& pair : result.pairs) pair.significant = *pair.adjustedP < alpha;
  return result;
}

}  // namespace Statistics
