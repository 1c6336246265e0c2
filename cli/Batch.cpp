/*
 * Runs one evaluation function either once on three operands or over the lines of standard input.
 * Outside batch mode an error passes to the caller; in batch mode it is caught line by line, so
 * later lines are still computed.
 */
#include "Batch.h"

#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

#include "Errors.h"
#include "Streams.h"

namespace Tukey {

int Evaluate(const std::string& command, const std::string& numbers, const Options& options, const Evaluation& evaluate,
             const Io& io) {
  const bool batch = options.operands.size() == 1 && options.operands[0] == "-";
  if (!batch && options.operands.size() != 3) {
    throw UsageError{command + " needs " + numbers + " or -"};
  }
  if (!batch) {
    io.out << evaluate(options.operands) << '\n';
    return kDone;
  }
  int status = kDone;
  std::string line;
  for (long number = 1; std::getline(io.in, line); ++number) {
    // Input with CR LF line ends leaves the CR on the line, since getline removes only the LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::vector<std::string> triple;
    for (std::string field; fields >> field;) triple.push_back(field);
    // Stands unless evaluate returns, so a wrong field count, an empty line included, also gives
    // NA.
    std::string result = "NA";
    std::optional<std::string> message;
    try {
      if (triple.size() != 3) throw Runtime::Error("expected " + numbers);
      result = evaluate(triple);
    } catch (const Runtime::SilentAbort&) {
      // Fails the run but leaves `message` empty, so only the NA is seen.
      status = kFailed;
    } catch (const Runtime::Error& e) {
      message = Said(io.console.language, e.Told());
      status = kFailed;
    }
    // The result first, so that in a terminal the message follows its NA.
    io.out << result << '\n' << std::flush;
    if (message) io.err << "tukey: line " << number << ": " << *message << '\n' << std::flush;
  }
  return status;
}

}  // namespace Tukey
