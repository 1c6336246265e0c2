/*
 * Turns analysis values into the text lines of the report. Means, limits and test values pass
 * through ReportNumber, and PadToWidth right-aligns the columns of the group lines. The functions
 * carry no results from one call to the next: lines stand in the order in which the caller asks
 * for them, and committing the writer is left to the caller.
 */
#include "Report.h"

#include <cmath>

#include "ByteText.h"
#include "Checked.h"
#include "Comparisons.h"
#include "Cp932.h"
#include "Errors.h"
#include "NumberFormat.h"

namespace UPairlo {

using Runtime::Finite;

std::string PadToWidth(const std::string& text, std::int32_t width) {
  std::string padded = TrimBlanks(text);
  // The size test also guards the unsigned subtraction, which would wrap for a longer text. With
  // width 10, "12" gets 8 spaces in front and a 12-byte label none.
  if (static_cast<std::int32_t>(padded.size()) < width) padded.insert(0, width - padded.size(), ' ');
  return padded;
}

std::string ReportNumber(Extended value, int precision) {
  return Runtime::FormatGeneral(value, precision, 1);
}

void WriteGroupLine(Runtime::LineWriter& report, std::int32_t g, const std::string& label,
                    Extended mean, std::int32_t size) {
  // Converted once, on the first call, because the report's bytes are code page 932.
  static const std::string kCondition = Runtime::Utf8ToCp932("条件 ");
  std::string number = std::to_string(g);
  // Group 7 becomes " 7"; from 100 on the number takes a third byte and shifts the rest of its
  // line.
  if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
  report.WriteLine(kCondition + number + PadToWidth(label, 10) +
                   PadToWidth(ReportNumber(mean, 5), 15) + PadToWidth(std::to_string(size), 10));
}

void WriteMswgLine(Runtime::LineWriter& report, Extended mswg) {
  report.WriteLine("MSWG = " + ReportNumber(mswg, 5));
}

void WriteTestParameters(Runtime::LineWriter& report, Extended alpha, std::int32_t groups,
                         std::int32_t df, Extended q) {
  // alpha is a fraction but is printed as a percentage: 0.05 gives 5.
  report.WriteLine("Alpha = " + ReportNumber(Finite(alpha * 100), 2) + "%");
  report.WriteLine("a     = " + std::to_string(groups));
  report.WriteLine("nu    = " + std::to_string(df));
  report.WriteLine("q     = " + ReportNumber(q, 4));
  report.WriteLine("");
}

void WriteComparisons(Runtime::LineWriter& report, const GroupTable& groups,
                      const std::vector<PairComparison>& pairs) {
  for (const PairComparison& pair : pairs) {
    const std::string si = std::to_string(pair.i);
    const std::string sj = std::to_string(pair.j);
    report.WriteLine(si + " <-> " + sj + " ==> " + groups.Label(pair.i) + " <-> " + groups.Label(pair.j));
    // Both marks are four bytes wide, which keeps the text after them aligned.
    const char* decision = pair.significant ? "   S" : "  NS";
    report.WriteLine(std::string(decision) + "   Mean[" + si + "] = " + ReportNumber(groups.Mean(pair.i), 9) +
                     "   Mean[" + sj + "] = " + ReportNumber(groups.Mean(pair.j), 9) +
                     "   PsiqT = " + ReportNumber(pair.criticalDifference, 4));
    report.WriteLine("  Confidence interval ==> ( " + ReportNumber(pair.lower, 4) + " , " +
                     ReportNumber(pair.upper, 4) + " )");
    report.WriteLine("");
  }
}

void WriteComparisons(Runtime::LineWriter& report, const GroupTable& groups, Extended mswg,
                      Extended q) {
  WriteComparisons(report, groups, Statistics::CompareAllPairs(groups, mswg, q));
}

}  // namespace UPairlo
