#include "ReaderChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScratchFolder.h"

// The fuzz targets' checks on the seed files and on every input that fuzzing
// found at fault, kept beside the seeds, so that each stays fixed.
namespace {

using namespace UPairlo;

void CheckEveryFile(const std::string& folder, ReaderCheck check) {
  const CheckFolder files;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::optional<std::string> difference = check(ReadBytes(entry.path().string()), files);
    EXPECT_FALSE(difference) << *difference;
    ++count;
  }
  EXPECT_GT(count, 0) << folder;
}

TEST(ReaderChecks, SummaryReaderOnTheSeedsAndFindings) {
  CheckEveryFile(PT_FUZZ_CORPUS "/summary", CheckSummaryReader);
}

TEST(ReaderChecks, RawCsvReaderOnTheSeedsAndFindings) {
  CheckEveryFile(PT_FUZZ_CORPUS "/raw", CheckRawCsvReader);
}

}  // namespace
