#pragma once

#include <string>
#include <vector>

#include "Analysis.h"

// An analysis as an Excel workbook, for those who go on in a spreadsheet.
namespace Formats {

// Writes the workbook of a complete analysis to `path`: the sheet "groups"
// with the columns and rows of GroupsCsv, the sheet "anova" with the
// analysis of variance, its effect sizes and the tests around it (or why
// each is absent), and the sheet "pairs" with the columns and rows of
// ComparisonsCsv. A field that is a finite number is a number cell holding
// the very double the CSV gives, "true" and "false" are booleans, an empty
// field is an empty cell, anything else (Inf, -Inf, labels) is text.
//
// The labels are in UTF-8 (Utf8Labels). As every save, an existing file is
// replaced only by a complete new one; a failure raises an I/O error and
// leaves it as it was.
void WriteXlsx(const std::string& path, const Statistics::Analysis& analysis, const std::vector<std::string>& labels);

}  // namespace Formats
