#include "ReferenceEngine.h"

#include "EngineState.h"
#include "Quadrature.h"
#include "RangeDistribution.h"
#include "SeekQ.h"

namespace USeekQNEq::Reference {

namespace {

// Integrate2D of the integrand with ChiWeightT over the outer range (in two
// parts for large x, the peak's window for large nu).
Extended IntegrateRange(Extended (*integrand)(Extended, Extended)) {
  return IntegrateOuterParts(XArg, NuDf, [&](Extended xlo, Extended xhi) {
    return Integrate2D(integrand, ChiWeightT, RangeInnerLow, RangeInnerHigh, xlo, xhi,
                       RangeLargestSide, RangeTolerance);
  });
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
