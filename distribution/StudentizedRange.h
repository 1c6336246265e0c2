#pragma once

// The studentized range Q of k standard normal variables over an independent
// s, where nu s^2 is chi-square with nu degrees of freedom, computed
// directly: the upper tail P(Q > q) without forming 1 - P(Q <= q), so that
// small p-values keep their relative accuracy, and the lower tail likewise.
//
//   P(Q > q)  = integral over s > 0 of f_nu(s) T_k(q s) ds,
//   T_k(w)    = k integral of phi(z) [Phi(z)^(k-1) - (Phi(z) - Phi(z - w))^(k-1)] dz,
//   P(Q <= q) = integral over s > 0 of f_nu(s) k integral of phi(z) (Phi(z) - Phi(z - q s))^(k-1) dz ds,
//
// with the bracket formed from Phi(z - w) / Phi(z) by expm1 and log1p where it
// would cancel, Phi from erfc in extended precision (whose range reaches far
// below the smallest double), the chi density from Boost.Math's gamma density
// (any real nu), and adaptive Gauss-Kronrod quadrature, the outer integral in
// ln s. Plain C++ without Qt, independent of the engine's search.
namespace StudentizedRange {

// P(Q > q) for k >= 2 groups and nu > 0 degrees of freedom (nu may be
// infinite: the range of k standard normals). q <= 0 gives 1.
double UpperTail(double q, int k, double nu);

// P(Q <= q), computed directly as well: accurate where the upper tail is
// close to 1.
double LowerTail(double q, int k, double nu);

// The q with UpperTail(q, k, nu) = alpha, for 0 < alpha < 1.
double Quantile(double alpha, int k, double nu);

}  // namespace StudentizedRange
