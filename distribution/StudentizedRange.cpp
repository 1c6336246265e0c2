#include "StudentizedRange.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "Errors.h"
#include "LogQuadrature.h"

// The inner integral is over z, the largest of the k normals, for a fixed
// range w; the outer one over t = ln s (LogQuadrature).
namespace StudentizedRange {
namespace {

using namespace LogQuadrature;

// The largest number of groups taken.
constexpr int kMaxGroups = 1000;
// Beyond this range the inner tail is taken from its first-order bound.
constexpr double kFarRange = 100;
// A step of the range smaller than this is short: Phi(z) - Phi(z - w) is
// then formed from phi, because the difference of the tails would cancel.
constexpr double kShortStep = 0.5;
// The inner sums end at a step of InnerStep(k) times the peak's width. The
// trapezoid rule's error on them falls like e^(-a / step) (the integrand is
// analytic in a strip about the real line, and no wider): the largest of k
// normals has a double-exponential lower side whose strip narrows as k
// grows, with a near 20 / sqrt(ln k) widths, and near 15 for a few groups.
// The step is set for e^-32: measured over 1100 ranges from e^-3 to 100 for
// every k from 2 to 1000, both tails, the sums then agree with sums at a
// quarter of the step to 7e-13 of ln(tail), as the earlier halvings to 1e-7
// did, on 1.2 (many groups) to 1.8 (few) times fewer points.
constexpr double kStepPerStrip = 0.7;
constexpr double kWidestStep = 0.55;
double InnerStep(int k) { return std::min(kWidestStep, kStepPerStrip / std::sqrt(std::log(double(k)))); }
// The sum at that step is checked against the one at twice the step, whose
// error is about the square root of its own: an agreement to 1e-5 leaves it
// within 1e-10 even where the integrand is not as assumed, and a sum that
// does not agree is halved on.
constexpr double kInnerAgreement = 1e-5;
// The degrees of freedom from which the outer integrand of k groups is
// Gaussian enough to be summed on a lattice of 0.75 of its width without a
// halving (LatticeOuterTail). Below 30 df the chi density's strip is too
// narrow for that step: deep upper tails at 20 df were 2e-10 off. Beyond 50
// groups the inner tail falls off a cliff in ln w, which narrows the strip
// too: a hundred groups at 60 df were 5e-12 off, a thousand 6e-8. With these
// bounds the sums agree with those halved to agreement within 6e-13, over
// 4900 tails (k 2 to 1000, nu 20 to 1e5, q 0.3 to 30, both tails).
double GaussianOuterDf(int k) { return k <= 50 ? 30 : 200; }
// Newton's method for the quantile ends where ln(tail) is this close to
// ln(alpha), the tail then alpha to 1e-12 relative, well inside the tail's
// own accuracy. A rule on the step in ln q would stop short wherever the
// last steps bisect rather than follow the slope: the tail was 4e-8 off
// the level at (0.1, 6 groups, 10 df) with steps below 1e-8.
constexpr double kTailAgreement = 1e-12;
// Within this of ln(alpha), with a slope the same sums give to far more
// digits, one more Newton step leaves an error of the order of the square of
// this one's (its curvature in ln q is at most about 15 here), well below
// kTailAgreement: the step is taken and the tail there is not computed.
constexpr double kLastNewtonStep = 1e-6;
constexpr int kMaxNewtonSteps = 40;

// ln(Phi(z) - Phi(z - w)) for w > 0: the difference of the upper tails where
// both points lie above 0, of the lower tails where both lie below, and for a
// short step 5-point Gauss-Legendre over phi, exact to 1e-13 there.
double LogBetween(double z, double w) {
  if (w < kShortStep) {
    static const double nodes[3] = {0, 0.538469310105683091036314420700208805, 0.906179845938663992797626878299392965};
    static const double weights[3] = {0.568888888888888888888888888888888889, 0.478628670499366468041291514835638192,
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

// ln(Phi(z) - Phi(z - w)) as LogBetween, from the two normal tails it
// would compute again: that of z on its far side from 0 (the upper one where
// z > 0), and that of z - w likewise.
double LogBetweenTails(double z, double w, double zTail, double lowerTail) {
  if (w < kShortStep) return LogBetween(z, w);
  if (z - w > 0) return std::log(lowerTail - zTail);
  if (z < 0) return std::log(zTail - lowerTail);
  return std::log1p(-(zTail + lowerTail));
}

// The factors of the inner integrands that depend on z alone: z's normal
// tail on its far side from 0 (the upper one where z > 0), Phi(z) and its
// logarithm, ln(phi(z) Phi(z)^(k-1)) and ln(k phi(z)).
struct TopPart {
  double zTail, top, logTop, logDensity, logKPhi;
};

TopPart TopAt(double z, int k) {
  TopPart p;
  p.zTail = 0.5 * std::erfc(std::fabs(z) * kSqrtHalf);
  p.top = z > 0 ? 1 - p.zTail : p.zTail;
  p.logTop = z > 0 ? std::log1p(-p.zTail) : std::log(p.zTail);
  p.logDensity = (k - 1.0) * p.logTop + LogPhiDensity(z);
  p.logKPhi = std::log(double(k)) + LogPhiDensity(z);
  return p;
}

// exp(AboveAt(z, w, k).value - height), with fewer logarithms, from z's own
// factors `at` = TopAt(z, k): in plain arithmetic wherever Phi(z - w) is a
// normal double, through the logarithms only beyond. The factor
// 1 - (1 - r)^m, the chance that at least one of the m others lies below
// z - w given that none lies above z, for r = Phi(z - w) / Phi(z), is taken
// where m r is small by the binomial series, whose terms then fall at least
// a hundredfold each; else from ln(1 - r), with expm1 only where (1 - r)^m
// is close to 1, and ln(1 - r) from Phi(z) - Phi(z - w) where r is not
// small. Each normal tail is computed once, on its far side from 0, where it
// is exact to the last bits.
double AboveRelative(double z, double w, int k, double height, const TopPart& at) {
  const double lower = z - w;
  if (lower < -37 || z < -37) return std::exp(AboveAt(z, w, k).value - height);
  const double m = k - 1;
  const double lowerTail = 0.5 * std::erfc(std::fabs(lower) * kSqrtHalf);
  const double ratio = (lower > 0 ? 1 - lowerTail : lowerTail) / at.top;
  double others;
  if (m * ratio < 0.01) {
    double term = m * ratio;
    others = term;
    for (int j = 1; j < 8 && term != 0; ++j) {
      term *= -(m - j) * ratio / (j + 1);
      others += term;
    }
  } else {
    const double logRest = ratio < 0.5 ? std::log1p(-ratio) : LogBetweenTails(z, w, at.zTail, lowerTail) - at.logTop;
    const double exponent = m * logRest;
    others = exponent > -0.5 ? -std::expm1(exponent) : 1 - std::exp(exponent);
  }
  return k * std::exp(at.logDensity - height) * others;
}

Slope RangeAbove(double z, double w, int k) {
  const double m = k - 1;
  const Above p = AboveAt(z, w, k);
  // d/dz ln(1 - (1 - r)^m) = m (1 - r)^(m-1) r (Mills(z - w) - Mills(z)) / (1 - (1 - r)^m)
  const double millsTop = MillsSlope(z, p.logTop);
  const double millsBottom = MillsSlope(z - w, p.logBottom);
  const double others = std::exp(std::log(m) + (m > 1 ? (m - 1) * p.logRest : 0) + p.logRatio - p.logOthers);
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

// exp(RangeBelow(z, w, k).value - height) from z's own factors `at`.
double BelowRelative(double z, double w, int k, double height, const TopPart& at) {
  const double lower = z - w;
  if (lower < -37 || z < -37) return std::exp(RangeBelow(z, w, k).value - height);
  // A short step takes the difference from phi, and no tail.
  const double lowerTail = w < kShortStep ? 0 : 0.5 * std::erfc(std::fabs(lower) * kSqrtHalf);
  const double logBetween = LogBetweenTails(z, w, at.zTail, lowerTail);
  return std::exp(at.logKPhi + (k - 1.0) * logBetween - height);
}

// The z factors of the inner integrands, TopAt's, on the shared lattices of
// the inner sums (AnchoredLogIntegral), each computed once for every range w
// that one Tails sums: the outer points of a tail, and the tails of a batch,
// have nearby peaks and widths, and so mostly the same steps and nodes. That
// leaves one normal tail a node to compute where there were two. What is
// remembered changes no value.
class TopLattices {
 public:
  explicit TopLattices(int k) : k_(k) {}

  // TopAt(j h, k) by j, for one step h.
  class Row {
   public:
    Row(double step, int k) : step_(step), k_(k) {}
    const TopPart& operator()(long j) {
      if (j < first_ || j - first_ >= static_cast<long>(parts_.size())) Widen(j);
      TopPart& part = parts_[j - first_];
      if (std::isnan(part.zTail)) part = TopAt(j * step_, k_);
      return part;
    }
    std::size_t Size() const { return parts_.size(); }

   private:
    // To take in j, with room for as many again on its side, so that a sum
    // walking outward widens a row only a few times.
    void Widen(long j) {
      const long size = static_cast<long>(parts_.size());
      const long from = j < first_ ? std::min(first_, j) - size - 8 : first_;
      const long to = j < first_ ? first_ + size : std::max(first_ + size, j + 1) + size + 8;
      std::vector<TopPart> wider(to - from, TopPart{kUnknown, 0, 0, 0, 0});
      std::copy(parts_.begin(), parts_.end(), wider.begin() + (first_ - from));
      parts_.swap(wider);
      first_ = from;
    }
    static constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
    double step_;
    int k_;
    long first_ = 0;
    std::vector<TopPart> parts_;
  };

  // The row of step h. Beyond kMostRemembered nodes it forgets them all.
  Row& Of(double h) {
    std::size_t size = 0;
    for (const auto& [step, row] : rows_) size += row.Size();
    if (size > kMostRemembered) rows_.clear();
    return rows_.try_emplace(h, h, k_).first->second;
  }

 private:
  // Some 8 MB.
  static constexpr std::size_t kMostRemembered = 1 << 18;
  int k_;
  std::map<double, Row> rows_;
};

// Below this range the upper inner tail of k groups is the larger one, and
// is summed as 1 - P(range <= w): the lower integrand is narrower (47 nodes
// against 71 at a hundred groups) and takes one exponential a node fewer.
// The range's 30 % point for infinitely many degrees of freedom, to within
// 0.06 from 2 to 1000 groups: below it P(range <= w) is at most about a
// third, and 1 minus it keeps the lower sum's relative accuracy.
double LowerThird(int k) {
  const double logK = std::log(double(k));
  return -2.07 + 3.02 * std::sqrt(logK) + 0.05 * logK;
}

// ln P(range of k standard normals > w), or ln P(range <= w), each summed
// with its nodes' z factors from `tops`.
double LogRangeTail(double w, int k, bool upper, TopLattices& tops) {
  if (w <= 0) return upper ? 0 : -kInf;
  if (w > kFarRange) {
    // Some pair of the k lies more than w apart: k (k - 1) / 2 pairs, each
    // with P(|x - y| > w) = 2 Phi(-w / sqrt 2). Out here that is below
    // e^-2400, and only keeps the outer integrand finite and falling.
    const double logFar = std::log(0.5 * k * (k - 1.0)) + std::log(2.0) + LogPhi(-w * kSqrtHalf);
    return upper ? logFar : -std::exp(logFar);
  }
  const bool above = upper && w >= LowerThird(k);
  const auto withSlope = [=](double z) { return above ? RangeAbove(z, w, k) : RangeBelow(z, w, k); };
  // The peak lies between that of the largest's density, near
  // sqrt(2 ln k) - 1, and w / 2, where phi(z) Phi(z - w) peaks for large w.
  const double start = above ? std::max(std::sqrt(2 * std::log(double(k))) - 1, w / 2) : w / 2;
  const Peak peak = PeakFromSlope(withSlope, start, 0.5);
  const auto onLattice = [&](double h) {
    TopLattices::Row& row = tops.Of(h);
    return [&row, h, w, k, above, height = peak.height](long j) {
      const double z = j * h;
      return above ? AboveRelative(z, w, k, height, row(j)) : BelowRelative(z, w, k, height, row(j));
    };
  };
  const double logTail = AnchoredLogIntegral(onLattice, peak, InnerStep(k) * peak.scale, kInnerAgreement);
  return upper && !above ? std::log1p(-std::exp(logTail)) : logTail;
}

// A guess at the outer peak in t = ln s. Far out the upper inner tail falls
// like e^(-w^2 / 4); near w = 0 the lower one grows like w^(k-1), which puts
// the peak at e^2t = 1 + (k - 1) / nu.
double PeakGuess(double q, int k, double nu, bool upper) {
  if (upper) return FallingInnerPeak(q, nu, 0.25);
  const double low = 0.5 * std::log1p((k - 1) / nu);
  return q * std::exp(low) < 1 ? low : 0;
}

// The number of groups, checked once when a Tails is made.
void CheckGroups(int k) {
  if (k < 2 || k > kMaxGroups) {
    throw Runtime::ArgumentError(Runtime::MessageCode::GroupsOutOfRange);
  }
}

// The point of one tail: its degrees of freedom and q.
void CheckPoint(double q, double nu) {
  if (!(nu >= kFewestDf)) {
    throw Runtime::ArgumentError(Runtime::MessageCode::DegreesOfFreedomTooFew);
  }
  if (std::isnan(q)) {
    throw Runtime::ArgumentError(Runtime::MessageCode::QNotANumber);
  }
}

}  // namespace

// ln of the inner tails computed so far, upper and lower, by the lattice
// point u = ln w; the quantiles for infinitely many degrees of freedom by
// level.
struct Tails::Memory {
  explicit Memory(int k) : tops(k) {}
  InnerMemory inner[2];
  TopLattices tops;
  std::map<double, double> limits;
};

Tails::Tails(int k) : k_(k) {
  CheckGroups(k);
  memory_ = std::make_unique<Memory>(k);
}
Tails::~Tails() = default;
Tails::Tails(Tails&&) noexcept = default;
Tails& Tails::operator=(Tails&&) noexcept = default;

namespace {

// ln of the tail with its slope in ln q, for 0 < q < infinity.
TailSlope LogTail(double q, int k, double nu, bool upper, InnerMemory& memory, TopLattices& tops) {
  if (std::isinf(nu) || nu >= kLatticeDf) return {LogRangeTail(q, k, upper, tops), kInf};
  const auto inner = [&](double u) {
    return memory(u, [&](double at) { return LogRangeTail(std::exp(at), k, upper, tops); });
  };
  return LatticeOuterTail(q, nu, PeakGuess(q, k, nu, upper), inner, GaussianOuterDf(k));
}

}  // namespace

double Tails::Upper(double q, double nu) {
  CheckPoint(q, nu);
  if (q <= 0) return 1;
  if (std::isinf(q)) return 0;
  return std::min(1.0, std::exp(LogTail(q, k_, nu, true, memory_->inner[1], memory_->tops).logTail));
}

double Tails::Lower(double q, double nu) {
  CheckPoint(q, nu);
  if (q <= 0) return 0;
  if (std::isinf(q)) return 1;
  return std::min(1.0, std::exp(LogTail(q, k_, nu, false, memory_->inner[0], memory_->tops).logTail));
}

double Tails::Quantile(double alpha, double nu) {
  CheckPoint(0, nu);
  if (!(alpha > 0 && alpha < 1)) {
    throw Runtime::ArgumentError(Runtime::MessageCode::LevelOutOfRange);
  }
  const double target = std::log(alpha);
  // First for infinitely many degrees of freedom, where the tail is the
  // range's own and costs one inner integral.
  const auto [known, added] = memory_->limits.try_emplace(alpha, 0);
  if (added) {
    const auto atInfinity = [&](double t) { return LogRangeTail(std::exp(t), k_, true, memory_->tops) - target; };
    const double from = std::log(1e-3);
    known->second = SolveFalling(atInfinity, from, std::log(8.0), atInfinity(from));
  }
  const double limit = known->second;
  if (std::isinf(nu) || nu >= kLatticeDf) return std::exp(limit);
  // Fewer degrees of freedom only widen the statistic, so the quantile lies
  // above that limit. From there Newton's method on ln(tail) in ln q, whose
  // slope the same sum gives: ln(tail) is nearly straight in ln q, and a few
  // steps reach the root. The steps are kept inside the bracket that the
  // signs so far give, and halve it where they would leave it.
  auto& memory = memory_->inner[1];
  const auto g = [&](double u) {
    TailSlope tail = LogTail(std::exp(u), k_, nu, true, memory, memory_->tops);
    tail.logTail -= target;
    return tail;
  };
  double low = limit;
  double high = kLogLargest;
  double u = limit;
  for (int step = 0; step < kMaxNewtonSteps; ++step) {
    const TailSlope at = g(u);
    if (std::fabs(at.logTail) <= kTailAgreement) return std::exp(u);
    (at.logTail > 0 ? low : high) = u;
    if (at.logTail > 0 && u == kLogLargest) return kInf;
    const double newton = u - at.logTail / at.slope;
    // A step below the spacing of the doubles: no q is nearer.
    if (newton == u) return std::exp(u);
    if (newton > low && newton < high) {
      if (std::fabs(at.logTail) <= kLastNewtonStep) return std::exp(newton);
      u = newton;
      continue;
    }
    if (high == kLogLargest && at.logTail > 0) {
      u = std::min(low + 2 * std::max(1.0, low - limit), kLogLargest);
      continue;
    }
    const double middle = (low + high) / 2;
    // The bracket has closed to neighbouring doubles: no q is nearer.
    if (middle == low || middle == high) return std::exp(u);
    u = middle;
  }
  return std::exp(SolveFalling([&](double t) { return g(t).logTail; }, low, high, g(low).logTail));
}

double UpperTail(double q, int k, double nu) { return Tails(k).Upper(q, nu); }

double LowerTail(double q, int k, double nu) { return Tails(k).Lower(q, nu); }

double Quantile(double alpha, int k, double nu) { return Tails(k).Quantile(alpha, nu); }

}  // namespace StudentizedRange
