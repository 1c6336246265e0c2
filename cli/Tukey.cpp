#include "Tukey.h"

#include <ostream>

#include "Cp932.h"
#include "Errors.h"
#include "NumberFormat.h"
#include "SeekQ.h"

namespace Tukey {
namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char* const kUsageText =
    "Usage: tukey q ALPHA A DF [--log] [--digits N]\n"
    "  Prints the upper critical value q of the studentized range for the\n"
    "  significance level ALPHA (a fraction: 0.05 for 5 %), A groups and DF\n"
    "  degrees of freedom.\n"
    "  --log       write the search's progress lines to standard error\n"
    "  --digits N  significant digits of q, 2 to 18 (default 6)\n";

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
  void ReportUnsuitableBracket(const std::string& message) override {
    err_ << message << '\n';
  }

 private:
  std::ostream& err_;
  bool logLines_;
};

struct QOptions {
  std::vector<std::string> operands;
  bool log = false;
  int digits = 6;
};

QOptions ParseQOptions(const std::vector<std::string>& args) {
  QOptions options;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--log") {
      options.log = true;
    } else if (arg == "--digits") {
      if (++i == args.size()) throw UsageError{"--digits needs a number"};
      options.digits = Runtime::StrToInt(Runtime::Utf8ToCp932(args[i]));
      if (options.digits < 2 || options.digits > 18) {
        throw UsageError{"--digits must be from 2 to 18"};
      }
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      throw UsageError{"unknown option " + arg};
    } else {
      options.operands.push_back(arg);
    }
  }
  if (options.operands.size() != 3) throw UsageError{"q needs ALPHA, A and DF"};
  return options;
}

// Arguments arrive as UTF-8; the system's conversions read code page 932 text.
int RunQ(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const QOptions options = ParseQOptions(args);
  const Extended alpha = Runtime::StrToFloat(Runtime::Utf8ToCp932(options.operands[0]));
  const std::int32_t groups = Runtime::StrToInt(Runtime::Utf8ToCp932(options.operands[1]));
  const std::int32_t df = Runtime::StrToInt(Runtime::Utf8ToCp932(options.operands[2]));

  StreamProgress progress(err, options.log);
  const Extended q = USeekQNEq::SeekQ(groups, df, alpha, progress);

  // q is written as the calculator shows it; the log keeps the engine's style.
  Runtime::NumberFormat format = Runtime::ProgramNumberFormat();
  format.exponentStyle = Runtime::ExponentStyle::Minimal;
  out << Runtime::FormatGeneral(q, options.digits, 1, format) << '\n';
  return kDone;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    if (args.empty()) throw UsageError{"no command given"};
    if (args[0] == "--help" || args[0] == "-h") {
      out << kUsageText;
      return kDone;
    }
    if (args[0] == "q") return RunQ(args, out, err);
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
