#include "Analyses.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Checked.h"
#include "Comparisons.h"
#include "Cp932.h"
#include "Errors.h"
#include "NumberFormat.h"
#include "RawCsv.h"
#include "SeekQ.h"
#include "SummaryFile.h"

namespace UPairlo {

using Runtime::Finite;
using Statistics::AlphaFromPercent;
using Statistics::DegreesOfFreedom;
using Statistics::GroupMeans;
using Statistics::GroupSizes;
using Statistics::PooledMswg;

SummaryGroups ReadSummaryGroups(const CellGrid& grid) {
  SummaryGroups groups;
  for (std::int32_t g = 1; g <= grid.ColCount() - 1; ++g) {
    try {
      const Extended mean = Runtime::StrToFloat(grid.Cell(g, 2));
      const std::int32_t size = Runtime::StrToInt(grid.Cell(g, 3));
      groups.table.Add(grid.Cell(g, 1), mean, size);
    } catch (const Runtime::ConversionError&) {
      groups.failedGroup = g;
      break;
    }
  }
  return groups;
}

std::string PossibleErrorMessage(const CellGrid& grid, std::int32_t g) {
  const std::string n = std::to_string(g);
  return Runtime::Cp932ToUtf8("Possible Error ===>  Cells[" + n + ",2] = " + grid.Cell(g, 2) +
                              "   Cells[" + n + ",3] = " + grid.Cell(g, 3));
}

namespace {

void WriteGroupLines(Runtime::LineWriter& report, const GroupTable& table) {
  for (std::int32_t g = 1; g <= table.Count(); ++g) {
    WriteGroupLine(report, g, table.Label(g), table.Mean(g), table.Size(g));
  }
}

}  // namespace

AnalysisResult WriteSummaryReport(Runtime::LineWriter& out, const GroupTable& groups, Extended mswg,
                                  Extended alpha, std::int32_t df, USeekQNEq::SearchProgress& progress) {
  const std::int32_t a = groups.Count();
  out.WriteLine(Runtime::Utf8ToCp932("データ ＝"));
  out.WriteLine("");
  WriteGroupLines(out, groups);
  const Extended q = USeekQNEq::SeekQ(a, df, alpha, progress);
  out.WriteLine("");
  WriteMswgLine(out, mswg);
  out.WriteLine("");
  WriteTestParameters(out, alpha, a, df, q);
  const AnalysisResult result = Statistics::TukeyKramer(groups, alpha, {mswg, df, q});
  WriteComparisons(out, groups, result.pairs);
  return result;
}

Statistics::Summaries LoadSummaryData(const std::string& path) {
  CellGrid grid(3, 4);
  std::string mswgText;
  ReadSummaryFile(path, mswgText, grid);
  const Extended mswg = Runtime::StrToFloat(mswgText);
  const SummaryGroups groups = ReadSummaryGroups(grid);
  if (groups.failedGroup) throw Runtime::Error(PossibleErrorMessage(grid, *groups.failedGroup));
  return {groups.table, mswg};
}

namespace {

bool HoldsDigit(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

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

}  // namespace

CellValue ParseCell(const std::string& text) {
  CellValue cell;
  cell.found = HoldsDigit(text);
  if (cell.found) cell.value = Runtime::StrToFloat(text);
  return cell;
}

RawGroups ReadRawGroups(const CellGrid& grid) {
  RawGroups groups;
  groups.rows = grid.RowCount() - 2;
  for (std::int32_t g = 1; g <= grid.ColCount() - 1; ++g) {
    groups.labels.push_back(grid.Cell(g, 1));
    // The group's size first, so that its observations take just their room.
    // Row 2 is looked at even in a grid without observation rows.
    std::int32_t size = 0;
    do {
      if (!HoldsDigit(grid.Cell(g, size + 2))) break;
    } while (++size < groups.rows);
    std::vector<Extended>& values = groups.observations.emplace_back();
    values.reserve(static_cast<std::size_t>(size));
    for (std::int32_t k = 1; k <= size; ++k) values.push_back(ParseCell(grid.Cell(g, k + 1)).value);
  }
  return groups;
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

void WriteObservationTable(Runtime::LineWriter& report, const RawGroups& groups) {
  for (std::int32_t k = 1; k <= groups.rows; ++k) {
    std::string line;
    for (const std::vector<Extended>& values : groups.observations) {
      line += k <= static_cast<std::int32_t>(values.size()) ? ObservationCell(values[k - 1])
                                                            : std::string(7, ' ');
    }
    report.WriteLine(line);
  }
}

AnalysisResult WriteRawReport(Runtime::LineWriter& out, const RawGroups& groups, Extended alpha, std::int32_t df,
                              USeekQNEq::SearchProgress& progress) {
  out.WriteLine(Runtime::Utf8ToCp932("データ ="));
  WriteObservationTable(out, groups);

  const GroupTable table = GroupMeans(groups);
  out.WriteLine("");
  out.WriteLine(Runtime::Utf8ToCp932("平均値とデータ数"));
  out.WriteLine("");
  WriteGroupLines(out, table);

  const Extended mswg = PooledMswg(groups, table, df);
  out.WriteLine("");
  WriteMswgLine(out, mswg);
  out.WriteLine("");
  const std::int32_t a = table.Count();
  const Extended q = USeekQNEq::SeekQ(a, df, alpha, progress);
  out.WriteLine("");
  WriteTestParameters(out, alpha, a, df, q);
  const AnalysisResult result = Statistics::TukeyKramer(table, alpha, {mswg, df, q});
  WriteComparisons(out, table, result.pairs);
  return result;
}

RawGroups LoadRawData(const std::string& path) {
  CellGrid grid(3, 3);
  ReadRawCsv(path, grid);
  return ReadRawGroups(grid);
}

}  // namespace UPairlo
