#include "GridClipboard.h"

#include <algorithm>

#include "Errors.h"
#include "SeekQ.h"

namespace UPairlo {
namespace {

// A cell is one line of the files: no tab or line break inside it, and no
// byte 26, which would end a saved file there when it is read again.
std::string OneLine(std::string cell) {
  std::replace_if(
      cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n' || c == '\x1A'; }, ' ');
  return cell;
}

std::string TabCell(const std::string& cell) {
  if (cell.find_first_of("\t\r\n\"") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (char c : cell) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// A block in the shape TabText gives: an empty corner, then the group
// titles "条件 1", "条件 2", ... along the rest of its first row.
bool StartsWithTitles(const CellBlock& block) {
  if (block.size() < 2 || block[0].size() < 2 || !block[0][0].empty()) return false;
  for (std::size_t col = 1; col < block[0].size(); ++col) {
    if (block[0][col] != GroupTitle(static_cast<std::int32_t>(col))) return false;
  }
  return true;
}

}  // namespace

CellBlock ParseTabText(std::string_view text) {
  // Shift-JIS trail bytes are 0x40 and above, so tabs, quotes and line ends
  // are always characters of their own.
  CellBlock block;
  std::vector<std::string> row;
  std::string cell;
  bool cellStart = true;
  const auto endCell = [&] {
    row.push_back(OneLine(std::move(cell)));
    cell.clear();
    cellStart = true;
  };
  const auto endRow = [&] {
    endCell();
    block.push_back(std::move(row));
    row.clear();
  };
  for (std::size_t at = 0; at < text.size();) {
    if (cellStart && text[at] == '"') {
      // A quoted cell runs to the quote that is not doubled; what follows it
      // up to the next tab or line end belongs to the cell too.
      cellStart = false;
      for (++at; at < text.size(); ++at) {
        if (text[at] != '"') {
          cell += text[at];
        } else if (at + 1 < text.size() && text[at + 1] == '"') {
          cell += '"';
          ++at;
        } else {
          ++at;
          break;
        }
      }
      continue;
    }
    cellStart = false;
    const char c = text[at++];
    if (c == '\t') {
      endCell();
    } else if (c == '\n') {
      endRow();
    } else if (c == '\r' && at < text.size() && text[at] == '\n') {
      ++at;
      endRow();
    } else {
      cell += c;
    }
  }
  if (!cellStart || !row.empty()) endRow();
  return block;
}

std::string TabText(const CellGrid& grid) {
  std::string text;
  for (std::int32_t row = 0; row < grid.RowCount(); ++row) {
    for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
      if (col > 0) text += '\t';
      text += TabCell(grid.Cell(col, row));
    }
    text += "\r\n";
  }
  return text;
}

void PasteBlock(CellGrid& grid, const CellBlock& block, bool rowsGrow) {
  CellBlock cells = block;
  std::int32_t col = grid.Col();
  std::int32_t row = grid.Row();
  if (StartsWithTitles(cells)) {
    cells.erase(cells.begin());
    for (auto& cellsOfRow : cells) {
      if (!cellsOfRow.empty()) cellsOfRow.erase(cellsOfRow.begin());
    }
    col = grid.FixedCols();
    row = grid.FixedRows();
  }
  std::size_t width = 0;
  for (const auto& cellsOfRow : cells) width = std::max(width, cellsOfRow.size());
  if (cells.empty() || width == 0) return;

  const auto height = static_cast<std::int32_t>(cells.size());
  const std::int32_t lastRow = row + height - 1;
  const std::int32_t lastCol = col + static_cast<std::int32_t>(width) - 1;
  if (lastRow >= grid.RowCount() && !rowsGrow) {
    throw Runtime::Error(Runtime::MessageCode::PastedRowsDoNotFit,
                         {std::to_string(grid.RowCount() - grid.FixedRows())});
  }
  // The grid widens for groups, and no analysis takes more than MaxGroups:
  // a block that would widen it further is a mistake (a whole sheet, a row
  // pasted as a column) and would cost a column for every row it spans.
  if (lastCol >= grid.ColCount() && lastCol > USeekQNEq::MaxGroups) {
    throw Runtime::Error(Runtime::MessageCode::PastedColumnsTooMany, {std::to_string(USeekQNEq::MaxGroups)});
  }
  // New columns and rows start blank, as the insert buttons make them.
  const std::int32_t oldCols = grid.ColCount();
  const std::int32_t oldRows = grid.RowCount();
  if (lastCol >= oldCols) {
    grid.SetColCount(lastCol + 1);
    NumberGroupTitles(grid);
  }
  if (lastRow >= oldRows) {
    grid.SetRowCount(lastRow + 1);
    NumberObservationTitles(grid);
  }
  for (std::int32_t c = 1; c < grid.ColCount(); ++c) {
    for (std::int32_t r = 1; r < grid.RowCount(); ++r) {
      if (c >= oldCols || r >= oldRows) grid.SetCell(c, r, " ");
    }
  }
  for (std::int32_t r = 0; r < height; ++r) {
    for (std::size_t c = 0; c < cells[r].size(); ++c) {
      grid.SetCell(col + static_cast<std::int32_t>(c), row + r, cells[r][c]);
    }
  }
}

}  // namespace UPairlo
