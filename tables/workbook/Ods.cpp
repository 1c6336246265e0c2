// Reads LibreOffice's .ods (OpenDocument): all sheets are tables in
// content.xml, whose rows and cells say how often they repeat. LibreOffice
// ends a sheet with repeats to its last row and column, so a repeat is only
// ever made into cells when it holds a value, and then within Excel's bounds.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "SheetGrid.h"
#include "Workbooks.h"
#include "XmlStream.h"
#include "ZipArchive.h"

namespace Tables {
namespace {

constexpr const char* kKind = "ods";
constexpr std::string_view kTableSpace = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kOfficeSpace = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTextSpace = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";

// Repeats and positions are held here at most: far beyond Excel's bounds,
// far below overflow.
constexpr std::uint64_t kFar = 1ULL << 40;

std::uint64_t Advanced(std::uint64_t position, std::uint64_t count) { return std::min(kFar, position + count); }

// A repeat count from its attribute: 1 when absent or no positive number.
std::uint64_t RepeatOf(const char** attributes, std::string_view local) {
  const char* digits = Attribute(attributes, local, kTableSpace);
  if (digits == nullptr) return 1;
  std::uint64_t value = 0;
  for (const char* c = digits; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return 1;
    value = std::min(kFar, value * 10 + static_cast<std::uint64_t>(*c - '0'));
  }
  return value == 0 ? 1 : value;
}

std::string AttributeText(const char** attributes, std::string_view local) {
  const char* value = Attribute(attributes, local, kOfficeSpace);
  return value == nullptr ? std::string() : std::string(value);
}

// A cell's value from its attributes, or nothing for a string whose value is
// the text of its paragraphs.
enum class ValueSource { None, Attributes, Paragraphs };

struct RowCell {
  std::uint64_t column;
  std::uint64_t repeat;
  Cell cell;
};

struct Capture {
  std::size_t index;
  SheetGrid grid;
};

class ContentHandler : public XmlHandler {
 public:
  explicit ContentHandler(const std::string& sheet) : sheet_(sheet) {}

  void Start(const char* name, const char** attributes) override {
    ++depth_;
    if (skipFrom_ != 0) return;
    const std::string_view space = NamespaceOf(name);
    const std::string_view local = LocalName(name);
    if (paragraphDepth_ != 0) {
      StartInParagraph(space, local, attributes);
    } else if (cellDepth_ != 0) {
      StartInCell(space, local);
    } else if (space == kTableSpace && local == "table") {
      StartTable(attributes);
    } else if (grid_ != nullptr && space == kTableSpace) {
      if (local == "table-row")
        StartRow(attributes);
      else if (rowDepth_ != 0 && (local == "table-cell" || local == "covered-table-cell"))
        StartCell(attributes);
    }
  }

  void End(const char*) override {
    if (skipFrom_ != 0 && depth_ > skipFrom_) {
      --depth_;
      return;
    }
    skipFrom_ = 0;
    if (depth_ == paragraphDepth_)
      paragraphDepth_ = 0;
    else if (depth_ == cellDepth_)
      EndCell();
    else if (depth_ == rowDepth_)
      EndRow();
    else if (depth_ == tableDepth_)
      EndTable();
    --depth_;
  }

  void Text(const char* text, int length) override {
    if (paragraphDepth_ != 0 && skipFrom_ == 0) Append(std::string_view(text, static_cast<std::size_t>(length)));
  }

  const std::vector<std::string>& Names() const { return names_; }

  SheetGrid* Captured(std::size_t index) {
    for (Capture& capture : captures_) {
      if (capture.index == index) return &capture.grid;
    }
    return nullptr;
  }

 private:
  void Skip() { skipFrom_ = depth_; }

  void StartTable(const char** attributes) {
    if (tableDepth_ != 0) return Skip();
    tableDepth_ = depth_;
    const char* name = Attribute(attributes, "name", kTableSpace);
    names_.emplace_back(name == nullptr ? "" : name);
    const std::size_t index = names_.size() - 1;
    const bool byName = names_.back() == sheet_;
    // Only the first sheet of a name is ever chosen by it.
    if (!MayBeChosen(index, names_.back(), sheet_) || (byName && capturedByName_)) return Skip();
    capturedByName_ = capturedByName_ || byName;
    captures_.push_back({index, SheetGrid(kKind)});
    grid_ = &captures_.back().grid;
    row_ = 0;
  }

  void EndTable() {
    tableDepth_ = 0;
    grid_ = nullptr;
  }

  void StartRow(const char** attributes) {
    if (rowDepth_ != 0) return Skip();
    rowDepth_ = depth_;
    rowRepeat_ = RepeatOf(attributes, "number-rows-repeated");
    column_ = 0;
    rowCells_.clear();
  }

  // A row with values is made once for each repeat, each time through the
  // grid's bounds; a row without values only moves the rows on.
  void EndRow() {
    rowDepth_ = 0;
    if (!rowCells_.empty()) {
      if (row_ + rowRepeat_ > SheetGrid::kMaxRows) grid_->Fail("a cell below row 1048576");
      std::uint64_t cellsInRow = 0;
      for (const RowCell& rowCell : rowCells_) {
        if (rowCell.column + rowCell.repeat > SheetGrid::kMaxColumns) grid_->Fail("a cell right of column 16384");
        cellsInRow += rowCell.repeat;
      }
      // Each row below is new, so each of its cells is one more held.
      grid_->ExpectMore(rowRepeat_ * cellsInRow);
      for (std::uint64_t r = 0; r < rowRepeat_; ++r) {
        for (const RowCell& rowCell : rowCells_) {
          for (std::uint64_t c = 0; c < rowCell.repeat; ++c) grid_->Place(row_ + r, rowCell.column + c, rowCell.cell);
        }
      }
    }
    row_ = Advanced(row_, rowRepeat_);
  }

  void StartCell(const char** attributes) {
    cellDepth_ = depth_;
    cellRepeat_ = RepeatOf(attributes, "number-columns-repeated");
    cell_ = Cell();
    text_.clear();
    paragraphs_ = 0;
    source_ = ValueSource::Attributes;
    const char* type = Attribute(attributes, "value-type", kOfficeSpace);
    const std::string_view valueType = type == nullptr ? std::string_view() : std::string_view(type);
    if (valueType == "float" || valueType == "percentage" || valueType == "currency") {
      cell_ = NumberCell(AttributeText(attributes, "value"));
    } else if (valueType == "boolean") {
      const std::string value = AttributeText(attributes, "boolean-value");
      cell_ = ClassifyText(value == "true" ? "TRUE" : value == "false" ? "FALSE" : value);
    } else if (valueType == "date") {
      cell_ = ClassifyText(AttributeText(attributes, "date-value"));
    } else if (valueType == "time") {
      cell_ = ClassifyText(AttributeText(attributes, "time-value"));
    } else if (valueType == "string") {
      // A formula's string is in an attribute; a typed string, and the
      // error that a formula met (an empty attribute), in paragraphs.
      const std::string value = AttributeText(attributes, "string-value");
      if (!value.empty())
        cell_ = ClassifyText(value);
      else
        source_ = ValueSource::Paragraphs;
    } else {
      source_ = ValueSource::None;
    }
  }

  void EndCell() {
    cellDepth_ = 0;
    if (source_ == ValueSource::Paragraphs) cell_ = ClassifyText(std::move(text_));
    if (HasContent(cell_)) {
      if (column_ >= SheetGrid::kMaxColumns) grid_->Fail("a cell right of column 16384");
      rowCells_.push_back({column_, cellRepeat_, std::move(cell_)});
    }
    column_ = Advanced(column_, cellRepeat_);
  }

  // A cell's own paragraphs make its text; notes, drawings and anything
  // else within the cell do not.
  void StartInCell(std::string_view space, std::string_view local) {
    if (depth_ != cellDepth_ + 1 || source_ != ValueSource::Paragraphs || space != kTextSpace || local != "p") {
      return Skip();
    }
    if (paragraphs_++ > 0) Append("\n");
    paragraphDepth_ = depth_;
  }

  void StartInParagraph(std::string_view space, std::string_view local, const char** attributes) {
    if (space != kTextSpace) return;
    if (local == "s") {
      const char* count = Attribute(attributes, "c", kTextSpace);
      std::uint64_t spaces = 1;
      if (count != nullptr) {
        spaces = 0;
        for (const char* c = count; *c >= '0' && *c <= '9'; ++c) {
          spaces = std::min<std::uint64_t>(SheetGrid::kMaxCellText + 1, spaces * 10 + static_cast<unsigned>(*c - '0'));
        }
      }
      Append(std::string(static_cast<std::size_t>(spaces), ' '));
    } else if (local == "tab") {
      Append("\t");
    } else if (local == "line-break") {
      Append("\n");
    } else if (local == "note" || local == "ruby-text") {
      Skip();
    }
  }

  void Append(std::string_view more) { AppendCellText(text_, more, kKind); }

  const std::string& sheet_;
  std::vector<std::string> names_;
  // The sheets that may be asked for, each read whole while the file is
  // read once; the names alone decide which one is.
  std::deque<Capture> captures_;
  bool capturedByName_ = false;
  SheetGrid* grid_ = nullptr;

  int depth_ = 0;
  int skipFrom_ = 0;
  int tableDepth_ = 0;
  int rowDepth_ = 0;
  int cellDepth_ = 0;
  int paragraphDepth_ = 0;

  std::uint64_t row_ = 0;
  std::uint64_t rowRepeat_ = 1;
  std::uint64_t column_ = 0;
  std::vector<RowCell> rowCells_;

  std::uint64_t cellRepeat_ = 1;
  ValueSource source_ = ValueSource::None;
  Cell cell_;
  std::string text_;
  int paragraphs_ = 0;
};

}  // namespace

TableFile ReadOds(std::string_view bytes, const std::string& sheet) {
  ZipArchive zip(bytes, kKind);
  ContentHandler handler(sheet);
  if (!ParseXmlEntry(zip, "content.xml", handler, kKind)) {
    throw Error(Problem::Unreadable, {kKind, "no content.xml"});
  }
  TableFile file;
  file.kind = FileKind::Ods;
  file.sheetNames = handler.Names();
  const std::size_t chosen = ChooseSheet(file.sheetNames, sheet, kKind);
  SheetGrid* grid = handler.Captured(chosen);
  if (grid == nullptr) throw Error(Problem::Unreadable, {kKind, "a sheet that was not read"});
  file.sheet = grid->Build(file.sheetNames[chosen]);
  return file;
}

}  // namespace Tables
