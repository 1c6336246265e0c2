/*
 * Takes a tab from its grid and edit texts to an analysis or a written report. The window's
 * results and the report share one reader per tab, so both work from the same data and level and
 * meet the same input checks. The data are read first, the level is checked against them, and only
 * then does the analysis run.
 */
#include "Results.h"

#include "Analyses.h"
#include "Errors.h"
#include "NumberFormat.h"
#include "Report.h"

namespace UPairlo {
namespace {

// A tab's data as 計 算 reads and checks it, before any search.
struct CheckedSummaryTab {
  Statistics::Summaries data;
  Extended alpha;
};

CheckedSummaryTab ReadCheckedSummaryTab(const CellGrid& grid, const std::string& mswgText,
                                        const std::string& alphaText) {
  SummaryTab read = ReadSummaryTab(grid, mswgText);
  // A group that failed to read ends the run here, before its data reach the level check.
  if (read.failedGroup) throw Runtime::Error(PossibleErrorMessage(grid, *read.failedGroup));
  // The 0 only fills alpha until the level is checked, which needs the data in place. read.data is
  // moved from here, so later code must use tab.data.
  CheckedSummaryTab tab{std::move(read.data), 0};
  tab.alpha = Statistics::CheckedLevel(alphaText, Statistics::DataSet(tab.data));
  return tab;
}

struct RawTab {
  RawGroups groups;
  Extended alpha;
};

RawTab ReadRawTab(const CellGrid& grid, const std::string& alphaText) {
  RawTab tab{ReadRawGroups(grid), 0};
  tab.alpha = Statistics::CheckedLevel(alphaText, Statistics::DataSet(tab.groups));
  return tab;
}

}  // namespace

Statistics::Analysis SummaryResults(const CellGrid& grid, const std::string& mswgText, const std::string& alphaText,
                                    Statistics::AnalysisRequest request) {
  const CheckedSummaryTab tab = ReadCheckedSummaryTab(grid, mswgText, alphaText);
  // The tab's level replaces whatever alpha the caller set; request is a copy, so the caller's own
  // is unchanged.
  request.alpha = tab.alpha;
  return Statistics::Analyze(Statistics::DataSet(tab.data), request);
}

Statistics::Analysis RawResults(const CellGrid& grid, const std::string& alphaText,
                                Statistics::AnalysisRequest request) {
  const RawTab tab = ReadRawTab(grid, alphaText);
  request.alpha = tab.alpha;
  return Statistics::Analyze(Statistics::DataSet(tab.groups), request);
}

void WriteSummaryTabReport(Runtime::LineWriter& report, const CellGrid& grid, const std::string& mswgText,
                           const std::string& alphaText) {
  const CheckedSummaryTab tab = ReadCheckedSummaryTab(grid, mswgText, alphaText);
  WriteSummaryReport(report, Statistics::Analyze(Statistics::DataSet(tab.data), ReportRequest(tab.alpha, nullptr)));
  // Reached only when the analysis and the writing raised nothing; an error on the way leaves the
  // report uncommitted.
  report.Commit();
}

void WriteRawTabReport(Runtime::LineWriter& report, const CellGrid& grid, const std::string& alphaText) {
  const RawTab tab = ReadRawTab(grid, alphaText);
  const Statistics::Analysis analysis =
      Statistics::Analyze(Statistics::DataSet(tab.groups), ReportRequest(tab.alpha, nullptr));
  WriteRawReport(report, tab.groups, tab.groups.rows, analysis);
  report.Commit();
}

}  // namespace UPairlo
