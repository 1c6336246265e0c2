#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Comparisons.h"
#include "ImageFormat.h"

// The simultaneous confidence intervals of all pairs drawn against zero, one
// row a pair, as an SVG or a PNG image. Needs no display.
namespace Plot {

// More rows than this make a picture nobody can read, or open: the rest of
// the pairs are left out, and the image says so.
constexpr std::size_t kMostPairs = 200;

struct PlotSummary {
  std::size_t shownPairs;
  std::size_t allPairs;
};

// Draws the pairs of `result` into `path`, in the format its name asks for
// (a PNG for any other name); labels are UTF-8, in group order. A file of that name is
// replaced only by the complete image. With more than kMostPairs pairs, the
// kMostPairs whose difference is largest against its critical difference
// are drawn, in the order of the report.
PlotSummary WriteIntervalPlot(const std::string& path, const Statistics::AnalysisResult& result,
                              const std::vector<std::string>& labels);

// The same picture as SVG bytes, for a window to draw at its own size.
std::string IntervalPlotSvg(const Statistics::AnalysisResult& result, const std::vector<std::string>& labels);

}  // namespace Plot
