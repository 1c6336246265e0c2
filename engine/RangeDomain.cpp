#include "RangeDomain.h"

#include <algorithm>
#include <cmath>

#include "Checked.h"
#include "Quadrature.h"

namespace USeekQNEq {

using Runtime::Divide;
using Runtime::Ln;
using Runtime::Sqrt;

namespace {

// The widest cell at the edge that can be accepted: the outer range is
// halved twice before both sides of a cell are below RangeLargestSide (the
// inner range is 2 wide).
constexpr Extended kFirstAcceptableEdgeWidth = 0.25L;
// sqrt(2) x s at that cell's first node beyond which the range is split. It
// is past the switch-on for two groups (their range exceeds 3.6 with
// probability 1e-2); the plain refinement was seen to fail from 4.5 on.
constexpr Extended kEdgeSwitchOn = 3.6L;
// sqrt(2) x s at the split: the range of 1000 groups exceeds 16 only if one
// of them lies beyond 8, with probability at most 1.2e-12.
constexpr Extended kEdgeSplitReach = 16;
// The split never comes closer to tx = 0: nearer still, 1 + tx could not be
// told from 1, and at such x the whole sliver holds less than 1e-11.
constexpr Extended kSmallestEdgeSplit = 1e-12L;

// sqrt(2) x s at the first outer node of the quadrants of the edge cell
// [RangeOuterLow, xhi], placed as the product rule places it.
Extended ReachOfFirstNode(Extended x, Extended xhi) {
  const Extended xm = (RangeOuterLow + xhi) * 0.5L;
  const Extended tx = ((xm - RangeOuterLow) * 0.5L) * GaussNodes9[0] + (xm + RangeOuterLow) * 0.5L;
  return (Sqrt(2) * x) * UnitToReal(tx);
}

}  // namespace

// Maps (-1, 1) onto the real line and (0, 1) onto the positive half-line,
// with derivative 2 / (1 - t^2). Quadrature nodes lie strictly inside every
// cell, so t never reaches -1, 0 (outer) or 1.
Extended UnitToReal(Extended t) { return Ln(Divide(t + 1, 1 - t)); }

Extended EdgeSplit(Extended x) {
  if (!(ReachOfFirstNode(x, RangeOuterLow + kFirstAcceptableEdgeWidth) > kEdgeSwitchOn)) {
    return RangeOuterLow;
  }
  // tx = tanh(s / 2) is the inverse of s = UnitToReal(tx).
  const Extended s = Divide(kEdgeSplitReach, Sqrt(2) * x);
  return std::max(std::tanh(s * 0.5L), kSmallestEdgeSplit);
}

OuterRange ChiPeakWindow(std::int32_t df) {
  const Extended reach = Divide(PeakReach, Sqrt(static_cast<Extended>(df)));
  // tx = tanh(s / 2) is the inverse of s = UnitToReal(tx).
  return {std::tanh((1 - reach) * 0.5L), std::tanh((1 + reach) * 0.5L)};
}

}  // namespace USeekQNEq
