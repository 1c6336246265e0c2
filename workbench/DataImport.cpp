/*
 * Decides which reader a data file belongs to and brings tables of other origins into the
 * workbench's grids. OpensAsDataTable sorts the files; an imported one is read, has its layout
 * detected and is arranged into groups or summary records. The two Fill functions turn these into
 * cells, and the two LoadAny functions then read their own temporary grid back as a tab's grid is
 * read, so that imported data meet the same checks as typed data. Texts are UTF-8 until they enter
 * a grid, code page 932 from there on. A Tables::Error from these steps leaves as a Runtime::Error
 * that carries the path.
 */
#include "DataImport.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

#include "Cp932.h"
#include "Delimited.h"
#include "Errors.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "SeekQ.h"
#include "SummaryCsv.h"
#include "SummaryFile.h"

namespace UPairlo {
namespace {

// "ラベル", the first field of the workbench's raw CSV, in code page 932
// and in UTF-8.
constexpr std::string_view kLabelCp932 = "\x83\x89\x83\x78\x83\x8B";
constexpr std::string_view kLabelUtf8 = "ラベル";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// The bytes of a delimited file whose records tell whether it is a table.
constexpr std::size_t kBytesThatTell = 1 << 16;

// A file that cannot be opened gives an empty string rather than an error, and one shorter than
// `count` gives just what it holds.
std::string FirstBytes(const std::string& path, std::size_t count) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return std::string();
  std::string bytes(count, '\0');
  bytes.resize(std::fread(bytes.data(), 1, count, file.get()));
  return bytes;
}

// A UTF-8 text in code page 932, or nothing when a character has no place
// there.
std::optional<std::string> InCp932(const std::string& utf8) {
  std::string cp932 = Runtime::Utf8ToCp932(utf8);
  // The way back shows the loss: a character that was replaced or dropped does not return as
  // itself, so the two texts differ.
  if (Runtime::Cp932ToUtf8(cp932) != utf8) return std::nullopt;
  return cp932;
}

std::string Label(const std::string& utf8) {
  if (std::optional<std::string> cp932 = InCp932(utf8)) return *cp932;
  throw Runtime::Error(Runtime::MessageCode::LabelNotInCp932, {utf8});
}

std::string Shortest(double value) {
  char buffer[32];
  // to_chars writes no closing zero, so the text ends at the pointer it returns. The longest
  // double takes 24 characters, which fit the buffer.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// An observation as the grid shows it: as the file wrote it where that is
// plain C notation for the same number, else the shortest decimal that
// reads back as it; with the user's decimal separator.
std::string ObservationText(double value, const std::string& written) {
  std::string text = written;
  if (text.empty() || Tables::ClassifyText(text).kind != Tables::CellKind::Number ||
      Tables::ClassifyText(text).number != value) {
    text = Shortest(value);
  }
  // Done last, since the check above needs the text with the point the file wrote.
  const char separator = Runtime::ProgramNumberFormat().decimalSeparator;
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

[[noreturn]] void TooManyGroups(std::size_t groups) {
  throw Runtime::Error(Runtime::MessageCode::FileGroupsTooMany,
                       {std::to_string(groups), std::to_string(USeekQNEq::MaxGroups)});
}

}  // namespace

bool IsWorkbenchRawCsv(const std::string& path) {
  std::string head = FirstBytes(path, 64);
  if (head.compare(0, kUtf8Mark.size(), kUtf8Mark) == 0) head.erase(0, kUtf8Mark.size());
  // With no comma or line end in the 64 bytes, `end` is npos and substr takes them all.
  const std::size_t end = head.find_first_of(",\r\n");
  std::string first = head.substr(0, end);
  // A field of blanks alone gives npos here; the min turns that into the field's length, so all of
  // it is erased.
  first.erase(0, std::min(first.size(), first.find_first_not_of(" \t")));
  while (!first.empty() && (first.back() == ' ' || first.back() == '\t')) first.pop_back();
  return first == kLabelCp932 || first == kLabelUtf8;
}

Runtime::Message TableProblemMessage(const Tables::Error& error, const std::string& path) {
  using Runtime::MessageCode;
  const std::vector<std::string>& v = error.values();
  // A problem that carries fewer values than its message takes gets empty texts instead of a read
  // past the end.
  const auto value = [&](std::size_t k) { return k < v.size() ? v[k] : std::string(); };
  switch (error.problem()) {
    case Tables::Problem::Unreadable: return {MessageCode::FileUnreadable, {path, value(0), value(1)}};
    case Tables::Problem::NoSuchSheet: return {MessageCode::NoSuchSheet, {path, value(0), value(1)}};
    case Tables::Problem::Empty: return {MessageCode::NoData, {path}};
    case Tables::Problem::LayoutChoice: return {MessageCode::ChooseLayoutColumns, {path, value(0), value(1)}};
    case Tables::Problem::NoSuchColumn: return {MessageCode::NoSuchColumn, {path, value(0), value(1)}};
    case Tables::Problem::NoLayout: return {MessageCode::NoLayout, {path, value(0)}};
    case Tables::Problem::NotANumber:
      // An empty first value means there is no sheet to name, so the message without one is
      // chosen.
      if (value(0).empty()) return {MessageCode::CellNotANumber, {path, value(1), value(2), value(3)}};
      return {MessageCode::SheetCellNotANumber, {path, value(0), value(1), value(2), value(3)}};
  }
  return Runtime::Message::Plain(error.what());
}

Tables::TableFile ReadDataFile(const std::string& path, const std::string& sheet) {
  try {
    return Tables::ReadTableFile(path, sheet);
  } catch (const Tables::Error& e) {
    throw Runtime::Error(TableProblemMessage(e, path));
  }
}

DataImport ArrangeDataFile(const std::string& path, const Tables::Sheet& sheet, const Tables::Layout& layout) {
  try {
    DataImport data;
    data.layout = layout;
    // Just one of `groups` and `summaries` is filled; the other stays empty, and layout.kind tells
    // which to read.
    if (layout.kind == Tables::LayoutKind::Summary) {
      data.summaries = Tables::ArrangeSummaries(sheet, layout);
    } else {
      data.groups = Tables::ArrangeGroups(sheet, layout);
    }
    return data;
  } catch (const Tables::Error& e) {
    throw Runtime::Error(TableProblemMessage(e, path));
  }
}

DataImport ImportDataFile(const std::string& path, const std::string& sheet, const Tables::LayoutRequest& request) {
  const Tables::TableFile file = ReadDataFile(path, sheet);
  Tables::Layout layout;
  try {
    // Only the detection needs a try here: the steps before and after it translate their own
    // errors.
    layout = Tables::DetectLayout(file.sheet, request);
  } catch (const Tables::Error& e) {
    throw Runtime::Error(TableProblemMessage(e, path));
  }
  return ArrangeDataFile(path, file.sheet, layout);
}

void FillRawGrid(const Tables::GroupedData& data, CellGrid& grid) {
  if (data.groups.size() > static_cast<std::size_t>(USeekQNEq::MaxGroups)) TooManyGroups(data.groups.size());
  std::vector<std::string> labels;
  std::size_t rows = 0;
  for (const Tables::Group& group : data.groups) {
    // All labels are converted before the grid is first touched, so one that cannot be converted
    // leaves the grid unchanged.
    labels.push_back(Label(group.label));
    rows = std::max(rows, group.values.size());
  }
  // The grid's counts are 32-bit: a group of more observations than a row
  // count holds is more than any grid shows.
  if (rows > static_cast<std::size_t>(INT32_MAX - 2)) throw Runtime::IntegerOverflow();
  const auto groups = static_cast<std::int32_t>(labels.size());
  // Rows 0 and 1 hold titles and labels: a longest group of 5 values gives 7 rows, with
  // observations in rows 2 to 6. The minimum of 3 keeps one observation row when no group has a
  // value.
  const std::int32_t rowCount = std::max<std::int32_t>(3, static_cast<std::int32_t>(rows) + 2);
  grid.SetColCount(groups + 1);
  grid.SetRowCount(rowCount);
  grid.SetCell(0, 1, std::string(kLabelCp932));
  for (std::int32_t g = 1; g <= groups; ++g) {
    const Tables::Group& group = data.groups[static_cast<std::size_t>(g - 1)];
    grid.SetCell(g, 1, labels[static_cast<std::size_t>(g - 1)]);
    for (std::int32_t r = 2; r < rowCount; ++r) {
      const auto k = static_cast<std::size_t>(r - 2);
      // Shorter groups are written out with empty texts because the grid keeps old cells when its
      // counts change. With groups of 3 and 5 values, the first gets rows 2 to 4 filled and rows 5
      // and 6 emptied. `texts` must be as long as `values`.
      grid.SetCell(g, r, k < group.values.size() ? ObservationText(group.values[k], group.texts[k]) : std::string());
    }
  }
  // The numbering runs over the grid's counts, so it has to follow SetColCount and SetRowCount.
  NumberGroupTitles(grid);
  NumberObservationTitles(grid);
}

void FillSummaryGrid(const std::vector<Tables::SummaryRecord>& records, std::string& mswgField, CellGrid& grid) {
  if (records.size() > static_cast<std::size_t>(MaxSummaryGroups())) TooManyGroups(records.size());
  std::vector<SummaryCsvGroup> groups;
  for (const Tables::SummaryRecord& record : records) {
    SummaryCsvGroup group{Label(record.label), Runtime::Utf8ToCp932(record.size), Runtime::Utf8ToCp932(record.mean),
                          Runtime::Utf8ToCp932(record.sd.value_or(""))};
    // The group is not yet in the list, so size + 1 is its number from 1: the third record finds 2
    // and is checked as group 3. The grid and MSWG are written only after every record has passed.
    CheckSummaryGroup(group, static_cast<std::size_t>(record.row), static_cast<std::int32_t>(groups.size()) + 1);
    groups.push_back(std::move(group));
  }
  PutSummaryGroups(groups, mswgField, grid);
}

RawGroups LoadAnyRawData(const std::string& path, const std::string& sheet, const Tables::LayoutRequest& request) {
  // Naming a sheet or a column asks for the import, whatever the file looks like.
  if (sheet.empty() && request.group.empty() && request.value.empty() && !OpensAsDataTable(path)) {
    return LoadRawData(path);
  }
  const DataImport data = ImportDataFile(path, sheet, request);
  if (data.layout.kind == Tables::LayoutKind::Summary) {
    throw Runtime::Error(Runtime::MessageCode::SummaryTableGiven, {path});
  }
  CellGrid grid(3, 3);
  FillRawGrid(data.groups, grid);
  RawGroups groups = ReadRawGroups(grid);
  // The grid has no place for these counts, so they are added afterwards, in the order of the
  // columns.
  for (const Tables::Group& group : data.groups.groups) groups.missing.push_back(group.missing);
  return groups;
}

bool OpensAsDataTable(const std::string& path) {
  // The workbench's own CSV files are delimited texts too, so they must be ruled out before the
  // tests below.
  if (IsWorkbenchRawCsv(path) || IsSummaryCsvFile(path)) return false;
  if (Tables::KindOf(FirstBytes(path, 4096), path) != Tables::FileKind::Delimited) return true;
  // A delimited text is a table with a header over two columns or more in
  // which a layout is found, or the columns to choose one from. The
  // workbench's summary file of lines, whose first line is MSWG, is none.
  // Its first records tell, so that a large file is read once, not twice.
  std::string head = FirstBytes(path, kBytesThatTell);
  // A full buffer may stop inside a record, so the part after the last line end is cut off.
  // Without a line end, npos + 1 is 0 and everything goes.
  if (head.size() == kBytesThatTell) head.erase(head.find_last_of('\n') + 1);
  try {
    const Tables::Sheet sheet = Tables::ReadDelimited(head);
    if (!sheet.header || sheet.columns.size() < 2) return false;
    try {
      // Called for its exception alone; the layout is detected again when the file is imported.
      Tables::DetectLayout(sheet);
    } catch (const Tables::Error& e) {
      // The inner catch keeps this case from the outer one, which would answer false: a table
      // whose columns must still be chosen counts as a table.
      return e.problem() == Tables::Problem::LayoutChoice;
    }
    return true;
  } catch (const std::exception&) {
    // A text that cannot be read as delimited is no error here; the caller turns to the
    // workbench's own readers.
    return false;
  }
}

Statistics::Summaries LoadAnySummaryData(const std::string& path, const std::string& sheet) {
  if (sheet.empty() && !OpensAsDataTable(path)) return LoadSummaryData(path);
  const DataImport data = ImportDataFile(path, sheet, {});
  if (data.layout.kind != Tables::LayoutKind::Summary) {
    throw Runtime::Error(Runtime::MessageCode::NotASummaryTable, {path});
  }
  // Rows 0 to kSdRow, so that the SD row is the grid's last.
  CellGrid grid(3, kSdRow + 1);
  std::string mswgText;
  FillSummaryGrid(data.summaries, mswgText, grid);
  SummaryTab tab = ReadSummaryTab(grid, mswgText);
  if (tab.failedGroup) throw Runtime::Error(PossibleErrorMessage(grid, *tab.failedGroup));
  return std::move(tab.data);
}

std::optional<Runtime::Message> MissingNote(const Tables::GroupedData& data) {
  std::string list;
  for (const Tables::Group& group : data.groups) {
    // Groups without missing values are left out: counts of 1, 0 and 2 for a, b and c give "a (1),
    // c (2)".
    if (group.missing > 0)
      list += (list.empty() ? "" : ", ") + group.label + " (" + std::to_string(group.missing) + ")";
  }
  if (list.empty()) return std::nullopt;
  return Runtime::Message(Runtime::MessageCode::MissingValuesSkipped, {list});
}

}  // namespace UPairlo
