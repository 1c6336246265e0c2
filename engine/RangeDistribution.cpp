#include "RangeDistribution.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Checked.h"
#include "EngineState.h"
#include "Quadrature.h"
#include "RangeIntegration.h"
#include "SpecialFunctions.h"

namespace USeekQNEq {

using Runtime::Divide;
using Runtime::Ln;
using Runtime::Sqrt;

namespace {

RangeContext CurrentContext(Extended x) { return {NGroups, NuDf, ChiConst, x}; }

bool SameContext(const RangeContext& a, const RangeContext& b) {
  return a.groups == b.groups && a.df == b.df && a.chiConst == b.chiConst && a.x == b.x;
}

// The search asks for RangeCdf right after RangeDensity at the same point, so
// the density is computed together with the distribution, which is kept for
// that call. Where the distribution was not asked for after the last density
// (the slope safeguard halves the point and asks for the slope again), the
// density is computed alone until it is.
struct KeptCdf {
  bool valid = false;
  RangeContext context{};
  Extended value = 0;
  bool askedAfterDensity = true;
};

// One for each thread: the workbench searches on its window's thread and,
// for its results windows, on others at the same time, and a distribution
// kept by one search means nothing to another.
KeptCdf& Kept() {
  static thread_local KeptCdf kept;
  return kept;
}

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

Extended RangeCdf(Extended x) {
  XArg = x;
  const RangeContext context = CurrentContext(x);
  KeptCdf& kept = Kept();
  if (SameContext(kept.context, context)) kept.askedAfterDensity = true;
  if (kept.valid && SameContext(kept.context, context)) {
    kept.valid = false;
    return kept.value;
  }
  return IntegrateRangeCdf(context);
}

Extended RangeDensity(Extended x) {
  XArg = x;
  const RangeContext context = CurrentContext(x);
  KeptCdf& kept = Kept();
  const bool pair = kept.askedAfterDensity;
  kept.valid = false;
  kept.context = context;
  kept.askedAfterDensity = false;
  if (!pair) return IntegrateRangeDensity(context);
  const RangeValues values = IntegrateRangePair(context);
  kept.valid = true;
  kept.value = values.cdf;
  return values.density;
}

// ln((1 + t) / (1 - t)): maps (-1, 1) onto the real line and (0, 1) onto the
// positive half-line, with derivative 2 / (1 - t^2). Quadrature nodes lie
// strictly inside every cell, so t never reaches -1, 0 (outer) or 1.
Extended UnitToReal(Extended t) { return Ln(Divide(t + 1, 1 - t)); }

Extended ChiWeightT(Extended tx) {
  return ChiDensity(UnitToReal(tx)) * Divide(2, 1 - tx * tx);
}

// Only the Jacobian of the inner variable is applied here; the outer one is
// part of ChiWeightT.
Extended CdfIntegrandT(Extended ty, Extended tx) {
  return RangeIntegrand(UnitToReal(ty), UnitToReal(tx)) * Divide(2, 1 - ty * ty);
}

Extended DensityIntegrandT(Extended ty, Extended tx) {
  return RangeDensityIntegrand(UnitToReal(ty), UnitToReal(tx)) * Divide(2, 1 - ty * ty);
}

// k phi(z) (Phi(z) - Phi(z - sqrt(2) x s))^(k-1). The counts are formed as
// integers first; 64 bits keep k - 1 defined for every 32-bit k.
Extended RangeIntegrand(Extended z, Extended s) {
  const std::int64_t k = NGroups;
  const Extended e = static_cast<Extended>(k - 1);
  const Extended d = NormalCdf(z) - NormalCdf(z - (Sqrt(2) * XArg) * s);
  const Extended p = SafePower(e, d);
  return (p * static_cast<Extended>(k)) * NormalDensity(z);
}

// The derivative of RangeIntegrand with respect to x:
// sqrt(2) k (k-1) s phi(z) phi(z - sqrt(2) x s) (Phi(z) - Phi(z - sqrt(2) x s))^(k-2).
// For k = 2 the power is 1 for every difference, including d <= 0.
Extended RangeDensityIntegrand(Extended z, Extended s) {
  const std::int64_t k = NGroups;
  const Extended c = (Sqrt(2) * static_cast<Extended>(k)) * static_cast<Extended>(k - 1);
  const Extended e = static_cast<Extended>(k - 2);
  const Extended w = z - (Sqrt(2) * XArg) * s;
  const Extended d = NormalCdf(z) - NormalCdf(w);
  const Extended p = SafePower(e, d) * c;
  return ((p * NormalDensity(w)) * NormalDensity(z)) * s;
}

}  // namespace USeekQNEq
