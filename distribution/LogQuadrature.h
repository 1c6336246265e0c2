#pragma once

#include <algorithm>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

// What the direct tails of the distribution library share. Each tail is an
// integral of exp(g) with g unimodal, or a sum of such, over the normal
// variable(s) of its statistic for a fixed scale, and then over t = ln s, the
// chi variable's logarithm. Each is found the same way: locate the peak of g,
// go out to where exp(g) has fallen by e^-kDrop on each side, and sum the
// trapezoid rule (or adaptive Gauss-Kronrod between several peaks), relative
// to the peak's height, so that no tail underflows on the way and none is
// formed as 1 - F. Internal to the library.
namespace LogQuadrature {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kLogSqrtTwoPi = 0.918938533204672741780329736405617640;
constexpr double kSqrtHalf = 0.707106781186547524400844362104849039;

// The fewest degrees of freedom taken. Below, the chi variable's mass
// spreads over e^(+-40 / nu) in s, farther than the outer integral reaches
// (at 0.001 it is still right to 1e-6, at 1e-5 no longer at all); Welch's
// degrees of freedom of two groups of two or more are never below 1.
constexpr double kFewestDf = 0.01;
// The integrands are cut where they have fallen by e^-33 (5e-15) against
// their peak: what lies beyond is far below the 1e-10 promised, even summed
// over a tail that falls only linearly in g. (At e^-30 one lower tail of
// the checks lost 5e-9.)
constexpr double kDrop = 33;
// Where a side of a peak is integrated by adaptive 21-point Gauss-Kronrod
// (Dunnett's inner integrals), to this tolerance relative to the whole.
constexpr double kInnerTolerance = 1e-6;
constexpr unsigned kMaxBisections = 12;
// The trapezoid sums are halved until two agree to this part of the whole.
// Over 720 tails (k from 2 to 1000, nu from 0.5 to infinity, q from 0.3 to
// 60) the upper and lower tails then add to 1 within 3e-12; at 1e-7 they
// missed by 2e-8 for a thousand groups.
constexpr double kTrapezoidTolerance = 1e-9;
// Where an integrand falls off like a Gaussian on both sides, the sums'
// error squares at least with each halving once the lattice has the peak's
// shape, and two sums that agree to 1e-7 leave the last within about 1e-14.
// The range's outer integrals are such from kGaussianDf degrees of freedom
// up. Below, the chi density's lower tail falls only exponentially in ln s,
// the sums come to square later, and
// kTrapezoidTolerance holds: at 1e-7 a tail for a thousand groups and half a
// degree of freedom was 2e-8 off. Over 1440 tails (k from 2 to 1000, nu from
// 0.5 to infinity, q from 0.3 to 60) both choices give the same values to
// 3e-12, at four fifths of the work.
constexpr double kGaussianTolerance = 1e-7;
constexpr double kGaussianDf = 5;
// Where the outer integrand is Gaussian, with a width sigma far inside the
// strip in which it is analytic (|Im t| < pi/4 for the chi density), the
// trapezoid rule at step h misses e^(-2 pi^2 sigma^2 / h^2) of it: e^-35 at
// 0.75 of the width. Such a lattice is summed without a halving, after a
// check for a width misjudged by far: its even and odd points, two sums at
// twice its step, must agree to kGaussianAgreement (LatticeOuterTail).
constexpr double kGaussianStep = 0.75;
constexpr double kGaussianAgreement = 1e-3;
// Such a lattice is cut where the integrand has fallen by e^-28: what lies
// beyond, at that step, is below 5e-13 of the whole.
constexpr double kGaussianDrop = 28;
// ln of the largest double.
const double kLogLargest = std::log(std::numeric_limits<double>::max());
// The quantile's bracket in ln q is closed to this width: 1e-13 of q.
constexpr double kRootWidth = 1e-13;
constexpr std::uintmax_t kMaxRootSteps = 100;

// ln Phi(x) for every finite x, ln phi(x), and the slope of ln Phi, phi / Phi
// from their logarithms.
double LogPhi(double x);
inline double LogPhiDensity(double x) { return -0.5 * x * x - kLogSqrtTwoPi; }
inline double MillsSlope(double x, double logPhi) { return std::exp(LogPhiDensity(x) - logPhi); }

// ln(e^a + e^b), without overflow or underflow on the way.
inline double LogAdd(double a, double b) {
  if (a < b) std::swap(a, b);
  return b == -kInf ? a : a + std::log1p(std::exp(b - a));
}

// A logarithmic integrand's value and slope at one point.
struct Slope {
  double value, slope;
};

// The peak of a unimodal g and its width: where g falls by 1/2 on a
// parabola of the curvature at the peak.
struct Peak {
  double at, height, scale;
};

// How far out from the peak, on one side, exp(g) has fallen by e^-kDrop: a
// first guess from the peak's width, doubled while g is still above and then
// halved twice between the last point above and the first below, or brought
// in while it is below, so that the rule's nodes are not spent where nothing
// is.
template <class F>
double Reach(const F& f, const Peak& peak, double side) {
  const double floor = std::exp(-kDrop);
  const auto below = [&](double d) { return !(f(peak.at + side * d) > floor); };
  double outside = std::sqrt(2 * kDrop) * peak.scale;
  if (below(outside)) {
    // Steeper than a Gaussian: come in while still below.
    for (int i = 0; i < 8 && below(0.7 * outside); ++i) outside *= 0.7;
    return outside;
  }
  double inside = outside;
  for (int i = 0; i < 64 && !below(outside); ++i) {
    inside = outside;
    outside *= 2;
  }
  for (int i = 0; i < 2; ++i) {
    const double mid = (inside + outside) / 2;
    (below(mid) ? outside : inside) = mid;
  }
  return outside;
}

// One panel of 21-point Gauss-Kronrod: the Kronrod sum and an estimate of
// its error, QUADPACK's: the difference from the embedded 10-point Gauss sum
// scaled as (200 |K - G| / I)^1.5 of I = the integral of |f - mean|, which
// is what the Kronrod sum's error does where the integrand is smooth.
template <class F>
std::pair<double, double> KronrodPanel(const F& f, double a, double b) {
  using Kronrod = boost::math::quadrature::gauss_kronrod<double, 21>;
  using Gauss = boost::math::quadrature::gauss<double, 10>;
  const double half = (b - a) / 2;
  const double mid = a + half;
  const auto& x = Kronrod::abscissa();
  const auto& wk = Kronrod::weights();
  const auto& wg = Gauss::weights();
  double values[21];
  values[0] = f(mid);
  double kronrod = wk[0] * values[0];
  double gauss = 0;
  for (std::size_t i = 1; i < x.size(); ++i) {
    const double left = f(mid - half * x[i]);
    const double right = f(mid + half * x[i]);
    values[2 * i - 1] = left;
    values[2 * i] = right;
    kronrod += wk[i] * (left + right);
    if (i % 2 == 1) gauss += wg[i / 2] * (left + right);
  }
  const double mean = kronrod / 2;
  double spread = wk[0] * std::fabs(values[0] - mean);
  for (std::size_t i = 1; i < x.size(); ++i) {
    spread += wk[i] * (std::fabs(values[2 * i - 1] - mean) + std::fabs(values[2 * i] - mean));
  }
  double error = std::fabs(kronrod - gauss);
  if (spread > 0 && error > 0) error = spread * std::min(1.0, std::pow(200 * error / spread, 1.5));
  return {kronrod * half, error * half};
}

// The integral of f over [a, b] to the absolute tolerance, bisecting where
// a panel's estimated error exceeds its share.
template <class F>
double Adaptive(const F& f, double a, double b, double tolerance, unsigned depth) {
  const auto [sum, error] = KronrodPanel(f, a, b);
  if (error <= tolerance || depth == 0) return sum;
  const double mid = (a + b) / 2;
  return Adaptive(f, a, mid, tolerance / 2, depth - 1) + Adaptive(f, mid, b, tolerance / 2, depth - 1);
}

// ln of the integral of exp(g) over the line, g unimodal with the given
// peak, from f = exp(g - peak.height): adaptive Gauss-Kronrod on each side,
// out to its reach, to the relative tolerance of the whole.
template <class F>
double LogIntegral(const F& f, const Peak& peak, double tolerance) {
  const double left = peak.at - Reach(f, peak, -1);
  const double right = peak.at + Reach(f, peak, 1);
  // The peak's own width times its height (1 here) is a floor for the whole.
  // Each side starts as two panels: a single one over a peak's whole side
  // is too wide for the rule and would be computed only to be bisected.
  const double share = tolerance * peak.scale / 4;
  const double lower = (left + peak.at) / 2;
  const double upper = (peak.at + right) / 2;
  return peak.height +
         std::log(Adaptive(f, left, lower, share, kMaxBisections) + Adaptive(f, lower, peak.at, share, kMaxBisections) +
                  Adaptive(f, peak.at, upper, share, kMaxBisections) +
                  Adaptive(f, upper, right, share, kMaxBisections));
}

// A first lattice longer than this on a side means that the peak's width
// understates the integrand's (a tail falling only linearly in g, as the chi
// density's at few degrees of freedom): the step is lengthened fourfold.
constexpr int kFirstSteps = 64;
// The halvings then run to agreement, with no limit but this one.
constexpr int kMostSteps = 1 << 22;
constexpr int kMostHalvings = 16;

// The step below `step` on which lattices z = j h anchored at 0 are shared:
// the nearest of 2^L {1, 5/4, 3/2, 7/4}, on which every j h is exact and
// twice or half a step stays in the family.
inline double SharedStep(double step) {
  int exponent = 0;
  const double fraction = std::frexp(step, &exponent);  // in [1/2, 1)
  return std::ldexp(std::floor(fraction * 8) / 8, exponent);
}

// The sum of f(j) over j = left, left - stride, ... and left + stride, ...,
// out on each side until f falls below e^-kDrop (f relative to its peak),
// and the part of it at even j. Nothing when a side runs past `most` points.
template <class F>
std::optional<std::pair<double, double>> LatticeSums(const F& f, long left, long stride, long most) {
  const double floor = std::exp(-kDrop);
  double all = 0;
  double even = 0;
  for (const long side : {-1L, 1L}) {
    long j = side < 0 ? left : left + stride;
    for (long i = 0;; ++i, j += side * stride) {
      if (i == most) return std::nullopt;
      const double value = f(j);
      all += value;
      if (j % 2 == 0) even += value;
      if (!(value > floor)) break;
    }
  }
  return std::make_pair(all, even);
}

// ln of the integral of exp(g) over the line, g unimodal with the given
// peak, by the trapezoid rule. On such analytic integrands, falling off like
// Gaussians, the rule converges geometrically with the step (Trefethen and
// Weideman, SIAM Review 56, 2014): halving the step squares the error, and
// more than squares it for a Gaussian. The lattices z = j h are anchored at
// 0 rather than at the peak, with h = SharedStep(step), so that integrands
// with nearby peaks and widths share their nodes and whatever at them
// depends on z alone: at(h) gives exp(g - peak.height) on the lattice of
// step h as a function of j. The sum at h comes with the one at 2h, from its
// even j; the two must agree to the relative tolerance, or h is halved on,
// each halving adding the odd j of the finer lattice. The offset of the
// lattice from the peak does not matter to the rule's accuracy.
template <class At>
double AnchoredLogIntegral(const At& at, const Peak& peak, double step, double tolerance) {
  double h = SharedStep(step);
  std::optional<std::pair<double, double>> sums;
  while (!(sums = LatticeSums(at(h), static_cast<long>(std::floor(peak.at / h)), 1, 2 * kFirstSteps))) h *= 4;
  double total = h * sums->first;
  if (std::fabs(total - 2 * h * sums->second) <= tolerance * total) return peak.height + std::log(total);
  for (int halving = 0; halving < kMostHalvings; ++halving) {
    h /= 2;
    long left = static_cast<long>(std::floor(peak.at / h));
    if (left % 2 == 0) left -= 1;
    const auto odd = LatticeSums(at(h), left, 2, kMostSteps);
    if (!odd) break;
    const double refined = total / 2 + h * odd->first;
    const bool agreed = std::fabs(refined - total) <= tolerance * refined;
    total = refined;
    if (agreed) break;
  }
  return peak.height + std::log(total);
}

// The peak of g from its slope: a bracket from `start` in doubling steps,
// then regula falsi with the Illinois modification (an end kept twice has
// its slope halved). The width comes from the last secant's curvature.
template <class G>
Peak PeakFromSlope(const G& g, double start, double step) {
  double a = start;
  Slope ga = g(a);
  double b = a;
  Slope gb = ga;
  const double direction = ga.slope > 0 ? 1 : -1;
  for (int i = 0; i < 64 && (gb.slope > 0) == (ga.slope > 0) && gb.slope != 0; ++i) {
    a = b;
    ga = gb;
    b = a + direction * step;
    gb = g(b);
    step *= 2;
  }
  if (b < a) {
    std::swap(a, b);
    std::swap(ga, gb);
  }
  // a: rising, b: falling.
  int kept = 0;
  double curvature = (gb.slope - ga.slope) / (b - a);
  double at = a;
  Slope best = ga;
  const double tolerance = 1e-3 * std::max(1.0, b - a);
  for (int i = 0; i < 40 && b - a > tolerance * 1e-3; ++i) {
    double x = a + (b - a) * ga.slope / (ga.slope - gb.slope);
    if (!(x > a && x < b)) x = (a + b) / 2;
    const Slope gx = g(x);
    at = x;
    best = gx;
    if (gx.slope > 0) {
      curvature = (gb.slope - gx.slope) / (b - x);
      a = x;
      ga = gx;
      if (kept == 1) gb.slope /= 2;
      kept = 1;
    } else {
      curvature = (gx.slope - ga.slope) / (x - a);
      b = x;
      gb = gx;
      if (kept == -1) ga.slope /= 2;
      kept = -1;
    }
    if (std::fabs(gx.slope) < 1e-3 * std::sqrt(-curvature)) break;
  }
  return {at, best.value, curvature < 0 ? 1 / std::sqrt(-curvature) : step};
}

// ln of the chi density of s = e^t times s (the Jacobian of t = ln s):
// c + nu t - (nu / 2) e^(2t). With h = nu / 2 and Stirling's formula for
// Gamma(h) the constant c = ln 2 + h ln h - ln Gamma(h) becomes
// ln 2 + ln(h) / 2 + h - ln(2 pi) / 2 - StirlingError(h), and its h cancels
// against -h e^(2t) without loss: -h (e^(2t) - 1 - 2t).
class LogChi {
 public:
  explicit LogChi(double nu) : half_(nu / 2) {
    constant_ = std::log(2.0) + 0.5 * std::log(half_) - kLogSqrtTwoPi - StirlingError(half_);
  }
  double operator()(double t) const { return constant_ - half_ * ExcessOfExp(2 * t); }

 private:
  // ln Gamma(h) - ((h - 1/2) ln h - h + ln(2 pi) / 2); the series from h = 15
  // on, where its next term is below 1e-16.
  static double StirlingError(double h) {
    if (h < 15) {
      // ln of Gamma rather than lgamma, whose sign goes to a global and so
      // races when tails are computed on several threads.
      return static_cast<double>(
          std::log(std::tgamma(static_cast<long double>(h))) -
          ((h - 0.5L) * std::log(static_cast<long double>(h)) - h + static_cast<long double>(kLogSqrtTwoPi)));
    }
    const double y = 1 / (h * h);
    return (1.0 / 12 - y * (1.0 / 360 - y * (1.0 / 1260 - y * (1.0 / 1680 - y / 1188)))) / h;
  }
  // e^x - 1 - x, by its series where the difference would cancel.
  static double ExcessOfExp(double x) {
    if (std::fabs(x) > 0.25) return std::expm1(x) - x;
    double term = x * x / 2;
    double sum = term;
    for (int n = 3; n < 20 && std::fabs(term) > 1e-18 * sum; ++n) {
      term *= x / n;
      sum += term;
    }
    return sum;
  }

  double half_;
  double constant_;
};

// ln of inner tails by their lattice point u, each computed once, for the
// lattice sums below. Beyond kMostRemembered it forgets them all rather than
// grow without bound: the values do not depend on what it remembers.
class InnerMemory {
 public:
  template <class F>
  double operator()(double u, const F& compute) {
    if (const auto found = values_.find(u); found != values_.end()) return found->second;
    if (values_.size() >= kMostRemembered) values_.clear();
    const double value = compute(u);
    values_.emplace(u, value);
    return value;
  }

 private:
  // Some 40 MB.
  static constexpr std::size_t kMostRemembered = 1 << 20;
  std::unordered_map<double, double> values_;
};

// A guess at the outer peak in t = ln s for an inner tail that falls like
// e^(-fall w^2) far out (1/4 for the range, 1/2 for a normal's tail): where
// the chi density's slope nu (1 - e^2t) balances the inner tail's, at
// e^2t = nu / (nu + 2 fall q^2); in logarithms, for q near the largest double.
inline double FallingInnerPeak(double q, double nu, double fall) {
  const double logX = std::log(q) + 0.5 * std::log(2 * fall / nu);
  return logX < 300 ? -0.5 * std::log1p(std::exp(2 * logX)) : -logX;
}

// ln of the outer integral's value and its slope in ln q.
struct TailSlope {
  double logTail, slope;
};

// The lattice point of largest g near `from`, at unit steps of the index,
// for g unimodal on the lattice: uphill in doubling steps until g falls, then
// the bracket closed around its best point.
template <class G>
double LatticeMax(const G& g, double from) {
  double m = from;
  double gm = g(m);
  double step = 1;
  double a = m - 1;
  double b = m + 1;
  const double right = g(b);
  double direction = 1;
  double next = right;
  if (!(right > gm)) {
    const double left = g(a);
    if (!(left > gm)) return m;
    direction = -1;
    next = left;
  }
  // Walking uphill: `behind` is lower than m, m the best so far.
  double behind = m;
  m += direction;
  gm = next;
  for (int i = 0; i < 64; ++i) {
    const double x = m + direction * step;
    const double gx = g(x);
    if (!(gx > gm)) {
      a = std::min(behind, x);
      b = std::max(behind, x);
      break;
    }
    behind = m;
    m = x;
    gm = gx;
    step *= 2;
  }
  // Both ends lie no higher than m.
  while (b - a > 2) {
    const bool toRight = b - m > m - a;
    const double x = toRight ? m + std::floor((b - m) / 2) : m - std::floor((m - a) / 2);
    const double gx = g(x);
    if (gx > gm) {
      (toRight ? a : b) = m;
      m = x;
      gm = gx;
    } else {
      (toRight ? b : a) = x;
    }
  }
  return m;
}

// The degrees of freedom beyond which the outer integral is no longer taken:
// its peak is then narrower than the lattice's indices can step through (a
// width of 1e-10 in ln s), and the tail is that for infinitely many degrees
// of freedom to within (q^2 / nu)^2, below 1e-13 wherever it is not zero.
constexpr double kLatticeDf = 1e20;
// ln of a tail that is 0 as a double however wide its integrand: the peak's
// height times the widest reach of the outer integral, 1e4 in ln s, is below
// the smallest double, e^-744.
constexpr double kNegligibleLog = -800;

// ln of the integral over s of the chi density f_nu(s) times an inner tail
// at w = q s, which falls with w (or rises), for 0 < q < infinity and finite
// nu: the outer integral. It is summed over t = ln s on a lattice fixed in
// u = ln w = t + ln q rather than one centred on the peak: its points are
// u = j 2^-L for integers j and levels L, the same for every q. An inner
// tail computed for one q thus serves every other q and nu with the same
// inner integrand, as the pairs of an analysis and the steps of a quantile's
// search have: inner(u) gives ln of the inner tail at w = e^u for such u
// exactly, and is expected to remember them. The rule is AnchoredLogIntegral's
// (a trapezoid sum from the peak's width, halved until two sums agree) and so
// is its accuracy; the offset of the lattice from the peak does not matter to
// it. With ln of the tail comes its slope in ln q, exact for the sum, for the
// chi density is the only factor that moves with q: d/dt ln chi = nu (1 - e^2t).
// `start` is a guess at the peak in t, for 0 < q < infinity and finite nu
// below kLatticeDf. From `gaussianDf` degrees of freedom on, the caller
// knows the integrand to be Gaussian enough that a lattice of at most
// kGaussianStep of its width is fine as it is, without a halving.
template <class Inner>
TailSlope LatticeOuterTail(double q, double nu, double start, const Inner& inner, double gaussianDf = kInf) {
  const LogChi chi(nu);
  const double logQ = std::log(q);
  // The chi part alone is 1 / sqrt(2 nu) wide; an inner tail only narrows it.
  double h = std::exp2(std::floor(std::log2(std::min(1.0, 1 / std::sqrt(2 * nu)))));
  const auto g = [&](double j) { return chi(j * h - logQ) + inner(j * h); };
  double m = LatticeMax(g, std::round((start + logQ) / h));
  // The step is brought to within a factor two below the peak's width, from
  // the curvature at the lattice's best point, and the best point found again.
  // Where the width is close to a power of two the curvature, taken at the
  // step, may put it above the step on the finer lattice and below on the
  // coarser: the finer is kept then.
  double width = 0;  // the peak's width, once the step is within it
  bool refined = false;
  for (int i = 0; i < 4; ++i) {
    const double curvature = (g(m + 1) - 2 * g(m) + g(m - 1)) / (h * h);
    if (!(curvature < 0)) break;
    // A neighbour that has underflowed (-infinity) says nothing of the width.
    const double scale = 1 / std::sqrt(-curvature);
    if (!(scale > 0)) break;
    const int levels = static_cast<int>(std::clamp(std::floor(std::log2(scale / h)), -60.0, 60.0));
    if (levels == 0 || (levels > 0 && refined)) {
      width = scale;
      break;
    }
    refined = levels < 0;
    const double factor = std::exp2(levels);
    h *= factor;
    m = LatticeMax(g, std::round(m / factor));
  }
  const double height = g(m);
  // A tail this far below the smallest double is 0 to every caller, and its
  // integrand, the difference of numbers beyond 1e15, is no longer known to
  // within a unit: no sum is formed, and no slope given.
  if (!(height > kNegligibleLog)) return {height, std::numeric_limits<double>::quiet_NaN()};
  const double peak = m * h;
  const bool gaussian = nu >= gaussianDf && width > 0;
  if (gaussian && h > kGaussianStep * width) h /= 2;
  // Sums f and f (d/dt ln chi) over the points j h with j = first mod
  // stride, outwards from the peak on each side to where f has fallen below
  // e^-kDrop (e^-kGaussianDrop for a Gaussian); nothing when a side runs
  // past `most` points.
  const double floor = std::exp(-(gaussian ? kGaussianDrop : kDrop));
  struct Sums {
    double value, slope, odd;
  };
  const auto outward = [&](double first, double stride, int most) -> std::optional<Sums> {
    Sums sums{0, 0, 0};
    double left = std::floor(peak / h);
    if (std::fmod(left - first, stride) != 0) left -= 1;
    for (const double side : {-1.0, 1.0}) {
      const double from = side < 0 ? left : left + stride;
      for (int i = 0;; ++i) {
        if (i == most) return std::nullopt;
        const double j = from + side * i * stride;
        const double t = j * h - logQ;
        const double f = std::exp(chi(t) + inner(j * h) - height);
        sums.value += f;
        sums.slope += f * nu * -std::expm1(2 * t);
        if (std::fmod(j, 2) != 0) sums.odd += f;
        if (!(f > floor)) break;
      }
    }
    return sums;
  };
  const double tolerance = nu >= kGaussianDf ? kGaussianTolerance : kTrapezoidTolerance;
  std::optional<Sums> sums;
  while (!(sums = outward(0, 1, kFirstSteps))) h *= 4;
  double total = h * sums->value;
  double slope = h * sums->slope;
  // A Gaussian integrand's lattice is taken as it is where its even and odd
  // points, two sums at twice its step, agree to kGaussianAgreement. That
  // check is not what makes the sum right (the two sums have opposite errors
  // in the rule's first term, and the same in its second, so that they may
  // agree while both are off), the step is; it is there for a width
  // misjudged by far.
  const bool fine = gaussian && std::fabs(sums->value - 2 * sums->odd) / 2 <= kGaussianAgreement * sums->value;
  for (int halving = 0; !fine && halving < kMostHalvings; ++halving) {
    h /= 2;
    const std::optional<Sums> midpoints = outward(1, 2, kMostSteps);
    if (!midpoints) break;
    const double refined = (total + 2 * h * midpoints->value) / 2;
    slope = (slope + 2 * h * midpoints->slope) / 2;
    const bool agreed = std::fabs(refined - total) <= tolerance * refined;
    total = refined;
    if (agreed) break;
  }
  return {height + std::log(total), -slope / total};
}

// The root of a falling g(t) in t = ln q: the bracket [lo, hi] widened
// until g changes sign across it, then Alefeld, Potra and Shi's TOMS 748
// (Boost.Math), whose bracket closes in from both ends, to kRootWidth.
// ln(tail) is nearly linear in ln q, so a handful of steps reach the root.
template <class G>
double SolveFalling(const G& g, double lo, double hi, double glo) {
  // Downwards, each old lower end becomes the upper one, with its value.
  std::optional<double> known;
  for (double step = 4; glo < 0; step *= 2) {
    hi = lo;
    known = glo;
    lo -= step;
    glo = g(lo);
  }
  // Upwards no farther than the largest double: q beyond it is infinite as
  // far as a double can say.
  hi = std::min(hi, kLogLargest);
  double ghi = known ? *known : g(hi);
  for (double step = hi - lo; ghi > 0; step *= 2) {
    if (hi == kLogLargest) return kInf;
    lo = hi;
    glo = ghi;
    hi = std::min(hi + step, kLogLargest);
    ghi = g(hi);
  }
  std::uintmax_t iterations = kMaxRootSteps;
  const auto closed = [](double a, double b) { return b - a < kRootWidth; };
  const auto root = boost::math::tools::toms748_solve(g, lo, hi, glo, ghi, closed, iterations);
  return (root.first + root.second) / 2;
}

// The q > 0 at which ln of a falling tail equals target, from logTail(q, nu):
// first for nu = infinity, then from there for finite nu.
template <class LogTail>
double LogQuantile(double target, double nu, const LogTail& logTail) {
  const auto atInfinity = [&](double t) { return logTail(std::exp(t), kInf) - target; };
  const double start = std::log(1e-3);
  const double limit = SolveFalling(atInfinity, start, std::log(8.0), atInfinity(start));
  if (std::isinf(nu)) return std::exp(limit);
  // Fewer degrees of freedom only widen the statistic: the quantile lies above
  // its limit for infinitely many, which costs a fraction of one evaluation
  // at finite nu to find and brackets it from below. The tail at finite nu
  // falls more slowly in ln q than the limit's, and no faster than q^-nu
  // far out: a step by the smaller of the two slopes, with room, brackets
  // the quantile from above in most cases at the first try.
  const auto g = [&](double t) { return logTail(std::exp(t), nu) - target; };
  const double above = g(limit);
  const double steepest = (atInfinity(limit) - atInfinity(limit + 0.01)) / 0.01;
  const double step = 1.5 * above / std::min(nu, steepest);
  return std::exp(SolveFalling(g, limit, limit + std::max(step, 1e-6), above));
}

}  // namespace LogQuadrature
