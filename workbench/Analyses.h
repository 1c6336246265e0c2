#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CellGrid.h"
#include "Comparisons.h"
#include "Observations.h"
#include "Extended.h"
#include "Report.h"
#include "SearchProgress.h"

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

// The report of the summary analysis, from its first line to its last pair,
// written as the search goes; the analysis's result as data.
AnalysisResult WriteSummaryReport(Runtime::LineWriter& out, const GroupTable& groups, Extended mswg,
                                  Extended alpha, std::int32_t df, USeekQNEq::SearchProgress& progress);

// A summary-data file read as the tab "Means and Nij" would hold it, then
// as its analysis reads the tab: MSWG and the groups. A text that does not
// convert is the error the analysis would show.
Statistics::Summaries LoadSummaryData(const std::string& path);

// Whether a cell holds an observation (it has an ASCII digit) and its value;
// a cell with a digit that is no number is a conversion error.
struct CellValue {
  bool found = false;
  Extended value = 0;
};
CellValue ParseCell(const std::string& text);

// The observations of the raw grid: each group is the unbroken run of cells
// holding an observation from row 2 down; R is the grid's observation rows,
// the height of the report's table.
struct RawGroups : Statistics::Observations {
  std::int32_t rows = 0;
};

RawGroups ReadRawGroups(const CellGrid& grid);

// An observation as the report's table shows it: one decimal, rounded half
// away from zero, a full stop, "-" for any negative value, right-aligned in 7.
std::string ObservationCell(Extended value);

// The report's table of observations: R lines, 7 bytes per group, blank
// below a group's last observation.
void WriteObservationTable(Runtime::LineWriter& report, const RawGroups& groups);

// The report of the raw-data analysis, from its first line to its last
// pair, written as the search goes; the analysis's result as data.
AnalysisResult WriteRawReport(Runtime::LineWriter& out, const RawGroups& groups, Extended alpha, std::int32_t df,
                              USeekQNEq::SearchProgress& progress);

// A raw-data CSV file read as the tab "Raw Data" would hold it, then as its
// analysis reads the tab.
RawGroups LoadRawData(const std::string& path);


}  // namespace UPairlo
