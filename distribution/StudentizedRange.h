#pragma once

#include <memory>

// The studentized range Q of k standard normal variables over an independent
// s, where nu s^2 is chi-square with nu degrees of freedom, computed
// directly: the upper tail P(Q > q) without forming 1 - P(Q <= q), so that
// small p-values keep their relative accuracy, and the lower tail likewise.
//
//   P(Q > q)  = integral over s > 0 of f_nu(s) T_k(q s) ds,
//   T_k(w)    = k integral of phi(z) [Phi(z)^(k-1) - (Phi(z) - Phi(z - w))^(k-1)] dz,
//   P(Q <= q) = integral over s > 0 of f_nu(s) k integral of phi(z) (Phi(z) - Phi(z - q s))^(k-1) dz ds,
//
// Everything is held in logarithms, so no tail underflows before the end:
// the bracket from ln Phi(z - w) - ln Phi(z) with expm1 and log1p where it
// would cancel, ln Phi from erfc (in extended precision, and then Mills'
// series, where the double erfc underflows), and the chi density from
// Stirling's series, whose large terms cancel exactly. Each integral is
// cut where its integrand has fallen by e^-33 from the peak, and summed by
// the trapezoid rule, the step halved from the peak's width until two sums
// agree. The inner one runs over the largest normal on lattices anchored at
// 0, whose nodes' normal tails serve every w; where the upper inner tail is
// the larger, it is 1 minus the lower one, whose integrand is narrower. The
// outer one runs over ln s on a lattice fixed in ln w = ln s + ln q, so that
// the inner tails at its points serve every q (Tails below). Relative accuracy
// about 1e-10 for k up to 1000 and any nu from 0.01 up. Plain C++ without
// Qt, independent of the engine.
namespace StudentizedRange {

// P(Q > q) for 2 <= k <= 1000 groups and nu >= 0.01 degrees of freedom (nu
// may be infinite: the range of k standard normals). q <= 0 gives 1.
double UpperTail(double q, int k, double nu);

// P(Q <= q), computed directly as well: accurate where the upper tail is
// close to 1.
double LowerTail(double q, int k, double nu);

// The q with UpperTail(q, k, nu) = alpha, for 0 < alpha < 1; infinity where
// that q lies beyond the largest double (tiny alpha with nu below 1).
double Quantile(double alpha, int k, double nu);

// The same for many tails and quantiles of one number of groups, as every
// pair of an analysis and every step of a quantile's search need: the inner
// integral, over the normals for a given range w, depends on k and w alone,
// and is computed once for each w of a lattice in ln w that serves every q
// and nu. The free functions above are each one call on a fresh Tails, so
// both give the same bits. A Tails remembers what it computed and is not to
// be shared between threads.
class Tails {
 public:
  explicit Tails(int k);
  ~Tails();
  Tails(Tails&&) noexcept;
  Tails& operator=(Tails&&) noexcept;

  double Upper(double q, double nu);
  double Lower(double q, double nu);
  double Quantile(double alpha, double nu);

 private:
  struct Memory;
  int k_;
  std::unique_ptr<Memory> memory_;
};

}  // namespace StudentizedRange
