/*
 * Turns an analysis into text for reading, for CSV and for JSON. The table rounds its numbers and
 * aligns its cells by display width, while CSV and JSON write the shortest digits that restore
 * each double. All three walk the same groups and pairs, and an empty `pooled` switches them to a
 * separate df for each pair. Groups are numbered from 1, but the label and letter vectors start at
 * 0, hence the `- 1` at each lookup. Labels are expected in UTF-8, which Utf8Labels produces from
 * code page 932.
 */
#include "Formats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "Cp932.h"
#include "Errors.h"

namespace Tukey {
namespace {

// The shortest decimal that reads back as the same double.
std::string Number(double value) {
  // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308, so 32
  // are enough. to_chars writes no terminating zero, so the string is built from the end pointer.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string Number(Extended value) { return Number(static_cast<double>(value)); }

// A CSV field: quoted, with its quotes doubled, when it holds a comma, a
// quote or a line break.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // Each inner quote is written twice: a"b becomes "a""b".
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

// JSON has no infinity: an infinite statistic (zero spread) is null.
std::string JsonNumber(double value) { return std::isfinite(value) ? Number(value) : "null"; }

// A number for reading: `digits` significant digits.
std::string Short(double value, int digits) {
  char buffer[40];
  // Follows the %g rules: trailing zeros are dropped, large or tiny values get an exponent, and
  // NaN comes out as text.
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
  return buffer;
}

// Cells padded to their column's display width, two spaces apart; numbers
// to the right, texts to the left.
std::string Rows(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& right) {
  // `right` sets the number of columns, so no row may have more cells than it has entries.
  std::vector<std::size_t> widths(right.size(), 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string pad(widths[c] - DisplayWidth(row[c]), ' ');
      // Padding goes before a number and after a text. A text in the last column would leave
      // spaces at the line's end, which are stripped below.
      line += (c > 0 ? "  " : "") + (right[c] ? pad + row[c] : row[c] + pad);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}

}  // namespace

// Counts terminal columns, not bytes or characters, and expects valid UTF-8.
std::size_t DisplayWidth(const std::string& utf8) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the sequence length: below 0x80 one byte, below 0xE0 two, below 0xF0
    // three, otherwise four.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload bits: 0x0F for three bytes. For E3 81 82 this gives
    // 3, then 0xC1, then 0x3042, which lies in a wide range and takes two columns.
    char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    // The second condition keeps a sequence cut off at the end of the text from reading past it.
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    // Hangul, kana, kanji and full-width forms are wide. The range that stops at 0xFF60 leaves out
    // the half-width katakana after it, which take one column.
    const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                      (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                      (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                      (code >= 0xFFE0 && code <= 0xFFE6);
    width += wide ? 2 : 1;
    i += length;
  }
  return width;
}

std::string ComparisonsTable(const Statistics::AnalysisResult& result, const std::vector<std::string>& labels,
                             const std::vector<std::string>& letters) {
  const Statistics::GroupTable& groups = result.groups;
  const bool ownDf = !result.pooled;
  std::string text = Statistics::MethodName(result.method) + " comparisons at alpha = " +
                     Short(static_cast<double>(result.alpha), 6) + "\n";
  if (result.pooled) {
    text += "MSWG = " + Short(static_cast<double>(result.pooled->mswg), 6) + "   df = " +
            std::to_string(result.pooled->df) + "   q = " + Short(static_cast<double>(result.pooled->q), 6) + "\n\n";
  } else {
    text += "each pair with its own standard error and degrees of freedom\n\n";
  }
  std::vector<std::vector<std::string>> rows = {{"Group", "Mean", "n", "Letters"}};
  for (std::int32_t g = 1; g <= groups.Count(); ++g) {
    rows.push_back({labels[g - 1], Short(static_cast<double>(groups.Mean(g)), 6), std::to_string(groups.Size(g)),
                    letters[g - 1]});
  }
  text += Rows(rows, {false, true, true, false}) + "\n";
  rows = {{"Pair", "Difference", "Lower", "Upper", "p adj", "Decision"}};
  // Index 4 lies between "Upper" and "p adj". The heading, each row and the alignment flags must
  // all insert at this same place, or the cells shift against their headings.
  if (ownDf) rows[0].insert(rows[0].begin() + 4, "df");
  for (const Statistics::PairComparison& p : result.pairs) {
    // A pair without an adjusted p-value shows NaN here instead of failing.
    rows.push_back({labels[p.i - 1] + " - " + labels[p.j - 1], Short(static_cast<double>(p.difference), 6),
                    Short(static_cast<double>(p.lower), 6), Short(static_cast<double>(p.upper), 6),
                    Short(p.adjustedP.value_or(NAN), 4), p.significant ? "S" : "NS"});
    if (ownDf) rows.back().insert(rows.back().begin() + 4, Short(p.df.value_or(NAN), 4));
  }
  std::vector<bool> right = {false, true, true, true, true, false};
  if (ownDf) right.insert(right.begin() + 4, true);
  return text + Rows(rows, right);
}

// The first label that does not survive the conversion stops the whole call, so the result has one
// entry for each group, in group order.
std::vector<std::string> Utf8Labels(const Statistics::GroupTable& groups) {
  std::vector<std::string> labels;
  for (std::int32_t g = 1; g <= groups.Count(); ++g) {
    const std::string& label = groups.Label(g);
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

std::string ComparisonsCsv(const Statistics::AnalysisResult& result, const std::vector<std::string>& labels) {
  const Statistics::GroupTable& groups = result.groups;
  // Pairs with degrees of freedom of their own carry them in a last column.
  const bool ownDf = !result.pooled;
  // The column order here must match the order of the fields built in the loop; df comes last, so
  // the other columns keep their places with every method.
  std::string csv = "i,j,label_i,label_j,mean_i,mean_j,n_i,n_j,diff,lower,upper,statistic,p_adj,significant";
  csv += ownDf ? ",df\r\n" : "\r\n";
  for (const Statistics::PairComparison& p : result.pairs) {
    // Infinite or absent statistics are written as inf or nan here, where the JSON has null.
    csv += std::to_string(p.i) + "," + std::to_string(p.j) + "," + CsvField(labels[p.i - 1]) + "," +
           CsvField(labels[p.j - 1]) + "," + Number(groups.Mean(p.i)) + "," + Number(groups.Mean(p.j)) + "," +
           std::to_string(groups.Size(p.i)) + "," + std::to_string(groups.Size(p.j)) + "," +
           Number(p.difference) + "," + Number(p.lower) + "," + Number(p.upper) + "," +
           Number(p.statistic.value_or(NAN)) + "," + Number(p.adjustedP.value_or(NAN)) + "," +
           (p.significant ? "true" : "false") + (ownDf ? "," + Number(p.df.value_or(NAN)) : "") + "\r\n";
  }
  return csv;
}

std::string ComparisonsJson(const Statistics::AnalysisResult& result, const std::vector<std::string>& labels,
                            const std::vector<std::string>& letters) {
  const Statistics::GroupTable& groups = result.groups;
  const bool ownDf = !result.pooled;
  std::string json = "{\n  \"method\": " + JsonString(Statistics::MethodKey(result.method)) +
                     ",\n  \"alpha\": " + Number(result.alpha) + ",\n  \"groups\": [";
  for (std::int32_t g = 1; g <= groups.Count(); ++g) {
    // The comma goes before each element but the first, so none trails after the last, which JSON
    // forbids.
    json += std::string(g > 1 ? "," : "") + "\n    {\"label\": " + JsonString(labels[g - 1]) +
            ", \"mean\": " + Number(groups.Mean(g)) + ", \"n\": " + std::to_string(groups.Size(g)) +
            ", \"letters\": " + JsonString(letters[g - 1]) + "}";
  }
  // Without a pooled variance there is no common MSWG, df or q: each pair has its own df.
  if (result.pooled) {
    json += "\n  ],\n  \"mswg\": " + Number(result.pooled->mswg) + ",\n  \"df\": " +
            std::to_string(result.pooled->df) + ",\n  \"q\": " + Number(result.pooled->q) + ",\n  \"pairs\": [";
  } else {
    // The three keys stay, as null, so a reader finds the same top-level members for every method.
    json += "\n  ],\n  \"mswg\": null,\n  \"df\": null,\n  \"q\": null,\n  \"pairs\": [";
  }
  bool first = true;
  for (const Statistics::PairComparison& p : result.pairs) {
    // The df member is added to a pair only when there is no pooled one, like the last column of
    // the CSV.
    json += std::string(first ? "" : ",") + "\n    {\"i\": " + std::to_string(p.i) + ", \"j\": " +
            std::to_string(p.j) + ", \"label_i\": " + JsonString(labels[p.i - 1]) + ", \"label_j\": " +
            JsonString(labels[p.j - 1]) + ", \"mean_i\": " + Number(groups.Mean(p.i)) + ", \"mean_j\": " +
            Number(groups.Mean(p.j)) + ", \"n_i\": " + std::to_string(groups.Size(p.i)) + ", \"n_j\": " +
            std::to_string(groups.Size(p.j)) + ", \"diff\": " + Number(p.difference) + ", \"lower\": " +
            Number(p.lower) + ", \"upper\": " + Number(p.upper) + ", \"statistic\": " +
            JsonNumber(p.statistic.value_or(NAN)) + ", \"p_adj\": " + JsonNumber(p.adjustedP.value_or(NAN)) +
            ", \"significant\": " + (p.significant ? "true" : "false") +
            (ownDf ? ", \"df\": " + JsonNumber(p.df.value_or(NAN)) : "") + "}";
    first = false;
  }
  return json + "\n  ]\n}\n";
}

}  // namespace Tukey
