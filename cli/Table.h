#pragma once

#include <string>
#include <vector>

#include "Analysis.h"
#include "Options.h"

// tukey's commands, options and formats, each declared once: the usage
// text, the parsing, which options each command takes, the dispatch and
// the manual page's test read these tables. The methods come from the
// method table (analysis/Methods.h).
namespace Tukey {

struct OptionEntry {
  const char* name;      // "--alpha", "-o"
  const char* argument;  // its value in the usage, "PCT"; nullptr for a flag
  unsigned commands;     // the commands that take it (CommandBits)
  // The description in the usage text, or nullptr for none. A text with
  // line breaks keeps them; any other is wrapped to the usage's width,
  // with {methods}, {against-control}, {adjustable} and {adjustments}
  // replaced from the method table.
  const char* usage;
  // Sets the option from its value ("" for a flag); a value it does not
  // take is a usage error.
  void (*set)(Options& options, const std::string& value);
  // An option given alone in place of a command (--help, --version): what
  // it does; nullptr for the options of the commands.
  int (*alone)(const Io& io);
};

// A paragraph of a command in the usage text: its label, "q --fast", and
// its description, broken into lines as the usage shows it.
struct Paragraph {
  const char* label;
  const char* text;
};

struct CommandEntry {
  const char* name;
  CommandBits bit;
  // Its forms in the usage's synopsis after "tukey ", each form's
  // continuation lines after a line break.
  std::vector<const char*> synopsis;
  std::vector<Paragraph> usage;
  int (*run)(const Options& options, const Io& io);
};

// How a format is written: the workbench's report in its encoding, UTF-8
// text to standard output or -o, or a workbook to -o only.
enum class Written { Report, Text, Workbook };

struct FormatEntry {
  const char* key;
  Written written;
  // The text of an analysis, for a format Written::Text.
  std::string (*text)(const Statistics::Analysis& analysis);
};

// The tables, each in the order of the usage text.
const std::vector<OptionEntry>& OptionTable();
const std::vector<CommandEntry>& CommandTable();
const std::vector<FormatEntry>& FormatTable();

// The entry of a name, or nullptr: an option of the commands, an option
// alone, a command, a format.
const OptionEntry* OptionOf(const std::string& name);
const OptionEntry* AloneOptionOf(const std::string& name);
const CommandEntry* CommandOf(const std::string& name);
const FormatEntry* FormatOf(const std::string& key);

// Keys for a message: "a, b or c".
std::string Listed(const std::vector<std::string>& keys);

// The keys of the adjustments: "holm, bonferroni, sidak or hochberg".
std::string AdjustmentKeys();

}  // namespace Tukey
