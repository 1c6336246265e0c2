#include "Results.h"

#include "Analyses.h"
#include "Errors.h"
#include "GroupingLetters.h"
#include "NumberFormat.h"
#include "SeekQ.h"

namespace UPairlo {
namespace {

// The report of the comparisons is not written here, and the search runs
// without a log.
class NoReport : public Runtime::LineWriter {
 public:
  void WriteLine(std::string_view) override {}
  void Commit() override {}
};

class QuietSearch : public USeekQNEq::SearchProgress {
 public:
  void LogLine(const std::string&) override {}
  void ReportUnsuitableBracket(const std::string& message) override { throw Runtime::Error(message); }
};

std::vector<std::string> LettersOf(const Statistics::AnalysisResult& result) {
  if (result.control) return std::vector<std::string>(result.groups.Count());
  return Statistics::GroupingLetters(result);
}

void CheckControl(const ResultsChoice& choice, std::int32_t groups) {
  if (choice.method == Statistics::Method::Dunnett && (choice.control < 1 || choice.control > groups)) {
    // "Choose the control group."
    throw Runtime::Error("対照群を選んでください");
  }
}

}  // namespace

Results SummaryResults(const CellGrid& grid, const std::string& mswgText, const std::string& alphaText,
                       const ResultsChoice& choice) {
  const Extended mswg = Runtime::StrToFloat(mswgText);
  const SummaryGroups groups = ReadSummaryGroups(grid);
  if (groups.failedGroup) throw Runtime::Error(PossibleErrorMessage(grid, *groups.failedGroup));
  const Extended alpha = Statistics::AlphaFromPercent(alphaText);
  const std::int32_t df = Statistics::DegreesOfFreedom(groups.table.Sizes());
  USeekQNEq::CheckSearchArguments(groups.table.Count(), alpha);
  CheckControl(choice, groups.table.Count());
  Results results;
  switch (choice.method) {
    case Statistics::Method::GamesHowell:
      // "Games-Howell needs each group's observations: use the tab Raw Data."
      throw Runtime::Error("Games-Howell 法には各群の観測値が必要です: Raw Data のタブで分析してください");
    case Statistics::Method::Dunnett:
      results.comparisons = Statistics::DunnettComparisons(groups.table, mswg, df, {choice.control, choice.alternative},
                                                           alpha);
      break;
    default: {
      NoReport report;
      QuietSearch search;
      results.comparisons = WriteSummaryReport(report, groups.table, mswg, alpha, df, search);
      Statistics::AddAdjustedPValues(results.comparisons);
    }
  }
  results.oneWay = Statistics::OneWayFromSummaries(groups.table, mswg);
  results.letters = LettersOf(results.comparisons);
  return results;
}

Results RawResults(const CellGrid& grid, const std::string& alphaText, const ResultsChoice& choice) {
  const RawGroups groups = ReadRawGroups(grid);
  const Extended alpha = Statistics::AlphaFromPercent(alphaText);
  const std::int32_t df = Statistics::DegreesOfFreedom(Statistics::GroupSizes(groups));
  USeekQNEq::CheckSearchArguments(grid.ColCount() - 1, alpha);
  CheckControl(choice, static_cast<std::int32_t>(groups.observations.size()));
  Results results;
  switch (choice.method) {
    case Statistics::Method::GamesHowell:
      results.comparisons = Statistics::GamesHowell(groups, alpha);
      break;
    case Statistics::Method::Dunnett: {
      const Statistics::GroupTable table = Statistics::GroupMeans(groups);
      const Extended mswg = Statistics::PooledMswg(groups, table, df);
      results.comparisons =
          Statistics::DunnettComparisons(table, mswg, df, {choice.control, choice.alternative}, alpha);
      break;
    }
    default: {
      NoReport report;
      QuietSearch search;
      results.comparisons = WriteRawReport(report, groups, alpha, df, search);
      Statistics::AddAdjustedPValues(results.comparisons);
    }
  }
  results.oneWay = Statistics::OneWayFromObservations(groups, alpha);
  results.letters = LettersOf(results.comparisons);
  return results;
}

void WriteSummaryTabReport(Runtime::LineWriter& report, const CellGrid& grid, const std::string& mswgText,
                           const std::string& alphaText) {
  const Extended mswg = Runtime::StrToFloat(mswgText);
  const SummaryGroups groups = ReadSummaryGroups(grid);
  if (groups.failedGroup) throw Runtime::Error(PossibleErrorMessage(grid, *groups.failedGroup));
  const Extended alpha = Statistics::AlphaFromPercent(alphaText);
  const std::int32_t df = Statistics::DegreesOfFreedom(groups.table.Sizes());
  USeekQNEq::CheckSearchArguments(groups.table.Count(), alpha);
  QuietSearch search;
  WriteSummaryReport(report, groups.table, mswg, alpha, df, search);
  report.Commit();
}

void WriteRawTabReport(Runtime::LineWriter& report, const CellGrid& grid, const std::string& alphaText) {
  const RawGroups groups = ReadRawGroups(grid);
  const Extended alpha = Statistics::AlphaFromPercent(alphaText);
  const std::int32_t df = Statistics::DegreesOfFreedom(Statistics::GroupSizes(groups));
  USeekQNEq::CheckSearchArguments(grid.ColCount() - 1, alpha);
  QuietSearch search;
  WriteRawReport(report, groups, alpha, df, search);
  report.Commit();
}

}  // namespace UPairlo
