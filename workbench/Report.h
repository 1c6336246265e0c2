#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Comparisons.h"
#include "Extended.h"
#include "GroupTable.h"
#include "SearchProgress.h"
#include "TextFile.h"

// The results report that both analyses end in: the group lines, the test
// parameters and one block per pair of groups, compared by the Tukey-Kramer
// method. Texts are code page 932 bytes; widths count bytes.
namespace UPairlo {

using Statistics::AnalysisResult;
using Statistics::GroupTable;
using Statistics::PairComparison;

// What an analysis needs of the program around it: the report's file dialog,
// its modal message box, the end of the program and the search's progress.
// Messages are UTF-8.
class AnalysisFrontEnd {
 public:
  virtual ~AnalysisFrontEnd() = default;
  // Runs the file dialog with this title and an empty name; the chosen path,
  // or nothing when the user cancels.
  virtual std::optional<std::string> RunReportDialog(const std::string& title) = 0;
  // Where the report goes; a file unless the front end says otherwise.
  virtual std::unique_ptr<Runtime::LineWriter> CreateReport(const std::string& path);
  virtual void ShowMessage(const std::string& text) = 0;
  virtual void CloseMainWindow() = 0;
  virtual USeekQNEq::SearchProgress& Progress() = 0;
  // The analysis's result as data, once the comparisons are complete and
  // before the report is finished. The windows need nothing of it.
  virtual void Compared(const AnalysisResult&) {}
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

// The text trimmed of bytes 0 to 32 at both ends and padded with spaces in
// front to `width` bytes; a longer text is not cut.
std::string PadToWidth(const std::string& text, std::int32_t width);

// FormatGeneral with one exponent digit, as every number of the report.
std::string ReportNumber(Extended value, int precision);

void WriteGroupLine(Runtime::LineWriter& report, std::int32_t g, const std::string& label,
                    Extended mean, std::int32_t size);
void WriteMswgLine(Runtime::LineWriter& report, Extended mswg);
void WriteTestParameters(Runtime::LineWriter& report, Extended alpha, std::int32_t groups,
                         std::int32_t df, Extended q);
// One block of four lines per pair, from the comparisons as data.
void WriteComparisons(Runtime::LineWriter& report, const GroupTable& groups,
                      const std::vector<PairComparison>& pairs);
// The same, comparing the pairs first.
void WriteComparisons(Runtime::LineWriter& report, const GroupTable& groups, Extended mswg,
                      Extended q);

}  // namespace UPairlo
