#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Options.h"

namespace Tukey {

// One result from the three numbers of a command, as text.
using Evaluation = std::function<std::string(const std::vector<std::string>&)>;

// The three numbers from the operands, or with "-" one triple from each
// line of standard input: a line that fails prints NA and its message goes
// to standard error with the line number, and the run fails at the end.
// `numbers` names the three in a message: "ALPHA, A and DF".
int Evaluate(const std::string& command, const std::string& numbers, const Options& options, const Evaluation& evaluate,
             const Io& io);

}  // namespace Tukey
