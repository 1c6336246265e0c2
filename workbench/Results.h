#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CellGrid.h"
#include "Comparisons.h"
#include "OneWay.h"
#include "TextFile.h"

// What the results window shows of a tab: the comparisons by the chosen
// method with their adjusted p-values and letters, and the one-way analysis
// around them, from the grid and the edit texts as 計 算 reads them. The
// Tukey-Kramer comparisons are the report's own, so that every number is
// the one the report and tukey give.
namespace UPairlo {

struct ResultsChoice {
  Statistics::Method method = Statistics::Method::TukeyKramer;
  // Dunnett's control, numbered from 1, and his alternative.
  std::int32_t control = 1;
  Statistics::Alternative alternative = Statistics::Alternative::TwoSided;
  // Where the window watches the p-values come and asks a superseded run to
  // stop; none for a run that nobody watches.
  Statistics::PairsProgress* progress = nullptr;
};

struct Results {
  Statistics::AnalysisResult comparisons;
  Statistics::OneWayAnalysis oneWay;
  std::vector<std::string> letters;  // each group's; empty for comparisons with a control
};

// The tab "Means and Nij". Raises the analysis's error, with the message the
// window shows (UTF-8): a cell that does not convert, a level outside its
// range, too few groups, Games-Howell without observations. Raises
// Statistics::Cancelled when the choice's progress asks the run to stop.
Results SummaryResults(const CellGrid& grid, const std::string& mswgText, const std::string& alphaText,
                       const ResultsChoice& choice);

// The tab "Raw Data".
Results RawResults(const CellGrid& grid, const std::string& alphaText, const ResultsChoice& choice);

// The report of each tab as 計 算 writes it, into `report`, after the same
// checks; the search runs without a log.
void WriteSummaryTabReport(Runtime::LineWriter& report, const CellGrid& grid, const std::string& mswgText,
                           const std::string& alphaText);
void WriteRawTabReport(Runtime::LineWriter& report, const CellGrid& grid, const std::string& alphaText);

}  // namespace UPairlo
