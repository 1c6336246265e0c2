/*
 * Derives sizes, means and variances from raw observations, checking each running sum as it grows.
 * GroupMeans comes first, since PooledMswg and SampleVariances take their means from its table,
 * which must list the same groups in the same order. The table counts groups from 1 and the
 * vectors from 0, hence the g - 1.
 */
#include "Observations.h"

#include "Checked.h"
#include "Errors.h"

namespace Statistics {
namespace {

using Runtime::Finite;

Extended Mean(const std::vector<Extended>& values) {
  Extended sum = 0;
  for (const Extended x : values) sum = Finite(sum + x);
  return Runtime::Divide(sum, static_cast<Extended>(values.size()));
}

// Adds the squares of the deviations from `mean` to the running sum `ss`,
// one at a time, so that a sum over several groups runs on unbroken.
void AddSquares(Extended& ss, const std::vector<Extended>& values, Extended mean) {
  for (const Extended x : values) {
    const Extended deviation = Finite(x - mean);
    ss = Finite(ss + Finite(deviation * deviation));
  }
}

}  // namespace

std::vector<std::int32_t> GroupSizes(const Observations& groups) {
  std::vector<std::int32_t> sizes;
  for (const auto& values : groups.observations) sizes.push_back(static_cast<std::int32_t>(values.size()));
  return sizes;
}

GroupTable GroupMeans(const Observations& groups) {
  GroupTable table;
  for (std::size_t g = 0; g < groups.observations.size(); ++g) {
    const std::vector<Extended>& values = groups.observations[g];
    table.Add(groups.labels[g], Mean(values), static_cast<std::int32_t>(values.size()));
  }
  return table;
}

// Groups {1, 3} and {4, 6} have means 2 and 5, so ss reaches 4 and a df of 2 gives 2.
Extended PooledMswg(const Observations& groups, const GroupTable& table, std::int32_t df) {
  Extended ss = 0;
  for (std::int32_t g = 1; g <= table.Count(); ++g) AddSquares(ss, groups.observations[g - 1], table.Mean(g));
  return Runtime::Divide(ss, static_cast<Extended>(df));
}

std::vector<Extended> SampleVariances(const Observations& groups, const GroupTable& table) {
  std::vector<Extended> variances;
  for (std::int32_t g = 1; g <= table.Count(); ++g) {
    const std::vector<Extended>& values = groups.observations[g - 1];
    Extended ss = 0;
    AddSquares(ss, values, table.Mean(g));
    // The size is tested first because n - 1 would be 0 for one value and, being unsigned, would
    // wrap round for none.
    variances.push_back(values.size() < 2 ? 0 : ss / static_cast<Extended>(values.size() - 1));
  }
  return variances;
}

}  // namespace Statistics
