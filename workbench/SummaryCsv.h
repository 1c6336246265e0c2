#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CellGrid.h"

// The summary data as a CSV file (RFC 4180), for data that come with each
// group's standard deviation, as papers give them:
//
//   label,n,mean,sd
//   casein,12,323.583,64.4338
//
// one line per group after the header. A file is read as UTF-8 (with or
// without the byte-order mark) or as Shift-JIS, as every data file is
// (Runtime::FileTextAsCp932); it is written as UTF-8 with the mark and CR LF,
// which spreadsheets, R and Python read without being told the encoding.
// MSWG is not in the file: it follows from the sizes and the standard
// deviations (Statistics::MswgFromSds).
namespace UPairlo {

// Whether a file whose first line (the text as read, code page 932) is this
// one is a summary CSV rather than a summary file of lines: its first field
// is "label" (in any case) and more fields follow. A summary file's first
// line is its MSWG, never such a text. A byte-order mark left in front is
// passed over.
bool OpensSummaryCsv(std::string_view firstLine);

// Reads the groups into the grid's rows label, mean, size and SD, and empties
// the MSWG field. Every line is checked before the grid changes: a header
// other than label,n,mean,sd, a line without its four fields, a quote left
// open, an n that is no whole number of 1 or more, a mean that is no number,
// an sd that is no number of 0 or more, a mean or sd beyond what a double
// holds (±1.797E308, Runtime::OutOfDoubleRange), more groups than an
// analysis takes; each is an error naming its line (and group), and the grid
// and the field stay as they were. Blank lines, and lines of empty fields as
// spreadsheets write below a table, are passed over.
void ReadSummaryCsv(const std::string& path, std::string& mswgField, CellGrid& grid);

// One group of a summary table as texts in code page 932.
struct SummaryCsvGroup {
  std::string label, n, mean, sd;
};
// Checks a group as the reader checks the one on line `line` (group g).
void CheckSummaryGroup(const SummaryCsvGroup& group, std::size_t line, std::int32_t g);
// Puts checked groups into the grid's rows label, mean, size and SD, and
// empties the MSWG field.
void PutSummaryGroups(const std::vector<SummaryCsvGroup>& groups, std::string& mswgField, CellGrid& grid);

// Raises the error the reader would raise on the file that WriteSummaryCsv
// would write of the grid, so that the window can say it before its file
// dialog.
void CheckSummaryCsv(const CellGrid& grid);

// Writes the grid's groups with their standard deviations, each text trimmed
// of bytes 0 to 32 at both ends and quoted where it holds a comma or a
// quote. Only a file that the reader takes is written (CheckSummaryCsv), and
// an existing file is replaced only when the new one is complete. A label
// that is no valid Shift-JIS is an error naming its group rather than a "?".
void WriteSummaryCsv(const std::string& path, const CellGrid& grid);

// The summary file of either kind, told by its first line: a summary CSV
// (ReadSummaryCsv) or the summary file of lines (ReadSummaryFile).
enum class SummaryFormat { Lines, Csv };
SummaryFormat ReadSummaryData(const std::string& path, std::string& mswgField, CellGrid& grid);
// The same, with the line on which the groups of a summary file of lines
// begin (ReadSummaryFile); a summary CSV, which names its lines in its own
// errors, leaves it as it is.
SummaryFormat ReadSummaryData(const std::string& path, std::string& mswgField, CellGrid& grid, std::size_t& groupsLine);

// Whether the file opens as a summary CSV; a file that cannot be read is
// not one.
bool IsSummaryCsvFile(const std::string& path);

}  // namespace UPairlo
