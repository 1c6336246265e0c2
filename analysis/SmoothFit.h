#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// A smooth function of one variable that many pairs of an analysis need at
// many points, each value costing a root or a quadrature: a thousand groups
// make half a million pairs. Over the range the pairs need it is
// interpolated between Chebyshev points by the barycentric formula; the
// functions fitted this way (quantiles in 1 / df, noncentralities in t) are
// analytic there, so a few dozen points give every digit. The points are
// doubled until the interpolant agrees with the exact values halfway between
// them, which are the next points, to 1e-12 of max(1, |value|); where 256
// points do not suffice, every call takes the exact value.
namespace Statistics {

class SmoothFit {
 public:
  // The exact function over [low, high]; a range of one point needs no fit.
  SmoothFit(std::function<double(double)> exact, double low, double high)
      : exact_(std::move(exact)), centre_((low + high) / 2), half_((high - low) / 2) {
    if (!(half_ > 0) || !std::isfinite(half_)) return;
    std::vector<double> values = {At(0, 1), At(1, 1)};
    for (std::size_t n = 1; n < kMostPoints; n *= 2) {
      // The points k pi / (2n) of the doubled set: the old ones at even k.
      std::vector<double> doubled(2 * n + 1);
      bool agrees = true;
      for (std::size_t k = 0; k <= 2 * n; ++k) {
        if (k % 2 == 0) {
          doubled[k] = values[k / 2];
          continue;
        }
        doubled[k] = At(k, 2 * n);
        const double fitted = Interpolate(values, Point(k, 2 * n));
        agrees = agrees && std::fabs(fitted - doubled[k]) <= kAgreement * std::fmax(1.0, std::fabs(doubled[k]));
      }
      values = std::move(doubled);
      if (agrees && n >= kFewestPoints) {
        values_ = std::move(values);
        return;
      }
    }
  }

  double operator()(double x) const { return values_.empty() ? exact_(x) : Interpolate(values_, x); }

 private:
  static constexpr std::size_t kFewestPoints = 8;
  static constexpr std::size_t kMostPoints = 256;
  static constexpr double kAgreement = 1e-12;

  // The k-th of n + 1 Chebyshev points on the range.
  double Point(std::size_t k, std::size_t n) const {
    return centre_ + half_ * std::cos(M_PI * static_cast<double>(k) / static_cast<double>(n));
  }
  double At(std::size_t k, std::size_t n) const { return exact_(Point(k, n)); }

  // The barycentric interpolant through values at the n + 1 points.
  double Interpolate(const std::vector<double>& values, double x) const {
    const std::size_t n = values.size() - 1;
    double numerator = 0, denominator = 0;
    for (std::size_t k = 0; k <= n; ++k) {
      const double distance = x - Point(k, n);
      if (distance == 0) return values[k];
      const double weight = (k % 2 == 0 ? 1.0 : -1.0) * (k == 0 || k == n ? 0.5 : 1.0) / distance;
      numerator += weight * values[k];
      denominator += weight;
    }
    return numerator / denominator;
  }

  std::function<double(double)> exact_;
  double centre_, half_;
  std::vector<double> values_;
};

}  // namespace Statistics
