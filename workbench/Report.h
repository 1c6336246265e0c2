#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Comparisons.h"
#include "Extended.h"
#include "GroupTable.h"
#include "TextFile.h"

// The results report that both analyses end in: the group lines, the test
// parameters and one block per pair of groups, compared by the Tukey-Kramer
// method. Texts are code page 932 bytes; widths count bytes.
namespace UPairlo {

using Statistics::AnalysisResult;
using Statistics::GroupTable;
using Statistics::PairComparison;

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
