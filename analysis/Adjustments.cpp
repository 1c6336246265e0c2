#include <algorithm>
#include <cmath>
#include <numeric>

#include "Comparisons.h"

// The adjustments of a family of p-values for their number, for the methods
// whose pairs are tested one by one and whose adjustment is chosen.
namespace Statistics {
namespace {

// The positions of p in ascending order of their values; ties keep their
// order, so that the same p-values give the same bits on every run.
std::vector<std::size_t> Ascending(const std::vector<double>& p) {
  std::vector<std::size_t> order(p.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
  return order;
}

}  // namespace

const std::vector<Adjustment>& Adjustments() {
  static const std::vector<Adjustment> all = {Adjustment::Holm, Adjustment::Bonferroni, Adjustment::Sidak,
                                              Adjustment::Hochberg};
  return all;
}

const char* AdjustmentKey(Adjustment adjustment) {
  switch (adjustment) {
    case Adjustment::Holm: return "holm";
    case Adjustment::Bonferroni: return "bonferroni";
    case Adjustment::Sidak: return "sidak";
    case Adjustment::Hochberg: return "hochberg";
  }
  return "holm";
}

std::vector<double> AdjustedPValues(const std::vector<double>& p, Adjustment adjustment) {
  const auto m = static_cast<double>(p.size());
  std::vector<double> adjusted(p.size());
  switch (adjustment) {
    case Adjustment::Bonferroni:
      for (std::size_t k = 0; k < p.size(); ++k) adjusted[k] = std::min(1.0, m * p[k]);
      break;
    case Adjustment::Sidak:
      // 1 - (1 - p)^m without the cancellation that would leave a small p
      // at 0.
      for (std::size_t k = 0; k < p.size(); ++k) adjusted[k] = std::min(1.0, -std::expm1(m * std::log1p(-p[k])));
      break;
    case Adjustment::Holm: {
      // The smallest p times m, the next times m - 1, ..., each at least
      // the one before it.
      const std::vector<std::size_t> order = Ascending(p);
      double running = 0;
      for (std::size_t r = 0; r < order.size(); ++r) {
        running = std::max(running, std::min(1.0, (m - static_cast<double>(r)) * p[order[r]]));
        adjusted[order[r]] = running;
      }
      break;
    }
    case Adjustment::Hochberg: {
      // The largest p times 1, the next times 2, ..., each at most the one
      // before it.
      const std::vector<std::size_t> order = Ascending(p);
      double running = 1;
      for (std::size_t r = order.size(); r-- > 0;) {
        running = std::min(running, (m - static_cast<double>(r)) * p[order[r]]);
        adjusted[order[r]] = running;
      }
      break;
    }
  }
  return adjusted;
}

}  // namespace Statistics
