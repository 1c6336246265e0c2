#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "Language.h"

// The command-line companion. Runs one command with its arguments (without the
// program name), reads batch input from `in`, prints results on `out` and
// messages on `err`, both UTF-8, and returns the exit status: 0 done, 1 bad
// input or a failed computation, 2 a usage error.
namespace Tukey {

// Where standard output goes. A terminal is shown the report in its own
// character set with plain line ends; a file or a pipe gets the bytes the
// workbench writes (Shift-JIS, CR LF).
struct Console {
  bool outputIsTerminal = false;
  std::string charset = "UTF-8";  // the locale's, as iconv names it
  std::string plotModule;         // the plot's module (PlotModuleBeside)
  // The language of the core's messages (the usage and tukey's own notes
  // are English in every locale).
  Runtime::Language language = Runtime::Language::Japanese;
};

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        const Console& console = {});

}  // namespace Tukey
