#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Analysis.h"

// What an analysis must do with any data set at all, and what every format
// must make of it. The input's bytes build a data set (groups, sizes,
// values of any magnitude and sign, ties, constant groups, a group far from
// the rest, an outlier; as observations or as summaries with or without
// SDs) and choose the method, its alternative, adjustment and control and
// the level. The analysis must end in a result or in the system's own error
// with its message, and a result must hold together:
// - every p-value lies in [0, 1] and every decision agrees with it (or, for
//   a method without p-values, with its interval);
// - equal means are never significant (for the rank methods: groups of the
//   same observations);
// - each interval holds its difference;
// - the grouping letters agree with the decisions;
// - no format writes a NaN or an infinity as a number, but for the open
//   end of a one-sided interval;
// - the JSON parses.
namespace Formats {

// The data set and the request that the bytes give, for a test to look at.
struct FuzzedCase {
  Statistics::AnalysisRequest request;
  std::optional<Statistics::Summaries> summaries;
  std::optional<Statistics::Observations> observations;
  std::string percent;  // the level as typed, in percent
};
FuzzedCase FuzzedCaseOf(const std::string& bytes);

// The same bytes with the method chosen by its position in the method
// table, so that a replay can run every seed under every method.
std::string WithMethod(const std::string& bytes, std::size_t method);

std::optional<std::string> CheckAnalysis(const std::string& bytes);

}  // namespace Formats
