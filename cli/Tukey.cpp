#include "Tukey.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "Analyses.h"
#include "Analysis.h"
#include "Apa.h"
#include "Columns.h"
#include "Comparisons.h"
#include "Cp932.h"
#include "DataImport.h"
#include "Errors.h"
#include "Formats.h"
#include "GroupingLetters.h"
#include "ImageFormat.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "Observations.h"
#include "OneWay.h"
#include "PlotLoader.h"
#include "Report.h"
#include "SeekQ.h"
#include "StudentizedRange.h"
#include "Xlsx.h"

namespace Tukey {
namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// From a few seconds of p-values on (some ten microseconds a pair, sharing
// the inner integrals; Games-Howell's with a quantile each take longer),
// standard error says what is going on.
constexpr std::size_t kPairsWorthANotice = 100000;

// The usage text up to --method, and from the option after it; the
// methods between come from the method table.
const char* const kUsageHead =
    "Usage: tukey q ALPHA A DF [--log] [--digits N]\n"
    "       tukey q ALPHA A DF --fast [--digits N]\n"
    "       tukey p Q A DF [--digits N]\n"
    "       tukey summary FILE --alpha PCT [--format F] [--encoding E] [-o OUT]\n"
    "                     [--plot IMAGE] [--log]\n"
    "       tukey raw FILE --alpha PCT [--sheet S] [--group COL] [--value COL]\n"
    "                     [--format F] [--encoding E] [-o OUT] [--plot IMAGE]\n"
    "                     [--log] [--method M] [--adjust A]\n"
    "       tukey summary|raw FILE --alpha PCT --method M [--control LABEL]\n"
    "                     [--alternative H] [--adjust A] [--format F] [-o OUT]\n"
    "                     [--plot IMAGE]\n"
    "       tukey columns FILE [--sheet S]\n"
    "  q        the upper critical value q of the studentized range for the\n"
    "           level ALPHA (a fraction: 0.05 for 5 %), A groups and DF degrees\n"
    "           of freedom, found by the calculator's search\n"
    "  q --fast the same q from the direct inverse of the upper tail, without a\n"
    "           search log; DF may be a decimal or inf\n"
    "  p        the upper tail P(Q > Q) of the studentized range for A groups and\n"
    "           DF degrees of freedom (a decimal or inf), accurate to about ten\n"
    "           digits however small it is\n"
    "  -        in place of the three numbers of q or p: read one triple per line\n"
    "           from standard input and print one result per line; a line that\n"
    "           cannot be evaluated prints NA, its message goes to standard error\n"
    "           and the exit status is 1\n"
    "  summary  the Tukey-Kramer report from a summary-data file, or from a data\n"
    "           file with the columns label, n, mean and sd (or group, 群,\n"
    "           データ数, 平均, 標準偏差): MSWG then follows from the SDs\n"
    "  raw      the Tukey-Kramer report from the observations of a data file:\n"
    "           the workbench's raw-data CSV, or a CSV or TSV, .xlsx, .ods, .xls,\n"
    "           .sav, .zsav, .por, .dta, .sas7bdat or .xpt file, long (a column\n"
    "           of groups and a column of values) or wide (a column a group);\n"
    "           missing values (empty, NA, NaN, #N/A, .) are skipped and counted\n"
    "  columns  the sheets of a data file, and each column's name, kind, count\n"
    "           of values and of missing values\n"
    "  --alpha PCT    the significance level in percent (5 for 5 %)\n"
    "  --format F     report (the default for tukey-kramer): the workbench's\n"
    "                 report; table (the default for any other method): the\n"
    "                 groups with their grouping letters and the pairs with their\n"
    "                 adjusted p-values, for reading; csv: one row per pair (UTF-8,\n"
    "                 RFC 4180); json: the parameters, the groups and the pairs;\n"
    "                 xlsx: a workbook of the sheets groups, anova and pairs,\n"
    "                 written to -o OUT only; apa: the pairs as a manuscript's\n"
    "                 table in APA style, plain text; apa-html: the same as an\n"
    "                 HTML document for a word processor\n"
    "  --encoding E   the report's encoding: cp932 (Shift-JIS with CR LF, as the\n"
    "                 workbench writes it) or utf-8 (with LF). By default a\n"
    "                 terminal gets its own character set, anything else cp932\n"
    "  -o OUT         write the report or the format to OUT instead of standard\n"
    "                 output\n"
    "  --sheet S      the sheet of a workbook, by name or number (the first)\n"
    "  --group COL    the column of the groups of a long table, by name or\n"
    "                 number from 1, where the file leaves a choice\n"
    "  --value COL    the column of the values of a long table, likewise\n"
    "  --plot IMAGE   also draw the simultaneous intervals of the pairs into\n"
    "                 IMAGE, an .svg or .png file\n";
const char* const kUsageTail =
    "  --log          write the search's progress lines to standard error\n"
    "  --digits N     significant digits of q, 2 to 18 (default 6)\n"
    "  --version      print the program's name and version\n";

// Where the usage text's descriptions begin, and the width they wrap to.
constexpr std::size_t kUsageIndent = 17;
constexpr std::size_t kUsageWidth = 74;

// An option's description in the usage text, wrapped at word boundaries.
std::string Described(const std::string& option, const std::string& words) {
  std::string text = option + std::string(option.size() < kUsageIndent ? kUsageIndent - option.size() : 1, ' ');
  std::size_t column = text.size();
  std::istringstream stream(words);
  bool first = true;
  for (std::string word; stream >> word; first = false) {
    if (!first && column + 1 + word.size() > kUsageWidth) {
      text += "\n" + std::string(kUsageIndent, ' ');
      column = kUsageIndent;
    } else if (!first) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
  }
  return text + "\n";
}

// The adjustments' keys for a message: "holm, bonferroni, sidak or hochberg".
std::string AdjustmentKeys() {
  const std::vector<Statistics::Adjustment>& all = Statistics::Adjustments();
  std::string text;
  for (std::size_t k = 0; k < all.size(); ++k) {
    text += std::string(k == 0 ? "" : k + 1 == all.size() ? " or " : ", ") + Statistics::AdjustmentKey(all[k]);
  }
  return text;
}

bool AgainstControl(const Statistics::MethodEntry& entry) {
  return entry.compares == Statistics::Compares::AgainstControl;
}
bool Adjustable(const Statistics::MethodEntry& entry) { return entry.adjustable; }

// The options of the methods, from the method table: --method with every
// method's key and what it is for ("a (...), or b ..."), and the options
// that only some methods take, with their keys.
std::string MethodsUsage() {
  std::string methods;
  for (const Statistics::MethodEntry& entry : Statistics::MethodTable()) {
    methods += (methods.empty() ? "" : ", or ") + std::string(entry.key) + entry.usage;
  }
  const std::string controlled = Statistics::MethodKeys(AgainstControl);
  return Described("  --method M", methods) +
         Described("  --control LABEL", "the control group of " + controlled + " (default: the first group)") +
         Described("  --alternative H", "the alternative of " + controlled +
                                            ": two-sided (the default), greater (mean > the control's) or less") +
         Described("  --adjust A", "the adjustment of the two-sided p-values of " + Statistics::MethodKeys(Adjustable) +
                                       " for the number of pairs: " + AdjustmentKeys() + " (holm by default)");
}

const std::string& UsageText() {
  static const std::string text = kUsageHead + MethodsUsage() + kUsageTail;
  return text;
}

struct UsageError {
  std::string message;
};

// Progress lines go to standard error, one each, as the search logs them.
class StreamProgress : public USeekQNEq::SearchProgress {
 public:
  StreamProgress(std::ostream& err, bool logLines, Runtime::Language language)
      : err_(err), logLines_(logLines), language_(language) {}
  void LogLine(const std::string& text) override {
    if (logLines_) err_ << text << '\n' << std::flush;
  }
  void ReportUnsuitableBracket(const Runtime::Message& message) override {
    err_ << Runtime::MessageIn(language_, message) << '\n';
  }

 private:
  std::ostream& err_;
  bool logLines_;
  Runtime::Language language_;
};

// A line of the report in its encoding: the workbench's bytes with CR LF
// when no character set is named, else converted, with a plain line end.
std::string EncodedLine(std::string_view line, const std::string& charset) {
  if (charset.empty()) return std::string(line) + "\r\n";
  return Runtime::Cp932ToCharset(line, charset) + "\n";
}

// The report on standard output, all at once when it is complete.
class StreamReport : public Runtime::LineWriter {
 public:
  StreamReport(std::ostream& out, std::string charset) : out_(out), charset_(std::move(charset)) {}
  void WriteLine(std::string_view text) override { text_ += EncodedLine(text, charset_); }
  void Commit() override { out_ << text_ << std::flush; }

 private:
  std::ostream& out_;
  std::string charset_;
  std::string text_;
};

// The report in another character set into a file, which replaces an
// existing one only when complete.
class EncodedFileReport : public Runtime::LineWriter {
 public:
  EncodedFileReport(const std::string& path, std::string charset) : file_(path), charset_(std::move(charset)) {}
  void WriteLine(std::string_view text) override { file_.Write(EncodedLine(text, charset_)); }
  void Commit() override { file_.Commit(); }

 private:
  Runtime::TextWriter file_;
  std::string charset_;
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
  std::optional<std::string> format;
  std::optional<std::string> encoding;
  std::optional<std::string> plot;
  std::string method = "tukey-kramer";
  std::optional<std::string> control;
  std::optional<std::string> alternative;
  std::optional<Statistics::Adjustment> adjust;
  // The sheet of a workbook, and the columns of a long table.
  std::string sheet;
  std::string group;
  std::string value;
  Runtime::Language language = Runtime::Language::Japanese;  // of the core's messages
};

// Arguments arrive as UTF-8; the system's conversions read code page 932 text.
std::string Typed(const std::string& argument) { return Runtime::Utf8ToCp932(argument); }

// --alpha in percent, as the workbench's field takes it: "5", or "5%" as a
// percent is often written. A bare number below the least level, 0.1 %, is
// most likely a fraction given for a percent, and the message says so.
std::string LevelInPercent(const std::string& given) {
  const bool percentSign = !given.empty() && given.back() == '%';
  const std::string number = percentSign ? given.substr(0, given.size() - 1) : given;
  if (percentSign) return Typed(number);
  Extended percent = 0;
  try {
    percent = Runtime::StrToFloat(Typed(number));
  } catch (const Runtime::ConversionError&) {
    return Typed(number);  // the level's own conversion error follows
  }
  constexpr Extended kLeastPercent = 0.1L;
  if (percent > 0 && percent < kLeastPercent) {
    throw UsageError{"--alpha is in percent: " + number + " means " + number +
                     " %, below the least level of 0.1 %; for a level of " + number + " as a fraction give --alpha " +
                     Runtime::FormatGeneral(percent * 100, 6, 1)};
  }
  return Typed(number);
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  const auto value = [&](std::size_t& i, const std::string& name) {
    if (++i == args.size()) throw UsageError{name + " needs a value"};
    return args[i];
  };
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-o" || arg.rfind("--", 0) == 0) options.given.push_back(arg);
    if (arg == "--log") {
      options.log = true;
    } else if (arg == "--fast") {
      options.fast = true;
    } else if (arg == "--digits") {
      options.digits = Runtime::StrToInt(Typed(value(i, arg)));
      if (*options.digits < 2 || *options.digits > 18) {
        throw UsageError{"--digits must be from 2 to 18"};
      }
    } else if (arg == "--alpha") {
      options.alpha = value(i, arg);
    } else if (arg == "-o") {
      options.output = value(i, arg);
    } else if (arg == "--format") {
      const std::string format = value(i, arg);
      options.format = format;
      if (format != "report" && format != "table" && format != "csv" && format != "json" && format != "xlsx" &&
          format != "apa" && format != "apa-html") {
        throw UsageError{"--format must be report, table, csv, json, xlsx, apa or apa-html"};
      }
    } else if (arg == "--method") {
      options.method = value(i, arg);
      if (!Statistics::EntryOfKey(options.method)) throw UsageError{"--method must be " + Statistics::MethodKeys()};
    } else if (arg == "--control") {
      options.control = value(i, arg);
    } else if (arg == "--alternative") {
      options.alternative = value(i, arg);
      if (options.alternative != "two-sided" && options.alternative != "greater" && options.alternative != "less") {
        throw UsageError{"--alternative must be two-sided, greater or less"};
      }
    } else if (arg == "--adjust") {
      const std::string key = value(i, arg);
      for (const Statistics::Adjustment adjustment : Statistics::Adjustments()) {
        if (key == Statistics::AdjustmentKey(adjustment)) options.adjust = adjustment;
      }
      if (!options.adjust) throw UsageError{"--adjust must be " + AdjustmentKeys()};
    } else if (arg == "--encoding") {
      options.encoding = value(i, arg);
      if (options.encoding != "cp932" && options.encoding != "utf-8") {
        throw UsageError{"--encoding must be cp932 or utf-8"};
      }
    } else if (arg == "--sheet") {
      options.sheet = value(i, arg);
    } else if (arg == "--group") {
      options.group = value(i, arg);
    } else if (arg == "--value") {
      options.value = value(i, arg);
    } else if (arg == "--plot") {
      options.plot = value(i, arg);
      if (!Plot::ImageFormatOf(*options.plot)) throw UsageError{"--plot needs a file name ending in .svg or .png"};
    } else if (arg.rfind("--", 0) == 0) {
      throw UsageError{"unknown option " + arg};
    } else {
      options.operands.push_back(arg);
    }
  }
  return options;
}

// The options each command takes; any other is a usage error rather than
// silently ignored, so that a script learns it asked for something that
// does not happen.
void CheckOptionsTaken(const std::string& command, const Options& options) {
  static const std::map<std::string, std::set<std::string>> kTaken = {
      {"q", {"--log", "--fast", "--digits"}},
      {"p", {"--digits"}},
      {"summary",
       {"--alpha", "-o", "--format", "--encoding", "--plot", "--log", "--method", "--control", "--alternative",
        "--adjust", "--sheet"}},
      {"raw",
       {"--alpha", "-o", "--format", "--encoding", "--plot", "--log", "--method", "--control", "--alternative",
        "--adjust", "--sheet", "--group", "--value"}},
      {"columns", {"--sheet"}},
  };
  const std::set<std::string>& taken = kTaken.at(command);
  for (const std::string& option : options.given) {
    if (taken.count(option) == 0) throw UsageError{command + " takes no " + option};
  }
}

// Degrees of freedom for the direct tail: a decimal in the locale's
// notation, or inf for the limit of infinitely many.
double DegreesOfFreedom(const std::string& text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "inf" || lower == "infinity") return HUGE_VAL;
  return static_cast<double>(Runtime::StrToFloat(Typed(text)));
}

// Numbers are written as the calculator shows q.
std::string Formatted(Extended value, const Options& options) {
  Runtime::NumberFormat format = Runtime::ProgramNumberFormat();
  format.exponentStyle = Runtime::ExponentStyle::Minimal;
  return Runtime::FormatGeneral(value, options.digits.value_or(6), 1, format);
}

// One result from the three numbers of a command, as text.
using Evaluation = std::function<std::string(const std::vector<std::string>&)>;

// The three numbers from the arguments, or with "-" one triple from each
// line of standard input: a line that fails prints NA and its message goes
// to standard error with the line number, and the run fails at the end.
int Evaluate(const std::string& command, const std::string& numbers, const Options& options, const Evaluation& evaluate,
             std::istream& in, std::ostream& out, std::ostream& err) {
  const bool batch = options.operands.size() == 1 && options.operands[0] == "-";
  if (!batch && options.operands.size() != 3) {
    throw UsageError{command + " needs " + numbers + " or -"};
  }
  if (!batch) {
    out << evaluate(options.operands) << '\n';
    return kDone;
  }
  int status = kDone;
  std::string line;
  for (long number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::vector<std::string> triple;
    for (std::string field; fields >> field;) triple.push_back(field);
    std::string result = "NA";
    std::optional<std::string> message;
    try {
      if (triple.size() != 3) throw Runtime::Error("expected " + numbers);
      result = evaluate(triple);
    } catch (const Runtime::SilentAbort&) {
      status = kFailed;
    } catch (const Runtime::Error& e) {
      message = Runtime::MessageIn(options.language, e.Told());
      status = kFailed;
    }
    // The result first, so that in a terminal the message follows its NA.
    out << result << '\n' << std::flush;
    if (message) err << "tukey: line " << number << ": " << *message << '\n' << std::flush;
  }
  return status;
}

// The tails of the range by number of groups, kept over the lines of one
// run: lines with the same number of groups share their inner integrals.
class TailsByGroups {
 public:
  StudentizedRange::Tails& operator()(std::int32_t groups) { return tails_.try_emplace(groups, groups).first->second; }

 private:
  std::map<std::int32_t, StudentizedRange::Tails> tails_;
};

int RunQ(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  if (options.fast && options.log) throw UsageError{"q --fast has no search log"};
  StreamProgress progress(err, options.log, options.language);
  TailsByGroups tailsOf;
  const Evaluation search = [&](const std::vector<std::string>& n) {
    const Extended alpha = Runtime::StrToFloat(Typed(n[0]));
    const std::int32_t groups = Runtime::StrToInt(Typed(n[1]));
    const std::int32_t df = Runtime::StrToInt(Typed(n[2]));
    return Formatted(USeekQNEq::SeekQ(groups, df, alpha, progress), options);
  };
  const Evaluation direct = [&](const std::vector<std::string>& n) {
    const double alpha = static_cast<double>(Runtime::StrToFloat(Typed(n[0])));
    const std::int32_t groups = Runtime::StrToInt(Typed(n[1]));
    return Formatted(tailsOf(groups).Quantile(alpha, DegreesOfFreedom(n[2])), options);
  };
  return Evaluate("q", "ALPHA, A and DF", options, options.fast ? direct : search, in, out, err);
}

int RunP(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  TailsByGroups tailsOf;
  const Evaluation tail = [&](const std::vector<std::string>& n) {
    const double q = static_cast<double>(Runtime::StrToFloat(Typed(n[0])));
    const std::int32_t groups = Runtime::StrToInt(Typed(n[1]));
    return Formatted(tailsOf(groups).Upper(q, DegreesOfFreedom(n[2])), options);
  };
  return Evaluate("p", "Q, A and DF", options, tail, in, out, err);
}

// The analysis in the chosen format, to -o or standard output.
void WriteFormat(const Options& options, const Statistics::Analysis& analysis, const std::vector<std::string>& labels,
                 std::ostream& out) {
  if (options.format == "xlsx") {
    Formats::WriteXlsx(*options.output, analysis, labels);
    return;
  }
  const std::string text = options.format == "csv"        ? Formats::ComparisonsCsv(analysis, labels)
                           : options.format == "json"     ? Formats::ComparisonsJson(analysis, labels)
                           : options.format == "apa"      ? Formats::ApaText(analysis, labels)
                           : options.format == "apa-html" ? Formats::ApaHtml(analysis, labels)
                                                          : Formats::ComparisonsTable(analysis, labels);
  if (!options.output || *options.output == "-") {
    out << text << std::flush;
    return;
  }
  // A file replaces an existing one only when complete.
  Runtime::TextWriter file(*options.output);
  file.Write(text);
  file.Commit();
}

// The simultaneous intervals as an image; when the pairs are too many to
// draw, the image and standard error say which were drawn.
void WritePlot(const std::string& path, const Statistics::AnalysisResult& result,
               const std::vector<std::string>& labels, const Console& console, std::ostream& err) {
  const Plot::PlotSummary summary = WriteIntervalPlot(console.plotModule, path, result, labels);
  if (summary.shownPairs < summary.allPairs) {
    err << "tukey: the plot shows the " << summary.shownPairs << " of " << summary.allPairs
        << " pairs whose difference is largest against its critical difference\n";
  }
}

// The report's character set: the one --encoding names, else the
// terminal's when the report goes to one, else none, for the workbench's own
// bytes.
std::string ReportCharset(const Options& options, const Console& console) {
  if (options.encoding) return *options.encoding == "utf-8" ? "UTF-8" : "";
  const bool toStandardOutput = !options.output || *options.output == "-";
  if (!toStandardOutput || !console.outputIsTerminal) return "";
  // The C locale names ASCII, which holds no Japanese; a terminal is then
  // most likely UTF-8, as nearly all are today. So is one whose character
  // set iconv does not know.
  if (console.charset.empty() || console.charset == "ANSI_X3.4-1968") return "UTF-8";
  try {
    Runtime::Cp932ToCharset("", console.charset);
  } catch (const std::runtime_error&) {
    return "UTF-8";
  }
  return console.charset;
}

// Where the report goes: standard output or -o, in its character set.
std::unique_ptr<Runtime::LineWriter> ReportWriter(const Options& options, const Console& console, std::ostream& out) {
  const std::string charset = ReportCharset(options, console);
  if (!options.output || *options.output == "-") return std::make_unique<StreamReport>(out, charset);
  if (!charset.empty()) return std::make_unique<EncodedFileReport>(*options.output, charset);
  return std::make_unique<Runtime::TextWriter>(*options.output);
}

// The group that --control names, by its label; the first by default.
std::int32_t ControlGroup(const Options& options, const Statistics::DataSet& data) {
  if (!options.control) return 1;
  const std::string wanted = Typed(*options.control);
  const std::vector<std::string>& labels = data.Labels();
  for (std::size_t g = 0; g < labels.size(); ++g) {
    if (labels[g] == wanted) return static_cast<std::int32_t>(g + 1);
  }
  std::string known;
  for (const std::string& label : Formats::Utf8Labels(labels)) known += (known.empty() ? "" : ", ") + label;
  throw Runtime::Error("tukey: --control " + *options.control + " names no group; the groups are " + known);
}

Statistics::Alternative AlternativeOf(const Options& options) {
  const std::string alternative = options.alternative.value_or("two-sided");
  if (alternative == "greater") return Statistics::Alternative::Greater;
  if (alternative == "less") return Statistics::Alternative::Less;
  return Statistics::Alternative::TwoSided;
}

// The number of pairs a method compares in a data set of `groups` groups.
std::size_t PairsCompared(const Statistics::MethodEntry& method, std::int32_t groups) {
  const auto a = static_cast<std::size_t>(groups);
  switch (method.compares) {
    case Statistics::Compares::AllPairs: return a * (a - 1) / 2;
    case Statistics::Compares::AgainstControl: return a - 1;
  }
  return 0;
}

// The analysis of a file by the chosen method: its report, as the window
// writes it, or another format, then the plot if asked for. Everything that
// can be checked is checked before the report is begun.
int RunAnalysis(const std::string& command, const Options& given, std::ostream& out, std::ostream& err,
                const Console& console) {
  if (given.operands.size() != 1) throw UsageError{command + " needs one FILE"};
  if (!given.alpha) throw UsageError{command + " needs --alpha PCT"};
  const Statistics::MethodEntry& method = *Statistics::EntryOfKey(given.method);
  Options options = given;
  if (!options.format) options.format = method.searched ? "report" : "table";
  const bool report = options.format == "report";
  if (options.encoding && !report) throw UsageError{"--encoding is the report's; the other formats are UTF-8"};
  // A workbook is binary: no terminal or pipe of text is the place for it.
  if (options.format == "xlsx" && (!options.output || *options.output == "-")) {
    throw UsageError{"--format xlsx needs -o FILE.xlsx"};
  }
  const std::string key = method.key;
  if (method.compares != Statistics::Compares::AgainstControl && (options.control || options.alternative)) {
    throw UsageError{"--control and --alternative are for a method against a control: use them with --method " +
                     Statistics::MethodKeys(AgainstControl)};
  }
  if (method.needs == Statistics::Needs::Observations && command == "summary") {
    throw UsageError{"--method " + key + " needs each group's observations: give them to tukey raw"};
  }
  if (!method.adjustable && options.adjust) {
    throw UsageError{"--method " + key + " takes no --adjust: its p-values are adjusted by the method itself"};
  }
  if (!method.columns.intervals && options.plot) {
    throw UsageError{"--plot draws the intervals of the differences, and --method " + key + " has none"};
  }
  // The report and the search's log are those of the critical-value search.
  if (!method.searched && report) {
    throw UsageError{"the report is Tukey-Kramer's: use --format table, csv or json with --method " + key};
  }
  if (!method.searched && options.log) throw UsageError{"--method " + key + " runs no search, so it has no --log"};
  const std::string& file = options.operands[0];
  // A folder opens as a file would not, and the system calls that access
  // denied; the user is better told what it is.
  if (std::filesystem::is_directory(file)) throw UsageError{file + " is a folder: give " + command + " a file"};
  std::optional<Statistics::Summaries> summaries;
  std::optional<UPairlo::RawGroups> raw;
  if (command == "summary") {
    summaries = UPairlo::LoadAnySummaryData(file, options.sheet);
  } else {
    raw = UPairlo::LoadAnyRawData(file, options.sheet, {options.group, options.value});
  }
  if (method.needs == Statistics::Needs::Variances && summaries && summaries->sds.empty()) {
    throw UsageError{"--method " + key +
                     " needs each group's SD: give tukey summary a CSV with the header label,n,mean,sd, or the "
                     "observations to tukey raw"};
  }
  const Statistics::DataSet data = summaries ? Statistics::DataSet(*summaries) : Statistics::DataSet(*raw);
  StreamProgress progress(err, options.log, options.language);
  Statistics::AnalysisRequest request;
  request.method = method.method;
  request.alpha = Statistics::CheckedLevel(LevelInPercent(*options.alpha), data);
  if (method.compares == Statistics::Compares::AgainstControl) request.control = ControlGroup(options, data);
  request.alternative = AlternativeOf(options);
  request.adjustment = options.adjust.value_or(Statistics::Adjustment::Holm);
  request.extent = report ? Statistics::Extent::Intervals : Statistics::Extent::Complete;
  request.search = &progress;
  // The labels are checked before the p-values, which can take minutes,
  // and a long wait is announced.
  std::vector<std::string> labels;
  if (!report) {
    labels = Formats::Utf8Labels(data.Labels());
    const std::size_t pairs = PairsCompared(method, data.GroupCount());
    if (pairs >= kPairsWorthANotice) {
      err << "tukey: computing the adjusted p-values of " << pairs << " pairs\n" << std::flush;
    }
  }
  const std::unique_ptr<Runtime::LineWriter> writer = report ? ReportWriter(options, console, out) : nullptr;
  const Statistics::Analysis analysis = Statistics::Analyze(data, request);
  if (writer) {
    if (raw) {
      UPairlo::WriteRawReport(*writer, *raw, raw->rows, analysis);
    } else {
      UPairlo::WriteSummaryReport(*writer, analysis);
    }
    writer->Commit();
  } else {
    WriteFormat(options, analysis, labels, out);
  }
  if (options.plot) {
    if (report) labels = Formats::Utf8Labels(data.Labels());
    WritePlot(*options.plot, analysis.comparisons, labels, console, err);
  }
  return kDone;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        const Console& console) {
  try {
    if (args.empty()) throw UsageError{"no command given"};
    if (args[0] == "--help" || args[0] == "-h") {
      out << UsageText();
      return kDone;
    }
    if (args[0] == "--version") {
      out << "tukey " PT_VERSION "\n";
      return kDone;
    }
    const std::string& command = args[0];
    if (command != "q" && command != "p" && command != "summary" && command != "raw" && command != "columns") {
      throw UsageError{"unknown command " + command};
    }
    Options options = ParseOptions(args);
    options.language = console.language;
    CheckOptionsTaken(command, options);
    if (command == "q") return RunQ(options, in, out, err);
    if (command == "p") return RunP(options, in, out, err);
    if (command == "columns") {
      if (options.operands.size() != 1) throw UsageError{"columns needs one FILE"};
      out << ColumnsListing(options.operands[0], options.sheet);
      return kDone;
    }
    return RunAnalysis(command, options, out, err, console);
  } catch (const UsageError& e) {
    err << "tukey: " << e.message << '\n' << UsageText();
    return kUsage;
  } catch (const Runtime::SilentAbort&) {
    return kFailed;
  } catch (const Runtime::Error& e) {
    err << Runtime::MessageIn(console.language, e.Told()) << '\n';
    return kFailed;
  } catch (...) {
    // A library's exception (Boost.Math's, the allocator's) is no signal
    // for a script: the status says failed, with what was under way.
    err << Runtime::MessageIn(console.language,
                              Runtime::FailureMessage(std::current_exception(), Runtime::During::Analysis))
        << '\n';
    return kFailed;
  }
}

}  // namespace Tukey
