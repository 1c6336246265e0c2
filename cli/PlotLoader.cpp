/*
 * Finds the shared object that draws plots and calls its entry point through dlopen and dlsym; a
 * failure to load it, to find the entry or to draw leaves as a Runtime::Error.
 */
#include "PlotLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include "Errors.h"
#include "PlotModule.h"

namespace Tukey {

std::string PlotModuleBeside(const std::string& executable) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0: the folder is empty and both paths
  // are relative to the working directory.
  const std::string folder = executable.substr(0, executable.rfind('/') + 1);
  const std::string installed = folder + PT_PLOT_MODULE_FROM_BIN;
  const std::string built = folder + "../plot/tukey-plot.so";
  // The installed path also wins when neither file is readable; the built one is taken only when
  // it alone is.
  return ::access(installed.c_str(), R_OK) == 0 || ::access(built.c_str(), R_OK) != 0 ? installed : built;
}

Plot::PlotSummary WriteIntervalPlot(const std::string& modulePath, const std::string& path,
                                    const Statistics::AnalysisResult& result, const std::vector<std::string>& labels) {
  // The module stays loaded to the end: Qt's application object lives in it.
  void* module = ::dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) throw Runtime::Error(std::string("the plot's module cannot be loaded: ") + ::dlerror());
  const auto entry = reinterpret_cast<Plot::WriteIntervalPlotEntry>(::dlsym(module, Plot::kWriteIntervalPlotEntry));
  if (entry == nullptr) throw Runtime::Error("the plot's module has no " + std::string(Plot::kWriteIntervalPlotEntry));
  Plot::PlotSummary summary{};
  std::string error;
  if (!entry(path, result, labels, summary, error)) throw Runtime::Error(error);
  return summary;
}

}  // namespace Tukey
