#include "QuadPrecisionMaximumModulus.h"

#include <quadmath.h>

#include "QuadRules.h"

#include <algorithm>
#include <cmath>

namespace QuadPrecisionMaximumModulus {
namespace {

using namespace QuadRules;

// P(max of m moduli |Z_i| > w): each lies above w with chance erfc(w / sqrt 2).
Quad ModulusTail(Quad w, int m) { return -expm1q(m * log1pq(-erfcq(w / sqrtq(2)))); }

}  // namespace

long double UpperTail(double t, int m, double nu) {
  if (std::isinf(nu)) return static_cast<long double>(ModulusTail(t, m));
  const Quad half = static_cast<Quad>(nu) / 2;
  const Quad logConstant = logq(2) + half * logq(half) - lgammaq(half);
  // In x = ln s: the chi density of S = chi_nu / sqrt(nu) times s, and the
  // moduli's tail at t s.
  const auto integrand = [&](Quad x) -> Quad {
    const Quad s = expq(x);
    const Quad density = expq(logConstant + 2 * half * x - half * s * s);
    return density == 0 ? 0 : density * ModulusTail(t * s, m);
  };
  // The chi density is about 1 / sqrt(2 nu) wide in ln s and falls like
  // s^nu below its peak, which the moduli's tail moves down to s ~ 1 / t
  // at most. With many comparisons that tail drops from 1 to m 2 Q(w) near
  // w = sqrt(2 ln m), over about 1 / (2 ln m) in ln w: the panels are a
  // fraction of the narrower of the two (halving them changes no digit of
  // a long double on the tests' grid).
  const Quad spread = 1 / sqrtq(2 * half);
  const Quad bottom = -logq(std::max(t, 1.0)) - 5 - 40 / nu;
  const auto [a, b] = Support(integrand, bottom, 4, std::min<Quad>(0.25, spread), 1e-40);
  const Quad width = std::min<Quad>(1.0 / 64, spread / 16);
  return static_cast<long double>(Composite(integrand, a, b, static_cast<int>((b - a) / width) + 1));
}

}  // namespace QuadPrecisionMaximumModulus
