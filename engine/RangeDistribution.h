#pragma once

#include <cstdint>
#include <optional>

#include "Extended.h"
#include "RangeDomain.h"
#include "RangeIntegration.h"

// The distribution of the studentized range Q of k standard normal variables
// over an independent s with nu degrees of freedom:
//   P(Q <= q) = integral over s > 0 of f_nu(s) *
//               (integral over z of k phi(z) (Phi(z) - Phi(z - q s))^(k-1) dz) ds.
// The search works in x = q / sqrt(2). k, nu and the chi density's constant
// for nu are fixed for a search: a RangeDistribution holds them, and every
// integrand below is given them, with x, in a RangeContext. The integrals are
// taken over the domain of RangeDomain.h.
namespace USeekQNEq {

// P(Q <= sqrt(2) x) and its slope at the points a search asks for, for one
// search at a time: it keeps what one evaluation computed for the next.
class RangeDistribution {
 public:
  // Forms ChiConstant(df), and fails as it does for df < 1.
  RangeDistribution(std::int32_t groups, std::int32_t df);

  // P(Q <= sqrt(2) x).
  Extended Cdf(Extended x);

  // The derivative of Cdf with respect to x (not q).
  Extended Density(Extended x);

  // What the integrals at x are given.
  RangeContext At(Extended x) const { return {groups_, df_, chiConst_, x}; }

 private:
  // The search asks for Cdf right after Density at the same point, so the
  // distribution is computed together with the density and kept for that
  // call. Where the distribution was not asked for after the last density
  // (the slope safeguard halves the point and asks for the slope again), the
  // density is computed alone until it is.
  struct KeptCdf {
    std::optional<Extended> densityPoint;  // the point of the last density
    bool valid = false;                    // value is the distribution there
    Extended value = 0;
    bool askedAfterDensity = true;
  };

  std::int32_t groups_;
  std::int32_t df_;
  Extended chiConst_;
  KeptCdf kept_;
};

// The pieces of the two integrals, for tests that look inside them and for
// the plain integration of the reference engine.
Extended RangeIntegrand(const RangeContext& context, Extended z, Extended s);
Extended RangeDensityIntegrand(const RangeContext& context, Extended z, Extended s);
Extended CdfIntegrandT(const RangeContext& context, Extended ty, Extended tx);
Extended DensityIntegrandT(const RangeContext& context, Extended ty, Extended tx);
Extended ChiWeightT(const RangeContext& context, Extended tx);

}  // namespace USeekQNEq
