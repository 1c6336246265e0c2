// Reads SPSS, Stata and SAS data files from memory with ReadStat: its file
// handlers are pointed at the bytes, so any bytes can be read (and fuzzed)
// without a file on disk, and its callbacks fill one sheet of columns.
#include "StatFiles.h"

#include <readstat.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Tables {
namespace {

// The bytes as ReadStat's file: a read position over them.
struct MemoryFile {
  std::string_view bytes;
  readstat_off_t position = 0;
};

int OpenMemory(const char*, void*) { return 0; }

int CloseMemory(void*) { return 0; }

readstat_off_t SeekMemory(readstat_off_t offset, readstat_io_flags_t whence, void* io) {
  MemoryFile& file = *static_cast<MemoryFile*>(io);
  const auto size = static_cast<readstat_off_t>(file.bytes.size());
  readstat_off_t base = 0;
  if (whence == READSTAT_SEEK_CUR) base = file.position;
  if (whence == READSTAT_SEEK_END) base = size;
  // Compared before adding, since a hostile offset may overflow the sum.
  if (offset < -base || offset > size - base) return -1;
  file.position = base + offset;
  return file.position;
}

ssize_t ReadMemory(void* buffer, size_t count, void* io) {
  MemoryFile& file = *static_cast<MemoryFile*>(io);
  const std::string_view rest = file.bytes.substr(static_cast<std::size_t>(file.position));
  const std::size_t copied = rest.copy(static_cast<char*>(buffer), count);
  file.position += static_cast<readstat_off_t>(copied);
  return static_cast<ssize_t>(copied);
}

readstat_error_t UpdateMemory(long, readstat_progress_handler, void*, void*) { return READSTAT_OK; }

// The memory that the cells of a file may take: a compressed file (.zsav,
// SAS's RLE) unpacks to many times its size, a column of missing values in
// a .zsav to some 85 cells a byte (4 KB of cells), while a hostile file
// could ask for any amount: zlib alone packs a thousand bytes into one.
std::size_t CellMemoryBudget(std::size_t fileSize) {
  constexpr std::size_t kFloor = std::size_t{64} << 20;
  constexpr std::size_t kPerByte = 4096;
  return kFloor + kPerByte * fileSize;
}

const char* const kTooLarge = "the file unpacks to more cells than a file of its size holds";

// What the callbacks gather. ReadStat is C: nothing may be thrown through
// it, so a callback that fails keeps its reason here and stops the parse.
class Gatherer {
 public:
  Gatherer(std::size_t fileSize, FileKind kind)
      : memoryLeft_(CellMemoryBudget(fileSize)), labelSetField_(kind == FileKind::Dta ? 9 : SIZE_MAX) {}

  void Metadata(readstat_metadata_t* metadata) {
    const char* name = readstat_get_table_name(metadata);
    if (name != nullptr) sheet_.name = name;
    if (labelSetField_ != SIZE_MAX) labelSetField_ = StataLabelSetField(readstat_get_file_format_version(metadata));
    // A file that says it holds more cells than it may is refused before
    // it is unpacked; one that says fewer is held to the budget as it goes.
    const int records = readstat_get_row_count(metadata);
    const int variables = readstat_get_var_count(metadata);
    if (records > 0 && variables > 0 &&
        static_cast<std::size_t>(records) * static_cast<std::size_t>(variables) > memoryLeft_ / sizeof(Cell)) {
      throw std::runtime_error(kTooLarge);
    }
  }

  void Variable(readstat_variable_t* variable, const char* labelSet) {
    Charge(rows_ * sizeof(Cell));
    Column column;
    const char* name = readstat_variable_get_name(variable);
    if (name != nullptr) column.name = name;
    column.cells.resize(rows_);
    columnOfVariable_[readstat_variable_get_index(variable)] = sheet_.columns.size();
    numeric_.push_back(readstat_variable_get_type_class(variable) == READSTAT_TYPE_CLASS_NUMERIC);
    labelSetOfColumn_.emplace_back(labelSet != nullptr ? labelSet : "",
                                   labelSet != nullptr ? strnlen(labelSet, labelSetField_) : 0);
    sheet_.columns.push_back(std::move(column));
  }

  void Value(int record, readstat_variable_t* variable, readstat_value_t value) {
    const auto found = columnOfVariable_.find(readstat_variable_get_index(variable));
    if (record < 0 || found == columnOfVariable_.end()) return;
    const auto row = static_cast<std::size_t>(record);
    if (row >= rows_) AddRows(row + 1);
    Cell cell = CellOf(value, variable);
    Charge(cell.text.size());
    sheet_.columns[found->second].cells[row] = std::move(cell);
  }

  void ValueLabel(const char* labelSet, readstat_value_t value, const char* label) {
    if (labelSet == nullptr || label == nullptr) return;
    if (readstat_value_type_class(value) != READSTAT_TYPE_CLASS_NUMERIC) return;
    if (readstat_value_is_system_missing(value) || readstat_value_is_tagged_missing(value)) return;
    const double code = readstat_double_value(value);
    // A NaN would break the map's order.
    if (!std::isfinite(code)) return;
    const std::size_t memory = sizeof(std::pair<double, std::string>) + std::strlen(label);
    Charge(memory);
    labelSets_[labelSet][code] = label;
    labelSetMemory_[labelSet] += memory;
  }

  // The sheet, with each numeric column's value labels.
  Sheet Finish() {
    for (std::size_t c = 0; c < sheet_.columns.size(); ++c) {
      const auto set = labelSets_.find(labelSetOfColumn_[c]);
      if (!numeric_[c] || set == labelSets_.end()) continue;
      // Columns that share a set each get a copy.
      Charge(labelSetMemory_[set->first]);
      sheet_.columns[c].valueLabels = set->second;
    }
    sheet_.rowNumbers.resize(rows_);
    for (std::size_t r = 0; r < rows_; ++r) sheet_.rowNumbers[r] = static_cast<std::int64_t>(r + 1);
    sheet_.header = true;
    return std::move(sheet_);
  }

  // Runs a callback's work: any exception becomes the reason to stop.
  template <typename Work>
  int Guarded(Work&& work) {
    try {
      work();
      return READSTAT_HANDLER_OK;
    } catch (const std::bad_alloc&) {
      failure_ = kTooLarge;
    } catch (const std::exception& e) {
      failure_ = e.what();
    }
    return READSTAT_HANDLER_ABORT;
  }

  const std::string& Failure() const { return failure_; }

 private:
  static Cell CellOf(readstat_value_t value, readstat_variable_t* variable) {
    if (readstat_value_is_system_missing(value) || readstat_value_is_tagged_missing(value) ||
        readstat_value_is_defined_missing(value, variable)) {
      return Cell{};
    }
    if (readstat_value_type_class(value) == READSTAT_TYPE_CLASS_STRING) {
      const char* text = readstat_string_value(value);
      return ClassifyText(text != nullptr ? text : "");
    }
    Cell cell;
    cell.number = readstat_double_value(value);
    cell.kind = std::isfinite(cell.number) ? CellKind::Number : CellKind::Missing;
    if (cell.kind == CellKind::Missing) cell.number = 0;
    return cell;
  }

  // ReadStat hands a Stata file's label-set names straight from the file's
  // fields, unterminated where a name fills its field; the field's length
  // goes by the format's version.
  static std::size_t StataLabelSetField(int version) {
    if (version < 110) return 9;
    if (version < 118) return 33;
    return 129;
  }

  void AddRows(std::size_t rows) {
    Charge((rows - rows_) * sheet_.columns.size() * sizeof(Cell));
    for (Column& column : sheet_.columns) column.cells.resize(rows);
    rows_ = rows;
  }

  void Charge(std::size_t bytes) {
    if (bytes > memoryLeft_) throw std::runtime_error(kTooLarge);
    memoryLeft_ -= bytes;
  }

  Sheet sheet_;
  std::size_t rows_ = 0;
  std::size_t memoryLeft_;
  // The longest a label-set name may be read.
  std::size_t labelSetField_;
  std::map<int, std::size_t> columnOfVariable_;
  std::vector<bool> numeric_;
  std::vector<std::string> labelSetOfColumn_;
  std::map<std::string, std::map<double, std::string>> labelSets_;
  std::map<std::string, std::size_t> labelSetMemory_;
  std::string failure_;
};

Gatherer& GathererOf(void* context) { return *static_cast<Gatherer*>(context); }

int OnMetadata(readstat_metadata_t* metadata, void* context) {
  Gatherer& gatherer = GathererOf(context);
  return gatherer.Guarded([&] { gatherer.Metadata(metadata); });
}

int OnVariable(int, readstat_variable_t* variable, const char* labelSet, void* context) {
  Gatherer& gatherer = GathererOf(context);
  return gatherer.Guarded([&] { gatherer.Variable(variable, labelSet); });
}

int OnValue(int record, readstat_variable_t* variable, readstat_value_t value, void* context) {
  Gatherer& gatherer = GathererOf(context);
  return gatherer.Guarded([&] { gatherer.Value(record, variable, value); });
}

int OnValueLabel(const char* labelSet, readstat_value_t value, const char* label, void* context) {
  Gatherer& gatherer = GathererOf(context);
  return gatherer.Guarded([&] { gatherer.ValueLabel(labelSet, value, label); });
}

struct ParserDeleter {
  void operator()(readstat_parser_t* parser) const { readstat_parser_free(parser); }
};
using Parser = std::unique_ptr<readstat_parser_t, ParserDeleter>;

Parser MemoryParser(MemoryFile& file) {
  Parser parser(readstat_parser_init());
  if (!parser) throw std::bad_alloc();
  readstat_set_open_handler(parser.get(), OpenMemory);
  readstat_set_close_handler(parser.get(), CloseMemory);
  readstat_set_seek_handler(parser.get(), SeekMemory);
  readstat_set_read_handler(parser.get(), ReadMemory);
  readstat_set_update_handler(parser.get(), UpdateMemory);
  readstat_set_io_ctx(parser.get(), &file);
  readstat_set_metadata_handler(parser.get(), OnMetadata);
  readstat_set_variable_handler(parser.get(), OnVariable);
  readstat_set_value_handler(parser.get(), OnValue);
  readstat_set_value_label_handler(parser.get(), OnValueLabel);
  return parser;
}

readstat_error_t ParseWith(readstat_parser_t* parser, FileKind kind, Gatherer& gatherer) {
  // The path goes to the open handler, which has the bytes already.
  const char* const path = "";
  switch (kind) {
    case FileKind::Sav:
    case FileKind::Zsav: return readstat_parse_sav(parser, path, &gatherer);
    case FileKind::Por: return readstat_parse_por(parser, path, &gatherer);
    case FileKind::Dta: return readstat_parse_dta(parser, path, &gatherer);
    case FileKind::Sas7bdat: return readstat_parse_sas7bdat(parser, path, &gatherer);
    case FileKind::Xpt: return readstat_parse_xport(parser, path, &gatherer);
    case FileKind::Delimited:
    case FileKind::Xlsx:
    case FileKind::Ods:
    case FileKind::Xls: break;
  }
  return READSTAT_ERROR_UNSUPPORTED_FILE_FORMAT_VERSION;
}

// One reading of the bytes, in the file's own encoding or in `encoding`.
readstat_error_t Parse(std::string_view bytes, FileKind kind, const char* encoding, Gatherer& gatherer) {
  MemoryFile file{bytes};
  const Parser parser = MemoryParser(file);
  if (encoding != nullptr) readstat_set_file_character_encoding(parser.get(), encoding);
  return ParseWith(parser.get(), kind, gatherer);
}

// ReadStat reads a transport file's records while whole ones are left, so a
// file cut short in its data would lose its last records unnoticed; but a
// transport file is made of 80-byte card images to its end.
bool CutShort(std::string_view bytes, FileKind kind) {
  constexpr std::size_t kTransportRecord = 80;
  return kind == FileKind::Xpt && bytes.size() % kTransportRecord != 0;
}

}  // namespace

TableFile ReadStatFile(std::string_view bytes, FileKind kind) {
  if (CutShort(bytes, kind)) throw Error(Problem::Unreadable, {FileKindName(kind), "the file is cut short"});
  std::optional<Gatherer> gatherer(std::in_place, bytes.size(), kind);
  readstat_error_t error = Parse(bytes, kind, nullptr, *gatherer);
  if (error == READSTAT_ERROR_CONVERT || error == READSTAT_ERROR_CONVERT_BAD_STRING) {
    // ReadStat takes a Japanese file (code page 932, windows-31j) for
    // strict Shift-JIS, which lacks what Windows adds to it: circled numbers,
    // Roman numerals, the bracketed ideographs. Code page 932 holds all of
    // Shift-JIS and those.
    gatherer.emplace(bytes.size(), kind);
    error = Parse(bytes, kind, "CP932", *gatherer);
  }
  TableFile table;
  const bool finished =
      error == READSTAT_OK && gatherer->Guarded([&] { table.sheet = gatherer->Finish(); }) == READSTAT_HANDLER_OK;
  if (!finished) {
    const std::string message = gatherer->Failure().empty() ? readstat_error_message(error) : gatherer->Failure();
    throw Error(Problem::Unreadable, {FileKindName(kind), message});
  }
  table.kind = kind;
  if (table.sheet.columns.empty()) throw Error(Problem::Empty, {});
  table.sheetNames = {table.sheet.name};
  return table;
}

}  // namespace Tables
