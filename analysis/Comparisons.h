#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Extended.h"
#include "GroupTable.h"

// The Tukey-Kramer comparisons of all pairs of groups as data, computed once:
// the report renders them, and so can any other output.
namespace Statistics {

// Tukey-Kramer assumes one variance for all groups; Games-Howell gives each
// pair its own standard error and degrees of freedom, for unequal variances.
enum class Method { TukeyKramer, GamesHowell };

// "Tukey-Kramer" or "Games-Howell", and the same in lower case as a key.
std::string MethodName(Method method);
std::string MethodKey(Method method);

// One pair of groups compared, whatever the method.
struct PairComparison {
  std::int32_t i, j;            // the groups, numbered from 1, i < j
  Extended difference;          // Mean(i) - Mean(j)
  Extended standardError;       // of the difference, in the studentized range's scale
  Extended criticalDifference;  // q times the standard error (the report's PsiqT)
  Extended lower, upper;        // the interval difference -+ the critical difference
  bool significant;
  // |difference| / standardError, and P(Q > statistic) for a groups and the
  // pair's degrees of freedom, unclipped (Tukey-Kramer's with AddAdjustedPValues).
  std::optional<double> statistic;
  std::optional<double> adjustedP;
  // The pair's own degrees of freedom, where the method gives each pair its
  // own (Games-Howell's Welch-Satterthwaite nu_ij).
  std::optional<double> df;
};

// What the pairs of a pooled-variance method share: MSWG, its degrees of
// freedom and the critical value q of the studentized range.
struct PooledVariance {
  Extended mswg;
  std::int32_t df;
  Extended q;
};

// What an analysis found, for any output: the method, the level, the
// groups, the shared parameters where the method has them, and the pairs.
struct AnalysisResult {
  Method method = Method::TukeyKramer;
  Extended alpha = 0;
  GroupTable groups;
  std::optional<PooledVariance> pooled;  // Tukey-Kramer's; Games-Howell's pairs carry their own
  std::vector<PairComparison> pairs;
};

// The Tukey-Kramer result: every pair from the pooled variance.
AnalysisResult TukeyKramer(const GroupTable& groups, Extended alpha, const PooledVariance& pooled);

// Every pair in the report's order (1-2, 1-3, ..., 2-3, ...), with the
// report's checked arithmetic: a failing operation raises its error.
std::vector<PairComparison> CompareAllPairs(const GroupTable& groups, Extended mswg, Extended q);

// Adds the studentized statistic and its adjusted p-value from the direct
// upper tail of the studentized range. A zero standard error gives the
// statistic infinity (p = 0), or 0 for equal means (p = 1).
void AddAdjustedPValues(std::vector<PairComparison>& pairs, const GroupTable& groups, double df);

// The same for a result: the Tukey-Kramer pairs get their statistics and
// adjusted p-values; Games-Howell's have theirs from the start.
void AddAdjustedPValues(AnalysisResult& result);

// The Games-Howell comparisons of all pairs, in the report's order, from
// each group's mean, size and sample variance s^2 (divisor n - 1). For a
// pair, with v = s^2 / n of each group:
//   standard error  se = sqrt((v_i + v_j) / 2)
//   nu_ij           (v_i + v_j)^2 / (v_i^2 / (n_i - 1) + v_j^2 / (n_j - 1))
//   statistic       |d| / se, and p = P(Q > statistic; a, nu_ij)
//   interval        d -+ q(alpha; a, nu_ij) se
//   significant     p < alpha
// A group with fewer than two observations, or without spread, cannot be
// compared this way: an error names it.
AnalysisResult GamesHowellComparisons(const GroupTable& groups, const std::vector<Extended>& variances,
                                      Extended alpha);

// The message for group g, whose observations are too few for Games-Howell.
std::string GamesHowellTooFewMessage(std::int32_t g, const std::string& label);

}  // namespace Statistics
