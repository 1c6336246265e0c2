/*
 * Ranks pooled observations by sorting their indices, so the ranks come back in input order. The
 * pair ranking and the Kruskal-Wallis test both join their groups into one list, rank it once and
 * pick out each group's ranks by position. AllObservations and GroupRankSums must therefore walk
 * the groups in the same order.
 */
#include "Ranks.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <numeric>

namespace Statistics {

Ranked MidRanks(const std::vector<Extended>& values) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  Ranked ranked;
  ranked.ranks.resize(values.size());
  // Each pass takes one run of equal values. In 3, 5, 5, 8 the 5s have first = 1 and last = 3,
  // share rank (2 + 3) / 2 = 2.5 and add 8 - 2 = 6 to the ties.
  for (std::size_t first = 0; first < order.size();) {
    std::size_t last = first + 1;
    while (last < order.size() && values[order[last]] == values[order[first]]) ++last;
    // Ranks first + 1 ... last, shared.
    const double rank = (static_cast<double>(first + 1) + static_cast<double>(last)) / 2;
    for (std::size_t k = first; k < last; ++k) ranked.ranks[order[k]] = rank;
    const auto t = static_cast<double>(last - first);
    ranked.ties += t * t * t - t;
    first = last;
  }
  return ranked;
}

PairRanks RanksOfPair(const std::vector<Extended>& x, const std::vector<Extended>& y) {
  std::vector<Extended> both(x);
  both.insert(both.end(), y.begin(), y.end());
  const Ranked ranked = MidRanks(both);
  double w = 0;
  // x was copied in first, so its ranks lead the list.
  for (std::size_t k = 0; k < x.size(); ++k) w += ranked.ranks[k];
  return {w, ranked.ties};
}

std::vector<Extended> AllObservations(const Observations& groups) {
  std::vector<Extended> all;
  for (const std::vector<Extended>& values : groups.observations) all.insert(all.end(), values.begin(), values.end());
  return all;
}

std::vector<double> GroupRankSums(const Observations& groups, const Ranked& ranked) {
  std::vector<double> sums;
  std::size_t at = 0;
  for (const std::vector<Extended>& values : groups.observations) {
    double sum = 0;
    for (std::size_t k = 0; k < values.size(); ++k) sum += ranked.ranks[at + k];
    at += values.size();
    sums.push_back(sum);
  }
  return sums;
}

std::optional<KruskalWallis> KruskalWallisTest(const Observations& groups) {
  const std::vector<Extended> all = AllObservations(groups);
  const Ranked ranked = MidRanks(all);
  const auto n = static_cast<double>(all.size());
  const double correction = 1 - ranked.ties / (n * n * n - n);
  // The negated test also catches NaN, from 0 / 0 when n is 0 or 1. With all values equal, ties =
  // n^3 - n and the correction is 0.
  if (!(correction > 0) || groups.observations.size() < 2) return std::nullopt;
  const std::vector<double> rankSums = GroupRankSums(groups, ranked);
  double sum = 0;
  for (std::size_t g = 0; g < rankSums.size(); ++g) {
    const std::size_t size = groups.observations[g].size();
    if (size == 0) return std::nullopt;
    sum += rankSums[g] * rankSums[g] / static_cast<double>(size);
  }
  // Groups {1, 2} and {3, 4} have rank sums 3 and 7, so sum = 29 and H = 17.4 - 15 = 2.4.
  const double h = (12 / (n * (n + 1)) * sum - 3 * (n + 1)) / correction;
  const double df = static_cast<double>(groups.observations.size() - 1);
  const boost::math::chi_squared_distribution<double> chi(df);
  // Rounding can leave H a hair below 0 for groups whose ranks are alike.
  const double p = h > 0 ? boost::math::cdf(boost::math::complement(chi, h)) : 1;
  return KruskalWallis{h, df, p, h / (n - 1)};
}

}  // namespace Statistics
