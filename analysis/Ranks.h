#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "Comparisons.h"
#include "Extended.h"
#include "Observations.h"

// Rank-based statistics of groups of observations: mid-ranks with their
// ties, and Kruskal-Wallis's H. Tied values share the mean of the ranks they span.
namespace Statistics {

// The mid-ranks of values in their given order, and the tie term
// sum of (t^3 - t) over the runs of t equal values.
struct Ranked {
  std::vector<double> ranks;
  double ties = 0;
};
Ranked MidRanks(const std::vector<Extended>& values);

// Two groups ranked together: the sum of the first group's mid-ranks, and
// the tie term of the joint ranking.
struct PairRanks {
  double rankSum, ties;
};
PairRanks RanksOfPair(const std::vector<Extended>& x, const std::vector<Extended>& y);

// Every observation of the groups, in group order, as the joint ranking
// takes them.
std::vector<Extended> AllObservations(const Observations& groups);

// The sum of each group's ranks, from the ranks of AllObservations(groups).
std::vector<double> GroupRankSums(const Observations& groups, const Ranked& ranked);

// Kruskal-Wallis: with R_g the sum of group g's ranks among all N,
//   H = (12 / (N (N + 1)) sum R_g^2 / n_g - 3 (N + 1)) / (1 - ties / (N^3 - N)),
// on a - 1 degrees of freedom against chi-squared, and its effect size
// epsilon^2 = H / (N - 1). Absent where every observation is the same.
struct KruskalWallis {
  double h, df, p, epsilonSquared;
};
std::optional<KruskalWallis> KruskalWallisTest(const Observations& groups);

}  // namespace Statistics
