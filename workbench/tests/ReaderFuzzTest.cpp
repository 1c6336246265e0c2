#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Errors.h"
#include "RawCsv.h"
#include "ScratchFolder.h"
#include "SummaryFile.h"

// Random inputs for the file readers and the field splitter, from fixed seeds
// so that a failure repeats. Run under AddressSanitizer and
// UndefinedBehaviorSanitizer by the test command. Each input must be read to
// the end without a crash or a hang; the only errors allowed are the
// readers' own.
namespace {

using namespace UPairlo;

// Bytes that the rules look at, weighted towards them, and any byte at all.
std::string RandomBytes(std::mt19937& random, std::size_t maxLength) {
  static const std::string kInteresting =
      std::string("0123456789,\" \t\r\n\x1a$xX+-ABC") + std::string(1, '\0') + "\x82\x50\x83\x89";
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::uniform_int_distribution<int> pick(0, 3);
  std::uniform_int_distribution<std::size_t> interesting(0, kInteresting.size() - 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::string bytes(length(random), '\0');
  for (char& c : bytes) {
    c = pick(random) == 0 ? static_cast<char>(anyByte(random)) : kInteresting[interesting(random)];
  }
  return bytes;
}

constexpr int kInputs = 3000;

TEST(ReaderFuzz, SplitCommaTextKeepsItsFieldsClean) {
  std::mt19937 random(20261216);
  for (int i = 0; i < kInputs; ++i) {
    const std::string line = RandomBytes(random, 120);
    const auto fields = SplitCommaText(line);
    ASSERT_LE(fields.size(), line.size() + 1) << "input " << i;
    std::size_t total = 0;
    for (const std::string& field : fields) total += field.size();
    ASSERT_LE(total, line.size()) << "input " << i;
  }
}

TEST(ReaderFuzz, ReadersTakeAnyFile) {
  ScratchFolder folder;
  const std::string path = folder.File("input");
  std::mt19937 random(4932);
  for (int i = 0; i < kInputs; ++i) {
    WriteBytes(path, RandomBytes(random, 400));

    CellGrid summary(3, 4);
    std::string mswg;
    try {
      ReadSummaryFile(path, mswg, summary);
      ASSERT_LE(summary.ColCount(), MaxSummaryGroups() + 1) << "input " << i;
    } catch (const Runtime::Error&) {
      // A bad count is the reader's own error.
    }
    ASSERT_EQ(summary.RowCount(), 4) << "input " << i;

    CellGrid raw(3, 3);
    ReadRawCsv(path, raw);
    ASSERT_GE(raw.ColCount(), 1) << "input " << i;
    ASSERT_GE(raw.RowCount(), 3) << "input " << i;
  }
}

}  // namespace
