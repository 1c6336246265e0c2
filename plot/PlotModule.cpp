/*
 * Runs Plot::WriteIntervalPlot for a program that loads the module, turning its exceptions into a
 * returned flag and a message.
 */
#include "PlotModule.h"

#include <exception>
#include <type_traits>

#include "IntervalPlot.h"

// Default visibility exports the symbol even where the build hides others, so a lookup by name
// finds it.
extern "C" __attribute__((visibility("default"))) bool PtWriteIntervalPlot(const std::string& path,
                                                                           const Statistics::AnalysisResult& result,
                                                                           const std::vector<std::string>& labels,
                                                                           Plot::PlotSummary& summary,
                                                                           std::string& error) {
  try {
    // A throw skips this assignment: on false, summary keeps the caller's value.
    summary = Plot::WriteIntervalPlot(path, result, labels);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

// The entry point has the type the loader expects.
static_assert(std::is_same_v<decltype(&PtWriteIntervalPlot), Plot::WriteIntervalPlotEntry>);
