/*
 * Plays one clipboard paste from a string of input bytes and compares the grid with what it should
 * hold. Byte 0 picks the kind of grid, bytes 1 and 2 the current cell, and the rest is the
 * clipboard text. A paste that is refused must leave the grid as it was; one that succeeds is
 * checked against a separately worked out placement, then by copying the whole grid and pasting it
 * back. The result is empty when all holds, otherwise a text naming the first difference.
 */
#include "ClipboardCheck.h"

#include <algorithm>
#include <cstdint>

#include "CellGrid.h"
#include "Cp932.h"
#include "Errors.h"
#include "FuzzCheck.h"
#include "GridClipboard.h"
#include "SeekQ.h"

namespace UPairlo {
namespace {

using Fuzzing::Shown;

std::string Place(std::int32_t col, std::int32_t row) {
  return "(" + std::to_string(col) + ", " + std::to_string(row) + ")";
}

// The grids as the window starts them, with some data in them.
CellGrid StartingGrid(bool summary) {
  // Both counts include the titles: three groups, with three rows below the titles for a summary
  // and five for raw data.
  CellGrid grid(4, summary ? 4 : 6);
  NumberGroupTitles(grid);
  if (summary) {
    grid.SetCell(0, 1, Runtime::Utf8ToCp932("ラベル"));
    grid.SetCell(0, 2, Runtime::Utf8ToCp932("平均値"));
    grid.SetCell(0, 3, Runtime::Utf8ToCp932("データ数"));
  } else {
    grid.SetCell(0, 1, Runtime::Utf8ToCp932("ラベル"));
    NumberObservationTitles(grid);
  }
  for (std::int32_t col = 1; col < grid.ColCount(); ++col) {
    // Each cell's text names its own place, such as "old(2, 3)", so a cell that was moved or
    // overwritten shows in the comparison.
    for (std::int32_t row = 1; row < grid.RowCount(); ++row) grid.SetCell(col, row, "old" + Place(col, row));
  }
  return grid;
}

// The first cell, within the larger of the two grids' counts, where they differ.
std::optional<std::string> CellDifference(const CellGrid& have, const CellGrid& want) {
  // Equal counts are settled first, so that the loops below read only cells both grids have. The
  // current cell is not compared.
  if (have.ColCount() != want.ColCount() || have.RowCount() != want.RowCount() ||
      have.FixedCols() != want.FixedCols() || have.FixedRows() != want.FixedRows()) {
    return "counts " + Place(have.ColCount(), have.RowCount()) + " instead of " +
           Place(want.ColCount(), want.RowCount());
  }
  for (std::int32_t row = 0; row < want.RowCount(); ++row) {
    for (std::int32_t col = 0; col < want.ColCount(); ++col) {
      if (have.Cell(col, row) != want.Cell(col, row)) {
        return "cell " + Place(col, row) + " " + Shown(have.Cell(col, row)) + " instead of " +
               Shown(want.Cell(col, row));
      }
    }
  }
  return std::nullopt;
}

// A block whose first cell holds text is pasted from the current cell: each
// of its cells there, the grid grown to just hold it, new cells blank and
// titled, and the old cells outside the block as they were.
std::optional<std::string> PlacementDifference(const CellGrid& before, const CellGrid& after, const CellBlock& block) {
  const std::int32_t col = before.Col();
  const std::int32_t row = before.Row();
  std::size_t width = 0;
  // Rows of a block may differ in length; the longest one decides how far the grid widens.
  for (const auto& cells : block) width = std::max(width, cells.size());
  // With 4 columns, current column 3 and a block 2 wide, this is max(4, 3 + 2) = 5. A small block
  // never shrinks the grid.
  const std::int32_t cols = std::max(before.ColCount(), col + static_cast<std::int32_t>(width));
  const std::int32_t rows = std::max(before.RowCount(), row + static_cast<std::int32_t>(block.size()));
  if (after.ColCount() != cols || after.RowCount() != rows) {
    return "grown to " + Place(after.ColCount(), after.RowCount()) + " instead of " + Place(cols, rows);
  }
  for (std::int32_t r = 0; r < rows; ++r) {
    for (std::int32_t c = 0; c < cols; ++c) {
      // Left of or above the block these differences are negative and wrap to huge values, so the
      // test below checks r and c before it uses them.
      const auto blockRow = static_cast<std::size_t>(r - row);
      const auto blockCol = static_cast<std::size_t>(c - col);
      std::string want;
      // The order of the cases matters: block, then old text, then titles, then blank. A place
      // beyond the end of a short block row keeps its old text, or counts as new if the grid grew
      // there.
      if (r >= row && c >= col && blockRow < block.size() && blockCol < block[blockRow].size()) {
        want = block[blockRow][blockCol];
      } else if (c < before.ColCount() && r < before.RowCount()) {
        want = before.Cell(c, r);
      } else if (r == 0) {
        want = GroupTitle(c);
      } else if (c == 0) {
        // Observations start in row 2, below the label, so row 6 is titled as observation 5.
        want = ObservationTitle(r - 1);
      } else {
        want = " ";
      }
      if (after.Cell(c, r) != want) {
        return "pasted cell " + Place(c, r) + " " + Shown(after.Cell(c, r)) + " instead of " + Shown(want);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckClipboardPaste(const std::string& input) {
  if (input.size() < 3) return std::nullopt;
  const bool summary = (input[0] & 1) != 0;
  const bool rowsGrow = !summary;
  CellGrid grid = StartingGrid(summary);
  // The remainder keeps the current cell off the titles and inside the grid: with 4 columns, byte
  // 5 gives 1 + 5 % 3 = 3. The cast keeps bytes above 127 from turning negative.
  grid.SetCurrent(1 + static_cast<unsigned char>(input[1]) % (grid.ColCount() - 1),
                  1 + static_cast<unsigned char>(input[2]) % (grid.RowCount() - 1));
  // Copied after SetCurrent, because PlacementDifference takes the block's corner from this copy's
  // current cell.
  const CellGrid before = grid;

  const CellBlock block = ParseTabText(std::string_view(input).substr(3));
  for (const auto& cells : block) {
    for (const std::string& cell : cells) {
      if (cell.find_first_of("\t\r\n\x1A") != std::string::npos) return "cell " + Shown(cell) + " of the block";
    }
  }

  try {
    PasteBlock(grid, block, rowsGrow);
  } catch (const Runtime::Error& e) {
    if (auto difference = CellDifference(grid, before))
      return "refused (" + std::string(e.what()) + "), " + *difference;
    return std::nullopt;
  }
  // Placement is predicted only for a block whose first cell holds text; other blocks skip this
  // but still face the checks below.
  if (!block.empty() && !block[0].empty() && !block[0][0].empty()) {
    if (auto difference = PlacementDifference(before, grid, block)) return difference;
  }
  // A paste may not widen the grid past the engine's group limit, though a grid already wider may
  // stay so.
  if (grid.ColCount() - 1 > std::max(before.ColCount() - 1, USeekQNEq::MaxGroups)) {
    return "widened to " + std::to_string(grid.ColCount() - 1) + " groups";
  }

  // The whole grid copied, then pasted into a blank grid of its size, comes
  // back to its own places.
  CellGrid again(grid.ColCount(), grid.RowCount());
  // Only the titles are filled in; the data must come from the pasted text.
  for (std::int32_t col = 0; col < grid.ColCount(); ++col) again.SetCell(col, 0, grid.Cell(col, 0));
  for (std::int32_t row = 0; row < grid.RowCount(); ++row) again.SetCell(0, row, grid.Cell(0, row));
  // With the current cell in the last corner, a paste that wrongly started there would outgrow the
  // grid and be reported.
  again.SetCurrent(grid.ColCount() - 1, grid.RowCount() - 1);
  PasteBlock(again, ParseTabText(TabText(grid)), rowsGrow);
  if (auto difference = CellDifference(again, grid)) return "copied and pasted back: " + *difference;
  return std::nullopt;
}

}  // namespace UPairlo
