#pragma once

#include <string>
#include <vector>

#include "Comparisons.h"
#include "IntervalPlot.h"

// The plot's module, loaded when a plot is asked for (plot/PlotModule.h).
namespace Tukey {

// Where the module is for a program at `executable`: installed beside the
// programs' libraries, or in the build tree beside the program's folder.
std::string PlotModuleBeside(const std::string& executable);

// Loads the module at `modulePath` and draws the plot with it; a module that
// cannot be loaded, or a plot that fails, is an error with its message.
Plot::PlotSummary WriteIntervalPlot(const std::string& modulePath, const std::string& path,
                                    const Statistics::AnalysisResult& result, const std::vector<std::string>& labels);

}  // namespace Tukey
