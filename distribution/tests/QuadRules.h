#pragma once

#include <quadmath.h>

#include <algorithm>
#include <utility>
#include <vector>

// What the slow quad-precision evaluations of the tests share: __float128,
// Gauss-Legendre on fixed panels, and the support of a positive integrand
// found by a scan.
namespace QuadRules {

using Quad = __float128;

inline const Quad kPi = 4 * atanq(1);

// Gauss-Legendre nodes and weights on [-1, 1], by Newton's method on the
// Legendre polynomial from Chebyshev's guesses, to quad precision.
struct Rule {
  std::vector<Quad> nodes, weights;
};

inline Rule Legendre(int n) {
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

inline const Rule& Gauss() {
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

// Where f (positive) is above `fraction` of its largest value on a scan of
// [a, b] in steps of `step`, from the first such point to the last, widened
// by one step on each side.
template <class F>
std::pair<Quad, Quad> Support(const F& f, Quad a, Quad b, Quad step, Quad fraction) {
  std::vector<Quad> values;
  Quad largest = 0;
  for (Quad x = a; x <= b; x += step) {
    values.push_back(f(x));
    largest = std::max(largest, values.back());
  }
  std::size_t first = values.size();
  std::size_t last = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] > largest * fraction) {
      first = std::min(first, i);
      last = i;
    }
  }
  return {a + (static_cast<Quad>(first) - 1) * step, a + (static_cast<Quad>(last) + 1) * step};
}

}  // namespace QuadRules
