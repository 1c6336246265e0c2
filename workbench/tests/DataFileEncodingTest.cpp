#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Analyses.h"
#include "AnalysisRun.h"
#include "Cp932.h"
#include "FakeFrontEnd.h"
#include "RawCsv.h"
#include "ScratchFolder.h"
#include "SummaryFile.h"
#include "TestTexts.h"

// Data files in Shift-JIS, as the workbench writes them, and in UTF-8 with
// or without the byte-order mark, as spreadsheets, R and Python write them:
// the same data gives the same grid and the same report either way.
namespace {

using namespace UPairlo;

// The seed files that are UTF-8; every other one is Shift-JIS (or ASCII).
const std::set<std::string> kUtf8Seeds = {"utf8-bom.csv", "utf8-bom-unconvertible.csv", "utf8-bom.txt",
                                          "r-write-csv.csv"};

enum class Kind { Summary, Raw };

// Every cell of the grid, titles included, as it was loaded.
std::vector<std::string> Loaded(Kind kind, const std::string& path, std::string& mswg) {
  CellGrid grid(3, kind == Kind::Summary ? 4 : 3);
  if (kind == Kind::Summary) {
    ReadSummaryFile(path, mswg, grid);
  } else {
    ReadRawCsv(path, grid);
  }
  std::vector<std::string> cells{std::to_string(grid.ColCount()), std::to_string(grid.RowCount())};
  for (int col = 0; col < grid.ColCount(); ++col) {
    for (int row = 0; row < grid.RowCount(); ++row) cells.push_back(grid.Cell(col, row));
  }
  return cells;
}

// Every Shift-JIS file among the seeds is read byte for byte as it stands,
// and its twin in UTF-8 without the mark loads into the same grid.
TEST(DataFileEncoding, ShiftJisSeedsReadAsTheyStandAndTheirUtf8TwinsAlike) {
  ScratchFolder folder;
  const std::string twin = folder.File("twin");
  int shiftJis = 0;
  int twins = 0;
  for (const auto& [corpus, kind] : {std::pair{"summary", Kind::Summary}, std::pair{"raw", Kind::Raw}}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PT_FUZZ_CORPUS) + "/" + corpus)) {
      const std::string name = entry.path().filename().string();
      if (kUtf8Seeds.count(name) != 0) continue;
      SCOPED_TRACE(name);
      const std::string bytes = ReadBytes(entry.path().string());
      EXPECT_EQ(Runtime::FileTextAsCp932(bytes), bytes);
      ++shiftJis;

      const std::string utf8 = Runtime::Cp932ToUtf8(bytes);
      if (utf8 == bytes || Runtime::Utf8ToCp932(utf8) != bytes) continue;  // ASCII, or bytes of no character
      WriteBytes(twin, utf8);
      std::string mswg;
      std::string twinMswg;
      EXPECT_EQ(Loaded(kind, twin, twinMswg), Loaded(kind, entry.path().string(), mswg));
      EXPECT_EQ(twinMswg, mswg);
      ++twins;
    }
  }
  EXPECT_GE(shiftJis, 25);
  EXPECT_GE(twins, 3);
}

class Utf8WithoutTheMark : public ::testing::Test {
 protected:
  // The report of one analysis of the file, after loading it.
  std::string Report(Kind kind, const std::string& bytes) {
    WriteBytes(data, bytes);
    CellGrid grid(3, kind == Kind::Summary ? 4 : 3);
    std::string mswg;
    if (kind == Kind::Summary) {
      ReadSummaryFile(data, mswg, grid);
    } else {
      ReadRawCsv(data, grid);
    }
    FakeFrontEnd frontEnd(report);
    if (kind == Kind::Summary) {
      RunSummaryAnalysis(grid, mswg, "5", frontEnd);
    } else {
      RunRawAnalysis(grid, "5", frontEnd);
    }
    return ReadBytes(report);
  }

  ScratchFolder folder;
  std::string data = folder.File("data");
  std::string report = folder.File("report.txt");
};

TEST_F(Utf8WithoutTheMark, GivesTheReportOfItsShiftJisTwin) {
  const char* const summary = "2.5\r\n3\r\n対照群\r\n10.2\r\n5\r\n処理Ａ\r\n12.5\r\n5\r\nｶﾅ群\r\n15.1\r\n4\r\n";
  const char* const raw =
      "ラベル,対照群,処理Ａ,ｶﾅ群\r\n 1番目,10.1,12.0,15.2\r\n 2番目,11.3,13.4,14.8\r\n"
      " 3番目,9.8,,15.9\r\n 4番目,,,16.1\r\n";
  for (const auto& [kind, text] : {std::pair{Kind::Summary, summary}, std::pair{Kind::Raw, raw}}) {
    const std::string shiftJisReport = Report(kind, Sjis(text));
    EXPECT_NE(shiftJisReport.find(Sjis("対照群")), std::string::npos);
    EXPECT_EQ(Report(kind, text), shiftJisReport);
  }
}

// R's write.csv(fileEncoding = "UTF-8"): quoted labels and row titles, LF
// line ends, NA where a group has no more observations.
TEST_F(Utf8WithoutTheMark, RWriteCsvLoadsWithItsLabels) {
  WriteBytes(data, ReadBytes(PT_FUZZ_CORPUS "/raw/r-write-csv.csv"));
  CellGrid grid(3, 3);
  ReadRawCsv(data, grid);
  EXPECT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(grid.RowCount(), 6);
  EXPECT_EQ(grid.Cell(0, 1), "");
  EXPECT_EQ(grid.Cell(1, 1), Sjis("対照群"));
  EXPECT_EQ(grid.Cell(3, 1), Sjis("処理Ｂ"));
  EXPECT_EQ(grid.Cell(0, 2), Sjis("1番目"));
  EXPECT_EQ(grid.Cell(2, 4), "NA");

  const RawGroups groups = ReadRawGroups(grid);
  ASSERT_EQ(groups.observations.size(), 3u);
  EXPECT_EQ(groups.observations[0].size(), 3u);
  EXPECT_EQ(groups.observations[1].size(), 2u);
  EXPECT_EQ(groups.observations[2].size(), 4u);
}

// Saved from the grid, the file is Shift-JIS again, and loads back the same.
TEST_F(Utf8WithoutTheMark, SavesAsShiftJisAndLoadsBack) {
  WriteBytes(data, "ラベル,対照群,ﾂｧ\r\n 1番目,10.1,12.0\r\n");
  CellGrid grid(3, 3);
  ReadRawCsv(data, grid);
  WriteRawCsv(data, grid);
  EXPECT_EQ(ReadBytes(data), Sjis("ラベル,対照群,ﾂｧ\r\n1番目,10.1,12.0\r\n"));
  CellGrid again(3, 3);
  ReadRawCsv(data, again);
  EXPECT_EQ(again.Cell(2, 1), grid.Cell(2, 1));

  // Half-width katakana alone can be well-formed UTF-8 ("ﾂｧ" is C2 A7, "§"):
  // such a file is ended so that it still reads as Shift-JIS.
  CellGrid katakana(2, 3);
  katakana.SetCell(0, 1, Sjis("ﾂｧ"));
  katakana.SetCell(1, 1, Sjis("ﾂｧ"));
  WriteRawCsv(data, katakana);
  CellGrid back(3, 3);
  ReadRawCsv(data, back);
  EXPECT_EQ(back.Cell(1, 1), Sjis("ﾂｧ"));
  EXPECT_EQ(back.RowCount(), 3);
}

}  // namespace
