/*
 * Checks ReadDelimited on whole files and on inline strings: the column names it settles on, the
 * number kept for each record, and the kind, number and text of cells. Names collects the column
 * names so that one comparison covers their count and order. One test calls ClassifyText directly
 * to pin which texts are missing, numbers or plain text.
 */
#include "Delimited.h"

#include <gtest/gtest.h>

#include <string>

#include "TestData.h"

namespace {

using namespace Tables;

std::vector<std::string> Names(const Sheet& sheet) {
  std::vector<std::string> names;
  for (const Column& column : sheet.columns) names.push_back(column.name);
  return names;
}

TEST(Delimited, RsCsvWithItsQuotedHeaderAndRowNames) {
  const Sheet sheet = ReadDelimited(TestFile("PlantGrowth.csv"));
  EXPECT_EQ(Names(sheet), (std::vector<std::string>{"", "weight", "group"}));
  ASSERT_EQ(sheet.rowNumbers.size(), 30u);
  // The header takes number 1, so the data start at 2.
  EXPECT_EQ(sheet.rowNumbers.front(), 2);
  EXPECT_EQ(sheet.columns[1].cells[0].kind, CellKind::Number);
  EXPECT_EQ(sheet.columns[1].cells[0].number, 4.17);
  EXPECT_EQ(sheet.columns[2].cells[29].text, "trt2");
}

// write.table's TSV has no field over the row names: the columns keep their
// own names, and the row names a column of their own.
TEST(Delimited, HeaderOneFieldShortNamesTheRowNamesColumnEmpty) {
  const Sheet sheet = ReadDelimited(TestFile("PlantGrowth-wide.tsv"));
  // Without the empty name in front, each name would stand one column too far left.
  EXPECT_EQ(Names(sheet), (std::vector<std::string>{"", "ctrl", "trt1", "trt2"}));
  EXPECT_EQ(sheet.columns[1].cells[0].number, 4.17);
  EXPECT_EQ(sheet.columns[2].cells[0].number, 4.81);
}

TEST(Delimited, SemicolonsWithDecimalCommas) {
  const Sheet sheet = ReadDelimited(TestFile("PlantGrowth-semicolon.csv"));
  EXPECT_EQ(Names(sheet), (std::vector<std::string>{"weight", "group"}));
  EXPECT_EQ(sheet.columns[0].cells[1].number, 5.58);
  EXPECT_EQ(sheet.columns[1].cells[1].text, "ctrl");
}

// The same Japanese table as Shift-JIS and as UTF-16 with its mark, and
// Excel's UTF-8 with its mark: the same UTF-8 texts.
TEST(Delimited, EncodingsGiveTheSameTexts) {
  for (const char* name : {"PlantGrowth-japanese-sjis.tsv", "PlantGrowth-japanese-utf16.txt"}) {
    const Sheet sheet = ReadDelimited(TestFile(name));
    EXPECT_EQ(Names(sheet), (std::vector<std::string>{"群", "重量"})) << name;
    ASSERT_EQ(sheet.rowNumbers.size(), 30u) << name;
    EXPECT_EQ(sheet.columns[0].cells[10].text, "処理１") << name;
    EXPECT_EQ(sheet.columns[1].cells[10].number, 4.81) << name;
  }
  // A byte order mark left in place would become part of this first name.
  EXPECT_EQ(ReadDelimited(TestFile("chickwts-wide-excel.csv")).columns[0].name, "horsebean");
}

TEST(Delimited, QuotedFieldsHoldDelimitersQuotesAndLineEnds) {
  const Sheet sheet = ReadDelimited("group,value\n\"a, \"\"b\"\"\",1\n\"two\nlines\",2\nc,3\n");
  ASSERT_EQ(sheet.rowNumbers, (std::vector<std::int64_t>{2, 3, 5}));
  EXPECT_EQ(sheet.columns[0].cells[0].text, "a, \"b\"");
  EXPECT_EQ(sheet.columns[0].cells[1].text, "two\nlines");
  EXPECT_EQ(sheet.columns[1].cells[2].number, 3);
}

TEST(Delimited, MissingWordsNumbersAndTexts) {
  struct Case {
    const char* text;
    CellKind kind;
  };
  for (const Case& c : {Case{"", CellKind::Missing}, Case{"  ", CellKind::Missing}, Case{"NA", CellKind::Missing},
                        Case{"NaN", CellKind::Missing}, Case{"#N/A", CellKind::Missing}, Case{".", CellKind::Missing},
                        Case{" -1.5e3 ", CellKind::Number}, Case{"+.5", CellKind::Number},
                        Case{"1e-400", CellKind::Number}, Case{"1e400", CellKind::Text}, Case{"inf", CellKind::Text},
                        Case{"0x10", CellKind::Text}, Case{"12abc", CellKind::Text}, Case{"1,5", CellKind::Text}}) {
    // The range is treated unevenly: 1e-400, too small for a double, is still a number, while
    // 1e400, too large for one, is text.
    EXPECT_EQ(ClassifyText(c.text).kind, c.kind) << "'" << c.text << "'";
  }
  // With the second argument true the comma is the decimal mark; without it the same text was
  // classified as Text above.
  EXPECT_EQ(ClassifyText("1,5", true).number, 1.5);
  EXPECT_EQ(ClassifyText("-1.5e3").number, -1500);
}

// A first record with a number is data: the columns are numbered.
TEST(Delimited, NoHeaderWhenTheFirstRecordHoldsANumber) {
  const Sheet sheet = ReadDelimited("1\t2\n3\t4\n");
  EXPECT_FALSE(sheet.header);
  EXPECT_EQ(Names(sheet), (std::vector<std::string>{"1", "2"}));
  // With no header to count, the numbers start at 1 and not at 2.
  EXPECT_EQ(sheet.rowNumbers, (std::vector<std::int64_t>{1, 2}));
}

}  // namespace
