// Reads Excel's .xlsx (Office Open XML): the package's relationships lead
// from the workbook's sheet names to their parts; a sheet's cells hold
// numbers, indices into the shared strings, inline strings, booleans, errors
// and the values that formulas last computed.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SheetGrid.h"
#include "Workbooks.h"
#include "XmlStream.h"
#include "ZipArchive.h"

namespace Tables {
namespace {

constexpr const char* kKind = "xlsx";

[[noreturn]] void Fail(const std::string& reason) { throw Error(Problem::Unreadable, {kKind, reason}); }

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A digit string as a number, held at `limit` when larger; -1 when there
// are no digits or anything else follows.
std::int64_t ParseCount(std::string_view digits, std::int64_t limit) {
  if (digits.empty()) return -1;
  std::int64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = std::min(limit, value * 10 + (c - '0'));
  }
  return value;
}

// ---- Relationships: from a part to the parts it names.

struct Relationship {
  std::string id;
  std::string type;
  std::string target;
};

class RelationshipsHandler : public XmlHandler {
 public:
  explicit RelationshipsHandler(std::vector<Relationship>& relationships) : relationships_(relationships) {}

  void Start(const char* name, const char** attributes) override {
    if (LocalName(name) != "Relationship") return;
    const char* mode = Attribute(attributes, "TargetMode");
    if (mode != nullptr && std::string_view(mode) == "External") return;
    const char* id = Attribute(attributes, "Id");
    const char* type = Attribute(attributes, "Type");
    const char* target = Attribute(attributes, "Target");
    if (id == nullptr || type == nullptr || target == nullptr) return;
    relationships_.push_back({id, type, target});
  }
  void End(const char*) override {}
  void Text(const char*, int) override {}

 private:
  std::vector<Relationship>& relationships_;
};

// The folder of a part, with its slash: "xl/" of "xl/workbook.xml".
std::string FolderOf(const std::string& part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// Where a relationship's target lies in the zip: an absolute target from the
// package's root, a relative one from the source part's folder.
std::string ResolvePart(const std::string& source, const std::string& target) {
  const std::string path = !target.empty() && target.front() == '/' ? target.substr(1) : FolderOf(source) + target;
  std::vector<std::string> segments;
  std::size_t begin = 0;
  while (begin <= path.size()) {
    std::size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    const std::string segment = path.substr(begin, end - begin);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    begin = end + 1;
  }
  std::string resolved;
  for (const std::string& segment : segments) resolved += (resolved.empty() ? "" : "/") + segment;
  return resolved;
}

std::string RelationshipsPartOf(const std::string& part) {
  const std::size_t slash = part.rfind('/');
  const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
  return FolderOf(part) + "_rels/" + file + ".rels";
}

std::vector<Relationship> ReadRelationships(ZipArchive& zip, const std::string& part, bool required) {
  std::vector<Relationship> relationships;
  RelationshipsHandler handler(relationships);
  if (!ParseXmlEntry(zip, part, handler, kKind) && required) Fail("no " + part);
  return relationships;
}

// The target of the first relationship of a type (its last path segment,
// the same in the transitional and the strict namespaces), or "".
std::string TargetOfType(const std::vector<Relationship>& relationships, const std::string& source,
                         std::string_view type) {
  for (const Relationship& relationship : relationships) {
    if (EndsWith(relationship.type, type)) return ResolvePart(source, relationship.target);
  }
  return {};
}

// The workbook part, as the package's relationships name it; Excel's usual
// place when they do not.
std::string WorkbookPart(ZipArchive& zip) {
  const std::string part = TargetOfType(ReadRelationships(zip, "_rels/.rels", false), "", "/officeDocument");
  return part.empty() ? "xl/workbook.xml" : part;
}

// ---- The workbook: the sheets' names, in order, and their relationships.

struct SheetEntry {
  std::string name;
  std::string relationship;
};

class WorkbookHandler : public XmlHandler {
 public:
  explicit WorkbookHandler(std::vector<SheetEntry>& sheets) : sheets_(sheets) {}

  void Start(const char* name, const char** attributes) override {
    const std::string_view local = LocalName(name);
    if (local == "sheets") ++inSheets_;
    if (local != "sheet" || inSheets_ == 0) return;
    SheetEntry entry;
    if (const char* sheetName = Attribute(attributes, "name")) entry.name = sheetName;
    // The relationship's id is the one attribute "id" in a namespace.
    for (const char** attribute = attributes; *attribute != nullptr; attribute += 2) {
      if (LocalName(*attribute) == "id" && !NamespaceOf(*attribute).empty()) entry.relationship = attribute[1];
    }
    sheets_.push_back(std::move(entry));
  }
  void End(const char* name) override {
    if (LocalName(name) == "sheets") --inSheets_;
  }
  void Text(const char*, int) override {}

 private:
  std::vector<SheetEntry>& sheets_;
  int inSheets_ = 0;
};

// ---- Shared strings: one text of all the strings and where each ends.

class SharedStrings {
 public:
  void Add(std::string_view text) {
    if (ends_.size() >= SheetGrid::kMaxCells) Fail("more than 16777216 shared strings");
    text_.append(text);
    ends_.push_back(text_.size());
  }
  std::size_t Count() const { return ends_.size(); }
  std::string At(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return text_.substr(begin, ends_[index] - begin);
  }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

// A string item's text is its <t>, or its runs' <t>s in order; the phonetic
// reading that Japanese Excel keeps in <rPh> is no part of it.
class SharedStringsHandler : public XmlHandler {
 public:
  explicit SharedStringsHandler(SharedStrings& strings) : strings_(strings) {}

  void Start(const char* name, const char**) override {
    const std::string_view local = LocalName(name);
    if (local == "si") {
      inItem_ = true;
      text_.clear();
    } else if (local == "rPh") {
      ++phonetic_;
    } else if (local == "t") {
      inText_ = inItem_ && phonetic_ == 0;
    }
  }
  void End(const char* name) override {
    const std::string_view local = LocalName(name);
    if (local == "si" && inItem_) {
      strings_.Add(text_);
      inItem_ = false;
    } else if (local == "rPh") {
      --phonetic_;
    } else if (local == "t") {
      inText_ = false;
    }
  }
  void Text(const char* text, int length) override {
    if (inText_) AppendCellText(text_, std::string_view(text, static_cast<std::size_t>(length)), kKind);
  }

 private:
  SharedStrings& strings_;
  std::string text_;
  bool inItem_ = false;
  bool inText_ = false;
  int phonetic_ = 0;
};

// ---- A worksheet's cells.

enum class CellType { Number, Shared, Inline, FormulaText, Boolean, Error, Date };

CellType TypeOf(const char* type) {
  if (type == nullptr) return CellType::Number;
  const std::string_view t(type);
  if (t == "s") return CellType::Shared;
  if (t == "inlineStr") return CellType::Inline;
  if (t == "str") return CellType::FormulaText;
  if (t == "b") return CellType::Boolean;
  if (t == "e") return CellType::Error;
  if (t == "d") return CellType::Date;
  return CellType::Number;
}

// A cell reference's column and row from 0 ("C7" is column 2, row 6), held
// just beyond Excel's bounds when larger so that placing it fails.
struct CellPlace {
  std::int64_t row = -1;
  std::int64_t column = -1;
};

CellPlace ParseReference(std::string_view reference) {
  constexpr auto kBeyondColumns = static_cast<std::int64_t>(SheetGrid::kMaxColumns) + 1;
  constexpr auto kBeyondRows = static_cast<std::int64_t>(SheetGrid::kMaxRows) + 1;
  std::int64_t column = 0;
  std::size_t k = 0;
  for (; k < reference.size() && reference[k] >= 'A' && reference[k] <= 'Z'; ++k) {
    column = std::min(kBeyondColumns, column * 26 + (reference[k] - 'A' + 1));
  }
  const std::int64_t row = ParseCount(reference.substr(k), kBeyondRows);
  if (k == 0 || row < 1) return {};
  return {row - 1, column - 1};
}

class WorksheetHandler : public XmlHandler {
 public:
  WorksheetHandler(SheetGrid& grid, const SharedStrings& strings) : grid_(grid), strings_(strings) {}

  void Start(const char* name, const char** attributes) override {
    const std::string_view local = LocalName(name);
    if (local == "c") {
      StartCell(attributes);
    } else if (local == "v") {
      inValue_ = inCell_;
    } else if (local == "is") {
      inInline_ = inCell_;
    } else if (local == "rPh") {
      ++phonetic_;
    } else if (local == "t") {
      inInlineText_ = inInline_ && phonetic_ == 0;
    } else if (local == "row") {
      StartRow(attributes);
    }
  }

  void End(const char* name) override {
    const std::string_view local = LocalName(name);
    if (local == "c") {
      if (inCell_)
        grid_.Place(static_cast<std::uint64_t>(cellRow_), static_cast<std::uint64_t>(cellColumn_), MakeCell());
      inCell_ = false;
    } else if (local == "v") {
      inValue_ = false;
    } else if (local == "is") {
      inInline_ = false;
    } else if (local == "rPh") {
      --phonetic_;
    } else if (local == "t") {
      inInlineText_ = false;
    }
  }

  void Text(const char* text, int length) override {
    const std::string_view more(text, static_cast<std::size_t>(length));
    if (inValue_)
      AppendCellText(value_, more, kKind);
    else if (inInlineText_)
      AppendCellText(inlineText_, more, kKind);
  }

 private:
  void StartRow(const char** attributes) {
    const char* number = Attribute(attributes, "r");
    if (number != nullptr) {
      const std::int64_t row = ParseCount(number, static_cast<std::int64_t>(SheetGrid::kMaxRows) + 1);
      if (row < 1) grid_.Fail("a row numbered " + Quoted(number));
      row_ = row - 1;
    } else {
      // Rows without numbers follow one another.
      row_ = std::min(row_ + 1, static_cast<std::int64_t>(SheetGrid::kMaxRows));
    }
    nextColumn_ = 0;
  }

  void StartCell(const char** attributes) {
    inCell_ = true;
    type_ = TypeOf(Attribute(attributes, "t"));
    value_.clear();
    inlineText_.clear();
    const char* reference = Attribute(attributes, "r");
    if (reference != nullptr) {
      const CellPlace place = ParseReference(reference);
      if (place.row < 0) grid_.Fail("a cell reference " + Quoted(reference));
      cellRow_ = place.row;
      cellColumn_ = place.column;
    } else {
      cellRow_ = std::max<std::int64_t>(row_, 0);
      cellColumn_ = nextColumn_;
    }
    nextColumn_ = std::min(cellColumn_ + 1, static_cast<std::int64_t>(SheetGrid::kMaxColumns));
  }

  Cell MakeCell() {
    switch (type_) {
      case CellType::Number: return NumberCell(std::move(value_));
      case CellType::Inline: return ClassifyText(std::move(inlineText_));
      case CellType::Shared: return SharedCell();
      case CellType::Boolean: return BooleanCell();
      case CellType::FormulaText:
      case CellType::Error:
      case CellType::Date: return ClassifyText(std::move(value_));
    }
    return {};
  }

  Cell SharedCell() {
    if (value_.empty()) return {};
    const std::int64_t index = ParseCount(value_, static_cast<std::int64_t>(strings_.Count()));
    if (index < 0 || index >= static_cast<std::int64_t>(strings_.Count())) {
      grid_.Fail("a shared string " + Quoted(value_) + " of " + std::to_string(strings_.Count()));
    }
    return ClassifyText(strings_.At(static_cast<std::size_t>(index)));
  }

  Cell BooleanCell() {
    if (value_ == "1" || value_ == "true") return ClassifyText("TRUE");
    if (value_ == "0" || value_ == "false") return ClassifyText("FALSE");
    return ClassifyText(std::move(value_));
  }

  SheetGrid& grid_;
  const SharedStrings& strings_;
  std::int64_t row_ = -1;
  std::int64_t nextColumn_ = 0;
  std::int64_t cellRow_ = 0;
  std::int64_t cellColumn_ = 0;
  CellType type_ = CellType::Number;
  std::string value_;
  std::string inlineText_;
  bool inCell_ = false;
  bool inValue_ = false;
  bool inInline_ = false;
  bool inInlineText_ = false;
  int phonetic_ = 0;
};

}  // namespace

TableFile ReadXlsx(std::string_view bytes, const std::string& sheet) {
  ZipArchive zip(bytes, kKind);
  const std::string workbookPart = WorkbookPart(zip);
  std::vector<SheetEntry> entries;
  WorkbookHandler workbookHandler(entries);
  if (!ParseXmlEntry(zip, workbookPart, workbookHandler, kKind)) Fail("no " + workbookPart);

  TableFile file;
  file.kind = FileKind::Xlsx;
  for (const SheetEntry& entry : entries) file.sheetNames.push_back(entry.name);
  const std::size_t chosen = ChooseSheet(file.sheetNames, sheet, kKind);

  const std::vector<Relationship> relationships = ReadRelationships(zip, RelationshipsPartOf(workbookPart), true);
  std::string sheetPart;
  for (const Relationship& relationship : relationships) {
    if (relationship.id == entries[chosen].relationship) {
      sheetPart = ResolvePart(workbookPart, relationship.target);
      break;
    }
  }
  if (sheetPart.empty()) Fail("no part for sheet " + entries[chosen].name);

  SharedStrings strings;
  const std::string stringsPart = TargetOfType(relationships, workbookPart, "/sharedStrings");
  if (!stringsPart.empty()) {
    SharedStringsHandler stringsHandler(strings);
    ParseXmlEntry(zip, stringsPart, stringsHandler, kKind);
  }

  SheetGrid grid(kKind);
  WorksheetHandler sheetHandler(grid, strings);
  if (!ParseXmlEntry(zip, sheetPart, sheetHandler, kKind)) Fail("no " + sheetPart);
  file.sheet = grid.Build(file.sheetNames[chosen]);
  return file;
}

}  // namespace Tables
