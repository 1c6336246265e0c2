#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Extended.h"

// The groups of one analysis and what every procedure takes from them: the
// data set of summaries; that of observations is in Observations.h.
// Labels are code page 932 bytes, as the files and the report hold them.
namespace Statistics {

// The groups of one analysis, numbered 1 to a in their given order, each
// with a label, a mean and a size.
class GroupTable {
 public:
  void Add(std::string label, Extended mean, std::int32_t size);
  std::int32_t Count() const { return static_cast<std::int32_t>(labels_.size()); }
  const std::string& Label(std::int32_t g) const { return labels_[g - 1]; }
  Extended Mean(std::int32_t g) const { return means_[g - 1]; }
  std::int32_t Size(std::int32_t g) const { return sizes_[g - 1]; }
  const std::vector<std::int32_t>& Sizes() const { return sizes_; }
  const std::vector<std::string>& Labels() const { return labels_; }

 private:
  std::vector<std::string> labels_;
  std::vector<Extended> means_;
  std::vector<std::int32_t> sizes_;
};

// The groups of an analysis by their summaries: each group's label, mean
// and size, and the mean square within groups; where the data give them,
// each group's standard deviation too, which the methods for unequal
// variances need.
struct Summaries {
  GroupTable groups;
  Extended mswg;
  // Each group's sample standard deviation (divisor n - 1), in group order;
  // empty where the data give none.
  std::vector<Extended> sds = {};
};

// MSWG from each group's size and standard deviation: the sum of
// (n - 1) s^2 over nu = sum of (n - 1), in group order, with the report's
// checked arithmetic.
Extended MswgFromSds(const GroupTable& groups, const std::vector<Extended>& sds);

// nu = sum of (size - 1), where an overflow is the integer-overflow error.
std::int32_t DegreesOfFreedom(const std::vector<std::int32_t>& sizes);

// The level typed in percent, as a fraction: the percentage times 0.01.
Extended AlphaFromPercent(const std::string& percentText);

}  // namespace Statistics
