/*
 * Checks ReadStatFile on fixtures with known contents and on bytes that it must refuse. Fixture
 * loads a file whole, Read passes it to the reader, and KindsOf and SumOf reduce a column to
 * something one expectation can compare. The kDataSets table drives two tests: one expects the
 * same numbers from six formats of two data sets, the other cuts those files short and offers
 * foreign bytes under each kind. The remaining tests cover missing values, Japanese text and the
 * contents of the error.
 */
#include "StatFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <string>
#include <vector>

// The packages' files that R's haven (and ReadStat's own program, for .por)
// wrote from R's data sets; data/make.R makes them.
namespace {

using Tables::CellKind;
using Tables::FileKind;

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(PT_STATFILES_DATA) + "/" + name, std::ios::binary);
  // ASSERT_TRUE cannot be used in a function that returns a value, so a file that does not open is
  // recorded as a failure and the test goes on with an empty string.
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Tables::TableFile Read(const std::string& name, FileKind kind) { return Tables::ReadStatFile(Fixture(name), kind); }

std::vector<CellKind> KindsOf(const Tables::Column& column) {
  std::vector<CellKind> kinds;
  for (const Tables::Cell& cell : column.cells) kinds.push_back(cell.kind);
  return kinds;
}

// Adds cell.number whatever the cell's kind, so the result is the column's sum only where the
// cells are all numbers, which the caller expects beforehand.
double SumOf(const Tables::Column& column) {
  return std::accumulate(column.cells.begin(), column.cells.end(), 0.0,
                         [](double sum, const Tables::Cell& cell) { return sum + cell.number; });
}

// One fixture and what it must read as: column 0 holds the values, column 1 the groups as numeric
// codes.
struct DataSetCase {
  const char* file;
  FileKind kind;
  // Portable files' names are upper case.
  const char* valueName;
  const char* groupName;
  std::size_t records;
  // The first record's two cells: in chickwts, 179 beside code 2, which kFeeds names horsebean.
  double firstValue;
  double firstGroup;
  double sum;
  // The group labels, where the format keeps value labels.
  std::map<double, std::string> labels;
  // haven names a SAS data set DATASET unless told.
  const char* tableName;
};

// Codes count from 1 in the labels' alphabetical order, as R numbers factor levels by default.
const std::map<double, std::string> kFeeds = {{1, "casein"},   {2, "horsebean"}, {3, "linseed"},
                                              {4, "meatmeal"}, {5, "soybean"},   {6, "sunflower"}};
const std::map<double, std::string> kPlantGroups = {{1, "ctrl"}, {2, "trt1"}, {3, "trt2"}};

// The SAS rows expect the same group codes as the others but an empty label map, so those groups
// stay bare numbers.
const DataSetCase kDataSets[] = {
    {"chickwts.sav", FileKind::Sav, "weight", "feed", 71, 179, 2, 18553, kFeeds, ""},
    {"chickwts.zsav", FileKind::Zsav, "weight", "feed", 71, 179, 2, 18553, kFeeds, ""},
    {"chickwts.por", FileKind::Por, "WEIGHT", "FEED", 71, 179, 2, 18553, kFeeds, ""},
    {"chickwts.dta", FileKind::Dta, "weight", "feed", 71, 179, 2, 18553, kFeeds, ""},
    {"chickwts.sas7bdat", FileKind::Sas7bdat, "weight", "feed", 71, 179, 2, 18553, {}, "DATASET"},
    {"chickwts.xpt", FileKind::Xpt, "weight", "feed", 71, 179, 2, 18553, {}, "chickwts"},
    {"plantgrowth.sav", FileKind::Sav, "weight", "group", 30, 4.17, 1, 152.19, kPlantGroups, ""},
    {"plantgrowth.zsav", FileKind::Zsav, "weight", "group", 30, 4.17, 1, 152.19, kPlantGroups, ""},
    {"plantgrowth.por", FileKind::Por, "WEIGHT", "GROUP", 30, 4.17, 1, 152.19, kPlantGroups, ""},
    {"plantgrowth.dta", FileKind::Dta, "weight", "group", 30, 4.17, 1, 152.19, kPlantGroups, ""},
    {"plantgrowth.sas7bdat", FileKind::Sas7bdat, "weight", "group", 30, 4.17, 1, 152.19, {}, "DATASET"},
    {"plantgrowth.xpt", FileKind::Xpt, "weight", "group", 30, 4.17, 1, 152.19, {}, "plantgrowth"},
};

TEST(StatFiles, ReadEveryFormatToTheSameNumbers) {
  for (const DataSetCase& c : kDataSets) {
    SCOPED_TRACE(c.file);
    const Tables::TableFile table = Read(c.file, c.kind);
    EXPECT_EQ(table.kind, c.kind);
    EXPECT_EQ(table.sheet.name, c.tableName);
    EXPECT_EQ(table.sheetNames, std::vector<std::string>{c.tableName});
    EXPECT_TRUE(table.sheet.header);
    // The sizes are asserted, not just expected, because the lines below index into the columns
    // and cells.
    ASSERT_EQ(table.sheet.columns.size(), 2u);
    const Tables::Column& values = table.sheet.columns[0];
    const Tables::Column& groups = table.sheet.columns[1];
    EXPECT_EQ(values.name, c.valueName);
    EXPECT_EQ(groups.name, c.groupName);
    ASSERT_EQ(values.cells.size(), c.records);
    ASSERT_EQ(groups.cells.size(), c.records);
    ASSERT_EQ(table.sheet.rowNumbers.size(), c.records);
    EXPECT_EQ(table.sheet.rowNumbers.front(), 1);
    EXPECT_EQ(table.sheet.rowNumbers.back(), static_cast<std::int64_t>(c.records));
    EXPECT_EQ(KindsOf(values), std::vector<CellKind>(c.records, CellKind::Number));
    EXPECT_EQ(KindsOf(groups), std::vector<CellKind>(c.records, CellKind::Number));
    // Compared exactly: 4.17 must arrive as the very double that the literal gives, in each
    // format.
    EXPECT_EQ(values.cells[0].number, c.firstValue);
    // A numeric variable's cell carries no text, unlike a number found in a string variable, which
    // keeps its own.
    EXPECT_TRUE(values.cells[0].text.empty());
    EXPECT_EQ(groups.cells[0].number, c.firstGroup);
    // The tolerance is relative, about 0.00002 for a sum of 18553, since adding decimals such as
    // 4.17 rounds at each step.
    EXPECT_NEAR(SumOf(values), c.sum, 1e-9 * c.sum);
    EXPECT_EQ(groups.valueLabels, c.labels);
    EXPECT_TRUE(values.valueLabels.empty());
  }
}

// SPSS's missing values: 999 and 900..950 user-missing, then system-missing;
// a string column's cells classified as text.
TEST(StatFiles, SpssMissingValuesAreMissingCells) {
  const Tables::TableFile table = Read("missing.sav", FileKind::Sav);
  ASSERT_EQ(table.sheet.columns.size(), 2u);
  const Tables::Column& score = table.sheet.columns[0];
  const Tables::Column& note = table.sheet.columns[1];
  const CellKind M = CellKind::Missing, N = CellKind::Number, T = CellKind::Text;
  EXPECT_EQ(KindsOf(score), (std::vector<CellKind>{N, M, M, M, N, M, N}));
  EXPECT_EQ(score.cells[0].number, 1.5);
  // 951 lies just past the range 900..950 and must stay a number, which pins the range's upper
  // end.
  EXPECT_EQ(score.cells[6].number, 951);
  // The label of 999 stays with the column although 999 itself is a missing value.
  EXPECT_EQ(score.valueLabels, (std::map<double, std::string>{{999, "refused"}}));
  EXPECT_EQ(KindsOf(note), (std::vector<CellKind>{T, M, N, T, M, T, T}));
  EXPECT_EQ(note.cells[0].text, "a");
  // A string variable's cell that reads as a number gets that number and keeps its text as well.
  EXPECT_EQ(note.cells[2].number, 12);
  EXPECT_EQ(note.cells[2].text, "12");
}

// Stata's .a and SAS's .A beside the system-missing value.
TEST(StatFiles, TaggedMissingValuesAreMissingCells) {
  for (const auto& [file, kind] : {std::pair{"tagged.dta", FileKind::Dta}, std::pair{"tagged.xpt", FileKind::Xpt}}) {
    SCOPED_TRACE(file);
    const Tables::TableFile table = Read(file, kind);
    ASSERT_EQ(table.sheet.columns.size(), 1u);
    const CellKind M = CellKind::Missing, N = CellKind::Number;
    // The tagged and the system-missing value come out alike as Missing; the kinds do not tell
    // them apart.
    EXPECT_EQ(KindsOf(table.sheet.columns[0]), (std::vector<CellKind>{N, M, M, N}));
    EXPECT_EQ(table.sheet.columns[0].cells[3].number, 4);
  }
}

// A Japanese SPSS file in code page 932, with a Roman numeral that strict
// Shift-JIS lacks.
TEST(StatFiles, JapaneseTextInUtf8) {
  const Tables::TableFile table = Read("shift-jis.sav", FileKind::Sav);
  ASSERT_EQ(table.sheet.columns.size(), 2u);
  // Labels and cell texts are both checked, since each has to reach UTF-8.
  EXPECT_EQ(table.sheet.columns[0].valueLabels, (std::map<double, std::string>{{1, "男性"}, {2, "女性"}}));
  EXPECT_EQ(table.sheet.columns[1].cells[0].text, "日本語Ⅱ");
  EXPECT_EQ(table.sheet.columns[1].cells[0].kind, CellKind::Text);
}

// Expects an error with two values, the kind's name and some reason whose wording is left open. An
// exception of another type is not caught here, and GoogleTest then fails the test.
void ExpectUnreadable(const std::string& bytes, FileKind kind) {
  try {
    Tables::ReadStatFile(bytes, kind);
    ADD_FAILURE() << "read";
  } catch (const Tables::Error& e) {
    EXPECT_EQ(e.problem(), Tables::Problem::Unreadable) << e.what();
    // Stops before the indexing below if the error carries another number of values.
    ASSERT_EQ(e.values().size(), 2u);
    EXPECT_EQ(e.values()[0], Tables::FileKindName(kind));
    EXPECT_FALSE(e.values()[1].empty());
  }
}

// A file of three records that says it holds two billion is refused for its
// size before it is unpacked, not for its count after.
TEST(StatFiles, FileClaimingMoreCellsThanItsSizeHoldsIsUnreadable) {
  try {
    Tables::ReadStatFile(Fixture("claims-two-billion.sav"), FileKind::Sav);
    ADD_FAILURE() << "read";
  } catch (const Tables::Error& e) {
    EXPECT_EQ(e.problem(), Tables::Problem::Unreadable);
    // The exact reason is compared here, because an Unreadable error raised by some other check
    // would also pass ExpectUnreadable.
    EXPECT_EQ(e.values(),
              (std::vector<std::string>{"sav", "the file unpacks to more cells than a file of its size holds"}));
  }
}

TEST(StatFiles, CutOrForeignBytesAreUnreadable) {
  for (const DataSetCase& c : kDataSets) {
    SCOPED_TRACE(c.file);
    // A transport file of 800 bytes is cut to 401: 400 would be five whole records, while 401 is
    // no multiple of 80.
    const std::string bytes = Fixture(c.file);
    // Half and a byte: a cut on a transport file's 80-byte records leaves a shorter whole file.
    ExpectUnreadable(bytes.substr(0, bytes.size() / 2 + 1), c.kind);
    ExpectUnreadable("weight,feed\n179,horsebean\n", c.kind);
    // Empty input must end in the same error, with a reason, and not in an empty table.
    ExpectUnreadable("", c.kind);
  }
  // Each format's reader refuses the others' files.
  ExpectUnreadable(Fixture("chickwts.dta"), FileKind::Sav);
  ExpectUnreadable(Fixture("chickwts.sav"), FileKind::Dta);
  ExpectUnreadable(Fixture("chickwts.sav"), FileKind::Xpt);
  ExpectUnreadable(Fixture("chickwts.xpt"), FileKind::Sas7bdat);
  ExpectUnreadable(Fixture("chickwts.sav"), FileKind::Por);
}

}  // namespace
