/*
 * Turns arbitrary bytes into a pass or a described failure: the first byte picks a file kind, the
 * rest goes to ReadStatFile, and a table that comes back is checked from its kind down to its
 * cells. No value means a pass, a string names the broken rule. A Tables::Error is a pass too,
 * while an exception of another type escapes to the caller.
 */
#include "StatFileCheck.h"

#include <cmath>
#include <string_view>

#include "StatFiles.h"

namespace Fuzzing {
namespace {

std::optional<std::string> SheetDifference(const Tables::Sheet& sheet) {
  const std::size_t rows = sheet.rowNumbers.size();
  for (std::size_t r = 0; r < rows; ++r) {
    // Numbers run from 1 without gaps, so index 0 must hold 1.
    if (sheet.rowNumbers[r] != static_cast<std::int64_t>(r + 1)) return "record " + std::to_string(r) + " numbered";
  }
  for (const Tables::Column& column : sheet.columns) {
    if (column.cells.size() != rows) {
      return "column of " + std::to_string(column.cells.size()) + " cells, " + std::to_string(rows) + " records";
    }
    for (const Tables::Cell& cell : column.cells) {
      if (cell.kind == Tables::CellKind::Number && !std::isfinite(cell.number)) return std::string("number not finite");
    }
  }
  return std::nullopt;
}

}  // namespace

Tables::FileKind StatFileKindOf(unsigned char byte) {
  static const Tables::FileKind kKinds[] = {Tables::FileKind::Sav, Tables::FileKind::Zsav,     Tables::FileKind::Por,
                                            Tables::FileKind::Dta, Tables::FileKind::Sas7bdat, Tables::FileKind::Xpt};
  // The remainder keeps the index in range: byte 7 gives 1, Zsav.
  return kKinds[byte % std::size(kKinds)];
}

std::optional<std::string> CheckStatFile(const std::string& bytes) {
  // substr(1) throws std::out_of_range on an empty string.
  if (bytes.empty()) return std::nullopt;
  const Tables::FileKind kind = StatFileKindOf(static_cast<unsigned char>(bytes[0]));
  Tables::TableFile table;
  try {
    table = Tables::ReadStatFile(std::string_view(bytes).substr(1), kind);
  } catch (const Tables::Error&) {
    return std::nullopt;
  }
  if (table.kind != kind) return std::string("kind changed");
  if (table.sheet.columns.empty()) return std::string("no columns");
  if (table.sheetNames != std::vector<std::string>{table.sheet.name}) return std::string("sheet names");
  return SheetDifference(table.sheet);
}

}  // namespace Fuzzing
