// The workbook readers' check: reads the bytes as the first byte says and
// holds what comes back to the shape every reader's result must have.
#include "WorkbookCheck.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "StoredZip.h"
#include "Workbooks.h"

namespace Fuzzing {
namespace {

using Tables::CellKind;
using Tables::FileKind;
using Tables::Problem;

// The order is part of the input's format: PartsOf gives the first piece the first name, and so
// on.
const char* const kXlsxParts[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml",
                                  "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"};
const char* const kOdsParts[] = {"content.xml"};
// Four entries, so that the two bits masked with 3 are always a valid index.
const char* const kSheets[] = {"", "1", "2", "chickwts"};

// For "a\0b" the first two names get "a" and "b", and the later names get no entry at all. A
// leading zero byte gives an empty first part, and whatever follows the last name's piece is
// dropped.
template <std::size_t N>
ZipEntries PartsOf(std::string_view rest, const char* const (&names)[N]) {
  ZipEntries entries;
  for (std::size_t k = 0; k < N && !rest.empty(); ++k) {
    const std::size_t end = std::min(rest.find('\0'), rest.size());
    entries.emplace_back(names[k], std::string(rest.substr(0, end)));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return entries;
}

// Returns the first rule broken, or nullopt when all hold.
std::optional<std::string> CheckFile(const Tables::TableFile& file, FileKind kind, const std::string& sheet) {
  if (file.kind != kind) return "the file's kind is not the reader's";
  const auto& names = file.sheetNames;
  if (std::find(names.begin(), names.end(), file.sheet.name) == names.end()) return "a sheet of no listed name";
  if (sheet.empty() && file.sheet.name != names.front()) return "not the first sheet for none asked";
  // A request such as "2" may be a number rather than a name, so the name is compared only when a
  // listed sheet bears it exactly.
  const bool named = !sheet.empty() && std::find(names.begin(), names.end(), sheet) != names.end();
  if (named && file.sheet.name != sheet) return "not the sheet of the name asked";
  if (file.sheet.columns.empty()) return "a sheet without columns";
  const std::vector<std::int64_t>& rows = file.sheet.rowNumbers;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The header is row 1, so three data rows must be numbered 2, 3, 4.
    if (rows[r] != static_cast<std::int64_t>(r) + 2) return "row numbers not counted on from the header";
  }
  for (const Tables::Column& column : file.sheet.columns) {
    if (column.name.empty()) return "a column without a name";
    if (column.cells.size() != rows.size()) return "column " + Shown(column.name) + " not as long as the rows";
    for (const Tables::Cell& cell : column.cells) {
      // Missing cells are not checked: they may carry text, such as #N/A, or none.
      if (cell.kind == CellKind::Number && !std::isfinite(cell.number)) return "a number that is not finite";
      if (cell.kind == CellKind::Text && cell.text.empty()) return "a text cell without text";
    }
  }
  return std::nullopt;
}

// Holds a refusal to the values its problem promises. For NoSuchSheet the second value, the list
// of sheets, is counted but not compared.
std::optional<std::string> CheckError(const Tables::Error& error, const char* kind, const std::string& sheet) {
  const std::vector<std::string>& values = error.values();
  if (error.problem() == Problem::Unreadable) {
    if (values.size() != 2 || values[0] != kind || values[1].empty()) return "Unreadable without kind and reason";
    return std::nullopt;
  }
  if (error.problem() == Problem::NoSuchSheet) {
    if (sheet.empty()) return "no such sheet when none was asked for";
    if (values.size() != 2 || values[0] != sheet) return "NoSuchSheet without the sheet asked for";
    return std::nullopt;
  }
  if (error.problem() == Problem::Empty) {
    if (!values.empty()) return "Empty with values";
    return std::nullopt;
  }
  return "a problem that no workbook reader raises";
}

}  // namespace

std::optional<std::string> CheckWorkbookReaders(const std::string& bytes) {
  // Without a first byte there is no choice of reader, hence nothing to check.
  if (bytes.empty()) return std::nullopt;
  // Byte 7, binary 0111, means ods, parts to be zipped, and sheet "1"; the upper four bits are
  // ignored.
  const auto choice = static_cast<unsigned char>(bytes[0]);
  const bool ods = (choice & 1) != 0;
  const bool parts = (choice & 2) != 0;
  const std::string sheet = kSheets[(choice >> 2) & 3];
  const std::string_view rest = std::string_view(bytes).substr(1);
  const std::string zip =
      !parts ? std::string(rest) : StoredZip(ods ? PartsOf(rest, kOdsParts) : PartsOf(rest, kXlsxParts));
  // Only Tables::Error is caught. Any other exception leaves this function, which is how the
  // caller learns of it.
  try {
    const Tables::TableFile file = ods ? Tables::ReadOds(zip, sheet) : Tables::ReadXlsx(zip, sheet);
    return CheckFile(file, ods ? FileKind::Ods : FileKind::Xlsx, sheet);
  } catch (const Tables::Error& error) {
    return CheckError(error, ods ? "ods" : "xlsx", sheet);
  }
}

}  // namespace Fuzzing
