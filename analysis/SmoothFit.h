#pragma once

#include <algorithm>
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

// The same for a smooth function of two variables, on the tensor grid of
// Chebyshev points over a rectangle: interpolated along x on each row of the
// grid, then along y. Each direction's points are doubled until the grid
// agrees with the exact values halfway between them, as above; a side of no
// width keeps one point. Where 128 points a side do not suffice, or the
// function has no value somewhere in the rectangle, every call takes the
// exact value.
class SmoothSurface {
 public:
  SmoothSurface(std::function<double(double, double)> exact, std::pair<double, double> x, std::pair<double, double> y)
      : exact_(std::move(exact)), x_(x), y_(y) {
    if (!x_.Usable() || !y_.Usable()) return;
    nx_ = x_.Flat() ? 0 : 4;
    ny_ = y_.Flat() ? 0 : 4;
    grid_.assign((nx_ + 1) * (ny_ + 1), 0.0);
    for (std::size_t b = 0; b <= ny_; ++b)
      for (std::size_t a = 0; a <= nx_; ++a) grid_[b * (nx_ + 1) + a] = exact_(x_.Point(a, nx_), y_.Point(b, ny_));
    bool xDone = nx_ == 0, yDone = ny_ == 0;
    while (!(xDone && yDone)) {
      if (!Finite() || (!xDone && nx_ >= kMostPoints) || (!yDone && ny_ >= kMostPoints)) {
        grid_.clear();
        return;
      }
      if (!xDone) xDone = Double(true) && nx_ > kFewestPoints;
      if (!yDone) yDone = Double(false) && ny_ > kFewestPoints;
    }
    if (!Finite()) grid_.clear();
    for (std::size_t a = 0; a <= nx_; ++a) xPoints_.push_back(x_.Point(a, nx_));
    for (std::size_t b = 0; b <= ny_; ++b) yPoints_.push_back(y_.Point(b, ny_));
  }

  double operator()(double x, double y) const {
    if (grid_.empty()) return exact_(x, y);
    // The barycentric weights along x serve every row.
    const std::vector<double> weights = Weights(xPoints_, x);
    std::vector<double> column(ny_ + 1);
    for (std::size_t b = 0; b <= ny_; ++b) {
      const double* row = &grid_[b * (nx_ + 1)];
      column[b] = Combine(weights, row);
    }
    return Combine(Weights(yPoints_, y), column.data());
  }

 private:
  static constexpr std::size_t kFewestPoints = 8;
  static constexpr std::size_t kMostPoints = 128;
  static constexpr double kAgreement = 1e-12;

  // One side of the rectangle and its n + 1 Chebyshev points.
  struct Side {
    Side(std::pair<double, double> range)
        : centre((range.first + range.second) / 2), half((range.second - range.first) / 2) {}
    bool Usable() const { return std::isfinite(centre) && std::isfinite(half) && half >= 0; }
    bool Flat() const { return half == 0; }
    double Point(std::size_t k, std::size_t n) const {
      return n == 0 ? centre : centre + half * std::cos(M_PI * static_cast<double>(k) / static_cast<double>(n));
    }
    // The barycentric interpolant through the n + 1 values at values[0],
    // values[stride], ...
    double Interpolate(const double* values, std::size_t stride, std::size_t n, double at) const {
      if (n == 0) return values[0];
      double numerator = 0, denominator = 0;
      for (std::size_t k = 0; k <= n; ++k) {
        const double distance = at - Point(k, n);
        if (distance == 0) return values[k * stride];
        const double weight = (k % 2 == 0 ? 1.0 : -1.0) * (k == 0 || k == n ? 0.5 : 1.0) / distance;
        numerator += weight * values[k * stride];
        denominator += weight;
      }
      return numerator / denominator;
    }
    double centre, half;
  };

  // The barycentric formula's terms w_k / (at - point_k) over their sum: the
  // interpolant at `at` is their sum with the values. At one of the points,
  // that point's value alone.
  static std::vector<double> Weights(const std::vector<double>& points, double at) {
    const std::size_t n = points.size() - 1;
    std::vector<double> weights(n + 1, 0.0);
    double sum = 0;
    for (std::size_t k = 0; k <= n; ++k) {
      const double distance = at - points[k];
      if (distance == 0 || n == 0) {
        std::fill(weights.begin(), weights.end(), 0.0);
        weights[k] = 1;
        return weights;
      }
      weights[k] = (k % 2 == 0 ? 1.0 : -1.0) * (k == 0 || k == n ? 0.5 : 1.0) / distance;
      sum += weights[k];
    }
    for (double& weight : weights) weight /= sum;
    return weights;
  }
  // Four partial sums, so that the products need not wait for each other.
  static double Combine(const std::vector<double>& weights, const double* values) {
    double partial[4] = {0, 0, 0, 0};
    std::size_t k = 0;
    for (; k + 4 <= weights.size(); k += 4)
      for (std::size_t lane = 0; lane < 4; ++lane) partial[lane] += weights[k + lane] * values[k + lane];
    for (; k < weights.size(); ++k) partial[0] += weights[k] * values[k];
    return (partial[0] + partial[1]) + (partial[2] + partial[3]);
  }

  bool Finite() const {
    for (const double value : grid_)
      if (!std::isfinite(value)) return false;
    return true;
  }

  // Doubles the points along x (or y) on every line of the grid; whether
  // the old points' interpolant agreed with each new exact value.
  bool Double(bool alongX) {
    const std::size_t nx = alongX ? 2 * nx_ : nx_, ny = alongX ? ny_ : 2 * ny_;
    std::vector<double> grid((nx + 1) * (ny + 1));
    bool agrees = true;
    for (std::size_t b = 0; b <= ny; ++b) {
      for (std::size_t a = 0; a <= nx; ++a) {
        const std::size_t k = alongX ? a : b;
        double& value = grid[b * (nx + 1) + a];
        if (k % 2 == 0) {
          value = alongX ? grid_[b * (nx_ + 1) + a / 2] : grid_[b / 2 * (nx_ + 1) + a];
          continue;
        }
        const double x = x_.Point(a, nx), y = y_.Point(b, ny);
        value = exact_(x, y);
        const double fitted =
            alongX ? x_.Interpolate(&grid_[b * (nx_ + 1)], 1, nx_, x) : y_.Interpolate(&grid_[a], nx_ + 1, ny_, y);
        agrees = agrees && std::fabs(fitted - value) <= kAgreement * std::fmax(1.0, std::fabs(value));
      }
    }
    grid_ = std::move(grid);
    nx_ = nx;
    ny_ = ny;
    return agrees;
  }

  std::function<double(double, double)> exact_;
  Side x_, y_;
  std::size_t nx_ = 0, ny_ = 0;
  // The values at the points, row by row: grid_[b * (nx_ + 1) + a] at
  // (x point a, y point b).
  std::vector<double> grid_;
  std::vector<double> xPoints_, yPoints_;
};

}  // namespace Statistics
