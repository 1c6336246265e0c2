#include "Formats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "Cp932.h"
#include "Errors.h"
#include "GroupingLetters.h"

namespace Formats {
namespace {

// The shortest decimal that reads back as the same double.
std::string Number(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string Number(Extended value) { return Number(static_cast<double>(value)); }

// A field: quoted, with its quotes doubled, when it holds the separator, a
// quote or a line break.
std::string Field(const std::string& text, char separator) {
  if (text.find_first_of(std::string("\"\r\n") + separator) == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// JSON has no infinity: an infinite statistic (zero spread) or the open end
// of a one-sided interval is null.
std::string JsonNumber(double value) { return std::isfinite(value) ? Number(value) : "null"; }

// Dunnett's control and alternative, for the table's heading.
std::string ControlHeading(const Statistics::AnalysisResult& result, const std::vector<std::string>& labels) {
  return " with the control " + labels[result.control->group - 1] + ", " +
         Statistics::AlternativeKey(result.control->alternative);
}

// How the p-values of a method with a chosen adjustment were adjusted, for
// the table's heading; its p-values are two-sided, as peers do not all say.
std::string AdjustmentHeading(Statistics::Adjustment adjustment) {
  return std::string(", two-sided p-values adjusted by ") + Statistics::AdjustmentKey(adjustment);
}

// A number for reading: `digits` significant digits.
std::string Short(double value, int digits) {
  // As printf's %.*g in the C locale, whatever locale the program runs in.
  char buffer[40];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits).ptr;
  return std::string(buffer, end);
}

// A value for reading that may be absent or undefined: "-".
std::string Optional(const std::optional<double>& value, int digits) {
  return value && !std::isnan(*value) ? Short(*value, digits) : std::string("-");
}

// A group's letters: one string while every name is one character, as
// most displays are; past 52 letters the names carry numbers, and a list of
// names spares a script from parsing them.
std::string JsonLetters(const std::string& letters, bool numbered) {
  if (!numbered) return JsonString(letters);
  std::string list = "[";
  for (const std::string& name : Statistics::LetterNames(letters)) {
    list += (list.size() > 1 ? ", " : "") + JsonString(name);
  }
  return list + "]";
}

using Schema::Column;
using Schema::Kind;
using Schema::Output;
using Schema::Value;

bool Textual(Kind kind) {
  return kind == Kind::Text || kind == Kind::Pair || kind == Kind::Decision || kind == Kind::Letters ||
         kind == Kind::Reason;
}

// A count, or degrees of freedom, whole or not.
std::string Count(const Value& value) {
  const double number = *value.number;
  if (number == std::floor(number) && std::fabs(number) < 9e15) return std::to_string(static_cast<long long>(number));
  return Number(number);
}

// A column's rows, all or those listed (0-based).
template <class Write>
void ForRows(std::size_t count, const std::vector<std::size_t>* rows, Write write) {
  const std::size_t n = rows ? rows->size() : count;
  for (std::size_t k = 0; k < n; ++k) write(rows ? (*rows)[k] : k);
}

// A table of the files' columns as CSV: a header of keys, then a record a
// row, each ended by CR LF.
using RowsOf = std::vector<const Column*> (*)(const Statistics::Analysis&, Output);
std::string CsvOf(const Statistics::Analysis& analysis, RowsOf columnsOf, std::size_t count, char separator,
                  const std::vector<std::size_t>* rows) {
  const std::vector<const Column*> columns = columnsOf(analysis, Output::Csv);
  std::string csv;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    csv += (c > 0 ? std::string(1, separator) : "") + Field(KeyOf(*columns[c], analysis), separator);
  }
  csv += "\r\n";
  ForRows(count, rows, [&](std::size_t row) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) csv += separator;
      csv += Field(FileText(*columns[c], columns[c]->value(analysis, row)), separator);
    }
    csv += "\r\n";
  });
  return csv;
}

std::string JsonValue(const Column& column, const Value& value, bool numbered) {
  switch (column.kind) {
    case Kind::Text:
    case Kind::Pair: return JsonString(value.text);
    case Kind::Reason: return JsonString(MissingText(value.missing));
    case Kind::Letters: return value.absent ? "null" : JsonLetters(value.text, numbered);
    case Kind::Decision: return value.flag ? "true" : "false";
    case Kind::Count: return Count(value);
    case Kind::Number:
    case Kind::PValue:
    case Kind::IntervalEnd: return Schema::Blank(value) ? "null" : JsonNumber(*value.number);
  }
  return "null";
}

// One row as a JSON object on one line.
// The members of a table's rows: each column's key, quoted, with its colon.
std::vector<std::string> JsonKeys(const Statistics::Analysis& analysis, const std::vector<const Column*>& columns) {
  std::vector<std::string> keys;
  for (const Column* column : columns) keys.push_back(JsonString(KeyOf(*column, analysis)) + ": ");
  return keys;
}

// One row as a JSON object on one line, appended.
void AppendJsonRow(std::string& json, const Statistics::Analysis& analysis, const std::vector<const Column*>& columns,
                   const std::vector<std::string>& keys, std::size_t row, bool numbered) {
  json += '{';
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (c > 0) json += ", ";
    json += keys[c];
    json += JsonValue(*columns[c], columns[c]->value(analysis, row), numbered);
  }
  json += '}';
}

// A value as an output writes it: "-" or an empty field where the data or
// the method do not give it, its words for a decision, its numbers.
std::string Written(const Column& column, const Value& value, const char* absent, const char* yes, const char* no,
                    std::string (*number)(double, int)) {
  switch (column.kind) {
    case Kind::Text:
    case Kind::Letters: return value.text;
    case Kind::Reason: return MissingText(value.missing);
    case Kind::Pair: return value.text + " - " + value.second;
    case Kind::Decision: return value.flag ? yes : no;
    case Kind::Count: return Count(value);
    case Kind::Number:
    case Kind::PValue:
    case Kind::IntervalEnd:
      if (Schema::Blank(value)) return absent;
      if (std::isinf(*value.number)) return *value.number < 0 ? "-Inf" : "Inf";
      return number(*value.number, column.digits);
  }
  return "";
}

// A value for reading: numbers to the column's digits, "-" for a value the
// data or the method do not give.
std::string ReadingText(const Column& column, const Value& value) {
  return Written(column, value, "-", "S", "NS", Short);
}

// A table for reading: the columns' headings, then each row, aligned; an
// interval bracketed into its value's cell, and "[-]" where either end is
// beyond reach.
std::string ReadingTable(const Statistics::Analysis& analysis, RowsOf columnsOf, std::size_t count) {
  const std::vector<const Column*> columns = columnsOf(analysis, Output::Reading);
  const std::string level = Short(100 * (1 - static_cast<double>(analysis.comparisons.alpha)), 6);
  Cells rows(1);
  std::vector<bool> right;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c]->appendedIn & Schema::In(Output::Reading)) {
      right.back() = false;
      ++c;
      continue;
    }
    rows[0].push_back(Schema::Heading(columns[c]->heading, analysis, level));
    right.push_back(!Textual(columns[c]->kind));
  }
  ForRows(count, nullptr, [&](std::size_t row) {
    std::vector<std::string> cells;
    bool given = true;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const Value value = columns[c]->value(analysis, row);
      if (columns[c]->appendedIn & Schema::In(Output::Reading)) {
        const Value upper = columns[c + 1]->value(analysis, row);
        if (given) {
          cells.back() += Schema::Blank(value) || Schema::Blank(upper)
                              ? " [-]"
                              : " [" + ReadingText(*columns[c], value) + ", " + ReadingText(*columns[c], upper) + "]";
        }
        ++c;
        continue;
      }
      given = Textual(columns[c]->kind) || value.number.has_value();
      cells.push_back(ReadingText(*columns[c], value));
    }
    rows.push_back(std::move(cells));
  });
  return Aligned(rows, right);
}

// The sources of the analysis of variance laid out as R's summary(aov(...))
// with a total row: a value that does not apply to a source is left out,
// one that the data do not give is "-".
std::string AnovaText(const Statistics::Analysis& analysis) {
  const std::vector<const Schema::Column*> columns = Schema::OneWayColumns(analysis, Schema::Output::Reading);
  Cells rows = {{""}};
  std::vector<bool> right = {false};
  for (const Schema::Column* column : columns) {
    rows[0].push_back(column->heading);
    right.push_back(true);
  }
  const std::vector<Schema::Term>& terms = Schema::OneWayTerms();
  for (std::size_t term = 0; term < terms.size(); ++term) {
    if (terms[term].kind != Schema::TermKind::Source) continue;
    rows.push_back({terms[term].heading});
    for (const Schema::Column* column : columns) {
      const Schema::Value value = column->value(analysis, term);
      rows.back().push_back(value.number ? ReadingText(*column, value) : "");
    }
  }
  return "Analysis of variance\n" + Aligned(rows, right);
}

// The effect sizes on one line, each with its interval where the data give
// one: "eta squared = 0.53 [0.12, 0.71]   omega squared = ...".
std::string EffectSizesLine(const Statistics::OneWayAnalysis& oneWay) {
  const std::vector<Schema::Term>& terms = Schema::OneWayTerms();
  std::string line;
  bool intervals = false;
  for (std::size_t term = 0; term < terms.size(); ++term) {
    if (terms[term].kind != Schema::TermKind::EffectSize) continue;
    line += std::string(line.empty() ? "" : "   ") + terms[term].heading + " = " +
            Optional(terms[term].values(oneWay).statistic, 4);
    const bool interval = term + 2 < terms.size() && terms[term + 1].kind == Schema::TermKind::IntervalEnd;
    const std::optional<double> lower = interval ? terms[term + 1].values(oneWay).statistic : std::nullopt;
    if (lower && !std::isnan(*lower)) {
      line += " [" + Short(*lower, 4) + ", " + Short(*terms[term + 2].values(oneWay).statistic, 4) + "]";
      intervals = true;
    }
  }
  return line + (intervals ? "   [95 % CI]" : "") + "\n";
}

// A test's line: its statistic on its degrees of freedom and p, with the
// effect sizes of the lines after it, or why it is absent.
std::string TestLine(const Statistics::OneWayAnalysis& oneWay, std::size_t term) {
  const std::vector<Schema::Term>& terms = Schema::OneWayTerms();
  const Schema::TermValues values = terms[term].values(oneWay);
  const std::string name = terms[term].heading;
  std::string line = name + std::string(26 - name.size(), ' ');
  if (!values.statistic) return line + MissingText(values.missing) + "\n";
  line += std::string(terms[term].symbol) + " = " + Short(*values.statistic, 5) + " on " + Short(*values.df, 5) +
          (values.df2 ? " and " + Short(*values.df2, 5) : "") + " df   p = " + Short(*values.p, 4);
  for (std::size_t next = term + 1; next < terms.size() && terms[next].kind == Schema::TermKind::TestEffect; ++next) {
    line += std::string("   ") + terms[next].heading + " = " + Optional(terms[next].values(oneWay).statistic, 4);
  }
  return line + "\n";
}

// The analysis of variance with its effect sizes, and the tests around it.
std::string OneWayText(const Statistics::Analysis& analysis) {
  const Statistics::OneWayAnalysis& oneWay = analysis.oneWay;
  std::string text = AnovaText(analysis);
  if (!oneWay.anova.f.value) text += "F " + MissingText(oneWay.anova.f.missing) + "\n";
  text += EffectSizesLine(oneWay) + "\n";
  const std::vector<Schema::Term>& terms = Schema::OneWayTerms();
  for (std::size_t term = 0; term < terms.size(); ++term) {
    if (terms[term].kind == Schema::TermKind::Test) text += TestLine(oneWay, term);
  }
  return text + "\n";
}

// A test as JSON: its statistic, degrees of freedom and p under the names
// its peers give them, then the effect sizes of the lines after it; null
// where the data do not give it.
std::string JsonTest(const Statistics::Analysis& analysis, std::size_t term) {
  const std::vector<Schema::Term>& terms = Schema::OneWayTerms();
  const Schema::TermValues values = terms[term].values(analysis.oneWay);
  if (!values.statistic) return "null";
  const bool ranks = !values.df2;
  std::string json = std::string(ranks ? "{\"h\": " : "{\"f\": ") + Number(*values.statistic) +
                     (ranks ? ", \"df\": " : ", \"df1\": ") + Number(*values.df) +
                     (ranks ? "" : ", \"df2\": " + Number(*values.df2)) + ", \"p\": " + Number(*values.p);
  for (std::size_t next = term + 1; next < terms.size() && terms[next].kind == Schema::TermKind::TestEffect; ++next) {
    json += ", " + JsonString(terms[next].key) + ": " + JsonNumber(*terms[next].values(analysis.oneWay).statistic);
  }
  return json + "}";
}

// The one-way analysis as JSON: the analysis of variance with each
// source's columns, F and its p, and the effect sizes; then each test.
std::string OneWayJson(const Statistics::Analysis& analysis) {
  const std::vector<const Schema::Column*> columns = Schema::OneWayColumns(analysis, Schema::Output::Json);
  const std::vector<Schema::Term>& terms = Schema::OneWayTerms();
  std::string anova, tests;
  for (std::size_t term = 0; term < terms.size(); ++term) {
    const std::string key = JsonString(terms[term].key) + ": ";
    switch (terms[term].kind) {
      case Schema::TermKind::Source: {
        std::string source;
        for (const Schema::Column* column : columns) {
          const Schema::Value value = column->value(analysis, term);
          if (!value.number) continue;
          source += (source.empty() ? "" : ", ") + JsonString(column->key) + ": " + JsonValue(*column, value, false);
        }
        anova += (anova.empty() ? "" : ", ") + key + "{" + source + "}";
        break;
      }
      case Schema::TermKind::EffectSize:
      case Schema::TermKind::IntervalEnd:
        anova += ", " + key + JsonNumber(terms[term].values(analysis.oneWay).statistic.value_or(NAN));
        break;
      case Schema::TermKind::Test: tests += ",\n  " + key + JsonTest(analysis, term); break;
      case Schema::TermKind::TestEffect: break;
    }
    // F and its p follow the sources.
    if (term + 1 < terms.size() && terms[term].kind == Schema::TermKind::Source &&
        terms[term + 1].kind != Schema::TermKind::Source) {
      const Schema::TermValues between = terms[0].values(analysis.oneWay);
      anova +=
          ", \"f\": " + JsonNumber(between.statistic.value_or(NAN)) + ", \"p\": " + JsonNumber(between.p.value_or(NAN));
    }
  }
  return ",\n  \"anova\": {" + anova + "}" + tests;
}

// The note under the groups of the missing values that the reading
// skipped, group by group, where there were any.
std::string MissingLine(const std::vector<std::int64_t>& missing, const std::vector<std::string>& labels) {
  std::string list;
  for (std::size_t g = 0; g < missing.size() && g < labels.size(); ++g) {
    if (missing[g] > 0) list += (list.empty() ? "" : ", ") + labels[g] + " (" + std::to_string(missing[g]) + ")";
  }
  return list.empty() ? std::string() : "Missing values skipped: " + list + "\n";
}

// What the table's "-" stands for among the pairs, where it is not their
// method's own absence: a statistic without spread within the groups, an
// effect size's interval beyond the noncentral t's reach.
std::string PairNotes(const Statistics::AnalysisResult& result, const char* statistic) {
  std::string notes;
  const auto any = [&](bool (*absent)(const Statistics::PairComparison&)) {
    return std::any_of(result.pairs.begin(), result.pairs.end(), absent);
  };
  if (statistic && any([](const Statistics::PairComparison& p) { return p.adjustedP && !p.statistic; })) {
    notes += std::string(statistic) + " -: " + MissingText(Statistics::Missing::NoSpreadWithin) +
             "; p is 0 where the means differ\n";
  }
  if (any([](const Statistics::PairComparison& p) { return p.effect && std::isnan(p.effect->lower); })) {
    notes +=
        "[-]: the interval of the effect size is beyond the noncentral t's reach (groups far apart against "
        "their spread)\n";
  }
  return notes;
}

}  // namespace

// Cells padded to their column's display width, two spaces apart; numbers
// to the right, texts to the left.
std::string Aligned(const Cells& rows, const std::vector<bool>& right) {
  std::vector<std::size_t> widths(right.size(), 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string pad(widths[c] - DisplayWidth(row[c]), ' ');
      line += (c > 0 ? "  " : "") + (right[c] ? pad + row[c] : row[c] + pad);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}

// Why a test is absent, for reading.
std::string MissingText(Statistics::Missing missing) {
  switch (missing) {
    case Statistics::Missing::NeedsObservations: return "needs the observations (summary data)";
    case Statistics::Missing::TooFewObservations: return "needs two or more observations in each group";
    case Statistics::Missing::NoSpreadWithin: return "undefined: no spread within the groups";
    case Statistics::Missing::AllEqual: return "undefined: every observation is the same";
    case Statistics::Missing::BeyondRange: return "beyond the range of numbers: F above 1E308";
    case Statistics::Missing::TooManyObservations: return "takes at most 5000 observations";
    case Statistics::Missing::None: return "";
  }
  return "";
}

std::size_t DisplayWidth(const std::string& utf8) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                      (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                      (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                      (code >= 0xFFE0 && code <= 0xFFE6);
    width += wide ? 2 : 1;
    i += length;
  }
  return width;
}

std::string FileText(const Column& column, const Value& value) {
  return Written(column, value, "", "true", "false", [](double number, int) { return Number(number); });
}

Cells FileCells(const Statistics::Analysis& analysis, Table table, const std::vector<std::size_t>* rows) {
  const bool pairs = table == Table::Pairs;
  const std::vector<const Column*> columns =
      pairs ? Schema::PairColumnsOf(analysis, Output::Csv) : Schema::GroupColumns(analysis, Output::Csv);
  Cells cells(1);
  for (const Column* column : columns) cells[0].push_back(KeyOf(*column, analysis));
  ForRows(pairs ? Schema::PairRows(analysis) : Schema::GroupRows(analysis), rows, [&](std::size_t row) {
    cells.emplace_back();
    for (const Column* column : columns) cells.back().push_back(FileText(*column, column->value(analysis, row)));
  });
  return cells;
}

std::string ComparisonsTable(const Statistics::Analysis& analysis) {
  const Statistics::AnalysisResult& result = analysis.comparisons;
  const Statistics::MethodEntry& method = *analysis.method;
  const std::vector<std::string>& labels = analysis.labels;
  const bool control = method.compares == Statistics::Compares::AgainstControl;
  std::string text = Statistics::MethodName(result.method) +
                     " comparisons at alpha = " + Short(static_cast<double>(result.alpha), 6) +
                     (control ? ControlHeading(result, labels) : "") +
                     (result.adjustment ? AdjustmentHeading(*result.adjustment) : "") + "\n";
  if (result.pooled) {
    text +=
        "MSWG = " + Short(static_cast<double>(result.pooled->mswg), 6) + "   df = " + std::to_string(result.pooled->df);
    if (method.columns.critical) {
      text +=
          std::string("   ") + method.columns.critical + " = " + Short(static_cast<double>(result.pooled->critical), 6);
    }
    text += "\n\n";
  } else {
    text += std::string(method.columns.note) + "\n\n";
  }
  text += ReadingTable(analysis, Schema::GroupColumns, Schema::GroupRows(analysis)) +
          MissingLine(analysis.missing, labels) + "\n" + OneWayText(analysis);
  const char* statistic = method.columns.statisticShown ? Statistics::StatisticName(method.columns.statistic) : nullptr;
  return text + ReadingTable(analysis, Schema::PairColumnsOf, Schema::PairRows(analysis)) +
         PairNotes(result, statistic);
}

std::string ComparisonsCsv(const Statistics::Analysis& analysis, char separator,
                           const std::vector<std::size_t>* pairs) {
  return CsvOf(analysis, Schema::PairColumnsOf, Schema::PairRows(analysis), separator, pairs);
}

std::string GroupsCsv(const Statistics::Analysis& analysis, char separator, const std::vector<std::size_t>* groups) {
  return CsvOf(analysis, Schema::GroupColumns, Schema::GroupRows(analysis), separator, groups);
}

std::string ComparisonsJson(const Statistics::Analysis& analysis) {
  const Statistics::AnalysisResult& result = analysis.comparisons;
  const Statistics::MethodEntry& method = *analysis.method;
  const std::vector<std::string>& labels = analysis.labels;
  std::string json = "{\n  \"method\": " + JsonString(Statistics::MethodKey(result.method)) +
                     ",\n  \"alpha\": " + Number(result.alpha);
  if (result.adjustment) json += ",\n  \"adjustment\": " + JsonString(Statistics::AdjustmentKey(*result.adjustment));
  if (method.compares == Statistics::Compares::AgainstControl) {
    json += ",\n  \"control\": " + JsonString(labels[result.control->group - 1]) +
            ",\n  \"alternative\": " + JsonString(Statistics::AlternativeKey(result.control->alternative));
  }
  json += ",\n  \"groups\": [";
  const bool numbered = method.letters && Statistics::NumberedLetters(analysis.letters);
  const std::vector<const Column*> groupColumns = Schema::GroupColumns(analysis, Output::Json);
  const std::vector<std::string> groupKeys = JsonKeys(analysis, groupColumns);
  for (std::size_t g = 0; g < Schema::GroupRows(analysis); ++g) {
    json += g > 0 ? ",\n    " : "\n    ";
    AppendJsonRow(json, analysis, groupColumns, groupKeys, g, numbered);
  }
  // Without the pooled variance there is no common MSWG, df or q: each pair
  // has its own. A critical value other than the range's q is "critical",
  // with q null; the pairwise t-tests share MSWG and df but no critical
  // value.
  const char* critical = method.columns.critical;
  if (result.pooled) {
    json += "\n  ],\n  \"mswg\": " + Number(result.pooled->mswg) + ",\n  \"df\": " + std::to_string(result.pooled->df);
    if (critical && method.columns.statistic == Statistics::Statistic::StudentizedRange) {
      json += ",\n  \"q\": " + Number(result.pooled->critical);
    } else {
      json += ",\n  \"q\": null" + (critical ? ",\n  \"critical\": " + Number(result.pooled->critical) : "");
    }
  } else {
    json += "\n  ],\n  \"mswg\": null,\n  \"df\": null,\n  \"q\": null";
  }
  json += OneWayJson(analysis) + ",\n  \"pairs\": [";
  const std::vector<const Column*> pairColumns = Schema::PairColumnsOf(analysis, Output::Json);
  const std::vector<std::string> pairKeys = JsonKeys(analysis, pairColumns);
  for (std::size_t k = 0; k < Schema::PairRows(analysis); ++k) {
    json += k > 0 ? ",\n    " : "\n    ";
    AppendJsonRow(json, analysis, pairColumns, pairKeys, k, numbered);
  }
  // Appended rather than added, so that half a million pairs are not copied
  // once more.
  json += "\n  ]\n}\n";
  return json;
}

}  // namespace Formats
