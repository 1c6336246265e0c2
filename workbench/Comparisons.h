#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Extended.h"
#include "Report.h"

// The Tukey-Kramer comparisons of all pairs of groups as data, computed once:
// the report renders them, and so can any other output.
namespace UPairlo {

struct PairComparison {
  std::int32_t i, j;            // the groups, numbered from 1, i < j
  Extended difference;          // Mean(i) - Mean(j)
  Extended criticalDifference;  // PsiqT = q sqrt((1/n_i + 1/n_j) MSWG / 2)
  Extended lower, upper;        // the interval difference -+ PsiqT
  bool significant;             // the report's S: PsiqT does not exceed |difference|
  // With AddAdjustedPValues: |difference| / sqrt((1/n_i + 1/n_j) MSWG / 2),
  // and P(Q > statistic) for a groups and nu degrees of freedom, unclipped.
  std::optional<double> statistic;
  std::optional<double> adjustedP;
};

// What an analysis found, for any output: the groups, the test parameters
// and the pairs.
struct AnalysisResult {
  GroupTable groups;
  Extended mswg;
  std::int32_t df;
  Extended alpha;
  Extended q;
  std::vector<PairComparison> pairs;
};

// Every pair in the report's order (1-2, 1-3, ..., 2-3, ...), with the
// report's checked arithmetic: a failing operation raises its error.
std::vector<PairComparison> CompareAllPairs(const GroupTable& groups, Extended mswg, Extended q);

// Adds the studentized statistic and its adjusted p-value from the direct
// upper tail of the studentized range. A zero standard error gives the
// statistic infinity (p = 0), or 0 for equal means (p = 1).
void AddAdjustedPValues(std::vector<PairComparison>& pairs, const GroupTable& groups, Extended mswg,
                        double df);

}  // namespace UPairlo
