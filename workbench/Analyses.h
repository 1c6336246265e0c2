#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CellGrid.h"
#include "Comparisons.h"
#include "Extended.h"
#include "Messages.h"
#include "Observations.h"
#include "TextFile.h"

// The data sets of the workbench's two tabs, from summary data and from raw
// observations, each read from the grid and edit texts (code page 932) or
// from the tab's data file.
namespace UPairlo {

// The groups of the summary grid: label (row 1, unchanged), mean (row 2) and
// size (row 3) of every group column. The first group whose mean or size does
// not convert stops the reading; `failedGroup` then names it. A mean that
// converts beyond what a double holds (1e400) is refused
// (Runtime::OutOfDoubleRange) with its group: no result could show it.
struct SummaryGroups {
  Statistics::GroupTable table;
  std::optional<std::int32_t> failedGroup;
};
SummaryGroups ReadSummaryGroups(const CellGrid& grid);

// The message for a group whose mean or size does not convert, with both
// cell texts as they stand.
std::string PossibleErrorMessage(const CellGrid& grid, std::int32_t g);

// Whether the row SD of the summary grid is filled (a text other than
// blanks) for every group, or for none. A row filled for some groups only is
// an error naming the first group without an SD: an analysis would
// otherwise drop the SDs that were typed, without a word.
bool SummarySdsGiven(const CellGrid& grid);

// The summary tab as its analysis reads it: the groups, MSWG and, where the
// row SD is filled, each group's standard deviation. Without SDs MSWG is the
// field's text converted, as it always was. With them, an empty field
// leaves MSWG to follow from the SDs (Statistics::MswgFromSds), and a typed
// one is used as typed. A group whose mean or size does not convert stops
// the reading (`failedGroup`); an SD that is no number of 0 or more is an
// error naming its group. A mean, SD or MSWG beyond what a double holds is
// refused with its group, or as MSWG.
struct SummaryTab {
  Statistics::Summaries data;
  std::optional<std::int32_t> failedGroup;
};
SummaryTab ReadSummaryTab(const CellGrid& grid, const std::string& mswgText);

// When a save of the grid with its SDs loses the MSWG typed in the field (the
// summary CSV holds none): the note that says so, with the MSWG a load will
// derive. Nothing when the field is empty, is no number, or gives the
// derived value to within rounding.
std::optional<Runtime::Message> MswgNotKeptNote(const CellGrid& grid, const std::string& mswgText);

// A summary-data file of either kind (SummaryCsv.h) read as the tab "Means
// and Nij" would hold it, then as its analysis reads the tab: MSWG and the
// groups, with their SDs from a summary CSV. A text that does not convert is
// the error the analysis would show; a value beyond what a double holds is
// refused with the line of the file it stands on.
Statistics::Summaries LoadSummaryData(const std::string& path);

// Whether a cell holds an observation and its value. An observation has an
// ASCII digit, or is a word of infinity or NaN ("inf", "-Infinity", "nan"):
// a user who types one meant a number, so it is refused rather than taken
// for the end of its group. A cell with a digit that is no number is a
// conversion error; a word, or a number beyond what a double holds (1e400),
// is Runtime::OutOfDoubleRange.
struct CellValue {
  bool found = false;
  Extended value = 0;
};
CellValue ParseCell(const std::string& text);

// The observations of the raw grid: each group is the unbroken run of cells
// holding an observation from row 2 down; R is the grid's observation rows,
// the height of the report's table. An observation that no double carries
// is refused with its group and its place in the group.
struct RawGroups : Statistics::Observations {
  std::int32_t rows = 0;
};

RawGroups ReadRawGroups(const CellGrid& grid);

// A raw-data CSV file read as the tab "Raw Data" would hold it, then as its
// analysis reads the tab; an observation that no double carries is refused
// with its line and field.
RawGroups LoadRawData(const std::string& path);

}  // namespace UPairlo
