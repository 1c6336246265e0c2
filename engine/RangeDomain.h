#pragma once

#include <cstdint>

#include "Extended.h"
#include "SpecialFunctions.h"

// The domain over which both range integrals are refined, the plain
// integration and the fast one alike: the infinite ranges of z and s mapped
// onto finite ones by z = UnitToReal(ty), ty in [-1, 1], and
// s = UnitToReal(tx), tx in [0, 1], integrated by Integrate2D with a relative
// tolerance of 1e-9, for large x in two parts (EdgeSplit below), for large nu
// over the window around the chi density's peak (ChiPeakWindow below).
namespace USeekQNEq {

// ln((1 + t) / (1 - t)).
Extended UnitToReal(Extended t);

// The integration's arguments: the inner variable over [-1, 1], the outer over
// [0, 1], cells accepted from a side below 1, relative tolerance 1e-9.
inline constexpr Extended RangeInnerLow = -1;
inline constexpr Extended RangeInnerHigh = 1;
inline constexpr Extended RangeOuterLow = 0;
inline constexpr Extended RangeOuterHigh = 1;
inline constexpr Extended RangeLargestSide = 1;
inline constexpr Extended RangeTolerance = 1e-9L;

// The small-s edge of the outer range. The inner integrals switch on where
// sqrt(2) x s is a few units, so for large x all of the switch-on lies in a
// sliver next to tx = 0, narrower than the gap below the first outer node of
// the first cells that may be accepted there. Their quadrants then see only
// the switched-on integrand, agree on a value that misses the sliver, and the
// cell is accepted: with one degree of freedom the distribution comes out too
// high from about q = 1100 on, and q several per cent too low. So once that
// first node lies past the switch-on for the few groups (sqrt(2) x s > 3.6,
// that is q > 904.5), the outer range is split where sqrt(2) x s = 16, past
// the switch-on for any number of groups, and the two parts are integrated
// one after the other: the lower part is then as wide as the switch-on, and
// its nodes see it as they do for small x. For smaller x the range is not
// split, so results there are those of the plain refinement, bit for bit.
//
// The point of the outer range at which the integration at x is split, or
// RangeOuterLow where it is not.
Extended EdgeSplit(Extended x);

// Beyond LargestDirectDf the chi density is a peak at s = 1 about
// 1 / sqrt(2 nu) wide, narrower the larger nu (0.0007 at nu = 10^6, 1.5e-5 at
// 2^31 - 1), where the first cells of the whole outer range would put a node
// or none: the refinement could accept them on quadrants that all miss it.
// So the outer range is only the window s = 1 -+ PeakReach / sqrt(nu), which
// the refinement resolves as it resolves the density of few degrees of
// freedom over the whole range; beyond it (nu/2)(s^2 - 1 - 2 ln s) exceeds 90,
// and the chi density, both integrands being bounded, leaves out less than
// e^-90 of either integral. The limit nu -> infinity (the range of normal
// samples alone) is no shortcut: q differs from it by order 1/nu, still 1e-7
// relative at nu = 10^7, and the window costs no more than the whole range.
inline constexpr Extended PeakReach = 10;

struct OuterRange {
  Extended low;
  Extended high;
};

// The window of the outer range around the chi density's peak, for
// df > LargestDirectDf.
OuterRange ChiPeakWindow(std::int32_t df);

// integrate(xlo, xhi) over the outer range: the whole of it, or the window
// around the chi density's peak beyond LargestDirectDf, or for large x the two
// parts of the whole range at EdgeSplit, lower part first, the two values
// added.
template <class Integrate>
auto IntegrateOuterParts(Extended x, std::int32_t df, Integrate&& integrate) {
  if (df > LargestDirectDf) {
    const OuterRange window = ChiPeakWindow(df);
    return integrate(window.low, window.high);
  }
  const Extended split = EdgeSplit(x);
  if (split == RangeOuterLow) return integrate(RangeOuterLow, RangeOuterHigh);
  const auto lower = integrate(RangeOuterLow, split);
  const auto upper = integrate(split, RangeOuterHigh);
  return lower + upper;
}

}  // namespace USeekQNEq
