#include "StudentizedMaximumModulus.h"

#include <algorithm>
#include <cmath>

#include "Errors.h"
#include "LogQuadrature.h"

// The inner tail, P(max |Z_i| > w) for a fixed w = t s, is in closed form;
// only the integral over t = ln s is summed (LogQuadrature). Its points are
// cheap enough that they are computed afresh rather than remembered.
namespace StudentizedMaximumModulus {
namespace {

using namespace LogQuadrature;

// Where m p, p = 2 Q(w) the chance of one modulus above w, is below this,
// 1 - (1 - p)^m is taken as m p (1 - (m - 1) p / 2): the series' next term
// is (m p)^2 / 6 of the whole, below 1e-20.
constexpr double kSmallSum = 1e-10;
// Below this p, 1 - p is taken with log1p; above, as erf(w / sqrt 2), which
// is 1 - p exactly and keeps its relative accuracy where p is close to 1 (w
// near 0), as log1p(-p) would not.
constexpr double kHalfChance = 0.5;
// Beyond this w, p = erfc(w / sqrt 2) nears the smallest normal double
// (5e-300 here), and ln p is taken from LogPhi, which reaches any depth.
// Even for the largest int m, m p is then far below kSmallSum.
constexpr double kFarModulus = 37;

// ln(1 - p) for w >= 0.
double LogBelowOne(double w, double p) { return p < kHalfChance ? std::log1p(-p) : std::log(std::erf(w * kSqrtHalf)); }

// ln P(max_i |Z_i| <= w) = m ln(1 - p) for m independent standard normals,
// w >= 0.
double LogModulusBelow(double w, double m) { return m * LogBelowOne(w, std::erfc(w * kSqrtHalf)); }

// ln P(max_i |Z_i| > w) for m independent standard normals, w >= 0.
double LogModulusAbove(double w, double m) {
  if (w > kFarModulus) return std::log(m) + std::log(2.0) + LogPhi(-w);
  const double p = std::erfc(w * kSqrtHalf);
  if (m * p < kSmallSum) return std::log(m) + std::log(p) + std::log1p(-(m - 1) * p / 2);
  return std::log(-std::expm1(m * LogBelowOne(w, p)));
}

// ln P(M > t) for 0 < t < infinity. Where the moduli alone (S = 1) exceed
// t with chance above 1/2, it is 1 - P(M <= t), the integrand (1 - p)^m
// summed to its own relative accuracy: the tail is then at least a quarter
// whatever nu is (S lies below 1 with chance above 1/2), and often within
// far less than 1e-10 of 1, where a sum that is right to 1e-10 of itself no
// longer orders nearby tails, but one minus the small lower tail does.
double LogTail(double t, int m, double nu) {
  const double logAbove = LogModulusAbove(t, m);
  if (std::isinf(nu) || nu >= kLatticeDf) return logAbove;
  const bool fromBelow = logAbove > -std::log(2.0);
  const auto inner = [m, fromBelow](double u) {
    const double w = std::exp(u);
    return fromBelow ? LogModulusBelow(w, m) : LogModulusAbove(w, m);
  };
  // Above, each modulus' tail falls like a normal's, e^(-w^2 / 2). Below,
  // the lower tail's peak lies at or above the chi density's, s = 1, where
  // t s reaches the moduli's own range.
  if (!fromBelow) return LatticeOuterTail(t, nu, FallingInnerPeak(t, nu, 0.5), inner).logTail;
  return std::log(-std::expm1(LatticeOuterTail(t, nu, 0, inner).logTail));
}

void CheckComparisons(int m) {
  if (m < 1) {
    throw Runtime::ArgumentError(Runtime::MessageCode::ComparisonsBelowOne);
  }
}

void CheckDegreesOfFreedom(double nu) {
  if (!(nu >= kFewestDf)) {
    throw Runtime::ArgumentError(Runtime::MessageCode::DegreesOfFreedomTooFew);
  }
}

}  // namespace

double UpperTail(double t, int m, double nu) {
  CheckComparisons(m);
  CheckDegreesOfFreedom(nu);
  if (std::isnan(t)) {
    throw Runtime::ArgumentError(Runtime::MessageCode::TNotANumber);
  }
  if (t <= 0) return 1;
  if (std::isinf(t)) return 0;
  return std::min(1.0, std::exp(LogTail(t, m, nu)));
}

double Quantile(double alpha, int m, double nu) {
  CheckComparisons(m);
  CheckDegreesOfFreedom(nu);
  if (!(alpha > 0 && alpha < 1)) {
    throw Runtime::ArgumentError(Runtime::MessageCode::LevelOutOfRange);
  }
  const auto logTail = [m](double t, double df) { return std::isinf(t) ? -kInf : LogTail(t, m, df); };
  return LogQuantile(std::log(alpha), nu, logTail);
}

}  // namespace StudentizedMaximumModulus
