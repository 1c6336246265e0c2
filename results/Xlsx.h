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
// ComparisonsCsv. A finite number is a number cell holding the very double
// the CSV gives, a decision a boolean, an absent value an empty cell, and
// a text (a label, letters, Inf or -Inf) a text cell.
//
// As every save, an existing file is
// replaced only by a complete new one; a failure raises an I/O error and
// leaves it as it was.
void WriteXlsx(const std::string& path, const Statistics::Analysis& analysis);

}  // namespace Formats
