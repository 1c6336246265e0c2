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
