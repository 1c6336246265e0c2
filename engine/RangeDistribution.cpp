#include "RangeDistribution.h"

#include <cstdint>

#include "Checked.h"
#include "RangeDomain.h"
#include "RangeIntegration.h"
#include "SpecialFunctions.h"

namespace USeekQNEq {

using Runtime::Divide;
using Runtime::Sqrt;

RangeDistribution::RangeDistribution(std::int32_t groups, std::int32_t df)
    : groups_(groups), df_(df), chiConst_(ChiConstant(df)) {}

Extended RangeDistribution::Cdf(Extended x) {
  const bool atDensity = kept_.densityPoint == x;
  if (atDensity) kept_.askedAfterDensity = true;
  if (kept_.valid && atDensity) {
    kept_.valid = false;
    return kept_.value;
  }
  return IntegrateRangeCdf(At(x));
}

Extended RangeDistribution::Density(Extended x) {
  const bool pair = kept_.askedAfterDensity;
  kept_.valid = false;
  kept_.densityPoint = x;
  kept_.askedAfterDensity = false;
  if (!pair) return IntegrateRangeDensity(At(x));
  const RangeValues values = IntegrateRangePair(At(x));
  kept_.valid = true;
  kept_.value = values.cdf;
  return values.density;
}

Extended ChiWeightT(const RangeContext& context, Extended tx) {
  return ChiDensity(UnitToReal(tx), context.df, context.chiConst) * Divide(2, 1 - tx * tx);
}

// Only the Jacobian of the inner variable is applied here; the outer one is
// part of ChiWeightT.
Extended CdfIntegrandT(const RangeContext& context, Extended ty, Extended tx) {
  return RangeIntegrand(context, UnitToReal(ty), UnitToReal(tx)) * Divide(2, 1 - ty * ty);
}

Extended DensityIntegrandT(const RangeContext& context, Extended ty, Extended tx) {
  return RangeDensityIntegrand(context, UnitToReal(ty), UnitToReal(tx)) * Divide(2, 1 - ty * ty);
}

// k phi(z) (Phi(z) - Phi(z - sqrt(2) x s))^(k-1). The counts are formed as
// integers first; 64 bits keep k - 1 defined for every 32-bit k.
Extended RangeIntegrand(const RangeContext& context, Extended z, Extended s) {
  const std::int64_t k = context.groups;
  const Extended e = static_cast<Extended>(k - 1);
  const Extended d = NormalCdf(z) - NormalCdf(z - (Sqrt(2) * context.x) * s);
  const Extended p = SafePower(e, d);
  return (p * static_cast<Extended>(k)) * NormalDensity(z);
}

// The derivative of RangeIntegrand with respect to x:
// sqrt(2) k (k-1) s phi(z) phi(z - sqrt(2) x s) (Phi(z) - Phi(z - sqrt(2) x s))^(k-2).
// For k = 2 the power is 1 for every difference, including d <= 0.
Extended RangeDensityIntegrand(const RangeContext& context, Extended z, Extended s) {
  const std::int64_t k = context.groups;
  const Extended c = (Sqrt(2) * static_cast<Extended>(k)) * static_cast<Extended>(k - 1);
  const Extended e = static_cast<Extended>(k - 2);
  const Extended w = z - (Sqrt(2) * context.x) * s;
  const Extended d = NormalCdf(z) - NormalCdf(w);
  const Extended p = SafePower(e, d) * c;
  return ((p * NormalDensity(w)) * NormalDensity(z)) * s;
}

}  // namespace USeekQNEq
