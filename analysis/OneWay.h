#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Extended.h"
#include "GroupTable.h"
#include "Observations.h"
#include "Ranks.h"

// The one-way analysis around the comparisons, as statistics programs show
// it: each group's descriptive statistics, the analysis of variance with its
// effect sizes, Welch's test for unequal variances, and Levene's and
// Brown-Forsythe's tests of equal variances, and Kruskal-Wallis's test of the
// ranks. What the data cannot give is
// absent, with the reason, never a NaN: summary data have no observations,
// a group of one observation has no standard deviation, and data without
// spread within the groups give F = 0 / 0.
namespace Statistics {

// Why a value is absent.
enum class Missing {
  None,
  NeedsObservations,    // summary data: only means, sizes and MSWG
  TooFewObservations,   // a group (or every group) with fewer than two observations
  NoSpreadWithin,       // the observations within the groups do not vary
  AllEqual,             // every observation is the same: nothing to rank
  TooManyObservations,  // more than Shapiro-Wilk's approximation holds for (5000)
  BeyondRange,          // a statistic too large for any output's numbers (F above 1E308)
};

struct Descriptive {
  std::int32_t n;
  double mean;
  // With two or more observations: the standard deviation (divisor n - 1),
  // the standard error sd / sqrt(n) and the interval of the mean,
  // mean -+ t(1 - alpha/2; n - 1) se.
  std::optional<double> sd, se, ciLower, ciUpper;
};

// The two ends of an interval.
struct Bounds {
  double lower, upper;
};

// F on df1 and df2 degrees of freedom, and its upper tail.
struct FTest {
  double f, df1, df2, p;
};

// A test or value that may be absent, with the reason.
template <class T>
struct Maybe {
  std::optional<T> value;
  Missing missing = Missing::None;
};

struct AnovaTable {
  double ssBetween, ssWithin, ssTotal;
  std::int32_t dfBetween, dfWithin, dfTotal;
  double msBetween;
  std::optional<double> msWithin;  // absent without degrees of freedom within
  Maybe<FTest> f;                  // MS_between / MS_within, on a - 1 and N - a
  // eta^2 = SS_between / SS_total; omega^2 = (SS_between - (a - 1) MS_within)
  // / (SS_total + MS_within). Absent where the denominator is 0.
  std::optional<double> etaSquared, omegaSquared;
  // Their two-sided 95 % intervals from the noncentral F, where F exists;
  // omega^2's as R's effectsize gives it (see OmegaSquaredOf).
  std::optional<Bounds> etaSquaredInterval, omegaSquaredInterval;
};

struct OneWayAnalysis {
  std::vector<Descriptive> groups;
  Missing descriptivesMissing = Missing::None;  // why sd, se and the intervals are absent
  AnovaTable anova;
  Maybe<FTest> welch;                  // R's oneway.test(var.equal = FALSE)
  Maybe<FTest> levene;                 // ANOVA of |x - group mean| (SPSS, JASP)
  Maybe<FTest> brownForsythe;          // ANOVA of |x - group median| (car::leveneTest's default)
  Maybe<KruskalWallis> kruskalWallis;  // R's kruskal.test, with epsilon^2
};

// From summary data: the table follows from the means, the sizes and MSWG,
// with SS_within = MSWG (N - a). Each group's SD, where the summaries carry
// them, gives its descriptives (intervals at the level alpha) and Welch's
// test; the rest needs the observations.
OneWayAnalysis OneWayFromSummaries(const Summaries& summaries, Extended alpha);

// From the observations, at the level alpha for the intervals of the means.
OneWayAnalysis OneWayFromObservations(const Observations& groups, Extended alpha);

}  // namespace Statistics
