#include "EffectSizes.h"

#include <algorithm>
#include <boost/math/distributions/non_central_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <limits>

#include "Ranks.h"

namespace Statistics {
namespace {

constexpr double kLevel = 0.95;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// J(nu) = Gamma(nu/2) / (sqrt(nu/2) Gamma((nu - 1)/2)), through the ratio of
// gammas, which stays finite for any nu.
double SmallSampleCorrection(double nu) {
  if (!(nu > 1)) return kNaN;
  return 1 / (boost::math::tgamma_delta_ratio(nu / 2 - 0.5, 0.5) * std::sqrt(nu / 2));
}

double BoostNoncentralTCdf(double t, double nu, double lambda) {
  return boost::math::cdf(boost::math::non_central_t_distribution<double>(nu, lambda), t);
}

}  // namespace

// P(T <= t) of the noncentral t on nu degrees of freedom by one integral
// over the normal numerator: T = (Z + lambda) / S with S = sqrt(chi2_nu /
// nu), so for t > 0
//   P(T <= t) = Phi(-lambda) + int_{-lambda}^inf phi(z) Q(nu/2, nu (lambda + z)^2 / (2 t^2)) dz,
// Q the regularised upper incomplete gamma, P(S >= (lambda + z) / t); and
// P(T <= t; lambda) = 1 - P(T <= -t; -lambda) for t < 0. The integrand is
// smooth, and beyond |z| = 40 the normal density is below any double. It
// serves where Boost's series, which counts its terms from lambda^2 / 2 in
// an int, cannot be summed.
double NoncentralTCdfByIntegral(double t, double nu, double lambda) {
  if (t < 0) return 1 - NoncentralTCdfByIntegral(-t, nu, -lambda);
  constexpr double kNormalReach = 40;
  const boost::math::normal_distribution<double> normal;
  const double below = boost::math::cdf(normal, -lambda);
  const double from = std::max(-lambda, -kNormalReach);
  if (t == 0 || !(from < kNormalReach)) return below;
  const auto beyond = [&](double z) {
    const double s = (lambda + z) / t;
    return boost::math::pdf(normal, z) * boost::math::gamma_q(nu / 2, nu * s * s / 2);
  };
  return below + boost::math::quadrature::gauss_kronrod<double, 61>::integrate(beyond, from, kNormalReach, 15, 1e-15);
}

namespace {

// The inversions themselves, by the cdf given.
double NoncentralityOfT(double t, double nu, double p, double (*cdf)(double t, double nu, double lambda)) {
  const auto f = [&](double lambda) { return cdf(t, nu, lambda) - p; };
  // The normal approximation of the noncentral t, t ~ N(lambda, 1 + t^2 /
  // (2 nu)), gives the start; the cdf falls as lambda grows, so the root is
  // bracketed by stepping away from the start until the sign changes.
  const double z = boost::math::quantile(boost::math::normal_distribution<double>(), p);
  const double spread = std::sqrt(1 + t * t / (2 * nu));
  const double guess = t - z * spread;
  double step = 0.25 * spread;
  double low = guess - step, high = guess + step;
  double fLow = f(low), fHigh = f(high);
  for (int k = 0; k < 60 && fLow < 0; ++k) {
    high = low;
    fHigh = fLow;
    step *= 2;
    low -= step;
    fLow = f(low);
  }
  for (int k = 0; k < 60 && fHigh > 0; ++k) {
    low = high;
    fLow = fHigh;
    step *= 2;
    high += step;
    fHigh = f(high);
  }
  if (!(fLow >= 0 && fHigh <= 0)) return kNaN;
  if (fLow == 0) return low;
  if (fHigh == 0) return high;
  std::uintmax_t iterations = 100;
  const auto bracket = boost::math::tools::toms748_solve(f, low, high, fLow, fHigh,
                                                         boost::math::tools::eps_tolerance<double>(50), iterations);
  return (bracket.first + bracket.second) / 2;
}

double NoncentralityOfFUnchecked(double f, double df1, double df2, double p) {
  const auto below = [&](double lambda) {
    return boost::math::cdf(boost::math::non_central_f_distribution<double>(df1, df2, lambda), f) - p;
  };
  // The cdf falls as lambda grows, from its central value at 0.
  double fLow = below(0);
  if (fLow <= 0) return 0;
  double low = 0, high = std::fmax(1.0, f * df1), fHigh = below(high);
  for (int k = 0; k < 200 && fHigh > 0; ++k) {
    low = high;
    fLow = fHigh;
    high *= 2;
    fHigh = below(high);
  }
  if (!(fHigh <= 0)) return kNaN;
  if (fHigh == 0) return high;
  std::uintmax_t iterations = 100;
  const auto bracket = boost::math::tools::toms748_solve(below, low, high, fLow, fHigh,
                                                         boost::math::tools::eps_tolerance<double>(50), iterations);
  return (bracket.first + bracket.second) / 2;
}

}  // namespace

double NoncentralityAt(double t, double nu, double p) {
  if (!std::isfinite(t) || !(nu > 0)) return kNaN;
  // Boost's noncentral t sums a Poisson series from its term at lambda^2 /
  // 2: its cost grows with lambda, its digits go (7e-9 at t = 1e4), and
  // beyond |t| of some 65000, where it counts the terms past an int, it
  // refuses. The integral costs the same at any t and agrees with the series
  // to 1e-15 up to here, so it takes over beyond.
  constexpr double kSeriesReach = 1000;
  if (std::fabs(t) <= kSeriesReach) {
    try {
      return NoncentralityOfT(t, nu, p, BoostNoncentralTCdf);
    } catch (const std::exception&) {
      // An inversion's bracket may step past the series' reach; the
      // integral has none.
    }
  }
  try {
    return NoncentralityOfT(t, nu, p, NoncentralTCdfByIntegral);
  } catch (const std::exception&) {
    return kNaN;
  }
}

double NoncentralityOfF(double f, double df1, double df2, double p) {
  if (!std::isfinite(f) || !(f >= 0) || !(df1 > 0) || !(df2 > 0)) return kNaN;
  try {
    return NoncentralityOfFUnchecked(f, df1, df2, p);
  } catch (const std::exception&) {
    // The noncentral F's series counts its terms as the t's does: an F far
    // beyond any table (some 1e9) leaves eta^2's interval absent.
    return kNaN;
  }
}

Effect EtaSquaredOf(double f, double df1, double df2) {
  const auto explained = [df2](double lambda) { return lambda / (lambda + df2); };
  const double tail = (1 - kLevel) / 2;
  return {f * df1 / (f * df1 + df2), explained(NoncentralityOfF(f, df1, df2, 1 - tail)),
          explained(NoncentralityOfF(f, df1, df2, tail))};
}

Effect OmegaSquaredOf(double f, double df1, double df2) {
  const double omega = std::fmax(0.0, (f - 1) * df1 / (f * df1 + df2 + 1));
  const Effect interval = EtaSquaredOf((omega / df1) / ((1 - omega) / df2), df1, df2);
  return {omega, interval.lower, interval.upper};
}

HedgesPair HedgesPairOf(std::int32_t ni, std::int32_t nj, Extended meanI, Extended meanJ, Extended varianceI,
                        Extended varianceJ, bool pooled) {
  const auto d = static_cast<double>(meanI - meanJ);
  const auto vi = static_cast<double>(varianceI);
  const auto vj = static_cast<double>(varianceJ);
  double standardiser, nu, scale;
  if (pooled) {
    nu = ni + nj - 2.0;
    standardiser = std::sqrt(((ni - 1) * vi + (nj - 1) * vj) / nu);
    scale = std::sqrt(1.0 / ni + 1.0 / nj);
  } else {
    const double ui = vi / ni, uj = vj / nj;
    nu = WelchDf(ui, uj, ni, nj);
    standardiser = std::sqrt((vi + vj) / 2);
    scale = std::sqrt(ui + uj) / standardiser;
  }
  if (!(standardiser > 0) || !(nu > 1)) return {kNaN, nu, scale, kNaN};
  return {d / standardiser / scale, nu, scale, SmallSampleCorrection(nu)};
}

Effect HedgesFrom(const HedgesPair& pair, double lambdaLower, double lambdaUpper) {
  const double j = pair.correction;
  return {j * pair.t * pair.scale, j * lambdaLower * pair.scale, j * lambdaUpper * pair.scale};
}

Effect RankBiserial(const std::vector<Extended>& x, const std::vector<Extended>& y) {
  const double w = RanksOfPair(x, y).rankSum;
  const auto ni = static_cast<double>(x.size());
  const auto nj = static_cast<double>(y.size());
  // U_i = W - n_i (n_i + 1) / 2 and U_i + U_j = n_i n_j.
  const double u = w - ni * (ni + 1) / 2;
  const double r = 2 * u / (ni * nj) - 1;
  const double se = std::sqrt((ni + nj + 1) / (3 * ni * nj));
  const double z = boost::math::quantile(boost::math::normal_distribution<double>(), (1 + kLevel) / 2);
  // At r = -1 or 1 Fisher's z is infinite and the interval closes on it.
  const double centre = std::atanh(r);
  return {r, std::tanh(centre - z * se), std::tanh(centre + z * se)};
}

}  // namespace Statistics
