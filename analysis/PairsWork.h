#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

#include "Comparisons.h"
#include "StudentizedRange.h"

// The work of a method's pairs shared out over the processor's cores: a
// thousand groups make half a million pairs.
namespace Statistics {

// The state of a pair's work that needs none of its own: ForEachPair(count,
// NoStateOf(), [&](std::size_t k, NoState&) { ... }, progress).
struct NoState {};
inline auto NoStateOf() {
  return [] { return NoState{}; };
}

// Fewer pairs than this to a thread are not worth starting it for.
constexpr std::size_t kPairsPerWorker = 64;

// Runs work(k, state) for k = 0 ... count - 1, shared out over the
// processor's cores, each with a state of its own from make(): a thousand
// groups make half a million pairs. The first failure is raised again once
// all have ended. Each pair done is counted into `progress`, where a
// request to stop ends every worker before its next pair.
template <class Make, class Work>
void ForEachPair(std::size_t count, const Make& make, const Work& work, PairsProgress* progress) {
  if (progress != nullptr) {
    progress->done = 0;
    progress->total = count;
  }
  const std::size_t workers =
      std::max<std::size_t>(1, std::min<std::size_t>(std::thread::hardware_concurrency(), count / kPairsPerWorker));
  std::vector<std::exception_ptr> failures(workers);
  const auto share = [&](std::size_t worker) {
    try {
      auto state = make();
      for (std::size_t k = worker; k < count; k += workers) {
        if (progress != nullptr && progress->cancel) throw Cancelled();
        work(k, state);
        if (progress != nullptr) ++progress->done;
      }
    } catch (...) {
      failures[worker] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t worker = 1; worker < workers; ++worker) threads.emplace_back(share, worker);
  share(0);
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

// The tails of the range for `groups` groups, one set to a thread: every
// pair shares the inner integrals, which are computed once on each.
inline auto RangeTailsOf(std::int32_t groups) {
  return [groups] { return StudentizedRange::Tails(groups); };
}

}  // namespace Statistics
