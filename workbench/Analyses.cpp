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

namespace {

bool IsBlank(const std::string& text) { return Runtime::TrimBlanks(text).empty(); }

std::string Utf8Label(const CellGrid& grid, std::int32_t g) { return Runtime::Cp932ToUtf8(grid.Cell(g, kLabelRow)); }

// The words that say where a value stands, in the refusal of one that no
// double carries (Runtime::OutOfDoubleRange): the grid's groups and rows, as
// the window shows them. tukey reads its file into the same grid and names
// the file's lines instead, where the file has lines for them.
class GridPlaces {
 public:
  virtual ~GridPlaces() = default;
  // "observation k of group g (label)"
  virtual std::string Observation(const CellGrid& grid, std::int32_t g, std::int32_t k) const {
    return Group(grid, g) + " " + std::to_string(k) + " 番目の観測値";
  }
  // "the mean of group g (label)"
  virtual std::string Mean(const CellGrid& grid, std::int32_t g) const { return Group(grid, g) + "平均値"; }
  // "the SD of group g (label)"
  virtual std::string Sd(const CellGrid& grid, std::int32_t g) const { return Group(grid, g) + "標準偏差"; }
  virtual std::string Mswg() const { return "MSWG"; }

 private:
  static std::string Group(const CellGrid& grid, std::int32_t g) {
    return "群 " + std::to_string(g) + " (" + Utf8Label(grid, g) + ") の";
  }
};

// A raw-data CSV: the cell of group g in grid row r is field g + 1 of line r.
class RawCsvPlaces : public GridPlaces {
 public:
  // "line L, field F: the observation"
  std::string Observation(const CellGrid&, std::int32_t g, std::int32_t k) const override {
    return std::to_string(k + 1) + " 行目 " + std::to_string(g + 1) + " 列目の観測値";
  }
};

// A summary file of lines, whose groups begin on `groupsLine`. It holds no
// SDs; a summary CSV refuses its own values by their lines as it is read.
class SummaryFilePlaces : public GridPlaces {
 public:
  explicit SummaryFilePlaces(std::size_t groupsLine) : groupsLine_(groupsLine) {}
  // "line L (group g): mean", as a summary CSV names its column
  std::string Mean(const CellGrid&, std::int32_t g) const override {
    return std::to_string(SummaryFileLine(groupsLine_, g, kMeanRow)) + " 行目 (群 " + std::to_string(g) + ") の mean";
  }
  // "line 1: MSWG"
  std::string Mswg() const override { return "1 行目の MSWG"; }

 private:
  std::size_t groupsLine_;
};

// A converted value where a double carries it; otherwise the refusal naming
// the place of its text.
template <class Place>
Extended Carried(Extended value, const std::string& text, const Place& place) {
  if (!Runtime::WithinDoubleRange(value)) throw Runtime::OutOfDoubleRange(place(), Runtime::Cp932ToUtf8(text));
  return value;
}

SummaryGroups ReadSummaryGroups(const CellGrid& grid, const GridPlaces& places) {
  SummaryGroups groups;
  for (std::int32_t g = 1; g <= grid.ColCount() - 1; ++g) {
    Extended mean = 0;
    std::int32_t size = 0;
    try {
      mean = Runtime::StrToFloat(grid.Cell(g, kMeanRow));
      size = Runtime::StrToInt(grid.Cell(g, kSizeRow));
    } catch (const Runtime::ConversionError&) {
      groups.failedGroup = g;
      break;
    }
    groups.table.Add(grid.Cell(g, kLabelRow),
                     Carried(mean, grid.Cell(g, kMeanRow), [&] { return places.Mean(grid, g); }), size);
  }
  return groups;
}

std::vector<Extended> ReadSds(const CellGrid& grid, std::int32_t groups, const GridPlaces& places) {
  std::vector<Extended> sds;
  for (std::int32_t g = 1; g <= groups; ++g) {
    const std::string& text = grid.Cell(g, kSdRow);
    Extended sd = -1;
    try {
      sd = Runtime::StrToFloat(text);
    } catch (const Runtime::ConversionError&) {
    }
    sd = Carried(sd, text, [&] { return places.Sd(grid, g); });
    if (!(sd >= 0)) {
      // "The SD of group g (label), '...', is not a number of 0 or more."
      throw Runtime::Error("群 " + std::to_string(g) + " (" + Utf8Label(grid, g) + ") の標準偏差 '" +
                           Runtime::Cp932ToUtf8(text) + "' は 0 以上の数ではありません");
    }
    sds.push_back(sd);
  }
  return sds;
}

Extended TypedMswg(const std::string& mswgText, const GridPlaces& places) {
  return Carried(Runtime::StrToFloat(mswgText), mswgText, [&] { return places.Mswg(); });
}

// MSWG typed beside SDs: the field's text, with a word on leaving it empty
// when it is no number.
Extended TypedMswgBesideSds(const std::string& mswgText, const GridPlaces& places) {
  try {
    return TypedMswg(mswgText, places);
  } catch (const Runtime::ConversionError&) {
    // "MSWG '...' is not a number: leave it empty to derive it from the SDs."
    throw Runtime::ConversionError("MSWG '" + Runtime::Cp932ToUtf8(mswgText) +
                                   "' は数値ではありません: 標準偏差から求めるには空にしてください");
  }
}

SummaryTab ReadSummaryTab(const CellGrid& grid, const std::string& mswgText, const GridPlaces& places) {
  SummaryTab tab{{{}, 0}, std::nullopt};
  const bool sds = SummarySdsGiven(grid);
  const bool derived = sds && IsBlank(mswgText);
  if (!sds) {
    tab.data.mswg = TypedMswg(mswgText, places);
  } else if (!derived) {
    tab.data.mswg = TypedMswgBesideSds(mswgText, places);
  }
  SummaryGroups groups = ReadSummaryGroups(grid, places);
  tab.failedGroup = groups.failedGroup;
  if (tab.failedGroup) return tab;
  tab.data.groups = std::move(groups.table);
  if (sds) tab.data.sds = ReadSds(grid, tab.data.groups.Count(), places);
  if (derived) tab.data.mswg = Statistics::MswgFromSds(tab.data.groups, tab.data.sds);
  return tab;
}

}  // namespace

SummaryGroups ReadSummaryGroups(const CellGrid& grid) { return ReadSummaryGroups(grid, GridPlaces()); }

std::string PossibleErrorMessage(const CellGrid& grid, std::int32_t g) {
  const std::string n = std::to_string(g);
  return Runtime::Cp932ToUtf8("Possible Error ===>  Cells[" + n + ",2] = " + grid.Cell(g, 2) + "   Cells[" + n +
                              ",3] = " + grid.Cell(g, 3));
}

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
  return ReadSummaryTab(grid, mswgText, GridPlaces());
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
  std::size_t groupsLine = 0;
  const bool lines = ReadSummaryData(path, mswgText, grid, groupsLine) == SummaryFormat::Lines;
  SummaryTab tab = lines ? ReadSummaryTab(grid, mswgText, SummaryFilePlaces(groupsLine))
                         : ReadSummaryTab(grid, mswgText, GridPlaces());
  if (tab.failedGroup) throw Runtime::Error(PossibleErrorMessage(grid, *tab.failedGroup));
  return std::move(tab.data);
}

namespace {

// A typed observation: a text with a digit, or a word of infinity or NaN,
// which a user types meaning a number, so that it is refused rather than
// taken for the end of its group.
bool HoldsObservation(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
         Runtime::IsNonFiniteWord(text);
}

template <class Place>
CellValue ParseCell(const std::string& text, const Place& place) {
  CellValue cell;
  cell.found = HoldsObservation(text);
  if (!cell.found) return cell;
  if (Runtime::IsNonFiniteWord(text)) throw Runtime::OutOfDoubleRange(place(), Runtime::Cp932ToUtf8(text));
  cell.value = Carried(Runtime::StrToFloat(text), text, place);
  return cell;
}

RawGroups ReadRawGroups(const CellGrid& grid, const GridPlaces& places) {
  RawGroups groups;
  groups.rows = grid.RowCount() - 2;
  for (std::int32_t g = 1; g <= grid.ColCount() - 1; ++g) {
    groups.labels.push_back(grid.Cell(g, 1));
    // The group's size first, so that its observations take just their room.
    // Row 2 is looked at even in a grid without observation rows.
    std::int32_t size = 0;
    do {
      if (!HoldsObservation(grid.Cell(g, size + 2))) break;
    } while (++size < groups.rows);
    std::vector<Extended>& values = groups.observations.emplace_back();
    values.reserve(static_cast<std::size_t>(size));
    for (std::int32_t k = 1; k <= size; ++k) {
      values.push_back(ParseCell(grid.Cell(g, k + 1), [&] { return places.Observation(grid, g, k); }).value);
    }
  }
  return groups;
}

}  // namespace

// "an observation"
CellValue ParseCell(const std::string& text) {
  return ParseCell(text, [] { return std::string("観測値"); });
}

RawGroups ReadRawGroups(const CellGrid& grid) { return ReadRawGroups(grid, GridPlaces()); }

RawGroups LoadRawData(const std::string& path) {
  CellGrid grid(3, 3);
  ReadRawCsv(path, grid);
  return ReadRawGroups(grid, RawCsvPlaces());
}

}  // namespace UPairlo
