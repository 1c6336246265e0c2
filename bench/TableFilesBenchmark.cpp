// Times a data file of a million records, long (a column of 10 group labels
// and a column of values), loaded as tukey and the window load it: read,
// its layout told, arranged into groups, put into the raw grid and read
// back as the analysis's observations. Once as a CSV, once as an .xlsx
// written by libxlsxwriter; each benchmark reports the process's peak
// memory, so scripts/bench runs them one process each.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "DataImport.h"

namespace {

constexpr int kRecords = 1000000;
constexpr int kGroups = 10;

struct Record {
  std::string group;
  double value;
};

// The same records for both files, from a fixed seed: groups G1 ... G10 in
// turn, values with two decimals as measured data have them.
Record RecordAt(std::mt19937& random, int k) {
  return {"G" + std::to_string(k % kGroups + 1), static_cast<double>(random() % 100000) / 100};
}

std::string TemporaryPath(const char* extension) {
  const char* folder = std::getenv("TMPDIR");
  std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/tables-benchmark-XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd < 0) std::abort();
  ::close(fd);
  ::unlink(path.c_str());
  return path + extension;
}

class DataFile {
 public:
  explicit DataFile(bool workbook) : path_(TemporaryPath(workbook ? ".xlsx" : ".csv")) {
    std::mt19937 random(20261218);
    if (workbook) {
      lxw_workbook_options options = {LXW_TRUE, nullptr, LXW_FALSE};
      lxw_workbook* book = workbook_new_opt(path_.c_str(), &options);
      lxw_worksheet* sheet = workbook_add_worksheet(book, "data");
      worksheet_write_string(sheet, 0, 0, "group", nullptr);
      worksheet_write_string(sheet, 0, 1, "value", nullptr);
      for (int k = 0; k < kRecords; ++k) {
        const Record record = RecordAt(random, k);
        worksheet_write_string(sheet, static_cast<lxw_row_t>(k + 1), 0, record.group.c_str(), nullptr);
        worksheet_write_number(sheet, static_cast<lxw_row_t>(k + 1), 1, record.value, nullptr);
      }
      if (workbook_close(book) != LXW_NO_ERROR) std::abort();
    } else {
      std::ofstream file(path_, std::ios::binary);
      file << "group,value\n";
      char value[32];
      for (int k = 0; k < kRecords; ++k) {
        const Record record = RecordAt(random, k);
        std::snprintf(value, sizeof value, "%.2f", record.value);
        file << record.group << ',' << value << '\n';
      }
    }
  }
  ~DataFile() { ::unlink(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void LoadDataFile(benchmark::State& state, bool workbook) {
  const DataFile file(workbook);
  for (auto _ : state) {
    const UPairlo::RawGroups groups = UPairlo::LoadAnyRawData(file.Path(), "", {});
    if (groups.observations.size() != kGroups) state.SkipWithError("not the ten groups");
    benchmark::DoNotOptimize(groups.observations.data());
  }
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_MillionRecordCsv(benchmark::State& state) { LoadDataFile(state, false); }
void BM_MillionRecordXlsx(benchmark::State& state) { LoadDataFile(state, true); }

BENCHMARK(BM_MillionRecordCsv)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_MillionRecordXlsx)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
