#include "SeekQ.h"

#include <cmath>

#include "Checked.h"
#include "NumberFormat.h"
#include "RangeDistribution.h"

namespace USeekQNEq {

namespace {

// Newton steps before the bisection fallback.
constexpr int kMaxNewtonSteps = 20;
// The slope safeguard starts below this slope and halves the point until the
// slope exceeds kSlopeExit.
constexpr Extended kSlopeEntry = 1e-300L;
constexpr Extended kSlopeExit = 1e-10L;
// Relative tolerance of the Newton steps and of the bisection.
constexpr Extended kRelativeTolerance = 1e-7L;
// Start value of x = q / sqrt(2).
constexpr Extended kStartX = 3.0L;

}  // namespace

ProgressScope::ProgressScope(SearchProgress& progress) : progress_(progress) { progress_.Open(); }

ProgressScope::~ProgressScope() { progress_.Close(); }

void AppendToMemo(LogMemo& memo, const std::string& text) {
  while (memo.LineCount() > LogMemoKeptLines - 1) memo.DeleteLine(0);
  memo.AppendLine(text);
}

std::string LogNumber(Extended value) { return Runtime::FormatGeneral(value, 15, 4); }

void CheckSearchArguments(std::int32_t groups, Extended alpha) {
  if (groups < 2 || groups > MaxGroups) {
    throw Runtime::ArgumentError(Runtime::MessageCode::SearchGroupsOutOfRange, {std::to_string(MaxGroups)});
  }
  if (!(alpha >= MinAlpha && alpha < 1)) {
    throw Runtime::ArgumentError(Runtime::MessageCode::SearchLevelOutOfRange);
  }
}

void BisectSolve(RealFunction f, Extended lo, Extended hi, Extended target, Extended sign, Extended& root,
                 SearchProgress& progress) {
  const Extended atLo = f(lo);
  const Extended atHi = f(hi);
  if ((atLo - target) * (atHi - target) > 0) {
    // Carrying on could only shrink towards one end and might never stop, so
    // the bisection ends here once the user has been told.
    progress.ReportUnsuitableBracket(Runtime::MessageCode::UnsuitableBracket);
    throw Runtime::SilentAbort();
  }
  do {
    const Extended m = (lo + hi) * 0.5L;
    progress.LogLine("m = " + LogNumber(m));
    if ((f(m) - target) * sign > 0) {
      hi = m;
    } else {
      lo = m;
    }
  } while (std::fabs(hi) * kRelativeTolerance <= std::fabs(hi - lo));
  root = (lo + hi) * 0.5L;
}

void NewtonSolve(Extended& x, RealFunction f, RealFunction fp, Extended target, SearchProgress& progress) {
  for (int step = 1; step <= kMaxNewtonSteps; ++step) {
    Extended from = x;
    Extended slope = fp(from);
    if (std::fabs(slope) < kSlopeEntry) {
      do {
        from = from * 0.5L;
        if (from < kSlopeEntry) from = from + 1;
        slope = fp(from);
        progress.LogLine("New x0 = " + LogNumber(from));
      } while (kSlopeExit >= std::fabs(slope));
    }
    x = from + Runtime::Divide(target - f(from), slope);
    if (!(x > 0)) x = from * 0.5L;
    progress.LogLine("x = " + LogNumber(x));
    if (!(std::fabs(x - from) >= (std::fabs(x) + std::fabs(from)) * kRelativeTolerance)) return;
  }

  // Twenty steps without convergence: bracket the root from the last iterate,
  // halving below it and stepping by 1 above it, and bisect.
  Extended lo = x;
  do {
    lo = lo * 0.5L;
  } while (!(target > f(lo)));
  Extended hi = x;
  do {
    hi = hi + 1;
  } while (target >= f(hi));
  BisectSolve(f, lo, hi, target, 1, x, progress);
}

Extended SolveForQ(RealFunction f, RealFunction fp, Extended alpha, SearchProgress& progress) {
  Extended x = kStartX;
  NewtonSolve(x, f, fp, 1 - alpha, progress);
  return Runtime::Sqrt(2) * x;
}

Extended SeekQ(std::int32_t groups, std::int32_t df, Extended alpha, SearchProgress& progress) {
  return SeekQWith<RangeDistribution>(groups, df, alpha, progress);
}

}  // namespace USeekQNEq
