/*
 * Every call integrates a single integrand from scratch over a context built for that one x, so a
 * search repeats the full quadrature at each step.
 */
#include "ReferenceEngine.h"

#include "Quadrature.h"
#include "RangeDistribution.h"
#include "RangeDomain.h"
#include "SeekQ.h"
#include "SpecialFunctions.h"

namespace USeekQNEq::Reference {

namespace {

// Integrate2D of the integrand with ChiWeightT over the outer range (in two
// parts for large x, the peak's window for large nu).
template <class Integrand>
Extended IntegrateRange(const RangeContext& context, Integrand integrand) {
  // Capturing context by reference is sound because the integration finishes before the caller's
  // temporary dies.
  const auto inner = [&](Extended ty, Extended tx) { return integrand(context, ty, tx); };
  const auto outer = [&](Extended tx) { return ChiWeightT(context, tx); };
  return IntegrateOuterParts(context.x, context.df, [&](Extended xlo, Extended xhi) {
    return Integrate2D(inner, outer, RangeInnerLow, RangeInnerHigh, xlo, xhi, RangeLargestSide, RangeTolerance);
  });
}

}  // namespace

// For df = 2 the constant is 2^1 / (Gamma(1) 2^0) = 2.
RangeDistribution::RangeDistribution(std::int32_t groups, std::int32_t df)
    : groups_(groups), df_(df), chiConst_(ChiConstant(df)) {}

// x is q / sqrt(2), not q itself.
Extended RangeDistribution::Cdf(Extended x) const {
  return IntegrateRange({groups_, df_, chiConst_, x}, CdfIntegrandT);
}

// Newton's steps divide by this slope, so it must stay the derivative of Cdf in x.
Extended RangeDistribution::Density(Extended x) const {
  return IntegrateRange({groups_, df_, chiConst_, x}, DensityIntegrandT);
}

// Inside this namespace the unqualified RangeDistribution names the class above, hiding the fast
// engine's.
Extended SeekQ(std::int32_t groups, std::int32_t df, Extended alpha, SearchProgress& progress) {
  return SeekQWith<RangeDistribution>(groups, df, alpha, progress);
}

}  // namespace USeekQNEq::Reference
