#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Comparisons.h"
#include "Extended.h"
#include "GroupTable.h"

// The statistics of groups given by their observations, with the report's
// checked arithmetic: a failing operation raises its error, so that no NaN
// or infinity reaches a result.
namespace Statistics {

// The groups of an analysis by their observations: a label and the values
// of each group, in group order.
struct Observations {
  std::vector<std::string> labels;
  std::vector<std::vector<Extended>> observations;
  // Each group's missing values that its file held and the reading
  // skipped, in group order; empty where the data counted none.
  std::vector<std::int64_t> missing = {};
};

// The size of each group, in group order.
std::vector<std::int32_t> GroupSizes(const Observations& groups);

// Label, mean and size of each group. A group without observations has the
// mean 0 / 0, the invalid-operation error.
GroupTable GroupMeans(const Observations& groups);

// MSWG: the squares of the deviations from the group means, summed in one
// running sum over the groups in order, divided by nu.
Extended PooledMswg(const Observations& groups, const GroupTable& table, std::int32_t df);

// The sample variance of each group, the squares of the deviations from its
// mean over n - 1; 0 for a group of fewer than two observations.
std::vector<Extended> SampleVariances(const Observations& groups, const GroupTable& table);

}  // namespace Statistics
