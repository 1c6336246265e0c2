#include "Comparisons.h"

#include <cmath>
#include <limits>

#include "Checked.h"
#include "StudentizedRange.h"

namespace UPairlo {
namespace {

using Runtime::Finite;

// The critical difference of a pair: q sqrt((1/n_i + 1/n_j) MSWG / 2), in
// this order of operations.
Extended PsiqT(std::int32_t ni, std::int32_t nj, Extended mswg, Extended q) {
  using Runtime::Divide;
  const Extended sum = Divide(1, ni) + Divide(1, nj);
  return Finite(Runtime::Sqrt(Finite(sum * mswg) / 2) * q);
}

}  // namespace

std::vector<PairComparison> CompareAllPairs(const GroupTable& groups, Extended mswg, Extended q) {
  std::vector<PairComparison> pairs;
  const std::int32_t a = groups.Count();
  for (std::int32_t i = 1; i <= a - 1; ++i) {
    for (std::int32_t j = i + 1; j <= a; ++j) {
      PairComparison pair{};
      pair.i = i;
      pair.j = j;
      pair.criticalDifference = PsiqT(groups.Size(i), groups.Size(j), mswg, q);
      pair.difference = Finite(groups.Mean(i) - groups.Mean(j));
      pair.significant = !(pair.criticalDifference > std::fabs(pair.difference));
      pair.lower = Finite(pair.difference - pair.criticalDifference);
      pair.upper = Finite(pair.difference + pair.criticalDifference);
      pairs.push_back(pair);
    }
  }
  return pairs;
}

void AddAdjustedPValues(std::vector<PairComparison>& pairs, const GroupTable& groups, Extended mswg,
                        double df) {
  for (PairComparison& pair : pairs) {
    const Extended spread = (1.0L / groups.Size(pair.i) + 1.0L / groups.Size(pair.j)) * mswg / 2;
    const Extended distance = std::fabs(pair.difference);
    double statistic;
    if (spread > 0) {
      statistic = static_cast<double>(distance / std::sqrt(spread));
    } else {
      statistic = distance > 0 ? std::numeric_limits<double>::infinity() : 0;
    }
    pair.statistic = statistic;
    pair.adjustedP = StudentizedRange::UpperTail(statistic, groups.Count(), df);
  }
}

}  // namespace UPairlo
