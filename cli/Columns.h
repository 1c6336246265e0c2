#pragma once

#include <string>

namespace Tukey {

// tukey columns: the file's kind and sheets, each column of the sheet with
// its kind and its counts of values and of missing values, and the layout
// the file is read by, or the columns to choose from.
std::string ColumnsListing(const std::string& path, const std::string& sheet);

}  // namespace Tukey
