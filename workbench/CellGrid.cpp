#include "CellGrid.h"

#include <algorithm>

#include "Cp932.h"

namespace UPairlo {

CellGrid::CellGrid(std::int32_t colCount, std::int32_t rowCount)
    : colCount_(std::max(colCount, 1)), rowCount_(std::max(rowCount, 1)) {
  if (colCount_ <= fixedCols_) fixedCols_ = colCount_ - 1;
  if (rowCount_ <= fixedRows_) fixedRows_ = rowCount_ - 1;
  KeepCurrentInside();
}

void CellGrid::SetColCount(std::int32_t count) {
  colCount_ = std::max(count, 1);
  if (colCount_ <= fixedCols_) fixedCols_ = colCount_ - 1;
  KeepCurrentInside();
}

void CellGrid::SetRowCount(std::int32_t count) {
  rowCount_ = std::max(count, 1);
  if (rowCount_ <= fixedRows_) fixedRows_ = rowCount_ - 1;
  KeepCurrentInside();
}

const std::string& CellGrid::Cell(std::int32_t col, std::int32_t row) const {
  static const std::string kEmpty;
  const auto found = cells_.find({col, row});
  return found == cells_.end() ? kEmpty : found->second;
}

void CellGrid::SetCell(std::int32_t col, std::int32_t row, std::string text) {
  if (text.empty()) {
    cells_.erase({col, row});
  } else {
    cells_[{col, row}] = std::move(text);
  }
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
  for (std::int32_t j = 1; j <= rows - 1; ++j) grid.SetCell(cols - 1, j, " ");
  if (c >= 1 && c < cols - 2) {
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
    for (std::int32_t k = c; k <= cols - 2; ++k) {
      for (std::int32_t j = 1; j <= rows - 1; ++j) grid.SetCell(k, j, grid.Cell(k + 1, j));
    }
  }
  if (c >= 1 && cols > 2) grid.SetColCount(cols - 1);
  NumberGroupTitles(grid);
}

void InsertObservationRow(CellGrid& grid) {
  const std::int32_t r = grid.Row();
  const std::int32_t cols = grid.ColCount();
  grid.SetRowCount(grid.RowCount() + 1);
  const std::int32_t rows = grid.RowCount();
  grid.SetCell(0, rows - 1, ObservationTitle(rows - 2));
  for (std::int32_t i = 1; i <= cols - 1; ++i) grid.SetCell(i, rows - 1, " ");
  if (r >= 1 && r < rows - 2) {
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
  if (r >= 2 && rows > 3) grid.SetRowCount(rows - 1);
  NumberObservationTitles(grid);
}

}  // namespace UPairlo
