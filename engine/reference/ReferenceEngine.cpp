#include "ReferenceEngine.h"

#include "EngineState.h"
#include "Quadrature.h"
#include "RangeDistribution.h"
#include "SeekQ.h"

namespace USeekQNEq::Reference {

namespace {

// Integrate2D of the integrand with ChiWeightT, with the edge rule.
Extended IntegrateRange(Extended (*integrand)(Extended, Extended)) {
  Extended whole = 0;
  AdaptCellWith(
      whole,
      [&](Extended y0, Extended y1, Extended x0, Extended x1) {
        return GaussProduct9(integrand, ChiWeightT, y0, y1, x0, x1);
      },
      [](Extended xlo, Extended xhi) { return EdgeCellUnresolved(XArg, xlo, xhi); },
      RangeInnerLow, RangeInnerHigh, RangeOuterLow, RangeOuterHigh, RangeLargestSide,
      RangeTolerance);
  return whole;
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
