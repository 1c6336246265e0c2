#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CellGrid.h"

// The grids and the clipboard of spreadsheets: rows of tab-separated cells,
// a cell in double quotes when it holds a tab, a line break or a quote.
// Texts are code page 932 here, as in the grid.
namespace UPairlo {

using CellBlock = std::vector<std::vector<std::string>>;

// The rows and cells of clipboard text. Rows end at CR LF or LF; the line
// end after the last row makes no row of its own. Tabs and line breaks
// inside a quoted cell become blanks, since a cell is one line of a file;
// so does a byte 26, which ends a file.
CellBlock ParseTabText(std::string_view text);

// The whole grid, titles included, as a spreadsheet takes it.
std::string TabText(const CellGrid& grid);

// Writes the block from the current cell right and down. Where it reaches
// past the grid, the grid grows as the insert buttons grow it: blank cells,
// group titles "条件 n" and, when `rowsGrow`, observation titles. A grid whose
// rows cannot grow (the summary grid) refuses a block too tall for it, and
// is left unchanged; so is a grid that would grow past MaxGroups group
// columns. A block that starts with the group titles, as TabText
// writes them, goes back to its own places from the first group and its
// titles are not pasted. Fixed cells are never written.
void PasteBlock(CellGrid& grid, const CellBlock& block, bool rowsGrow);

}  // namespace UPairlo
