// Times the critical-value search of the engine and of the engine as first
// written (the oracle), on the same cases in the same run, and prints the
// median wall times with their ratio.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ReferenceEngine.h"
#include "SeekQ.h"

namespace {

struct Case {
  Extended alpha;
  std::int32_t groups;
  std::int32_t df;
};

const Case kCases[] = {
    {0.05L, 3, 30},
    {0.05L, 2, 1},
    {0.01L, 20, 3},
    {0.05L, 50, 5},
    {0.1L, 100, 2854},
    {0.001L, 2, 2854},
    // beyond the direct form of the chi density: the window around its peak
    {0.05L, 3, 2855},
    {0.05L, 10, 999990},
    {0.05L, 1000, 10000},
    {0.001L, 1000, 2147483647},
};

class QuietProgress : public USeekQNEq::SearchProgress {
 public:
  void LogLine(const std::string&) override {}
  void ReportUnsuitableBracket(const Runtime::Message&) override {}
};

using Search = Extended (*)(std::int32_t, std::int32_t, Extended, USeekQNEq::SearchProgress&);

void RunSearch(benchmark::State& state, Search search, Case c) {
  QuietProgress progress;
  for (auto _ : state) benchmark::DoNotOptimize(search(c.groups, c.df, c.alpha, progress));
}

std::string CaseName(const Case& c) {
  char name[64];
  std::snprintf(name, sizeof name, "(%g, %d, %d)", static_cast<double>(c.alpha), c.groups, c.df);
  return name;
}

// Keeps the median of each benchmark for the summary.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  for (const Case& c : kCases) {
    const std::string name = CaseName(c);
    benchmark::RegisterBenchmark(("engine " + name).c_str(), RunSearch, USeekQNEq::SeekQ, c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("oracle " + name).c_str(), RunSearch, USeekQNEq::Reference::SeekQ, c)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n%-24s %12s %12s %8s\n", "case (alpha, a, df)", "engine ms", "oracle ms", "ratio");
  for (const Case& c : kCases) {
    const std::string name = CaseName(c);
    const auto fast = reporter.medians.find("engine " + name);
    const auto oracle = reporter.medians.find("oracle " + name);
    if (fast == reporter.medians.end() || oracle == reporter.medians.end()) continue;
    std::printf("%-24s %12.1f %12.1f %7.1fx\n", name.c_str(), fast->second, oracle->second,
                oracle->second / fast->second);
  }
  return 0;
}
