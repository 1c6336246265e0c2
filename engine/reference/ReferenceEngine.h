#pragma once

#include <cstdint>

#include "Extended.h"
#include "SearchProgress.h"

// The engine as first written: every evaluation of the range integrals goes
// through the generic Integrate2D with the plain integrands, one integral at
// a time (over the outer range that IntegrateOuterParts chooses).
// The programs use the fast engine; this one is kept for the tests
// and the benchmark, which require the fast engine to give the same bits.
namespace USeekQNEq::Reference {

// The distribution of the studentized range for the groups and the degrees
// of freedom, as USeekQNEq::RangeDistribution gives it, with nothing kept
// from one evaluation to the next.
class RangeDistribution {
 public:
  // Forms ChiConstant(df), and fails as it does for df < 1.
  RangeDistribution(std::int32_t groups, std::int32_t df);

  Extended Cdf(Extended x) const;
  Extended Density(Extended x) const;

 private:
  std::int32_t groups_;
  std::int32_t df_;
  Extended chiConst_;
};

// SeekQ over the distribution above.
Extended SeekQ(std::int32_t groups, std::int32_t df, Extended alpha, SearchProgress& progress);

}  // namespace USeekQNEq::Reference
