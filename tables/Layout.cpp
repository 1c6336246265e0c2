/*
 * Decides which columns of a sheet hold groups and which hold values, then gathers the cells
 * accordingly. ProfileColumns counts and classifies the cells of each column, and DetectLayout
 * tries the possible readings of those profiles in a fixed order, throwing when none or more than
 * one is left. The Layout it returns holds only column indices, so ArrangeGroups and
 * ArrangeSummaries need the same sheet it was made from. Nothing is kept between calls: each
 * function that takes only a sheet profiles it anew.
 */
#include "Layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace Tables {
namespace {

// Distinct values are counted up to here: more groups than the analyses
// take (1000) make no group column anyway.
constexpr std::size_t kDistinctBound = 1001;
// A numeric column reads as codes of groups, not as measurements, when it
// holds whole numbers only, two to this many distinct ones, each on
// average at least twice (doses 0, 10, 100, 1000; months 5 to 9).
constexpr std::size_t kMostCodes = 20;

std::string Shortest(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Only A to Z change. The bytes of a multi-byte UTF-8 character are all 0x80 or above, so Japanese
// names pass through intact.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The key that tells a cell's group: its trimmed text, or its number.
std::string Key(const Cell& cell) { return cell.kind == CellKind::Number ? Shortest(cell.number) : Trim(cell.text); }

// The test against 0 keeps an empty column, where 0 equals 0, from counting as distinct.
bool AllDistinct(const ColumnProfile& profile) {
  return profile.distinct > 0 && profile.distinct == profile.numbers + profile.texts;
}

// Row titles: the first column, all its values distinct, and either
// unnamed (R's row names), texts, or the record numbers 1, 2, ... .
bool AreRowTitles(const Sheet& sheet, const ColumnProfile& profile, std::size_t index) {
  // A sheet's only column is never row titles, as nothing would be left to title.
  if (index != 0 || sheet.columns.size() < 2 || !AllDistinct(profile)) return false;
  if (Trim(profile.name).empty() || profile.texts > 0) return true;
  const std::vector<Cell>& cells = sheet.columns[0].cells;
  // Numbers under a heading must run on without a gap: 1, 2, 4 fails at the third record, and so
  // does a missing cell.
  for (std::size_t r = 0; r < cells.size(); ++r) {
    if (cells[r].kind != CellKind::Number || cells[r].number != static_cast<double>(r + 1)) return false;
  }
  return true;
}

// Four doses need at least eight numbers to pass, since 2 * 4 = 8; with seven they stay
// measurements. A single fraction such as 0.5 also rules the column out.
bool CodeLike(const Column& column, const ColumnProfile& profile) {
  if (profile.kind != ColumnKind::Numeric || profile.distinct < 2 || profile.distinct > kMostCodes) return false;
  if (profile.numbers < 2 * profile.distinct) return false;
  return std::all_of(column.cells.begin(), column.cells.end(), [](const Cell& cell) {
    return cell.kind != CellKind::Number || cell.number == std::floor(cell.number);
  });
}

// A column that can hold the groups: texts or labelled codes, some of them
// repeated, not too many of them.
bool CanBeGroups(const ColumnProfile& profile) {
  // ProfileColumns stops counting at the bound, so a count equal to it means "that many or more"
  // and is refused. The last test asks for at least one repeat: three labels in three cells are no
  // groups.
  return (profile.kind == ColumnKind::Text || profile.kind == ColumnKind::Labelled) &&
         profile.distinct < kDistinctBound && profile.distinct < profile.numbers + profile.texts;
}

std::string Names(const std::vector<ColumnProfile>& profiles, const std::vector<int>& indices) {
  std::string text;
  for (const int k : indices) text += (text.empty() ? "" : ", ") + profiles[k].name;
  return text;
}

std::vector<int> AllIndices(const std::vector<ColumnProfile>& profiles) {
  std::vector<int> indices;
  for (std::size_t k = 0; k < profiles.size(); ++k) indices.push_back(static_cast<int>(k));
  return indices;
}

// A column named by its name (exactly, then without regard to case) or by
// its number from 1.
int FindColumn(const std::vector<ColumnProfile>& profiles, const std::string& asked) {
  // Names come before numbers, so a column headed "3" is found by that name even if it is not the
  // third. Among equal names the leftmost wins.
  for (std::size_t k = 0; k < profiles.size(); ++k) {
    if (profiles[k].name == asked) return static_cast<int>(k);
  }
  for (std::size_t k = 0; k < profiles.size(); ++k) {
    if (Lower(Trim(profiles[k].name)) == Lower(Trim(asked))) return static_cast<int>(k);
  }
  // At most eight digits reach stoi, which an int always holds. 0 and numbers beyond the last
  // column fall through to the error.
  if (!asked.empty() && asked.find_first_not_of("0123456789") == std::string::npos && asked.size() < 9) {
    const int number = std::stoi(asked);
    if (number >= 1 && number <= static_cast<int>(profiles.size())) return number - 1;
  }
  throw Error(Problem::NoSuchColumn, {asked, Names(profiles, AllIndices(profiles))});
}

// The names a summary's columns go by, in lower case.
const std::vector<std::string> kLabelNames = {"label", "group", "groups", "name", "ラベル", "群", "群名", "条件"};
const std::vector<std::string> kSizeNames = {"n", "count", "size", "データ数", "例数", "標本数"};
const std::vector<std::string> kMeanNames = {"mean", "average", "平均", "平均値"};
const std::vector<std::string> kSdNames = {"sd", "s.d.", "std", "stdev", "std.dev", "標準偏差"};

// The leftmost matching column wins; the order within the list has no weight. Headings are lowered
// before the comparison, so an entry with a capital A to Z would never match.
int ColumnNamed(const std::vector<ColumnProfile>& profiles, const std::vector<std::string>& names) {
  for (std::size_t k = 0; k < profiles.size(); ++k) {
    const std::string name = Lower(Trim(profiles[k].name));
    if (std::find(names.begin(), names.end(), name) != names.end()) return static_cast<int>(k);
  }
  return -1;
}

std::optional<Layout> SummaryLayoutOf(const std::vector<ColumnProfile>& profiles) {
  Layout layout;
  layout.kind = LayoutKind::Summary;
  layout.label = ColumnNamed(profiles, kLabelNames);
  layout.size = ColumnNamed(profiles, kSizeNames);
  layout.mean = ColumnNamed(profiles, kMeanNames);
  layout.sd = ColumnNamed(profiles, kSdNames);
  // All four headings are required, the SD included: "Group, N, Mean, SD" gives columns 0, 1, 2
  // and 3.
  if (layout.label < 0 || layout.size < 0 || layout.mean < 0 || layout.sd < 0) return std::nullopt;
  return layout;
}

// Column indices from left to right, by the part each column could play. Every index in codes is
// also in values, because whole numbers that repeat may be measurements after all; code that
// counts values has to allow for that.
struct Candidates {
  std::vector<int> groups;
  std::vector<int> values;
  std::vector<int> codes;
  int rowTitles = -1;
};

Candidates CandidatesOf(const Sheet& sheet, const std::vector<ColumnProfile>& profiles) {
  Candidates candidates;
  for (std::size_t k = 0; k < profiles.size(); ++k) {
    const int index = static_cast<int>(k);
    if (profiles[k].kind == ColumnKind::RowTitles) candidates.rowTitles = index;
    if (CanBeGroups(profiles[k])) candidates.groups.push_back(index);
    if (profiles[k].kind == ColumnKind::Numeric) {
      candidates.values.push_back(index);
      if (CodeLike(sheet.columns[k], profiles[k])) candidates.codes.push_back(index);
    }
  }
  return candidates;
}

// Works on its own copy, and an index that is not there changes nothing. It keeps one column from
// being both group and value.
std::vector<int> Without(std::vector<int> indices, int index) {
  indices.erase(std::remove(indices.begin(), indices.end(), index), indices.end());
  return indices;
}

// Throws with the group columns first and the value columns second, the order in which the error's
// values are read.
[[noreturn]] void NeedsChoice(const std::vector<ColumnProfile>& profiles, const std::vector<int>& groups,
                              const std::vector<int>& values) {
  throw Error(Problem::LayoutChoice, {Names(profiles, groups), Names(profiles, values)});
}

Layout LongLayout(int group, int value) {
  Layout layout;
  layout.kind = LayoutKind::Long;
  layout.group = group;
  layout.value = value;
  return layout;
}

// Takes every numeric column, those that read as codes included. DetectLayout comes here only when
// there are no codes, while WideLayout does not check.
Layout WideLayoutOf(const Candidates& candidates) {
  Layout layout;
  layout.kind = LayoutKind::Wide;
  layout.rowTitles = candidates.rowTitles;
  layout.columns = candidates.values;
  return layout;
}

// At least one of the two names must be given, which DetectLayout sees to. A named column is taken
// whatever its kind; only the one left unnamed is chosen from the candidates.
Layout RequestedLayout(const Sheet& sheet, const std::vector<ColumnProfile>& profiles, const LayoutRequest& request) {
  const Candidates candidates = CandidatesOf(sheet, profiles);
  if (!request.group.empty()) {
    const int group = FindColumn(profiles, request.group);
    if (!request.value.empty()) return LongLayout(group, FindColumn(profiles, request.value));
    // The group column may itself be numeric. With dose and weight as the numeric columns, asking
    // for dose leaves weight as the one possible value.
    const std::vector<int> values = Without(candidates.values, group);
    if (values.size() != 1) NeedsChoice(profiles, {group}, values);
    return LongLayout(group, values.front());
  }
  const int value = FindColumn(profiles, request.value);
  std::vector<int> groups = Without(candidates.groups, value);
  // Number codes are considered only when no text or labelled column could be the group.
  if (groups.empty()) groups = Without(candidates.codes, value);
  // With no candidate at all, the error offers every column but the value column, so the caller
  // still has names to pick from.
  if (groups.size() != 1)
    NeedsChoice(profiles, groups.empty() ? Without(AllIndices(profiles), value) : groups, {value});
  return LongLayout(groups.front(), value);
}

}  // namespace

const char* ColumnKindName(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Empty: return "empty";
    case ColumnKind::Numeric: return "numeric";
    case ColumnKind::Text: return "text";
    case ColumnKind::Labelled: return "labelled";
    case ColumnKind::RowTitles: return "row titles";
  }
  // Reached only by a value outside the enumerators.
  return "empty";
}

std::vector<ColumnProfile> ProfileColumns(const Sheet& sheet) {
  std::vector<ColumnProfile> profiles;
  for (std::size_t k = 0; k < sheet.columns.size(); ++k) {
    const Column& column = sheet.columns[k];
    ColumnProfile profile;
    profile.name = column.name;
    std::unordered_set<std::string> distinct;
    for (const Cell& cell : column.cells) {
      if (cell.kind == CellKind::Missing) {
        ++profile.missing;
        continue;
      }
      ++(cell.kind == CellKind::Number ? profile.numbers : profile.texts);
      // The set stops growing at the bound, which limits the memory a long column of measurements
      // takes.
      if (distinct.size() < kDistinctBound) distinct.insert(Key(cell));
    }
    profile.distinct = distinct.size();
    // A tie goes to text: three numbers and three texts make a text column. Where numbers prevail,
    // stray texts do not change the kind, but they stop ArrangeGroups later with NotANumber.
    if (profile.numbers + profile.texts == 0)
      profile.kind = ColumnKind::Empty;
    else if (profile.texts >= profile.numbers)
      profile.kind = ColumnKind::Text;
    else
      profile.kind = column.valueLabels.empty() ? ColumnKind::Numeric : ColumnKind::Labelled;
    // Comes last because it overrides the kind: a first column of 1, 2, 3 would otherwise stay
    // numeric and be offered as values.
    if (AreRowTitles(sheet, profile, k)) profile.kind = ColumnKind::RowTitles;
    profiles.push_back(std::move(profile));
  }
  return profiles;
}

ColumnCandidates CandidateColumns(const Sheet& sheet) {
  const Candidates candidates = CandidatesOf(sheet, ProfileColumns(sheet));
  ColumnCandidates columns{candidates.groups, candidates.values};
  // Codes go last as the weaker candidates, and they stay in the value list too.
  columns.groups.insert(columns.groups.end(), candidates.codes.begin(), candidates.codes.end());
  return columns;
}

Layout WideLayout(const Sheet& sheet) { return WideLayoutOf(CandidatesOf(sheet, ProfileColumns(sheet))); }

std::optional<Layout> SummaryLayout(const Sheet& sheet) { return SummaryLayoutOf(ProfileColumns(sheet)); }

Layout DetectLayout(const Sheet& sheet, const LayoutRequest& request) {
  const std::vector<ColumnProfile> profiles = ProfileColumns(sheet);
  // Naming either column skips the summary and wide readings, so the result is always a long
  // layout.
  if (!request.group.empty() || !request.value.empty()) return RequestedLayout(sheet, profiles, request);
  // Has to come before the wide reading. Labels in the first column are usually distinct and
  // become row titles, and the size, mean and SD columns could then pass for three groups.
  if (std::optional<Layout> summary = SummaryLayoutOf(profiles)) return *summary;

  const Candidates candidates = CandidatesOf(sheet, profiles);
  if (candidates.groups.size() == 1 && candidates.values.size() == 1) {
    return LongLayout(candidates.groups.front(), candidates.values.front());
  }
  // Codes without labels (doses, a SAS file's groups) beside one column of
  // measurements.
  if (candidates.groups.empty() && candidates.codes.size() == 1 && candidates.values.size() == 2) {
    // The two numeric columns are the codes and the measurements: with dose at 0 and weight at 1,
    // taking out 0 leaves 1 as the value.
    const int group = candidates.codes.front();
    return LongLayout(group, Without(candidates.values, group).front());
  }
  // Every column a group: numbers under each, none that reads as codes,
  // and nothing else but row titles and empty columns.
  const bool onlyNumeric = std::all_of(profiles.begin(), profiles.end(), [](const ColumnProfile& profile) {
    return profile.kind == ColumnKind::Numeric || profile.kind == ColumnKind::RowTitles ||
           profile.kind == ColumnKind::Empty;
  });
  // One column that reads as codes is enough to refuse this. Among three numeric columns, one
  // holding 5, 5, 6, 6 has two distinct whole numbers in four cells, so the caller has to choose.
  if (onlyNumeric && !candidates.values.empty() && candidates.codes.empty()) return WideLayoutOf(candidates);
  if (candidates.values.empty()) throw Error(Problem::NoLayout, {Names(profiles, AllIndices(profiles))});
  // CandidateColumns is used here because its group list also holds the codes. NeedsChoice never
  // returns, so no return follows.
  NeedsChoice(profiles, CandidateColumns(sheet).groups, candidates.values);
}

namespace {

// A code without a label of its own goes by its number.
std::string GroupLabel(const Column& column, const Cell& cell) {
  if (cell.kind == CellKind::Number) {
    const auto label = column.valueLabels.find(cell.number);
    if (label != column.valueLabels.end()) return label->second;
  }
  return Key(cell);
}

// The row reported is the sheet's own number for it, as the record index counts from 0.
[[noreturn]] void NotANumber(const Sheet& sheet, std::size_t record, const Column& column) {
  throw Error(Problem::NotANumber,
              {sheet.name, std::to_string(sheet.rowNumbers[record]), column.name, column.cells[record].text});
}

GroupedData LongGroups(const Sheet& sheet, const Layout& layout) {
  // An index left at -1 turns into a huge size_t, and at() throws std::out_of_range for it.
  const Column& groupColumn = sheet.columns.at(static_cast<std::size_t>(layout.group));
  const Column& valueColumn = sheet.columns.at(static_cast<std::size_t>(layout.value));
  GroupedData data;
  // Groups in the order they first appear; sorted below where they are
  // numbers or codes.
  std::unordered_map<std::string, std::size_t> indexOf;
  // Runs parallel to data.groups, one entry per group, for the sort below.
  std::vector<double> codes;
  bool allNumbers = true;
  for (std::size_t r = 0; r < groupColumn.cells.size(); ++r) {
    const Cell& groupCell = groupColumn.cells[r];
    const Cell& valueCell = valueColumn.cells[r];
    if (groupCell.kind == CellKind::Missing) {
      if (valueCell.kind != CellKind::Missing) ++data.withoutGroup;
      continue;
    }
    // Records are grouped by key, not by label: "A" and " A " fall together, while two codes that
    // share a label stay apart.
    const std::string key = Key(groupCell);
    auto found = indexOf.find(key);
    if (found == indexOf.end()) {
      found = indexOf.emplace(key, data.groups.size()).first;
      data.groups.push_back(Group{GroupLabel(groupColumn, groupCell), {}, {}, 0});
      // One text among the group cells is enough to keep the order of appearance. The 0 stored for
      // it is then never compared.
      allNumbers = allNumbers && groupCell.kind == CellKind::Number;
      codes.push_back(groupCell.kind == CellKind::Number ? groupCell.number : 0);
    }
    // Taken only after the push_back above, which may move the groups in memory.
    Group& group = data.groups[found->second];
    if (valueCell.kind == CellKind::Missing) {
      ++group.missing;
    } else if (valueCell.kind == CellKind::Text) {
      NotANumber(sheet, r, valueColumn);
    } else {
      group.values.push_back(valueCell.number);
      group.texts.push_back(Trim(valueCell.text));
    }
  }
  if (allNumbers) {
    // Indices are sorted instead of the groups, because the codes lie in a separate vector. Codes
    // 10, 0, 5 give the order 1, 2, 0, and each group is then moved once.
    std::vector<std::size_t> order(data.groups.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return codes[a] < codes[b]; });
    std::vector<Group> sorted;
    for (const std::size_t k : order) sorted.push_back(std::move(data.groups[k]));
    data.groups = std::move(sorted);
  }
  return data;
}

GroupedData WideGroups(const Sheet& sheet, const Layout& layout) {
  GroupedData data;
  for (const int index : layout.columns) {
    const Column& column = sheet.columns.at(static_cast<std::size_t>(index));
    // One past the last cell that is not missing. For 3, blank, 5, blank, blank it is 3: the blank
    // at index 1 counts as missing, the last two do not.
    std::size_t end = column.cells.size();
    while (end > 0 && column.cells[end - 1].kind == CellKind::Missing) --end;
    Group group{column.name, {}, {}, 0};
    for (std::size_t r = 0; r < column.cells.size(); ++r) {
      const Cell& cell = column.cells[r];
      if (cell.kind == CellKind::Missing) {
        if (r < end || !Trim(cell.text).empty()) ++group.missing;
      } else if (cell.kind == CellKind::Text) {
        // A text stops the whole arrangement, so no value is dropped silently.
        NotANumber(sheet, r, column);
      } else {
        group.values.push_back(cell.number);
        group.texts.push_back(Trim(cell.text));
      }
    }
    data.groups.push_back(std::move(group));
  }
  return data;
}

// Prefers the cell's own text, so "2.50" keeps its last zero; a number that came without text is
// written out. A missing cell gives whatever text it holds, perhaps none.
std::string Written(const Cell& cell) {
  return cell.kind == CellKind::Number && Trim(cell.text).empty() ? Shortest(cell.number) : Trim(cell.text);
}

}  // namespace

// Anything but a wide layout is read as long. A summary layout belongs in ArrangeSummaries: its
// group index is -1, and LongGroups would throw.
GroupedData ArrangeGroups(const Sheet& sheet, const Layout& layout) {
  return layout.kind == LayoutKind::Wide ? WideGroups(sheet, layout) : LongGroups(sheet, layout);
}

std::vector<SummaryRecord> ArrangeSummaries(const Sheet& sheet, const Layout& layout) {
  std::vector<SummaryRecord> records;
  // The return type is spelled out because plain deduction would copy each cell.
  const auto cell = [&](int column, std::size_t r) -> const Cell& {
    return sheet.columns.at(static_cast<std::size_t>(column)).cells[r];
  };
  for (std::size_t r = 0; r < sheet.rowNumbers.size(); ++r) {
    // Only a record without both label and mean is passed over; one that lacks just one of them is
    // kept.
    if (cell(layout.label, r).kind == CellKind::Missing && cell(layout.mean, r).kind == CellKind::Missing) continue;
    SummaryRecord record;
    record.label = GroupLabel(sheet.columns.at(static_cast<std::size_t>(layout.label)), cell(layout.label, r));
    record.size = Written(cell(layout.size, r));
    record.mean = Written(cell(layout.mean, r));
    // Without an SD column sd stays nullopt, which differs from the empty string that a blank SD
    // cell gives.
    if (layout.sd >= 0) record.sd = Written(cell(layout.sd, r));
    record.row = sheet.rowNumbers[r];
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace Tables
