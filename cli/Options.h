#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "Comparisons.h"
#include "Tukey.h"

// What a command of tukey is given: its options as the option table sets
// them, its operands, and where it reads and writes.
namespace Tukey {

struct CommandEntry;
struct FormatEntry;

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// A usage error: the message, then the usage text, and the status 2.
struct UsageError {
  std::string message;
};

// Which commands take an option: a set of these.
enum CommandBits : unsigned {
  kQ = 1u << 0,
  kP = 1u << 1,
  kSummary = 1u << 2,
  kRaw = 1u << 3,
  kColumns = 1u << 4,
};

struct Options {
  std::vector<std::string> given;  // the options, as named on the command line
  std::vector<std::string> operands;
  bool log = false;
  std::optional<int> digits;
  std::optional<std::string> alpha;
  std::optional<std::string> output;
  bool fast = false;
  // Without --format: the report for Tukey-Kramer, whose report it is, and
  // the table for any other method.
  const FormatEntry* format = nullptr;
  // The report's character set as --encoding names it: "" for the
  // workbench's bytes (cp932), or "UTF-8".
  std::optional<std::string> encoding;
  std::optional<std::string> plot;
  std::string method = "tukey-kramer";
  std::optional<std::string> control;
  std::optional<Statistics::Alternative> alternative;
  std::optional<Statistics::Adjustment> adjust;
  // The sheet of a workbook, and the columns of a long table.
  std::string sheet;
  std::string group;
  std::string value;

  // Whether the output goes to standard output: no -o, or -o -.
  bool ToStandardOutput() const { return !output || *output == "-"; }
};

// Where a command reads and writes, and the terminal it runs in.
struct Io {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  const Console& console;
};

// Arguments arrive as UTF-8; the system's conversions read code page 932 text.
std::string Typed(const std::string& argument);

// The options and operands after the command (args[0]), each option's value
// checked as the option table says; then each option checked to be one
// that `command` takes, any other a usage error rather than silently
// ignored, so that a script learns it asked for something that does not
// happen.
Options ParseOptions(const std::vector<std::string>& args, const CommandEntry& command);

// --alpha in percent, as the workbench's field takes it: "5", or "5%".
std::string LevelInPercent(const std::string& given);

}  // namespace Tukey
