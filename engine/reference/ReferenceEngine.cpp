#include "ReferenceEngine.h"

#include "EngineState.h"
#include "Quadrature.h"
#include "RangeDistribution.h"
#include "SeekQ.h"

namespace USeekQNEq::Reference {

namespace {

// Integrate2D of the integrand with ChiWeightT over the whole outer range,
// or for large x over its two parts at the edge split, lower part first.
Extended IntegrateRange(Extended (*integrand)(Extended, Extended)) {
  const Extended split = EdgeSplit(XArg);
  if (split == RangeOuterLow) {
    return Integrate2D(integrand, ChiWeightT, RangeInnerLow, RangeInnerHigh, RangeOuterLow,
                       RangeOuterHigh, RangeLargestSide, RangeTolerance);
  }
  const Extended lower = Integrate2D(integrand, ChiWeightT, RangeInnerLow, RangeInnerHigh,
                                     RangeOuterLow, split, RangeLargestSide, RangeTolerance);
  const Extended upper = Integrate2D(integrand, ChiWeightT, RangeInnerLow, RangeInnerHigh, split,
                                     RangeOuterHigh, RangeLargestSide, RangeTolerance);
  return lower + upper;
}

}  // namespace

Extended RangeCdf(Extended x) {
  XArg = x;
  return IntegrateRange(CdfIntegrandT);
}

Extended RangeDensity(Extended x) {
  XArg = x;
  return IntegrateRange(DensityIntegrandT);
}

Extended SeekQ(std::int32_t groups, std::int32_t df, Extended alpha, SearchProgress& progress) {
  return SeekQWith(groups, df, alpha, progress, RangeCdf, RangeDensity);
}

}  // namespace USeekQNEq::Reference
