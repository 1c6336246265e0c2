#include "StudentizedRange.h"

#include <algorithm>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <vector>

#include "Errors.h"

namespace StudentizedRange {
namespace {

using Real = long double;
using Rule = boost::math::quadrature::gauss_kronrod<Real, 21>;

// Relative tolerances: the outer integral ten times below the accuracy
// promised for the tails, the inner ones a thousand times below the outer,
// so that their rounding does not look like an error of the outer rule.
constexpr Real kOuterTolerance = 1e-11L;
constexpr Real kInnerTolerance = 1e-14L;
// Breakpoints closer than this, relatively, are merged.
constexpr Real kClosestBreaks = 1e-6L;
// Bisections of one piece of an integral at most.
constexpr unsigned kMaxDepth = 15;
// The largest number of groups taken.
constexpr int kMaxGroups = 1000;
// Half-widths, in z, around the mass of the inner integrals: beyond them
// phi(z) has fallen by e^-72 against its peak.
constexpr Real kInnerReach = 12;

const Real kSqrtHalf = 0.707106781186547524400844362104849039L;
const Real kOneOverSqrtTwoPi = 0.398942280401432677939946059934381868L;

Real Phi(Real x) { return 0.5L * std::erfc(-x * kSqrtHalf); }
Real UpperPhi(Real x) { return 0.5L * std::erfc(x * kSqrtHalf); }
Real PhiDensity(Real x) { return kOneOverSqrtTwoPi * std::exp(-0.5L * x * x); }

// Phi(z) - Phi(z - w) for w >= 0 without cancellation, given p = Phi(z) and
// below = Phi(z - w): their difference where both points lie below 0, the
// upper tails' where both lie above, and for a short step 5-point
// Gauss-Legendre over phi, which is exact far beyond the digits kept.
Real Between(Real z, Real w, Real p, Real below) {
  if (w < 0.5L) {
    static const Real nodes[5] = {0, 0.538469310105683091036314420700208805L,
                                  -0.538469310105683091036314420700208805L,
                                  0.906179845938663992797626878299392965L,
                                  -0.906179845938663992797626878299392965L};
    static const Real weights[5] = {0.568888888888888888888888888888888889L,
                                    0.478628670499366468041291514835638192L,
                                    0.478628670499366468041291514835638192L,
                                    0.236926885056189087514264040719917363L,
                                    0.236926885056189087514264040719917363L};
    const Real mid = z - w / 2;
    Real sum = 0;
    for (int i = 0; i < 5; ++i) sum += weights[i] * PhiDensity(mid + w / 2 * nodes[i]);
    return sum * w / 2;
  }
  if (z - w > 0) return UpperPhi(z - w) - UpperPhi(z);
  return p - below;
}

// Adaptive Gauss-Kronrod over the pieces between the sorted breakpoints, to
// the tolerance of the whole: a first estimate of each piece sets how much of
// the whole it may get wrong, so pieces that hold little are not refined for
// their own sake.
template <class F>
Real IntegratePieces(const F& f, std::vector<Real> breaks, Real tolerance) {
  // Breakpoints closer than kClosestBreaks (relatively) are one: the rule's
  // error estimate has a floor that a piece of nearly no width never gets
  // below, so such a piece would be bisected to the last level.
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end(),
                           [](Real a, Real b) { return b - a < kClosestBreaks * (1 + std::fabs(b)); }),
               breaks.end());
  std::vector<Real> rough(breaks.size(), 0);
  Real whole = 0;
  for (std::size_t i = 1; i < breaks.size(); ++i) {
    rough[i] = std::fabs(Rule::integrate(f, breaks[i - 1], breaks[i], 0));
    whole += rough[i];
  }
  Real total = 0;
  for (std::size_t i = 1; i < breaks.size(); ++i) {
    if (rough[i] == 0 && whole > 0) continue;
    const Real share = rough[i] > 0 ? std::min<Real>(1e-3L, tolerance * whole / rough[i]) : tolerance;
    total += Rule::integrate(f, breaks[i - 1], breaks[i], kMaxDepth, std::max(share, tolerance));
  }
  return total;
}

// The inner integrals at w = q s: the range of k standard normals exceeds w
// (upper) or not (lower).
Real RangeTail(Real w, int k, bool upper) {
  if (w <= 0) return upper ? 1 : 0;
  const Real m = k - 1;
  const auto integrand = [=](Real z) -> Real {
    const Real p = Phi(z);
    if (p == 0) return 0;
    const Real density = k * PhiDensity(z);
    const Real below = Phi(z - w);
    const Real d = Between(z, w, p, below);
    if (!upper) return d > 0 ? density * std::exp(m * std::log(d)) : 0;
    // P^(k-1) - D^(k-1) = P^(k-1) (1 - (D/P)^(k-1)), with ln(D/P) from the
    // small ratio Phi(z - w) / P where D is close to P.
    const Real lnRatio = below < 0.5L * p ? std::log1p(-below / p) : std::log(d / p);
    return density * std::exp(m * std::log(p)) * -std::expm1(m * lnRatio);
  };
  // The mass lies between the peak of phi Phi^(k-1), below 4 for k <= 1000,
  // and w / 2, where phi(z) Phi(z - w) peaks for large w.
  std::vector<Real> breaks = {-kInnerReach, -4, 0, 4, w / 2, w, w + kInnerReach};
  return IntegratePieces(integrand, breaks, kInnerTolerance);
}

// The density of s: nu s^2 / 2 is gamma distributed with shape nu / 2.
Real ChiDensity(Real s, Real nu) {
  return boost::math::gamma_p_derivative(nu / 2, nu * s * s / 2) * nu * s;
}

Real Tail(Real q, int k, Real nu, bool upper) {
  if (std::isinf(nu)) return RangeTail(q, k, upper);
  // In u = ln s. The chi density peaks at s0 = sqrt((nu - 1) / nu) (at 0 for
  // nu <= 1) about 1 / sqrt(2 nu) wide; the inner tail switches at q s of a
  // few units; together they fall like exp(-(nu/2 + q^2/4) s^2).
  const auto integrand = [=](Real u) -> Real {
    const Real s = std::exp(u);
    const Real f = ChiDensity(s, nu);
    return f == 0 ? 0 : f * s * RangeTail(q * s, k, upper);
  };
  const Real spread = std::sqrt(nu / 2 + q * q / 4);
  const Real peak = nu > 1 ? std::sqrt((nu - 1) / nu) : 0;
  const Real width = 1 / std::sqrt(2 * nu);
  const Real top = std::log(std::max(peak, 1 / std::max(q, Real(1e-300))) + 14 / spread + 14 * width);
  // Below the peaks the density falls like s^nu, in u like exp(nu u).
  const Real switchOn = -std::log(std::max(q, Real(1e-300)));
  const Real centre = peak > 0 ? std::log(peak) : std::min<Real>(0, switchOn);
  const Real bottom = std::min(centre, switchOn) - 60 / std::min<Real>(nu, 1) - 4;
  std::vector<Real> breaks = {bottom, top};
  for (Real b : {switchOn - 2, switchOn, switchOn + 1}) breaks.push_back(std::clamp(b, bottom, top));
  if (peak > 0) {
    for (Real k2 : {-8.0L, -3.0L, 0.0L, 3.0L, 8.0L}) {
      const Real s = peak + k2 * width;
      if (s > 0) breaks.push_back(std::clamp(std::log(s), bottom, top));
    }
  }
  return IntegratePieces(integrand, breaks, kOuterTolerance);
}

void CheckArguments(double q, int k, double nu) {
  if (k < 2 || k > kMaxGroups) {
    throw Runtime::ArgumentError("群の数は 2 以上 1000 以下で指定してください");
  }
  if (!(nu > 0)) {
    // "The degrees of freedom must be greater than 0."
    throw Runtime::ArgumentError("自由度は 0 より大きい値で指定してください");
  }
  if (std::isnan(q)) {
    // "q must be a number."
    throw Runtime::ArgumentError("q は数値で指定してください");
  }
}

}  // namespace

double UpperTail(double q, int k, double nu) {
  CheckArguments(q, k, nu);
  if (q <= 0) return 1;
  if (std::isinf(q)) return 0;
  return static_cast<double>(Tail(q, k, nu, true));
}

double LowerTail(double q, int k, double nu) {
  CheckArguments(q, k, nu);
  if (q <= 0) return 0;
  if (std::isinf(q)) return 1;
  return static_cast<double>(Tail(q, k, nu, false));
}

double Quantile(double alpha, int k, double nu) {
  CheckArguments(0, k, nu);
  if (!(alpha > 0 && alpha < 1)) {
    // "The significance level must be greater than 0 and below 1."
    throw Runtime::ArgumentError("有意水準は 0 より大きく 1 未満で指定してください");
  }
  // The tail falls monotonically in q: bracket in ln q, then regula falsi on
  // ln(tail) with the Illinois modification (an end kept twice in a row has
  // its value halved), so that both ends close in.
  const auto g = [&](Real t) -> Real {
    return std::log(static_cast<Real>(UpperTail(static_cast<double>(std::exp(t)), k, nu))) - std::log(Real(alpha));
  };
  Real lo = std::log(Real(1e-3));
  Real hi = std::log(Real(8));
  Real glo = g(lo);
  Real ghi = g(hi);
  while (glo < 0) {
    hi = lo;
    ghi = glo;
    lo -= 4;
    glo = g(lo);
  }
  while (ghi > 0) {
    lo = hi;
    glo = ghi;
    hi += 1;
    ghi = g(hi);
  }
  int kept = 0;
  for (int i = 0; i < 200 && hi - lo > 1e-13L; ++i) {
    Real t = lo + (hi - lo) * glo / (glo - ghi);
    if (!(t > lo && t < hi)) t = (lo + hi) / 2;
    const Real gt = g(t);
    if (gt == 0) return static_cast<double>(std::exp(t));
    if (gt > 0) {
      lo = t;
      glo = gt;
      if (kept == 1) ghi /= 2;
      kept = 1;
    } else {
      hi = t;
      ghi = gt;
      if (kept == -1) glo /= 2;
      kept = -1;
    }
  }
  return static_cast<double>(std::exp((lo + hi) / 2));
}

}  // namespace StudentizedRange
