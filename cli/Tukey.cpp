#include "Tukey.h"

#include <optional>
#include <ostream>

#include "Analyses.h"
#include "Cp932.h"
#include "Errors.h"
#include "NumberFormat.h"
#include "RawCsv.h"
#include "SeekQ.h"
#include "SummaryFile.h"

namespace Tukey {
namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char* const kUsageText =
    "Usage: tukey q ALPHA A DF [--log] [--digits N]\n"
    "       tukey summary FILE --alpha PCT [-o REPORT] [--log]\n"
    "       tukey raw FILE.csv --alpha PCT [-o REPORT] [--log]\n"
    "  q        the upper critical value q of the studentized range for the\n"
    "           level ALPHA (a fraction: 0.05 for 5 %), A groups and DF degrees\n"
    "           of freedom\n"
    "  summary  the Tukey-Kramer report from a summary-data file\n"
    "  raw      the Tukey-Kramer report from a raw-data CSV file\n"
    "  --alpha PCT  the significance level in percent (5 for 5 %)\n"
    "  -o REPORT    write the report to REPORT (Shift-JIS, CR LF) instead of\n"
    "               standard output\n"
    "  --log        write the search's progress lines to standard error\n"
    "  --digits N   significant digits of q, 2 to 18 (default 6)\n";

struct UsageError {
  std::string message;
};

// Progress lines go to standard error, one each, as the search logs them.
class StreamProgress : public USeekQNEq::SearchProgress {
 public:
  StreamProgress(std::ostream& err, bool logLines) : err_(err), logLines_(logLines) {}
  void LogLine(const std::string& text) override {
    if (logLines_) err_ << text << '\n' << std::flush;
  }
  void ReportUnsuitableBracket(const std::string& message) override { err_ << message << '\n'; }

 private:
  std::ostream& err_;
  bool logLines_;
};

// The report on standard output, all at once when it is complete.
class StreamReport : public Runtime::LineWriter {
 public:
  explicit StreamReport(std::ostream& out) : out_(out) {}
  void WriteLine(std::string_view text) override {
    text_.append(text);
    text_ += "\r\n";
  }
  void Commit() override { out_ << text_ << std::flush; }

 private:
  std::ostream& out_;
  std::string text_;
};

// The analyses without a window: the report goes to -o or standard output,
// and a message of the analysis is an error that ends the program.
class CommandLineFrontEnd : public UPairlo::AnalysisFrontEnd {
 public:
  CommandLineFrontEnd(std::optional<std::string> output, std::ostream& out, std::ostream& err,
                      bool log)
      : output_(std::move(output)), out_(out), progress_(err, log) {}

  std::optional<std::string> RunReportDialog(const std::string&) override {
    return output_.value_or("-");
  }
  std::unique_ptr<Runtime::LineWriter> CreateReport(const std::string& path) override {
    if (path == "-") return std::make_unique<StreamReport>(out_);
    return AnalysisFrontEnd::CreateReport(path);
  }
  void ShowMessage(const std::string& text) override { message_ = text; }
  void CloseMainWindow() override { finished_ = true; }
  USeekQNEq::SearchProgress& Progress() override { return progress_; }

  bool Finished() const { return finished_; }
  const std::string& Message() const { return message_; }

 private:
  std::optional<std::string> output_;
  std::ostream& out_;
  StreamProgress progress_;
  std::string message_;
  bool finished_ = false;
};

struct Options {
  std::vector<std::string> operands;
  bool log = false;
  std::optional<int> digits;
  std::optional<std::string> alpha;
  std::optional<std::string> output;
};

// Arguments arrive as UTF-8; the system's conversions read code page 932 text.
std::string Typed(const std::string& argument) { return Runtime::Utf8ToCp932(argument); }

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  const auto value = [&](std::size_t& i, const std::string& name) {
    if (++i == args.size()) throw UsageError{name + " needs a value"};
    return args[i];
  };
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--log") {
      options.log = true;
    } else if (arg == "--digits") {
      options.digits = Runtime::StrToInt(Typed(value(i, arg)));
      if (*options.digits < 2 || *options.digits > 18) {
        throw UsageError{"--digits must be from 2 to 18"};
      }
    } else if (arg == "--alpha") {
      options.alpha = value(i, arg);
    } else if (arg == "-o") {
      options.output = value(i, arg);
    } else if (arg.rfind("--", 0) == 0) {
      throw UsageError{"unknown option " + arg};
    } else {
      options.operands.push_back(arg);
    }
  }
  return options;
}

int RunQ(const Options& options, std::ostream& out, std::ostream& err) {
  if (options.operands.size() != 3) throw UsageError{"q needs ALPHA, A and DF"};
  if (options.alpha || options.output) throw UsageError{"q takes no --alpha or -o"};
  const Extended alpha = Runtime::StrToFloat(Typed(options.operands[0]));
  const std::int32_t groups = Runtime::StrToInt(Typed(options.operands[1]));
  const std::int32_t df = Runtime::StrToInt(Typed(options.operands[2]));

  StreamProgress progress(err, options.log);
  const Extended q = USeekQNEq::SeekQ(groups, df, alpha, progress);

  // q is written as the calculator shows it; the log keeps the engine's style.
  Runtime::NumberFormat format = Runtime::ProgramNumberFormat();
  format.exponentStyle = Runtime::ExponentStyle::Minimal;
  out << Runtime::FormatGeneral(q, options.digits.value_or(6), 1, format) << '\n';
  return kDone;
}

int RunAnalysis(const std::string& command, const Options& options, std::ostream& out,
                std::ostream& err) {
  if (options.operands.size() != 1) throw UsageError{command + " needs one FILE"};
  if (!options.alpha) throw UsageError{command + " needs --alpha PCT"};
  if (options.digits) throw UsageError{command + " takes no --digits"};
  CommandLineFrontEnd frontEnd(options.output, out, err, options.log);
  const std::string& file = options.operands[0];
  if (command == "summary") {
    UPairlo::CellGrid grid(3, 4);
    std::string mswg;
    UPairlo::ReadSummaryFile(file, mswg, grid);
    UPairlo::RunSummaryAnalysis(grid, mswg, Typed(*options.alpha), frontEnd);
  } else {
    UPairlo::CellGrid grid(3, 3);
    UPairlo::ReadRawCsv(file, grid);
    UPairlo::RunRawAnalysis(grid, Typed(*options.alpha), frontEnd);
  }
  if (frontEnd.Finished()) return kDone;
  err << frontEnd.Message() << '\n';
  return kFailed;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    if (args.empty()) throw UsageError{"no command given"};
    if (args[0] == "--help" || args[0] == "-h") {
      out << kUsageText;
      return kDone;
    }
    const Options options = ParseOptions(args);
    if (args[0] == "q") return RunQ(options, out, err);
    if (args[0] == "summary" || args[0] == "raw") return RunAnalysis(args[0], options, out, err);
    throw UsageError{"unknown command " + args[0]};
  } catch (const UsageError& e) {
    err << "tukey: " << e.message << '\n' << kUsageText;
    return kUsage;
  } catch (const Runtime::SilentAbort&) {
    return kFailed;
  } catch (const Runtime::Error& e) {
    err << e.what() << '\n';
    return kFailed;
  }
}

}  // namespace Tukey
