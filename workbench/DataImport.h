#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Analyses.h"
#include "CellGrid.h"
#include "Layout.h"
#include "Messages.h"
#include "TableFile.h"

// Data files as researchers have them (delimited text, workbooks, the
// statistical packages' files; long, wide or summary) brought into the
// workbench's own layout: a raw grid of one column a group, or the summary
// grid. The workbench's own raw CSV, whose first field is "ラベル", keeps
// its own reader. Errors are the system's, with the file's name and the
// place of what is wrong.
namespace UPairlo {

// Whether the file is the workbench's own raw CSV: its first field is
// "ラベル" (code page 932 or UTF-8).
bool IsWorkbenchRawCsv(const std::string& path);

// Whether a file goes to the import rather than to the workbench's own
// readers: a workbook or a package's file, or a delimited table with a
// header over two columns or more in which a layout is found or can be
// chosen; not the
// workbench's raw CSV or summary CSV. Every other file keeps the reader it
// always had.
bool OpensAsDataTable(const std::string& path);

// The file's sheet, read but not yet arranged.
Tables::TableFile ReadDataFile(const std::string& path, const std::string& sheet);

// A file arranged by its layout: the groups of a long or wide sheet, or the
// records of a summary sheet.
struct DataImport {
  Tables::Layout layout;
  Tables::GroupedData groups;
  std::vector<Tables::SummaryRecord> summaries;
};
DataImport ArrangeDataFile(const std::string& path, const Tables::Sheet& sheet, const Tables::Layout& layout);
// Read and arranged in one step, the layout told from the cells and the
// columns that the request names.
DataImport ImportDataFile(const std::string& path, const std::string& sheet, const Tables::LayoutRequest& request);

// The groups into the raw grid, as the workbench's own raw CSV would fill
// it: a column a group under its label, the observations from row 2 down,
// every other cell of the grid emptied. A label or a text that code page
// 932 cannot hold, or more groups than an analysis takes, is an error, and
// the grid stays as it was.
void FillRawGrid(const Tables::GroupedData& data, CellGrid& grid);
// The records into the summary grid, each checked as a summary CSV's are;
// MSWG is emptied where the records give SDs.
void FillSummaryGrid(const std::vector<Tables::SummaryRecord>& records, std::string& mswgField, CellGrid& grid);

// The observations of any data file, as the raw tab's analysis reads them,
// with the missing values skipped in each group and counted; a file that
// is no data table (OpensAsDataTable) by the raw CSV's own reader, which
// counts none. A summary sheet is an
// error that says so.
RawGroups LoadAnyRawData(const std::string& path, const std::string& sheet, const Tables::LayoutRequest& request);

// The summaries of any data file: a file that is no data table by the
// summary tab's own readers, any other file's summary sheet (label, n, mean
// and SD under their usual names) as the summary tab would hold it.
Statistics::Summaries LoadAnySummaryData(const std::string& path, const std::string& sheet);

// "Missing values skipped: ctrl (1), trt1 (2)", or nothing when none were.
std::optional<Runtime::Message> MissingNote(const Tables::GroupedData& data);

// The message of a problem inside a data file, naming the file.
Runtime::Message TableProblemMessage(const Tables::Error& error, const std::string& path);

}  // namespace UPairlo
