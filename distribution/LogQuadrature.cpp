#include "LogQuadrature.h"

namespace LogQuadrature {

// ln Phi(x) for every finite x: log1p of the upper tail above 0; erfc below,
// in extended precision where the double one underflows (x < -37), and the
// asymptotic series of Mills' ratio beyond the reach of that (x < -150),
// where its fifth term is below 1e-19.
double LogPhi(double x) {
  if (x > 0) return std::log1p(-0.5 * std::erfc(x * kSqrtHalf));
  if (x > -37) return std::log(0.5 * std::erfc(-x * kSqrtHalf));
  if (x > -150) return static_cast<double>(std::log(0.5L * std::erfc(-x * static_cast<long double>(kSqrtHalf))));
  const double y = 1 / (x * x);
  return -0.5 * x * x - kLogSqrtTwoPi - std::log(-x) + std::log1p(y * (-1 + y * (3 + y * (-15 + y * 105))));
}

}  // namespace LogQuadrature
