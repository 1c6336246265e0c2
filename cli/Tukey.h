#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The command-line companion. Runs one command with its arguments (without the
// program name), reads batch input from `in`, prints results on `out` and
// messages on `err`, both UTF-8, and returns the exit status: 0 done, 1 bad
// input or a failed computation, 2 a usage error.
namespace Tukey {

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace Tukey
