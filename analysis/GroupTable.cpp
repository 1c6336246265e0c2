/*
 * Fills the group table and derives the pooled variance and the level from raw input, passing
 * results through the Runtime checks.
 */
#include "GroupTable.h"

#include "Checked.h"
#include "Errors.h"
#include "NumberFormat.h"

namespace Statistics {

// One push to each vector keeps the three the same length, so one index serves a group in all.
void GroupTable::Add(std::string label, Extended mean, std::int32_t size) {
  labels_.push_back(std::move(label));
  means_.push_back(mean);
  sizes_.push_back(size);
}

std::int32_t DegreesOfFreedom(const std::vector<std::int32_t>& sizes) {
  std::int32_t df = 0;
  for (const std::int32_t size : sizes) {
    std::int32_t term = 0;
    if (__builtin_sub_overflow(size, 1, &term) || __builtin_add_overflow(df, term, &df)) {
      throw Runtime::IntegerOverflow();
    }
  }
  return df;
}

Extended MswgFromSds(const GroupTable& groups, const std::vector<Extended>& sds) {
  // Taken first, so an overflowing size - 1 throws before the loop repeats that subtraction
  // unchecked.
  const std::int32_t df = DegreesOfFreedom(groups.Sizes());
  Extended ss = 0;
  for (std::int32_t g = 1; g <= groups.Count(); ++g) {
    // sds needs an entry for each group. Sizes 3 and 5 with SDs 2 and 1 give (8 + 4) / 6 = 2.
    ss = Runtime::Finite(ss + Runtime::Finite(static_cast<Extended>(groups.Size(g) - 1) * sds[g - 1] * sds[g - 1]));
  }
  return Runtime::Divide(ss, static_cast<Extended>(df));
}

Extended AlphaFromPercent(const std::string& percentText) {
  return Runtime::Finite(Runtime::StrToFloat(percentText) * 0.01L);
}

}  // namespace Statistics
