#pragma once

// A slow evaluation of the studentized maximum modulus' upper tail in quad
// precision (__float128, libquadmath), for checking the direct tail deep
// down: the same integral over the chi variable,
//   P(max |Z_i| / S > t) = integral of f_S(s) [1 - (1 - 2 Q(t s))^m] ds,
// in another precision and by another rule, composite Gauss-Legendre on
// fine fixed panels in ln s over the support found by a scan, with the
// bracket formed plainly as -expm1(m log1p(-2 Q)), which quad precision
// carries down to tails far below any tested. Takes a fraction of a second
// per value.
namespace QuadPrecisionMaximumModulus {

// P(M > t) for t > 0, m comparisons and nu degrees of freedom (nu may be
// infinite: then S = 1).
long double UpperTail(double t, int m, double nu);

}  // namespace QuadPrecisionMaximumModulus
