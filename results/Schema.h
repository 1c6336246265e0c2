#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Analysis.h"

// The columns of an analysis's outputs, each declared once: its key, its
// titles, its kind, how many digits it is read with, where it is shown and
// what it holds; and each line of the one-way analysis. The CSV, JSON,
// table for reading, XLSX, manuscript table and the results window lay out
// the groups, the pairs and the one-way analysis by iterating these
// declarations; a new column is one declaration here.
namespace Schema {

using Statistics::Analysis;
using Statistics::Missing;
using Statistics::OneWayAnalysis;

// The outputs, each of which lays out the columns its own way. The XLSX
// and the clipboard's copies take the CSV's columns.
enum class Output : unsigned { Csv = 1, Json = 2, Reading = 4, Window = 8, Manuscript = 16 };

// A set of outputs.
constexpr unsigned In(Output output) { return static_cast<unsigned>(output); }
constexpr unsigned kFiles = In(Output::Csv) | In(Output::Json);
constexpr unsigned kEveryOutput = kFiles | In(Output::Reading) | In(Output::Window) | In(Output::Manuscript);

// What a column holds, which decides how each output writes it: a count;
// a number; a p-value; an end of an interval (infinite at a one-sided
// interval's open end); a text; a pair's two labels; a decision; a group's
// letters; why a value is absent.
enum class Kind { Count, Number, PValue, IntervalEnd, Text, Pair, Decision, Letters, Reason };

// How a manuscript rounds a column's numbers: to two decimals; to the
// decimals that the differences in means need, for the columns in the
// data's units; or whole where they are whole, else to two decimals.
enum class Rounding { TwoDecimals, AsDifferences, WholeOrTwo };

// One cell before any output has written it. A number is absent where the
// data do not give it (summaries without SDs give no effect size) and NaN
// where it is undefined or beyond reach; the window leaves the first blank
// and dashes the second.
struct Value {
  std::optional<double> number;
  // A text, a group's letters, or the first label of a pair.
  std::string text;
  std::string second;  // the second label of a pair
  bool flag = false;   // a decision: significant
  // Letters of a method without them: null in JSON, left out elsewhere.
  bool absent = false;
  // Why the values of a line of the one-way analysis are absent.
  Missing missing = Missing::None;
  // What every row shares, as a manuscript writes it: the degrees of
  // freedom of a method from the pooled variance, "27" or "2, 27".
  std::string shared;
};

struct Column {
  // In the CSV's header, the JSON's members and the XLSX; "{effect}"
  // stands for the effect size's key.
  const char* key;
  Kind kind;
  // The results window's title (Japanese, translated through the catalogue
  // under kColumnContext), and its title for the rank methods where that
  // differs; "%1" stands for the level of the intervals in percent.
  const char* title;
  const char* rankTitle;
  // The table for reading's heading; "%1" as above, "{statistic}" the
  // statistic's name and "{effect}" the effect size's symbol.
  const char* heading;
  // The manuscript table's heading, as text and as HTML.
  const char* manuscript;
  const char* manuscriptHtml;
  // Significant digits in the table for reading and in the window, and the
  // manuscript's rounding.
  int digits;
  int screenDigits;
  Rounding rounding;
  // The outputs that show it, and where it depends on the method or the
  // data, whether an analysis has it there.
  unsigned shownIn;
  bool (*present)(const Analysis& analysis, Output output);
  Value (*value)(const Analysis& analysis, std::size_t row);
  // An interval's lower end: the outputs where it and the next column (the
  // upper end) make one cell "[lower, upper]", and those where that cell
  // follows the previous column's value in the same cell.
  unsigned bracketedIn = 0;
  unsigned appendedIn = 0;
  // The outputs that move it before the column of the key `before`.
  const char* before = nullptr;
  unsigned beforeIn = 0;
};

inline constexpr const char* kColumnContext = "Statistics::Columns";

// The columns of an analysis's groups and of its pairs that `output`
// shows, in its order; the number of rows each has.
std::vector<const Column*> GroupColumns(const Analysis& analysis, Output output);
std::vector<const Column*> PairColumnsOf(const Analysis& analysis, Output output);
std::size_t GroupRows(const Analysis& analysis);
std::size_t PairRows(const Analysis& analysis);

// A line of the one-way analysis: a source of variation of the analysis of
// variance, an effect size, an end of the interval of the effect size
// before it, a test, or the effect size of the test before it.
enum class TermKind { Source, EffectSize, IntervalEnd, Test, TestEffect };

// The values of a line in the columns of the one-way analysis: absent
// where they do not apply to the line, NaN where the data do not give them,
// with the reason.
struct TermValues {
  std::optional<double> df, df2, ss, ms, statistic, p;
  Missing missing = Missing::None;
};

struct Term {
  const char* key;
  TermKind kind;
  // The name of a source, a test or an effect size in the results window
  // (Japanese, through the catalogue under kColumnContext) and in the
  // table for reading; a test's statistic, "F" or "H".
  const char* title;
  const char* heading;
  const char* symbol;
  TermValues (*values)(const OneWayAnalysis& oneWay);
};

// Every line of the one-way analysis, in order; the columns over them
// (term, df, df2, ss, ms, statistic, p, note) that `output` shows, whose
// rows are the lines' places in OneWayTerms.
const std::vector<Term>& OneWayTerms();
std::vector<const Column*> OneWayColumns(const Analysis& analysis, Output output);

// A column's key for this analysis: "{effect}" becomes "hedges_g" or
// "rank_biserial".
std::string KeyOf(const Column& column, const Analysis& analysis);

// A heading with its placeholders filled: the level in percent as the
// output writes it, the statistic's name and the effect size's symbol.
std::string Heading(const char* heading, const Analysis& analysis, const std::string& level);

// An effect size's symbol: "g" for Hedges' g, "r" for the rank-biserial
// correlation.
const char* EffectSymbol(const Analysis& analysis);

// True where a value has no number to write: absent, or NaN.
inline bool Blank(const Value& value) { return !value.number || std::isnan(*value.number); }

}  // namespace Schema
