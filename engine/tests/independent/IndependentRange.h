#pragma once

#include <cstdint>

// An independent evaluation of the studentized range, for checking the
// engine: another formulation and other methods, sharing no code with it.
//  - The upper tail is computed directly, P(Q > q) = integral of f_nu(s)
//    T(q s) ds, with T(r) = P(range > r) = k integral of phi(z) (Phi(z)^(k-1)
//    - (Phi(z) - Phi(z - r))^(k-1)) dz formed without cancellation
//    (expm1/log1p), so small levels keep their relative accuracy.
//  - Phi from erfcl; the chi density from Boost.Math's gamma density.
//  - Globally adaptive Gauss-Kronrod (7/15) with a relative tolerance, the outer
//    integral in u = ln s so that the region s ~ 1/q, where the inner
//    integral switches on for large q, is as wide as any other.
namespace IndependentRange {

// P(Q > q) for k groups and nu degrees of freedom.
long double UpperTail(std::int32_t groups, std::int32_t df, long double q);

// The q with P(Q > q) = alpha, to about 1e-10 relative.
long double CriticalQ(std::int32_t groups, std::int32_t df, long double alpha);

// The same q, where it is known to lie close to `near`: the tail is evaluated
// just below and just above `near`, and where alpha lies between the two, q
// is found by interpolating ln(tail) in ln q over that short step; only
// otherwise is it searched for from scratch, which takes a dozen or more
// evaluations.
long double CriticalQNear(std::int32_t groups, std::int32_t df, long double alpha, long double near);

}  // namespace IndependentRange
