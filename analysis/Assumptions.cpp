#include "Assumptions.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <cmath>

namespace Statistics {
namespace {

// Royston's approximations hold from 3 to 5000 observations.
constexpr std::size_t kFewestForShapiroWilk = 3;
constexpr std::size_t kMostForShapiroWilk = 5000;

// c[0] + c[1] x + ... + c[n-1] x^(n-1).
template <std::size_t n>
double Polynomial(const double (&c)[n], double x) {
  double value = c[n - 1];
  for (std::size_t i = n - 1; i-- > 0;) value = value * x + c[i];
  return value;
}

// The polynomials of Royston (1992) for the two largest coefficients, in
// 1/sqrt(n).
constexpr double kLargest[] = {0.0, 0.221157, -0.147981, -2.07119, 4.434685, -2.706056};
constexpr double kSecondLargest[] = {0.0, 0.042981, -0.293762, -1.752461, 5.682633, -3.582633};

// The coefficients a_1 >= a_2 >= ... of the largest observations (the
// smallest have the same with the opposite sign), from the expected normal
// order statistics m_i approximated by Blom's scores.
std::vector<double> Coefficients(std::size_t n) {
  const std::size_t half = n / 2;
  std::vector<double> a(half);
  if (n == 3) {
    a[0] = std::sqrt(0.5);
    return a;
  }
  const boost::math::normal normal;
  std::vector<double> m(half);
  double sumSquares = 0;
  for (std::size_t i = 0; i < half; ++i) {
    m[i] = boost::math::quantile(normal, (static_cast<double>(i + 1) - 0.375) / (static_cast<double>(n) + 0.25));
    sumSquares += m[i] * m[i];
  }
  sumSquares *= 2;
  const double root = std::sqrt(sumSquares);
  const double u = 1 / std::sqrt(static_cast<double>(n));
  a[0] = Polynomial(kLargest, u) - m[0] / root;
  std::size_t first = 1;
  double scale;
  if (n > 5) {
    a[1] = Polynomial(kSecondLargest, u) - m[1] / root;
    first = 2;
    scale = std::sqrt((sumSquares - 2 * m[0] * m[0] - 2 * m[1] * m[1]) / (1 - 2 * a[0] * a[0] - 2 * a[1] * a[1]));
  } else {
    scale = std::sqrt((sumSquares - 2 * m[0] * m[0]) / (1 - 2 * a[0] * a[0]));
  }
  for (std::size_t i = first; i < half; ++i) a[i] = -m[i] / scale;
  return a;
}

// 1 - W: one minus the squared correlation of the ordered sample with the
// coefficients, as (r - s)(r + s) / r^2 with r the root of the product of
// the sums of squares and s the sum of products, which keeps its digits
// where W is near 1.
double OneMinusW(const std::vector<double>& sorted, const std::vector<double>& a) {
  const std::size_t n = sorted.size();
  const double range = sorted.back() - sorted.front();
  // The coefficient of the i-th smallest observation.
  const auto coefficient = [&](std::size_t i) {
    const std::size_t j = n - 1 - i;
    if (i == j) return 0.0;
    return i < j ? -a[i] : a[j];
  };
  double meanA = 0, meanX = 0;
  for (std::size_t i = 0; i < n; ++i) {
    meanA += coefficient(i);
    meanX += sorted[i] / range;
  }
  meanA /= static_cast<double>(n);
  meanX /= static_cast<double>(n);
  double ssa = 0, ssx = 0, sax = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double da = coefficient(i) - meanA;
    const double dx = sorted[i] / range - meanX;
    ssa += da * da;
    ssx += dx * dx;
    sax += da * dx;
  }
  const double root = std::sqrt(ssa * ssx);
  return (root - sax) * (root + sax) / (ssa * ssx);
}

// The p-value of W (Royston 1995): exact for 3 observations; otherwise
// ln(1 - W), after a further transformation below 12 observations, is
// nearly normal with a mean and standard deviation that are polynomials
// in n or ln n.
double ShapiroWilkP(double w, double oneMinusW, std::size_t count) {
  const double n = static_cast<double>(count);
  if (count == 3) {
    const double pi = boost::math::constants::pi<double>();
    return std::max(0.0, 6 / pi * (std::asin(std::sqrt(w)) - pi / 3));
  }
  double y = std::log(oneMinusW);
  double mean, sd;
  if (count <= 11) {
    constexpr double kGamma[] = {-2.273, 0.459};
    constexpr double kMean[] = {0.544, -0.39978, 0.025054, -6.714e-4};
    constexpr double kSd[] = {1.3822, -0.77857, 0.062767, -0.0020322};
    const double gamma = Polynomial(kGamma, n);
    // Beyond the transformation's reach: a W so small that its p-value is
    // below any level, as R reports it.
    if (y >= gamma) return 1e-99;
    y = -std::log(gamma - y);
    mean = Polynomial(kMean, n);
    sd = std::exp(Polynomial(kSd, n));
  } else {
    constexpr double kMean[] = {-1.5861, -0.31082, -0.083751, 0.0038915};
    constexpr double kSd[] = {-0.4803, -0.082676, 0.0030302};
    mean = Polynomial(kMean, std::log(n));
    sd = std::exp(Polynomial(kSd, std::log(n)));
  }
  return boost::math::cdf(boost::math::complement(boost::math::normal(mean, sd), y));
}

}  // namespace

Maybe<ShapiroWilk> ShapiroWilkOf(std::vector<double> sample) {
  Maybe<ShapiroWilk> test;
  if (sample.size() < kFewestForShapiroWilk) {
    test.missing = Missing::TooFewObservations;
    return test;
  }
  if (sample.size() > kMostForShapiroWilk) {
    test.missing = Missing::TooManyObservations;
    return test;
  }
  std::sort(sample.begin(), sample.end());
  if (!(sample.back() > sample.front())) {
    test.missing = Missing::AllEqual;
    return test;
  }
  const double oneMinusW = OneMinusW(sample, Coefficients(sample.size()));
  const double w = 1 - oneMinusW;
  test.value = ShapiroWilk{w, ShapiroWilkP(w, oneMinusW, sample.size())};
  return test;
}

Maybe<ChiSquareTest> BartlettOf(const std::vector<std::int32_t>& sizes, const std::vector<double>& variances) {
  Maybe<ChiSquareTest> test;
  double within = 0, pooledSum = 0, logSum = 0, reciprocals = 0;
  for (std::size_t g = 0; g < sizes.size(); ++g) {
    if (sizes[g] < 2) {
      test.missing = Missing::TooFewObservations;
      return test;
    }
    if (!(variances[g] > 0)) {
      test.missing = Missing::NoSpreadWithin;
      return test;
    }
    const double df = sizes[g] - 1;
    within += df;
    pooledSum += df * variances[g];
    logSum += df * std::log(variances[g]);
    reciprocals += 1 / df;
  }
  const double groups = static_cast<double>(sizes.size());
  // Equal variances give 0, which rounding may take below it.
  const double k2 = std::max(
      0.0, (within * std::log(pooledSum / within) - logSum) / (1 + (reciprocals - 1 / within) / (3 * (groups - 1))));
  const double df = groups - 1;
  test.value = ChiSquareTest{k2, df, boost::math::cdf(boost::math::complement(boost::math::chi_squared(df), k2))};
  return test;
}

}  // namespace Statistics
