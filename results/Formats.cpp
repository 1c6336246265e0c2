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

// A value that may be absent: an empty field.
std::string Optional(const std::optional<double>& value) { return value ? Number(*value) : std::string(); }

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
std::string JsonNumber(Extended value) { return JsonNumber(static_cast<double>(value)); }

// An end of an interval: a one-sided interval's open end is -Inf or Inf, as
// spreadsheets and R read it; a method without intervals leaves it empty.
std::string Bound(Extended value) {
  if (std::isnan(value)) return "";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  return Number(value);
}

// A pair's effect size and the ends of its interval, each empty where the
// data do not give it.
std::string EffectFields(const std::optional<Statistics::Effect>& effect, const std::string& s) {
  if (!effect) return s + s;
  return Bound(effect->value) + s + Bound(effect->lower) + s + Bound(effect->upper);
}

std::string EffectJson(const std::optional<Statistics::Effect>& effect, const std::string& key) {
  const auto number = [&](double Statistics::Effect::*field) {
    return effect ? JsonNumber((*effect).*field) : std::string("null");
  };
  return ", \"" + key + "\": " + number(&Statistics::Effect::value) + ", \"" + key +
         "_lower\": " + number(&Statistics::Effect::lower) + ", \"" + key +
         "_upper\": " + number(&Statistics::Effect::upper);
}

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

// A value for reading that may be absent: "-".
std::string Optional(const std::optional<double>& value, int digits) {
  return value ? Short(*value, digits) : std::string("-");
}

// A value that may be absent: null in JSON.
std::string JsonOptional(const std::optional<double>& value) { return value ? JsonNumber(*value) : "null"; }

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

// One line of a test: its F, degrees of freedom and p-value, or why it is absent.
std::string TestLine(const std::string& name, const Statistics::Maybe<Statistics::FTest>& test) {
  const std::string padded = name + std::string(26 - name.size(), ' ');
  if (!test.value) return padded + MissingText(test.missing) + "\n";
  const Statistics::FTest& f = *test.value;
  return padded + "F = " + Short(f.f, 5) + " on " + Short(f.df1, 5) + " and " + Short(f.df2, 5) +
         " df   p = " + Short(f.p, 4) + "\n";
}

std::string JsonTest(const Statistics::Maybe<Statistics::FTest>& test) {
  if (!test.value) return "null";
  const Statistics::FTest& f = *test.value;
  return "{\"f\": " + Number(f.f) + ", \"df1\": " + Number(f.df1) + ", \"df2\": " + Number(f.df2) +
         ", \"p\": " + Number(f.p) + "}";
}

std::string KruskalWallisJson(const Statistics::Maybe<Statistics::KruskalWallis>& test) {
  if (!test.value) return "null";
  const Statistics::KruskalWallis& kw = *test.value;
  return "{\"h\": " + Number(kw.h) + ", \"df\": " + Number(kw.df) + ", \"p\": " + Number(kw.p) +
         ", \"epsilon_squared\": " + Number(kw.epsilonSquared) + "}";
}

// The analysis of variance laid out as R's summary(aov(...)), with a total
// row, the effect sizes, and the tests around it.
std::string OneWayText(const Statistics::OneWayAnalysis& oneWay) {
  const Statistics::AnovaTable& t = oneWay.anova;
  std::vector<std::vector<std::string>> rows = {{"", "Df", "Sum Sq", "Mean Sq", "F value", "Pr(>F)"}};
  rows.push_back({"Between", std::to_string(t.dfBetween), Short(t.ssBetween, 6), Short(t.msBetween, 6),
                  t.f.value ? Short(t.f.value->f, 5) : "-", t.f.value ? Short(t.f.value->p, 4) : "-"});
  rows.push_back({"Within", std::to_string(t.dfWithin), Short(t.ssWithin, 6), Optional(t.msWithin, 6)});
  rows.push_back({"Total", std::to_string(t.dfTotal), Short(t.ssTotal, 6)});
  std::string text = "Analysis of variance\n" + Aligned(rows, {false, true, true, true, true, true});
  if (!t.f.value) text += "F " + MissingText(t.f.missing) + "\n";
  const auto withInterval = [&](const std::optional<double>& value, const std::optional<Statistics::Bounds>& bounds) {
    return Optional(value, 4) + (bounds ? " [" + Short(bounds->lower, 4) + ", " + Short(bounds->upper, 4) + "]" : "");
  };
  text += "eta squared = " + withInterval(t.etaSquared, t.etaSquaredInterval) +
          "   omega squared = " + withInterval(t.omegaSquared, t.omegaSquaredInterval) +
          (t.etaSquaredInterval ? "   [95 % CI]" : "") + "\n\n";
  text += TestLine("Welch's test", oneWay.welch);
  text += TestLine("Levene's test (mean)", oneWay.levene);
  text += TestLine("Brown-Forsythe (median)", oneWay.brownForsythe);
  const Statistics::Maybe<Statistics::KruskalWallis>& kw = oneWay.kruskalWallis;
  const std::string kwName = "Kruskal-Wallis (ranks)    ";
  if (kw.value) {
    text += kwName + "H = " + Short(kw.value->h, 5) + " on " + Short(kw.value->df, 5) +
            " df   p = " + Short(kw.value->p, 4) + "   epsilon squared = " + Short(kw.value->epsilonSquared, 4) + "\n";
  } else {
    text += kwName + MissingText(kw.missing) + "\n";
  }
  return text + "\n";
}

std::string JsonLower(const std::optional<Statistics::Bounds>& bounds) {
  return bounds ? Number(bounds->lower) : "null";
}
std::string JsonUpper(const std::optional<Statistics::Bounds>& bounds) {
  return bounds ? Number(bounds->upper) : "null";
}

std::string OneWayJson(const Statistics::OneWayAnalysis& oneWay) {
  const Statistics::AnovaTable& t = oneWay.anova;
  const auto f = t.f.value;
  return ",\n  \"anova\": {\"between\": {\"ss\": " + Number(t.ssBetween) + ", \"df\": " + std::to_string(t.dfBetween) +
         ", \"ms\": " + Number(t.msBetween) + "}, \"within\": {\"ss\": " + Number(t.ssWithin) +
         ", \"df\": " + std::to_string(t.dfWithin) + ", \"ms\": " + JsonOptional(t.msWithin) +
         "}, \"total\": {\"ss\": " + Number(t.ssTotal) + ", \"df\": " + std::to_string(t.dfTotal) +
         "}, \"f\": " + (f ? Number(f->f) : "null") + ", \"p\": " + (f ? Number(f->p) : "null") +
         ", \"eta_squared\": " + JsonOptional(t.etaSquared) +
         ", \"eta_squared_lower\": " + JsonLower(t.etaSquaredInterval) +
         ", \"eta_squared_upper\": " + JsonUpper(t.etaSquaredInterval) +
         ", \"omega_squared\": " + JsonOptional(t.omegaSquared) +
         ", \"omega_squared_lower\": " + JsonLower(t.omegaSquaredInterval) +
         ", \"omega_squared_upper\": " + JsonUpper(t.omegaSquaredInterval) +
         "},\n  \"welch\": " + JsonTest(oneWay.welch) + ",\n  \"levene\": " + JsonTest(oneWay.levene) +
         ",\n  \"brown_forsythe\": " + JsonTest(oneWay.brownForsythe) +
         ",\n  \"kruskal_wallis\": " + KruskalWallisJson(oneWay.kruskalWallis);
}

// What the table's "-" stands for among the pairs, where it is not their
// method's own absence: a statistic without spread within the groups, an
// effect size's interval beyond the noncentral t's reach.
// The note under the groups of the missing values that the reading
// skipped, group by group, where there were any.
std::string MissingLine(const std::vector<std::int64_t>& missing, const std::vector<std::string>& labels) {
  std::string list;
  for (std::size_t g = 0; g < missing.size() && g < labels.size(); ++g) {
    if (missing[g] > 0) list += (list.empty() ? "" : ", ") + labels[g] + " (" + std::to_string(missing[g]) + ")";
  }
  return list.empty() ? std::string() : "Missing values skipped: " + list + "\n";
}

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
    case Statistics::Missing::None: return "";
  }
  return "";
}

// RFC 4180: fields apart by commas, records ended by CR LF, a quoted field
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
  if (!field.empty() || !row.empty()) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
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

std::string ComparisonsTable(const Statistics::Analysis& analysis, const std::vector<std::string>& labels) {
  const Statistics::AnalysisResult& result = analysis.comparisons;
  const Statistics::MethodEntry& method = *analysis.method;
  const Statistics::GroupTable& groups = result.groups;
  const Statistics::OneWayAnalysis& oneWay = analysis.oneWay;
  const bool ownDf = method.columns.df;
  const bool control = method.compares == Statistics::Compares::AgainstControl;
  const bool shownStatistic = method.columns.statisticShown;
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
  // Letters tell which of all pairs differ, where the method decides them
  // all. The spread of each group needs its observations.
  const bool spread = oneWay.descriptivesMissing != Statistics::Missing::NeedsObservations;
  std::vector<std::vector<std::string>> rows = {{"Group", "Mean", "n"}};
  if (spread) {
    const std::string level = Short(100 * (1 - static_cast<double>(result.alpha)), 6);
    rows[0].insert(rows[0].end(), {"SD", "SE", level + " % CI lower", "upper"});
  }
  const bool lettered = method.letters;
  if (lettered) rows[0].push_back("Letters");
  for (std::int32_t g = 1; g <= groups.Count(); ++g) {
    rows.push_back({labels[g - 1], Short(static_cast<double>(groups.Mean(g)), 6), std::to_string(groups.Size(g))});
    if (spread) {
      const Statistics::Descriptive& d = oneWay.groups[g - 1];
      rows.back().insert(rows.back().end(),
                         {Optional(d.sd, 6), Optional(d.se, 6), Optional(d.ciLower, 6), Optional(d.ciUpper, 6)});
    }
    if (lettered) rows.back().push_back(analysis.letters[g - 1]);
  }
  std::vector<bool> groupsRight = {false, true, true};
  if (spread) groupsRight.insert(groupsRight.end(), {true, true, true, true});
  groupsRight.push_back(false);
  text += Aligned(rows, groupsRight) + MissingLine(analysis.missing, labels) + "\n" + OneWayText(oneWay);
  // A signed statistic is shown, for the direction; the others are not.
  const bool ranks = method.columns.effect == Statistics::Effects::RankBiserial;
  rows = {{"Pair", "Difference", "Lower", "Upper", "p adj", "Decision",
           ranks ? "r [95 % CI, per pair]" : "g [95 % CI, per pair]"}};
  // Summaries without SDs give no effect sizes, and the column is left out.
  const bool effects = std::any_of(result.pairs.begin(), result.pairs.end(),
                                   [](const Statistics::PairComparison& p) { return p.effect.has_value(); });
  if (!effects) rows[0].pop_back();
  // An interval the noncentral t cannot give is left out, and a note says why.
  const auto effect = [](const std::optional<Statistics::Effect>& e) {
    if (!e) return std::string("-");
    if (std::isnan(e->lower) || std::isnan(e->upper)) return Short(e->value, 3) + " [-]";
    return Short(e->value, 3) + " [" + Short(e->lower, 3) + ", " + Short(e->upper, 3) + "]";
  };
  if (ownDf) rows[0].insert(rows[0].begin() + 4, "df");
  if (shownStatistic) rows[0].insert(rows[0].begin() + 4, method.columns.statistic);
  const auto end = [](Extended value) {
    if (std::isnan(value)) return std::string("-");
    return std::isinf(value) ? std::string(value < 0 ? "-Inf" : "Inf") : Short(static_cast<double>(value), 6);
  };
  for (const Statistics::PairComparison& p : result.pairs) {
    rows.push_back({labels[p.i - 1] + " - " + labels[p.j - 1], Short(static_cast<double>(p.difference), 6),
                    end(p.lower), end(p.upper), p.adjustedP ? Short(*p.adjustedP, 4) : "-", p.significant ? "S" : "NS",
                    effect(p.effect)});
    if (!effects) rows.back().pop_back();
    if (ownDf) rows.back().insert(rows.back().begin() + 4, Optional(p.df, 4));
    if (shownStatistic) rows.back().insert(rows.back().begin() + 4, Optional(p.statistic, 6));
  }
  std::vector<bool> right = {false, true, true, true, true, false};
  if (effects) right.push_back(false);
  if (ownDf) right.insert(right.begin() + 4, true);
  if (shownStatistic) right.insert(right.begin() + 4, true);
  return text + Aligned(rows, right) + PairNotes(result, shownStatistic ? method.columns.statistic : nullptr);
}

std::vector<std::string> Utf8Labels(const std::vector<std::string>& cp932Labels) {
  std::vector<std::string> labels;
  for (std::size_t g = 1; g <= cp932Labels.size(); ++g) {
    const std::string& label = cp932Labels[g - 1];
    std::string utf8 = Runtime::Cp932ToUtf8(label);
    // The conversion puts "?" for what it cannot read; the round trip finds it.
    if (Runtime::Utf8ToCp932(utf8) != label) {
      // "The label of group N is not valid Shift-JIS (code page 932)."
      throw Runtime::ConversionError("群 " + std::to_string(g) +
                                     " のラベルは Shift-JIS (コードページ 932) として正しくありません");
    }
    labels.push_back(std::move(utf8));
  }
  return labels;
}

std::string ComparisonsCsv(const Statistics::Analysis& analysis, const std::vector<std::string>& labels, char separator,
                           const std::vector<std::size_t>* pairs) {
  const Statistics::AnalysisResult& result = analysis.comparisons;
  const Statistics::GroupTable& groups = result.groups;
  // Pairs with degrees of freedom of their own carry them in a last column.
  const bool ownDf = analysis.method->columns.df;
  const std::string s(1, separator);
  const auto field = [&](const std::string& text) { return Field(text, separator); };
  const std::string effect = Statistics::EffectKey(analysis.method->columns.effect);
  std::string csv = "i,j,label_i,label_j,mean_i,mean_j,n_i,n_j,diff,lower,upper,statistic,p_adj,significant";
  csv += ownDf ? ",df" : "";
  csv += "," + effect + "," + effect + "_lower," + effect + "_upper";
  std::replace(csv.begin(), csv.end(), ',', separator);
  csv += "\r\n";
  const std::size_t count = pairs ? pairs->size() : result.pairs.size();
  for (std::size_t k = 0; k < count; ++k) {
    const Statistics::PairComparison& p = result.pairs[pairs ? (*pairs)[k] : k];
    csv += std::to_string(p.i) + s + std::to_string(p.j) + s + field(labels[p.i - 1]) + s + field(labels[p.j - 1]) + s +
           Number(groups.Mean(p.i)) + s + Number(groups.Mean(p.j)) + s + std::to_string(groups.Size(p.i)) + s +
           std::to_string(groups.Size(p.j)) + s + Number(p.difference) + s + Bound(p.lower) + s + Bound(p.upper) + s +
           Optional(p.statistic) + s + Optional(p.adjustedP) + s + (p.significant ? "true" : "false") +
           (ownDf ? s + Optional(p.df) : "") + s + EffectFields(p.effect, s) + "\r\n";
  }
  return csv;
}

std::string GroupsCsv(const Statistics::Analysis& analysis, const std::vector<std::string>& labels, char separator,
                      const std::vector<std::size_t>* groups) {
  const Statistics::AnalysisResult& result = analysis.comparisons;
  const Statistics::OneWayAnalysis& oneWay = analysis.oneWay;
  const std::vector<std::string>& letters = analysis.letters;
  const std::string s(1, separator);
  std::string csv = "label,n,mean,sd,se,ci_lower,ci_upper,letters";
  std::replace(csv.begin(), csv.end(), ',', separator);
  csv += "\r\n";
  const std::size_t count = groups ? groups->size() : labels.size();
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t g = groups ? (*groups)[k] : k;
    const Statistics::Descriptive& d = oneWay.groups[g];
    csv += Field(labels[g], separator) + s + std::to_string(d.n) + s +
           Number(result.groups.Mean(static_cast<std::int32_t>(g + 1))) + s + Optional(d.sd) + s + Optional(d.se) + s +
           Optional(d.ciLower) + s + Optional(d.ciUpper) + s + Field(letters[g], separator) + "\r\n";
  }
  return csv;
}

std::string ComparisonsJson(const Statistics::Analysis& analysis, const std::vector<std::string>& labels) {
  const Statistics::AnalysisResult& result = analysis.comparisons;
  const Statistics::MethodEntry& method = *analysis.method;
  const Statistics::GroupTable& groups = result.groups;
  const Statistics::OneWayAnalysis& oneWay = analysis.oneWay;
  const std::vector<std::string>& letters = analysis.letters;
  const bool ownDf = method.columns.df;
  const std::string effect = Statistics::EffectKey(method.columns.effect);
  std::string json = "{\n  \"method\": " + JsonString(Statistics::MethodKey(result.method)) +
                     ",\n  \"alpha\": " + Number(result.alpha);
  if (result.adjustment) json += ",\n  \"adjustment\": " + JsonString(Statistics::AdjustmentKey(*result.adjustment));
  if (method.compares == Statistics::Compares::AgainstControl) {
    json += ",\n  \"control\": " + JsonString(labels[result.control->group - 1]) +
            ",\n  \"alternative\": " + JsonString(Statistics::AlternativeKey(result.control->alternative));
  }
  json += ",\n  \"groups\": [";
  const bool lettered = method.letters;
  const bool numbered = lettered && Statistics::NumberedLetters(letters);
  for (std::int32_t g = 1; g <= groups.Count(); ++g) {
    json += std::string(g > 1 ? "," : "") + "\n    {\"label\": " + JsonString(labels[g - 1]) +
            ", \"mean\": " + Number(groups.Mean(g)) + ", \"n\": " + std::to_string(groups.Size(g)) +
            (analysis.missing.empty() ? "" : ", \"missing\": " + std::to_string(analysis.missing[g - 1])) +
            ", \"sd\": " + JsonOptional(oneWay.groups[g - 1].sd) +
            ", \"se\": " + JsonOptional(oneWay.groups[g - 1].se) +
            ", \"ci_lower\": " + JsonOptional(oneWay.groups[g - 1].ciLower) +
            ", \"ci_upper\": " + JsonOptional(oneWay.groups[g - 1].ciUpper) +
            ", \"letters\": " + (lettered ? JsonLetters(letters[g - 1], numbered) : "null") + "}";
  }
  // Without the pooled variance there is no common MSWG, df or q: each pair
  // has its own. A critical value other than the range's q is "critical",
  // with q null; the pairwise t-tests share MSWG and df but no critical
  // value.
  const char* critical = method.columns.critical;
  if (result.pooled) {
    json += "\n  ],\n  \"mswg\": " + Number(result.pooled->mswg) + ",\n  \"df\": " + std::to_string(result.pooled->df);
    if (critical && std::string(critical) == "q") {
      json += ",\n  \"q\": " + Number(result.pooled->critical);
    } else {
      json += ",\n  \"q\": null" + (critical ? ",\n  \"critical\": " + Number(result.pooled->critical) : "");
    }
  } else {
    json += "\n  ],\n  \"mswg\": null,\n  \"df\": null,\n  \"q\": null";
  }
  json += OneWayJson(oneWay) + ",\n  \"pairs\": [";
  bool first = true;
  for (const Statistics::PairComparison& p : result.pairs) {
    json += std::string(first ? "" : ",") + "\n    {\"i\": " + std::to_string(p.i) + ", \"j\": " + std::to_string(p.j) +
            ", \"label_i\": " + JsonString(labels[p.i - 1]) + ", \"label_j\": " + JsonString(labels[p.j - 1]) +
            ", \"mean_i\": " + Number(groups.Mean(p.i)) + ", \"mean_j\": " + Number(groups.Mean(p.j)) +
            ", \"n_i\": " + std::to_string(groups.Size(p.i)) + ", \"n_j\": " + std::to_string(groups.Size(p.j)) +
            ", \"diff\": " + Number(p.difference) + ", \"lower\": " + JsonNumber(p.lower) +
            ", \"upper\": " + JsonNumber(p.upper) + ", \"statistic\": " + JsonNumber(p.statistic.value_or(NAN)) +
            ", \"p_adj\": " + JsonNumber(p.adjustedP.value_or(NAN)) +
            ", \"significant\": " + (p.significant ? "true" : "false") +
            (ownDf ? ", \"df\": " + JsonNumber(p.df.value_or(NAN)) : "") + EffectJson(p.effect, effect) + "}";
    first = false;
  }
  // Appended rather than added, so that half a million pairs are not copied
  // once more.
  json += "\n  ]\n}\n";
  return json;
}

}  // namespace Formats
