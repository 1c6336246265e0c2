#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The grid of texts behind the workbench's two grids. Texts are code page 932
// byte strings, addressed column first, and kept by (column, row) whatever the
// counts are: lowering a count hides cells without clearing them, raising it
// shows them again.
namespace UPairlo {

class CellGrid {
 public:
  CellGrid(std::int32_t colCount, std::int32_t rowCount);

  std::int32_t ColCount() const { return colCount_; }
  std::int32_t RowCount() const { return rowCount_; }
  std::int32_t FixedCols() const { return fixedCols_; }
  std::int32_t FixedRows() const { return fixedRows_; }

  // A count below 1 becomes 1. A count not above the fixed count lowers the
  // fixed count to count - 1; it is never raised again.
  void SetColCount(std::int32_t count);
  void SetRowCount(std::int32_t count);

  // The text of a cell; empty when never written.
  const std::string& Cell(std::int32_t col, std::int32_t row) const;
  // Stores a text, inside the counts or outside them.
  void SetCell(std::int32_t col, std::int32_t row, std::string text);
  // Stores texts[i] in Cells[i, row] for every i, as SetCell would one by
  // one; cells of the row beyond the texts keep theirs.
  void SetRowCells(std::int32_t row, std::vector<std::string> texts);

  // The current cell: always inside the grid and, where the grid has a
  // non-fixed area, inside it.
  std::int32_t Col() const { return col_; }
  std::int32_t Row() const { return row_; }
  void SetCurrent(std::int32_t col, std::int32_t row);

 private:
  void KeepCurrentInside();
  std::string* Kept(std::int32_t col, std::int32_t row);
  bool IsNear(std::int32_t col, std::int32_t row) const;
  std::vector<std::string>& GrowRowTo(std::int32_t row, std::size_t size);

  std::int32_t colCount_;
  std::int32_t rowCount_;
  std::int32_t fixedCols_ = 1;
  std::int32_t fixedRows_ = 1;
  std::int32_t col_ = 1;
  std::int32_t row_ = 1;
  // Cells near those written before are kept row by row, as the grids fill
  // (a file's rows, a grid operation's columns): rows_[row][col]. Any other
  // cell, far away or at a negative index, is kept by (column, row) in far_.
  // A cell is in one of the two only, and far_ holds no empty text.
  std::vector<std::vector<std::string>> rows_;
  std::map<std::pair<std::int32_t, std::int32_t>, std::string> far_;
};

// The grid operations of the workbench's buttons and file readers. Each uses
// the grid's current cell; none can fail.

// Adds a blank column (cells " ") right after the current cell's column.
void InsertGroupColumn(CellGrid& grid);
// Removes the current cell's column unless it is the only group column.
void DeleteGroupColumn(CellGrid& grid);
// Adds a blank row (cells " ") right after the current cell's row.
void InsertObservationRow(CellGrid& grid);
// Removes the current cell's row unless it is the label row or the only
// observation row.
void DeleteObservationRow(CellGrid& grid);
// Row 0 gets "条件 1", "条件 2", ... over columns 1 to ColCount - 1.
void NumberGroupTitles(CellGrid& grid);
// Column 0 gets " 1番目", " 2番目", ... over rows 2 to RowCount - 1.
void NumberObservationTitles(CellGrid& grid);

// The titles, as code page 932 bytes.
std::string GroupTitle(std::int32_t group);
std::string ObservationTitle(std::int32_t observation);

}  // namespace UPairlo
