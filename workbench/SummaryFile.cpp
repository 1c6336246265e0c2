#include "SummaryFile.h"

#include <cstdint>

#include "ByteText.h"
#include "Errors.h"
#include "NumberFormat.h"
#include "SeekQ.h"
#include "TextFile.h"

namespace UPairlo {
namespace {

// The group count is the next token of at most this many bytes.
constexpr std::size_t kCountTokenBytes = 32;
// Rows 1 to 3 of the summary grid: label, mean, number of observations.
constexpr std::int32_t kValueRows = kSizeRow;

// A group count: an optional sign and decimal digits, or a hexadecimal number
// after "$", "x" or "0x" (either case of x), in the 32-bit signed range.
// Anything else is the text file's invalid-number error.
std::int32_t ParseCount(std::string token) {
  const std::size_t afterSign = !token.empty() && (token[0] == '+' || token[0] == '-') ? 1 : 0;
  // A bare "x" prefix reads as "$", the form the typed-integer conversion knows.
  if (afterSign < token.size() && (token[afterSign] == 'x' || token[afterSign] == 'X')) {
    token[afterSign] = '$';
  }
  try {
    return Runtime::StrToInt(token);
  } catch (const Runtime::ConversionError&) {
    throw Runtime::IoError(106);
  }
}

std::int32_t ReadGroupCount(Runtime::TextReader& reader) {
  reader.SkipBlanks();
  if (reader.AtEnd()) return 0;
  const std::int32_t count = ParseCount(reader.ReadToken(kCountTokenBytes));
  reader.SkipLine();
  return count;
}

}  // namespace

std::int32_t MaxSummaryGroups() { return USeekQNEq::MaxGroups; }

void WriteSummaryFile(const std::string& path, const std::string& mswgText, const CellGrid& grid) {
  const std::int32_t groups = grid.ColCount() - 1;
  if (groups > MaxSummaryGroups()) {
    // A file that could not be loaded again: the old one is kept instead.
    throw Runtime::Error(Runtime::MessageCode::TableGroupsTooManyToSave,
                         {std::to_string(groups), std::to_string(MaxSummaryGroups())});
  }
  Runtime::TextWriter file(path, Runtime::WrittenText::ShiftJisData);
  file.WriteLine(Runtime::TrimBlanks(mswgText));
  file.WriteLine(std::to_string(groups));
  for (std::int32_t g = 1; g <= groups; ++g) {
    for (std::int32_t j = 1; j <= kValueRows; ++j) file.WriteLine(Runtime::TrimBlanks(grid.Cell(g, j)));
  }
  file.Commit();
}

std::size_t ReadSummaryFile(const std::string& path, std::string& mswgField, CellGrid& grid) {
  Runtime::TextReader file(path);
  mswgField = file.ReadLine();
  const std::int32_t count = ReadGroupCount(file);
  if (count == INT32_MAX) throw Runtime::IntegerOverflow();
  if (count > MaxSummaryGroups()) {
    throw Runtime::Error(Runtime::MessageCode::FileGroupsTooMany,
                         {std::to_string(count), std::to_string(MaxSummaryGroups())});
  }
  const std::size_t groupsLine = file.Line();
  grid.SetColCount(count + 1);
  for (std::int32_t g = 1; g <= grid.ColCount() - 1; ++g) {
    for (std::int32_t j = 1; j <= kValueRows; ++j) grid.SetCell(g, j, file.ReadLine());
    for (std::int32_t j = kValueRows + 1; j <= grid.RowCount() - 1; ++j) grid.SetCell(g, j, "");
  }
  NumberGroupTitles(grid);
  return groupsLine;
}

std::size_t SummaryFileLine(std::size_t groupsLine, std::int32_t g, std::int32_t row) {
  return groupsLine + static_cast<std::size_t>(kValueRows) * static_cast<std::size_t>(g - 1) +
         static_cast<std::size_t>(row - kLabelRow);
}

}  // namespace UPairlo
