#pragma once

#include <cstdint>
#include <string>

#include "Extended.h"
#include "SearchProgress.h"

// The critical-value search: the upper critical value q of the studentized
// range with P(Q <= q) = 1 - alpha, found by a safeguarded Newton iteration on
// RangeCdf(x) = 1 - alpha with x = q / sqrt(2) and a bisection fallback.
namespace USeekQNEq {

using RealFunction = Extended (*)(Extended);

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

// The search over given distribution functions: F(x) and its slope.
Extended SeekQWith(std::int32_t groups, std::int32_t df, Extended alpha, SearchProgress& progress,
                   RealFunction f, RealFunction fp);

// Newton's method on F(X) = target from the start value in X; the root is left
// in X. After 20 steps without convergence it brackets the root and bisects.
void NewtonSolve(Extended& x, RealFunction f, RealFunction fp, Extended target);

// Bisection of F = target between lo and hi, where sign * (F - target) is
// negative at lo and positive at hi. Writes root once, at the end.
void BisectSolve(RealFunction f, Extended lo, Extended hi, Extended target, Extended sign,
                 Extended& root);

// Keeps a search's progress open and the receiver of LogLine for the length
// of the search, and takes it down on every way out, an error included.
class ProgressScope {
 public:
  explicit ProgressScope(SearchProgress& progress);
  ~ProgressScope();
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  SearchProgress& progress_;
};

// Adds a line to the log of the running search.
void LogLine(const std::string& text);

// A number as the search's log writes it: 15 significant digits.
std::string LogNumber(Extended value);

}  // namespace USeekQNEq
