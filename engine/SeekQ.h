#pragma once

#include <cstdint>
#include <string>

#include "Extended.h"
#include "RealFunction.h"
#include "SearchProgress.h"

// The critical-value search: the upper critical value q of the studentized
// range with P(Q <= q) = 1 - alpha, found by a safeguarded Newton iteration on
// F(x) = 1 - alpha with x = q / sqrt(2) and a bisection fallback, where F is
// the distribution made for the search's groups and degrees of freedom. The
// search holds all of its state itself and logs to the progress it is given,
// so searches on different threads share nothing.
namespace USeekQNEq {

// The largest number of groups a search accepts. Far beyond any real
// comparison of all pairs (1000 groups make 499500 pairs); larger counts
// still end at 30 degrees of freedom, but with one degree of freedom the root
// grows with the count and the search crawls through its fallback.
inline constexpr std::int32_t MaxGroups = 1000;
// The smallest level a search accepts, the last level of the published
// tables. Below it the quadrature cannot resolve the far tail with one degree
// of freedom: at 0.0001 for 2 groups the search takes minutes and returns 3482
// where the true value is 9003. A level within the quadrature's error of 0
// would leave the target out of reach altogether.
inline constexpr Extended MinAlpha = 0.001L;

// Rejects, before anything is shown or written, the arguments for which the
// search would not end: fewer than 2 or more than MaxGroups groups, and a
// level outside [MinAlpha, 1). Degrees of freedom are not checked here: every
// positive count is taken, and 0 or a negative count ends with the
// floating-point error of the set-up.
void CheckSearchArguments(std::int32_t groups, Extended alpha);

// q for `groups` groups, `df` degrees of freedom and the level `alpha` as a
// fraction (0.05 for 5 %). Logs its progress to `progress`, which is open for
// the length of the search.
Extended SeekQ(std::int32_t groups, std::int32_t df, Extended alpha, SearchProgress& progress);

// Newton's method on F(X) = target from the start value in X; the root is left
// in X. After 20 steps without convergence it brackets the root and bisects.
// Each step is a line of the log in `progress`.
void NewtonSolve(Extended& x, RealFunction f, RealFunction fp, Extended target, SearchProgress& progress);

// Bisection of F = target between lo and hi, where sign * (F - target) is
// negative at lo and positive at hi. Writes root once, at the end. Ends on the
// same side of the target are reported to `progress` and stop the search.
void BisectSolve(RealFunction f, Extended lo, Extended hi, Extended target, Extended sign, Extended& root,
                 SearchProgress& progress);

// q = sqrt(2) x for the root x of F(x) = 1 - alpha, by NewtonSolve from the
// search's start value.
Extended SolveForQ(RealFunction f, RealFunction fp, Extended alpha, SearchProgress& progress);

// Keeps a search's progress open for the length of the search, and closes it
// on every way out, an error included.
class ProgressScope {
 public:
  explicit ProgressScope(SearchProgress& progress);
  ~ProgressScope();
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  SearchProgress& progress_;
};

// The search over a `Distribution` made from (groups, df): its Cdf(x) and the
// slope Density(x). It is made once the search has started, so that a failure
// of its set-up (df < 1) ends the search as any of its errors does, logged
// and with the progress closed. SeekQ searches over RangeDistribution; the
// reference engine over its plain integration.
template <class Distribution>
Extended SeekQWith(std::int32_t groups, std::int32_t df, Extended alpha, SearchProgress& progress) {
  CheckSearchArguments(groups, alpha);
  ProgressScope scope(progress);
  progress.LogLine("Calculation Started");
  Distribution distribution(groups, df);
  return SolveForQ([&](Extended x) { return distribution.Cdf(x); }, [&](Extended x) { return distribution.Density(x); },
                   alpha, progress);
}

// A number as the search's log writes it: 15 significant digits.
std::string LogNumber(Extended value);

}  // namespace USeekQNEq
