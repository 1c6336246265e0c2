/*
 * Turns fuzz bytes into one batch run of tukey and checks what it printed. CheckBatchLines picks
 * the command from the first byte, passes the remaining lines to Run on string streams, then
 * compares results, messages and exit status in that order. The first mismatch comes back as text;
 * nullopt means that none was found.
 */
#include "BatchCheck.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <vector>

#include "Cp932.h"
#include "FuzzCheck.h"
#include "Tukey.h"

namespace Tukey {
namespace {

using Fuzzing::Shown;

// Enough lines to mix good and bad ones, few enough for many inputs a second.
constexpr std::size_t kMaxLines = 6;

// Lines as std::getline gives them: split at LF, the last one only when
// something follows the last LF.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t lf = text.find('\n', from);
    if (lf == std::string::npos) {
      lines.push_back(text.substr(from));
      break;
    }
    lines.push_back(text.substr(from, lf - from));
    // "a\n\nb" gives "a", "" and "b"; "a\n" gives just "a", since the scan then stands at the end.
    from = lf + 1;
  }
  return lines;
}

bool WellFormedUtf8(const std::string& text) {
  Runtime::Utf8Scan scan;
  scan.Add(text);
  return scan.WellFormed();
}

// A result: a number of the command's range, or the quantile beyond every
// double.
std::optional<std::string> ResultDifference(const std::string& result, bool tail) {
  if (result == "NA" || (!tail && result == "INF")) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(result.c_str(), &end);
  // strtod also reads INF and NAN, so an INF printed by p parses and is refused here by isfinite.
  // The check of end catches trailing text such as "0.5x".
  if (result.empty() || *end != '\0' || !std::isfinite(value)) return "result " + Shown(result);
  if (value < 0 || (tail && value > 1)) return "result " + Shown(result) + " out of range";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckBatchLines(const std::string& input) {
  if (input.empty()) return std::nullopt;
  // Bit 0 picks the command and bit 1 the digits: '0' (48) runs p as it is, '3' (51) runs q with
  // --digits 17.
  const bool tail = (input[0] & 1) == 0;
  std::vector<std::string> args =
      tail ? std::vector<std::string>{"p", "-"} : std::vector<std::string>{"q", "-", "--fast"};
  if ((input[0] & 2) != 0) args.insert(args.end(), {"--digits", "17"});

  std::vector<std::string> lines = Lines(input.substr(1));
  if (lines.size() > kMaxLines) lines.resize(kMaxLines);
  std::string text;
  for (const std::string& line : lines) text += line + "\n";

  std::istringstream in(text);
  std::ostringstream out;
  std::ostringstream err;
  const int status = Run(args, in, out, err);

  const std::vector<std::string> results = Lines(out.str());
  // Lines counts an unterminated last line like any other, so the closing LF needs its own check.
  if (results.size() != lines.size() || (!out.str().empty() && out.str().back() != '\n')) {
    return std::to_string(results.size()) + " results for " + std::to_string(lines.size()) + " lines";
  }
  std::set<std::size_t> notAvailable;
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (auto difference = ResultDifference(results[i], tail))
      return "line " + std::to_string(i + 1) + ": " + *difference;
    if (results[i] == "NA") notAvailable.insert(i + 1);
  }

  std::set<std::size_t> messaged;
  for (const std::string& message : Lines(err.str())) {
    const std::string prefix = "tukey: line ";
    const std::size_t colon = message.find(": ", prefix.size());
    if (message.compare(0, prefix.size(), prefix) != 0 || colon == std::string::npos || colon + 2 == message.size()) {
      return "message " + Shown(message);
    }
    // Text that is no number reads as 0, which matches no line because they count from 1.
    messaged.insert(std::strtoul(message.c_str() + prefix.size(), nullptr, 10));
  }
  if (messaged != notAvailable) return "messages do not match the NA lines: " + Shown(err.str());
  if (!WellFormedUtf8(err.str())) return "messages are no UTF-8: " + Shown(err.str());
  if (status != (notAvailable.empty() ? 0 : 1)) return "exit status " + std::to_string(status);
  return std::nullopt;
}

}  // namespace Tukey
