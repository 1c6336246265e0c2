// The cells of a workbook's sheet made into named columns of equal length,
// within bounds that no file can push memory beyond.
#include "SheetGrid.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace Tables {
namespace {

// A string's characters beyond this live on the heap, the rest in the cell.
constexpr std::size_t kShortText = 15;

std::string FormattedNumber(double value) {
  char digits[32];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

std::string HeaderName(const Cell& cell, std::size_t column) {
  if (!cell.text.empty()) return cell.text;
  if (cell.kind == CellKind::Number) return FormattedNumber(cell.number);
  return std::to_string(column + 1);
}

// A sheet's number from 1, as typed: digits alone, few enough for any count
// of sheets.
std::optional<std::size_t> SheetNumber(const std::string& sheet) {
  if (sheet.empty() || sheet.size() > 9) return std::nullopt;
  if (!std::all_of(sheet.begin(), sheet.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  const std::size_t number = std::stoul(sheet);
  if (number == 0) return std::nullopt;
  return number;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  return joined;
}

}  // namespace

void SheetGrid::Fail(const std::string& reason) const { throw Error(Problem::Unreadable, {kind_, reason}); }

void SheetGrid::Place(std::uint64_t row, std::uint64_t column, Cell cell) {
  if (row >= kMaxRows) Fail("a cell below row 1048576");
  if (column >= kMaxColumns) Fail("a cell right of column 16384");
  if (!HasContent(cell)) return;
  if (column >= columns_.size()) columns_.resize(column + 1);
  std::vector<Cell>& cells = columns_[column];
  if (cell.text.size() > kShortText) {
    textBytes_ += cell.text.size();
    if (textBytes_ > kMaxTextBytes) Fail("more than 256 MiB of text");
  }
  if (row >= cells.size()) {
    cells_ += row + 1 - cells.size();
    if (cells_ > kMaxCells) Fail("more than 16777216 cells");
    // Cells mostly come row after row: each one a column's next.
    cells.resize(row);
    cells.push_back(std::move(cell));
  } else {
    cells[row] = std::move(cell);
  }
}

void SheetGrid::ExpectMore(std::uint64_t more) const {
  if (more > kMaxCells - cells_) Fail("more than 16777216 cells");
}

Sheet SheetGrid::Build(std::string name) {
  std::size_t height = 0;
  for (const std::vector<Cell>& cells : columns_) height = std::max(height, cells.size());
  if (height == 0) throw Error(Problem::Empty, {});
  if (static_cast<std::uint64_t>(height) * columns_.size() > kMaxCells) Fail("more than 16777216 cells");

  Sheet sheet;
  sheet.name = std::move(name);
  sheet.header = true;
  sheet.columns.reserve(columns_.size());
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    std::vector<Cell>& cells = columns_[c];
    cells.reserve(height);
    cells.resize(height);
    Column column;
    column.name = HeaderName(cells.front(), c);
    cells.erase(cells.begin());
    column.cells = std::move(cells);
    sheet.columns.push_back(std::move(column));
  }
  sheet.rowNumbers.reserve(height - 1);
  for (std::size_t row = 1; row < height; ++row) sheet.rowNumbers.push_back(static_cast<std::int64_t>(row) + 1);
  columns_.clear();
  cells_ = 0;
  textBytes_ = 0;
  return sheet;
}

void AppendCellText(std::string& text, std::string_view more, const char* kind) {
  if (text.size() + more.size() > SheetGrid::kMaxCellText) {
    throw Error(Problem::Unreadable, {kind, "a cell's text beyond 1 MiB"});
  }
  text.append(more);
}

std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  if (text.size() <= kShown) return "\"" + std::string(text) + "\"";
  // Cut before a character, never within one.
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + std::string(text.substr(0, cut)) + "...\"";
}

Cell NumberCell(std::string digits) {
  Cell cell = ClassifyText(std::move(digits));
  if (cell.kind == CellKind::Number) cell.text.clear();
  return cell;
}

std::size_t ChooseSheet(const std::vector<std::string>& names, const std::string& sheet, const char* kind) {
  if (names.empty()) throw Error(Problem::Unreadable, {kind, "a workbook without sheets"});
  if (sheet.empty()) return 0;
  const auto named = std::find(names.begin(), names.end(), sheet);
  if (named != names.end()) return static_cast<std::size_t>(named - names.begin());
  const std::optional<std::size_t> number = SheetNumber(sheet);
  if (number && *number <= names.size()) return *number - 1;
  throw Error(Problem::NoSuchSheet, {sheet, Joined(names)});
}

bool MayBeChosen(std::size_t index, const std::string& name, const std::string& sheet) {
  if (sheet.empty()) return index == 0;
  const std::optional<std::size_t> number = SheetNumber(sheet);
  return name == sheet || (number && *number - 1 == index);
}

}  // namespace Tables
