#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Table.h"

// The cells of one sheet as a workbook gives them, by row and column, made
// into the columns of a Sheet: the first row names them, the rows below are
// the records. Shared by the three workbook readers, as is the choice of the
// sheet asked for.
namespace Tables {

class SheetGrid {
 public:
  // Excel's own bounds, and a bound on the cells held (16 columns of a
  // million rows) so that no file can ask for memory without end.
  static constexpr std::uint64_t kMaxRows = 1048576;
  static constexpr std::uint64_t kMaxColumns = 16384;
  static constexpr std::uint64_t kMaxCells = 1ULL << 24;
  // Text beyond what the cells hold themselves, and any one cell's text:
  // far beyond Excel's 32767 characters a cell.
  static constexpr std::uint64_t kMaxTextBytes = 1ULL << 28;
  static constexpr std::size_t kMaxCellText = 1U << 20;

  explicit SheetGrid(const char* kind) : kind_(kind) {}

  // Places a cell at a row and column counted from 0. A cell with nothing
  // in it is not kept: empty cells that a workbook lists for their format
  // make no rows or columns.
  void Place(std::uint64_t row, std::uint64_t column, Cell cell);

  // Fails now if `more` cells beyond those held would pass the bound, as
  // they would one by one: a repeat need not be made to be refused.
  void ExpectMore(std::uint64_t more) const;

  // The sheet: the first row's cells name the columns; Problem::Empty when
  // no cell had anything in it.
  Sheet Build(std::string name);

  // Problem::Unreadable with this reason, in the words of the grid's kind.
  [[noreturn]] void Fail(const std::string& reason) const;

 private:
  const char* kind_;
  std::vector<std::vector<Cell>> columns_;
  std::uint64_t cells_ = 0;
  std::uint64_t textBytes_ = 0;
};

// Whether a cell holds anything: a value, or text such as "NA" or "#N/A".
inline bool HasContent(const Cell& cell) { return cell.kind != CellKind::Missing || !cell.text.empty(); }

// Which sheet `sheet` asks for among `names`: the first when empty, the one
// of that name, else the k-th for a number k from 1. Problem::NoSuchSheet
// when none, Problem::Unreadable (for `kind`) when there are no sheets.
std::size_t ChooseSheet(const std::vector<std::string>& names, const std::string& sheet, const char* kind);

// Whether the sheet at `index` named `name` may be the one asked for, before
// all names are known: ChooseSheet decides among those that may.
bool MayBeChosen(std::size_t index, const std::string& name, const std::string& sheet);

// Adds to a cell's text as the XML arrives; Problem::Unreadable (for
// `kind`) beyond SheetGrid::kMaxCellText.
void AppendCellText(std::string& text, std::string_view more, const char* kind);

// A value from the file for a reason: quoted, and cut short when long.
std::string Quoted(std::string_view text);

// A cell of a number that a workbook holds as a number, its digits in the
// XML: no text kept, as for a binary number. Digits that make no number are
// classified as text is.
Cell NumberCell(std::string digits);

}  // namespace Tables
