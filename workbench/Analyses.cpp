#include "Analyses.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "ByteText.h"
#include "Checked.h"
#include "Comparisons.h"
#include "Cp932.h"
#include "Errors.h"
#include "NumberFormat.h"
#include "RawCsv.h"
#include "SummaryCsv.h"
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
  return Runtime::Cp932ToUtf8("Possible Error ===>  Cells[" + n + ",2] = " + grid.Cell(g, 2) + "   Cells[" + n +
                              ",3] = " + grid.Cell(g, 3));
}

namespace {

bool IsBlank(const std::string& text) { return Runtime::TrimBlanks(text).empty(); }

std::string Utf8Label(const CellGrid& grid, std::int32_t g) { return Runtime::Cp932ToUtf8(grid.Cell(g, kLabelRow)); }

std::vector<Extended> ReadSds(const CellGrid& grid, std::int32_t groups) {
  std::vector<Extended> sds;
  for (std::int32_t g = 1; g <= groups; ++g) {
    const std::string& text = grid.Cell(g, kSdRow);
    Extended sd = -1;
    try {
      sd = Runtime::StrToFloat(text);
    } catch (const Runtime::ConversionError&) {
    }
    if (!(sd >= 0 && std::isfinite(sd))) {
      // "The SD of group g (label), '...', is not a number of 0 or more."
      throw Runtime::Error("群 " + std::to_string(g) + " (" + Utf8Label(grid, g) + ") の標準偏差 '" +
                           Runtime::Cp932ToUtf8(text) + "' は 0 以上の数ではありません");
    }
    sds.push_back(sd);
  }
  return sds;
}

// MSWG typed beside SDs: the field's text, with a word on leaving it empty
// when it is no number.
Extended TypedMswgBesideSds(const std::string& mswgText) {
  try {
    return Runtime::StrToFloat(mswgText);
  } catch (const Runtime::ConversionError&) {
    // "MSWG '...' is not a number: leave it empty to derive it from the SDs."
    throw Runtime::ConversionError("MSWG '" + Runtime::Cp932ToUtf8(mswgText) +
                                   "' は数値ではありません: 標準偏差から求めるには空にしてください");
  }
}

}  // namespace

bool SummarySdsGiven(const CellGrid& grid) {
  std::int32_t given = 0;
  std::int32_t firstMissing = 0;
  for (std::int32_t g = 1; g <= grid.ColCount() - 1; ++g) {
    if (!IsBlank(grid.Cell(g, kSdRow))) {
      ++given;
    } else if (firstMissing == 0) {
      firstMissing = g;
    }
  }
  if (given == 0) return false;
  if (firstMissing == 0) return true;
  // "Group g (label) has no SD: give the SD of every group, or of none."
  throw Runtime::Error("群 " + std::to_string(firstMissing) + " (" + Utf8Label(grid, firstMissing) +
                       ") の標準偏差が空です: 標準偏差はすべての群に入れるか、すべて空にしてください");
}

SummaryTab ReadSummaryTab(const CellGrid& grid, const std::string& mswgText) {
  SummaryTab tab{{{}, 0}, std::nullopt};
  const bool sds = SummarySdsGiven(grid);
  const bool derived = sds && IsBlank(mswgText);
  if (!sds) {
    tab.data.mswg = Runtime::StrToFloat(mswgText);
  } else if (!derived) {
    tab.data.mswg = TypedMswgBesideSds(mswgText);
  }
  SummaryGroups groups = ReadSummaryGroups(grid);
  tab.failedGroup = groups.failedGroup;
  if (tab.failedGroup) return tab;
  tab.data.groups = std::move(groups.table);
  if (sds) tab.data.sds = ReadSds(grid, tab.data.groups.Count());
  if (derived) tab.data.mswg = Statistics::MswgFromSds(tab.data.groups, tab.data.sds);
  return tab;
}

std::optional<std::string> MswgNotKeptNote(const CellGrid& grid, const std::string& mswgText) {
  if (IsBlank(mswgText)) return std::nullopt;
  Extended typed = 0;
  try {
    typed = Runtime::StrToFloat(mswgText);
  } catch (const Runtime::ConversionError&) {
    return std::nullopt;
  }
  Extended derived = 0;
  try {
    const SummaryTab tab = ReadSummaryTab(grid, "");
    if (tab.failedGroup) return std::nullopt;
    derived = tab.data.mswg;
  } catch (const Runtime::Error&) {
    // SDs from which no MSWG follows (every group of one observation) are
    // the analysis's to report.
    return std::nullopt;
  }
  // Rounding of the decimal texts is no difference worth a note.
  constexpr Extended kSameValue = 1e-12L;
  if (std::fabs(typed - derived) <= kSameValue * std::fabs(derived)) return std::nullopt;
  // "MSWG x is not kept in the file: loaded again, MSWG is y, derived from the SDs."
  return "MSWG " + Runtime::Cp932ToUtf8(Runtime::TrimBlanks(mswgText)) +
         " はファイルに保存されません: 読み込むと MSWG は標準偏差から求めた " +
         Runtime::Cp932ToUtf8(Runtime::FormatGeneral(derived, 15, 0)) + " になります";
}

Statistics::Summaries LoadSummaryData(const std::string& path) {
  CellGrid grid(3, kSdRow + 1);
  std::string mswgText;
  ReadSummaryData(path, mswgText, grid);
  SummaryTab tab = ReadSummaryTab(grid, mswgText);
  if (tab.failedGroup) throw Runtime::Error(PossibleErrorMessage(grid, *tab.failedGroup));
  return std::move(tab.data);
}

namespace {

bool HoldsDigit(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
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

RawGroups LoadRawData(const std::string& path) {
  CellGrid grid(3, 3);
  ReadRawCsv(path, grid);
  return ReadRawGroups(grid);
}

}  // namespace UPairlo
