#include "SpecialFunctions.h"

#include <cmath>

#include "Checked.h"

namespace USeekQNEq {

using Runtime::Divide;
using Runtime::Exp;
using Runtime::Finite;
using Runtime::Ln;
using Runtime::Ln1p;
using Runtime::Sqrt;

namespace {

// Beyond this magnitude exp(-x^2/2) is zero in the extended format.
constexpr Extended kDensityCutoff = 11351.0L;
// Up to this point the half-area series converges quickly; beyond it the
// rational tail formula is accurate to 1e-5 relative in the tail.
constexpr Extended kSeriesLimit = 6.8L;
// The series stops when its sum changes by less than this, relatively.
constexpr Extended kSeriesTolerance = 1e-14L;
// exp(t) underflows to zero below this exponent.
constexpr Extended kExpUnderflow = -11356.0L;

// Beyond LargestDirectDf: ln(chiConst e^(-nu/2)) = ln 2 + (h ln h - h - ln Gamma(h))
// with h = nu/2, and Stirling's formula turns the bracket into
// ln(h)/2 - ln(2 pi)/2 - StirlingError(h), free of the large terms that cancel.
Extended ScaledChiConstant(std::int32_t df) {
  const Extended h = static_cast<Extended>(df) / 2;
  return Sqrt(Divide(2 * h, Pi)) * Exp(-StirlingError(h));
}

// u^2 - 1 - 2 ln u = delta^2 + 2 (delta - ln(1 + delta)) with delta = u - 1:
// near the peak both terms are of order delta^2, with no cancellation of
// terms of order delta.
Extended PeakDistance(Extended u) {
  const Extended delta = u - 1;
  return delta * delta + 2 * (delta - Ln1p(delta));
}

}  // namespace

Extended NormalDensity(Extended x) {
  if (std::fabs(x) >= kDensityCutoff) return 0;
  return Divide(Exp(-(x * x) * 0.5L), Sqrt(TwoPi));
}

Extended NormalHalfArea(Extended x) {
  x = std::fabs(x);
  if (!(x <= kSeriesLimit)) {
    const Extended v = Finite(x * x);
    const Extended c = Divide(1, 0.22L * v + 0.704L);
    const Extended d = (v + 3) - c;
    const Extended r = 1 - Divide(1, d);
    return 0.5L - Divide(Exp(-v / 2) * r, Sqrt(TwoPi) * x);
  }
  if (x <= 0) return 0;

  // Power series in y = x^2/4 with the factor exp(-x^2/8) taken out. The sum
  // is compared with the sum of the previous full pass; for x <= 6.8 it stops
  // within about 35 passes.
  const Extended y = x * x * 0.25L;
  Extended a = 1;
  Extended b = y;
  Extended sum = 1;
  Extended previous = 0;
  std::int32_t n = 2;
  for (;;) {
    a = ((b - a) * y) / n;
    ++n;
    sum = sum + a / n;
    if (kSeriesTolerance * sum > std::fabs(sum - previous)) break;
    b = ((a - b) * y) / n;
    ++n;
    previous = sum;
  }
  return ((Exp(-0.5L * y) * x) * sum) / Sqrt(TwoPi);
}

Extended NormalCdf(Extended x) {
  if (x < 0) {
    const Extended r = 0.5L - NormalHalfArea(std::fabs(x));
    return r >= 0 ? r : 0;
  }
  if (!(x > 0)) return 0.5L;
  const Extended r = NormalHalfArea(x) + 0.5L;
  return r > 1 ? 1 : r;
}

Extended GammaHalf(Extended x) {
  if (x > 1.25L) return Finite(GammaHalf(x - 1) * (x - 1));
  if (x > 0.75L) return 1;
  return Sqrt(Pi);
}

Extended ExpPower(Extended base, Extended exponent) { return Exp(exponent * Ln(base)); }

Extended SafePower(Extended exponent, Extended base) {
  if (base > 0) {
    const Extended t = exponent * Ln(base);
    return t > kExpUnderflow ? Exp(t) : 0;
  }
  return exponent == 0 ? 1 : 0;
}

Extended StirlingError(Extended h) {
  const Extended r = 1 / h;
  const Extended r2 = r * r;
  return r * (1.0L / 12 - r2 * (1.0L / 360 - r2 * (1.0L / 1260 - r2 / 1680)));
}

Extended ChiConstant(std::int32_t df) {
  if (df > LargestDirectDf) return ScaledChiConstant(df);
  const Extended nu = df;
  const Extended h = nu / 2;
  const Extended a = ExpPower(nu, h);
  const Extended g = GammaHalf(h);
  const Extended b = ExpPower(2, h - 1);
  return Divide(a, Finite(g * b));
}

Extended ChiDensity(Extended u, std::int32_t df, Extended chiConst) {
  const Extended nu = df;
  if (df > LargestDirectDf) {
    return Divide(chiConst * Exp(-(nu * 0.5L) * PeakDistance(u)), u);
  }
  return Finite(ExpPower(u, nu - 1) * chiConst) * Exp(u * u * (nu * -0.5L));
}

}  // namespace USeekQNEq
