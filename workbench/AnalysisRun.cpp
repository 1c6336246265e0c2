/*
 * Carries an analysis from the grid and edit texts to a finished report. Both runs read the tab
 * first, then check the level, and only then ask for a file, so a refused input leaves no file
 * behind. The front end supplies dialog, writer, messages and progress; exceptions are not caught
 * here and reach the caller.
 */
#include "AnalysisRun.h"

#include "Analysis.h"
#include "NumberFormat.h"
#include "Report.h"

namespace UPairlo {

std::unique_ptr<Runtime::LineWriter> AnalysisFrontEnd::CreateReport(const std::string& path) {
  return std::make_unique<Runtime::TextWriter>(path);
}

std::optional<ReportFile> ChooseReportFile(AnalysisFrontEnd& frontEnd) {
  const std::optional<std::string> path = frontEnd.RunReportDialog(Runtime::MessageCode::ReportFileTitle);
  if (!path) return std::nullopt;
  return ReportFile{*path, frontEnd.CreateReport(*path)};
}

void FinishAnalysis(ReportFile& report, AnalysisFrontEnd& frontEnd) {
  // Commit comes before the message, so an exception from it leaves the message unshown and the
  // window open.
  report.writer->Commit();
  report.writer.reset();
  frontEnd.ShowMessage(Runtime::Message::Plain("Calculation ended...Output File = " + report.path));
  frontEnd.CloseMainWindow();
}

void RunSummaryAnalysis(const CellGrid& grid, const std::string& mswgText, const std::string& alphaText,
                        AnalysisFrontEnd& frontEnd) {
  const SummaryTab tab = ReadSummaryTab(grid, mswgText);
  // A group that does not convert ends the run with a message; the window stays open and the level
  // is not looked at.
  if (tab.failedGroup) {
    frontEnd.ShowMessage(Runtime::Message::Plain(PossibleErrorMessage(grid, *tab.failedGroup)));
    return;
  }
  const Statistics::Summaries& data = tab.data;
  const Extended alpha = Statistics::CheckedLevel(alphaText, Statistics::DataSet(data));

  std::optional<ReportFile> report = ChooseReportFile(frontEnd);
  if (!report) return;
  const Statistics::AnalysisRequest request = ReportRequest(alpha, &frontEnd.Progress());
  WriteSummaryReport(*report->writer, Statistics::Analyze(Statistics::DataSet(data), request));
  FinishAnalysis(*report, frontEnd);
}

void RunRawAnalysis(const CellGrid& grid, const std::string& alphaText, AnalysisFrontEnd& frontEnd) {
  const RawGroups groups = ReadRawGroups(grid);
  const Extended alpha = Statistics::CheckedLevel(alphaText, Statistics::DataSet(groups));

  std::optional<ReportFile> report = ChooseReportFile(frontEnd);
  if (!report) return;
  const Statistics::AnalysisRequest request = ReportRequest(alpha, &frontEnd.Progress());
  // The table's height is the grid's, not the longest group's: 12 grid rows give 10 even if the
  // groups hold fewer.
  WriteRawReport(*report->writer, groups, groups.rows, Statistics::Analyze(Statistics::DataSet(groups), request));
  FinishAnalysis(*report, frontEnd);
}

}  // namespace UPairlo
