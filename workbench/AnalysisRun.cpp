#include "AnalysisRun.h"

#include "NumberFormat.h"
#include "SeekQ.h"

namespace UPairlo {

using Statistics::AlphaFromPercent;
using Statistics::DegreesOfFreedom;
using Statistics::GroupSizes;

std::unique_ptr<Runtime::LineWriter> AnalysisFrontEnd::CreateReport(const std::string& path) {
  return std::make_unique<Runtime::TextWriter>(path);
}

std::optional<ReportFile> ChooseReportFile(AnalysisFrontEnd& frontEnd) {
  // "file for the output of the calculation results"
  const std::optional<std::string> path = frontEnd.RunReportDialog("計算結果の出力用ファイル");
  if (!path) return std::nullopt;
  return ReportFile{*path, frontEnd.CreateReport(*path)};
}

void FinishAnalysis(ReportFile& report, AnalysisFrontEnd& frontEnd) {
  report.writer->Commit();
  report.writer.reset();
  frontEnd.ShowMessage("Calculation ended...Output File = " + report.path);
  frontEnd.CloseMainWindow();
}

void RunSummaryAnalysis(const CellGrid& grid, const std::string& mswgText,
                        const std::string& alphaText, AnalysisFrontEnd& frontEnd) {
  const Extended mswg = Runtime::StrToFloat(mswgText);
  const SummaryGroups groups = ReadSummaryGroups(grid);
  if (groups.failedGroup) {
    frontEnd.ShowMessage(PossibleErrorMessage(grid, *groups.failedGroup));
    return;
  }
  const Extended alpha = AlphaFromPercent(alphaText);
  const std::int32_t df = DegreesOfFreedom(groups.table.Sizes());
  USeekQNEq::CheckSearchArguments(groups.table.Count(), alpha);

  std::optional<ReportFile> report = ChooseReportFile(frontEnd);
  if (!report) return;
  WriteSummaryReport(*report->writer, groups.table, mswg, alpha, df, frontEnd.Progress());
  FinishAnalysis(*report, frontEnd);
}

void RunRawAnalysis(const CellGrid& grid, const std::string& alphaText, AnalysisFrontEnd& frontEnd) {
  const RawGroups groups = ReadRawGroups(grid);
  const Extended alpha = AlphaFromPercent(alphaText);
  const std::int32_t df = DegreesOfFreedom(GroupSizes(groups));
  USeekQNEq::CheckSearchArguments(grid.ColCount() - 1, alpha);

  std::optional<ReportFile> report = ChooseReportFile(frontEnd);
  if (!report) return;
  WriteRawReport(*report->writer, groups, alpha, df, frontEnd.Progress());
  FinishAnalysis(*report, frontEnd);
}

}  // namespace UPairlo
