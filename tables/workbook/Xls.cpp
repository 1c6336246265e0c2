// Reads Excel 97-2003's .xls (BIFF in a compound file) with FreeXL, which
// gives each cell as an integer, a double, a UTF-8 text or a date's text.
#include <freexl.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SheetGrid.h"
#include "Workbooks.h"

namespace Tables {
namespace {

constexpr const char* kKind = "xls";

[[noreturn]] void Fail(const std::string& reason) { throw Error(Problem::Unreadable, {kKind, reason}); }

std::string ReasonOf(int status) {
  switch (status) {
    case FREEXL_FILE_NOT_FOUND: return "no such file";
    case FREEXL_INSUFFICIENT_MEMORY: return "not enough memory";
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE: return "not an Excel 97-2003 workbook";
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return "no workbook in the file";
    case FREEXL_CRAFTED_FILE: return "a damaged or crafted file";
    case FREEXL_UNSUPPORTED_CHARSET: return "an unsupported character set";
    default: return "a damaged file (FreeXL error " + std::to_string(status) + ")";
  }
}

void Check(int status) {
  if (status != FREEXL_OK) Fail(ReasonOf(status));
}

// FreeXL's handle, closed however the reading ends, failed opens included.
class Handle {
 public:
  explicit Handle(const std::string& path) { status_ = freexl_open(path.c_str(), &handle_); }
  ~Handle() {
    if (handle_ != nullptr) freexl_close(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  int Status() const { return status_; }
  const void* Get() const { return handle_; }

 private:
  const void* handle_ = nullptr;
  int status_ = FREEXL_OK;
};

unsigned InfoOf(const Handle& handle, unsigned short what) {
  unsigned value = 0;
  Check(freexl_get_info(handle.Get(), what, &value));
  return value;
}

std::vector<std::string> SheetNames(const Handle& handle) {
  std::vector<std::string> names;
  const unsigned count = InfoOf(handle, FREEXL_BIFF_SHEET_COUNT);
  for (unsigned index = 0; index < count; ++index) {
    const char* name = nullptr;
    Check(freexl_get_worksheet_name(handle.Get(), static_cast<unsigned short>(index), &name));
    names.emplace_back(name == nullptr ? "" : name);
  }
  return names;
}

Cell CellOf(const FreeXL_CellValue& value) {
  Cell cell;
  switch (value.type) {
    case FREEXL_CELL_INT:
      cell.kind = CellKind::Number;
      cell.number = value.value.int_value;
      break;
    case FREEXL_CELL_DOUBLE:
      if (std::isfinite(value.value.double_value)) {
        cell.kind = CellKind::Number;
        cell.number = value.value.double_value;
      }
      break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
      if (value.value.text_value != nullptr) cell = ClassifyText(value.value.text_value);
      break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      if (value.value.text_value != nullptr) {
        cell.kind = CellKind::Text;
        cell.text = value.value.text_value;
      }
      break;
    default: break;
  }
  return cell;
}

}  // namespace

TableFile ReadXls(const std::string& path, const std::string& sheet) {
  const Handle handle(path);
  Check(handle.Status());
  if (InfoOf(handle, FREEXL_BIFF_PASSWORD) == FREEXL_BIFF_OBFUSCATED) Fail("a workbook protected by a password");

  TableFile file;
  file.kind = FileKind::Xls;
  file.sheetNames = SheetNames(handle);
  const std::size_t chosen = ChooseSheet(file.sheetNames, sheet, kKind);
  Check(freexl_select_active_worksheet(handle.Get(), static_cast<unsigned short>(chosen)));

  unsigned rows = 0;
  unsigned short columns = 0;
  Check(freexl_worksheet_dimensions(handle.Get(), &rows, &columns));
  SheetGrid grid(kKind);
  if (rows > SheetGrid::kMaxRows) Fail("more than 1048576 rows");
  if (static_cast<std::uint64_t>(rows) * columns > SheetGrid::kMaxCells) Fail("more than 16777216 cells");
  for (unsigned row = 0; row < rows; ++row) {
    for (unsigned short column = 0; column < columns; ++column) {
      FreeXL_CellValue value{};
      Check(freexl_get_cell_value(handle.Get(), row, column, &value));
      grid.Place(row, column, CellOf(value));
    }
  }
  file.sheet = grid.Build(file.sheetNames[chosen]);
  return file;
}

}  // namespace Tables
