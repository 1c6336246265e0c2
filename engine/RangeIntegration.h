#pragma once

#include <cstdint>

#include "Extended.h"

// The two range integrals of the engine, computed the fast way with the same
// bits as Integrate2D over CdfIntegrandT, DensityIntegrandT and ChiWeightT
// (over the outer range that IntegrateOuterParts chooses):
//  - the work of the inner nodes (z, Phi(z), phi(z), Jacobian) is done once
//    per y-half of a cell and that of the outer nodes (s, the chi weight)
//    once per x-half, not once per node pair;
//  - both integrals at one point are refined in one pass over the union of
//    their cells, sharing Phi(z - sqrt(2) x s) and ln d, the dominant cost;
//  - the refinement is shared between two threads, and every sum is still
//    formed in the order of the sequential recursion.
namespace USeekQNEq {

// Everything an integration at one point depends on: k, nu with the chi
// density's constant ChiConstant(nu), and x. It is all the integrands are
// given, so the refinement's two threads, and searches on other threads, share
// nothing else.
struct RangeContext {
  std::int32_t groups;  // k
  std::int32_t df;      // nu
  Extended chiConst;    // ChiConstant(df)
  Extended x;
};

struct RangeValues {
  Extended cdf = 0;
  Extended density = 0;
};

inline RangeValues operator+(const RangeValues& a, const RangeValues& b) {
  return {a.cdf + b.cdf, a.density + b.density};
}

// Both integrals, or only one of them.
RangeValues IntegrateRangePair(const RangeContext& context);
Extended IntegrateRangeCdf(const RangeContext& context);
Extended IntegrateRangeDensity(const RangeContext& context);

}  // namespace USeekQNEq
