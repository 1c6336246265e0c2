#include "Xlsx.h"

#include <locale.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "Errors.h"
#include "Formats.h"
#include "Messages.h"
#include "TextFile.h"

namespace Formats {
namespace {

// A column is as wide as its longest text, in characters, but a long label
// does not push the next column out of sight.
constexpr std::size_t kWidestColumn = 50;

// The shortest decimal that reads back as the same double, as the CSV
// writes it.
std::string Shortest(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// A cell of a sheet: empty, a number, a boolean or a text; with the text
// it is read as, which sets its column's width.
struct SheetCell {
  enum class Type { Empty, Number, Boolean, Text } type = Type::Empty;
  double number = 0;
  std::string text;
};

SheetCell TextCell(const std::string& text) {
  return text.empty() ? SheetCell{} : SheetCell{SheetCell::Type::Text, 0, text};
}

// A cell of the groups' or the pairs' table: a finite number is a number
// cell, an infinite one the text Inf or -Inf (a spreadsheet holds no
// infinity), a decision a boolean.
SheetCell CellOf(const Schema::Column& column, const Schema::Value& value) {
  switch (column.kind) {
    case Schema::Kind::Decision: return {SheetCell::Type::Boolean, value.flag ? 1.0 : 0.0, FileText(column, value)};
    case Schema::Kind::Text:
    case Schema::Kind::Pair:
    case Schema::Kind::Letters:
    case Schema::Kind::Reason: return TextCell(FileText(column, value));
    case Schema::Kind::Count:
    case Schema::Kind::Number:
    case Schema::Kind::PValue:
    case Schema::Kind::IntervalEnd:
      if (Schema::Blank(value)) return {};
      if (std::isinf(*value.number)) return TextCell(FileText(column, value));
      return {SheetCell::Type::Number, *value.number, FileText(column, value)};
  }
  return {};
}

// "The XLSX workbook cannot be written: <the library's reason>"
[[noreturn]] void FailWorkbook(const std::string& reason) {
  throw Runtime::Error(Runtime::MessageCode::XlsxNotWritten, {reason});
}

// A failed write: the operating system's error, as every save reports it,
// where there is one.
[[noreturn]] void FailWriting(const std::string& reason) {
  if (errno != 0) throw Runtime::IoError(Runtime::IoCodeForErrno(errno, Runtime::FileAccess::Write));
  FailWorkbook(reason);
}

void Check(lxw_error error) {
  if (error != LXW_NO_ERROR) FailWorkbook(lxw_strerror(error));
}

// libxlsxwriter formats with the C library, under the program's numeric
// locale; a decimal comma would spoil the file's numbers.
class CNumericLocale {
 public:
  CNumericLocale() : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))), previous_(uselocale(c_)) {}
  ~CNumericLocale() {
    uselocale(previous_);
    freelocale(c_);
  }
  CNumericLocale(const CNumericLocale&) = delete;
  CNumericLocale& operator=(const CNumericLocale&) = delete;

 private:
  locale_t c_;
  locale_t previous_;
};

// A folder of its own for the drafts of a workbook, removed with them.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code missing;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(missing);
    if (missing) throw Runtime::IoError(Runtime::IoCodeForErrno(missing.value(), Runtime::FileAccess::Write));
    std::string pattern = (temporary / "pairwisetukey-xlsx.XXXXXX").string();
    errno = 0;
    if (::mkdtemp(pattern.data()) == nullptr) FailWriting(std::strerror(errno));
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The numbers of a sheet's number cells, in the order the sheet's XML
// holds them: row by row, left to right.
using SheetNumbers = std::vector<double>;

// Writes one sheet, cell by cell as its rows come: the first row bold and
// frozen, each column as wide as its longest text.
class SheetWriter {
 public:
  SheetWriter(lxw_workbook* workbook, const char* name, const std::vector<std::string>& header, lxw_format* bold)
      : sheet_(workbook_add_worksheet(workbook, name)) {
    if (sheet_ == nullptr) FailWorkbook(name);
    for (std::size_t c = 0; c < header.size(); ++c) {
      Widen(c, header[c]);
      Check(worksheet_write_string(sheet_, 0, static_cast<lxw_col_t>(c), header[c].c_str(), bold));
    }
  }

  void Row(const std::vector<SheetCell>& cells) {
    ++row_;
    for (std::size_t c = 0; c < cells.size(); ++c) Write(c, cells[c]);
  }

  // The sheet finished: its columns' widths set and its numbers in order.
  SheetNumbers Finish() {
    for (std::size_t c = 0; c < widths_.size(); ++c) {
      const auto col = static_cast<lxw_col_t>(c);
      Check(worksheet_set_column(sheet_, col, col, static_cast<double>(std::min(widths_[c], kWidestColumn) + 1),
                                 nullptr));
    }
    worksheet_freeze_panes(sheet_, 1, 0);
    return std::move(numbers_);
  }

 private:
  void Widen(std::size_t column, const std::string& text) {
    if (column >= widths_.size()) widths_.resize(column + 1, 0);
    widths_[column] = std::max(widths_[column], DisplayWidth(text));
  }

  void Write(std::size_t column, const SheetCell& cell) {
    const auto col = static_cast<lxw_col_t>(column);
    switch (cell.type) {
      case SheetCell::Type::Empty: Widen(column, ""); return;
      case SheetCell::Type::Number:
        Widen(column, cell.text);
        Check(worksheet_write_number(sheet_, row_, col, cell.number, nullptr));
        numbers_.push_back(cell.number);
        return;
      case SheetCell::Type::Boolean:
        Widen(column, cell.text);
        Check(worksheet_write_boolean(sheet_, row_, col, cell.number != 0, nullptr));
        return;
      case SheetCell::Type::Text:
        Widen(column, cell.text);
        Check(worksheet_write_string(sheet_, row_, col, cell.text.c_str(), nullptr));
        return;
    }
  }

  lxw_worksheet* sheet_;
  lxw_row_t row_ = 0;
  std::vector<std::size_t> widths_;
  SheetNumbers numbers_;
};

// The groups' or the pairs' table, with the CSV's columns.
SheetNumbers WriteTable(lxw_workbook* workbook, const char* name, const Statistics::Analysis& analysis, Table table,
                        lxw_format* bold) {
  const bool pairs = table == Table::Pairs;
  const Schema::Output csv = Schema::Output::Csv;
  const std::vector<const Schema::Column*> columns =
      pairs ? Schema::PairColumnsOf(analysis, csv) : Schema::GroupColumns(analysis, csv);
  std::vector<std::string> header;
  for (const Schema::Column* column : columns) header.push_back(KeyOf(*column, analysis));
  SheetWriter sheet(workbook, name, header, bold);
  const std::size_t rows = pairs ? Schema::PairRows(analysis) : Schema::GroupRows(analysis);
  std::vector<SheetCell> cells(columns.size());
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t c = 0; c < columns.size(); ++c) cells[c] = CellOf(*columns[c], columns[c]->value(analysis, row));
    sheet.Row(cells);
  }
  return sheet.Finish();
}

// The one-way analysis: each line with the columns of its sheet.
SheetNumbers WriteOneWay(lxw_workbook* workbook, const Statistics::Analysis& analysis, lxw_format* bold) {
  const std::vector<const Schema::Column*> columns = Schema::OneWayColumns(analysis, Schema::Output::Csv);
  std::vector<std::string> header;
  for (const Schema::Column* column : columns) header.push_back(column->key);
  SheetWriter sheet(workbook, "anova", header, bold);
  std::vector<SheetCell> cells(columns.size());
  for (std::size_t term = 0; term < Schema::OneWayTerms().size(); ++term) {
    for (std::size_t c = 0; c < columns.size(); ++c) cells[c] = CellOf(*columns[c], columns[c]->value(analysis, term));
    sheet.Row(cells);
  }
  return sheet.Finish();
}

// libxlsxwriter writes a number with 16 significant digits, which does not
// always give back the double; a p-value may need 17. Its number cells,
// <c r="B2"><v>...</v></c> without a type, get the shortest digits that
// do, in the order they were written. The XML goes through in pieces, cut
// after a cell's end, so that a sheet of half a million pairs is never
// whole in memory.
class ExactNumbers {
 public:
  explicit ExactNumbers(const SheetNumbers& numbers) : numbers_(numbers) {}

  std::string Through(std::string_view piece) {
    pending_ += piece;
    const std::size_t end = pending_.rfind("</c>");
    if (end == std::string::npos) return {};
    std::string done = Patched(std::string_view(pending_).substr(0, end + 4));
    pending_.erase(0, end + 4);
    return done;
  }

  std::string Rest() {
    if (next_ != numbers_.size()) throw std::logic_error("a sheet holds other number cells than were written");
    return std::move(pending_);
  }

 private:
  std::string Patched(std::string_view xml) {
    std::string out;
    out.reserve(xml.size() + xml.size() / 8);
    std::size_t at = 0;
    for (std::size_t cell; (cell = xml.find("<c r=\"", at)) != std::string_view::npos;) {
      const std::size_t tagEnd = xml.find('>', cell);
      const std::string_view tag = xml.substr(cell, tagEnd - cell);
      const bool typed = tag.find(" t=\"") != std::string_view::npos || tag.back() == '/';
      const std::size_t value = tagEnd + 1;
      if (typed || xml.compare(value, 3, "<v>") != 0) {
        out.append(xml, at, value - at);
        at = value;
        continue;
      }
      const std::size_t valueEnd = xml.find("</v>", value);
      if (next_ == numbers_.size()) throw std::logic_error("a sheet holds more number cells than were written");
      out.append(xml, at, value + 3 - at);
      out += Shortest(numbers_[next_++]);
      at = valueEnd;
    }
    out.append(xml, at, std::string_view::npos);
    return out;
  }

  const SheetNumbers& numbers_;
  std::size_t next_ = 0;
  std::string pending_;
};

struct UnzipCloser {
  void operator()(void* file) const { unzClose(file); }
};
struct ZipCloser {
  void operator()(void* file) const { zipClose(file, nullptr); }
};

// The sheet whose XML a part of the workbook is, 0-based, if any.
std::optional<std::size_t> SheetOfPart(const std::string& name) {
  const std::string prefix = "xl/worksheets/sheet";
  if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  std::size_t number = 0;
  const char* end = name.data() + name.size() - 4;
  const auto [stop, error] = std::from_chars(name.data() + prefix.size(), end, number);
  if (error != std::errc() || stop != end || name.compare(name.size() - 4, 4, ".xml") != 0 || number == 0) {
    return std::nullopt;
  }
  return number - 1;
}

// Copies the draft workbook part by part, each sheet with its exact numbers.
void CopyWithExactNumbers(const std::string& draft, const std::string& exact, const std::vector<SheetNumbers>& sheets) {
  errno = 0;
  const std::unique_ptr<void, UnzipCloser> in(unzOpen64(draft.c_str()));
  if (!in) FailWriting("unzOpen64");
  std::unique_ptr<void, ZipCloser> out(zipOpen64(exact.c_str(), APPEND_STATUS_CREATE));
  if (!out) FailWriting("zipOpen64");
  std::string buffer(64 * 1024, '\0');
  for (int more = unzGoToFirstFile(in.get()); more != UNZ_END_OF_LIST_OF_FILE; more = unzGoToNextFile(in.get())) {
    if (more != UNZ_OK) FailWriting("unzGoToNextFile");
    unz_file_info64 info;
    char name[256];
    if (unzGetCurrentFileInfo64(in.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(in.get()) != UNZ_OK) {
      FailWriting("unzOpenCurrentFile");
    }
    zip_fileinfo dated{};
    dated.dosDate = info.dosDate;
    if (zipOpenNewFileInZip64(out.get(), name, &dated, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0) != ZIP_OK) {
      FailWriting("zipOpenNewFileInZip64");
    }
    const std::optional<std::size_t> sheet = SheetOfPart(name);
    std::optional<ExactNumbers> exactNumbers;
    if (sheet && *sheet < sheets.size()) exactNumbers.emplace(sheets[*sheet]);
    const auto write = [&](std::string_view bytes) {
      if (!bytes.empty() &&
          zipWriteInFileInZip(out.get(), bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK) {
        FailWriting("zipWriteInFileInZip");
      }
    };
    for (;;) {
      const int n = unzReadCurrentFile(in.get(), buffer.data(), static_cast<unsigned>(buffer.size()));
      if (n < 0) FailWriting("unzReadCurrentFile");
      if (n == 0) break;
      const std::string_view piece(buffer.data(), static_cast<std::size_t>(n));
      write(exactNumbers ? exactNumbers->Through(piece) : piece);
    }
    if (exactNumbers) write(exactNumbers->Rest());
    if (unzCloseCurrentFile(in.get()) != UNZ_OK || zipCloseFileInZip(out.get()) != ZIP_OK) {
      FailWriting("zipCloseFileInZip");
    }
  }
  if (zipClose(out.release(), nullptr) != ZIP_OK) FailWriting("zipClose");
}

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw Runtime::IoError(Runtime::IoCodeForErrno(errno, Runtime::FileAccess::Read));
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The workbook until it is closed, which also frees it.
struct WorkbookFree {
  void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};

}  // namespace

void WriteXlsx(const std::string& path, const Statistics::Analysis& analysis) {
  // The target is checked, and its temporary file made beside it, before
  // anything is drafted.
  Runtime::TextWriter file(path);
  const CNumericLocale cLocale;
  const ScratchFolder scratch;
  const std::string draft = scratch.File("draft.xlsx");
  const std::string exact = scratch.File("exact.xlsx");
  // Cells are written in order and go to the draft as they come: a sheet of
  // half a million pairs is not held in memory as cells.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  std::unique_ptr<lxw_workbook, WorkbookFree> workbook(workbook_new_opt(draft.c_str(), &options));
  if (!workbook) FailWorkbook(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
  lxw_format* bold = workbook_add_format(workbook.get());
  format_set_bold(bold);
  std::vector<SheetNumbers> sheets;
  sheets.push_back(WriteTable(workbook.get(), "groups", analysis, Table::Groups, bold));
  sheets.push_back(WriteOneWay(workbook.get(), analysis, bold));
  sheets.push_back(WriteTable(workbook.get(), "pairs", analysis, Table::Pairs, bold));
  errno = 0;
  const lxw_error closed = workbook_close(workbook.release());
  if (closed != LXW_NO_ERROR) FailWriting(lxw_strerror(closed));
  CopyWithExactNumbers(draft, exact, sheets);
  file.Write(FileBytes(exact));
  file.Commit();
}

}  // namespace Formats
