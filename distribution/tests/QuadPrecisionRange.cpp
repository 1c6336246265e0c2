#include "QuadPrecisionRange.h"

#include <quadmath.h>

#include "QuadRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace QuadPrecisionRange {
namespace {

using namespace QuadRules;

Quad Phi(Quad x) { return erfcq(-x / sqrtq(2)) / 2; }
Quad PhiDensity(Quad x) { return expq(-x * x / 2) / sqrtq(2 * kPi); }

// P(range of k standard normals > w): the density of the largest times the
// chance that another lies more than w below it, 1 - (1 - r)^(k-1) with
// r = Phi(z - w) / Phi(z), through expm1 and log1p because that chance is
// far below quad precision's 1e-34 in the deep tails.
Quad RangeTail(Quad w, int k) {
  const auto integrand = [&](Quad z) -> Quad {
    const Quad top = Phi(z);
    if (top == 0) return 0;
    const Quad r = Phi(z - w) / top;
    return k * PhiDensity(z) * powq(top, k - 1) * -expm1q((k - 1) * log1pq(-r));
  };
  const auto [a, b] = Support(integrand, -12, w + 12, 0.25, 1e-40);
  return Composite(integrand, a, b, static_cast<int>((b - a) / 0.5) + 1);
}

}  // namespace

long double UpperTail(double q, int k, double nu) {
  if (std::isinf(nu)) return static_cast<long double>(RangeTail(q, k));
  const Quad half = static_cast<Quad>(nu) / 2;
  const Quad logConstant = logq(2) + half * logq(half) - lgammaq(half);
  // In t = ln s: the chi density of s times s, and the range's tail at q s.
  const auto integrand = [&](Quad t) -> Quad {
    const Quad s = expq(t);
    const Quad density = expq(logConstant + nu * t - half * s * s);
    return density == 0 ? 0 : density * RangeTail(q * s, k);
  };
  // The chi density is about 1 / sqrt(2 nu) wide in t and falls like s^nu
  // below its peak; the range's tail moves the mass down to s ~ 1 / q at most.
  const Quad spread = 1 / sqrtq(2 * half);
  const Quad bottom = -logq(std::max(q, 1.0)) - 5 - 40 / nu;
  const auto [a, b] = Support(integrand, bottom, 4, std::min<Quad>(0.5, 2 * spread), 1e-40);
  const Quad width = std::min<Quad>(0.25, spread / 2);
  return static_cast<long double>(Composite(integrand, a, b, static_cast<int>((b - a) / width) + 1));
}

}  // namespace QuadPrecisionRange
