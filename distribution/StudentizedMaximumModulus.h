#pragma once

// The studentized maximum modulus: the largest of m independent |Z_i|,
// standard normals, over an independent S = chi_nu / sqrt(nu),
//   M = max_i |Z_i| / S,
// the reference distribution of Dunnett's T3, which compares each pair's
// Welch t with it at m comparisons and that pair's own (fractional) degrees
// of freedom. Given S = s the m moduli are independent, each above t s with
// chance 2 Q(t s), Q the standard normal's upper tail, so that
//   P(M > t) = integral over s > 0 of f_S(s) [1 - (1 - 2 Q(t s))^m] ds,
// and for infinitely many degrees of freedom (S = 1)
//   P(M > t) = 1 - (1 - 2 Q(t))^m.
// The bracket is formed as -expm1(m log1p(-2 Q)), or where m 2 Q is tiny as
// its binomial series, in logarithms throughout, with ln Q from erfc (and
// Mills' series where erfc underflows), so that no tail is formed as 1 - F.
// The integral over s is summed as the studentized range's outer one is
// (LogQuadrature): over ln s on a lattice fixed in ln(t s), by the trapezoid
// rule from the peak's width, cut where the integrand has fallen by e^-33
// and halved until two sums agree. Where the tail is above a quarter (the
// moduli alone exceed t with chance above 1/2) it is one minus the lower
// tail, the same integral over (1 - 2 Q(t s))^m, so that tails close to 1
// keep their order. The cost does not grow with m, but with the integrand's
// span in ln s over the sharpness of its drop: a few microseconds a tail at
// many degrees of freedom, some tens at 5 to 20, a few hundred for
// m = 499500 at 2 (the drop then 0.04 wide in ln s, the chi density's lower
// side 16 long). Relative accuracy about 1e-10 at any depth, for any m from 1
// on and any nu from 0.01 up: against the same integral in quad precision,
// for m from 2 to 499500, nu from 2 to 1000.7 and tails from 0.9 to 1e-100,
// within 1e-13. The same bits on every run. Plain C++ without Qt.
namespace StudentizedMaximumModulus {

// P(M > t) for m >= 1 comparisons and nu >= 0.01 degrees of freedom (nu may
// be infinite). t <= 0 gives 1. With m = 1 it is the two-sided tail of
// Student's t.
double UpperTail(double t, int m, double nu);

// The t with UpperTail(t, m, nu) = alpha, for 0 < alpha < 1; infinity where
// that t lies beyond the largest double (tiny alpha at few degrees of
// freedom, whose tail falls only like t^-nu).
double Quantile(double alpha, int m, double nu);

}  // namespace StudentizedMaximumModulus
