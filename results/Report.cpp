#include "Report.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "ByteText.h"
#include "Checked.h"
#include "Comparisons.h"
#include "Cp932.h"
#include "Errors.h"
#include "NumberFormat.h"

namespace UPairlo {
namespace {

__extension__ typedef unsigned __int128 Uint128;

// Above this magnitude an observation's tenths may not fit 64 bits.
constexpr Extended kExactTenthsBound = 1152921504606846976.0L;  // 2^60

// The observation in tenths, rounded half away from zero, from its binary
// form m * 2^e: the tenths are the integer part of 10 m * 2^e, plus one when
// the first bit after the point is set (a fraction of a half or more).
std::uint64_t RoundedTenths(Extended magnitude) {
  int exponent = 0;
  const Extended fraction = std::frexp(magnitude, &exponent);
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  const int shift = 64 - exponent;  // 4 or more below the bound
  // 10 m is below 2^68; shifted by 68 or more it is nothing, not even a half.
  if (shift > 68) return 0;
  const Uint128 tens = static_cast<Uint128>(significand) * 10;
  return static_cast<std::uint64_t>(tens >> shift) + static_cast<std::uint64_t>((tens >> (shift - 1)) & 1);
}

// The same rounding from the value's exact decimal expansion, for the rare
// observation too large for 64-bit tenths.
std::string RoundedDigitsOfLarge(Extended magnitude) {
  const int length = std::snprintf(nullptr, 0, "%.80Lf", magnitude);
  std::string exact(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(exact.data(), exact.size(), "%.80Lf", magnitude);
  exact.resize(static_cast<std::size_t>(length));
  std::size_t point = 0;
  while (point < exact.size() && exact[point] >= '0' && exact[point] <= '9') ++point;
  std::string digits = exact.substr(0, point) + exact[point + 1];  // whole part and one decimal
  if (exact[point + 2] >= '5') {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits.insert(0, 1, '1');
    } else {
      ++digits[i];
    }
  }
  return digits;
}

void WriteGroupLines(Runtime::LineWriter& report, const GroupTable& table) {
  for (std::int32_t g = 1; g <= table.Count(); ++g) {
    WriteGroupLine(report, g, table.Label(g), table.Mean(g), table.Size(g));
  }
}

// From the group lines to the last pair: the groups, MSWG, the test's
// parameters and the pairs. The raw report, whose search came after MSWG,
// has a second blank line there.
void WriteGroupsAndPairs(Runtime::LineWriter& out, const AnalysisResult& result, bool blankAfterMswg) {
  const Statistics::PooledVariance& pooled = *result.pooled;
  WriteGroupLines(out, result.groups);
  out.WriteLine("");
  WriteMswgLine(out, pooled.mswg);
  out.WriteLine("");
  if (blankAfterMswg) out.WriteLine("");
  WriteTestParameters(out, result.alpha, result.groups.Count(), pooled.df, pooled.critical);
  WriteComparisons(out, result.groups, result.pairs);
}

}  // namespace

using Runtime::Finite;
using Runtime::TrimBlanks;

std::string PadToWidth(const std::string& text, std::int32_t width) {
  std::string padded = TrimBlanks(text);
  if (static_cast<std::int32_t>(padded.size()) < width) padded.insert(0, width - padded.size(), ' ');
  return padded;
}

std::string ReportNumber(Extended value, int precision) { return Runtime::FormatGeneral(value, precision, 1); }

void WriteGroupLine(Runtime::LineWriter& report, std::int32_t g, const std::string& label, Extended mean,
                    std::int32_t size) {
  static const std::string kCondition = Runtime::Utf8ToCp932("条件 ");
  std::string number = std::to_string(g);
  if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
  report.WriteLine(kCondition + number + PadToWidth(label, 10) + PadToWidth(ReportNumber(mean, 5), 15) +
                   PadToWidth(std::to_string(size), 10));
}

void WriteMswgLine(Runtime::LineWriter& report, Extended mswg) { report.WriteLine("MSWG = " + ReportNumber(mswg, 5)); }

void WriteTestParameters(Runtime::LineWriter& report, Extended alpha, std::int32_t groups, std::int32_t df,
                         Extended q) {
  report.WriteLine("Alpha = " + ReportNumber(Finite(alpha * 100), 2) + "%");
  report.WriteLine("a     = " + std::to_string(groups));
  report.WriteLine("nu    = " + std::to_string(df));
  report.WriteLine("q     = " + ReportNumber(q, 4));
  report.WriteLine("");
}

void WriteComparisons(Runtime::LineWriter& report, const GroupTable& groups, const std::vector<PairComparison>& pairs) {
  for (const PairComparison& pair : pairs) {
    const std::string si = std::to_string(pair.i);
    const std::string sj = std::to_string(pair.j);
    report.WriteLine(si + " <-> " + sj + " ==> " + groups.Label(pair.i) + " <-> " + groups.Label(pair.j));
    const char* decision = pair.significant ? "   S" : "  NS";
    report.WriteLine(std::string(decision) + "   Mean[" + si + "] = " + ReportNumber(groups.Mean(pair.i), 9) +
                     "   Mean[" + sj + "] = " + ReportNumber(groups.Mean(pair.j), 9) +
                     "   PsiqT = " + ReportNumber(pair.criticalDifference, 4));
    report.WriteLine("  Confidence interval ==> ( " + ReportNumber(pair.lower, 4) + " , " +
                     ReportNumber(pair.upper, 4) + " )");
    report.WriteLine("");
  }
}

Statistics::AnalysisRequest ReportRequest(Extended alpha, USeekQNEq::SearchProgress* search) {
  Statistics::AnalysisRequest request;
  request.method = Statistics::Method::TukeyKramer;
  request.alpha = alpha;
  request.extent = Statistics::Extent::Intervals;
  request.search = search;
  return request;
}

void WriteSummaryReport(Runtime::LineWriter& out, const Statistics::Analysis& analysis) {
  out.WriteLine(Runtime::Utf8ToCp932("データ ＝"));
  out.WriteLine("");
  WriteGroupsAndPairs(out, analysis.comparisons, false);
}

std::string ObservationCell(Extended value) {
  const Extended magnitude = std::fabs(value);
  std::string digits;  // the rounded tenths
  if (magnitude < kExactTenthsBound) {
    digits = std::to_string(RoundedTenths(magnitude));
    if (digits.size() < 2) digits.insert(0, 1, '0');
  } else {
    digits = RoundedDigitsOfLarge(magnitude);
  }
  std::string text = digits.substr(0, digits.size() - 1) + "." + digits.back();
  if (value < 0) text.insert(0, 1, '-');
  if (text.size() < 7) text.insert(0, 7 - text.size(), ' ');
  return text;
}

void WriteObservationTable(Runtime::LineWriter& report, const Statistics::Observations& observations,
                           std::int32_t rows) {
  for (std::int32_t k = 1; k <= rows; ++k) {
    std::string line;
    for (const std::vector<Extended>& values : observations.observations) {
      line += k <= static_cast<std::int32_t>(values.size()) ? ObservationCell(values[k - 1]) : std::string(7, ' ');
    }
    report.WriteLine(line);
  }
}

void WriteRawReport(Runtime::LineWriter& out, const Statistics::Observations& observations, std::int32_t rows,
                    const Statistics::Analysis& analysis) {
  out.WriteLine(Runtime::Utf8ToCp932("データ ="));
  WriteObservationTable(out, observations, rows);
  out.WriteLine("");
  out.WriteLine(Runtime::Utf8ToCp932("平均値とデータ数"));
  out.WriteLine("");
  WriteGroupsAndPairs(out, analysis.comparisons, true);
}

}  // namespace UPairlo
