/*
 * Stores the grid's texts in two places: rows_ for cells near those already kept, and the map
 * far_, keyed by column and row, for distant ones. Reads try rows_ first, then far_, and otherwise
 * give an empty text. The counts are independent of this storage: lowering one moves the current
 * cell inside but erases no text, so cells reappear with their old texts when the count grows
 * again. The functions after the class insert and delete at the current cell by copying texts, and
 * number the titles by position.
 */
#include "CellGrid.h"

#include <algorithm>

#include "Cp932.h"

namespace UPairlo {

CellGrid::CellGrid(std::int32_t colCount, std::int32_t rowCount)
    : colCount_(std::max(colCount, 1)), rowCount_(std::max(rowCount, 1)) {
  // At least one column stays outside the fixed ones, which also gives the clamp in
  // KeepCurrentInside a valid range. With a count of 1, fixedCols_ becomes 0.
  if (colCount_ <= fixedCols_) fixedCols_ = colCount_ - 1;
  if (rowCount_ <= fixedRows_) fixedRows_ = rowCount_ - 1;
  KeepCurrentInside();
}

void CellGrid::SetColCount(std::int32_t count) {
  colCount_ = std::max(count, 1);
  // A lowered fixedCols_ is not raised again when the count later grows.
  if (colCount_ <= fixedCols_) fixedCols_ = colCount_ - 1;
  KeepCurrentInside();
}

void CellGrid::SetRowCount(std::int32_t count) {
  rowCount_ = std::max(count, 1);
  if (rowCount_ <= fixedRows_) fixedRows_ = rowCount_ - 1;
  KeepCurrentInside();
}

namespace {

// How far beyond the cells kept row by row a written cell may lie and still
// join them. A write of one cell then adds at most this many rows and cells,
// so what is kept grows with the texts written, never with an index alone: a
// cell written at column 2 000 000 000 is one entry of far_.
constexpr std::int32_t kNearReach = 16;

}  // namespace

std::string* CellGrid::Kept(std::int32_t col, std::int32_t row) {
  if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= rows_.size()) return nullptr;
  std::vector<std::string>& cells = rows_[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(col) < cells.size() ? &cells[static_cast<std::size_t>(col)] : nullptr;
}

// The reference points into the storage or to the shared empty text, so it must not be held across
// a write to the grid.
const std::string& CellGrid::Cell(std::int32_t col, std::int32_t row) const {
  static const std::string kEmpty;
  if (const std::string* kept = const_cast<CellGrid*>(this)->Kept(col, row)) return *kept;
  if (far_.empty()) return kEmpty;
  const auto found = far_.find({col, row});
  return found == far_.end() ? kEmpty : found->second;
}

// A row of 5 cells takes columns up to 21, while column 22 goes to far_. A row not kept yet counts
// as having no cells.
bool CellGrid::IsNear(std::int32_t col, std::int32_t row) const {
  if (row < 0 || col < 0) return false;
  const auto r = static_cast<std::size_t>(row);
  if (r > rows_.size() + kNearReach) return false;
  const std::size_t size = r < rows_.size() ? rows_[r].size() : 0;
  return static_cast<std::size_t>(col) <= size + kNearReach;
}

// Makes rows_[row] at least `size` cells long, taking over the texts that
// far_ held for the cells it now covers.
std::vector<std::string>& CellGrid::GrowRowTo(std::int32_t row, std::size_t size) {
  const auto r = static_cast<std::size_t>(row);
  if (r >= rows_.size()) rows_.resize(r + 1);
  std::vector<std::string>& cells = rows_[r];
  const std::size_t old = cells.size();
  if (size <= old) return cells;
  // A row grown one cell at a time (a column added to every row) keeps its
  // spare room small: an eighth, not the doubling of a plain resize.
  if (size > cells.capacity()) cells.reserve(std::max(size, cells.capacity() + cells.capacity() / 8));
  cells.resize(size);
  // Cells below `old` were kept already, so only the newly covered columns can have an entry in
  // far_.
  for (std::size_t c = old; c < size && !far_.empty(); ++c) {
    const auto found = far_.find({static_cast<std::int32_t>(c), row});
    if (found == far_.end()) continue;
    cells[c] = std::move(found->second);
    far_.erase(found);
  }
  return cells;
}

void CellGrid::SetCell(std::int32_t col, std::int32_t row, std::string text) {
  if (std::string* kept = Kept(col, row)) {
    *kept = std::move(text);
  } else if (text.empty()) {
    // An absent cell already reads as empty, so an empty text needs no entry, only the removal of
    // an earlier one.
    far_.erase({col, row});
  } else if (IsNear(col, row)) {
    GrowRowTo(row, static_cast<std::size_t>(col) + 1)[static_cast<std::size_t>(col)] = std::move(text);
  } else {
    far_[{col, row}] = std::move(text);
  }
}

// Writes from column 0 and leaves the cells beyond the given texts as they are: 3 texts put into a
// row of 5 cells keep columns 3 and 4.
void CellGrid::SetRowCells(std::int32_t row, std::vector<std::string> texts) {
  if (!IsNear(0, row)) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      SetCell(static_cast<std::int32_t>(i), row, std::move(texts[i]));
    }
    return;
  }
  // Size 0 makes the row exist without adding cells to it.
  std::vector<std::string>& cells = GrowRowTo(row, 0);
  if (texts.size() < cells.size()) {
    std::move(texts.begin(), texts.end(), cells.begin());
    return;
  }
  // The new texts replace what far_ held for these columns, so each cell stays in one store only.
  for (std::size_t c = cells.size(); c < texts.size() && !far_.empty(); ++c) {
    far_.erase({static_cast<std::int32_t>(c), row});
  }
  // The row keeps little more room than its texts take, whatever room they
  // came with.
  if (texts.capacity() > texts.size() + texts.size() / 8) texts.shrink_to_fit();
  cells = std::move(texts);
}

void CellGrid::SetCurrent(std::int32_t col, std::int32_t row) {
  col_ = col;
  row_ = row;
  KeepCurrentInside();
}

void CellGrid::KeepCurrentInside() {
  col_ = std::clamp(col_, fixedCols_, colCount_ - 1);
  row_ = std::clamp(row_, fixedRows_, rowCount_ - 1);
}

std::string GroupTitle(std::int32_t group) {
  static const std::string kCondition = Runtime::Utf8ToCp932("条件 ");
  return kCondition + std::to_string(group);
}

std::string ObservationTitle(std::int32_t observation) {
  static const std::string kNth = Runtime::Utf8ToCp932("番目");
  return " " + std::to_string(observation) + kNth;
}

void NumberGroupTitles(CellGrid& grid) {
  for (std::int32_t i = 1; i <= grid.ColCount() - 1; ++i) grid.SetCell(i, 0, GroupTitle(i));
}

// Rows 0 and 1 are no observations, so row 2 is titled as observation 1.
void NumberObservationTitles(CellGrid& grid) {
  for (std::int32_t k = 2; k <= grid.RowCount() - 1; ++k) {
    grid.SetCell(0, k, ObservationTitle(k - 1));
  }
}

void InsertGroupColumn(CellGrid& grid) {
  const std::int32_t c = grid.Col();
  const std::int32_t rows = grid.RowCount();
  grid.SetColCount(grid.ColCount() + 1);
  const std::int32_t cols = grid.ColCount();
  NumberGroupTitles(grid);
  // This also overwrites texts that an earlier, wider grid left in the column.
  for (std::int32_t j = 1; j <= rows - 1; ++j) grid.SetCell(cols - 1, j, " ");
  if (c >= 1 && c < cols - 2) {
    // Runs from right to left so that each column is copied before it is overwritten. With 4
    // columns grown to 5 and the current one at 1, column 4 takes 3, column 3 takes 2, and column
    // 2 becomes the blank one. At the last group the appended column is already in place.
    for (std::int32_t k = cols - 1; k >= c + 2; --k) {
      for (std::int32_t j = 1; j <= rows - 1; ++j) grid.SetCell(k, j, grid.Cell(k - 1, j));
    }
    for (std::int32_t j = 1; j <= rows - 1; ++j) grid.SetCell(c + 1, j, " ");
  }
}

void DeleteGroupColumn(CellGrid& grid) {
  const std::int32_t c = grid.Col();
  const std::int32_t cols = grid.ColCount();
  const std::int32_t rows = grid.RowCount();
  if (c >= 1 && c < cols - 1) {
    // Runs from left to right, each column taking its right neighbour; the last one is then cut
    // off by the count.
    for (std::int32_t k = c; k <= cols - 2; ++k) {
      for (std::int32_t j = 1; j <= rows - 1; ++j) grid.SetCell(k, j, grid.Cell(k + 1, j));
    }
  }
  // The only group column is neither removed nor emptied.
  if (c >= 1 && cols > 2) grid.SetColCount(cols - 1);
  NumberGroupTitles(grid);
}

void InsertObservationRow(CellGrid& grid) {
  const std::int32_t r = grid.Row();
  const std::int32_t cols = grid.ColCount();
  grid.SetRowCount(grid.RowCount() + 1);
  const std::int32_t rows = grid.RowCount();
  // Titles follow the position, so only the added last row needs one; the shift below leaves
  // column 0 alone.
  grid.SetCell(0, rows - 1, ObservationTitle(rows - 2));
  for (std::int32_t i = 1; i <= cols - 1; ++i) grid.SetCell(i, rows - 1, " ");
  if (r >= 1 && r < rows - 2) {
    // Goes from the bottom up, for the same reason as the columns. With the current row at 1, the
    // blank row becomes row 2, the first observation.
    for (std::int32_t k = rows - 1; k >= r + 2; --k) {
      for (std::int32_t i = 1; i <= cols - 1; ++i) grid.SetCell(i, k, grid.Cell(i, k - 1));
    }
    for (std::int32_t i = 1; i <= cols - 1; ++i) grid.SetCell(i, r + 1, " ");
  }
}

void DeleteObservationRow(CellGrid& grid) {
  const std::int32_t r = grid.Row();
  const std::int32_t cols = grid.ColCount();
  const std::int32_t rows = grid.RowCount();
  if (r >= 2 && r < rows - 1) {
    for (std::int32_t k = r; k <= rows - 2; ++k) {
      for (std::int32_t i = 1; i <= cols - 1; ++i) grid.SetCell(i, k, grid.Cell(i, k + 1));
    }
  }
  // Row 1 cannot be deleted, and 3 rows are the least that remain: with 5 rows and the current one
  // at 3, row 3 takes row 4 and the count becomes 4.
  if (r >= 2 && rows > 3) grid.SetRowCount(rows - 1);
  NumberObservationTitles(grid);
}

}  // namespace UPairlo
