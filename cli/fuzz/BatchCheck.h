#pragma once

#include <optional>
#include <string>

// What `tukey p -` and `tukey q - --fast` must do with any lines at all: one
// result for each line, in order, that is a number in its range or NA; a
// message in UTF-8 with the line's number for each NA and for nothing else;
// and the exit status 1 exactly when a line gave NA.
//
// The input's first byte chooses the command and the digits; the rest is
// standard input, of which the first few lines are taken, since each costs
// a tail or a quantile.
namespace Tukey {

std::optional<std::string> CheckBatchLines(const std::string& input);

}  // namespace Tukey
