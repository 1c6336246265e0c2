#include "ReferenceEngine.h"

#include "EngineState.h"
#include "Quadrature.h"
#include "RangeDistribution.h"
#include "SeekQ.h"

namespace USeekQNEq::Reference {

Extended RangeCdf(Extended x) {
  XArg = x;
  return Integrate2D(CdfIntegrandT, ChiWeightT, RangeInnerLow, RangeInnerHigh, RangeOuterLow,
                     RangeOuterHigh, RangeLargestSide, RangeTolerance);
}

Extended RangeDensity(Extended x) {
  XArg = x;
  return Integrate2D(DensityIntegrandT, ChiWeightT, RangeInnerLow, RangeInnerHigh,
                     RangeOuterLow, RangeOuterHigh, RangeLargestSide, RangeTolerance);
}

Extended SeekQ(std::int32_t groups, std::int32_t df, Extended alpha, SearchProgress& progress) {
  return SeekQWith(groups, df, alpha, progress, RangeCdf, RangeDensity);
}

}  // namespace USeekQNEq::Reference
