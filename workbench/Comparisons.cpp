#include "Comparisons.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <thread>

#include "Checked.h"
#include "StudentizedRange.h"

namespace UPairlo {
namespace {

using Runtime::Finite;

// Fewer pairs than this to a thread are not worth starting it for.
constexpr std::size_t kPairsPerWorker = 64;

// The critical difference of a pair: q sqrt((1/n_i + 1/n_j) MSWG / 2), in
// this order of operations.
Extended PsiqT(std::int32_t ni, std::int32_t nj, Extended mswg, Extended q) {
  using Runtime::Divide;
  const Extended sum = Divide(1, ni) + Divide(1, nj);
  return Finite(Runtime::Sqrt(Finite(sum * mswg) / 2) * q);
}

}  // namespace

std::vector<PairComparison> CompareAllPairs(const GroupTable& groups, Extended mswg, Extended q) {
  std::vector<PairComparison> pairs;
  const std::int32_t a = groups.Count();
  for (std::int32_t i = 1; i <= a - 1; ++i) {
    for (std::int32_t j = i + 1; j <= a; ++j) {
      PairComparison pair{};
      pair.i = i;
      pair.j = j;
      pair.criticalDifference = PsiqT(groups.Size(i), groups.Size(j), mswg, q);
      pair.difference = Finite(groups.Mean(i) - groups.Mean(j));
      pair.significant = !(pair.criticalDifference > std::fabs(pair.difference));
      pair.lower = Finite(pair.difference - pair.criticalDifference);
      pair.upper = Finite(pair.difference + pair.criticalDifference);
      pairs.push_back(pair);
    }
  }
  return pairs;
}

void AddAdjustedPValues(std::vector<PairComparison>& pairs, const GroupTable& groups, Extended mswg,
                        double df) {
  for (PairComparison& pair : pairs) {
    const Extended spread = (1.0L / groups.Size(pair.i) + 1.0L / groups.Size(pair.j)) * mswg / 2;
    const Extended distance = std::fabs(pair.difference);
    if (spread > 0) {
      pair.statistic = static_cast<double>(distance / std::sqrt(spread));
    } else {
      pair.statistic = distance > 0 ? std::numeric_limits<double>::infinity() : 0;
    }
  }
  // Each tail takes about a millisecond, and a thousand groups make half a
  // million pairs: the tails are shared out over the processor's cores.
  const std::size_t workers = std::max(
      1u, std::min(std::thread::hardware_concurrency(), static_cast<unsigned>(pairs.size() / kPairsPerWorker)));
  std::vector<std::exception_ptr> failures(workers);
  const auto work = [&](std::size_t worker) {
    try {
      for (std::size_t k = worker; k < pairs.size(); k += workers) {
        pairs[k].adjustedP = StudentizedRange::UpperTail(*pairs[k].statistic, groups.Count(), df);
      }
    } catch (...) {
      failures[worker] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t worker = 1; worker < workers; ++worker) threads.emplace_back(work, worker);
  work(0);
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace UPairlo
