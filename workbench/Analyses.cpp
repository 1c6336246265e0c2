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

// The refusal of a value that no double carries (Runtime::OutOfDoubleRange),
// given its text in UTF-8, saying where it stands: the grid's groups and
// rows, as the window shows them. tukey reads its file into the same grid
// and names the file's lines instead, where the file has lines for them.
class GridPlaces {
 public:
  virtual ~GridPlaces() = default;
  virtual Runtime::Message Observation(const CellGrid& grid, std::int32_t g, std::int32_t k,
                                       const std::string& text) const {
    return {Runtime::MessageCode::GridObservationOutOfRange,
            {std::to_string(g), Utf8Label(grid, g), std::to_string(k), text}};
  }
  virtual Runtime::Message Mean(const CellGrid& grid, std::int32_t g, const std::string& text) const {
    return {Runtime::MessageCode::GridMeanOutOfRange, {std::to_string(g), Utf8Label(grid, g), text}};
  }
  virtual Runtime::Message Sd(const CellGrid& grid, std::int32_t g, const std::string& text) const {
    return {Runtime::MessageCode::GridSdOutOfRange, {std::to_string(g), Utf8Label(grid, g), text}};
  }
  virtual Runtime::Message Mswg(const std::string& text) const {
    return {Runtime::MessageCode::MswgOutOfRange, {text}};
  }
};

// A raw-data CSV: the cell of group g in grid row r is field g + 1 of line r.
class RawCsvPlaces : public GridPlaces {
 public:
  Runtime::Message Observation(const CellGrid&, std::int32_t g, std::int32_t k,
                               const std::string& text) const override {
    return {Runtime::MessageCode::LineObservationOutOfRange, {std::to_string(k + 1), std::to_string(g + 1), text}};
  }
};

// A summary file of lines, whose groups begin on `groupsLine`. It holds no
// SDs; a summary CSV refuses its own values by their lines as it is read.
class SummaryFilePlaces : public GridPlaces {
 public:
  explicit SummaryFilePlaces(std::size_t groupsLine) : groupsLine_(groupsLine) {}
  // Named "mean", as a summary CSV names its column.
  Runtime::Message Mean(const CellGrid&, std::int32_t g, const std::string& text) const override {
    return {Runtime::MessageCode::LineValueOutOfRange,
            {std::to_string(SummaryFileLine(groupsLine_, g, kMeanRow)), std::to_string(g), "mean", text}};
  }
  Runtime::Message Mswg(const std::string& text) const override {
    return {Runtime::MessageCode::LineMswgOutOfRange, {"1", text}};
  }

 private:
  std::size_t groupsLine_;
};

// A converted value where a double carries it; otherwise the refusal that
// `place` makes of its text.
template <class Place>
Extended Carried(Extended value, const std::string& text, const Place& place) {
  if (!Runtime::WithinDoubleRange(value)) throw Runtime::OutOfDoubleRange(place(Runtime::Cp932ToUtf8(text)));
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
    groups.table.Add(
        grid.Cell(g, kLabelRow),
        Carried(mean, grid.Cell(g, kMeanRow), [&](const std::string& text) { return places.Mean(grid, g, text); }),
        size);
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
    sd = Carried(sd, text, [&](const std::string& utf8) { return places.Sd(grid, g, utf8); });
    if (!(sd >= 0)) {
      throw Runtime::Error(Runtime::MessageCode::SdNegative,
                           {std::to_string(g), Utf8Label(grid, g), Runtime::Cp932ToUtf8(text)});
    }
    sds.push_back(sd);
  }
  return sds;
}

Extended TypedMswg(const std::string& mswgText, const GridPlaces& places) {
  return Carried(Runtime::StrToFloat(mswgText), mswgText, [&](const std::string& text) { return places.Mswg(text); });
}

// MSWG typed beside SDs: the field's text, with a word on leaving it empty
// when it is no number.
Extended TypedMswgBesideSds(const std::string& mswgText, const GridPlaces& places) {
  try {
    return TypedMswg(mswgText, places);
  } catch (const Runtime::ConversionError&) {
    throw Runtime::ConversionError(Runtime::MessageCode::MswgNotANumber, {Runtime::Cp932ToUtf8(mswgText)});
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
  throw Runtime::Error(Runtime::MessageCode::SdMissing, {std::to_string(firstMissing), Utf8Label(grid, firstMissing)});
}

SummaryTab ReadSummaryTab(const CellGrid& grid, const std::string& mswgText) {
  return ReadSummaryTab(grid, mswgText, GridPlaces());
}

std::optional<Runtime::Message> MswgNotKeptNote(const CellGrid& grid, const std::string& mswgText) {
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
  return Runtime::Message(Runtime::MessageCode::MswgNotKept,
                          {Runtime::Cp932ToUtf8(Runtime::TrimBlanks(mswgText)),
                           Runtime::Cp932ToUtf8(Runtime::FormatGeneral(derived, 15, 0))});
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
  if (Runtime::IsNonFiniteWord(text)) throw Runtime::OutOfDoubleRange(place(Runtime::Cp932ToUtf8(text)));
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
      values.push_back(ParseCell(grid.Cell(g, k + 1), [&](const std::string& text) {
                         return places.Observation(grid, g, k, text);
                       }).value);
    }
  }
  return groups;
}

}  // namespace

CellValue ParseCell(const std::string& text) {
  return ParseCell(text, [](const std::string& utf8) {
    return Runtime::Message(Runtime::MessageCode::ObservationOutOfRange, {utf8});
  });
}

RawGroups ReadRawGroups(const CellGrid& grid) { return ReadRawGroups(grid, GridPlaces()); }

RawGroups LoadRawData(const std::string& path) {
  CellGrid grid(3, 3);
  ReadRawCsv(path, grid);
  return ReadRawGroups(grid, RawCsvPlaces());
}

}  // namespace UPairlo
