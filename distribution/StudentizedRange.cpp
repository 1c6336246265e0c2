#include "StudentizedRange.h"

#include <algorithm>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "Errors.h"

// Both tails are integrals of exp(g) with g unimodal: over z, the largest of
// the k normals, for a fixed range w, and over t = ln s, the chi variable's
// logarithm. Each is found the same way: locate the peak of g, go out to
// where exp(g) has fallen by e^-kDrop on each side, and sum a fixed
// Gauss-Legendre rule on each side of the peak, in logarithms, so that no
// tail underflows on the way and none is formed as 1 - F.
namespace StudentizedRange {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kLogSqrtTwoPi = 0.918938533204672741780329736405617640;
constexpr double kSqrtHalf = 0.707106781186547524400844362104849039;

// The largest number of groups taken.
constexpr int kMaxGroups = 1000;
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
// Each side of a peak is integrated by adaptive 21-point Gauss-Kronrod, to
// these tolerances relative to the whole. Over 288 cases against Student's
// t and a slower extended-precision evaluation they leave 2.2e-12 at worst;
// 1e-5 outside leaves 5e-11 and saves 5 %.
constexpr double kInnerTolerance = 1e-6;
constexpr double kOuterTolerance = 1e-6;
constexpr unsigned kMaxBisections = 12;
// The quick rule, 10 Gauss-Legendre nodes on each side, is accurate to about
// 1e-6: enough to locate the outer peak.
using QuickRule = boost::math::quadrature::gauss<double, 10>;
// Beyond this range the inner tail is taken from its first-order bound.
constexpr double kFarRange = 100;
// ln of the largest double.
const double kLogLargest = std::log(std::numeric_limits<double>::max());
// The quantile's bracket in ln q is closed to this width: 1e-13 of q.
constexpr double kRootWidth = 1e-13;
constexpr std::uintmax_t kMaxRootSteps = 100;
// Beyond this many degrees of freedom the outer peak is bracketed from its
// curvature, because it is too narrow to be found in a bracket of fixed width.
constexpr double kNarrowDf = 1e4;
// The outer peak is located to 2^-10 of its bracket's width.
constexpr int kPeakBits = 10;
// A step of the range smaller than this is short: Phi(z) - Phi(z - w) is
// then formed from phi, because the difference of the tails would cancel.
constexpr double kShortStep = 0.5;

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

double LogPhiDensity(double x) { return -0.5 * x * x - kLogSqrtTwoPi; }

// Phi(x) from its logarithm's pair: the density over the distribution, the
// slope of ln Phi.
double MillsSlope(double x, double logPhi) { return std::exp(LogPhiDensity(x) - logPhi); }

// ln(Phi(z) - Phi(z - w)) for w > 0: the difference of the upper tails where
// both points lie above 0, of the lower tails where both lie below, and for a
// short step 5-point Gauss-Legendre over phi, exact to 1e-13 there.
double LogBetween(double z, double w) {
  if (w < kShortStep) {
    static const double nodes[3] = {0, 0.538469310105683091036314420700208805,
                                    0.906179845938663992797626878299392965};
    static const double weights[3] = {0.568888888888888888888888888888888889,
                                      0.478628670499366468041291514835638192,
                                      0.236926885056189087514264040719917363};
    // Relative to phi(mid), so that nothing underflows far out.
    const double mid = z - w / 2;
    const double base = LogPhiDensity(mid);
    double sum = weights[0];
    for (int i = 1; i < 3; ++i) {
      sum += weights[i] * (std::exp(LogPhiDensity(mid + w / 2 * nodes[i]) - base) +
                           std::exp(LogPhiDensity(mid - w / 2 * nodes[i]) - base));
    }
    return base + std::log(sum * w / 2);
  }
  if (z - w > 0) return std::log(0.5 * (std::erfc((z - w) * kSqrtHalf) - std::erfc(z * kSqrtHalf)));
  if (z < 0) return std::log(0.5 * (std::erfc(-z * kSqrtHalf) - std::erfc((w - z) * kSqrtHalf)));
  return std::log1p(-0.5 * (std::erfc(z * kSqrtHalf) + std::erfc((w - z) * kSqrtHalf)));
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

// Sums f over [a, b] with the rule's nodes.
template <class Rule, class F>
double RuleSum(const F& f, double a, double b) {
  const double half = (b - a) / 2;
  const double mid = a + half;
  const auto& x = Rule::abscissa();
  const auto& weight = Rule::weights();
  double sum = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sum += x[i] == 0 ? weight[i] * f(mid) : weight[i] * (f(mid - half * x[i]) + f(mid + half * x[i]));
  }
  return sum * half;
}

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
  return peak.height + std::log(Adaptive(f, left, lower, share, kMaxBisections) +
                                Adaptive(f, lower, peak.at, share, kMaxBisections) +
                                Adaptive(f, peak.at, upper, share, kMaxBisections) +
                                Adaptive(f, upper, right, share, kMaxBisections));
}

// The same with one panel of the quick rule on each side.
template <class F>
double QuickLogIntegral(const F& f, const Peak& peak) {
  const double left = peak.at - Reach(f, peak, -1);
  const double right = peak.at + Reach(f, peak, 1);
  return peak.height + std::log(RuleSum<QuickRule>(f, left, peak.at) + RuleSum<QuickRule>(f, peak.at, right));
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
  const double tolerance = 1e-3 * std::max(1.0, b - a) ;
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

// The inner integrands, over the largest of the k normals z, with their
// slopes in z. Above: the density of the largest, k phi(z) Phi(z)^(k-1),
// times the chance that another lies more than w below it,
// 1 - (1 - r)^(k-1), r = Phi(z - w) / Phi(z), formed with log1p and expm1
// so that it does not cancel for small r.
struct Above {
  double logTop, logBottom, logRatio, logRest, logOthers, value;
};

Above AboveAt(double z, double w, int k) {
  const double m = k - 1;
  Above p;
  p.logTop = LogPhi(z);
  p.logBottom = LogPhi(z - w);
  p.logRatio = p.logBottom - p.logTop;
  const double ratio = std::exp(p.logRatio);
  // ln(1 - r): from r where it is small, else from Phi(z) - Phi(z - w),
  // whose cancellation costs nothing here because (1 - r)^(k-1) is then at
  // most 1/2 of the bracket and its error is damped by the same power.
  p.logRest = ratio < 0.5 ? std::log1p(-ratio) : LogBetween(z, w) - p.logTop;
  if (m * ratio < 1e-10) {
    // 1 - (1 - r)^m = m r (1 - (m - 1) r / 2 + ...), beyond exp's reach too.
    p.logOthers = std::log(m) + p.logRatio + std::log1p(-(m - 1) * ratio / 2);
  } else {
    p.logOthers = std::log(-std::expm1(m * p.logRest));
  }
  p.value = std::log(double(k)) + LogPhiDensity(z) + m * p.logTop + p.logOthers;
  return p;
}

// 1 - (1 - r)^m, the chance that at least one of m others lies below z - w
// given that none lies above z, for r = Phi(z - w) / Phi(z). Where m r is
// small, by the binomial series, whose terms then fall at least a
// hundredfold each; else from ln(1 - r), with expm1 only where (1 - r)^m is
// close to 1, and ln(1 - r) from Phi(z) - Phi(z - w) where r is not small.
double OthersBelow(double ratio, double m, double z, double w, double logTop) {
  if (m * ratio < 0.01) {
    double term = m * ratio;
    double sum = term;
    for (int j = 1; j < 8 && term != 0; ++j) {
      term *= -(m - j) * ratio / (j + 1);
      sum += term;
    }
    return sum;
  }
  const double logRest = ratio < 0.5 ? std::log1p(-ratio) : LogBetween(z, w) - logTop;
  const double exponent = m * logRest;
  return exponent > -0.5 ? -std::expm1(exponent) : 1 - std::exp(exponent);
}

// exp(AboveAt(z, w, k).value - height), with fewer logarithms: in plain
// arithmetic wherever Phi(z - w) is a normal double, through the logarithms
// only beyond.
double AboveRelative(double z, double w, int k, double height) {
  const double lower = z - w;
  if (lower < -37 || z < -37) return std::exp(AboveAt(z, w, k).value - height);
  const double m = k - 1;
  double top;
  double logTop;
  if (z > 0) {
    const double beyond = 0.5 * std::erfc(z * kSqrtHalf);
    top = 1 - beyond;
    logTop = std::log1p(-beyond);
  } else {
    top = 0.5 * std::erfc(-z * kSqrtHalf);
    logTop = std::log(top);
  }
  const double ratio = 0.5 * std::erfc(-lower * kSqrtHalf) / top;
  return k * std::exp(m * logTop + LogPhiDensity(z) - height) * OthersBelow(ratio, m, z, w, logTop);
}

Slope RangeAbove(double z, double w, int k) {
  const double m = k - 1;
  const Above p = AboveAt(z, w, k);
  // d/dz ln(1 - (1 - r)^m) = m (1 - r)^(m-1) r (Mills(z - w) - Mills(z)) / (1 - (1 - r)^m)
  const double millsTop = MillsSlope(z, p.logTop);
  const double millsBottom = MillsSlope(z - w, p.logBottom);
  const double others =
      std::exp(std::log(m) + (m > 1 ? (m - 1) * p.logRest : 0) + p.logRatio - p.logOthers);
  return {p.value, -z + m * millsTop + others * (millsBottom - millsTop)};
}

// Below: the density of the largest times the chance that all the others lie
// within w below it, (Phi(z) - Phi(z - w))^(k-1).
Slope RangeBelow(double z, double w, int k) {
  const double m = k - 1;
  const double logBetween = LogBetween(z, w);
  // Where both tails have underflowed, far out on either side, the slope
  // points back to the middle of the step.
  if (std::isinf(logBetween)) return {-kInf, w / 2 - z};
  const double value = std::log(double(k)) + LogPhiDensity(z) + m * logBetween;
  // (phi(z) - phi(z - w)) / (Phi(z) - Phi(z - w)), with
  // phi(z - w) = phi(z) e^(w (z - w/2)) so that a short step does not cancel.
  const double densities = -std::exp(LogPhiDensity(z) - logBetween) * std::expm1(w * (z - w / 2));
  return {value, -z + m * densities};
}

// ln P(range of k standard normals > w), or ln P(range <= w).
double LogRangeTail(double w, int k, bool upper, bool quick = false) {
  if (w <= 0) return upper ? 0 : -kInf;
  if (w > kFarRange) {
    // Some pair of the k lies more than w apart: k (k - 1) / 2 pairs, each
    // with P(|x - y| > w) = 2 Phi(-w / sqrt 2). Out here that is below
    // e^-2400, and only keeps the outer integrand finite and falling.
    const double logFar = std::log(0.5 * k * (k - 1.0)) + std::log(2.0) + LogPhi(-w * kSqrtHalf);
    return upper ? logFar : -std::exp(logFar);
  }
  const auto withSlope = [=](double z) { return upper ? RangeAbove(z, w, k) : RangeBelow(z, w, k); };
  // The peak lies between that of the largest's density, near
  // sqrt(2 ln k) - 1, and w / 2, where phi(z) Phi(z - w) peaks for large w.
  const double start = upper ? std::max(std::sqrt(2 * std::log(double(k))) - 1, w / 2) : w / 2;
  const Peak peak = PeakFromSlope(withSlope, start, 0.5);
  const auto relative = [=](double z) {
    return upper ? AboveRelative(z, w, k, peak.height) : std::exp(RangeBelow(z, w, k).value - peak.height);
  };
  return quick ? QuickLogIntegral(relative, peak) : LogIntegral(relative, peak, kInnerTolerance);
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
      return static_cast<double>(std::log(std::tgamma(static_cast<long double>(h))) -
                                 ((h - 0.5L) * std::log(static_cast<long double>(h)) - h +
                                  static_cast<long double>(kLogSqrtTwoPi)));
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

// ln(a / q), also where q is so small (a denormal) that a / q overflows: an
// infinite end would keep the search for the peak from ending.
double LogRatio(double a, double q) {
  const double ratio = a / q;
  return std::isinf(ratio) ? std::log(a) - std::log(q) : std::log(ratio);
}

double LogTail(double q, int k, double nu, bool upper) {
  // The quantile's search may step to where q has underflowed or overflowed.
  if (q <= 0) return upper ? 0 : -kInf;
  if (std::isinf(q)) return upper ? -kInf : 0;
  if (std::isinf(nu)) return LogRangeTail(q, k, upper);
  const LogChi chi(nu);
  const auto outer = [&](double t) { return chi(t) + LogRangeTail(q * std::exp(t), k, upper); };
  const auto quick = [&](double t) { return -(chi(t) + LogRangeTail(q * std::exp(t), k, upper, true)); };
  // The chi part peaks at t = 0, about 1 / sqrt(2 nu) wide; the upper inner
  // tail pulls the peak down towards where q s is a few units, the lower one
  // up. The bracket holds both, with room.
  const double width = 1 / std::sqrt(2 * nu);
  double low = std::min(-8 * width, LogRatio(4, q) - 4 - 40 / nu);
  double high = std::max(8 * width, LogRatio(8, q) + 1);
  if (nu > kNarrowDf) {
    // So narrow a peak would be lost in that bracket. Its curvature is the
    // chi part's 2 nu and more, so a Newton step from 0 with 2 nu alone
    // overshoots the peak: it lies between 0 and that step.
    const double slope =
        (LogRangeTail(q * std::exp(width), k, upper) - LogRangeTail(q * std::exp(-width), k, upper)) / (2 * width);
    const double step = slope / (2 * nu);
    low = std::min(0.0, step) - 8 * width;
    high = std::max(0.0, step) + 8 * width;
  }
  const auto found = boost::math::tools::brent_find_minima(quick, low, high, kPeakBits);
  const double at = found.first;
  const double height = outer(at);
  // The width from the curvature of the quick values around the peak.
  const double h = std::max(1e-4 * (high - low), 1e-3 * width);
  const double curvature = (-quick(at + h) - 2 * -found.second - quick(at - h)) / (h * h);
  const double scale = curvature < 0 ? 1 / std::sqrt(-curvature) : width;
  const auto relative = [&](double t) { return std::exp(outer(t) - height); };
  return LogIntegral(relative, Peak{at, height, scale}, kOuterTolerance);
}

// The root of a falling g(t) in t = ln q: the bracket [lo, hi] widened
// until g changes sign across it, then regula falsi with the Illinois
// modification (an end kept twice in a row has its value halved), so that
// both ends close in.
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

void CheckArguments(double q, int k, double nu) {
  if (k < 2 || k > kMaxGroups) {
    throw Runtime::ArgumentError("群の数は 2 以上 1000 以下で指定してください");
  }
  if (!(nu >= kFewestDf)) {
    // "The degrees of freedom must be 0.01 or more."
    throw Runtime::ArgumentError("自由度は 0.01 以上で指定してください");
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
  return std::min(1.0, std::exp(LogTail(q, k, nu, true)));
}

double LowerTail(double q, int k, double nu) {
  CheckArguments(q, k, nu);
  if (q <= 0) return 0;
  if (std::isinf(q)) return 1;
  return std::min(1.0, std::exp(LogTail(q, k, nu, false)));
}

double Quantile(double alpha, int k, double nu) {
  CheckArguments(0, k, nu);
  if (!(alpha > 0 && alpha < 1)) {
    // "The significance level must be greater than 0 and below 1."
    throw Runtime::ArgumentError("有意水準は 0 より大きく 1 未満で指定してください");
  }
  const double target = std::log(alpha);
  const auto atInfinity = [&](double t) { return LogTail(std::exp(t), k, kInf, true) - target; };
  const double start = std::log(1e-3);
  const double limit = SolveFalling(atInfinity, start, std::log(8.0), atInfinity(start));
  if (std::isinf(nu)) return std::exp(limit);
  // Fewer degrees of freedom only widen the range: the quantile lies above
  // its limit for infinitely many, which costs a fraction of one evaluation
  // at finite nu to find and brackets it from below. The tail at finite nu
  // falls more slowly in ln q than the limit's, and no faster than q^-nu
  // far out: a step by the smaller of the two slopes, with room, brackets
  // the quantile from above in most cases at the first try.
  const auto g = [&](double t) { return LogTail(std::exp(t), k, nu, true) - target; };
  const double above = g(limit);
  const double steepest = (atInfinity(limit) - atInfinity(limit + 0.01)) / 0.01;
  const double step = 1.5 * above / std::min(nu, steepest);
  return std::exp(SolveFalling(g, limit, limit + std::max(step, 1e-6), above));
}

}  // namespace StudentizedRange
