#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CellGrid.h"
#include "Comparisons.h"
#include "Extended.h"
#include "Observations.h"
#include "TextFile.h"

// The data sets of the workbench's two tabs, from summary data and from raw
// observations, each read from the grid and edit texts (code page 932) or
// from the tab's data file.
namespace UPairlo {

// The groups of the summary grid: label (row 1, unchanged), mean (row 2) and
// size (row 3) of every group column. The first group whose mean or size does
// not convert stops the reading; `failedGroup` then names it.
struct SummaryGroups {
  Statistics::GroupTable table;
  std::optional<std::int32_t> failedGroup;
};
SummaryGroups ReadSummaryGroups(const CellGrid& grid);

// The message for a group whose mean or size does not convert, with both
// cell texts as they stand.
std::string PossibleErrorMessage(const CellGrid& grid, std::int32_t g);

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

// A raw-data CSV file read as the tab "Raw Data" would hold it, then as its
// analysis reads the tab.
RawGroups LoadRawData(const std::string& path);

}  // namespace UPairlo
