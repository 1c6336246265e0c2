#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Table.h"

// How a sheet holds its groups, told from its cells:
// - long: a column of group labels (texts, labelled codes, or a few
//   distinct numbers) beside a numeric column of values, one observation a
//   record;
// - wide: a column per group, headed by its label, ragged or not, with or
//   without a column of row titles;
// - summary: a record per group with its label, size, mean and SD under the
//   names that R, spreadsheets and Japanese users give them.
// Where the cells leave a choice (two text columns that could be the
// groups, two numeric columns that could be the values) nothing is
// guessed: the caller names the columns.
namespace Tables {

enum class LayoutKind : std::uint8_t { Long, Wide, Summary };

// What a front end asks for: the columns it names, by name or by number
// from 1 (empty when not named).
struct LayoutRequest {
  std::string group;
  std::string value;
};

// The columns a layout reads, numbered from 0. `rowTitles` is the column of
// row titles of a wide sheet (or -1); `columns` are the wide sheet's groups;
// for a summary sheet the label, size, mean and SD columns (sd -1 when the
// sheet has none).
struct Layout {
  LayoutKind kind = LayoutKind::Long;
  int group = -1;
  int value = -1;
  int rowTitles = -1;
  std::vector<int> columns;
  int label = -1, size = -1, mean = -1, sd = -1;
};

// What the cells of a column are, for choosing and for listing them.
enum class ColumnKind : std::uint8_t { Empty, Numeric, Text, Labelled, RowTitles };
struct ColumnProfile {
  std::string name;
  ColumnKind kind = ColumnKind::Empty;
  std::size_t numbers = 0;
  std::size_t texts = 0;
  std::size_t missing = 0;
  // Distinct values that are not missing, counted up to a bound.
  std::size_t distinct = 0;
};
std::vector<ColumnProfile> ProfileColumns(const Sheet& sheet);
const char* ColumnKindName(ColumnKind kind);

// The layout of the sheet, or why there is none: Problem::LayoutChoice
// (values: the columns that could be the groups, those that could be the
// values, each comma-separated), Problem::NoSuchColumn (values: the name
// asked for, the columns there are), Problem::NoLayout (values: the columns
// there are).
Layout DetectLayout(const Sheet& sheet, const LayoutRequest& request = {});

// The columns that could hold the groups of a long sheet (texts, labelled
// codes, then numbers that read as codes) and those that could hold its
// values (numeric), for a choice to start from.
struct ColumnCandidates {
  std::vector<int> groups;
  std::vector<int> values;
};
ColumnCandidates CandidateColumns(const Sheet& sheet);

// The wide layout of the sheet's numeric columns, with its row titles; and
// its summary layout where the columns' names give one.
Layout WideLayout(const Sheet& sheet);
std::optional<Layout> SummaryLayout(const Sheet& sheet);

// The groups of a long or wide sheet, in the order the layout gives them:
// numeric groups in numeric order, labelled codes in their codes' order,
// texts in the order they first appear, wide columns from left to right.
// Missing values are skipped and counted per group; a missing value in a
// wide column counts where it stands above the column's last value or is
// written out (NA), not where a ragged column has merely ended.
struct Group {
  std::string label;
  std::vector<double> values;
  // The values as the file wrote them where it wrote digits (CSV), else
  // empty: the grid shows them as typed.
  std::vector<std::string> texts;
  std::int64_t missing = 0;
};
struct GroupedData {
  std::vector<Group> groups;
  // Records of a long sheet whose group is missing while their value is not.
  std::int64_t withoutGroup = 0;
};

// A text where a value belongs, or a number beyond the double range, is
// Problem::NotANumber (values: the sheet's name, the row, the column's
// name, the text).
GroupedData ArrangeGroups(const Sheet& sheet, const Layout& layout);

// The records of a summary sheet: label, size, mean and SD (absent when the
// sheet has no SD column) as written.
struct SummaryRecord {
  std::string label;
  std::string size;
  std::string mean;
  std::optional<std::string> sd;
  std::int64_t row = 0;
};
std::vector<SummaryRecord> ArrangeSummaries(const Sheet& sheet, const Layout& layout);

}  // namespace Tables
