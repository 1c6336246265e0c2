#include "ReaderChecks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Analyses.h"
#include "ByteText.h"
#include "CellGrid.h"
#include "Cp932.h"
#include "Errors.h"
#include "FuzzCheck.h"
#include "Messages.h"
#include "RawCsv.h"
#include "Report.h"
#include "SummaryCsv.h"
#include "SummaryFile.h"
#include "TextFile.h"

namespace UPairlo {

CheckFolder::CheckFolder() {
  const char* base = std::getenv("TMPDIR");
  path_ = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/reader-checks-XXXXXX";
  if (::mkdtemp(path_.data()) == nullptr) throw std::runtime_error("mkdtemp " + path_);
  input_ = path_ + "/input";
  saved_ = path_ + "/saved";
}

CheckFolder::~CheckFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ObservationCellFromDecimals(Extended value) {
  char exact[128];
  std::snprintf(exact, sizeof exact, "%.60Lf", std::fabs(value));
  const char* point = std::strchr(exact, '.');
  const unsigned long long tenths =
      std::strtoull(exact, nullptr, 10) * 10 + static_cast<unsigned>(point[1] - '0') + (point[2] >= '5' ? 1 : 0);
  std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  if (value < 0) text.insert(0, 1, '-');
  return std::string(text.size() < 7 ? 7 - text.size() : 0, ' ') + text;
}

namespace {

using Place = std::pair<std::int32_t, std::int32_t>;  // column, row
using Cells = std::map<Place, std::string>;
using Fuzzing::Shown;

// The text-file rules read one byte at a time: a byte 26 ends the file, a
// line ends at LF, every CR is dropped, a line after the end is empty.
class ReferenceText {
 public:
  explicit ReferenceText(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find('\x1a'))) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }

  std::string Line() {
    std::string line;
    while (pos_ < bytes_.size()) {
      const char c = bytes_[pos_++];
      if (c == '\n') break;
      if (c != '\r') line += c;
    }
    return line;
  }

  void SkipBlanks() {
    while (!AtEnd() && static_cast<unsigned char>(bytes_[pos_]) <= 32) ++pos_;
  }

  std::string Token(std::size_t maxBytes) {
    std::string token;
    while (!AtEnd() && token.size() < maxBytes && static_cast<unsigned char>(bytes_[pos_]) > 32) {
      token += bytes_[pos_++];
    }
    return token;
  }

  void SkipLine() {
    while (!AtEnd() && bytes_[pos_++] != '\n') {
    }
  }

  // The line the next read begins in, from 1.
  std::size_t LineNumber() const {
    return 1 + static_cast<std::size_t>(
                   std::count(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), '\n'));
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

bool IsFieldBlank(char c) { return c >= 1 && static_cast<unsigned char>(c) <= 32; }

// The field rule read one byte at a time.
std::vector<std::string> ReferenceSplit(std::string_view text) {
  const std::string_view line = text.substr(0, text.find('\0'));
  std::vector<std::string> fields;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < line.size() && IsFieldBlank(line[i])) ++i;
  };
  skipBlanks();
  while (i < line.size()) {
    std::string field;
    if (line[i] == '"') {
      for (++i; i < line.size(); ++i) {
        if (line[i] != '"') {
          field += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else {
      for (; i < line.size() && !IsFieldBlank(line[i]) && line[i] != ','; ++i) field += line[i];
    }
    fields.push_back(field);
    skipBlanks();
    if (i < line.size() && line[i] == ',') {
      if (i + 1 == line.size()) fields.emplace_back();
      ++i;
      skipBlanks();
    }
  }
  return fields;
}

// A group count: a sign, then decimal digits or hexadecimal ones after "$",
// "x" or "0x", within 32 bits; nothing when the token is no such number.
std::optional<std::int32_t> ReferenceCount(const std::string& token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  int base = 10;
  if (i < token.size() && (token[i] == '$' || token[i] == 'x' || token[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < token.size() && token[i] == '0' && (token[i + 1] == 'x' || token[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == token.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + digit;
    if (magnitude > (std::int64_t{1} << 31)) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

void Put(Cells& cells, std::int32_t col, std::int32_t row, const std::string& text) {
  if (text.empty()) {
    cells.erase({col, row});
  } else {
    cells[{col, row}] = text;
  }
}

// A grid as a reader finds it: texts in and beyond the counts.
constexpr std::int32_t kOldSpan = 6;

CellGrid OldGrid(std::int32_t cols, std::int32_t rows, Cells& expected) {
  CellGrid grid(cols, rows);
  for (std::int32_t col = 0; col < kOldSpan; ++col) {
    for (std::int32_t row = 0; row < kOldSpan; ++row) {
      grid.SetCell(col, row, "old");
      Put(expected, col, row, "old");
    }
  }
  return grid;
}

struct Counts {
  std::int32_t cols;
  std::int32_t rows;
  std::int32_t fixedCols;
  std::int32_t fixedRows;
};

// How much of the grid around its counts is looked at for texts that should
// not be there; every expected text is looked at wherever it is.
constexpr std::int32_t kSweepCols = 40;
constexpr std::int32_t kSweepRows = 2000;

// The first difference between the grid and what it should hold.
std::optional<std::string> GridDifference(const CellGrid& grid, const Counts& counts, const Cells& expected) {
  const Counts actual{grid.ColCount(), grid.RowCount(), grid.FixedCols(), grid.FixedRows()};
  if (actual.cols != counts.cols || actual.rows != counts.rows || actual.fixedCols != counts.fixedCols ||
      actual.fixedRows != counts.fixedRows) {
    return "counts " + std::to_string(actual.cols) + " x " + std::to_string(actual.rows) + " fixed " +
           std::to_string(actual.fixedCols) + ", " + std::to_string(actual.fixedRows) + " instead of " +
           std::to_string(counts.cols) + " x " + std::to_string(counts.rows) + " fixed " +
           std::to_string(counts.fixedCols) + ", " + std::to_string(counts.fixedRows);
  }
  auto difference = [](std::int32_t col, std::int32_t row, const std::string& have, const std::string& want) {
    return "cell (" + std::to_string(col) + ", " + std::to_string(row) + ") " + Shown(have) + " instead of " +
           Shown(want);
  };
  for (const auto& [place, want] : expected) {
    const std::string& have = grid.Cell(place.first, place.second);
    if (have != want) return difference(place.first, place.second, have, want);
  }
  for (std::int32_t col = -1; col <= std::min(counts.cols + 1, kSweepCols); ++col) {
    for (std::int32_t row = -1; row <= std::min(counts.rows + 1, kSweepRows); ++row) {
      const std::string& have = grid.Cell(col, row);
      if (!have.empty() && expected.count({col, row}) == 0) return difference(col, row, have, "");
    }
  }
  return std::nullopt;
}

void WriteInput(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot write " + path);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      throw std::runtime_error("cannot write " + path);
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

// The reader's lines against the rule's.
std::optional<std::string> LineDifference(const std::string& path, const std::string& bytes) {
  Runtime::TextReader reader(path);
  ReferenceText reference(bytes);
  for (int line = 1;; ++line) {
    if (reader.AtEnd() != reference.AtEnd()) return "end of file after line " + std::to_string(line - 1);
    if (reference.AtEnd()) return std::nullopt;
    const std::string have = reader.ReadLine();
    const std::string want = reference.Line();
    if (have != want) return "line " + std::to_string(line) + " " + Shown(have) + " instead of " + Shown(want);
  }
}

// What ReadSummaryFile must leave, or the error it must raise.
enum class SummaryOutcome { Read, BadCount, CountOverflow, TooManyGroups, Unconvertible };

struct ExpectedSummary {
  SummaryOutcome outcome = SummaryOutcome::Read;
  std::string mswg;
  Counts counts{};
  std::size_t groupsLine = 0;
};

ExpectedSummary ReferenceSummaryRead(const std::string& bytes, Cells& cells) {
  ExpectedSummary expected;
  ReferenceText text(bytes);
  expected.mswg = text.Line();
  std::int32_t count = 0;
  text.SkipBlanks();
  if (!text.AtEnd()) {
    const std::optional<std::int32_t> parsed = ReferenceCount(text.Token(32));
    if (!parsed) {
      expected.outcome = SummaryOutcome::BadCount;
      return expected;
    }
    count = *parsed;
    text.SkipLine();
  }
  if (count == INT32_MAX) {
    expected.outcome = SummaryOutcome::CountOverflow;
  } else if (count > MaxSummaryGroups()) {
    expected.outcome = SummaryOutcome::TooManyGroups;
  }
  if (expected.outcome != SummaryOutcome::Read) return expected;
  expected.groupsLine = text.LineNumber();
  const std::int32_t cols = std::max(count + 1, 1);
  expected.counts = {cols, 4, cols <= 1 ? 0 : 1, 1};
  for (std::int32_t g = 1; g < cols; ++g) {
    for (std::int32_t j = 1; j <= 3; ++j) Put(cells, g, j, text.Line());
    Put(cells, g, 0, GroupTitle(g));
  }
  return expected;
}

SummaryOutcome ActualSummaryRead(const std::string& path, std::string& mswg, CellGrid& grid, std::size_t& groupsLine) {
  try {
    groupsLine = ReadSummaryFile(path, mswg, grid);
    return SummaryOutcome::Read;
  } catch (const Runtime::IoError& e) {
    if (e.Code() != 106) throw;
    return SummaryOutcome::BadCount;
  } catch (const Runtime::IntegerOverflow&) {
    return SummaryOutcome::CountOverflow;
  } catch (const Runtime::ConversionError&) {
    return SummaryOutcome::Unconvertible;
  } catch (const Runtime::Error& e) {
    // The reader's own refusal of a count is a plain Error.
    if (typeid(e) != typeid(Runtime::Error)) throw;
    return SummaryOutcome::TooManyGroups;
  }
}

// Save then load gives back the MSWG text, the count and every value,
// trimmed at both ends.
std::optional<std::string> SummaryRoundTrip(const std::string& mswg, const CellGrid& grid, const CheckFolder& folder) {
  WriteSummaryFile(folder.Saved(), mswg, grid);
  std::string mswgAgain;
  CellGrid again(3, 4);
  ReadSummaryFile(folder.Saved(), mswgAgain, again);
  if (mswgAgain != Runtime::TrimBlanks(mswg)) return "saved and loaded MSWG " + Shown(mswgAgain);
  Cells cells;
  for (std::int32_t g = 1; g < grid.ColCount(); ++g) {
    Put(cells, g, 0, GroupTitle(g));
    for (std::int32_t j = 1; j <= 3; ++j) Put(cells, g, j, Runtime::TrimBlanks(grid.Cell(g, j)));
  }
  if (auto difference = GridDifference(again, {grid.ColCount(), 4, grid.FixedCols(), 1}, cells)) {
    return "saved and loaded: " + *difference;
  }
  return std::nullopt;
}

// A cell that a save and a load give back as it is: no blank, comma or byte
// 26 anywhere, and no double quote in front.
bool KeepsThroughCsv(const std::string& text) {
  if (!text.empty() && text[0] == '"') return false;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) <= 32 || c == ',') return false;
  }
  return true;
}

std::optional<std::string> RawRoundTrip(const CellGrid& grid, const CheckFolder& folder) {
  Cells cells;
  for (std::int32_t row = 1; row < grid.RowCount(); ++row) {
    for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
      if (!KeepsThroughCsv(grid.Cell(col, row))) return std::nullopt;
      Put(cells, col, row, grid.Cell(col, row));
    }
  }
  for (std::int32_t col = 1; col < grid.ColCount(); ++col) Put(cells, col, 0, GroupTitle(col));
  WriteRawCsv(folder.Saved(), grid);
  CellGrid again(3, 3);
  ReadRawCsv(folder.Saved(), again);
  const Counts counts{grid.ColCount(), grid.RowCount(), grid.FixedCols(), grid.FixedRows()};
  if (auto difference = GridDifference(again, counts, cells)) return "saved and loaded: " + *difference;
  return std::nullopt;
}

// Whether a text that the readers refused as no double's names one: glibc's
// own reading of it, words of infinity and NaN included, is no finite double.
bool NoDoubleCarries(const std::string& utf8) {
  return !std::isfinite(static_cast<double>(std::strtold(utf8.c_str(), nullptr)));
}

// Whether a UTF-8 text holds kana or kanji: their characters' lead bytes are
// E3 to E9, and no character of the English forms has one.
bool HoldsJapanese(const std::string& utf8) {
  return std::any_of(utf8.begin(), utf8.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xE3 && byte <= 0xE9;
  });
}

// A reader's refusal is a message of the catalogue, which the command line
// can put in English: its English text, the values taken out, has no
// Japanese left. The longest values go first, whole: one value, a group's
// number, can stand inside another, its label.
std::optional<std::string> UncodedDifference(const Runtime::Error& e) {
  const Runtime::Message& message = e.Told();
  if (!message.Code()) return "a refusal without a code: " + Shown(e.what());
  std::string english = Runtime::MessageIn(Runtime::Language::English, message);
  std::vector<std::string> values = message.Values();
  std::sort(values.begin(), values.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& value : values) {
    for (std::size_t at; !value.empty() && (at = english.find(value)) != std::string::npos;)
      english.erase(at, value.size());
  }
  if (HoldsJapanese(english)) return "Japanese in the English refusal " + Shown(english);
  return std::nullopt;
}

// The values of a refusal of a value that no double carries made with
// `code`; nothing when the message is of another.
std::optional<std::vector<std::string>> RefusalValues(const Runtime::Message& message, Runtime::MessageCode code) {
  if (message.Code() != code) return std::nullopt;
  return message.Values();
}

// The first observation that no double carries, refused by the window with
// its group and place in the group and by tukey, reading the same file, with
// its line and field: the same cell, which holds the text named.
std::optional<std::string> RawRefusalDifference(const CellGrid& grid, const std::string& path,
                                                const Runtime::Error& windowRefusal) {
  Runtime::Message tukeyMessage = Runtime::Message::Plain({});
  try {
    LoadRawData(path);
    return "tukey takes the file that the window refuses with " + Shown(windowRefusal.what());
  } catch (const Runtime::OutOfDoubleRange& e) {
    if (auto difference = UncodedDifference(e)) return difference;
    tukeyMessage = e.Told();
  }
  const std::string tukeyText = tukeyMessage.Japanese();
  const std::optional<std::vector<std::string>> values =
      RefusalValues(tukeyMessage, Runtime::MessageCode::LineObservationOutOfRange);
  if (!values) return "tukey's refusal " + Shown(tukeyText);
  const std::int32_t line = std::stoi((*values)[0]);
  const std::int32_t g = std::stoi((*values)[1]) - 1;
  const std::string& text = (*values)[2];
  if (Runtime::Cp932ToUtf8(grid.Cell(g, line)) != text || !NoDoubleCarries(text)) {
    return "tukey's refusal " + Shown(tukeyText) + " of the cell " + Shown(grid.Cell(g, line));
  }
  const std::vector<std::string> window = {std::to_string(g), Runtime::Cp932ToUtf8(grid.Cell(g, kLabelRow)),
                                           std::to_string(line - 1), text};
  if (RefusalValues(windowRefusal.Told(), Runtime::MessageCode::GridObservationOutOfRange) != window) {
    return "the window's refusal " + Shown(windowRefusal.what()) + " beside " + Shown(tukeyText);
  }
  return std::nullopt;
}

// The raw analysis's reading of the groups on what the file gave: every
// observation one that a double carries, the same as tukey's reading of the
// file, or the refusal of the first that is none; and the report's rounding
// of every observation against its decimal expansion.
std::optional<std::string> ObservationDifference(const CellGrid& grid, const std::string& path) {
  RawGroups groups;
  try {
    groups = ReadRawGroups(grid);
  } catch (const Runtime::ConversionError&) {
    return std::nullopt;
  } catch (const Runtime::OutOfDoubleRange& e) {
    if (auto difference = UncodedDifference(e)) return difference;
    return RawRefusalDifference(grid, path, e);
  }
  if (LoadRawData(path).observations != groups.observations) return std::string("tukey reads other observations");
  for (const std::vector<Extended>& values : groups.observations) {
    for (const Extended value : values) {
      if (!std::isfinite(static_cast<double>(value))) return std::string("an observation no double carries read");
      if (!(std::fabs(value) < 1e18L)) continue;
      const std::string have = ObservationCell(value);
      const std::string want = ObservationCellFromDecimals(value);
      if (have != want) return "observation cell " + Shown(have) + " instead of " + Shown(want);
    }
  }
  return std::nullopt;
}

// tukey's reading of a summary file of lines refuses a value that no double
// carries by the line it stands on, which holds the text named: MSWG on
// line 1, a group's mean on its own line.
std::optional<std::string> SummaryRefusalDifference(const std::string& text, const std::string& path) {
  ReferenceText reference(text);
  if (OpensSummaryCsv(reference.Line())) return std::nullopt;  // the summary CSV target's
  Runtime::Message refusal = Runtime::Message::Plain({});
  try {
    LoadSummaryData(path);
    return std::nullopt;
  } catch (const Runtime::OutOfDoubleRange& e) {
    if (auto difference = UncodedDifference(e)) return difference;
    refusal = e.Told();
  } catch (const Runtime::Error&) {
    return std::nullopt;  // the analysis's other refusals
  }
  const std::string message = refusal.Japanese();
  std::size_t line = 1;
  std::string named;
  if (const auto mswg = RefusalValues(refusal, Runtime::MessageCode::LineMswgOutOfRange)) {
    line = std::stoul((*mswg)[0]);
    named = (*mswg)[1];
    if (line != 1) return "MSWG refused on line " + (*mswg)[0];
  } else if (const auto mean = RefusalValues(refusal, Runtime::MessageCode::LineValueOutOfRange)) {
    line = std::stoul((*mean)[0]);
    named = (*mean)[3];
    if ((*mean)[2] != "mean") return "refused " + Shown(message);
  } else {
    return "refused " + Shown(message);
  }
  ReferenceText lines(text);
  for (std::size_t k = 1; k < line; ++k) lines.Line();
  const std::string standing = lines.Line();
  if (Runtime::Cp932ToUtf8(standing) != named || !NoDoubleCarries(named)) {
    return "refused " + Shown(message) + " where line " + std::to_string(line) + " is " + Shown(standing);
  }
  return std::nullopt;
}

}  // namespace

// The text the readers read: a UTF-8 file as converted (the conversion has
// a fuzz target of its own), or nothing when the conversion refuses it.
std::optional<std::string> ReadableText(const std::string& fileBytes) {
  try {
    return Runtime::FileTextAsCp932(fileBytes);
  } catch (const Runtime::ConversionError&) {
    return std::nullopt;
  }
}

std::optional<std::string> CheckSummaryReader(const std::string& fileBytes, const CheckFolder& folder) {
  WriteInput(folder.Input(), fileBytes);
  const std::optional<std::string> text = ReadableText(fileBytes);
  if (text) {
    if (auto difference = LineDifference(folder.Input(), *text)) return difference;
  }

  Cells cells;
  CellGrid grid = OldGrid(3, 4, cells);
  std::string mswg = "old";
  std::size_t groupsLine = 0;
  const SummaryOutcome outcome = ActualSummaryRead(folder.Input(), mswg, grid, groupsLine);

  Cells expectedCells;
  OldGrid(3, 4, expectedCells);
  ExpectedSummary expected{SummaryOutcome::Unconvertible, "old", {}};
  if (text) expected = ReferenceSummaryRead(*text, expectedCells);
  if (outcome != expected.outcome) {
    return "outcome " + std::to_string(static_cast<int>(outcome)) + " instead of " +
           std::to_string(static_cast<int>(expected.outcome));
  }
  if (mswg != expected.mswg) return "MSWG " + Shown(mswg) + " instead of " + Shown(expected.mswg);
  if (outcome != SummaryOutcome::Read) {
    // The grid stays as it was when the count fails.
    return GridDifference(grid, {3, 4, 1, 1}, cells);
  }
  if (auto difference = GridDifference(grid, expected.counts, expectedCells)) return difference;
  if (groupsLine != expected.groupsLine) {
    return "groups from line " + std::to_string(groupsLine) + " instead of " + std::to_string(expected.groupsLine);
  }
  if (auto difference = SummaryRefusalDifference(*text, folder.Input())) return difference;
  return SummaryRoundTrip(mswg, grid, folder);
}

std::optional<std::string> CheckRawCsvReader(const std::string& fileBytes, const CheckFolder& folder) {
  WriteInput(folder.Input(), fileBytes);
  Cells expected;
  CellGrid grid = OldGrid(3, 5, expected);
  const std::optional<std::string> readable = ReadableText(fileBytes);
  if (!readable) {
    try {
      ReadRawCsv(folder.Input(), grid);
      return std::string("a file the conversion refuses was read");
    } catch (const Runtime::ConversionError&) {
      return GridDifference(grid, {3, 5, 1, 1}, expected);
    }
  }
  const std::string& bytes = *readable;
  if (auto difference = LineDifference(folder.Input(), bytes)) return difference;
  ReadRawCsv(folder.Input(), grid);

  ReferenceText text(bytes);
  const std::string labelLine = text.Line();
  const std::vector<std::string> labels = ReferenceSplit(labelLine);
  if (SplitCommaText(labelLine) != labels) return "fields of line 1 " + Shown(labelLine);
  const auto cols = std::max(static_cast<std::int32_t>(labels.size()), 1);
  for (std::int32_t col = 1; col < cols; ++col) Put(expected, col, 0, GroupTitle(col));
  for (std::size_t i = 0; i < labels.size(); ++i) Put(expected, static_cast<std::int32_t>(i), 1, labels[i]);
  std::int32_t rows = 2;
  do {
    const std::string line = text.Line();
    const std::vector<std::string> fields = ReferenceSplit(line);
    if (SplitCommaText(line) != fields) return "fields of line " + std::to_string(rows) + " " + Shown(line);
    for (std::size_t i = 0; i < fields.size(); ++i) Put(expected, static_cast<std::int32_t>(i), rows, fields[i]);
    ++rows;
  } while (!text.AtEnd());

  if (auto difference = GridDifference(grid, {cols, rows, cols <= 1 ? 0 : 1, 1}, expected)) return difference;
  if (auto difference = RawRoundTrip(grid, folder)) return difference;
  return ObservationDifference(grid, folder.Input());
}

namespace {

// The groups of the summary grid's four rows, for comparing two readings.
std::vector<std::string> SummaryCells(const CellGrid& grid) {
  std::vector<std::string> cells;
  for (std::int32_t g = 1; g < grid.ColCount(); ++g) {
    for (std::int32_t row = kLabelRow; row <= kSdRow; ++row) cells.push_back(grid.Cell(g, row));
  }
  return cells;
}

// What a summary CSV read must hold: every group analysable as the window
// reads it, MSWG following from the SDs or an error of the arithmetic.
std::optional<std::string> SummaryCsvGroupsDifference(const CellGrid& grid) {
  if (grid.RowCount() != kSdRow + 1 || grid.ColCount() - 1 > MaxSummaryGroups()) {
    return "counts " + std::to_string(grid.ColCount()) + " x " + std::to_string(grid.RowCount());
  }
  // A header alone gives no groups, and so no SDs to derive MSWG from.
  if (grid.ColCount() <= 1) return std::nullopt;
  try {
    const SummaryTab tab = ReadSummaryTab(grid, "");
    if (tab.failedGroup) return "group " + std::to_string(*tab.failedGroup) + " read that does not convert";
    if (tab.data.sds.size() != static_cast<std::size_t>(grid.ColCount() - 1)) return std::string("SDs lost");
    for (std::int32_t g = 1; g < grid.ColCount(); ++g) {
      if (tab.data.groups.Size(g) < 1) return "group " + std::to_string(g) + " of size below 1";
      if (!std::isfinite(static_cast<double>(tab.data.groups.Mean(g))) ||
          !std::isfinite(static_cast<double>(tab.data.sds[static_cast<std::size_t>(g - 1)]))) {
        return "group " + std::to_string(g) + " read with a value no double carries";
      }
    }
  } catch (const Runtime::FloatError&) {
    // MSWG from groups of one: the SDs, doubles all, square within the
    // extended range.
  } catch (const Runtime::IntegerOverflow&) {
    // The sizes' degrees of freedom beyond 32 bits.
  }
  return std::nullopt;
}

}  // namespace

// The summary CSV through the window's and tukey's reader: the first line
// decides the format; a CSV is read whole and checked, or refused with the
// grid and the MSWG field as they were; what it read saves and loads back.
std::optional<std::string> CheckSummaryCsvReader(const std::string& fileBytes, const CheckFolder& folder) {
  WriteInput(folder.Input(), fileBytes);
  const std::optional<std::string> text = ReadableText(fileBytes);
  if (!text) return std::nullopt;  // the conversion's refusal, checked by the summary target
  const bool csv = OpensSummaryCsv(ReferenceText(*text).Line());
  Cells cells;
  CellGrid grid = OldGrid(3, kSdRow + 1, cells);
  std::string mswg = "old";
  SummaryFormat format = SummaryFormat::Lines;
  try {
    format = ReadSummaryData(folder.Input(), mswg, grid);
  } catch (const Runtime::Error& e) {
    if (!csv) return std::nullopt;  // the summary file's own errors
    if (auto difference = UncodedDifference(e)) return difference;
    if (mswg != "old") return "MSWG " + Shown(mswg) + " after the error " + Shown(e.what());
    return GridDifference(grid, {3, kSdRow + 1, 1, 1}, cells);
  }
  if ((format == SummaryFormat::Csv) != csv) return std::string("format not told by the first line");
  if (!csv) return std::nullopt;
  if (!mswg.empty()) return "MSWG " + Shown(mswg) + " from a summary CSV";
  if (auto difference = SummaryCsvGroupsDifference(grid)) return difference;

  try {
    WriteSummaryCsv(folder.Saved(), grid);
  } catch (const Runtime::ConversionError&) {
    return std::nullopt;  // a label that is no Shift-JIS is not saved
  }
  CellGrid again(3, kSdRow + 1);
  std::string mswgAgain = "old";
  if (ReadSummaryData(folder.Saved(), mswgAgain, again) != SummaryFormat::Csv) return std::string("saved as lines");
  std::vector<std::string> want = SummaryCells(grid);
  for (std::string& cell : want) cell = Runtime::TrimBlanks(cell);
  if (SummaryCells(again) != want) return std::string("saved and loaded groups differ");
  return std::nullopt;
}

int FuzzOneInput(ReaderCheck check, const std::uint8_t* data, std::size_t size) {
  static const CheckFolder folder;
  return Fuzzing::RunCheck([&](const std::string& bytes) { return check(bytes, folder); }, data, size);
}

}  // namespace UPairlo
