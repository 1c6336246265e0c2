#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Analysis.h"
#include "Comparisons.h"
#include "Extended.h"
#include "GroupTable.h"
#include "Observations.h"
#include "TextFile.h"

// The results report of the workbench's two analyses, rendered from a
// Tukey-Kramer analysis: the data, the group lines, the test parameters and
// one block per pair of groups. Texts are code page 932 bytes; widths count
// bytes.
namespace UPairlo {

using Statistics::AnalysisResult;
using Statistics::GroupTable;
using Statistics::PairComparison;

// What the report asks of an analysis: Tukey-Kramer's intervals and
// decisions at the level alpha, the search logging to `search` (none: a
// quiet search).
Statistics::AnalysisRequest ReportRequest(Extended alpha, USeekQNEq::SearchProgress* search);

// The report of the summary analysis, from its first line to its last pair.
// The analysis is Tukey-Kramer's, of any extent.
void WriteSummaryReport(Runtime::LineWriter& out, const Statistics::Analysis& analysis);

// The report of the raw-data analysis: the table of the observations, R
// lines high (the tab's observation rows), then as the summary analysis's.
void WriteRawReport(Runtime::LineWriter& out, const Statistics::Observations& observations, std::int32_t rows,
                    const Statistics::Analysis& analysis);

// An observation as the report's table shows it: one decimal, rounded half
// away from zero, a full stop, "-" for any negative value, right-aligned in 7.
std::string ObservationCell(Extended value);

// The report's table of observations: R lines, 7 bytes per group, blank
// below a group's last observation.
void WriteObservationTable(Runtime::LineWriter& report, const Statistics::Observations& observations,
                           std::int32_t rows);

// The text trimmed of bytes 0 to 32 at both ends and padded with spaces in
// front to `width` bytes; a longer text is not cut.
std::string PadToWidth(const std::string& text, std::int32_t width);

// FormatGeneral with one exponent digit, as every number of the report.
std::string ReportNumber(Extended value, int precision);

void WriteGroupLine(Runtime::LineWriter& report, std::int32_t g, const std::string& label, Extended mean,
                    std::int32_t size);
void WriteMswgLine(Runtime::LineWriter& report, Extended mswg);
void WriteTestParameters(Runtime::LineWriter& report, Extended alpha, std::int32_t groups, std::int32_t df, Extended q);
// One block of four lines per pair, from the comparisons as data.
void WriteComparisons(Runtime::LineWriter& report, const GroupTable& groups, const std::vector<PairComparison>& pairs);

}  // namespace UPairlo
