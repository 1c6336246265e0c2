#pragma once

#include <optional>
#include <string>

// What the delimited-text reader and the layouts must do with any bytes:
// read a sheet whose columns are as long as its row numbers, rising; find a
// layout or refuse the sheet with their own error; and arrange the groups
// or the summaries of a layout found, every value a finite number and every
// count of missing values within the records. Nothing else may escape.
namespace Fuzzing {

std::optional<std::string> CheckDelimitedTables(const std::string& bytes);

}  // namespace Fuzzing
