// Times a large raw-data CSV file: reading it into the grid, and everything
// the raw analysis does before the critical-value search (collecting the
// groups, the report's observation table, the means and MSWG). The file is
// written at start from a fixed seed: 10 groups of 100 000 observations.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "Analyses.h"
#include "CellGrid.h"
#include "Cp932.h"
#include "RawCsv.h"
#include "Report.h"
#include "TextFile.h"

namespace {

constexpr int kGroups = 10;
constexpr int kObservations = 100000;

// Observations from 0.0 to 99.9 with one decimal, as typed data usually are.
std::string Observation(std::mt19937& random) {
  const unsigned tenths = random() % 1000;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The file as the workbench writes it: the label row, then one row per
// observation, each starting with its row title.
std::string RawCsvBytes() {
  std::mt19937 random(20240611);
  std::string bytes = Runtime::Utf8ToCp932("ラベル");
  for (int g = 1; g <= kGroups; ++g) bytes += ",G" + std::to_string(g);
  bytes += "\r\n";
  for (int k = 1; k <= kObservations; ++k) {
    bytes += UPairlo::ObservationTitle(k);
    for (int g = 1; g <= kGroups; ++g) bytes += "," + Observation(random);
    bytes += "\r\n";
  }
  return bytes;
}

// The generated file, removed at exit.
class InputFile {
 public:
  InputFile() {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder != nullptr ? folder : "/tmp") + "/raw-benchmark-XXXXXX";
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) std::abort();
    const std::string bytes = RawCsvBytes();
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
    size_ = bytes.size();
  }
  ~InputFile() { ::unlink(path_.c_str()); }
  const std::string& Path() const { return path_; }
  std::size_t Size() const { return size_; }

 private:
  std::string path_;
  std::size_t size_ = 0;
};

const InputFile& Input() {
  static const InputFile file;
  return file;
}

const UPairlo::CellGrid& LoadedGrid() {
  static const UPairlo::CellGrid grid = [] {
    UPairlo::CellGrid loaded(3, 3);
    UPairlo::ReadRawCsv(Input().Path(), loaded);
    return loaded;
  }();
  return grid;
}

// Counts the bytes of the report's lines and keeps none.
class CountingWriter : public Runtime::LineWriter {
 public:
  void WriteLine(std::string_view text) override { bytes += text.size() + 2; }
  void Commit() override {}
  std::size_t bytes = 0;
};

void BM_ReadRawCsv(benchmark::State& state) {
  for (auto _ : state) {
    UPairlo::CellGrid grid(3, 3);
    UPairlo::ReadRawCsv(Input().Path(), grid);
    benchmark::DoNotOptimize(grid.RowCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Input().Size()));
}

void BM_ReadRawGroups(benchmark::State& state) {
  const UPairlo::CellGrid& grid = LoadedGrid();
  for (auto _ : state) benchmark::DoNotOptimize(UPairlo::ReadRawGroups(grid));
}

void BM_WriteObservationTable(benchmark::State& state) {
  const UPairlo::RawGroups groups = UPairlo::ReadRawGroups(LoadedGrid());
  for (auto _ : state) {
    CountingWriter report;
    UPairlo::WriteObservationTable(report, groups, groups.rows);
    benchmark::DoNotOptimize(report.bytes);
  }
}

void BM_MeansAndMswg(benchmark::State& state) {
  const UPairlo::RawGroups groups = UPairlo::ReadRawGroups(LoadedGrid());
  for (auto _ : state) {
    const std::int32_t df = Statistics::DegreesOfFreedom(Statistics::GroupSizes(groups));
    const Statistics::GroupTable table = Statistics::GroupMeans(groups);
    benchmark::DoNotOptimize(Statistics::PooledMswg(groups, table, df));
  }
}

// Everything from the file to the search's arguments, as the analysis runs it.
void BM_ReadAndPrepareRawAnalysis(benchmark::State& state) {
  for (auto _ : state) {
    UPairlo::CellGrid grid(3, 3);
    UPairlo::ReadRawCsv(Input().Path(), grid);
    const UPairlo::RawGroups groups = UPairlo::ReadRawGroups(grid);
    const std::int32_t df = Statistics::DegreesOfFreedom(Statistics::GroupSizes(groups));
    CountingWriter report;
    UPairlo::WriteObservationTable(report, groups, groups.rows);
    const Statistics::GroupTable table = Statistics::GroupMeans(groups);
    benchmark::DoNotOptimize(Statistics::PooledMswg(groups, table, df));
  }
}

BENCHMARK(BM_ReadRawCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRawGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteObservationTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeansAndMswg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndPrepareRawAnalysis)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
