#include "RawCsv.h"

#include <algorithm>
#include <cstdint>

#include "TextFile.h"

namespace UPairlo {
namespace {

bool IsFieldBlank(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 1 && byte <= 32;
}

// The line as the splitter sees it: a byte 0 ends it.
std::string_view UpToNul(std::string_view line) {
  const std::size_t nul = line.find('\0');
  return nul == std::string_view::npos ? line : line.substr(0, nul);
}

std::size_t SkipFieldBlanks(std::string_view line, std::size_t i) {
  while (i < line.size() && IsFieldBlank(line[i])) ++i;
  return i;
}

// A field that starts with a double quote at `i`: its text, with each doubled
// quote read as one, up to the closing quote or the end of the line.
std::string QuotedField(std::string_view line, std::size_t& i) {
  std::string field;
  ++i;
  for (;;) {
    const std::size_t quote = line.find('"', i);
    field.append(line.substr(i, quote - i));
    if (quote == std::string_view::npos) {
      i = line.size();
      return field;
    }
    i = quote + 1;
    if (i >= line.size() || line[i] != '"') return field;
    field += '"';
    ++i;
  }
}

}  // namespace

std::string AppendCsvExt(const std::string& name) {
  if (name.size() >= 5) {
    const std::string_view extension = std::string_view(name).substr(name.size() - 4);
    if (extension == ".csv" || extension == ".CSV") return name;
  }
  return name + ".csv";
}

std::vector<std::string> SplitCommaText(std::string_view text) {
  const std::string_view line = UpToNul(text);
  std::vector<std::string> fields;
  // A line of a saved grid has one field more than commas: room for them at
  // once. The grid trims what a line of fewer fields leaves over.
  if (!line.empty()) fields.reserve(static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1);
  std::size_t i = SkipFieldBlanks(line, 0);
  while (i < line.size()) {
    if (line[i] == '"') {
      fields.push_back(QuotedField(line, i));
    } else {
      const std::size_t start = i;
      while (i < line.size() && !IsFieldBlank(line[i]) && line[i] != ',') ++i;
      fields.emplace_back(line.substr(start, i - start));
    }
    i = SkipFieldBlanks(line, i);
    if (i < line.size() && line[i] == ',') {
      if (i == line.size() - 1) fields.emplace_back();
      i = SkipFieldBlanks(line, i + 1);
    }
  }
  return fields;
}

void WriteRawCsv(const std::string& path, const CellGrid& grid) {
  Runtime::TextWriter file(path, Runtime::WrittenText::ShiftJisData);
  for (std::int32_t r = 1; r <= grid.RowCount() - 1; ++r) {
    std::string line = grid.Cell(0, r);
    for (std::int32_t c = 1; c <= grid.ColCount() - 1; ++c) line += "," + grid.Cell(c, r);
    file.WriteLine(line);
  }
  file.Commit();
}

void ReadRawCsv(const std::string& path, CellGrid& grid) {
  Runtime::TextReader file(path);
  std::vector<std::string> labels = SplitCommaText(file.ReadLine());
  grid.SetColCount(static_cast<std::int32_t>(labels.size()));
  grid.SetRowCount(2);
  NumberGroupTitles(grid);
  grid.SetRowCells(1, std::move(labels));
  do {
    std::vector<std::string> fields = SplitCommaText(file.ReadLine());
    grid.SetRowCount(grid.RowCount() + 1);
    grid.SetRowCells(grid.RowCount() - 1, std::move(fields));
  } while (!file.AtEnd());
}

}  // namespace UPairlo
