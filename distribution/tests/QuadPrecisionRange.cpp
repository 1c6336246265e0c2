#include "QuadPrecisionRange.h"

#include <quadmath.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace QuadPrecisionRange {
namespace {

using Quad = __float128;

const Quad kPi = 4 * atanq(1);

// Gauss-Legendre nodes and weights on [-1, 1], by Newton's method on the
// Legendre polynomial from Chebyshev's guesses, to quad precision.
struct Rule {
  std::vector<Quad> nodes, weights;
};

Rule Legendre(int n) {
  Rule rule;
  for (int i = 0; i < n; ++i) {
    Quad x = cosq(kPi * (i + 0.75) / (n + 0.5));
    Quad derivative = 0;
    for (int step = 0; step < 100; ++step) {
      Quad p0 = 1;
      Quad p1 = x;
      for (int j = 2; j <= n; ++j) {
        const Quad p2 = ((2 * j - 1) * x * p1 - (j - 1) * p0) / j;
        p0 = p1;
        p1 = p2;
      }
      derivative = n * (x * p1 - p0) / (x * x - 1);
      const Quad dx = p1 / derivative;
      x -= dx;
      if (fabsq(dx) < 1e-32) break;
    }
    rule.nodes.push_back(x);
    rule.weights.push_back(2 / ((1 - x * x) * derivative * derivative));
  }
  return rule;
}

const Rule& Gauss() {
  static const Rule rule = Legendre(8);
  return rule;
}

// The integral of f over [a, b] in `panels` equal panels of the 8-point rule.
template <class F>
Quad Composite(const F& f, Quad a, Quad b, int panels) {
  const Rule& rule = Gauss();
  const Quad width = (b - a) / panels;
  Quad sum = 0;
  for (int p = 0; p < panels; ++p) {
    const Quad mid = a + (p + 0.5) * width;
    for (std::size_t i = 0; i < rule.nodes.size(); ++i) sum += rule.weights[i] * f(mid + width / 2 * rule.nodes[i]);
  }
  return sum * width / 2;
}

// Where f (positive, unimodal) is above 1e-40 of its largest value on a scan
// of [a, b] in steps of `step`, widened by one step on each side.
template <class F>
std::pair<Quad, Quad> Support(const F& f, Quad a, Quad b, Quad step) {
  std::vector<Quad> values;
  Quad largest = 0;
  for (Quad x = a; x <= b; x += step) {
    values.push_back(f(x));
    largest = std::max(largest, values.back());
  }
  std::size_t first = values.size();
  std::size_t last = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] > largest * 1e-40) {
      first = std::min(first, i);
      last = i;
    }
  }
  return {a + (static_cast<Quad>(first) - 1) * step, a + (static_cast<Quad>(last) + 1) * step};
}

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
  const auto [a, b] = Support(integrand, -12, w + 12, 0.25);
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
  const auto [a, b] = Support(integrand, bottom, 4, std::min<Quad>(0.5, 2 * spread));
  const Quad width = std::min<Quad>(0.25, spread / 2);
  return static_cast<long double>(Composite(integrand, a, b, static_cast<int>((b - a) / width) + 1));
}

}  // namespace QuadPrecisionRange
