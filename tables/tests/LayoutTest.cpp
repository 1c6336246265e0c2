/*
 * Checks how DetectLayout recognises a sheet as long, wide or summary, and how ArrangeGroups and
 * ArrangeSummaries turn it into groups or records. The usual path is a sheet from ReadDelimited, a
 * layout from DetectLayout, then both together to the arranging function; the layout refers to
 * columns by index, so it belongs to the sheet it was detected on. Where several columns would do,
 * a requested column does not exist or a value is no number, the tests expect an Error and compare
 * its values as well as its problem.
 */
#include "Layout.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "Delimited.h"
#include "TestData.h"

namespace {

using namespace Tables;

// One file, the request made of it and the groups it must give. The vectors labels, sizes and
// missing run in parallel: entry i of each describes group i.
struct LayoutCase {
  const char* name;
  const char* file;
  // The group column comes first and the value column second; a part left empty is for
  // DetectLayout to find.
  LayoutRequest request;
  LayoutKind kind;
  std::vector<std::string> labels;
  std::vector<std::size_t> sizes;
  std::vector<std::int64_t> missing;
};

class FileLayout : public ::testing::TestWithParam<LayoutCase> {};

// Splits the groups into three parallel vectors, so that a failure shows whether the labels, the
// sizes or the missing counts differ, and group order is checked along with them.
TEST_P(FileLayout, HoldsEveryGroupAndEveryObservation) {
  const LayoutCase& c = GetParam();
  const Sheet sheet = ReadDelimited(TestFile(c.file));
  const Layout layout = DetectLayout(sheet, c.request);
  EXPECT_EQ(layout.kind, c.kind);
  const GroupedData data = ArrangeGroups(sheet, layout);
  std::vector<std::string> labels;
  std::vector<std::size_t> sizes;
  std::vector<std::int64_t> missing;
  for (const Group& group : data.groups) {
    labels.push_back(group.label);
    // The size counts only the values present; missing ones are counted apart. For Ozone in month
    // 5 that is 26 values and 5 missing, together the month's 31 days.
    sizes.push_back(group.values.size());
    missing.push_back(group.missing);
  }
  EXPECT_EQ(labels, c.labels);
  EXPECT_EQ(sizes, c.sizes);
  EXPECT_EQ(missing, c.missing);
}

// The parentheses matter: braces around 6 and 0 would make a vector of two elements, not six
// zeros.
const std::vector<std::int64_t> kNone6(6, 0);

// Text groups are not sorted by name: chickwts gives horsebean first and casein last. The name of
// each case becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores, and each must be unique.
INSTANTIATE_TEST_SUITE_P(
    Tables, FileLayout,
    ::testing::Values(LayoutCase{"chickwts",
                                 "chickwts.csv",
                                 {},
                                 LayoutKind::Long,
                                 {"horsebean", "linseed", "soybean", "sunflower", "meatmeal", "casein"},
                                 {10, 12, 14, 12, 11, 12},
                                 kNone6},
                      LayoutCase{"PlantGrowthWithRowNames",
                                 "PlantGrowth.csv",
                                 {},
                                 LayoutKind::Long,
                                 {"ctrl", "trt1", "trt2"},
                                 {10, 10, 10},
                                 {0, 0, 0}},
                      LayoutCase{"InsectSprays",
                                 "InsectSprays.csv",
                                 {},
                                 LayoutKind::Long,
                                 {"A", "B", "C", "D", "E", "F"},
                                 {12, 12, 12, 12, 12, 12},
                                 kNone6},
                      LayoutCase{"warpbreaksByTension",
                                 "warpbreaks.csv",
                                 {"tension", ""},
                                 LayoutKind::Long,
                                 {"L", "M", "H"},
                                 {18, 18, 18},
                                 {0, 0, 0}},
                      // Numeric groups in numeric order; the NAs of Ozone counted by month.
                      LayoutCase{"airqualityOzoneByMonth",
                                 "airquality.csv",
                                 {"Month", "Ozone"},
                                 LayoutKind::Long,
                                 {"5", "6", "7", "8", "9"},
                                 {26, 9, 26, 26, 29},
                                 {5, 21, 5, 5, 1}},
                      LayoutCase{"irisSepalLength",
                                 "iris.csv",
                                 {"", "Sepal.Length"},
                                 LayoutKind::Long,
                                 {"setosa", "versicolor", "virginica"},
                                 {50, 50, 50},
                                 {0, 0, 0}},
                      LayoutCase{"japaneseShiftJis",
                                 "PlantGrowth-japanese-sjis.tsv",
                                 {},
                                 LayoutKind::Long,
                                 {"対照", "処理１", "処理２"},
                                 {10, 10, 10},
                                 {0, 0, 0}},
                      // Excel's wide CSV: no row titles, ragged columns whose ends are no
                      // missing values.
                      LayoutCase{"excelWideWithoutRowTitles",
                                 "chickwts-wide-excel.csv",
                                 {},
                                 LayoutKind::Wide,
                                 {"horsebean", "linseed", "soybean", "sunflower", "meatmeal", "casein"},
                                 {10, 12, 14, 12, 11, 12},
                                 kNone6},
                      LayoutCase{"rsWideWithNas",
                                 "PlantGrowth-wide-na.csv",
                                 {},
                                 LayoutKind::Wide,
                                 {"ctrl", "trt1", "trt2"},
                                 {9, 9, 9},
                                 {1, 1, 1}},
                      LayoutCase{"rsWideTsv",
                                 "PlantGrowth-wide.tsv",
                                 {},
                                 LayoutKind::Wide,
                                 {"ctrl", "trt1", "trt2"},
                                 {10, 10, 10},
                                 {0, 0, 0}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(Layout, WideGroupsKeepTheirValuesInOrder) {
  const Sheet sheet = ReadDelimited(TestFile("PlantGrowth-wide.tsv"));
  const GroupedData data = ArrangeGroups(sheet, DetectLayout(sheet));
  // Group 1 is the sheet's column 2: the row names in column 0 form no group, so the group index
  // is one less than the column index.
  EXPECT_EQ(data.groups[1].values.front(), 4.81);
  // The cell's text is kept beside its number, at the same position.
  EXPECT_EQ(data.groups[1].texts.front(), "4.81");
  // Adding ten decimals rounds, so the sum is compared within a few units in the last place.
  EXPECT_DOUBLE_EQ(std::accumulate(data.groups[0].values.begin(), data.groups[0].values.end(), 0.0), 50.32);
}

// Two text columns that could be the groups, or several numeric ones that
// could be the values: nothing is guessed, the candidates are named.
TEST(Layout, AChoiceNamesTheCandidates) {
  struct Case {
    const char* file;
    std::string groups;
    std::string values;
  };
  // One open choice is enough for the error: iris has a single group candidate but four value
  // columns, warpbreaks a single value column but two possible groups. In airquality the column
  // Month is listed on both sides.
  for (const Case& c : {Case{"warpbreaks.csv", "wool, tension", "breaks"},
                        Case{"iris.csv", "Species", "Sepal.Length, Sepal.Width, Petal.Length, Petal.Width"},
                        Case{"airquality.csv", "Month", "Ozone, Solar.R, Wind, Temp, Month, Day"}}) {
    try {
      DetectLayout(ReadDelimited(TestFile(c.file)));
      ADD_FAILURE() << c.file << ": no choice asked for";
    } catch (const Error& e) {
      EXPECT_EQ(e.problem(), Problem::LayoutChoice) << c.file;
      // Candidates are joined in column order, groups first and values second.
      EXPECT_EQ(e.values(), (std::vector<std::string>{c.groups, c.values})) << c.file;
    }
  }
}

TEST(Layout, ColumnsByNameOrNumberAndTheNamesWhenNone) {
  const Sheet sheet = ReadDelimited(TestFile("warpbreaks.csv"));
  // A number counts columns from 1, so "3" is index 2, tension; "BREAKS" finds the column breaks,
  // so case does not matter in names.
  const Layout layout = DetectLayout(sheet, {"3", "BREAKS"});
  EXPECT_EQ(layout.group, 2);
  EXPECT_EQ(layout.value, 0);
  try {
    DetectLayout(sheet, {"dose", ""});
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.problem(), Problem::NoSuchColumn);
    // The error gives the name asked for, then the sheet's column names to choose from.
    EXPECT_EQ(e.values(), (std::vector<std::string>{"dose", "breaks, wool, tension"}));
  }
}

// A text among the values stops the reading, with its place; the same text
// among the groups is a group.
TEST(Layout, ATextAmongTheValuesIsAnErrorWithItsPlace) {
  const Sheet sheet = ReadDelimited("group,value\na,1\na,2\nb,x1\nb,4\n");
  try {
    ArrangeGroups(sheet, DetectLayout(sheet, {"group", "value"}));
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.problem(), Problem::NotANumber);
    EXPECT_EQ(e.values(), (std::vector<std::string>{"", "4", "value", "x1"}));
  }
}

TEST(Layout, LongMissingGroupsAndValues) {
  // Group a has the value 1 and one missing (NA); b has 3 and 5 and one missing (the empty field).
  // The record with 2 has no group, so it is counted in withoutGroup and its value goes into
  // neither group.
  const Sheet sheet = ReadDelimited("g,v\na,1\n,2\na,NA\nb,3\nb,\nb,5\n");
  const GroupedData data = ArrangeGroups(sheet, DetectLayout(sheet));
  ASSERT_EQ(data.groups.size(), 2u);
  EXPECT_EQ(data.groups[0].missing, 1);
  EXPECT_EQ(data.groups[1].missing, 1);
  EXPECT_EQ(data.groups[1].values, (std::vector<double>{3, 5}));
  EXPECT_EQ(data.withoutGroup, 1);
}

TEST(Layout, SummaryUnderJapaneseNames) {
  const Sheet sheet = ReadDelimited(TestFile("summary-japanese.csv"));
  const Layout layout = DetectLayout(sheet);
  // Asserted, because ArrangeSummaries below is given this layout.
  ASSERT_EQ(layout.kind, LayoutKind::Summary);
  const std::vector<SummaryRecord> records = ArrangeSummaries(sheet, layout);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].label, "処理１");
  EXPECT_EQ(records[1].size, "10");
  // Size, mean and sd are texts, compared as the file writes them and not as parsed numbers.
  EXPECT_EQ(records[1].mean, "4.661");
  // Comparing with a filled optional also fails when no sd was found.
  EXPECT_EQ(records[1].sd, std::optional<std::string>("0.7936757"));
}

// Codes with value labels: groups in the codes' order, named by their labels.
TEST(Layout, LabelledCodesInTheirOrder) {
  Sheet sheet;
  sheet.columns.resize(2);
  sheet.columns[0].name = "dose";
  // The labels sit in a map keyed by the code, so they are ordered 0, 1, 2 however they are listed
  // here.
  sheet.columns[0].valueLabels = {{1, "low"}, {2, "high"}, {0, "none"}};
  sheet.columns[1].name = "y";
  // The records are mixed on purpose for the order check: first appearance would give high, none,
  // low and the alphabet high, low, none, while the codes give none, low, high.
  for (const auto& [code, value] : std::vector<std::pair<double, double>>{{2, 5}, {0, 1}, {1, 3}, {2, 6}, {0, 2}}) {
    sheet.columns[0].cells.push_back(Cell{CellKind::Number, code, ""});
    sheet.columns[1].cells.push_back(Cell{CellKind::Number, value, ""});
    // Taken before the push, size() + 1 numbers the records 1 to 5, one for each pair of cells.
    sheet.rowNumbers.push_back(static_cast<std::int64_t>(sheet.rowNumbers.size() + 1));
  }
  const GroupedData data = ArrangeGroups(sheet, DetectLayout(sheet));
  ASSERT_EQ(data.groups.size(), 3u);
  EXPECT_EQ(data.groups[0].label, "none");
  EXPECT_EQ(data.groups[2].label, "high");
  // Code 2 stands in the first and the fourth record, and its values keep that order.
  EXPECT_EQ(data.groups[2].values, (std::vector<double>{5, 6}));
}

}  // namespace

namespace {

// Doses without labels beside the responses: the doses are the groups, in
// numeric order; two columns of measurements are two groups side by side.
TEST(Layout, NumericCodesBesideOneMeasurement) {
  // Dose 100 comes first in the text but must be the last group. Each dose occurs twice, while no
  // value of y repeats.
  const Sheet doses = Tables::ReadDelimited("dose,y\n100,1.5\n0,2.25\n10,3\n100,4\n0,5.5\n10,6\n");
  const Tables::Layout layout = Tables::DetectLayout(doses);
  EXPECT_EQ(layout.group, 0);
  const Tables::GroupedData data = Tables::ArrangeGroups(doses, layout);
  ASSERT_EQ(data.groups.size(), 3u);
  EXPECT_EQ(data.groups[0].label, "0");
  EXPECT_EQ(data.groups[2].label, "100");
  // The values from records one and four, in file order.
  EXPECT_EQ(data.groups[2].values, (std::vector<double>{1.5, 4}));
  // Two numeric columns again, but with fractions and no repeated value in either, so both are
  // measurements and the layout is wide.
  EXPECT_EQ(Tables::DetectLayout(Tables::ReadDelimited("a,b\n1.5,2.5\n3.25,4.5\n")).kind, Tables::LayoutKind::Wide);
}

}  // namespace
