#include "RangeDistribution.h"

#include <cstdint>
#include <future>

#include "Checked.h"
#include "EngineState.h"
#include "Quadrature.h"
#include "SpecialFunctions.h"

namespace USeekQNEq {

using Runtime::Divide;
using Runtime::Ln;
using Runtime::Sqrt;

namespace {

// What an integration needs of the engine state, passed by value so that an
// integration can run on another thread while the state stays as it is.
struct RangeContext {
  std::int32_t groups;
  std::int32_t df;
  Extended chiConst;
  Extended x;
};

RangeContext CurrentContext(Extended x) { return {NGroups, NuDf, ChiConst, x}; }

// The quantities of the nine inner nodes of a rectangle, which do not depend
// on the outer node: z, Phi(z), phi(z) and the Jacobian of z.
struct InnerNodes {
  Extended z[9];
  Extended cdf[9];
  Extended density[9];
  Extended jacobian[9];
};

InnerNodes InnerNodesOf(Extended ylo, Extended yhi) {
  InnerNodes nodes;
  const Extended hy = yhi - ylo;
  for (int j = 0; j < 9; ++j) {
    const Extended y = (hy * 0.5L) * GaussNodes9[j] + (yhi + ylo) * 0.5L;
    nodes.z[j] = UnitToReal(y);
    nodes.cdf[j] = NormalCdf(nodes.z[j]);
    nodes.density[j] = NormalDensity(nodes.z[j]);
    nodes.jacobian[j] = Divide(2, 1 - y * y);
  }
  return nodes;
}

// SafePower(0, d) is 1 for every d: exp(0 * ln d) = exp(0) for d > 0, and 1 by
// definition for d <= 0. Skipping it keeps every bit.
Extended PowerOf(Extended exponent, Extended d) {
  return exponent == 0 ? 1 : SafePower(exponent, d);
}

// The 9 x 9 product rule of Integrate2D for the range integrals, with the
// work that does not depend on both nodes done once: the same operations in
// the same order as CdfIntegrandT, DensityIntegrandT and ChiWeightT give, so
// the same bits. `density` chooses RangeDensity's integrand.
Extended RangeProduct(const RangeContext& c, bool density, Extended ylo, Extended yhi,
                      Extended xlo, Extended xhi) {
  const InnerNodes nodes = InnerNodesOf(ylo, yhi);
  const Extended hy = yhi - ylo;
  const Extended hx = xhi - xlo;
  const std::int64_t k = c.groups;
  const Extended exponent = static_cast<Extended>(density ? k - 2 : k - 1);
  const Extended factor = density ? (Sqrt(2) * static_cast<Extended>(k)) * static_cast<Extended>(k - 1)
                                  : static_cast<Extended>(k);
  const Extended scale = Sqrt(2) * c.x;

  Extended outerSum = 0;
  for (int i = 0; i < 9; ++i) {
    const Extended tx = (hx * 0.5L) * GaussNodes9[i] + (xhi + xlo) * 0.5L;
    const Extended s = UnitToReal(tx);
    const Extended shift = scale * s;
    Extended w[9];
    for (int j = 0; j < 9; ++j) w[j] = nodes.z[j] - shift;
    Extended cdfW[9];
    NormalCdf9(w, cdfW);
    Extended innerSum = 0;
    for (int j = 0; j < 9; ++j) {
      const Extended d = nodes.cdf[j] - cdfW[j];
      Extended value;
      if (density) {
        const Extended p = PowerOf(exponent, d) * factor;
        value = ((p * NormalDensity(w[j])) * nodes.density[j]) * s;
      } else {
        value = (PowerOf(exponent, d) * factor) * nodes.density[j];
      }
      innerSum = innerSum + (value * nodes.jacobian[j]) * GaussWeights9[j];
    }
    const Extended weight = ChiDensityWith(s, c.df, c.chiConst) * Divide(2, 1 - tx * tx);
    outerSum = outerSum + weight * (GaussWeights9[i] * innerSum);
  }
  return (((hy * 0.5L) * 0.5L) * hx) * outerSum;
}

Extended IntegrateRange(const RangeContext& c, bool density) {
  Extended whole = 0;
  AdaptCellWith(
      whole,
      [&](Extended y0, Extended y1, Extended x0, Extended x1) {
        return RangeProduct(c, density, y0, y1, x0, x1);
      },
      RangeInnerLow, RangeInnerHigh, RangeOuterLow, RangeOuterHigh, RangeLargestSide,
      RangeTolerance);
  return whole;
}

// The search asks for RangeCdf at the point where it has just asked for
// RangeDensity. The distribution is therefore computed on the other core
// while the density is; a later RangeCdf at exactly that point and state
// takes the result (or the error) from there.
struct Speculation {
  RangeContext context{};
  std::future<Extended> value;
};
Speculation& PendingCdf() {
  static Speculation pending;
  return pending;
}

bool SameContext(const RangeContext& a, const RangeContext& b) {
  return a.groups == b.groups && a.df == b.df && a.chiConst == b.chiConst && a.x == b.x;
}

}  // namespace

Extended RangeCdf(Extended x) {
  XArg = x;
  const RangeContext context = CurrentContext(x);
  Speculation& pending = PendingCdf();
  if (pending.value.valid() && SameContext(pending.context, context)) {
    return pending.value.get();
  }
  return IntegrateRange(context, false);
}

Extended RangeDensity(Extended x) {
  XArg = x;
  const RangeContext context = CurrentContext(x);
  Speculation& pending = PendingCdf();
  if (!(pending.value.valid() && SameContext(pending.context, context))) {
    if (pending.value.valid()) pending.value.wait();
    pending.context = context;
    pending.value = std::async(std::launch::async, [context] { return IntegrateRange(context, false); });
  }
  return IntegrateRange(context, true);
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
