#pragma once

#include <string>

#include "Analysis.h"
#include "CellGrid.h"
#include "TextFile.h"

// What the results window shows of a tab: its data set analysed as the
// window's request asks, from the grid and the edit texts as 計 算 reads
// them, and the tab's report. Every number is the one the report and tukey
// give.
namespace UPairlo {

// The tab "Means and Nij" at the tab's level; the request gives the rest.
// Raises the analysis's error, with the message the window shows (UTF-8):
// a cell that does not convert, a level outside its range, too few groups,
// a method that needs observations. Raises Statistics::Cancelled when the
// request's progress asks the run to stop.
Statistics::Analysis SummaryResults(const CellGrid& grid, const std::string& mswgText, const std::string& alphaText,
                                    Statistics::AnalysisRequest request);

// The tab "Raw Data".
Statistics::Analysis RawResults(const CellGrid& grid, const std::string& alphaText,
                                Statistics::AnalysisRequest request);

// The report of each tab as 計 算 writes it, into `report`, after the same
// checks; the search runs without a log.
void WriteSummaryTabReport(Runtime::LineWriter& report, const CellGrid& grid, const std::string& mswgText,
                           const std::string& alphaText);
void WriteRawTabReport(Runtime::LineWriter& report, const CellGrid& grid, const std::string& alphaText);

}  // namespace UPairlo
