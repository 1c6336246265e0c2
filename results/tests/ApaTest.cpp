#include "Apa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Formats.h"
#include "Html.h"
#include "Methods.h"

namespace {

using Statistics::Method;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Tukey-Kramer's pairs of three groups as an analysis gives them, with the
// differences, intervals and p-values set by hand to the cases of rounding.
struct Case {
  double difference, lower, upper, p;
  const char* row;  // the row of the plain text, from its p column on
};

Statistics::Analysis HandMade(const std::vector<Case>& cases, const std::vector<std::string>& labels) {
  Statistics::Analysis analysis;
  analysis.labels = labels;
  analysis.method = &Statistics::EntryOf(Method::TukeyKramer);
  Statistics::AnalysisResult& result = analysis.comparisons;
  result.alpha = 0.05L;
  for (int g = 0; g < 4; ++g) result.groups.Add("g", 10, 5);
  result.pooled = Statistics::PooledVariance{2.5L, 36, 3.8L};
  for (std::size_t k = 0; k < cases.size(); ++k) {
    Statistics::PairComparison pair{};
    pair.i = 1;
    pair.j = static_cast<std::int32_t>(k) + 2;
    pair.difference = cases[k].difference;
    pair.lower = cases[k].lower;
    pair.upper = cases[k].upper;
    pair.statistic = 1.5;
    pair.adjustedP = cases[k].p;
    pair.effect = Statistics::Effect{-0.004, -1.25, 1.0};
    result.pairs.push_back(pair);
  }
  return analysis;
}

// p to three decimals without the leading zero, "< .001" below it and
// "> .999" where it rounds to 1; a negative value that rounds to zero has
// no minus; the difference's decimals follow its size.
TEST(ApaTable, RoundsAsTheJournalsDo) {
  const std::vector<Case> cases = {
      {12.5, 10.25, 14.75, 0.0004, "p < .001"}, {-3.456, -5.0, -1.9, 0.00104, "p = .001"},
      {0.004, -2.0, 2.0, 0.0031, "p = .003"},   {-0.004, -2.0, 2.0, 0.05, "p = .050"},
      {1.0, -1.0, 3.0, 0.99951, "p > .999"},
  };
  const std::vector<std::string> labels = {"A", "B", "C", "D", "E", "F"};
  const std::string text = Formats::ApaText(HandMade(cases, labels));
  EXPECT_TRUE(Has(text, "A - B        12.50  [10.25, 14.75]  1.50  36  p < .001  0.00  [-1.25, 1.00]")) << text;
  EXPECT_TRUE(Has(text, "A - C        -3.46  [-5.00, -1.90]  1.50  36  p = .001")) << text;
  EXPECT_TRUE(Has(text, "A - D         0.00   [-2.00, 2.00]  1.50  36  p = .003")) << text;
  EXPECT_TRUE(Has(text, "A - E         0.00   [-2.00, 2.00]  1.50  36  p = .050")) << text;
  EXPECT_TRUE(Has(text, "A - F         1.00   [-1.00, 3.00]  1.50  36  p > .999")) << text;
  // The exact values, which the rounding hides, are in the note.
  EXPECT_TRUE(Has(text, "Exact p values: A - B, 0.0004; A - C, 0.00104;")) << text;

  // Below 1 the differences keep two significant digits.
  const std::string small = Formats::ApaText(HandMade({{0.0123, 0.0101, 0.0145, 0.2, ""}}, labels));
  EXPECT_TRUE(Has(small, "A - B        0.012  [0.010, 0.015]")) << small;
}

// The HTML: a complete UTF-8 document, the labels escaped, symbols in
// italics, true minus signs, the header between two rules and a rule under
// the last row.
TEST(ApaTable, HtmlForAWordProcessor) {
  const std::vector<std::string> labels = {"<b>&", "B", "C", "D"};
  const std::string html =
      Formats::ApaHtml(HandMade({{-3.456, -5.0, -1.9, 0.0004, ""}, {1.0, -1.0, 3.0, 0.5, ""}}, labels));
  EXPECT_TRUE(Has(html, "<meta charset=\"utf-8\">"));
  EXPECT_TRUE(Has(html, "<p><b>Table 1</b></p>"));
  EXPECT_TRUE(Has(html, ">&lt;b&gt;&amp; \u2013 B</td>")) << html;
  EXPECT_FALSE(Has(html, "<b>&"));
  EXPECT_TRUE(Has(html, ">\u22123.46</td>")) << html;
  EXPECT_TRUE(Has(html, "<i>p</i> &lt; .001"));
  EXPECT_TRUE(Has(html, "<i>M</i><sub>diff</sub>"));
  const std::size_t header = html.find("<th");
  EXPECT_TRUE(Has(html.substr(header, html.find("</th>") - header), "border-top: 1px solid black; border-bottom"));
  const std::size_t last = html.rfind("<tr>");
  EXPECT_TRUE(Has(html.substr(last), "border-bottom: 1px solid black"));
  EXPECT_FALSE(Has(html.substr(html.find("</tr>") + 5, last - html.find("</tr>") - 5), "border"));
}

// The columns follow the method: Dunnett's C has no p-values and says how
// it decides; a rank method has no interval of the difference, its effect
// is r; Welch's df keep their decimals, Scheffe's F has two.
TEST(ApaTable, ColumnsFollowTheMethod) {
  const Statistics::Observations data{
      {"A", "B", "C"}, {{10.1L, 11.3L, 9.8L, 10.6L}, {12.0L, 13.4L, 12.9L}, {15.2L, 14.8L, 15.9L, 16.1L, 15.0L}}};

  const auto header = [&](Method method) {
    Statistics::AnalysisRequest request;
    request.method = method;
    const std::string text = Formats::ApaText(Statistics::Analyze(Statistics::DataSet(data), request));
    const std::size_t start = text.find("\nComparison") + 1;
    std::string words = text;  // the note without its line breaks
    std::replace(words.begin(), words.end(), '\n', ' ');
    return std::make_pair(text.substr(start, text.find('\n', start) - start), words);
  };
  struct Expected {
    Method method;
    std::vector<const char*> columns;
    const char* absent;
    const char* said;
  };
  const std::vector<Expected> expected = {
      {Method::DunnettC, {"M diff", "95% CI", "t", "g"}, " p ", "gives no p values"},
      {Method::SteelDwass, {"M diff", "q", "p", "r"}, "95% CI  q", "r = rank-biserial correlation"},
      {Method::GamesHowell, {"q", "df", "p", "g"}, nullptr, "average of the pair's two variances"},
      {Method::Scheffe, {"F", "df", "p", "g"}, nullptr, "pooled standard deviation"},
      {Method::PairwiseT, {"t", "df", "p"}, "95% CI  t", "adjusted for the 3 comparisons by Holm's method"},
  };
  for (const Expected& e : expected) {
    const auto [line, text] = header(e.method);
    SCOPED_TRACE(text);
    for (const char* column : e.columns) {
      EXPECT_TRUE(Has(line + " ", std::string(" ") + column + " ")) << column;
    }
    if (e.absent != nullptr) {
      EXPECT_FALSE(Has(line + " ", e.absent));
    }
    EXPECT_TRUE(Has(text, e.said));
  }
  EXPECT_TRUE(Has(header(Method::SteelDwass).second, "Pairwise Comparisons of the Groups' Ranks by Steel-Dwass"));
  EXPECT_TRUE(Has(header(Method::Scheffe).second, "  2, 9  "));
  // R's t.test(A, B) gives Welch's df 4.227.
  EXPECT_TRUE(Has(header(Method::GamesHowell).second, "  4.23  "));
}

// A table of cells as HTML: a header of <th>, the rest <td>, escaped.
TEST(HtmlTable, HeaderRowAndEscapedCells) {
  EXPECT_EQ(Formats::HtmlTable({{"label", "mean"}, {"a<b", "1.5"}, {"\"q\" & r", ""}}),
            "<table>\n<tr><th>label</th><th>mean</th></tr>\n<tr><td>a&lt;b</td><td>1.5</td></tr>\n"
            "<tr><td>&quot;q&quot; &amp; r</td><td></td></tr>\n</table>\n");
}

}  // namespace
