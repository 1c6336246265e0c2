/*
 * Sets an analysis of group comparisons as a manuscript table, in plain text or HTML. ApaText and
 * ApaHtml both have TableOf build the title, cells and note, and differ in the Setting they pass.
 * The Setting picks symbols, dashes and escaping while the strings are made, so what TableOf
 * returns is finished and must not be escaped again. ApaText then aligns the columns and wraps the
 * note, while ApaHtml puts the cells into a styled table.
 */
#include "Apa.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Formats.h"
#include "Html.h"

namespace Formats {
namespace {

// A space at which the plain text's note does not break its lines.
constexpr char kUnbroken = '\x1f';

// What plain text and HTML set differently: HTML italicizes the symbols,
// escapes the labels and has the true minus, dash and infinity.
struct Setting {
  bool html;
  std::string Italic(const std::string& symbol) const { return html ? "<i>" + symbol + "</i>" : symbol; }
  std::string Text(const std::string& text) const { return html ? HtmlEscaped(text) : text; }
  std::string Minus() const { return html ? "\u2212" : "-"; }
  std::string Absent() const { return html ? "\u2014" : "-"; }
  // Between the labels of a pair; in text its spaces are kUnbroken until
  // the note is wrapped, so that no line ends inside a pair.
  std::string Versus() const { return html ? " \u2013 " : std::string(1, kUnbroken) + "-" + kUnbroken; }
  std::string Infinity() const { return html ? "\u221e" : "Inf"; }
};

// The table before it is set: the header and the rows already in the
// setting's form, the columns that hold numbers centred.
struct ApaTable {
  std::string title;
  std::vector<std::string> header;
  // A row needs as many cells as the header has: ApaText sizes the column widths by the header.
  Cells rows;
  std::string note;
};

// A number as printf's %.*f or %.*g would print it in the C locale, whatever
// locale the program runs in: a manuscript's numbers have a decimal point.
std::string Printed(double value, std::chars_format format, int precision) {
  // The largest double has 309 digits before the point, so 400 characters hold it with the few
  // decimals used here.
  char buffer[400];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision).ptr;
  return std::string(buffer, end);
}

// Two decimals, as the journals round, unless the values are all below 1:
// then enough for two significant digits of the largest.
int DecimalsFor(double largest) {
  // Zero and NaN fail the first test and infinity the last, so log10 gets a positive finite number
  // below 1.
  if (!(largest > 0) || largest >= 1 || !std::isfinite(largest)) return 2;
  // For 0.034, log10 is about -1.47 and its floor -2, which gives 3 decimals; 0.5 gives 2. Below
  // 0.00001 the limit of 6 takes over.
  return std::min(6, 1 - static_cast<int>(std::floor(std::log10(largest))));
}

// A value to a fixed number of decimals with the setting's minus; a
// negative value that rounds to zero has none.
std::string Fixed(double value, int decimals, const Setting& setting) {
  if (std::isnan(value)) return setting.Absent();
  if (std::isinf(value)) return (value < 0 ? setting.Minus() : "") + setting.Infinity();
  // The sign is put back once the digits are known: -0.004 to two decimals gives 0.00, nothing but
  // zeros, and so no minus.
  const std::string digits = Printed(std::fabs(value), std::chars_format::fixed, decimals);
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  return (value < 0 && !zero ? setting.Minus() : "") + digits;
}

// One undefined end makes the whole cell the absent mark; an infinite end is still printed, as in
// [0.52, Inf].
std::string Interval(double lower, double upper, int decimals, const Setting& setting) {
  if (std::isnan(lower) || std::isnan(upper)) return setting.Absent();
  return "[" + Fixed(lower, decimals, setting) + ", " + Fixed(upper, decimals, setting) + "]";
}

// p without its leading zero, to three decimals, or "< .001".
std::string ApaP(double p, const Setting& setting) {
  const std::string symbol = setting.Italic("p");
  // Tested before rounding, so 0.0009996 is shown as below .001 though it rounds to it. The sign
  // goes through Text because HTML needs it escaped. NaN would pass both tests, so the caller
  // rules it out first.
  if (p < 0.001) return symbol + setting.Text(" < .001");
  const std::string rounded = Printed(p, std::chars_format::fixed, 3);
  // 0.9996 rounds to 1.000, which cannot drop its first digit; 0.0312 gives 0.031 and prints as
  // .031.
  if (rounded == "1.000") return symbol + setting.Text(" > .999");
  return symbol + " = " + rounded.substr(1);
}

// A degrees of freedom: whole, or to two decimals (Welch's).
std::string Df(double df, const Setting& setting) {
  if (std::isnan(df)) return setting.Absent();
  return df == std::floor(df) ? std::to_string(static_cast<long long>(df)) : Fixed(df, 2, setting);
}

const char* AdjustmentName(Statistics::Adjustment adjustment) {
  switch (adjustment) {
    case Statistics::Adjustment::Holm: return "Holm's method";
    case Statistics::Adjustment::Bonferroni: return "Bonferroni's method";
    case Statistics::Adjustment::Sidak: return "Sidak's method";
    case Statistics::Adjustment::Hochberg: return "Hochberg's method";
  }
  return "";
}

// Makes the headings, then a row for each pair, collecting the exact p values on the way for the
// end of the note. A method that compares against a control needs result.control set; its group
// number counts from 1.
ApaTable TableOf(const Statistics::Analysis& analysis, const Setting& setting) {
  const std::vector<std::string>& labels = analysis.labels;
  const Statistics::AnalysisResult& result = analysis.comparisons;
  const Statistics::MethodEntry& method = *analysis.method;
  const Statistics::PairColumns& columns = method.columns;
  const bool control = method.compares == Statistics::Compares::AgainstControl;
  // HTML sets the dash of a name of two people as a typographer does.
  std::string name = Statistics::MethodName(result.method);
  if (setting.html) {
    // The search resumes at the replaced dash, whose UTF-8 bytes hold no '-', so the loop moves on
    // and ends.
    for (std::size_t at = name.find('-'); at != std::string::npos; at = name.find('-', at))
      name.replace(at, 1, "\u2013");
  }
  const std::string level = Fixed(100 * (1 - static_cast<double>(result.alpha)), 0, setting);
  const std::size_t m = result.pairs.size();

  const bool ranks = columns.effect == Statistics::Effects::RankBiserial;
  ApaTable table;
  table.title = control ? "Comparisons of Each Group With " + setting.Text(labels[result.control->group - 1]) + " by " +
                              setting.Text(name)
                        : std::string("Pairwise Comparisons of the ") + (ranks ? "Groups' Ranks" : "Group Means") +
                              " by " + setting.Text(name);

  const bool effects = std::any_of(result.pairs.begin(), result.pairs.end(),
                                   [](const Statistics::PairComparison& p) { return p.effect.has_value(); });
  const std::vector<const Schema::Column*> shown = Schema::PairColumnsOf(analysis, Schema::Output::Manuscript);
  for (std::size_t c = 0; c < shown.size(); ++c) {
    table.header.push_back(
        Schema::Heading(setting.html ? shown[c]->manuscriptHtml : shown[c]->manuscript, analysis, level));
    // A bracketed column is an interval's lower end; the upper end after it shares its heading and
    // is skipped, as in the rows below.
    if (shown[c]->bracketedIn & Schema::In(Schema::Output::Manuscript)) ++c;
  }

  double largest = 0;
  for (const Statistics::PairComparison& p : result.pairs) {
    // fmax keeps the number when the other operand is NaN, so an undefined difference does not
    // affect the decimals.
    largest = std::fmax(largest, std::fabs(static_cast<double>(p.difference)));
  }
  // One count serves the whole column: with 0.034 the largest, 0.0021 also gets three decimals and
  // prints as 0.002.
  const int differences = DecimalsFor(largest);
  const auto decimals = [&](const Schema::Column& column) {
    return column.rounding == Schema::Rounding::AsDifferences ? differences : 2;
  };
  std::string exact;
  for (std::size_t k = 0; k < result.pairs.size(); ++k) {
    std::vector<std::string> row;
    std::string pair;
    for (std::size_t c = 0; c < shown.size(); ++c) {
      const Schema::Column& column = *shown[c];
      const Schema::Value value = column.value(analysis, k);
      const double number = value.number.value_or(NAN);
      if (column.bracketedIn & Schema::In(Schema::Output::Manuscript)) {
        // Takes the upper end along with the lower, so the loop does not visit it again; the
        // schema has to list it directly after.
        const double upper = shown[++c]->value(analysis, k).number.value_or(NAN);
        row.push_back(Interval(number, upper, decimals(column), setting));
      } else if (column.kind == Schema::Kind::Pair) {
        // Kept for the list of exact p values, so the pair's column has to come before the p
        // column.
        pair = setting.Text(value.text) + setting.Versus() + setting.Text(value.second);
        row.push_back(pair);
      } else if (column.kind == Schema::Kind::PValue) {
        row.push_back(std::isnan(number) ? setting.Absent() : ApaP(number, setting));
        if (!std::isnan(number)) {
          // At four significant digits, 0.0123456 is listed as 0.01235 where the table shows .012.
          exact += (exact.empty() ? "" : "; ") + pair + ", " + Printed(number, std::chars_format::general, 4);
        }
      } else if (!value.shared.empty()) {
        row.push_back(value.shared);
      } else if (column.rounding == Schema::Rounding::WholeOrTwo) {
        row.push_back(Df(number, setting));
      } else {
        row.push_back(Fixed(number, decimals(column), setting));
      }
    }
    table.rows.push_back(std::move(row));
  }

  std::string note = setting.Italic("Note.") + " ";
  note += control ? "Differences are each group's mean minus the control's. "
                  : "Differences are the first group's mean minus the second's. ";
  if (columns.intervals) {
    note += "CI = confidence interval; the intervals of the differences are simultaneous " + level +
            "% intervals for the " + std::to_string(m) + " comparisons";
    note += control && result.control->alternative != Statistics::Alternative::TwoSided ? ", open at one end. " : ". ";
  }
  // Three cases: the method has no p values, a separate adjustment was applied, or the method
  // adjusts by itself. The last names the alternative when there is a control.
  if (!columns.pValues) {
    note += setting.Text(name) + " gives no " + setting.Italic("p") +
            " values: a pair differs where its interval excludes 0. ";
  } else if (result.adjustment) {
    note += setting.Italic("p") + " values are two-sided, adjusted for the " + std::to_string(m) + " comparisons by " +
            AdjustmentName(*result.adjustment) + ". ";
  } else {
    const std::string sided =
        !control ? ""
        : result.control->alternative == Statistics::Alternative::TwoSided
            ? "two-sided and "
            : std::string("one-sided (") + Statistics::AlternativeKey(result.control->alternative) + ") and ";
    note += setting.Italic("p") + " values are " + sided + "adjusted for the " + std::to_string(m) +
            " comparisons by the " + setting.Text(name) + " method. ";
  }
  if (effects) {
    note +=
        ranks ? setting.Italic("r") + " = rank-biserial correlation"
        : columns.effect == Statistics::Effects::PooledHedgesG
            ? setting.Italic("g") + " = Hedges' " + setting.Italic("g") + " with the pair's pooled standard deviation"
            : setting.Italic("g") + " = Hedges' " + setting.Italic("g") +
                  " with the average of the pair's two variances";
    note += "; its 95% interval is the pair's own, not adjusted for the comparisons. ";
  }
  // Without p values the list is empty and this sentence is left out; the space that ended the one
  // before is then trimmed.
  if (!exact.empty()) note += "Exact " + setting.Italic("p") + " values: " + exact + ".";
  while (!note.empty() && note.back() == ' ') note.pop_back();
  table.note = note;
  return table;
}

// Words wrapped to lines of at most `width` display columns.
std::string Wrapped(const std::string& text, std::size_t width) {
  std::string wrapped, line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // The 1 is the space before the word. An empty line takes a word of any width, so an overlong
    // one is not split.
    if (!line.empty() && DisplayWidth(line) + 1 + DisplayWidth(word) > width) {
      wrapped += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  return wrapped + line + "\n";
}

}  // namespace

std::string ApaText(const Statistics::Analysis& analysis) {
  const ApaTable table = TableOf(analysis, Setting{false});
  Cells cells = {table.header};
  cells.insert(cells.end(), table.rows.begin(), table.rows.end());
  std::vector<bool> right(table.header.size(), true);
  right[0] = false;
  const std::string aligned = Aligned(cells, right);
  std::size_t width = 0;
  // Aligned ends every line with a line break, so find succeeds each time. The widest line, in
  // display columns, sets the length of the rules.
  for (std::size_t start = 0; start < aligned.size();) {
    const std::size_t end = aligned.find('\n', start);
    width = std::max(width, DisplayWidth(aligned.substr(start, end - start)));
    start = end + 1;
  }
  const std::string rule = std::string(width, '-') + "\n";
  const std::size_t headerEnd = aligned.find('\n') + 1;
  // The header is the first aligned line, cut off so that a rule fits below it. The note gets at
  // least 72 columns, however narrow the table.
  std::string text = "Table 1\n" + table.title + "\n" + rule + aligned.substr(0, headerEnd) + rule +
                     aligned.substr(headerEnd) + rule + Wrapped(table.note, std::max<std::size_t>(width, 72));
  // Has to follow the wrapping, since Wrapped breaks at real spaces. Both characters count as one
  // column, so the alignment holds.
  std::replace(text.begin(), text.end(), kUnbroken, ' ');
  return text;
}

std::string ApaHtml(const Statistics::Analysis& analysis) {
  const ApaTable table = TableOf(analysis, Setting{true});
  const std::string rule = "1px solid black";
  // Inserts the text as it is: TableOf has already escaped the labels and added the italics, and
  // escaping here would show the tags.
  const auto cell = [&](const char* tag, const std::string& text, std::size_t column, bool above, bool below) {
    std::string style = "padding: 2px 8px; text-align: " + std::string(column == 0 ? "left" : "center") + ";";
    if (above) style += " border-top: " + rule + ";";
    if (below) style += " border-bottom: " + rule + ";";
    return std::string("<") + tag + " style=\"" + style + "\">" + text + "</" + tag + ">";
  };
  std::string html = "<p><b>Table 1</b></p>\n<p><i>" + table.title + "</i></p>\n" +
                     "<table style=\"border-collapse: collapse;\">\n<tr>";
  for (std::size_t c = 0; c < table.header.size(); ++c) html += cell("th", table.header[c], c, true, true);
  html += "</tr>\n";
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    html += "<tr>";
    for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
      html += cell("td", table.rows[r][c], c, false, r + 1 == table.rows.size());
    }
    html += "</tr>\n";
  }
  html += "</table>\n<p>" + table.note + "</p>\n";
  return HtmlDocument(html);
}

}  // namespace Formats
