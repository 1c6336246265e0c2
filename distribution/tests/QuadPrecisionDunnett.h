#pragma once

#include <vector>

// A slow evaluation of the upper tail of Dunnett's statistic in quad
// precision (__float128, libquadmath), for checking the direct tail deep
// down and with unequal groups: the same two-dimensional integral,
//   P = integral of f_S(s) integral of phi(z) [1 - prod_i (1 - p_i(z, s))] dz ds,
// with p_i = Q((c s - lambda_i z) / tau_i), plus Q((c s + lambda_i z) / tau_i)
// two-sided, tau_i = sqrt(1 - lambda_i^2), S = chi_nu / sqrt(nu), by
// composite Gauss-Legendre on fine fixed panels. The inner integral runs
// uniformly over all of z's range, since with unequal lambdas it has a peak
// near each of +-lambda_i c s; the outer one over ln s, on the support found
// by a scan. Takes a few seconds per value.
namespace QuadPrecisionDunnett {

// P(max T_i > c) one-sided, P(max |T_i| > c) two-sided, for lambdas in
// (0, 1) and nu degrees of freedom (nu may be infinite: the normal).
long double UpperTail(double c, const std::vector<double>& lambdas, double nu, bool twoSided);

}  // namespace QuadPrecisionDunnett
