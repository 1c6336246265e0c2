#pragma once

// A slow evaluation of the studentized range's upper tail in quad precision
// (__float128, libquadmath), for checking the direct tails deep down: the
// same integrals, in another formulation and another precision, by
// composite Gauss-Legendre on fine fixed panels over the support found by a
// scan. Takes seconds per value.
namespace QuadPrecisionRange {

// P(Q > q) for k groups and nu degrees of freedom (nu may be infinite).
long double UpperTail(double q, int k, double nu);

}  // namespace QuadPrecisionRange
