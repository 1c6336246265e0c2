/*
 * Stands in for the window while an analysis runs in a test. The report dialog gives a fixed
 * answer, while dialog titles, messages and the close request are recorded so that the test can
 * check them afterwards.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AnalysisRun.h"
#include "MemoryReport.h"
#include "TextFile.h"

// A front end whose dialog answers with a scripted path (or a cancel) and
// which records what the analysis shows.
class FakeFrontEnd : public UPairlo::AnalysisFrontEnd {
 public:
  explicit FakeFrontEnd(std::optional<std::string> answer) : answer_(std::move(answer)) {}

  std::optional<std::string> RunReportDialog(const Runtime::Message& title) override {
    dialogTitles.push_back(title.Japanese());
    // The answer is copied, not used up, so a second dialog gets the same path or cancel again.
    return answer_;
  }
  void ShowMessage(const Runtime::Message& text) override { messages.push_back(text.Japanese()); }
  void CloseMainWindow() override { closed = true; }
  USeekQNEq::SearchProgress& Progress() override { return progress_; }

  std::vector<std::string> dialogTitles;
  std::vector<std::string> messages;
  bool closed = false;

 private:
  class QuietProgress : public USeekQNEq::SearchProgress {
   public:
    // Both overrides discard what they get, so search progress leaves no trace.
    void LogLine(const std::string&) override {}
    void ReportUnsuitableBracket(const Runtime::Message&) override {}
  };
  std::optional<std::string> answer_;
  QuietProgress progress_;
};
