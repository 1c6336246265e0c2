#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "Extended.h"
#include "GroupTable.h"
#include "Methods.h"

// The comparisons of an analysis as data, computed once: the pairs of every
// method of the method table, all pairs or every group with one control.
// The report renders Tukey-Kramer's, and any other output renders all of
// them.
namespace Statistics {

// Calls f(i, j) for every pair of groups i < j, numbered from 1, in the
// order the outputs list them: 1-2, 1-3, ..., 2-3, ...
template <class PairFunction>
void ForEachGroupPair(std::int32_t groupCount, PairFunction f) {
  for (std::int32_t i = 1; i < groupCount; ++i) {
    for (std::int32_t j = i + 1; j <= groupCount; ++j) f(i, j);
  }
}

// Welch-Satterthwaite's degrees of freedom of a pair, with u = s^2 / n of
// each group: (u_i + u_j)^2 / (u_i^2 / (n_i - 1) + u_j^2 / (n_j - 1)), in
// the type of u, so that each method keeps its precision.
template <class Real>
Real WelchDf(Real ui, Real uj, std::int32_t ni, std::int32_t nj) {
  return (ui + uj) * (ui + uj) / (ui * ui / (ni - 1) + uj * uj / (nj - 1));
}

// What a one-sided comparison with a control tests: mean_i != mean_control, or one side,
// mean_i > mean_control (greater) or mean_i < mean_control (less).
enum class Alternative { TwoSided, Greater, Less };

// "two-sided", "greater" or "less".
std::string AlternativeKey(Alternative alternative);

// How the p-values of a family of pairs are adjusted for their number:
// Holm's step-down (the default), Bonferroni's, Sidak's or Hochberg's
// step-up.
enum class Adjustment { Holm, Bonferroni, Sidak, Hochberg };

// Every adjustment, in the order the front ends offer them.
const std::vector<Adjustment>& Adjustments();

// "holm", "bonferroni", "sidak" or "hochberg".
const char* AdjustmentKey(Adjustment adjustment);

// The p-values adjusted for their number m, each capped at 1, as R's
// p.adjust adjusts them: Holm's step-down, Bonferroni's m p, Sidak's
// 1 - (1 - p)^m, or Hochberg's step-up.
std::vector<double> AdjustedPValues(const std::vector<double>& p, Adjustment adjustment);

// The control of Dunnett's comparisons, numbered from 1, and the alternative.
struct Control {
  std::int32_t group;
  Alternative alternative;
};

// An effect size and its two-sided 95 % interval.
struct Effect {
  double value, lower, upper;
};

// One pair of groups compared, whatever the method.
struct PairComparison {
  std::int32_t i, j;            // the groups, numbered from 1: i < j, or for Dunnett j the control
  Extended difference;          // Mean(i) - Mean(j)
  Extended standardError;       // of the difference, in the studentized range's scale (Dunnett's: plain)
  Extended criticalDifference;  // the critical value times the standard error (the report's PsiqT)
  // The interval difference -+ the critical difference; a one-sided
  // interval is infinite at its open end.
  Extended lower, upper;
  bool significant;
  // |difference| / standardError (Dunnett's: signed, t), and its adjusted
  // p-value: P(Q > statistic) for a groups and the pair's degrees of
  // freedom, unclipped (Tukey-Kramer's with AddAdjustedPValues), or the
  // chance of Dunnett's statistic beyond it. An analysis leaves out a
  // statistic that a zero standard error makes infinite; its p-value is 0.
  std::optional<double> statistic;
  std::optional<double> adjustedP;
  // The pair's own degrees of freedom, where the method gives each pair its
  // own (the Welch-Satterthwaite nu_ij of the methods for unequal
  // variances, the pooled df of Scheffe's and the pairwise t-tests).
  std::optional<double> df;
  // The pair's effect size as the method table names it, where the data
  // give it.
  std::optional<Effect> effect;
};

// What the pairs of a pooled-variance method share: MSWG, its degrees of
// freedom and the critical value the method refers to, which the method
// table names (q of the studentized range for Tukey-Kramer, c of his
// statistic for Dunnett, ...).
struct PooledVariance {
  Extended mswg;
  std::int32_t df;
  Extended critical;
};

// What an analysis found, for any output: the method, the level, the
// groups, the shared parameters where the method has them, and the pairs.
struct AnalysisResult {
  Method method = Method::TukeyKramer;
  Extended alpha = 0;
  GroupTable groups;
  // The methods from the pooled variance; none for those by ranks or for
  // unequal variances, whose pairs carry their own standard errors.
  std::optional<PooledVariance> pooled;
  std::vector<PairComparison> pairs;
  std::optional<Control> control;  // the methods that compare with a control
  // How the p-values were adjusted, for a method whose adjustment is chosen.
  std::optional<Adjustment> adjustment;
};

// How far the p-values of a run of pairs have come, for another thread to
// show, and that thread's request to stop: a thousand groups make half a
// million pairs, minutes of work that a newer run may make pointless. A
// computation given none runs to its end unwatched.
struct PairsProgress {
  std::atomic<std::size_t> done{0};
  std::atomic<std::size_t> total{0};
  std::atomic<bool> cancel{false};
};

// Raised by a computation whose PairsProgress asked it to stop; what it had
// computed is incomplete and is dropped.
class Cancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "the computation was cancelled"; }
};

// The Tukey-Kramer result: every pair from the pooled variance.
AnalysisResult TukeyKramer(const GroupTable& groups, Extended alpha, const PooledVariance& pooled);

// Every pair in the report's order (1-2, 1-3, ..., 2-3, ...), with the
// report's checked arithmetic: a failing operation raises its error.
std::vector<PairComparison> CompareAllPairs(const GroupTable& groups, Extended mswg, Extended q);

// Adds the studentized statistic and its adjusted p-value from the direct
// upper tail of the studentized range. A zero standard error gives the
// statistic infinity (p = 0), or 0 for equal means (p = 1). Counts the
// p-values into `progress` and raises Cancelled once it asks to stop.
void AddAdjustedPValues(std::vector<PairComparison>& pairs, const GroupTable& groups, double df,
                        PairsProgress* progress = nullptr);

// The Games-Howell comparisons of all pairs, in the report's order, from
// each group's mean, size and sample variance s^2 (divisor n - 1). For a
// pair, with v = s^2 / n of each group:
//   standard error  se = sqrt((v_i + v_j) / 2)
//   nu_ij           (v_i + v_j)^2 / (v_i^2 / (n_i - 1) + v_j^2 / (n_j - 1))
//   statistic       |d| / se, and p = P(Q > statistic; a, nu_ij)
//   interval        d -+ q(alpha; a, nu_ij) se
//   significant     p < alpha
// A group with fewer than two observations, or without spread, cannot be
// compared this way: an error names it. The pairs' p-values are counted
// into `progress`, as AddAdjustedPValues counts them.
AnalysisResult GamesHowellComparisons(const GroupTable& groups, const std::vector<Extended>& variances, Extended alpha,
                                      PairsProgress* progress = nullptr);

// Dunnett's comparisons of every group with the control, in group order,
// from the pooled variance (MSWG on df degrees of freedom). For group i, with
// n_0 the control's size:
//   difference      d = mean_i - mean_control
//   standard error  se = sqrt(MSWG (1/n_i + 1/n_0))
//   statistic       t = d / se, signed
//   p-value         the chance that Dunnett's statistic for these sizes
//                   exceeds |t| (two-sided), t (greater) or -t (less)
//   interval        d -+ c se, c its critical value at alpha; one-sided,
//                   [d - c se, inf) (greater) or (-inf, d + c se] (less)
//   significant     p < alpha
// A zero MSWG gives t infinite, or 0 where the means are equal. The
// p-values are counted into `progress`, as AddAdjustedPValues counts them.
AnalysisResult DunnettComparisons(const GroupTable& groups, Extended mswg, std::int32_t df, const Control& control,
                                  Extended alpha, PairsProgress* progress = nullptr);

// Raises the error that names the first group with fewer than two
// observations, which `method`, giving each group a variance of its own,
// cannot compare.
void CheckSeparateVarianceSizes(const std::vector<std::int32_t>& sizes, const std::vector<std::string>& labels,
                                Method method);

// The same, then the error that names the first group without spread.
void CheckSeparateVariances(const GroupTable& groups, const std::vector<Extended>& variances, Method method);

}  // namespace Statistics
