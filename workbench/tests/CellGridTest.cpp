/*
 * Checks the text grid and the functions that insert, delete and title its group columns and
 * observation rows. The grid keeps texts by column and row apart from its counts, so shrinking
 * hides a text without erasing it; the insert and delete tests therefore also look for old texts
 * coming back into view. Small helper grids and tables of cases cover the edits at the first,
 * middle and last position. A long random run at the end compares the storage with a plain map.
 */
#include "CellGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Cp932.h"
#include "TestTexts.h"

namespace {

using namespace UPairlo;

// The texts of rows 0 .. RowCount-1 of one column, for compact expectations.
std::vector<std::string> Column(const CellGrid& grid, int col) {
  std::vector<std::string> texts;
  for (int row = 0; row < grid.RowCount(); ++row) texts.push_back(grid.Cell(col, row));
  return texts;
}

// The texts of one row across all columns, the title column 0 included.
std::vector<std::string> Row(const CellGrid& grid, int row) {
  std::vector<std::string> texts;
  for (int col = 0; col < grid.ColCount(); ++col) texts.push_back(grid.Cell(col, row));
  return texts;
}

// A summary-like grid with group labels in row 1 and one value in row 2.
CellGrid LabelledGrid(const std::vector<std::string>& labels) {
  // One extra column for the row titles, and three rows: titles, labels and values. The value is
  // the label with a 1 added, so "B" has "B1" below it and a column that moved only in part would
  // show.
  CellGrid grid(static_cast<int>(labels.size()) + 1, 3);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    grid.SetCell(static_cast<int>(i) + 1, 1, labels[i]);
    grid.SetCell(static_cast<int>(i) + 1, 2, labels[i] + "1");
  }
  NumberGroupTitles(grid);
  return grid;
}

TEST(CellGrid, CountsAreAtLeastOneAndFixedCountsDrop) {
  CellGrid grid(3, 4);
  EXPECT_EQ(grid.FixedCols(), 1);
  EXPECT_EQ(grid.FixedRows(), 1);
  // A count below one is raised to one. The fixed columns must leave room for a column that is not
  // fixed, so with one column left their number falls to 0.
  grid.SetColCount(0);
  EXPECT_EQ(grid.ColCount(), 1);
  EXPECT_EQ(grid.FixedCols(), 0);
  grid.SetColCount(5);
  EXPECT_EQ(grid.FixedCols(), 0);  // never raised again
  grid.SetRowCount(-7);
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.FixedRows(), 0);
}

TEST(CellGrid, TextsOutliveTheCounts) {
  CellGrid grid(3, 3);
  grid.SetCell(2, 2, "x");
  // Writing outside the counts is allowed and does not enlarge the grid; the text can be read back
  // at the same place.
  grid.SetCell(7, 9, "outside");
  grid.SetColCount(2);
  EXPECT_EQ(grid.Cell(2, 2), "x");
  grid.SetColCount(3);
  EXPECT_EQ(grid.Cell(2, 2), "x");
  EXPECT_EQ(grid.Cell(7, 9), "outside");
  EXPECT_EQ(grid.Cell(4, 4), "");
}

TEST(CellGrid, CurrentCellStaysInTheNonFixedArea) {
  CellGrid grid(4, 4);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.Row(), 1);
  grid.SetCurrent(0, 0);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.Row(), 1);
  grid.SetCurrent(3, 3);
  // With two columns the last index is 1, so the current column is pulled back from 3.
  grid.SetColCount(2);
  EXPECT_EQ(grid.Col(), 1);
  // At one column the fixed count drops to 0, which makes column 0 the one place the current cell
  // can be.
  grid.SetColCount(1);
  EXPECT_EQ(grid.Col(), 0);
}

// One insert or delete on a grid of four groups. colCountAfter includes the title column, so it
// starts from 5 and becomes 6 or 4.
struct ColumnCase {
  const char* name;
  int current;                           // the current cell's column
  bool insert;                           // insert or delete
  std::vector<std::string> labelsAfter;  // row 1 over the group columns
  int colCountAfter;
};

class GroupColumns : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(GroupColumns, ShiftBlankAndRenumber) {
  const ColumnCase& c = GetParam();
  CellGrid grid = LabelledGrid({"A", "B", "C", "D"});
  grid.SetCurrent(c.current, 1);
  c.insert ? InsertGroupColumn(grid) : DeleteGroupColumn(grid);
  EXPECT_EQ(grid.ColCount(), c.colCountAfter);
  std::vector<std::string> labels = Row(grid, 1);
  // Drops the title column so that the expected labels list groups alone.
  labels.erase(labels.begin());
  EXPECT_EQ(labels, c.labelsAfter);
  // Titles belong to positions and not to the data: after a shift they must still count from 1
  // without a gap.
  for (int i = 1; i < grid.ColCount(); ++i) EXPECT_EQ(grid.Cell(i, 0), GroupTitle(i));
}

// An insert puts the new column after the current one, so current = 2 leaves the blank in column
// 3. A delete removes the current column itself.
const ColumnCase kColumnCases[] = {
    {"InsertAfterFirst", 1, true, {"A", " ", "B", "C", "D"}, 6},
    {"InsertAfterMiddle", 2, true, {"A", "B", " ", "C", "D"}, 6},
    {"InsertAfterLast", 4, true, {"A", "B", "C", "D", " "}, 6},
    {"DeleteFirst", 1, false, {"B", "C", "D"}, 4},
    {"DeleteMiddle", 2, false, {"A", "C", "D"}, 4},
    {"DeleteLast", 4, false, {"A", "B", "C"}, 4},
};

INSTANTIATE_TEST_SUITE_P(Cases, GroupColumns, ::testing::ValuesIn(kColumnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GroupColumns, InsertedColumnIsBlankInEveryRowBelowTheTitles) {
  CellGrid grid = LabelledGrid({"A", "B"});
  grid.SetCurrent(1, 2);
  InsertGroupColumn(grid);
  // A blank cell here is a single space, not an empty string.
  EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{GroupTitle(2), " ", " "}));
  EXPECT_EQ(Column(grid, 3), (std::vector<std::string>{GroupTitle(3), "B", "B1"}));
  // The current cell stays on the column it was on and does not move to the new one.
  EXPECT_EQ(grid.Col(), 1);
}

TEST(GroupColumns, DeletingStopsAtOneGroupColumn) {
  CellGrid grid = LabelledGrid({"A", "B", "C"});
  grid.SetCurrent(1, 1);
  // The first two calls remove A and B. The other three change nothing, since the title column and
  // one group are the least that remains.
  for (int i = 0; i < 5; ++i) DeleteGroupColumn(grid);
  EXPECT_EQ(grid.ColCount(), 2);
  EXPECT_EQ(grid.Cell(1, 1), "C");
  EXPECT_EQ(grid.Cell(1, 0), GroupTitle(1));
}

TEST(GroupColumns, DeleteThenInsertAtTheEndShowsABlankColumn) {
  CellGrid grid = LabelledGrid({"A", "B", "C"});
  grid.SetCurrent(3, 1);
  DeleteGroupColumn(grid);
  grid.SetCurrent(2, 1);
  // The deleted "C" might still be stored in column 3 beyond the reduced count, so the insert has
  // to write blanks there and not just raise the count.
  InsertGroupColumn(grid);
  EXPECT_EQ(Column(grid, 3), (std::vector<std::string>{GroupTitle(3), " ", " "}));
}

TEST(GroupColumns, WithoutAFixedColumnInsertAppendsAndDeleteDoesNothing) {
  // With a single column nothing is fixed and the current cell is in column 0, so the new column
  // becomes column 1.
  CellGrid grid(1, 3);
  grid.SetCell(0, 1, "only");
  InsertGroupColumn(grid);
  EXPECT_EQ(grid.ColCount(), 2);
  EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"only", " "}));
  grid.SetCurrent(0, 1);
  CellGrid single(1, 3);
  single.SetCell(0, 1, "x");
  DeleteGroupColumn(single);
  EXPECT_EQ(single.ColCount(), 1);
  EXPECT_EQ(single.Cell(0, 1), "x");
}

// A raw-data grid: two groups, observations 1..n in column 1 and 10.. in 2.
CellGrid RawGrid(int observations) {
  // Rows 0 and 1 hold titles and labels, so observation n is in row n + 1: row 2 has "1" in the
  // first group and "10" in the second.
  CellGrid grid(3, 2 + observations);
  grid.SetCell(0, 1, Sjis("ラベル"));
  for (int k = 2; k < grid.RowCount(); ++k) {
    grid.SetCell(1, k, std::to_string(k - 1));
    grid.SetCell(2, k, std::to_string(k + 8));
  }
  NumberGroupTitles(grid);
  NumberObservationTitles(grid);
  return grid;
}

// One insert or delete on a grid of three observations, which has 3 + 2 = 5 rows before the edit.
struct RowCase {
  const char* name;
  int current;
  bool insert;
  std::vector<std::string> firstGroupAfter;  // column 1 from row 2 down
  int rowCountAfter;
};

class ObservationRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(ObservationRows, ShiftBlankAndTitle) {
  const RowCase& c = GetParam();
  CellGrid grid = RawGrid(3);
  grid.SetCurrent(1, c.current);
  c.insert ? InsertObservationRow(grid) : DeleteObservationRow(grid);
  EXPECT_EQ(grid.RowCount(), c.rowCountAfter);
  std::vector<std::string> values = Column(grid, 1);
  // Removes the title and label rows, leaving the observations.
  values.erase(values.begin(), values.begin() + 2);
  EXPECT_EQ(values, c.firstGroupAfter);
  for (int k = 2; k < grid.RowCount(); ++k) EXPECT_EQ(grid.Cell(0, k), ObservationTitle(k - 1));
}

// The label row is a valid place to insert from, and is the way to get a new first observation. It
// is no observation itself, so a delete there leaves all 5 rows.
const RowCase kRowCases[] = {
    {"InsertOnLabelRow", 1, true, {" ", "1", "2", "3"}, 6},
    {"InsertAfterFirst", 2, true, {"1", " ", "2", "3"}, 6},
    {"InsertAfterMiddle", 3, true, {"1", "2", " ", "3"}, 6},
    {"InsertAfterLast", 4, true, {"1", "2", "3", " "}, 6},
    {"DeleteFirst", 2, false, {"2", "3"}, 4},
    {"DeleteMiddle", 3, false, {"1", "3"}, 4},
    {"DeleteLast", 4, false, {"1", "2"}, 4},
    {"DeleteOnLabelRowDoesNothing", 1, false, {"1", "2", "3"}, 5},
};

INSTANTIATE_TEST_SUITE_P(Cases, ObservationRows, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ObservationRows, InsertTitlesOnlyTheNewLastRow) {
  CellGrid grid = RawGrid(2);
  grid.SetCell(0, 2, "custom");
  grid.SetCurrent(1, 1);
  InsertObservationRow(grid);
  // An insert moves the data but not the titles in column 0: "custom" stays in row 2 although the
  // values have shifted down. Just the added last row gets a title.
  EXPECT_EQ(grid.Cell(0, 2), "custom");
  EXPECT_EQ(grid.Cell(0, 4), Sjis(" 3番目"));
  EXPECT_EQ(grid.Cell(0, 1), Sjis("ラベル"));
}

TEST(ObservationRows, TheOnlyObservationRowStaysButTitlesAreRewritten) {
  CellGrid grid = RawGrid(1);
  grid.SetCell(0, 2, "custom");
  grid.SetCurrent(1, 2);
  DeleteObservationRow(grid);
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Cell(1, 2), "1");
  // Unlike an insert, a delete writes the observation titles anew, even when the row itself is
  // kept.
  EXPECT_EQ(grid.Cell(0, 2), Sjis(" 1番目"));
}

TEST(Titles, AreShiftJisBytes) {
  // Expected as raw bytes, so the check does not depend on the text conversion that the other
  // tests use.
  EXPECT_EQ(GroupTitle(12), "\x8f\xf0\x8c\x8f 12");
  EXPECT_EQ(ObservationTitle(1), " 1\x94\xd4\x96\xda");
}

}  // namespace

// The texts are kept by (column, row) whatever the order and place of the
// writes: row by row near the cells written before, one by one far from them
// or at negative indices. Random writes from a fixed seed, each read back and
// all compared at the end with a plain map of the texts.
TEST(CellGrid, KeepsEveryTextWrittenAnywhere) {
  std::mt19937 random(1931);
  // Indices at both ends of the 32-bit range would expose index arithmetic that overflows.
  const std::int32_t kFar[] = {-1, -7, 40, 1000, INT32_MAX, INT32_MIN};
  std::uniform_int_distribution<int> pick(0, 9);
  std::uniform_int_distribution<std::int32_t> near(0, 30);
  std::uniform_int_distribution<std::size_t> farIndex(0, std::size(kFar) - 1);
  // About one index in ten is a far one; the rest fall within 0 to 30, so many writes hit cells
  // already filled.
  auto index = [&] { return pick(random) == 0 ? kFar[farIndex(random)] : near(random); };
  auto text = [&] { return pick(random) < 3 ? std::string() : std::to_string(random() % 100); };

  CellGrid grid(3, 3);
  std::map<std::pair<std::int32_t, std::int32_t>, std::string> expected;
  auto expect = [&](std::int32_t col, std::int32_t row, const std::string& t) {
    // Writing an empty text must look the same as never having written the cell, so the map
    // forgets it.
    if (t.empty()) {
      expected.erase({col, row});
    } else {
      expected[{col, row}] = t;
    }
  };
  for (int step = 0; step < 20000; ++step) {
    const std::int32_t col = index();
    const std::int32_t row = index();
    if (pick(random) == 0) {
      // A row write has 0 to 60 texts and starts at column 0. Cells beyond its end are not touched
      // in the map, so the grid must leave them as they were.
      std::vector<std::string> texts(static_cast<std::size_t>(near(random) + near(random)));
      for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = text();
        expect(static_cast<std::int32_t>(i), row, texts[i]);
      }
      grid.SetRowCells(row, texts);
    } else {
      const std::string t = text();
      grid.SetCell(col, row, t);
      expect(col, row, t);
    }
    // After a row write this cell may lie outside the row's span; it must then still hold its
    // earlier text.
    const auto found = expected.find({col, row});
    ASSERT_EQ(grid.Cell(col, row), found == expected.end() ? "" : found->second) << "step " << step;
  }
  for (const auto& [place, t] : expected) EXPECT_EQ(grid.Cell(place.first, place.second), t);
  // Covers the near block and a margin around it, so cells that should be empty are checked too,
  // which the loop over the map cannot do.
  for (std::int32_t col = -2; col < 40; ++col) {
    for (std::int32_t row = -2; row < 40; ++row) {
      const auto found = expected.find({col, row});
      EXPECT_EQ(grid.Cell(col, row), found == expected.end() ? "" : found->second) << col << "," << row;
    }
  }
}
