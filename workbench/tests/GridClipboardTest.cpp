#include "GridClipboard.h"

#include <gtest/gtest.h>

#include "Errors.h"
#include "TestTexts.h"

namespace {

using namespace UPairlo;

struct ParseCase {
  const char* name;
  std::string text;
  CellBlock block;
};

class TabTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TabTextParse, GivesTheRowsAndCells) { EXPECT_EQ(ParseTabText(GetParam().text), GetParam().block); }

const ParseCase kParses[] = {
    {"CrLfRowsAndTheLastLineEnd", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
    {"LfRowsWithoutTheLastLineEnd", "a\tb\nc\td", {{"a", "b"}, {"c", "d"}}},
    {"EmptyCellsAndRaggedRows", "a\t\tc\n\nx\t\n", {{"a", "", "c"}, {""}, {"x", ""}}},
    {"QuotedCellKeepsQuotesAndBlanksOutLineBreaks",
     "\"say \"\"hi\"\"\"\t\"two\r\nlines\ttab\"\n",
     {{"say \"hi\"", "two  lines tab"}}},
    {"QuoteInsideACellIsOrdinary", "5\"\tb\"c\n", {{"5\"", "b\"c"}}},
    {"TextAfterTheClosingQuoteStaysInTheCell", "\"ab\"cd\te\n", {{"abcd", "e"}}},
    {"EmptyQuotedCell", "\"\"\tx", {{"", "x"}}},
    {"LoneCrStaysInsideTheCellAsABlank", "a\rb\tc", {{"a b", "c"}}},
    {"CtrlZWhichWouldEndASavedFileIsABlank",
     "2.5\x1A"
     "1\tx",
     {{"2.5 1", "x"}}},
    // "表" ends in 0x5C and "ソ" in 0x5C too: trail bytes are never taken for separators.
    {"ShiftJisTrailBytes", Sjis("表\tソ\n"), {{Sjis("表"), Sjis("ソ")}}},
    {"Nothing", "", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TabTextParse, ::testing::ValuesIn(kParses),
                         [](const auto& info) { return std::string(info.param.name); });

// TabText quotes what would break a row or a cell, so the text reads back.
TEST(TabText, WholeGridReadsBackCellForCell) {
  CellGrid grid(3, 3);
  grid.SetCell(0, 1, Sjis("ラベル"));
  NumberGroupTitles(grid);
  NumberObservationTitles(grid);
  grid.SetCell(1, 1, "A\"x");
  grid.SetCell(2, 1, Sjis("対照群"));
  grid.SetCell(1, 2, "10.5");
  EXPECT_EQ(TabText(grid), Sjis("\t条件 1\t条件 2\r\nラベル\t\"A\"\"x\"\t対照群\r\n 1番目\t10.5\t\r\n"));
  const CellBlock block = ParseTabText(TabText(grid));
  for (std::int32_t row = 0; row < 3; ++row) {
    for (std::int32_t col = 0; col < 3; ++col) EXPECT_EQ(block[row][col], grid.Cell(col, row));
  }
}

// A paste may widen the grid to as many groups as an analysis takes, and no
// further: a wider block is refused and the grid is left as it was.
TEST(PasteBlock, WidensTheGridUpToTheMostGroupsAnAnalysisTakes) {
  CellGrid grid(3, 3);
  NumberGroupTitles(grid);
  grid.SetCurrent(2, 1);
  const CellBlock widest{std::vector<std::string>(999, "1")};
  PasteBlock(grid, widest, true);
  EXPECT_EQ(grid.ColCount(), 1001);
  EXPECT_EQ(grid.Cell(1000, 0), Sjis("条件 1000"));
  EXPECT_EQ(grid.Cell(1000, 1), "1");

  grid.SetCurrent(3, 1);
  try {
    PasteBlock(grid, widest, true);
    FAIL();
  } catch (const Runtime::Error& e) {
    EXPECT_STREQ(e.what(), "貼り付けるデータの列が多すぎます (群は最大 1000 です)");
  }
  EXPECT_EQ(grid.ColCount(), 1001);
  EXPECT_EQ(grid.Cell(3, 1), "1");
  EXPECT_EQ(grid.Cell(1000, 2), " ");
}

}  // namespace
