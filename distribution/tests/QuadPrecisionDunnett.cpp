#include "QuadPrecisionDunnett.h"

#include <quadmath.h>

#include "QuadRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace QuadPrecisionDunnett {
namespace {

using namespace QuadRules;

// The x between a and b where `below`, false at a and true at b, turns, by
// bisection.
template <class F>
Quad Crossing(const F& below, Quad a, Quad b) {
  for (int i = 0; i < 100; ++i) {
    const Quad mid = (a + b) / 2;
    (below(mid) == below(b) ? b : a) = mid;
  }
  return (a + b) / 2;
}

// The standard normal's upper tail and density.
Quad Q(Quad x) { return erfcq(x / sqrtq(2)) / 2; }
Quad PhiDensity(Quad x) { return expq(-x * x / 2) / sqrtq(2 * kPi); }

// The comparisons, equal lambdas taken together (the product's factors are
// then powers).
struct Comparison {
  Quad lambda, tau;
  int count;
};

class Comparisons {
 public:
  Comparisons(const std::vector<double>& lambdas, bool twoSided) : twoSided_(twoSided) {
    std::map<double, int> counts;
    for (double lambda : lambdas) ++counts[lambda];
    for (const auto& [lambda, count] : counts) {
      const Quad l = lambda;
      comparisons_.push_back({l, sqrtq(1 - l * l), count});
      narrowest_ = std::min(narrowest_, comparisons_.back().tau);
    }
    total_ = static_cast<int>(lambdas.size());
  }

  // P(max Z_i > w), or P(max |Z_i| > w), for the correlated standard normals
  // Z_i = lambda_i Z + tau_i E_i: the control's Z integrated out, and
  // 1 - prod (1 - p_i) formed as -expm1(sum log1p(-p_i)), since it lies far
  // below quad precision's 1e-34 in the deep tails. Each phi(z) p_i(z)
  // peaks near lambda_i w (two-sided, near -lambda_i w as well), about tau_i
  // wide: equal panels of the narrowest tau, and of half a unit at most, over
  // all of z where any of them can matter (twice as fine changes no digit of
  // a long double, even for tau = 0.1 and tails of 1e-197).
  Quad NormalTail(Quad w) const {
    const auto integrand = [&](Quad z) -> Quad {
      Quad logRest = 0;
      for (const Comparison& c : comparisons_) {
        Quad p = Q((w - c.lambda * z) / c.tau);
        if (twoSided_) p += Q((w + c.lambda * z) / c.tau);
        if (p >= 1) return PhiDensity(z);
        logRest += c.count * log1pq(-p);
      }
      return PhiDensity(z) * -expm1q(logRest);
    };
    const Quad reach = fabsq(w) + 12;
    const Quad width = std::min<Quad>(0.5, narrowest_);
    return Composite(integrand, -reach, reach, static_cast<int>(2 * reach / width) + 1);
  }

  // The logarithm of Bonferroni's bound of NormalTail(w): each Z_i alone
  // exceeds w with chance Q(w) (|Z_i|, 2 Q(w)).
  Quad LogBound(Quad w) const { return logq((twoSided_ ? 2 : 1) * total_ * Q(w)); }

 private:
  std::vector<Comparison> comparisons_;
  bool twoSided_;
  Quad narrowest_ = 1;
  int total_ = 0;
};

}  // namespace

long double UpperTail(double c, const std::vector<double>& lambdas, double nu, bool twoSided) {
  const Comparisons comparisons(lambdas, twoSided);
  if (std::isinf(nu)) return static_cast<long double>(comparisons.NormalTail(c));
  if (twoSided && c <= 0) return 1;
  const Quad half = static_cast<Quad>(nu) / 2;
  const Quad logConstant = logq(2) + half * logq(half) - lgammaq(half);
  // In t = ln s: the chi density of s times s, and the normals' tail at c s.
  const auto integrand = [&](Quad t) -> Quad {
    const Quad s = expq(t);
    const Quad density = expq(logConstant + nu * t - half * s * s);
    return density == 0 ? 0 : density * comparisons.NormalTail(c * s);
  };
  // The range in t. The integrand at t = 0 is at least the density there
  // times Q(c) (one comparison's tail); it is nowhere above the density, and
  // for t > 0 nowhere above the density times Bonferroni's bound at c e^t.
  // It is cut where those bounds lie e^-110 below its value at 0, and below
  // s = e^(-5 - 40 / nu) / c as well: the mass under that is at most about
  // e^-40 of the tail, which falls like c^-nu for small nu.
  const Quad logQc = logq(Q(c));
  const auto relativeDensity = [&](Quad t) { return nu * (t - expm1q(2 * t) / 2); };
  const auto aboveNegligible = [&](Quad t) {
    return relativeDensity(t) + std::min<Quad>(0, comparisons.LogBound(c * expq(t))) - logQc < -110;
  };
  const auto belowNegligible = [&](Quad t) { return relativeDensity(t) - logQc < -110; };
  Quad top = 1;
  while (!aboveNegligible(top)) top *= 2;
  top = Crossing(aboveNegligible, 0, top);
  Quad bottom = -1;
  while (!belowNegligible(bottom)) bottom *= 2;
  bottom = std::max(Crossing(belowNegligible, 0, bottom), -logq(std::max(c, 1.0)) - 5 - 40 / nu);
  // The integrand's peak is about 1 / sqrt(2 nu) wide in t: the chi
  // density's is, and the tail, falling like e^(-c^2 s^2 / 2), moves it down
  // to s^2 = nu / (nu + c^2), where it is as wide again.
  const Quad spread = 1 / sqrtq(nu);
  const auto [a, b] = Support(integrand, bottom, top, std::min<Quad>(0.5, 2 * spread), 1e-30);
  const Quad width = std::min<Quad>(0.5, spread / 2);
  return static_cast<long double>(Composite(integrand, a, b, static_cast<int>((b - a) / width) + 1));
}

}  // namespace QuadPrecisionDunnett
