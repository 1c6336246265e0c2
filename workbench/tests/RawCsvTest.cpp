/*
 * Checks the raw-data CSV code from its pieces up to whole files: the extension rule, the
 * splitting of one line into fields, then writing a grid and reading it back. The fixture owns a
 * scratch folder, and the tests compare exact bytes on the way out and cell texts on the way in.
 * The grid holds its text in code page 932, so expected Japanese passes through Sjis. The reader
 * sizes the grid from the file but leaves cells without a field untouched, which several cases pin
 * down.
 */
#include "RawCsv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cp932.h"
#include "Errors.h"
#include "ScratchFolder.h"
#include "TestTexts.h"

namespace {

using namespace UPairlo;
using Fields = std::vector<std::string>;

// Only an all-lower or all-upper extension counts as already there, so data.Csv becomes
// data.Csv.csv. A name that is nothing but .csv still gets one, and a .csv in a folder name does
// not count.
TEST(AppendCsvExt, ExactExtensionsStayEverythingElseGetsCsv) {
  const std::pair<const char*, const char*> cases[] = {
      {"data", "data.csv"},
      {"data.csv", "data.csv"},
      {"data.CSV", "data.CSV"},
      {"data.Csv", "data.Csv.csv"},
      {"data.txt", "data.txt.csv"},
      {".csv", ".csv.csv"},
      {"a.cs", "a.cs.csv"},
      {"x.csv", "x.csv"},
      {"", ".csv"},
      {"/tmp/dir.csv/file", "/tmp/dir.csv/file.csv"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(AppendCsvExt(name), expected) << name;
}

struct SplitCase {
  const char* name;
  std::string line;
  Fields fields;
};

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, Fields) { EXPECT_EQ(SplitCommaText(GetParam().line), GetParam().fields); }

// Blanks outside quotes separate fields as commas do, so A B,C gives three. A comma at the very
// end adds an empty field, but with blanks after it adds none. The NUL case passes the length 6
// because the string would otherwise be cut at the NUL before the test starts.
const SplitCase kSplits[] = {
    {"BlanksAroundCommaDropped", "A ,  B", {"A", "B"}},
    {"LeadingAndTrailingBlanks", " \tA,B \t", {"A", "B"}},
    {"TwoCommasGiveEmptyField", "A,,B", {"A", "", "B"}},
    {"CommaLastGivesEmptyField", "A,B,", {"A", "B", ""}},
    {"CommaThenBlanksGivesNone", "A,B,  ", {"A", "B"}},
    {"BlankInsideSplits", "A B,C", {"A", "B", "C"}},
    {"QuotedKeepsCommasAndBlanks", "\"a, b\",c", {"a, b", "c"}},
    {"DoubledQuoteIsOne", "\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
    {"TextAfterClosingQuoteIsNewField", "\"ab\"cd,e", {"ab", "cd", "e"}},
    {"UnclosedQuoteTakesTheRest", "x,\"a, b", {"x", "a, b"}},
    {"QuoteInsideFieldIsOrdinary", "a\"b,c", {"a\"b", "c"}},
    {"EmptyQuoted", "\"\",x", {"", "x"}},
    {"EmptyLine", "", {}},
    {"BlanksOnly", " \t ", {}},
    {"LeadingComma", ",A", {"", "A"}},
    {"CommaOnly", ",", {"", ""}},
    {"NulEndsTheLine", std::string("A,B\0,C", 6), {"A", "B"}},
    {"ShiftJisStepsOverWhole", "\x83\x89\x83\x78\x83\x8b,\x82\x50", {"\x83\x89\x83\x78\x83\x8b", "\x82\x50"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Split, ::testing::ValuesIn(kSplits),
                         [](const auto& info) { return std::string(info.param.name); });

// The raw-data grid: groups A and B with observations 3, 4 and 5, 6.
CellGrid ExampleGrid() {
  // Arguments are column first, then row. Row 0 holds the group titles, row 1 the labels, and the
  // observations start at row 2.
  CellGrid grid(3, 4);
  grid.SetCell(0, 1, Sjis("ラベル"));
  grid.SetCell(1, 1, "A");
  grid.SetCell(2, 1, "B");
  grid.SetCell(1, 2, "3");
  grid.SetCell(2, 2, "5");
  grid.SetCell(1, 3, "4");
  grid.SetCell(2, 3, "6");
  NumberGroupTitles(grid);
  NumberObservationTitles(grid);
  return grid;
}

class RawCsv : public ::testing::Test {
 protected:
  ScratchFolder folder;
  // Built from folder, so folder must stay declared above it: members are initialised in
  // declaration order.
  std::string path = folder.File("raw.csv");
};

TEST_F(RawCsv, WritesTheExampleBytes) {
  WriteRawCsv(path, ExampleGrid());
  // The title row 0 is not written, so the file starts with the labels; the leading blank of each
  // observation title goes out too.
  EXPECT_EQ(ReadBytes(path), Sjis("ラベル,A,B\r\n 1番目,3,5\r\n 2番目,4,6\r\n"));
}

// The writer neither trims nor quotes: a blank cell goes out as one blank, an empty one as
// nothing, and commas and quotes as they stand.
TEST_F(RawCsv, CellsGoOutUnchanged) {
  CellGrid grid = ExampleGrid();
  grid.SetCell(1, 2, " ");
  grid.SetCell(2, 2, "");
  grid.SetCell(1, 3, "a, \"b\"");
  WriteRawCsv(path, grid);
  EXPECT_EQ(ReadBytes(path), Sjis("ラベル,A,B\r\n 1番目, ,\r\n 2番目,a, \"b\",6\r\n"));
}

TEST_F(RawCsv, SaveThenLoadGivesBackTheGridWithTrimmedTitles) {
  CellGrid grid = ExampleGrid();
  grid.SetCell(1, 1, Sjis("対照"));
  grid.SetCell(1, 2, " 3 ");
  grid.SetCell(2, 3, " ");
  WriteRawCsv(path, grid);

  // One row shorter than the saved grid, so the 4 rows expected below must come from the file:
  // three lines plus the title row.
  CellGrid loaded(3, 3);
  ReadRawCsv(path, loaded);
  EXPECT_EQ(loaded.ColCount(), 3);
  EXPECT_EQ(loaded.RowCount(), 4);
  EXPECT_EQ(loaded.Cell(0, 1), Sjis("ラベル"));
  EXPECT_EQ(loaded.Cell(1, 1), Sjis("対照"));
  EXPECT_EQ(loaded.Cell(1, 2), "3");
  EXPECT_EQ(loaded.Cell(0, 2), Sjis("1番目"));  // the title's leading blank is gone
  // Group titles are not in the file, yet the loaded grid must have them.
  EXPECT_EQ(loaded.Cell(1, 0), Sjis("条件 1"));
}

struct ReadCase {
  const char* name;
  std::string bytes;
  int colCount;
  int rowCount;
  std::vector<Fields> rows;  // rows 1 .. RowCount-1, columns 0 .. ColCount-1
};

// The parameter comes through WithParamInterface because TestWithParam would bring in a second
// ::testing::Test base beside the one in RawCsv.
class RawRead : public RawCsv, public ::testing::WithParamInterface<ReadCase> {};

// Each grid starts as 3 x 5 filled with "old", so that cells the reader does
// not write show.
TEST_P(RawRead, RebuildsTheGrid) {
  const ReadCase& c = GetParam();
  WriteBytes(path, c.bytes);
  CellGrid grid(3, 5);
  for (int col = 0; col < 3; ++col) {
    // Row 0 is left out because the comparison below starts at row 1.
    for (int row = 1; row < 5; ++row) grid.SetCell(col, row, "old");
  }
  ReadRawCsv(path, grid);
  EXPECT_EQ(grid.ColCount(), c.colCount);
  EXPECT_EQ(grid.RowCount(), c.rowCount);
  std::vector<Fields> rows;
  for (int row = 1; row < grid.RowCount(); ++row) {
    Fields texts;
    for (int col = 0; col < grid.ColCount(); ++col) texts.push_back(grid.Cell(col, row));
    rows.push_back(texts);
  }
  EXPECT_EQ(rows, c.rows);
}

// The first line fixes the columns, and later lines are cut to them. The rows are the file's lines
// plus the title row, but at least 3: one line gives 3 rows with the last still "old", while four
// lines, two of them empty, give 5.
const ReadCase kReads[] = {
    {"Example", "L,A,B\r\n 1,3,5\r\n 2,4,6\r\n", 3, 4, {{"L", "A", "B"}, {"1", "3", "5"}, {"2", "4", "6"}}},
    {"LfOnly", "L,A,B\n1,3,5\n", 3, 3, {{"L", "A", "B"}, {"1", "3", "5"}}},
    {"BlankLastLabelDropsAColumn", "L,A, \r\n1,3, \r\n", 2, 3, {{"L", "A"}, {"1", "3"}}},
    {"InnerBlankSpreadsTheRow", "L,A B,C\r\n1,2,3\r\n", 4, 3, {{"L", "A", "B", "C"}, {"1", "2", "3", ""}}},
    {"OneLineGivesAnUnwrittenSecondRow", "L,A,B\r\n", 3, 3, {{"L", "A", "B"}, {"old", "old", "old"}}},
    {"ShortLineKeepsOldCellsToItsRight", "L,A,B\r\n1\r\n", 3, 3, {{"L", "A", "B"}, {"1", "old", "old"}}},
    {"LongLineShowsTheFirstColumns", "L,A\r\n1,2,3,4\r\n", 2, 3, {{"L", "A"}, {"1", "2"}}},
    {"EmptyLinesAtTheEndAddRows",
     "L,A,B\r\n1,2,3\r\n\r\n\r\n",
     3,
     5,
     {{"L", "A", "B"}, {"1", "2", "3"}, {"old", "old", "old"}, {"old", "old", "old"}}},
    {"LastLineWithoutLineEnd", "L,A,B\r\n1,2,3", 3, 3, {{"L", "A", "B"}, {"1", "2", "3"}}},
    {"EmptyFile", "", 1, 3, {{"old"}, {"old"}}},
    {"CtrlZEndsTheFile", "L,A,B\r\n1,2,3\x1a\r\n4,5,6\r\n", 3, 3, {{"L", "A", "B"}, {"1", "2", "3"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RawRead, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RawCsv, EmptyFileRemovesTheFixedColumn) {
  WriteBytes(path, "");
  CellGrid grid(3, 3);
  ReadRawCsv(path, grid);
  EXPECT_EQ(grid.ColCount(), 1);
  // The one column that remains is no longer a fixed one.
  EXPECT_EQ(grid.FixedCols(), 0);
  EXPECT_EQ(grid.RowCount(), 3);
}

TEST_F(RawCsv, FailuresChangeNothing) {
  CellGrid grid = ExampleGrid();
  try {
    ReadRawCsv(folder.File("absent.csv"), grid);
    FAIL();
  } catch (const Runtime::IoError& e) {
    EXPECT_STREQ(e.what(), "ファイルが見つかりません");
  }
  // Still the size of ExampleGrid, so the failed read did not resize it.
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.RowCount(), 4);

  const std::string old = "L,A\r\n1,2\r\n";
  WriteBytes(path, old);
  try {
    WriteRawCsv(folder.File("missing-folder/raw.csv"), grid);
    FAIL();
  } catch (const Runtime::IoError& e) {
    EXPECT_STREQ(e.what(), "ファイル名の指定が間違っています");
  }
  EXPECT_EQ(ReadBytes(path), old);
}

// A spreadsheet's "CSV UTF-8" file: read as UTF-8 into the grid's code
// page 932, or refused whole, naming the line and the character.
TEST_F(RawCsv, Utf8FileWithTheMarkIsConvertedOrRefusedWhole) {
  WriteBytes(path,
             "\xEF\xBB\xBF"
             "ラベル,対照群,B\r\n1,10.1,12\r\n");
  CellGrid grid(3, 3);
  ReadRawCsv(path, grid);
  EXPECT_EQ(grid.Cell(0, 1), Sjis("ラベル"));
  EXPECT_EQ(grid.Cell(1, 1), Sjis("対照群"));
  EXPECT_EQ(grid.Cell(2, 2), "12");

  CellGrid kept = ExampleGrid();
  WriteBytes(path,
             "\xEF\xBB\xBF"
             "L,A,B\r\n1,2,3\r\n2,한,4\r\n");
  try {
    ReadRawCsv(path, kept);
    FAIL();
  } catch (const Runtime::ConversionError& e) {
    EXPECT_STREQ(e.what(), "3 行目の文字「한」は Shift-JIS (コードページ 932) で表せません");
  }
  const CellGrid example = ExampleGrid();
  EXPECT_EQ(kept.ColCount(), example.ColCount());
  EXPECT_EQ(kept.RowCount(), example.RowCount());
  EXPECT_EQ(kept.Cell(1, 1), example.Cell(1, 1));
}

}  // namespace
