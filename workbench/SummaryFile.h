#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "CellGrid.h"

// The summary-data file of the tab "Means and Nij": one value per line, the
// MSWG text, the number of groups n, then label, mean and number of
// observations of each group (2 + 3n lines, CR LF, code page 932).
namespace UPairlo {

// The rows of the summary grid below its titles. The file holds the first
// three; the row of standard deviations is optional and goes to the summary
// CSV (SummaryCsv.h) when it is filled.
inline constexpr std::int32_t kLabelRow = 1;
inline constexpr std::int32_t kMeanRow = 2;
inline constexpr std::int32_t kSizeRow = 3;
inline constexpr std::int32_t kSdRow = 4;

// The most groups a summary file may declare. An analysis takes no more
// (the engine's limit), so a larger count is no file the workbench can use,
// and it would only make the reader build that many columns.
std::int32_t MaxSummaryGroups();

// Writes the MSWG text and the group columns of the grid, each text trimmed of
// bytes 0 to 32 at both ends. An existing file is replaced only when the new
// one is complete. A grid of more than MaxSummaryGroups groups, which the
// reader would refuse, is not written.
void WriteSummaryFile(const std::string& path, const std::string& mswgText, const CellGrid& grid);

// Reads the file into the MSWG field and the grid. The MSWG field is set
// first, so it keeps line 1 even if the group count then fails. A grid with
// the row of standard deviations has it emptied: the file has none. Returns
// the line on which the groups begin: blank lines may come before the count.
std::size_t ReadSummaryFile(const std::string& path, std::string& mswgField, CellGrid& grid);

// The line of a file whose groups begin on `groupsLine` that holds the row
// (label, mean or size) of group g, for messages that name it.
std::size_t SummaryFileLine(std::size_t groupsLine, std::int32_t g, std::int32_t row);

}  // namespace UPairlo
