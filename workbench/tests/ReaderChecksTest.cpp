#include "ReaderChecks.h"

#include <gtest/gtest.h>

#include <string>

#include "ClipboardCheck.h"
#include "CorpusReplay.h"

// The fuzz targets' checks on the seed files and on every input that fuzzing
// found at fault, kept beside the seeds, so that each stays fixed.
namespace {

using namespace UPairlo;

TEST(ReaderChecks, SummaryReaderOnTheSeedsAndFindings) {
  const CheckFolder files;
  ReplayCorpus(PT_FUZZ_CORPUS "/summary", [&](const std::string& bytes) { return CheckSummaryReader(bytes, files); });
}

TEST(ReaderChecks, RawCsvReaderOnTheSeedsAndFindings) {
  const CheckFolder files;
  ReplayCorpus(PT_FUZZ_CORPUS "/raw", [&](const std::string& bytes) { return CheckRawCsvReader(bytes, files); });
}

TEST(ReaderChecks, SummaryCsvReaderOnTheSeedsAndFindings) {
  const CheckFolder files;
  ReplayCorpus(PT_FUZZ_CORPUS "/summary-csv",
               [&](const std::string& bytes) { return CheckSummaryCsvReader(bytes, files); });
}

TEST(ReaderChecks, ClipboardPasteOnTheSeedsAndFindings) {
  ReplayCorpus(PT_FUZZ_CORPUS "/clipboard", CheckClipboardPaste);
}

}  // namespace
