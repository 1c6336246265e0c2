#pragma once

#include <memory>
#include <vector>

// Dunnett's statistic: the largest of m comparisons with one control,
//   T_i = (mean_i - mean_0) / (sigma-hat sqrt(1/n_i + 1/n_0)),
// each a Student's t on nu degrees of freedom, correlated through the shared
// control as lambda_i lambda_j with lambda_i = sqrt(n_i / (n_i + n_0)).
// That product form turns the multivariate t's tail into a two-dimensional
// integral (Dunnett 1955): with S = chi_nu / sqrt(nu), Z the control's
// standard normal and tau_i = sqrt(1 - lambda_i^2),
//   P(max T_i > c)   = E[1 - prod_i (1 - Q((c S - lambda_i Z) / tau_i))],
//   P(max |T_i| > c) = E[1 - prod_i (1 - Q((c S - lambda_i Z) / tau_i)
//                                       - Q((c S + lambda_i Z) / tau_i))],
// Q the standard normal's upper tail. It is computed by quadrature in
// logarithms, as the studentized range's tail is, so that it keeps its
// relative accuracy (about 1e-10) however small it is, and gives the same
// bits on every run. Plain C++ without Qt.
namespace Dunnett {

// Two-sided: the largest |T_i|; one-sided: the largest T_i (for
// mean_i < mean_0, the largest -T_i, which has the same distribution).
enum class Sides { Two, One };

// The most comparisons taken: those of 1000 groups with one control.
constexpr int kMaxComparisons = 999;

// lambda = sqrt(n / (n + n0)) for a group of n observations against a
// control of n0.
double Lambda(double n, double n0);

// P(max T_i > c) or P(max |T_i| > c), for 1 to kMaxComparisons lambdas,
// each in (0, 1), and nu >= 0.01 degrees of freedom or infinity (the
// normal). c <= 0 gives 1 two-sided; one-sided the tail is then computed
// as well, since it is below 1 there.
double UpperTail(double c, const std::vector<double>& lambdas, double nu, Sides sides);

// The critical value c with UpperTail(c, lambdas, nu, sides) = alpha, for
// 0 < alpha < 1, one-sided below 1/2, so that c is positive (the tail at
// c = 0 is at least 1/2); infinity where c lies beyond the largest double.
double Quantile(double alpha, const std::vector<double>& lambdas, double nu, Sides sides);

// The same for many tails of one set of comparisons, as the p-values of an
// analysis and the steps of its critical value's search need: the inner
// integral, over the control's normal for a given scale, depends on the
// lambdas and w = c s alone, and is computed once for each w of a lattice in
// ln w that serves every c and nu (see StudentizedRange::Tails). The free
// functions above are each one call on a fresh Tails. Not to be shared
// between threads.
class Tails {
 public:
  Tails(const std::vector<double>& lambdas, Sides sides);
  ~Tails();
  Tails(Tails&&) noexcept;
  Tails& operator=(Tails&&) noexcept;

  double Upper(double c, double nu);
  double Quantile(double alpha, double nu);

 private:
  struct Memory;
  std::unique_ptr<Memory> memory_;
};

}  // namespace Dunnett
