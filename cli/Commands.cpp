#include "Commands.h"

#include <cctype>
#include <cmath>
#include <map>
#include <ostream>

#include "Batch.h"
#include "Columns.h"
#include "NumberFormat.h"
#include "SeekQ.h"
#include "Streams.h"
#include "StudentizedRange.h"

namespace Tukey {
namespace {

// The tails of the range by number of groups, kept over the lines of one
// run: lines with the same number of groups share their inner integrals.
class TailsByGroups {
 public:
  StudentizedRange::Tails& operator()(std::int32_t groups) { return tails_.try_emplace(groups, groups).first->second; }

 private:
  std::map<std::int32_t, StudentizedRange::Tails> tails_;
};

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

}  // namespace

int RunQ(const Options& options, const Io& io) {
  if (options.fast && options.log) throw UsageError{"q --fast has no search log"};
  StreamProgress progress(io.err, options.log, io.console.language);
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
  return Evaluate("q", "ALPHA, A and DF", options, options.fast ? direct : search, io);
}

int RunP(const Options& options, const Io& io) {
  TailsByGroups tailsOf;
  const Evaluation tail = [&](const std::vector<std::string>& n) {
    const double q = static_cast<double>(Runtime::StrToFloat(Typed(n[0])));
    const std::int32_t groups = Runtime::StrToInt(Typed(n[1]));
    return Formatted(tailsOf(groups).Upper(q, DegreesOfFreedom(n[2])), options);
  };
  return Evaluate("p", "Q, A and DF", options, tail, io);
}

int RunColumns(const Options& options, const Io& io) {
  if (options.operands.size() != 1) throw UsageError{"columns needs one FILE"};
  io.out << ColumnsListing(options.operands[0], options.sheet);
  return kDone;
}

}  // namespace Tukey
