/*
 * Turns an arbitrary string of bytes into a data set and an analysis request, runs the analysis
 * and returns a description of the first broken promise, or nothing. CheckAnalysis drives it:
 * FuzzedCaseOf decodes the bytes in a fixed order, and Check runs the analysis and passes its
 * results to the checks of numbers, report and formats. Each check returns an optional text, and
 * the first one set ends the run. A Runtime::Error with a message counts as a proper refusal of
 * the input, while any other exception is itself a finding. WithMethod rewrites the one byte that
 * chooses the method, so that the same data can be run under another.
 */
#include "AnalysisCheck.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <typeinfo>

#include "Apa.h"
#include "Errors.h"
#include "Formats.h"
#include "GroupingLetters.h"
#include "IntervalPlot.h"
#include "Report.h"
#include "TextFile.h"
#include "Xlsx.h"

namespace Formats {
namespace {

using Statistics::Method;
using Statistics::MethodEntry;

// More groups than this take only what a thousand groups can afford under
// the sanitizers: the methods against a control and the report's intervals.
constexpr std::int32_t kMostGroupsForAllPairs = 60;

// The input's bytes, read one at a time; past the end every byte is 0.
class Bytes {
 public:
  explicit Bytes(const std::string& bytes) : bytes_(bytes) {}
  // Reading past the end yields 0 and leaves the position alone, so an input of any length, even
  // an empty one, decodes to a full case.
  std::uint8_t Next() { return pos_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[pos_++]) : 0; }
  // Takes eight bytes in the machine's own order. Any bit pattern can come out, NaN and the
  // infinities included, so GroupValues passes the result through Finite.
  double NextDouble() {
    std::uint8_t raw[sizeof(double)];
    for (std::uint8_t& byte : raw) byte = Next();
    double value;
    // Copying the bytes is the defined way to reinterpret them; reading them through a double
    // pointer would break the aliasing rules.
    std::memcpy(&value, raw, sizeof value);
    return value;
  }

 private:
  // A reference, not a copy: the string must outlive the reader.
  const std::string& bytes_;
  std::size_t pos_ = 0;
};

// 10 to a power from -300 to 300, as a byte chooses it: most bytes give the
// magnitudes of measurements, from 1e-20 to 1e20, the rest reach the ends.
double Magnitude(std::uint8_t byte) {
  const int centred = static_cast<int>(byte) - 128;
  const int size = std::abs(centred);
  // Bytes 29 to 227 lie less than 100 from the centre and move the exponent one step for every
  // five, from -19 to 19. Beyond that each byte adds ten: 228 gives 20, 229 gives 30 and 255 gives
  // 290, while byte 0, at -128, gives -300.
  const int exponent = size < 100 ? centred / 5 : (centred < 0 ? -1 : 1) * std::min(300, 20 + (size - 100) * 10);
  return std::pow(10.0, exponent);
}

// A value the readers could have given: finite, or 0.
Extended Finite(double value) { return std::isfinite(value) ? value : 0; }

// The levels a user might type, in percent, the odd ones among them.
const char* const kLevels[] = {"5", "1", "10", "0.1", "50", "25", "0.001", "99"};

// One group's observations, in one of the shapes laboratories have: around
// the data set's base with a spread of its own, constant, given value by
// value, or on a scale of its own; now and then with an outlier.
std::vector<Extended> GroupValues(Bytes& in, double base) {
  const std::uint8_t sizeByte = in.Next();
  std::size_t n = sizeByte % 24;
  // A multiple of 24 would mean an empty group. Below 200 it becomes a single observation, so only
  // the bytes 216 and 240 leave a group empty, which keeps that case possible but rare.
  if (n == 0 && sizeByte < 200) n = 1;
  const std::uint8_t shape = in.Next();
  std::vector<Extended> values;
  // The two low bits of the shape choose how values arise. This shape takes eight bytes for each
  // value and returns at once, so neither an offset, a spread nor the outlier applies to it.
  if (shape % 4 == 2) {
    for (std::size_t k = 0; k < n; ++k) values.push_back(Finite(in.NextDouble()));
    return values;
  }
  // The centre lies from -32 to 31.75 spreads from the data set's base, so groups may coincide,
  // overlap or stand far apart.
  const double offset = (static_cast<int>(in.Next()) - 128) / 4.0;
  const double spread = Magnitude(in.Next());
  double centre = base + offset * spread;
  if (shape % 4 == 3) centre = (static_cast<int>(in.Next()) - 128) / 16.0 * Magnitude(in.Next());
  for (std::size_t k = 0; k < n; ++k) {
    // A step runs from -16 to 15.875 spreads, in eighths. The constant shape reads no byte here,
    // so the next group's bytes follow directly.
    const double step = shape % 4 == 1 ? 0 : static_cast<std::int8_t>(in.Next()) / 8.0;
    values.push_back(Finite(centre + spread * step));
  }
  // The outlier replaces the last value and leaves the size as it was. Its bit is independent of
  // the two that choose the shape, so even a constant group can get one: shape 5 is constant but
  // for its last value.
  if ((shape & 4) != 0 && !values.empty()) values.back() = Finite(centre + spread * 1e6);
  return values;
}

// The groups' summaries as a user would type them from the observations:
// each mean and size, MSWG, and the SDs where asked for.
Statistics::Summaries SummariesOf(const Statistics::Observations& observed, bool sds) {
  Statistics::Summaries summaries{{}, 0};
  std::vector<Extended> variances;
  for (std::size_t g = 0; g < observed.observations.size(); ++g) {
    const std::vector<Extended>& values = observed.observations[g];
    Extended sum = 0;
    for (const Extended x : values) sum += x;
    // An empty group has no mean to divide out; it gets 0 here and size 0 in the summaries.
    const Extended mean = values.empty() ? 0 : sum / values.size();
    Extended squares = 0;
    for (const Extended x : values) squares += (x - mean) * (x - mean);
    // The sample variance, over n - 1. A group of one or none has no spread to estimate and counts
    // as 0.
    variances.push_back(values.size() < 2 ? 0 : squares / (values.size() - 1));
    summaries.groups.Add(observed.labels[g], mean, static_cast<std::int32_t>(values.size()));
  }
  Extended within = 0;
  std::int64_t df = 0;
  for (std::size_t g = 0; g < variances.size(); ++g) {
    const auto n = static_cast<std::int64_t>(observed.observations[g].size());
    if (n > 1) within += variances[g] * (n - 1);
    // An empty group would otherwise take one degree of freedom away. Sizes 3, 1 and 0 give 2 + 0
    // + 0 = 2.
    df += std::max<std::int64_t>(n - 1, 0);
  }
  // With no group of two or more there are no degrees of freedom, and the mean square is given as
  // 0 instead of a division by zero.
  summaries.mswg = df > 0 ? within / df : 0;
  if (sds) {
    for (const Extended v : variances) summaries.sds.push_back(std::sqrt(v));
  }
  return summaries;
}

// Lines kept in memory.
class MemoryLines : public Runtime::LineWriter {
 public:
  // The line break also separates words, so the last word of one line and the first of the next
  // are not read as one by NotANumberIn.
  void WriteLine(std::string_view text) override { text_.append(text).append("\n"); }
  void Commit() override {}
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// A strict reader of JSON (RFC 8259) that also asks every number to be a
// finite double.
class JsonCheck {
 public:
  explicit JsonCheck(const std::string& text) : s_(text) {}

  // Reads exactly one value, with white space around it, moving i_ forward only. A fault of syntax
  // stops the reading and is reported with its place; a number beyond the double range is only
  // noted in problem_ and comes back at the end if the syntax holds.
  std::optional<std::string> Problem() {
    Space();
    if (!Value()) return Where("no value");
    Space();
    if (i_ != s_.size()) return Where("text after the value");
    return problem_;
  }

 private:
  std::string Where(const std::string& what) const {
    // A number already noted takes precedence over the later fault of syntax, though the position
    // shown is where reading stopped.
    return problem_.value_or(what) + " at byte " + std::to_string(i_) + ": " + s_.substr(i_, 40);
  }
  // strchr also finds the terminating zero of its list, so a zero byte in the text has to be
  // excluded by hand or it would pass as white space.
  void Space() {
    while (i_ < s_.size() && std::strchr(" \t\r\n", s_[i_]) != nullptr && s_[i_] != '\0') ++i_;
  }
  bool Literal(const char* word) {
    const std::size_t n = std::strlen(word);
    if (s_.compare(i_, n, word) != 0) return false;
    i_ += n;
    return true;
  }
  bool Value() {
    if (i_ >= s_.size()) return false;
    switch (s_[i_]) {
      case '{': return Members('}', true);
      case '[': return Members(']', false);
      case '"': return String();
      case 't': return Literal("true");
      case 'f': return Literal("false");
      case 'n': return Literal("null");
      // Anything else must be a number. Words such as NaN or Infinity fail there for want of a
      // digit.
      default: return Number();
    }
  }
  // Reads an object or an array from its opening bracket to `close`. The empty one is settled
  // before the loop, so that after a comma a further member is required and a trailing comma, as
  // in [1,], is refused.
  bool Members(char close, bool object) {
    ++i_;
    Space();
    if (i_ < s_.size() && s_[i_] == close) return ++i_, true;
    for (;;) {
      Space();
      if (object) {
        if (!String()) return false;
        Space();
        if (i_ >= s_.size() || s_[i_++] != ':') return false;
        Space();
      }
      if (!Value()) return false;
      Space();
      if (i_ >= s_.size()) return false;
      const char c = s_[i_++];
      if (c == close) return true;
      if (c != ',') return false;
    }
  }
  bool String() {
    if (i_ >= s_.size() || s_[i_] != '"') return false;
    for (++i_; i_ < s_.size(); ++i_) {
      const auto c = static_cast<unsigned char>(s_[i_]);
      if (c == '"') return ++i_, true;
      // A raw control character, a line break among them, must be escaped inside a JSON string.
      if (c < 0x20) return false;
      if (c == '\\') {
        if (++i_ >= s_.size()) return false;
        if (s_[i_] == 'u') {
          for (int k = 0; k < 4; ++k) {
            if (++i_ >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[i_]))) return false;
          }
        } else if (std::strchr("\"\\/bfnrt", s_[i_]) == nullptr || s_[i_] == '\0') {
          return false;
        }
      }
    }
    return false;
  }
  bool Digits() {
    const std::size_t start = i_;
    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
    return i_ > start;
  }
  bool Number() {
    const std::size_t start = i_;
    if (s_[i_] == '-') ++i_;
    // A leading 0 stands alone. In 012 the number ends after the 0, and the caller then refuses
    // the 1, which is neither a comma nor a closing bracket.
    if (i_ < s_.size() && s_[i_] == '0') {
      ++i_;
    } else if (!Digits()) {
      return false;
    }
    if (i_ < s_.size() && s_[i_] == '.' && (++i_, !Digits())) return false;
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (!Digits()) return false;
    }
    const std::string number = s_.substr(start, i_ - start);
    // The grammar allows 1e999, but strtod turns it into infinity. Only the first such number is
    // kept, and reading goes on.
    if (!std::isfinite(std::strtod(number.c_str(), nullptr)) && !problem_) {
      problem_ = "the number " + number + " is beyond the double range";
    }
    return true;
  }

  const std::string& s_;
  std::size_t i_ = 0;
  std::optional<std::string> problem_;
};

// Compares the whole word, in any case and with one sign taken off: -Inf and NaN match, a word
// that merely contains them does not.
bool NotANumberWord(std::string token) {
  for (char& c : token) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) token.erase(0, 1);
  return token == "nan" || token == "inf" || token == "infinity";
}

// The first word of a text for reading that writes a NaN or an infinity as
// a number; `open` are the words allowed for the open end of a one-sided
// interval.
std::optional<std::string> NotANumberIn(const std::string& what, const std::string& text,
                                        const std::set<std::string>& open) {
  std::string token;
  // One step past the end a space is supplied, so that a word ending the text is tested too.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (std::isspace(static_cast<unsigned char>(c)) || std::strchr("[](),;=<>\"'|", c) != nullptr) {
      // The allowed words are matched as spelled, before case and sign are dropped. In "[0.5,
      // Inf)" the words are 0.5 and Inf; with Inf in `open` the text passes, while inf would still
      // be reported. A minus sign does not separate, so -Inf stays one word.
      if (NotANumberWord(token) && open.count(token) == 0) return what + " writes " + token;
      token.clear();
    } else {
      token += c;
    }
  }
  return std::nullopt;
}

// The CSV read back as a spreadsheet reads it (RFC 4180): fields apart by
// commas, records ended by CR LF, a quoted field
// with its quotes doubled and any comma or line break kept.
Cells CsvCells(const std::string& csv) {
  Cells rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c != '"') {
        // Within quotes everything but a quote is content, commas and line breaks included. A
        // quote is content only when doubled: "a""b" reads as a"b.
        field += c;
      } else if (i + 1 < csv.size() && csv[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      // A moved-from string has no promised content, so it is emptied before the next field is
      // gathered.
      field.clear();
    } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      ++i;
    } else {
      field += c;
    }
  }
  // A last record without its CR LF is still kept, while a text that ends in CR LF gains no empty
  // record.
  if (!field.empty() || !row.empty()) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

// The CSV's fields: a field that reads as a number must be finite, but for
// the open ends of one-sided intervals in the columns lower and upper.
std::optional<std::string> CsvProblem(const std::string& what, const std::string& csv, bool oneSided) {
  const Cells rows = CsvCells(csv);
  if (rows.empty()) return what + " has no header";
  for (std::size_t r = 1; r < rows.size(); ++r) {
    // The header sets the number of fields. This test comes before the columns are looked up by
    // name, or a longer row would read past the end of rows[0].
    if (rows[r].size() != rows[0].size()) return what + " row " + std::to_string(r) + " has a field too many or few";
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const std::string& field = rows[r][c];
      const bool openEnd =
          oneSided && (rows[0][c] == "lower" || rows[0][c] == "upper") && (field == "Inf" || field == "-Inf");
      if (NotANumberWord(field) && !openEnd) return what + " writes " + field + " in the column " + rows[0][c];
    }
  }
  return std::nullopt;
}

// Compares whole names as LetterNames gives them, so a name of several characters is not matched
// by a part of it.
bool ShareALetter(const std::string& a, const std::string& b) {
  const std::vector<std::string> namesA = Statistics::LetterNames(a), namesB = Statistics::LetterNames(b);
  return std::any_of(namesA.begin(), namesA.end(), [&](const std::string& name) {
    return std::find(namesB.begin(), namesB.end(), name) != namesB.end();
  });
}

std::string PairName(const Statistics::PairComparison& pair) {
  return "pair " + std::to_string(pair.i) + "-" + std::to_string(pair.j);
}

// Two groups of the same observations, in any order.
bool SameObservations(std::vector<Extended> x, std::vector<Extended> y) {
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  return x == y;
}

// The promises of a complete analysis's numbers.
std::optional<std::string> ResultProblem(const Statistics::Analysis& analysis, const FuzzedCase& fuzzed) {
  const Statistics::AnalysisResult& result = analysis.comparisons;
  const MethodEntry& method = *analysis.method;
  const bool ranks = method.needs == Statistics::Needs::Observations;
  const double alpha = static_cast<double>(result.alpha);
  // The critical value comes from a search to some ten digits: a p-value
  // this near the level may fall on either side of it.
  constexpr double kNearTheLevel = 1e-6;
  for (const Statistics::PairComparison& pair : result.pairs) {
    if (pair.adjustedP) {
      const double p = *pair.adjustedP;
      // Written as a negation so that a NaN, for which every comparison is false, fails as well.
      if (!(p >= 0 && p <= 1)) return PairName(pair) + " has p = " + std::to_string(p);
      // At a level of 0.05 a significant pair may have p up to 0.05000005, and one that is not may
      // have p down to 0.04999995.
      if (pair.significant && p > alpha * (1 + kNearTheLevel)) return PairName(pair) + " is S with p above alpha";
      if (!pair.significant && p < alpha * (1 - kNearTheLevel)) return PairName(pair) + " is NS with p below alpha";
    } else if (method.columns.pValues) {
      // A missing p-value is a fault only where the method promises them. Otherwise the decision
      // must follow from the interval: significant exactly when 0 lies outside it.
      return PairName(pair) + " has no p-value";
    } else if (pair.significant != (pair.lower > 0 || pair.upper < 0)) {
      return PairName(pair) + "'s decision disagrees with its interval";
    }
    // Methods working on the observations themselves are held to equality of the whole samples,
    // because equal means alone do not make two samples equal; the others are held to equal means.
    const bool same = ranks ? SameObservations(fuzzed.observations->observations[pair.i - 1],
                                               fuzzed.observations->observations[pair.j - 1])
                            : result.groups.Mean(pair.i) == result.groups.Mean(pair.j);
    if (same && pair.significant) return PairName(pair) + " is significant between equal groups";
    // A NaN lower limit means no interval to test. Once it is a number, a NaN in the difference or
    // the upper limit fails the negated test.
    if (!std::isnan(pair.lower) && !(pair.lower <= pair.difference && pair.difference <= pair.upper)) {
      return PairName(pair) + "'s interval does not hold its difference";
    }
  }
  if (!method.letters) return std::nullopt;
  for (const Statistics::PairComparison& pair : result.pairs) {
    const bool share = ShareALetter(analysis.letters[pair.i - 1], analysis.letters[pair.j - 1]);
    // Sharing a letter means not significantly different, so the two flags must be opposite:
    // groups lettered a and ab share the a, and their pair must not be significant.
    if (share == pair.significant) return PairName(pair) + "'s letters disagree with its decision";
  }
  return std::nullopt;
}

// The tests around the comparisons: each p-value, where there is one, in
// [0, 1], and each effect size of the variance explained in [0, 1] but for
// omega^2, which may fall below 0.
std::optional<std::string> OneWayProblem(const Statistics::OneWayAnalysis& oneWay) {
  // Negated so that a NaN counts as outside.
  const auto outside = [](double p) { return !(p >= 0 && p <= 1); };
  const std::pair<const char*, const Statistics::Maybe<Statistics::FTest>*> tests[] = {
      {"F", &oneWay.anova.f},
      {"Welch", &oneWay.welch},
      {"Levene", &oneWay.levene},
      {"Brown-Forsythe", &oneWay.brownForsythe}};
  for (const auto& [name, test] : tests) {
    if (test->value && outside(test->value->p)) return std::string(name) + "'s p is " + std::to_string(test->value->p);
  }
  if (oneWay.kruskalWallis.value && outside(oneWay.kruskalWallis.value->p)) return std::string("Kruskal-Wallis's p");
  if (oneWay.anova.etaSquared && outside(*oneWay.anova.etaSquared)) return std::string("eta^2 outside [0, 1]");
  return std::nullopt;
}

// The promises of every format of a complete analysis.
std::optional<std::string> FormatsProblem(const Statistics::Analysis& analysis, bool oneSided) {
  const std::vector<std::string>& labels = analysis.labels;
  if (auto problem = CsvProblem("the pairs' CSV", ComparisonsCsv(analysis), oneSided)) return problem;
  // The groups' table has no open ends to allow for, even when the comparisons are one-sided.
  if (auto problem = CsvProblem("the groups' CSV", GroupsCsv(analysis), false)) return problem;
  const std::string json = ComparisonsJson(analysis);
  if (auto problem = JsonCheck(json).Problem()) return "the JSON: " + *problem;
  const std::set<std::string> open = oneSided ? std::set<std::string>{"Inf", "-Inf"} : std::set<std::string>{};
  if (auto problem = NotANumberIn("the table", ComparisonsTable(analysis), open)) return problem;
  if (auto problem = NotANumberIn("the APA table", ApaText(analysis), open)) return problem;
  if (auto problem = NotANumberIn("the APA HTML", ApaHtml(analysis), open)) return problem;
  // The process number in the name keeps checks running side by side from writing to the same
  // workbook.
  const std::string xlsx =
      (std::filesystem::temp_directory_path() / ("analysis-check-" + std::to_string(::getpid()) + ".xlsx")).string();
  // The workbook is not read back; the check is that writing it succeeds. A mismatch between the
  // number cells and the values written throws a logic_error, which CheckAnalysis reports as
  // escaped.
  WriteXlsx(xlsx, analysis);
  std::filesystem::remove(xlsx);
  if (analysis.method->columns.intervals) {
    // No open ends are allowed here, not even for one-sided intervals: a coordinate in the drawing
    // has to be finite.
    if (auto problem = NotANumberIn("the plot", Plot::IntervalPlotSvg(analysis.comparisons, labels), {})) {
      return problem;
    }
  }
  return std::nullopt;
}

// The workbench's report of the same data, Tukey-Kramer's intervals alone.
std::optional<std::string> ReportProblem(const Statistics::Analysis& analysis, const FuzzedCase& fuzzed) {
  MemoryLines report;
  if (fuzzed.observations) {
    std::int32_t rows = 0;
    for (const auto& values : fuzzed.observations->observations) {
      // The raw report is given the length of the longest group as its number of rows.
      rows = std::max(rows, static_cast<std::int32_t>(values.size()));
    }
    UPairlo::WriteRawReport(report, *fuzzed.observations, rows, analysis);
  } else {
    UPairlo::WriteSummaryReport(report, analysis);
  }
  for (const Statistics::PairComparison& pair : analysis.comparisons.pairs) {
    if (pair.difference == 0 && pair.significant) return "the report's " + PairName(pair) + " is S for equal means";
  }
  return NotANumberIn("the report", report.Text(), {});
}

std::optional<std::string> Check(const FuzzedCase& fuzzed) {
  // Exactly one of the observations and the summaries must be set, as FuzzedCaseOf leaves them;
  // without observations the summaries are dereferenced untested.
  const Statistics::DataSet data =
      fuzzed.observations ? Statistics::DataSet(*fuzzed.observations) : Statistics::DataSet(*fuzzed.summaries);
  FuzzedCase checked = fuzzed;
  // The level is typed as text and depends on the data as well, so it is settled here, on a copy
  // of the case, before either analysis uses it.
  checked.request.alpha = Statistics::CheckedLevel(fuzzed.percent, data);
  const MethodEntry& method = Statistics::EntryOf(checked.request.method);
  std::optional<Statistics::Analysis> report;
  // The report comes before the limit on groups below, so that large data sets still go through
  // it.
  if (method.searched) {
    report = Statistics::Analyze(data, UPairlo::ReportRequest(checked.request.alpha, nullptr));
    if (auto problem = ReportProblem(*report, checked)) return problem;
  }
  if (data.GroupCount() > kMostGroupsForAllPairs && method.compares != Statistics::Compares::AgainstControl) {
    return std::nullopt;
  }
  const Statistics::Analysis analysis = Statistics::Analyze(data, checked.request);
  if (auto problem = ResultProblem(analysis, checked)) return problem;
  if (auto problem = OneWayProblem(analysis.oneWay)) return problem;
  // The report and every other format say the same of each pair.
  for (std::size_t k = 0; report && k < analysis.comparisons.pairs.size(); ++k) {
    // Pairs are matched by position, which relies on both analyses listing the same pairs in the
    // same order.
    if (report->comparisons.pairs[k].significant != analysis.comparisons.pairs[k].significant) {
      return "the report and the complete analysis decide " + PairName(analysis.comparisons.pairs[k]) + " apart";
    }
  }
  // An alternative is decoded for every method, so it counts only where the method takes one;
  // otherwise an infinity in the output would be excused wrongly.
  const bool oneSided = method.alternatives && checked.request.alternative != Statistics::Alternative::TwoSided;
  return FormatsProblem(analysis, oneSided);
}

}  // namespace

// The first six bytes choose groups, method, kind of data with control, level, magnitude and base;
// the groups' values follow. Changing this order changes what every stored input means. An empty
// input decodes to two groups of one observation each.
FuzzedCase FuzzedCaseOf(const std::string& bytes) {
  Bytes in(bytes);
  FuzzedCase fuzzed;
  const std::uint8_t groupsByte = in.Next();
  // Bytes below 240 give 2 to 60 groups, just within kMostGroupsForAllPairs; the sixteen others
  // give 100 to 1000 in steps of 60.
  const std::int32_t a = groupsByte < 240 ? 2 + groupsByte % 59 : 100 + (groupsByte - 240) * 60;
  const std::uint8_t methodByte = in.Next();
  const std::vector<MethodEntry>& table = Statistics::MethodTable();
  fuzzed.request.method = table[methodByte % table.size()].method;
  // One byte carries three choices, as digits of a mixed base. With ten methods, byte 47 gives
  // method 7, alternative 4 % 3 = 1 and adjustment 47 / 30 = 1.
  fuzzed.request.alternative = static_cast<Statistics::Alternative>(methodByte / table.size() % 3);
  fuzzed.request.adjustment = Statistics::Adjustments()[methodByte / (3 * table.size()) % 4];
  const std::uint8_t kindByte = in.Next();
  // The two low bits are left for the kind of data, and the rest chooses a control from 1 to a.
  // Byte 22 with 8 groups gives kind 2 and control 5 % 8 + 1 = 6.
  fuzzed.request.control = kindByte / 4 % a + 1;
  fuzzed.percent = kLevels[in.Next() % (sizeof kLevels / sizeof kLevels[0])];
  const double magnitude = Magnitude(in.Next());
  const double base = (static_cast<int>(in.Next()) - 128) / 16.0 * magnitude;
  Statistics::Observations observed;
  for (std::int32_t g = 1; g <= a; ++g) {
    observed.labels.push_back("g" + std::to_string(g));
    observed.observations.push_back(GroupValues(in, base));
  }
  switch (kindByte % 4) {
    case 2: fuzzed.summaries = SummariesOf(observed, false); break;
    case 3: fuzzed.summaries = SummariesOf(observed, true); break;
    // Both remaining kinds keep the raw observations, so half of the byte's values test them.
    default: fuzzed.observations = std::move(observed);
  }
  return fuzzed;
}

// `method` is an index into the method table and must be below its size.
std::string WithMethod(const std::string& bytes, std::size_t method) {
  std::string changed = bytes;
  // The padding is the same 0 that Bytes supplies past the end, so a short input keeps its
  // meaning.
  changed.resize(std::max<std::size_t>(changed.size(), 2), '\0');
  const std::size_t methods = Statistics::MethodTable().size();
  const auto old = static_cast<std::uint8_t>(changed[1]);
  // Replaces the lowest digit and keeps those of the alternative and the adjustment: with ten
  // methods, 47 and method 3 give 43.
  std::size_t chosen = old - old % methods + method;
  // The sum may not fit in a byte. With ten methods, 252 and method 8 give 258, which becomes 248:
  // still method 8, but the higher digits drop by one and may choose another alternative or
  // adjustment.
  if (chosen > 255) chosen -= methods;
  changed[1] = static_cast<char>(chosen);
  return changed;
}

std::optional<std::string> CheckAnalysis(const std::string& bytes) {
  try {
    return Check(FuzzedCaseOf(bytes));
  } catch (const Runtime::Error& e) {
    if (std::string(e.what()).empty()) return std::string("an error without a message");
    return std::nullopt;
  } catch (const std::exception& e) {
    return std::string("escaped: ") + typeid(e).name() + ": " + e.what();
  } catch (...) {
    return std::string("escaped: an exception of no known kind");
  }
}

}  // namespace Formats
