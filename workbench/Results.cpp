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
  if (!Statistics::EntryOf(result.method).letters) return std::vector<std::string>(result.groups.Count());
  return Statistics::GroupingLetters(result);
}

// A tab's data as 計 算 reads and checks it, before any search.
struct SummaryTab {
  GroupTable groups;
  Extended mswg, alpha;
  std::int32_t df;
};

SummaryTab ReadSummaryTab(const CellGrid& grid, const std::string& mswgText, const std::string& alphaText) {
  const Extended mswg = Runtime::StrToFloat(mswgText);
  const SummaryGroups groups = ReadSummaryGroups(grid);
  if (groups.failedGroup) throw Runtime::Error(PossibleErrorMessage(grid, *groups.failedGroup));
  const Extended alpha = Statistics::AlphaFromPercent(alphaText);
  const std::int32_t df = Statistics::DegreesOfFreedom(groups.table.Sizes());
  USeekQNEq::CheckSearchArguments(groups.table.Count(), alpha);
  return {groups.table, mswg, alpha, df};
}

struct RawTab {
  RawGroups groups;
  Extended alpha;
  std::int32_t df;
};

RawTab ReadRawTab(const CellGrid& grid, const std::string& alphaText) {
  RawGroups groups = ReadRawGroups(grid);
  const Extended alpha = Statistics::AlphaFromPercent(alphaText);
  const std::int32_t df = Statistics::DegreesOfFreedom(Statistics::GroupSizes(groups));
  USeekQNEq::CheckSearchArguments(grid.ColCount() - 1, alpha);
  return {std::move(groups), alpha, df};
}

void CheckControl(const ResultsChoice& choice, std::int32_t groups) {
  if (Statistics::EntryOf(choice.method).compares == Statistics::Compares::AgainstControl &&
      (choice.control < 1 || choice.control > groups)) {
    // "Choose the control group."
    throw Runtime::Error("対照群を選んでください");
  }
}

}  // namespace

Results SummaryResults(const CellGrid& grid, const std::string& mswgText, const std::string& alphaText,
                       const ResultsChoice& choice) {
  const auto [groups, mswg, alpha, df] = ReadSummaryTab(grid, mswgText, alphaText);
  CheckControl(choice, groups.Count());
  Results results;
  switch (choice.method) {
    case Statistics::Method::GamesHowell:
      // "Games-Howell needs each group's observations: use the tab Raw Data."
      throw Runtime::Error("Games-Howell 法には各群の観測値が必要です: Raw Data のタブで分析してください");
    case Statistics::Method::Dunnett:
      results.comparisons = Statistics::DunnettComparisons(groups, mswg, df, {choice.control, choice.alternative},
                                                           alpha, choice.progress);
      break;
    case Statistics::Method::TukeyKramer: {
      NoReport report;
      QuietSearch search;
      results.comparisons = WriteSummaryReport(report, groups, mswg, alpha, df, search);
      Statistics::AddAdjustedPValues(results.comparisons, choice.progress);
    }
  }
  results.oneWay = Statistics::OneWayFromSummaries(groups, mswg);
  results.letters = LettersOf(results.comparisons);
  return results;
}

Results RawResults(const CellGrid& grid, const std::string& alphaText, const ResultsChoice& choice) {
  const auto [groups, alpha, df] = ReadRawTab(grid, alphaText);
  CheckControl(choice, static_cast<std::int32_t>(groups.observations.size()));
  Results results;
  switch (choice.method) {
    case Statistics::Method::GamesHowell:
      results.comparisons = Statistics::GamesHowell(groups, alpha, choice.progress);
      break;
    case Statistics::Method::Dunnett: {
      const Statistics::GroupTable table = Statistics::GroupMeans(groups);
      const Extended mswg = Statistics::PooledMswg(groups, table, df);
      results.comparisons = Statistics::DunnettComparisons(table, mswg, df, {choice.control, choice.alternative},
                                                           alpha, choice.progress);
      break;
    }
    case Statistics::Method::TukeyKramer: {
      NoReport report;
      QuietSearch search;
      results.comparisons = WriteRawReport(report, groups, alpha, df, search);
      Statistics::AddAdjustedPValues(results.comparisons, choice.progress);
    }
  }
  results.oneWay = Statistics::OneWayFromObservations(groups, alpha);
  results.letters = LettersOf(results.comparisons);
  return results;
}

void WriteSummaryTabReport(Runtime::LineWriter& report, const CellGrid& grid, const std::string& mswgText,
                           const std::string& alphaText) {
  const auto [groups, mswg, alpha, df] = ReadSummaryTab(grid, mswgText, alphaText);
  QuietSearch search;
  WriteSummaryReport(report, groups, mswg, alpha, df, search);
  report.Commit();
}

void WriteRawTabReport(Runtime::LineWriter& report, const CellGrid& grid, const std::string& alphaText) {
  const auto [groups, alpha, df] = ReadRawTab(grid, alphaText);
  QuietSearch search;
  WriteRawReport(report, groups, alpha, df, search);
  report.Commit();
}

}  // namespace UPairlo
