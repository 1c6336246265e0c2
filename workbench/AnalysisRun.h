#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Analyses.h"
#include "CellGrid.h"
#include "Messages.h"
#include "SearchProgress.h"
#include "TextFile.h"

// The workbench's two analyses as its window runs them: from the grid and
// the edit texts, through the report's file dialog, to the report and the
// message that ends the program.
namespace UPairlo {

// What an analysis needs of the program around it: the report's file dialog,
// its modal message box, the end of the program and the search's progress.
class AnalysisFrontEnd {
 public:
  virtual ~AnalysisFrontEnd() = default;
  // Runs the file dialog with this title and an empty name; the chosen path,
  // or nothing when the user cancels.
  virtual std::optional<std::string> RunReportDialog(const Runtime::Message& title) = 0;
  // Where the report goes; a file unless the front end says otherwise.
  virtual std::unique_ptr<Runtime::LineWriter> CreateReport(const std::string& path);
  virtual void ShowMessage(const Runtime::Message& text) = 0;
  virtual void CloseMainWindow() = 0;
  virtual USeekQNEq::SearchProgress& Progress() = 0;
};

// The report file chosen by the user and being written.
struct ReportFile {
  std::string path;
  std::unique_ptr<Runtime::LineWriter> writer;
};

// Asks for the report file and opens it; nothing when the user cancels.
std::optional<ReportFile> ChooseReportFile(AnalysisFrontEnd& frontEnd);

// Completes the report file, tells the user where it is and closes the
// window, which ends the program.
void FinishAnalysis(ReportFile& report, AnalysisFrontEnd& frontEnd);

// The analysis of the tab "Means and Nij". The level is converted and the
// search's arguments are checked before the file dialog, so that a bad level
// costs neither a dialog nor a file.
void RunSummaryAnalysis(const CellGrid& grid, const std::string& mswgText, const std::string& alphaText,
                        AnalysisFrontEnd& frontEnd);

// The analysis of the tab "Raw Data". The groups are read first, then the
// level is converted and the search's arguments are checked, all before the
// file dialog.
void RunRawAnalysis(const CellGrid& grid, const std::string& alphaText, AnalysisFrontEnd& frontEnd);

}  // namespace UPairlo
