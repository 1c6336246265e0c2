/*
 * Checks how group summaries move between a CSV file, the window's grid and the data set that an
 * analysis reads. Loading is tried with well-formed files, with faulty ones and with too many
 * groups; a refused file must leave the grid as it was. Saving is checked by exact bytes and by
 * loading the result again. The last tests cover how the SD row and the MSWG field together decide
 * the MSWG used. Grid text is in code page 932, while the expected messages are UTF-8.
 */
#include "SummaryCsv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Analyses.h"
#include "Cp932.h"
#include "Errors.h"
#include "ScratchFolder.h"
#include "SummaryFile.h"
#include "TestTexts.h"

namespace {

using namespace UPairlo;

// The summary grid of the window: titles, label, mean, size, SD.
CellGrid SdGrid() {
  // kSdRow is the last row, so the grid needs one row more than that index. Three columns are the
  // row titles and two groups.
  CellGrid grid(3, kSdRow + 1);
  grid.SetCell(0, kLabelRow, Sjis("ラベル"));
  grid.SetCell(0, kMeanRow, Sjis("平均値"));
  grid.SetCell(0, kSizeRow, Sjis("データ数"));
  grid.SetCell(0, kSdRow, Sjis("標準偏差"));
  NumberGroupTitles(grid);
  return grid;
}

// Takes the mean before n, whereas Groups lists n before the mean, as the file does. All are
// strings, so a mix-up compiles and swaps the values.
void SetGroup(CellGrid& grid, int g, const std::string& label, const std::string& mean, const std::string& n,
              const std::string& sd) {
  grid.SetCell(g, kLabelRow, label);
  grid.SetCell(g, kMeanRow, mean);
  grid.SetCell(g, kSizeRow, n);
  grid.SetCell(g, kSdRow, sd);
}

// A group as the grid holds it after a load: label, n, mean, sd.
using Group = std::vector<std::string>;

std::vector<Group> Groups(const CellGrid& grid) {
  std::vector<Group> groups;
  // Column 0 holds the row titles, so a grid with that column alone gives an empty list.
  for (int g = 1; g < grid.ColCount(); ++g) {
    groups.push_back({grid.Cell(g, kLabelRow), grid.Cell(g, kSizeRow), grid.Cell(g, kMeanRow), grid.Cell(g, kSdRow)});
  }
  return groups;
}

class SummaryCsv : public ::testing::Test {
 protected:
  ScratchFolder folder;
  // Needs folder to be built already, so the order of these two members matters.
  std::string path = folder.File("groups.csv");
};

struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<Group> groups;
};

class SummaryCsvRead : public SummaryCsv, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SummaryCsvRead, FillsTheGridAndEmptiesTheMswgField) {
  const ReadCase& c = GetParam();
  WriteBytes(path, c.bytes);
  CellGrid grid = SdGrid();
  // Old values in group 1 and a typed MSWG make it show if a load leaves either in place.
  SetGroup(grid, 1, "old", "old", "old", "old");
  std::string mswg = "2.5";
  EXPECT_EQ(ReadSummaryData(path, mswg, grid), SummaryFormat::Csv);
  EXPECT_EQ(mswg, "");
  EXPECT_EQ(Groups(grid), c.groups);
  for (int g = 1; g < grid.ColCount(); ++g) EXPECT_EQ(grid.Cell(g, 0), GroupTitle(g));
}

// The encoding follows the bytes, not the mark: MarkThenShiftJis has the UTF-8 mark, yet its label
// is read as code page 932. Headings match whatever their case and with blanks around them. Rows
// with nothing but blank fields, such as ,,, are passed over and take no group, and a heading
// alone loads zero groups.
const ReadCase kReads[] = {
    {"CrLf", "label,n,mean,sd\r\nA,5,10.2,1.5\r\nB,4,12.5,2\r\n", {{"A", "5", "10.2", "1.5"}, {"B", "4", "12.5", "2"}}},
    {"LfWithoutLastLineEnd", "label,n,mean,sd\nA,5,10.2,1.5", {{"A", "5", "10.2", "1.5"}}},
    {"Utf8MarkAndJapanese", "\xEF\xBB\xBFlabel,n,mean,sd\r\n対照,5,10.2,1.5\r\n", {{Sjis("対照"), "5", "10.2", "1.5"}}},
    {"Utf8WithoutMark", "label,n,mean,sd\r\n処理①,5,10.2,1.5\r\n", {{Sjis("処理①"), "5", "10.2", "1.5"}}},
    {"ShiftJisLabel", "label,n,mean,sd\r\n\x91\xce\x8f\xc6,5,10.2,1.5\r\n", {{Sjis("対照"), "5", "10.2", "1.5"}}},
    {"MarkThenShiftJis",
     "\xEF\xBB\xBFlabel,n,mean,sd\r\n\x91\xce\x8f\xc6,5,10.2,1.5\r\n",
     {{Sjis("対照"), "5", "10.2", "1.5"}}},
    {"QuotedLabelWithCommaAndQuotes",
     "label,n,mean,sd\r\n\"B, \"\"x\"\"\",5,10.2,1.5\r\n",
     {{"B, \"x\"", "5", "10.2", "1.5"}}},
    {"QuotedNumbersAndBlanksAroundFields",
     "label , N,Mean ,\"SD\"\r\n  soy bean , \"5\" ,10.2,\t1.5 \r\n",
     {{"soy bean", "5", "10.2", "1.5"}}},
    {"BlankAndEmptyRowsPassedOver",
     "label,n,mean,sd\r\n\r\nA,5,10.2,1.5\r\n,,,\r\n  \r\nB,4,12.5,0\r\n,,,\r\n",
     {{"A", "5", "10.2", "1.5"}, {"B", "4", "12.5", "0"}}},
    {"HeaderOnly", "label,n,mean,sd\r\n", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SummaryCsvRead, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
  const char* name;
  std::string bytes;
  const char* message;  // UTF-8
};

class SummaryCsvError : public SummaryCsv, public ::testing::WithParamInterface<ErrorCase> {};

// The whole file is checked before anything changes.
TEST_P(SummaryCsvError, NamesTheLineAndLeavesGridAndFieldAlone) {
  const ErrorCase& c = GetParam();
  WriteBytes(path, c.bytes);
  CellGrid grid = SdGrid();
  SetGroup(grid, 1, "keep", "1", "2", "3");
  std::string mswg = "2.5";
  try {
    ReadSummaryData(path, mswg, grid);
    FAIL() << "accepted";
  } catch (const Runtime::Error& e) {
    EXPECT_STREQ(e.what(), c.message);
  }
  EXPECT_EQ(mswg, "2.5");
  EXPECT_EQ(grid.ColCount(), 3);
  // The mean 1 and size 2 set above come back as 2, 1 because Groups puts n first.
  EXPECT_EQ(Groups(grid)[0], (Group{"keep", "2", "1", "3"}));
}

const ErrorCase kErrors[] = {
    {"HeaderWithoutSd", "label,n,mean\r\nA,5,10.2\r\n", "1 行目が見出し label,n,mean,sd ではありません"},
    {"HeaderInAnotherOrder", "label,mean,n,sd\r\nA,10.2,5,1\r\n", "1 行目が見出し label,n,mean,sd ではありません"},
    {"MissingColumn", "label,n,mean,sd\r\nA,5,10.2,1\r\nB,5,10.2\r\n",
     "3 行目の列の数が 3 です: label,n,mean,sd の 4 列が必要です"},
    {"ExtraColumn", "label,n,mean,sd\r\nA,5,10.2,1,x\r\n",
     "2 行目の列の数が 5 です: label,n,mean,sd の 4 列が必要です"},
    {"QuoteLeftOpen", "label,n,mean,sd\r\n\"A,5,10.2,1\r\n",
     "2 行目の引用符が閉じていないか、閉じた引用符の後に文字があります"},
    {"TextAfterClosingQuote", "label,n,mean,sd\r\n\"A\"x,5,10.2,1\r\n",
     "2 行目の引用符が閉じていないか、閉じた引用符の後に文字があります"},
    {"MeanNoNumber", "label,n,mean,sd\r\nA,5,ten,1\r\n", "2 行目 (群 1) の mean 'ten' は数値ではありません"},
    {"MeanEmpty", "label,n,mean,sd\r\nA,5,,1\r\n", "2 行目 (群 1) の mean '' は数値ではありません"},
    {"SdNoNumber", "label,n,mean,sd\r\nA,5,1,NA\r\n", "2 行目 (群 1) の sd 'NA' は数値ではありません"},
    {"SdBeyondTheRange", "label,n,mean,sd\r\nA,5,1,1e99999\r\n", "2 行目 (群 1) の sd '1e99999' は数値ではありません"},
    {"MeanBeyondTheDoubles", "label,n,mean,sd\r\nA,5,1,1\r\n\r\nB,5,1e400,1\r\n",
     "4 行目 (群 2) の mean '1e400' は ±1.797E308 以内の有限の数ではありません"},
    {"SdBeyondTheDoubles", "label,n,mean,sd\r\nA,5,1,1.8e308\r\n",
     "2 行目 (群 1) の sd '1.8e308' は ±1.797E308 以内の有限の数ではありません"},
    {"NegativeSdBeyondTheDoubles", "label,n,mean,sd\r\nA,5,1,-1e400\r\n",
     "2 行目 (群 1) の sd '-1e400' は ±1.797E308 以内の有限の数ではありません"},
    {"MeanInfinityIsNoNumber", "label,n,mean,sd\r\nA,5,-inf,1\r\n",
     "2 行目 (群 1) の mean '-inf' は数値ではありません"},
    {"SdNegative", "label,n,mean,sd\r\nA,5,1,1\r\n\r\nB,5,1,-0.5\r\n",
     "4 行目 (群 2) の sd は 0 以上の有限の数で指定してください (-0.5)"},
    {"SizeFraction", "label,n,mean,sd\r\nA,5.5,1,1\r\n", "2 行目 (群 1) の n '5.5' は整数ではありません"},
    {"SizeZero", "label,n,mean,sd\r\nA,0,1,1\r\n", "2 行目 (群 1) の n は 1 以上で指定してください (0)"},
    {"UnconvertibleUtf8", "label,n,mean,sd\r\n😀,5,1,1\r\n",
     "2 行目の文字「😀」は Shift-JIS (コードページ 932) で表せません"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SummaryCsvError, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SummaryCsv, MoreGroupsThanAnAnalysisTakesAreCountedAndRefused) {
  std::string bytes = "label,n,mean,sd\r\n";
  // Runs from 0 to the maximum plus 1, which makes two groups too many. The message must give that
  // full number, so counting neither stops at the first group over the limit nor includes the
  // blank rows in between.
  for (int g = 0; g <= MaxSummaryGroups() + 1; ++g) bytes += "G" + std::to_string(g) + ",3,1,1\r\n,,,\r\n";
  WriteBytes(path, bytes);
  CellGrid grid = SdGrid();
  std::string mswg;
  try {
    ReadSummaryData(path, mswg, grid);
    FAIL() << "accepted";
  } catch (const Runtime::Error& e) {
    EXPECT_EQ(e.what(), "ファイルの群の数 " + std::to_string(MaxSummaryGroups() + 2) + " が多すぎます (最大 " +
                            std::to_string(MaxSummaryGroups()) + ")");
  }
  EXPECT_EQ(grid.ColCount(), 3);
}

// The content decides, not the name: the summary file of lines keeps being
// read as it always was, and empties a row SD left from before.
TEST_F(SummaryCsv, TheFirstLineTellsTheFormat) {
  const std::string lines = folder.File("groups.csv");
  // One value to a line: MSWG, the number of groups, then label, mean and size. There is no SD
  // among them, which is why the old 1.5 has to be emptied.
  WriteBytes(lines, "2.5\r\n1\r\nlabel\r\n10.2\r\n5\r\n");
  CellGrid grid = SdGrid();
  SetGroup(grid, 1, "old", "old", "old", "1.5");
  std::string mswg;
  EXPECT_EQ(ReadSummaryData(lines, mswg, grid), SummaryFormat::Lines);
  EXPECT_EQ(mswg, "2.5");
  EXPECT_EQ(Groups(grid), (std::vector<Group>{{"label", "5", "10.2", ""}}));
  EXPECT_FALSE(IsSummaryCsvFile(lines));

  const std::string csv = folder.File("groups.txt");
  WriteBytes(csv, "LABEL,N,MEAN,SD\r\nA,5,10.2,1.5\r\n");
  EXPECT_TRUE(IsSummaryCsvFile(csv));
  // A file that is not there gives false, not an exception.
  EXPECT_FALSE(IsSummaryCsvFile(folder.File("absent.csv")));
  // The word label with a comma after it is enough. A file whose other headings are wrong
  // therefore still counts as CSV and gets the message about its first line.
  EXPECT_TRUE(OpensSummaryCsv("\xEF\xBB\xBFlabel,x"));
  EXPECT_FALSE(OpensSummaryCsv("label"));
  EXPECT_FALSE(OpensSummaryCsv("labels,n,mean,sd"));
}

TEST_F(SummaryCsv, WritesUtf8WithTheMarkCrLfAndQuotesWhereNeeded) {
  CellGrid grid = SdGrid();
  // Blanks around the label and the numbers are dropped on saving, so "5 " is written as 5.
  SetGroup(grid, 1, Sjis(" 対照 "), " 10.2", "5 ", "1.5");
  SetGroup(grid, 2, "B, \"x\"", "12.5", "4", "0");
  WriteSummaryCsv(path, grid);
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBFlabel,n,mean,sd\r\n対照,5,10.2,1.5\r\n\"B, \"\"x\"\"\",4,12.5,0\r\n");
  // Nothing else may remain in the folder, such as a temporary file from the save.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"groups.csv"});

  CellGrid loaded = SdGrid();
  std::string mswg = "?????";
  ReadSummaryData(path, mswg, loaded);
  EXPECT_EQ(Groups(loaded), (std::vector<Group>{{Sjis("対照"), "5", "10.2", "1.5"}, {"B, \"x\"", "4", "12.5", "0"}}));
}

// Only a file that loads again is written; an existing one stays as it was.
TEST_F(SummaryCsv, RefusesWhatTheReaderWouldRefuseAndKeepsTheOldFile) {
  WriteBytes(path, "old");
  struct Case {
    // In the argument order of SetGroup, not in the column order of the file.
    std::string label, mean, n, sd;
    const char* message;
  };
  const Case cases[] = {
      {"A", "10.2", "5", "-1", "3 行目 (群 2) の sd は 0 以上の有限の数で指定してください (-1)"},
      {"A", "", "5", "1", "3 行目 (群 2) の mean '' は数値ではありません"},
      {"A", "1e400", "5", "1", "3 行目 (群 2) の mean '1e400' は ±1.797E308 以内の有限の数ではありません"},
      {"\x81", "10.2", "5", "1", "群 2 のラベルは Shift-JIS (コードページ 932) として正しくありません"},
  };
  for (const Case& c : cases) {
    CellGrid grid = SdGrid();
    SetGroup(grid, 1, "ok", "1", "3", "1");
    SetGroup(grid, 2, c.label, c.mean, c.n, c.sd);
    try {
      WriteSummaryCsv(path, grid);
      // Unlike FAIL, this does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << c.message << " not raised";
    } catch (const Runtime::Error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"groups.csv"});
}

// The analysis of the tab with the row SD: filled for none, as it always
// was; for all, the SDs pass on and MSWG follows from them unless typed;
// for some, an error naming the first group without one.
TEST(SummaryTab, TheRowSdDecidesWhatTheAnalysisReads) {
  CellGrid grid = SdGrid();
  // A blank and an empty SD both count as not filled, so the typed 2.5 is used and sds stays
  // empty.
  SetGroup(grid, 1, "A", "10.2", "5", " ");
  SetGroup(grid, 2, "B", "12.5", "4", "");
  SummaryTab tab = ReadSummaryTab(grid, "2.5");
  EXPECT_EQ(tab.data.mswg, 2.5L);
  EXPECT_TRUE(tab.data.sds.empty());
  // Without SDs there is nothing to derive MSWG from, so an empty field is an error.
  EXPECT_THROW(ReadSummaryTab(grid, ""), Runtime::ConversionError);

  grid.SetCell(1, kSdRow, "1.5");
  grid.SetCell(2, kSdRow, "2");
  tab = ReadSummaryTab(grid, " ");
  EXPECT_EQ(tab.data.sds, (std::vector<Extended>{1.5L, 2.0L}));
  // The squared SDs are weighted by n - 1: with sizes 5 and 4 this is (4 * 2.25 + 3 * 4) / 7 = 21
  // / 7 = 3.
  EXPECT_EQ(tab.data.mswg, (4 * 2.25L + 3 * 4.0L) / 7);
  EXPECT_EQ(ReadSummaryTab(grid, "3").data.mswg, 3.0L);

  // Gives the error text, or "accepted" if there was none. The grid is captured by reference, so
  // the changes to its cells below take effect in later calls.
  const auto message = [&](const std::string& mswg) {
    try {
      ReadSummaryTab(grid, mswg);
    } catch (const Runtime::Error& e) {
      return std::string(e.what());
    }
    return std::string("accepted");
  };
  EXPECT_EQ(message("?????"),
            "MSWG '?????"
            "' は数値ではありません: 標準偏差から求めるには空にしてください");
  grid.SetCell(2, kSdRow, "-2");
  EXPECT_EQ(message(""), "群 2 (B) の標準偏差 '-2' は 0 以上の数ではありません");
  grid.SetCell(1, kSdRow, "");
  // A typed MSWG does not excuse a partly filled row. Group 2 still holds -2, but the empty SD of
  // group 1 is what gets reported.
  EXPECT_EQ(message("2.5"), "群 1 (A) の標準偏差が空です: 標準偏差はすべての群に入れるか、すべて空にしてください");
}

TEST(SummaryTab, ANoteWhenATypedMswgIsNotKept) {
  CellGrid grid = SdGrid();
  SetGroup(grid, 1, "A", "10.2", "5", "1.5");
  SetGroup(grid, 2, "B", "12.5", "5", "1.5");
  EXPECT_EQ(MswgNotKeptNote(grid, ""), std::nullopt);
  EXPECT_EQ(MswgNotKeptNote(grid, "?????"), std::nullopt);
  EXPECT_EQ(MswgNotKeptNote(grid, "2.25"), std::nullopt);
  EXPECT_EQ(MswgNotKeptNote(grid, " 2.5 ").value().Japanese(),
            "MSWG 2.5 はファイルに保存されません: 読み込むと MSWG は標準偏差から求めた 2.25 になります");
}

// tukey and the window load a summary CSV into the same data set.
TEST_F(SummaryCsv, LoadSummaryDataCarriesTheSdsAndTheirMswg) {
  WriteBytes(path, "label,n,mean,sd\r\nA,5,10.2,1.5\r\nB,4,12.5,2\r\n");
  const Statistics::Summaries data = LoadSummaryData(path);
  EXPECT_EQ(data.groups.Labels(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(data.groups.Sizes(), (std::vector<std::int32_t>{5, 4}));
  EXPECT_EQ(data.sds, (std::vector<Extended>{1.5L, 2.0L}));
  // The same sizes and SDs as in the SummaryTab test give the same 21 / 7 = 3, so file and tab
  // agree.
  EXPECT_EQ(data.mswg, (4 * 2.25L + 3 * 4.0L) / 7);
}

}  // namespace
