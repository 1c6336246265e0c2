#include "Dunnett.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Errors.h"
#include "LogQuadrature.h"

// The inner integral is over z, the control's standard normal, for a fixed
// w = c s; the outer one over t = ln s (LogQuadrature). Given z the
// comparisons are independent, so the chance that one of them exceeds w is
// 1 - prod_i (1 - p_i(z)), formed as -expm1(sum log1p(-p_i)). Each
// phi(z) p_i(z) is log-concave in z, with its peak near lambda_i w (and,
// two-sided, its mirror near -lambda_i w): for unequal lambdas and deep
// tails the integrand has several peaks far apart. Each is located on its
// own, and the integral is summed piece by piece between them, so that
// none is lost.
namespace Dunnett {
namespace {

using namespace LogQuadrature;

// Beyond this w the inner tail is Bonferroni's sum of the comparisons' own
// tails: two of them exceeding w together is then below e^-1000 of one alone.
constexpr double kFarScale = 100;
// Where the comparisons' chances sum to less than this, 1 - prod (1 - p_i)
// is their sum, to half of it relative.
const double kLogSmallSum = std::log(1e-12);
// Peaks closer than this part of their width share a piece.
constexpr double kSamePeak = 0.5;

// The comparisons with equal lambdas (equal group sizes) form one term,
// counted, so that the integrand's cost goes with the number of distinct
// sizes, not of groups.
struct Term {
  double lambda, tau, count;
};

std::vector<Term> Terms(const std::vector<double>& lambdas) {
  std::vector<double> sorted = lambdas;
  std::sort(sorted.begin(), sorted.end());
  std::vector<Term> terms;
  for (double lambda : sorted) {
    if (!terms.empty() && terms.back().lambda == lambda) {
      ++terms.back().count;
    } else {
      // tau = sqrt(1 - lambda^2), without cancelling near lambda = 1.
      terms.push_back({lambda, std::sqrt((1 - lambda) * (1 + lambda)), 1});
    }
  }
  return terms;
}

// ln phi(z) + ln Q((w - lambda z) / tau), one comparison's chance of
// exceeding w given z, with its slope in z.
Slope HalfTerm(double z, double w, const Term& term) {
  const double x = (term.lambda * z - w) / term.tau;
  const double logQ = LogPhi(x);
  return {LogPhiDensity(z) + logQ, -z + term.lambda / term.tau * MillsSlope(x, logQ)};
}

// ln P(max T_i > w) (two-sided: max |T_i|) for a fixed scale s = w / c: the
// inner integral.
class UpperInner {
 public:
  UpperInner(const std::vector<Term>& terms, double w, bool twoSided)
      : terms_(terms), w_(w), twoSided_(twoSided), logs_(terms.size()) {}

  double LogTail() const {
    double halves = 0;
    for (const Term& term : terms_) halves += twoSided_ ? 2 * term.count : term.count;
    if (w_ > kFarScale) return std::log(halves) + LogPhi(-w_);
    // Each half-term's peak; two-sided, its mirror has the same height.
    std::vector<Peak> peaks;
    double top = -kInf;
    for (const Term& term : terms_) {
      const auto slope = [&](double z) { return HalfTerm(z, w_, term); };
      Peak peak = PeakFromSlope(slope, term.lambda * w_, 0.5);
      peak.height += std::log(term.count);
      top = std::max(top, peak.height);
      peaks.push_back(peak);
      if (twoSided_) peaks.push_back({-peak.at, peak.height, peak.scale});
    }
    // What lies e^-kDrop below the highest peak, even summed over every
    // half-term, is left out; so are the peaks that low. The integral is at
    // least each peak's height times its width, which sets the tolerance.
    const double logHalves = std::log(halves);
    struct Span {
      double left, right;
    };
    std::vector<Span> spans;
    std::vector<double> tops;
    double floor = 0;
    for (std::size_t j = 0; j < peaks.size(); ++j) {
      const Peak& peak = peaks[j];
      if (peak.height + logHalves < top - kDrop) continue;
      const Term& term = terms_[twoSided_ ? j / 2 : j];
      const double mirror = twoSided_ && j % 2 == 1 ? -1 : 1;
      const double extra = std::log(term.count) + logHalves - top;
      const auto relative = [&](double z) { return std::exp(HalfTerm(mirror * z, w_, term).value + extra); };
      const Peak own{peak.at, 0, peak.scale};
      spans.push_back({peak.at - Reach(relative, own, -1), peak.at + Reach(relative, own, 1)});
      tops.push_back(peak.at);
      floor = std::max(floor, std::exp(peak.height - top) * peak.scale);
    }
    // The pieces: from each span's left end over the peaks within to its
    // right end, overlapping spans joined.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    std::sort(tops.begin(), tops.end());
    std::vector<std::pair<double, double>> pieces;
    double smallest = kInf;
    for (const Peak& peak : peaks) smallest = std::min(smallest, peak.scale);
    for (std::size_t s = 0; s < spans.size();) {
      const double left = spans[s].left;
      double right = spans[s].right;
      for (++s; s < spans.size() && spans[s].left <= right; ++s) right = std::max(right, spans[s].right);
      double from = left;
      for (double at : tops) {
        if (at > from + kSamePeak * smallest && at < right - kSamePeak * smallest) {
          pieces.push_back({from, at});
          from = at;
        }
      }
      pieces.push_back({from, right});
    }
    const auto relative = [&](double z) { return std::exp(LogIntegrand(z) - top); };
    const double share = kInnerTolerance * floor / (4 * pieces.size());
    double sum = 0;
    for (const auto& [a, b] : pieces) {
      const double mid = (a + b) / 2;
      sum += Adaptive(relative, a, mid, share, kMaxBisections) + Adaptive(relative, mid, b, share, kMaxBisections);
    }
    return top + std::log(sum);
  }

 private:
  // ln phi(z) + ln(1 - prod_i (1 - p_i(z))).
  double LogIntegrand(double z) const {
    double largest = -kInf;
    for (std::size_t j = 0; j < terms_.size(); ++j) {
      const Term& term = terms_[j];
      double logP = LogPhi((term.lambda * z - w_) / term.tau);
      if (twoSided_) logP = LogAdd(logP, LogPhi((-term.lambda * z - w_) / term.tau));
      logs_[j] = logP;
      largest = std::max(largest, logP + std::log(term.count));
    }
    double sum = 0;
    for (std::size_t j = 0; j < terms_.size(); ++j) sum += terms_[j].count * std::exp(logs_[j] - largest);
    const double logSum = largest + std::log(sum);
    if (logSum < kLogSmallSum) return LogPhiDensity(z) + logSum;
    double logNone = 0;
    for (std::size_t j = 0; j < terms_.size(); ++j) {
      logNone += terms_[j].count * std::log1p(-std::min(1.0, std::exp(logs_[j])));
    }
    return LogPhiDensity(z) + std::log(-std::expm1(logNone));
  }

  const std::vector<Term>& terms_;
  double w_;
  bool twoSided_;
  mutable std::vector<double> logs_;
};

// ln P(min T_i > w) for w > 0 at a fixed scale: every comparison above w.
// Its integrand phi(z) prod_i Q((w - lambda_i z) / tau_i) is log-concave,
// with one peak. By symmetry 1 - this, at w = -c, is the one-sided tail at
// a negative c.
double LogAllAbove(const std::vector<Term>& terms, double w) {
  const auto slope = [&](double z) {
    Slope sum{LogPhiDensity(z), -z};
    for (const Term& term : terms) {
      const double x = (term.lambda * z - w) / term.tau;
      const double logQ = LogPhi(x);
      sum.value += term.count * logQ;
      sum.slope += term.count * term.lambda / term.tau * MillsSlope(x, logQ);
    }
    return sum;
  };
  const Peak peak = PeakFromSlope(slope, w, 0.5);
  const auto relative = [&](double z) { return std::exp(slope(z).value - peak.height); };
  return LogIntegral(relative, peak, kInnerTolerance);
}

// The inner tails of one set of comparisons, remembered by their lattice
// point: over every scale, those of P(max T_i > w) and of P(min T_i > w).
struct Memories {
  InnerMemory upper, allAbove;
};

// ln of an outer integral over the inner tails `memory` holds, which
// `inner` computes; for infinitely many degrees of freedom the inner tail
// at q itself. Each inner tail falls like a normal's, e^(-w^2 / 2).
template <class Inner>
double LogOuter(double q, double nu, InnerMemory& memory, const Inner& inner) {
  if (std::isinf(nu) || nu >= kLatticeDf) return inner(q);
  const auto remembered = [&](double u) { return memory(u, [&](double at) { return inner(std::exp(at)); }); };
  return LatticeOuterTail(q, nu, FallingInnerPeak(q, nu, 0.5), remembered).logTail;
}

// ln of the upper tail at c > 0.
double LogUpperTail(double c, const std::vector<Term>& terms, double nu, bool twoSided, Memories& memories) {
  if (std::isinf(c)) return -kInf;
  const auto inner = [&](double w) { return UpperInner(terms, w, twoSided).LogTail(); };
  return LogOuter(c, nu, memories.upper, inner);
}

// The comparisons, checked once when a Tails is made.
void CheckComparisons(const std::vector<double>& lambdas) {
  if (lambdas.empty() || lambdas.size() > static_cast<std::size_t>(kMaxComparisons)) {
    throw Runtime::ArgumentError(Runtime::MessageCode::ComparisonsOutOfRange);
  }
  for (double lambda : lambdas) {
    if (!(lambda > 0 && lambda < 1)) {
      throw Runtime::ArgumentError(Runtime::MessageCode::LambdaOutOfRange);
    }
  }
}

// The point of one tail: its degrees of freedom and c.
void CheckPoint(double c, double nu) {
  if (!(nu >= kFewestDf)) {
    throw Runtime::ArgumentError(Runtime::MessageCode::DegreesOfFreedomTooFew);
  }
  if (std::isnan(c)) {
    throw Runtime::ArgumentError(Runtime::MessageCode::CNotANumber);
  }
}

}  // namespace

double Lambda(double n, double n0) { return std::sqrt(n / (n + n0)); }

// The comparisons, by distinct lambda, their sides, and the inner tails
// computed so far.
struct Tails::Memory {
  std::vector<Term> terms;
  bool twoSided;
  Memories memories;
};

Tails::Tails(const std::vector<double>& lambdas, Sides sides) {
  CheckComparisons(lambdas);
  memory_ = std::make_unique<Memory>(Memory{Terms(lambdas), sides == Sides::Two, {}});
}
Tails::~Tails() = default;
Tails::Tails(Tails&&) noexcept = default;
Tails& Tails::operator=(Tails&&) noexcept = default;

double Tails::Upper(double c, double nu) {
  CheckPoint(c, nu);
  const std::vector<Term>& terms = memory_->terms;
  const bool twoSided = memory_->twoSided;
  if (c > 0) return std::min(1.0, std::exp(LogUpperTail(c, terms, nu, twoSided, memory_->memories)));
  if (twoSided) return 1;
  // One-sided at c <= 0: at 0 the scale does not matter; below, one minus
  // the chance that every comparison lies below c, which by symmetry is
  // that every one lies above -c.
  if (c == 0) return std::exp(UpperInner(terms, 0, false).LogTail());
  if (std::isinf(c)) return 1;
  const auto above = [&](double w) { return LogAllAbove(terms, w); };
  return -std::expm1(LogOuter(-c, nu, memory_->memories.allAbove, above));
}

double Tails::Quantile(double alpha, double nu) {
  CheckPoint(0, nu);
  if (!(alpha > 0 && alpha < 1)) {
    throw Runtime::ArgumentError(Runtime::MessageCode::LevelOutOfRange);
  }
  const bool twoSided = memory_->twoSided;
  // One-sided the tail at c = 0 is at least 1/2 (that of one comparison);
  // a level above it would need a negative c, which no test uses.
  if (!twoSided && !(alpha < 0.5)) {
    throw Runtime::ArgumentError(Runtime::MessageCode::OneSidedLevelTooHigh);
  }
  const auto logTail = [&](double c, double df) {
    return LogUpperTail(c, memory_->terms, df, twoSided, memory_->memories);
  };
  return LogQuantile(std::log(alpha), nu, logTail);
}

double UpperTail(double c, const std::vector<double>& lambdas, double nu, Sides sides) {
  return Tails(lambdas, sides).Upper(c, nu);
}

double Quantile(double alpha, const std::vector<double>& lambdas, double nu, Sides sides) {
  return Tails(lambdas, sides).Quantile(alpha, nu);
}

}  // namespace Dunnett
