#include "SummaryFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "Cp932.h"
#include "Errors.h"
#include "ScratchFolder.h"
#include "TestTexts.h"

namespace {

using namespace UPairlo;

// The summary grid at start: two groups, row titles in column 0.
CellGrid SummaryGrid() {
  // Columns come first, then rows, here and in the cell calls: three columns are the titles and
  // two groups, four rows are the titles and three values a group.
  CellGrid grid(3, 4);
  grid.SetCell(0, 1, Sjis("ラベル"));
  grid.SetCell(0, 2, Sjis("平均値"));
  grid.SetCell(0, 3, Sjis("データ数"));
  NumberGroupTitles(grid);
  return grid;
}

// Fills rows 1 to 3 of group column g. The texts are passed on as given, so a Japanese label has
// to go through Sjis first.
void SetGroup(CellGrid& grid, int g, const std::string& label, const std::string& mean, const std::string& n) {
  grid.SetCell(g, 1, label);
  grid.SetCell(g, 2, mean);
  grid.SetCell(g, 3, n);
}

class SummaryFile : public ::testing::Test {
 protected:
  // Must stand before path, whose initializer calls it: members are initialized in the order of
  // declaration.
  ScratchFolder folder;
  std::string path = folder.File("groups.txt");
};

TEST_F(SummaryFile, WritesTheExampleAsEightLines) {
  CellGrid grid = SummaryGrid();
  SetGroup(grid, 1, "A", "10.2", "5");
  // The blanks and the tab around these texts, like those around the MSWG below, must not reach
  // the file.
  SetGroup(grid, 2, "  B ", "12.7\t", " 6");
  WriteSummaryFile(path, " 12.5 ", grid);
  // MSWG, number of groups, then label, mean and size of each group: 2 + 3 × 2 = 8 lines.
  EXPECT_EQ(ReadBytes(path), "12.5\r\n2\r\nA\r\n10.2\r\n5\r\nB\r\n12.7\r\n6\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"groups.txt"});
}

TEST_F(SummaryFile, SaveThenLoadGivesBackTheTrimmedTextsByteForByte) {
  CellGrid grid = SummaryGrid();
  InsertGroupColumn(grid);  // a third group of single spaces
  SetGroup(grid, 1, Sjis("対照群"), "10.2", "5");
  SetGroup(grid, 2, Sjis(" 処理 Ａ "), "1e-3", "12");
  WriteSummaryFile(path, "0.25", grid);

  // Starts with two groups, so the load has to widen it from three columns to four.
  CellGrid loaded = SummaryGrid();
  std::string mswg = "?????";
  ReadSummaryFile(path, mswg, loaded);
  EXPECT_EQ(mswg, "0.25");
  ASSERT_EQ(loaded.ColCount(), 4);
  EXPECT_EQ(loaded.Cell(1, 1), Sjis("対照群"));
  // Trimming takes the blanks at the ends and keeps the one inside the label.
  EXPECT_EQ(loaded.Cell(2, 1), Sjis("処理 Ａ"));
  EXPECT_EQ(loaded.Cell(2, 2), "1e-3");
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(loaded.Cell(3, j), "") << "row " << j;
  // The file carries no titles, so the title of the added column has to come from the load itself.
  EXPECT_EQ(loaded.Cell(3, 0), GroupTitle(3));
}

// A file that must load, and the field and grid expected after it. colCount includes the title
// column, so it is one more than the number of labels. bytes is a C string and ends at the first
// zero byte.
struct ReadCase {
  const char* name;
  const char* bytes;
  const char* mswg;
  int colCount;
  std::vector<std::string> labels;  // row 1 of the group columns
};

class SummaryRead : public SummaryFile, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SummaryRead, FillsTheFieldAndTheGrid) {
  const ReadCase& c = GetParam();
  WriteBytes(path, c.bytes);
  CellGrid grid = SummaryGrid();
  // Texts from before the load, which must be overwritten or dropped with their column.
  SetGroup(grid, 1, "old", "old", "old");
  std::string mswg = "?????";
  ReadSummaryFile(path, mswg, grid);
  EXPECT_EQ(mswg, c.mswg);
  EXPECT_EQ(grid.ColCount(), c.colCount);
  std::vector<std::string> labels;
  for (int g = 1; g < grid.ColCount(); ++g) labels.push_back(grid.Cell(g, 1));
  EXPECT_EQ(labels, c.labels);
}

// ShortFile declares 5 groups but gives lines for two, so three empty groups follow and the grid
// has 6 columns. In BlankLinesAmongValuesAreValues the lines "", "A" and "3" make up group 1,
// which leaves "B" as the label of group 2; blank lines are skipped only before the count.
// LoneCrDropped joins "1" and "2.5" to "12.5". A count of -3 acts like 0. In CtrlZEndsTheFile the
// byte 1A hides the "B" after it, though two groups were declared.
const ReadCase kReads[] = {
    {"Example", "12.5\r\n2\r\nA\r\n10.2\r\n5\r\nB\r\n12.7\r\n6\r\n", "12.5", 3, {"A", "B"}},
    {"LfOnly", "12.5\n2\nA\n10.2\n5\nB\n12.7\n6\n", "12.5", 3, {"A", "B"}},
    {"LoneCrDropped", "1\r2.5\r\n1\r\nA\rB\r\n", "12.5", 2, {"AB"}},
    {"MswgNotTrimmed", " 12.5 \r\n1\r\nA\r\n", " 12.5 ", 2, {"A"}},
    {"EmptyFile", "", "", 1, {}},
    {"EndsBeforeCount", "12.5\r\n\r\n  \r\n", "12.5", 1, {}},
    {"ShortFile", "1\r\n5\r\nA\r\n1\r\n2\r\nB\r\n", "1", 6, {"A", "B", "", "", ""}},
    {"ExtraLinesIgnored", "1\r\n1\r\nA\r\n1\r\n2\r\nB\r\nC\r\n", "1", 2, {"A"}},
    {"BlankLinesBeforeCountSkipped", "1\r\n\r\n \t\r\n1\r\nA\r\n", "1", 2, {"A"}},
    {"BlankLinesAmongValuesAreValues", "1\r\n2\r\n\r\nA\r\n3\r\nB\r\n", "1", 3, {"", "B"}},
    {"CountWithPlus", "1\r\n+1\r\nA\r\n", "1", 2, {"A"}},
    {"CountWithWordAfter", "1\r\n1 group\r\nA\r\n", "1", 2, {"A"}},
    {"CountInHex", "1\r\n$2\r\nA\r\n\r\n\r\nB\r\n", "1", 3, {"A", "B"}},
    {"CountInHexWithX", "1\r\nx1\r\nA\r\n", "1", 2, {"A"}},
    {"CountInHexWith0X", "1\r\n0X1\r\nA\r\n", "1", 2, {"A"}},
    {"ZeroCount", "1\r\n0\r\nA\r\n", "1", 1, {}},
    {"NegativeCount", "1\r\n-3\r\nA\r\n", "1", 1, {}},
    {"CtrlZEndsTheFile", "1\r\n2\r\nA\r\n1\r\n1\x1a\r\nB\r\n", "1", 3, {"A", ""}},
};

// The case names become part of the test names, so they must be unique and hold only ASCII letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, SummaryRead, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

// The line the groups begin on, after blank lines before the count or a
// word after it; each group's rows are named by their lines from there.
TEST_F(SummaryFile, TellsTheLinesOfTheGroups) {
  const std::pair<const char*, std::size_t> cases[] = {
      {"12.5\r\n2\r\nA\r\n10.2\r\n5\r\nB\r\n12.7\r\n6\r\n", 3},
      {"1\r\n\r\n \t\r\n2 groups\r\nA\r\n10.2\r\n5\r\nB\r\n12.7\r\n6\r\n", 5},
      {"1\n\n2\nA\n10.2\n5\nB\n12.7\n6\n", 4},
  };
  for (const auto& [bytes, groupsLine] : cases) {
    WriteBytes(path, bytes);
    CellGrid grid = SummaryGrid();
    std::string mswg;
    EXPECT_EQ(ReadSummaryFile(path, mswg, grid), groupsLine) << bytes;
    std::vector<std::string> lines = {""};
    for (const char c : std::string(bytes)) {
      if (c == '\n') {
        lines.emplace_back();
      } else if (c != '\r') {
        lines.back() += c;
      }
    }
    for (int g = 1; g <= 2; ++g) {
      for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(lines[SummaryFileLine(groupsLine, g, row) - 1], grid.Cell(g, row)) << bytes << " " << g << row;
      }
    }
  }
}

TEST_F(SummaryFile, EmptyFileLeavesOneColumnWithoutAFixedColumn) {
  WriteBytes(path, "");
  CellGrid grid = SummaryGrid();
  std::string mswg = "?????";
  ReadSummaryFile(path, mswg, grid);
  EXPECT_EQ(grid.ColCount(), 1);
  // The title column is all that remains, and it no longer counts as fixed.
  EXPECT_EQ(grid.FixedCols(), 0);
  EXPECT_EQ(grid.RowCount(), 4);
}

struct BadCountCase {
  const char* name;
  const char* count;
  const char* message;
};

class SummaryBadCount : public SummaryFile, public ::testing::WithParamInterface<BadCountCase> {};

// The MSWG field already holds line 1; the grid is as it was.
TEST_P(SummaryBadCount, SetsTheFieldAndLeavesTheGrid) {
  const BadCountCase& c = GetParam();
  WriteBytes(path, std::string("7.5\r\n") + c.count + "\r\nA\r\n1\r\n2\r\n");
  CellGrid grid = SummaryGrid();
  SetGroup(grid, 1, "keep", "1", "2");
  std::string mswg = "?????";
  try {
    ReadSummaryFile(path, mswg, grid);
    FAIL() << "count '" << c.count << "' accepted";
  } catch (const Runtime::Error& e) {
    EXPECT_STREQ(e.what(), c.message);
  }
  EXPECT_EQ(mswg, "7.5");
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.Cell(1, 1), "keep");
}

// The first four are not whole numbers within 32 bits ("the input is not a number"). 2147483647 is
// one, but the title column added to it no longer fits, which gives "integer overflow" before the
// bound is looked at. The last two fit and exceed the bound of 1000, so their message names the
// count.
const BadCountCase kBadCounts[] = {
    {"DigitsThenLetter", "2a", "入力値が数値ではありません"},
    {"MinusAlone", "-", "入力値が数値ではありません"},
    {"Word", "two", "入力値が数値ではありません"},
    {"BeyondInt32", "2147483648", "入力値が数値ではありません"},
    {"LargestInt32", "2147483647", "整数のオーバーフロー"},
    {"TwoBillion", "2000000000", "ファイルの群の数 2000000000 が多すぎます (最大 1000)"},
    {"JustAboveTheBound", "1001", "ファイルの群の数 1001 が多すぎます (最大 1000)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SummaryBadCount, ::testing::ValuesIn(kBadCounts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SummaryFile, TheBoundItselfIsRead) {
  WriteBytes(path, "1\r\n1000\r\n");
  CellGrid grid = SummaryGrid();
  std::string mswg;
  ReadSummaryFile(path, mswg, grid);
  // 1000 empty groups, as the file ends after the count, and the title column.
  EXPECT_EQ(grid.ColCount(), 1001);
}

TEST_F(SummaryFile, MissingFileChangesNothing) {
  CellGrid grid = SummaryGrid();
  std::string mswg = "?????";
  try {
    ReadSummaryFile(folder.File("absent.txt"), mswg, grid);
    FAIL();
  } catch (const Runtime::IoError& e) {
    EXPECT_EQ(e.Code(), 2);
    EXPECT_STREQ(e.what(), "ファイルが見つかりません");
  }
  EXPECT_EQ(mswg, "?????");
  EXPECT_EQ(grid.ColCount(), 3);
}

// A summary file written as UTF-8 with the mark reads as its Shift-JIS twin;
// one with a character code page 932 lacks changes neither field nor grid.
TEST_F(SummaryFile, Utf8FileWithTheMarkIsConvertedOrRefusedWhole) {
  const char* const text = "2.5\r\n2\r\n対照群\r\n10.2\r\n5\r\nＢ群\r\n12.5\r\n5\r\n";
  WriteBytes(path, Sjis(text));
  CellGrid twin = SummaryGrid();
  std::string twinMswg;
  ReadSummaryFile(path, twinMswg, twin);

  WriteBytes(path, std::string("\xEF\xBB\xBF") + text);
  CellGrid grid = SummaryGrid();
  std::string mswg;
  ReadSummaryFile(path, mswg, grid);
  EXPECT_EQ(mswg, "2.5");
  for (int g = 1; g <= 2; ++g) {
    // Starts at row 0 so that the titles are compared as well.
    for (int row = 0; row <= 3; ++row) EXPECT_EQ(grid.Cell(g, row), twin.Cell(g, row)) << g << "," << row;
  }
  EXPECT_EQ(grid.Cell(1, 1), Sjis("対照群"));

  // The literal is split after the mark because a hex escape takes in the hex digits that follow:
  // unsplit, the 2 would become part of the last escape.
  WriteBytes(path,
             "\xEF\xBB\xBF"
             "2.5\r\n1\r\n😀\r\n10.2\r\n5\r\n");
  CellGrid kept = SummaryGrid();
  mswg = "?????";
  try {
    ReadSummaryFile(path, mswg, kept);
    FAIL();
  } catch (const Runtime::ConversionError& e) {
    EXPECT_STREQ(e.what(), "3 行目の文字「😀」は Shift-JIS (コードページ 932) で表せません");
  }
  EXPECT_EQ(mswg, "?????");
  EXPECT_EQ(kept.ColCount(), 3);
  EXPECT_EQ(kept.Cell(1, 1), "");
}

TEST_F(SummaryFile, SavingReplacesAnExistingFileWithoutAQuestion) {
  WriteBytes(path, "old contents that are longer than the new ones\r\n");
  CellGrid grid = SummaryGrid();
  WriteSummaryFile(path, "1", grid);
  // Two empty groups still take their six lines, and nothing of the longer old text is left behind
  // them.
  EXPECT_EQ(ReadBytes(path), "1\r\n2\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

// /sys takes no new files, not even from root.
// What is saved loads again: a grid of more groups than a file may declare
// is refused before the old file is touched.
TEST_F(SummaryFile, GridOfMoreGroupsThanAFileMayHoldIsNotSaved) {
  // The widest grid that may be saved: the maximum number of groups and the title column.
  CellGrid grid(MaxSummaryGroups() + 1, 4);
  WriteSummaryFile(path, "1", grid);
  const std::string saved = ReadBytes(path);
  std::string mswg;
  CellGrid again = SummaryGrid();
  ReadSummaryFile(path, mswg, again);
  EXPECT_EQ(again.ColCount(), MaxSummaryGroups() + 1);

  grid.SetColCount(MaxSummaryGroups() + 2);
  try {
    WriteSummaryFile(path, "1", grid);
    FAIL();
  } catch (const Runtime::Error& e) {
    EXPECT_STREQ(e.what(), "表の群の数 1001 が多すぎて保存できません (最大 1000)");
  }
  EXPECT_EQ(ReadBytes(path), saved);
}

TEST_F(SummaryFile, FolderThatMayNotBeWrittenGivesAccessDenied) {
  CellGrid grid = SummaryGrid();
  try {
    // Taking write permission from a scratch folder would not do, since root may write there
    // regardless.
    WriteSummaryFile("/sys/pairlo-summary.txt", "1", grid);
    FAIL();
  } catch (const Runtime::IoError& e) {
    EXPECT_STREQ(e.what(), "ファイルへのアクセスが拒否されました");
  }
}

// A file-size limit makes the write fail as a full disk would.
class FileSizeLimit {
 public:
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignoring it first
  // turns this into a failed write that the code can report. Both settings hold for the whole
  // process.
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit goes down; with the hard limit kept, the destructor can raise it again
    // without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the signal gets its old handler back, so no write can meet both.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_;
  void (*previousHandler_)(int);
};

TEST_F(SummaryFile, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::string old = "12.5\r\n1\r\nA\r\n1\r\n2\r\n";
  WriteBytes(path, old);
  CellGrid grid = SummaryGrid();
  grid.SetColCount(201);
  // Makes a file of 4500 bytes, well past the limit of 1000 set below.
  for (int g = 1; g <= 200; ++g) SetGroup(grid, g, "group label " + std::to_string(g), "1", "2");
  {
    // The inner scope lifts the limit before the checks and the second save.
    FileSizeLimit limit(1000);
    try {
      WriteSummaryFile(path, "3", grid);
      FAIL();
    } catch (const Runtime::IoError& e) {
      EXPECT_STREQ(e.what(), "ディスクがいっぱいです");
    }
  }
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"groups.txt"});
  // Nothing holds the name: the next save goes through.
  WriteSummaryFile(path, "3", grid);
  EXPECT_EQ(ReadBytes(path).substr(0, 8), "3\r\n200\r\n");
}

}  // namespace
