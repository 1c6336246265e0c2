#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CellGrid.h"
#include "Comparisons.h"
#include "Extended.h"
#include "Report.h"

// The workbench's two analyses, from summary data and from raw observations,
// each from the grid and edit texts (code page 932) to a complete report.
namespace UPairlo {

// The groups of the summary grid: label (row 1, unchanged), mean (row 2) and
// size (row 3) of every group column. The first group whose mean or size does
// not convert stops the reading; `failedGroup` then names it.
struct SummaryGroups {
  GroupTable table;
  std::optional<std::int32_t> failedGroup;
};
SummaryGroups ReadSummaryGroups(const CellGrid& grid);

// The message for a group whose mean or size does not convert, with both
// cell texts as they stand.
std::string PossibleErrorMessage(const CellGrid& grid, std::int32_t g);

// The analysis of the tab "Means and Nij". The level is converted and the
// search's arguments are checked before the file dialog, so that a bad level
// costs neither a dialog nor a file.
void RunSummaryAnalysis(const CellGrid& grid, const std::string& mswgText,
                        const std::string& alphaText, AnalysisFrontEnd& frontEnd);

// Whether a cell holds an observation (it has an ASCII digit) and its value;
// a cell with a digit that is no number is a conversion error.
struct CellValue {
  bool found = false;
  Extended value = 0;
};
CellValue ParseCell(const std::string& text);

// The observations of the raw grid: each group is the unbroken run of cells
// holding an observation from row 2 down.
struct RawGroups {
  std::vector<std::string> labels;
  std::vector<std::vector<Extended>> observations;  // per group, in row order
  std::int32_t rows = 0;                            // R, the observation rows of the grid
};
RawGroups ReadRawGroups(const CellGrid& grid);

// An observation as the report's table shows it: one decimal, rounded half
// away from zero, a full stop, "-" for any negative value, right-aligned in 7.
std::string ObservationCell(Extended value);

// The report's table of observations: R lines, 7 bytes per group, blank
// below a group's last observation.
void WriteObservationTable(Runtime::LineWriter& report, const RawGroups& groups);

// The size of each group, in group order.
std::vector<std::int32_t> RawSizes(const RawGroups& groups);

// Label, mean and size of each group. A group without observations has the
// mean 0 / 0, the invalid-operation error.
GroupTable RawGroupTable(const RawGroups& groups);

// MSWG: the squares of the deviations from the group means, summed in one
// running sum over the groups in order, divided by nu.
Extended RawMswg(const RawGroups& groups, const GroupTable& table, std::int32_t df);

// The sample variance of each group, the squares of the deviations from its
// mean over n - 1; 0 for a group of fewer than two observations.
std::vector<Extended> RawVariances(const RawGroups& groups, const GroupTable& table);

// The Games-Howell comparisons of the raw grid's groups at the level alpha;
// a group with fewer than two observations is named before any mean.
AnalysisResult RawGamesHowell(const RawGroups& groups, Extended alpha);

// The analysis of the tab "Raw Data". The groups are read first, then the
// level is converted and the search's arguments are checked, all before the
// file dialog.
void RunRawAnalysis(const CellGrid& grid, const std::string& alphaText, AnalysisFrontEnd& frontEnd);

}  // namespace UPairlo
