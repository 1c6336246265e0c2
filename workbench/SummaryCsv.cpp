#include "SummaryCsv.h"

#include <array>
#include <cstdint>
#include <vector>

#include "ByteText.h"
#include "Cp932.h"
#include "Errors.h"
#include "NumberFormat.h"
#include "SummaryFile.h"
#include "TextFile.h"

namespace UPairlo {
namespace {

constexpr std::string_view kHeader = "label,n,mean,sd";
constexpr std::array<std::string_view, 4> kColumns = {"label", "n", "mean", "sd"};
constexpr std::size_t kFieldCount = kColumns.size();
// The UTF-8 byte-order mark: taken off with the UTF-8 conversion, but left
// in front of a file whose later bytes are Shift-JIS.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The fields of one line by RFC 4180, with blanks around a field dropped.
// Only the first kFieldCount + 1 fields are kept, however many the line has,
// so that a line of commas costs no more than a short one; `count` has them
// all. A quoted field left open, or text after its closing quote, makes the
// line ill-quoted (a quoted field cannot hold a line break here: a label is
// one line of the grid and of the report).
struct CsvLine {
  std::vector<std::string> fields;
  std::size_t count = 0;
  bool wellQuoted = true;
};

CsvLine SplitLine(std::string_view line) {
  CsvLine split;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    std::string field;
    if (i < line.size() && line[i] == '"') {
      bool closed = false;
      for (++i; i < line.size(); ++i) {
        if (line[i] != '"') {
          field += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          closed = true;
          ++i;
          break;
        }
      }
      while (i < line.size() && IsBlank(line[i])) ++i;
      if (!closed || (i < line.size() && line[i] != ',')) split.wellQuoted = false;
    } else {
      const std::size_t comma = std::min(line.find(',', i), line.size());
      field = Runtime::TrimBlanks(std::string(line.substr(i, comma - i)));
      i = comma;
    }
    if (!split.wellQuoted) return split;
    if (split.fields.size() <= kFieldCount) split.fields.push_back(std::move(field));
    ++split.count;
    if (i >= line.size()) return split;
    ++i;  // the comma
  }
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

std::string_view WithoutMark(std::string_view line) {
  return line.substr(0, kByteOrderMark.size()) == kByteOrderMark ? line.substr(kByteOrderMark.size()) : line;
}

bool IsHeader(const CsvLine& line) {
  if (!line.wellQuoted || line.count != kFieldCount) return false;
  for (std::size_t k = 0; k < kFieldCount; ++k) {
    if (!EqualsIgnoringCase(line.fields[k], kColumns[k])) return false;
  }
  return true;
}

bool AllEmpty(const CsvLine& line) {
  for (const std::string& field : line.fields) {
    if (!field.empty()) return false;
  }
  return line.wellQuoted;
}

// The messages name the line and the group, their first two values: on
// loading the line is where to look, on saving the group.
Runtime::Message AtLine(Runtime::MessageCode code, std::size_t line, std::int32_t group,
                        std::vector<std::string> values) {
  values.insert(values.begin(), {std::to_string(line), std::to_string(group)});
  return Runtime::Message(code, std::move(values));
}

// Checks the numbers of one group, as the analysis will read them.
void CheckGroup(const SummaryCsvGroup& group, std::size_t line, std::int32_t g) {
  std::int32_t n = 0;
  try {
    n = Runtime::StrToInt(group.n);
  } catch (const Runtime::ConversionError&) {
    throw Runtime::Error(AtLine(Runtime::MessageCode::SummaryNNotWhole, line, g, {Runtime::Cp932ToUtf8(group.n)}));
  }
  if (n < 1) {
    throw Runtime::Error(AtLine(Runtime::MessageCode::SummaryNBelowOne, line, g, {Runtime::Cp932ToUtf8(group.n)}));
  }
  const auto number = [&](const std::string& text, const char* column) {
    Extended value = 0;
    try {
      value = Runtime::StrToFloat(text);
    } catch (const Runtime::ConversionError&) {
      throw Runtime::Error(
          AtLine(Runtime::MessageCode::SummaryValueNotANumber, line, g, {column, Runtime::Cp932ToUtf8(text)}));
    }
    if (!Runtime::WithinDoubleRange(value)) {
      throw Runtime::OutOfDoubleRange(
          AtLine(Runtime::MessageCode::LineValueOutOfRange, line, g, {column, Runtime::Cp932ToUtf8(text)}));
    }
    return value;
  };
  number(group.mean, "mean");
  if (number(group.sd, "sd") < 0) {
    throw Runtime::Error(AtLine(Runtime::MessageCode::SummarySdInvalid, line, g, {Runtime::Cp932ToUtf8(group.sd)}));
  }
}

[[noreturn]] void TooManyGroups(std::int64_t groups) {
  throw Runtime::Error(Runtime::MessageCode::FileGroupsTooMany,
                       {std::to_string(groups), std::to_string(MaxSummaryGroups())});
}

// The groups of the file after its first line, each checked.
std::vector<SummaryCsvGroup> ReadGroups(Runtime::TextReader& file) {
  std::vector<SummaryCsvGroup> groups;
  for (std::size_t line = 2; !file.AtEnd(); ++line) {
    const CsvLine split = SplitLine(file.ReadLine());
    if (AllEmpty(split)) continue;
    if (!split.wellQuoted) {
      throw Runtime::Error(Runtime::MessageCode::SummaryQuoteNotClosed, {std::to_string(line)});
    }
    if (split.count != kFieldCount) {
      throw Runtime::Error(Runtime::MessageCode::SummaryFieldCount,
                           {std::to_string(line), std::to_string(split.count)});
    }
    if (static_cast<std::int32_t>(groups.size()) == MaxSummaryGroups()) {
      // The rest is only counted, for the message.
      std::int64_t count = static_cast<std::int64_t>(groups.size()) + 1;
      while (!file.AtEnd()) count += AllEmpty(SplitLine(file.ReadLine())) ? 0 : 1;
      TooManyGroups(count);
    }
    SummaryCsvGroup group{split.fields[0], split.fields[1], split.fields[2], split.fields[3]};
    CheckGroup(group, line, static_cast<std::int32_t>(groups.size()) + 1);
    groups.push_back(std::move(group));
  }
  return groups;
}

void CheckHeader(const std::string& firstLine) {
  if (!IsHeader(SplitLine(WithoutMark(firstLine)))) throw Runtime::Error(Runtime::MessageCode::SummaryHeaderMissing);
}

void ReadCsv(Runtime::TextReader& file, std::string& mswgField, CellGrid& grid) {
  CheckHeader(file.ReadLine());
  PutSummaryGroups(ReadGroups(file), mswgField, grid);
}

}  // namespace

void CheckSummaryGroup(const SummaryCsvGroup& group, std::size_t line, std::int32_t g) { CheckGroup(group, line, g); }

void PutSummaryGroups(const std::vector<SummaryCsvGroup>& groups, std::string& mswgField, CellGrid& grid) {
  const auto count = static_cast<std::int32_t>(groups.size());
  grid.SetColCount(count + 1);
  for (std::int32_t g = 1; g <= count; ++g) {
    const SummaryCsvGroup& group = groups[static_cast<std::size_t>(g - 1)];
    grid.SetCell(g, kLabelRow, group.label);
    grid.SetCell(g, kMeanRow, group.mean);
    grid.SetCell(g, kSizeRow, group.n);
    grid.SetCell(g, kSdRow, group.sd);
  }
  NumberGroupTitles(grid);
  mswgField.clear();
}

namespace {

std::int32_t GroupCount(const CellGrid& grid) { return grid.ColCount() - 1; }

SummaryCsvGroup GridGroup(const CellGrid& grid, std::int32_t g) {
  using Runtime::TrimBlanks;
  return {TrimBlanks(grid.Cell(g, kLabelRow)), TrimBlanks(grid.Cell(g, kSizeRow)), TrimBlanks(grid.Cell(g, kMeanRow)),
          TrimBlanks(grid.Cell(g, kSdRow))};
}

// A field as RFC 4180 writes it: quoted when it holds a comma or a quote.
std::string Field(const std::string& text) {
  if (text.find_first_of(",\"") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The label in UTF-8, or the error naming its group when a byte of it is no
// Shift-JIS (the conversion would put "?" for it).
std::string Utf8Label(const std::string& label, std::int32_t g) {
  std::string utf8 = Runtime::Cp932ToUtf8(label);
  if (Runtime::Utf8ToCp932(utf8) != label) {
    throw Runtime::ConversionError(Runtime::MessageCode::LabelNotValidCp932, {std::to_string(g)});
  }
  return utf8;
}

}  // namespace

bool OpensSummaryCsv(std::string_view firstLine) {
  const CsvLine split = SplitLine(WithoutMark(firstLine));
  return split.count >= 2 && EqualsIgnoringCase(split.fields[0], kColumns[0]);
}

void ReadSummaryCsv(const std::string& path, std::string& mswgField, CellGrid& grid) {
  Runtime::TextReader file(path);
  ReadCsv(file, mswgField, grid);
}

void CheckSummaryCsv(const CellGrid& grid) {
  if (GroupCount(grid) > MaxSummaryGroups()) {
    // A file that could not be loaded again: the old one is kept instead.
    throw Runtime::Error(Runtime::MessageCode::TableGroupsTooManyToSave,
                         {std::to_string(GroupCount(grid)), std::to_string(MaxSummaryGroups())});
  }
  for (std::int32_t g = 1; g <= GroupCount(grid); ++g) {
    const SummaryCsvGroup group = GridGroup(grid, g);
    Utf8Label(group.label, g);
    CheckGroup(group, static_cast<std::size_t>(g) + 1, g);
  }
}

void WriteSummaryCsv(const std::string& path, const CellGrid& grid) {
  CheckSummaryCsv(grid);
  Runtime::TextWriter file(path);
  file.WriteLine(std::string(kByteOrderMark) + std::string(kHeader));
  for (std::int32_t g = 1; g <= GroupCount(grid); ++g) {
    const SummaryCsvGroup group = GridGroup(grid, g);
    // The checked numbers are ASCII, the same bytes in either encoding.
    file.WriteLine(Field(Utf8Label(group.label, g)) + "," + Field(group.n) + "," + Field(group.mean) + "," +
                   Field(group.sd));
  }
  file.Commit();
}

SummaryFormat ReadSummaryData(const std::string& path, std::string& mswgField, CellGrid& grid) {
  std::size_t groupsLine = 0;
  return ReadSummaryData(path, mswgField, grid, groupsLine);
}

SummaryFormat ReadSummaryData(const std::string& path, std::string& mswgField, CellGrid& grid,
                              std::size_t& groupsLine) {
  Runtime::TextReader file(path);
  if (!OpensSummaryCsv(Runtime::TextReader(file).ReadLine())) {
    groupsLine = ReadSummaryFile(path, mswgField, grid);
    return SummaryFormat::Lines;
  }
  ReadCsv(file, mswgField, grid);
  return SummaryFormat::Csv;
}

bool IsSummaryCsvFile(const std::string& path) {
  try {
    Runtime::TextReader file(path);
    return OpensSummaryCsv(file.ReadLine());
  } catch (const Runtime::Error&) {
    return false;
  }
}

}  // namespace UPairlo
