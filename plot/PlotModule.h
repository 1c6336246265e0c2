#pragma once

#include <string>
#include <vector>

#include "Comparisons.h"

// The plot as a module of its own, which a program loads only when a plot
// is asked for: Qt's libraries then cost nothing to the runs that draw none.
// The module's one entry point has C linkage, so that it is found by name.
namespace Plot {

struct PlotSummary;

// WriteIntervalPlot with its error as a message: an exception does not cross
// into the program that loaded the module. True when the image is written.
using WriteIntervalPlotEntry = bool (*)(const std::string& path, const Statistics::AnalysisResult& result,
                                        const std::vector<std::string>& labels, PlotSummary& summary,
                                        std::string& error);

inline constexpr const char* kWriteIntervalPlotEntry = "PtWriteIntervalPlot";

}  // namespace Plot
