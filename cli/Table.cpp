/*
 * Turns the words of the command line into table rows, whose function pointers then do the work.
 * ParseOptions finds a row with OptionOf and calls its setter, which writes into Options or throws
 * a UsageError; the rows of commands and of options given alone instead run against an Io and
 * return an exit status. The tables are constant and built on first use, so the row pointers that
 * the lookups return, and that Options::format keeps, stay valid while the program runs.
 */
#include "Table.h"

#include <ostream>

#include "Apa.h"
#include "Commands.h"
#include "Formats.h"
#include "ImageFormat.h"
#include "Methods.h"
#include "NumberFormat.h"
#include "Usage.h"

namespace Tukey {
namespace {

// The report's encodings by their keys, each with its character set: none
// for the workbench's own bytes.
struct Encoding {
  const char* key;
  const char* charset;
};
// Keys are compared exactly, case included: "utf-8" is a key, while "UTF-8" is only the character
// set handed to the conversion.
const Encoding kEncodings[] = {{"cp932", ""}, {"utf-8", "UTF-8"}};

// Listed by hand, unlike the adjustments: an alternative left out here can neither be chosen nor
// appear in the message of SetAlternative.
const Statistics::Alternative kAlternatives[] = {Statistics::Alternative::TwoSided, Statistics::Alternative::Greater,
                                                 Statistics::Alternative::Less};

// Either key makes the optional hold a value, so an explicit cp932 differs from no --encoding at
// all, where ReportCharset may turn to the terminal's character set.
void SetEncoding(Options& options, const std::string& key) {
  std::vector<std::string> keys;
  for (const Encoding& encoding : kEncodings) {
    // No break after a match: the same pass gathers the keys for the message.
    if (key == encoding.key) options.encoding = encoding.charset;
    keys.push_back(encoding.key);
  }
  if (!options.encoding) throw UsageError{"--encoding must be " + Listed(keys)};
}

// Compares with the keys that AlternativeKey gives, so the accepted words and those in the message
// come from one source.
void SetAlternative(Options& options, const std::string& key) {
  std::vector<std::string> keys;
  for (const Statistics::Alternative alternative : kAlternatives) {
    if (key == Statistics::AlternativeKey(alternative)) options.alternative = alternative;
    keys.push_back(Statistics::AlternativeKey(alternative));
  }
  if (!options.alternative) throw UsageError{"--alternative must be " + Listed(keys)};
}

// Matching and the message both walk Statistics::Adjustments(), so an adjustment added there is
// accepted and listed here without a change.
void SetAdjust(Options& options, const std::string& key) {
  for (const Statistics::Adjustment adjustment : Statistics::Adjustments()) {
    if (key == Statistics::AdjustmentKey(adjustment)) options.adjust = adjustment;
  }
  if (!options.adjust) throw UsageError{"--adjust must be " + AdjustmentKeys()};
}

// Keeps a pointer to the row of FormatTable, not a copy; nullptr in Options::format means that no
// --format was given, so an unknown key has to throw rather than leave it null.
void SetFormat(Options& options, const std::string& key) {
  options.format = FormatOf(key);
  if (options.format) return;
  std::vector<std::string> keys;
  for (const FormatEntry& format : FormatTable()) keys.push_back(format.key);
  throw UsageError{"--format must be " + Listed(keys)};
}

// The number is stored before its range is checked. That does no harm, since the throw also leaves
// ParseOptions, whose local Options is lost with it. Both ends are allowed: 2 and 18 pass, 1 and
// 19 do not.
void SetDigits(Options& options, const std::string& value) {
  options.digits = Runtime::StrToInt(Typed(value));
  if (*options.digits < 2 || *options.digits > 18) throw UsageError{"--digits must be from 2 to 18"};
}

// Usage that was asked for is a result, not an error: it goes to the output stream with status 0,
// where a UsageError ends with status 2.
int PrintUsage(const Io& io) {
  io.out << UsageText();
  return kDone;
}

int PrintVersion(const Io& io) {
  // PT_VERSION must be a string literal, as it is joined to its neighbours at compile time.
  io.out << "tukey " PT_VERSION "\n";
  return kDone;
}

// The bits 4 and 8 make 12. ParseOptions tests them against the command's single bit, so summary
// (4) and raw (8) match and q (1) does not.
constexpr unsigned kAnalyses = kSummary | kRaw;

}  // namespace

// Each row has either a setter or an action for an option given alone, and the other pointer is
// null; OptionOf and AloneOptionOf tell the two kinds apart by that. The lambdas must capture
// nothing, or they would not convert to the plain function pointers of OptionEntry. A row with a
// null argument is a flag: ParseOptions then takes no further word and passes an empty value. A
// row's commands decide only after its setter has run: "summary --digits 1" fails on the range,
// "summary --digits 6" because 3 & 4 is 0.
const std::vector<OptionEntry>& OptionTable() {
  using O = Options;
  using V = const std::string&;
  static const std::vector<OptionEntry> table = {
      {"--alpha", "PCT", kAnalyses, "the significance level in percent (5 for 5 %)", [](O& o, V v) { o.alpha = v; },
       nullptr},
      {"--format", "F", kAnalyses,
       "report (the default for tukey-kramer): the workbench's\n"
       "report; table (the default for any other method): the\n"
       "groups with their grouping letters and the pairs with their\n"
       "adjusted p-values, for reading; csv: one row per pair (UTF-8,\n"
       "RFC 4180); json: the parameters, the groups and the pairs;\n"
       "xlsx: a workbook of the sheets groups, anova and pairs,\n"
       "written to -o OUT only; apa: the pairs as a manuscript's\n"
       "table in APA style, plain text; apa-html: the same as an\n"
       "HTML document for a word processor",
       SetFormat, nullptr},
      {"--encoding", "E", kAnalyses,
       "the report's encoding: cp932 (Shift-JIS with CR LF, as the\n"
       "workbench writes it) or utf-8 (with LF). By default a\n"
       "terminal gets its own character set, anything else cp932",
       SetEncoding, nullptr},
      {"-o", "OUT", kAnalyses,
       "write the report or the format to OUT instead of standard\n"
       "output",
       [](O& o, V v) { o.output = v; }, nullptr},
      {"--sheet", "S", kAnalyses | kColumns, "the sheet of a workbook, by name or number (the first)",
       [](O& o, V v) { o.sheet = v; }, nullptr},
      {"--group", "COL", kRaw,
       "the column of the groups of a long table, by name or\n"
       "number from 1, where the file leaves a choice",
       [](O& o, V v) { o.group = v; }, nullptr},
      {"--value", "COL", kRaw, "the column of the values of a long table, likewise", [](O& o, V v) { o.value = v; },
       nullptr},
      {"--plot", "IMAGE", kAnalyses,
       "also draw the simultaneous intervals of the pairs into\n"
       "IMAGE, an .svg or .png file",
       [](O& o, V v) {
         // Checked while parsing, so a wrong file ending stops the command before it runs.
         if (!Plot::ImageFormatOf(v)) throw UsageError{"--plot needs a file name ending in .svg or .png"};
         o.plot = v;
       },
       nullptr},
      {"--method", "M", kAnalyses, "{methods}",
       [](O& o, V v) {
         // Only the key is kept, as text, once the method table is known to have it.
         if (!Statistics::EntryOfKey(v)) throw UsageError{"--method must be " + Statistics::MethodKeys()};
         o.method = v;
       },
       nullptr},
      {"--control", "LABEL", kAnalyses, "the control group of {against-control} (default: the first group)",
       [](O& o, V v) { o.control = v; }, nullptr},
      {"--alternative", "H", kAnalyses,
       "the alternative of {against-control}: two-sided (the default), greater (mean > the control's) or less",
       SetAlternative, nullptr},
      {"--adjust", "A", kAnalyses,
       "the adjustment of the two-sided p-values of {adjustable} for the number of pairs: {adjustments} (holm by "
       "default)",
       SetAdjust, nullptr},
      {"--log", nullptr, kQ | kAnalyses, "write the search's progress lines to standard error",
       [](O& o, V) { o.log = true; }, nullptr},
      {"--digits", "N", kQ | kP, "significant digits of q, 2 to 18 (default 6)", SetDigits, nullptr},
      {"--version", nullptr, 0, "print the program's name and version", nullptr, PrintVersion},
      // Described with the command q, and in no line of the options.
      {"--fast", nullptr, kQ, nullptr, [](O& o, V) { o.fast = true; }, nullptr},
      {"--help", nullptr, 0, nullptr, nullptr, PrintUsage},
      {"-h", nullptr, 0, nullptr, nullptr, PrintUsage},
  };
  return table;
}

// Each row carries one bit of its own, which the option rows combine into sets; a new command
// needs a new bit in CommandBits, and that bit in the rows of the options it takes.
const std::vector<CommandEntry>& CommandTable() {
  static const std::vector<CommandEntry> table = {
      {"q",
       kQ,
       {"q ALPHA A DF [--log] [--digits N]", "q ALPHA A DF --fast [--digits N]"},
       {{"q",
         "the upper critical value q of the studentized range for the\n"
         "level ALPHA (a fraction: 0.05 for 5 %), A groups and DF degrees\n"
         "of freedom, found by the calculator's search"},
        {"q --fast",
         "the same q from the direct inverse of the upper tail, without a\n"
         "search log; DF may be a decimal or inf"}},
       RunQ},
      {"p",
       kP,
       {"p Q A DF [--digits N]"},
       {{"p",
         "the upper tail P(Q > Q) of the studentized range for A groups and\n"
         "DF degrees of freedom (a decimal or inf), accurate to about ten\n"
         "digits however small it is"},
        {"-",
         "in place of the three numbers of q or p: read one triple per line\n"
         "from standard input and print one result per line; a line that\n"
         "cannot be evaluated prints NA, its message goes to standard error\n"
         "and the exit status is 1"}},
       RunP},
      {"summary",
       kSummary,
       {"summary FILE --alpha PCT [--format F] [--encoding E] [-o OUT]\n"
        "[--plot IMAGE] [--log]"},
       {{"summary",
         "the Tukey-Kramer report from a summary-data file, or from a data\n"
         "file with the columns label, n, mean and sd (or group, 群,\n"
         "データ数, 平均, 標準偏差): MSWG then follows from the SDs"}},
       RunSummary},
      {"raw",
       kRaw,
       {"raw FILE --alpha PCT [--sheet S] [--group COL] [--value COL]\n"
        "[--format F] [--encoding E] [-o OUT] [--plot IMAGE]\n"
        "[--log] [--method M] [--adjust A]",
        "summary|raw FILE --alpha PCT --method M [--control LABEL]\n"
        "[--alternative H] [--adjust A] [--format F] [-o OUT]\n"
        "[--plot IMAGE]"},
       {{"raw",
         "the Tukey-Kramer report from the observations of a data file:\n"
         "the workbench's raw-data CSV, or a CSV or TSV, .xlsx, .ods, .xls,\n"
         ".sav, .zsav, .por, .dta, .sas7bdat or .xpt file, long (a column\n"
         "of groups and a column of values) or wide (a column a group);\n"
         "missing values (empty, NA, NaN, #N/A, .) are skipped and counted"}},
       RunRaw},
      {"columns",
       kColumns,
       {"columns FILE [--sheet S]"},
       {{"columns",
         "the sheets of a data file, and each column's name, kind, count\n"
         "of values and of missing values"}},
       RunColumns},
  };
  return table;
}

// The text function is null for report and xlsx, so a caller must look at written before calling
// it.
const std::vector<FormatEntry>& FormatTable() {
  using A = const Statistics::Analysis&;
  static const std::vector<FormatEntry> table = {
      {"report", Written::Report, nullptr},
      {"table", Written::Text, Formats::ComparisonsTable},
      {"csv", Written::Text, [](A analysis) { return Formats::ComparisonsCsv(analysis); }},
      {"json", Written::Text, Formats::ComparisonsJson},
      {"xlsx", Written::Workbook, nullptr},
      {"apa", Written::Text, Formats::ApaText},
      {"apa-html", Written::Text, Formats::ApaHtml},
  };
  return table;
}

// Passes over rows without a setter, so "--version" after a command is an unknown option to
// ParseOptions. The comparison is of contents, as name is a std::string. ParseOptions uses the
// result unchecked in its second loop, which holds because it records only names found here
// before.
const OptionEntry* OptionOf(const std::string& name) {
  for (const OptionEntry& entry : OptionTable()) {
    if (entry.name == name && entry.set) return &entry;
  }
  return nullptr;
}

// The counterpart of OptionOf: "--help" is found here and "--alpha" is not, so a command's option
// cannot stand in place of a command.
const OptionEntry* AloneOptionOf(const std::string& name) {
  for (const OptionEntry& entry : OptionTable()) {
    if (entry.name == name && entry.alone) return &entry;
  }
  return nullptr;
}

// The whole name must match; an abbreviation such as "sum" gives nullptr.
const CommandEntry* CommandOf(const std::string& name) {
  for (const CommandEntry& entry : CommandTable()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// SetFormat relies on nullptr for an unknown key to raise its usage error.
const FormatEntry* FormatOf(const std::string& key) {
  for (const FormatEntry& entry : FormatTable()) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

std::string Listed(const std::vector<std::string>& keys) {
  std::string text;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    // The test for the first key comes before the one for the last, so a single key gets no " or
    // ". Three keys a, b, c add "a", then ", b", then " or c"; two give "a or b", and an empty
    // list gives an empty text.
    text += std::string(k == 0 ? "" : k + 1 == keys.size() ? " or " : ", ") + keys[k];
  }
  return text;
}

// Built anew at each call, in the order of Statistics::Adjustments().
std::string AdjustmentKeys() {
  std::vector<std::string> keys;
  for (const Statistics::Adjustment adjustment : Statistics::Adjustments()) {
    keys.push_back(Statistics::AdjustmentKey(adjustment));
  }
  return Listed(keys);
}

}  // namespace Tukey
