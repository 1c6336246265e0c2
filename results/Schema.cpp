/*
 * Declares as data the columns of the group, pair and one-way tables, and selects and orders those
 * that a given output shows for a given analysis. Each table is a vector built once, on first use,
 * from chained `Declare` calls, and the column lists handed out are pointers into these vectors,
 * so they stay valid after the call. A caller first asks for the columns, then calls each column's
 * `value` with a row number to get an unformatted `Value`; digits, rounding and layout are left to
 * the caller. The one-way table works in two steps: its rows are the entries of `OneWayTerms`,
 * each of which computes a `TermValues`, and its columns pick one field of that. Placeholders in
 * keys and headings are filled separately, by `KeyOf` and `Heading`.
 */
#include "Schema.h"

#include <algorithm>
#include <charconv>

// The titles are marked for Qt's translation tools, which read them from
// this file; the core itself links no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace Schema {

using namespace Statistics;
namespace {

constexpr unsigned kReading = In(Output::Reading);
constexpr unsigned kWindow = In(Output::Window);
constexpr unsigned kManuscript = In(Output::Manuscript);
// The bits add up to 28 (4 + 8 + 16), which leaves out exactly the two file outputs of `kFiles` (1
// + 2). The two sets can thus be combined without overlap, and together they make `kEveryOutput`,
// 31.
constexpr unsigned kShown = kReading | kWindow | kManuscript;

// A column as the lists below declare it: its key and kind, then what
// differs from a column shown nowhere, each by its name.
class Declare {
 public:
  // Key and kind have no default that would make sense, so they are the only required arguments. A
  // column left without `ShownIn` keeps an empty set and appears nowhere; one left without
  // `Holding` has a null `value`, which must not be called.
  Declare(const char* key, Kind kind) {
    column_.key = key;
    column_.kind = kind;
  }
  // Leaving `rankTitle` null means the ordinary title also serves the rank methods. Titles passed
  // through QT_TRANSLATE_NOOP stay untranslated here; the lookup happens where they are displayed.
  Declare& Title(const char* title, const char* rankTitle = nullptr) {
    column_.title = title;
    column_.rankTitle = rankTitle;
    return *this;
  }
  Declare& Heading(const char* heading) { return Set(column_.heading, heading); }
  Declare& Manuscript(const char* text, const char* html) {
    column_.manuscript = text;
    column_.manuscriptHtml = html;
    return *this;
  }
  // Columns that don't call this keep 6 significant digits in both places. The two numbers may
  // differ: the effect size has 3 for reading and 4 on screen.
  Declare& Digits(int reading, int screen) {
    column_.digits = reading;
    column_.screenDigits = screen;
    return *this;
  }
  Declare& Rounded(Rounding rounding) { return Set(column_.rounding, rounding); }
  // `present` narrows the set and can't widen it: `ColumnsFor` asks it only about outputs whose
  // bit is already in `outputs`. Without it the column is shown in those outputs for every
  // analysis.
  Declare& ShownIn(unsigned outputs, bool (*present)(const Analysis&, Output) = nullptr) {
    column_.shownIn = outputs;
    column_.present = present;
    return *this;
  }
  // The lambdas given here must capture nothing, since they are stored as plain function pointers.
  // What they need has to come from the analysis and the row.
  Declare& Holding(Value (*value)(const Analysis&, std::size_t)) { return Set(column_.value, value); }
  // The upper end has to be the next column shown, so both ends are declared one after the other
  // with the same outputs and condition. The effect size's interval passes `kShown` and
  // `kReading`: one bracketed cell in all three of those outputs, but only the table for reading
  // joins it to the effect size's own cell.
  Declare& Bracketed(unsigned outputs, unsigned appended = 0) {
    column_.bracketedIn = outputs;
    column_.appendedIn = appended;
    return *this;
  }
  // `key` is compared with the declared keys, before `KeyOf` fills them in, so a column such as
  // the effect size would have to be named by its placeholder form.
  Declare& Before(const char* key, unsigned outputs) {
    column_.before = key;
    column_.beforeIn = outputs;
    return *this;
  }
  // Lets a whole chain stand as an element of a `std::vector<Column>` list. It returns a copy, so
  // nothing refers to the temporary `Declare` once the list is built.
  operator Column() const { return column_; }

 private:
  template <class Field, class Given>
  Declare& Set(Field& field, Given given) {
    field = given;
    return *this;
  }
  // The values are matched to the members of `Column` by position, down to `value`; the bracketing
  // and moving members after it take their own defaults. A member inserted in `Column` before
  // those needs its value inserted here at the same place.
  Column column_{nullptr, Kind::Number,          nullptr, nullptr, nullptr, nullptr, nullptr, 6,
                 6,       Rounding::TwoDecimals, 0,       nullptr, nullptr};
};

Value Number(double number) {
  Value value;
  value.number = number;
  return value;
}
Value Number(Extended number) { return Number(static_cast<double>(number)); }
// A value the method or the data leave undefined: NaN.
Value Number(const std::optional<double>& number) { return Number(number.value_or(NAN)); }
Value Text(const std::string& text) {
  Value value;
  value.text = text;
  return value;
}

// `row` counts from 0 and isn't checked; it must be below `PairRows`. The group numbers `i` and
// `j` inside a pair count from 1 instead, which is why label lookups subtract one.
const PairComparison& PairAt(const Analysis& analysis, std::size_t row) { return analysis.comparisons.pairs[row]; }
const Descriptive& GroupAt(const Analysis& analysis, std::size_t row) { return analysis.oneWay.groups[row]; }

// An effect size's value or an end of its interval; absent where the data
// give none.
template <double Effect::*field>
Value EffectPart(const Analysis& analysis, std::size_t row) {
  const std::optional<Effect>& effect = PairAt(analysis, row).effect;
  // Returns a `Value` without a number rather than NaN, because the two are shown differently: a
  // missing effect size is left blank in the window, an undefined one is dashed.
  if (!effect) return Value{};
  return Number((*effect).*field);
}

// Summaries without SDs give no effect sizes: the table for reading and
// the manuscript leave their columns out.
bool EffectsShown(const Analysis& analysis, Output output) {
  const auto& pairs = analysis.comparisons.pairs;
  // One pair with an effect size is enough to keep the columns for all pairs; the others then have
  // blank cells. The CSV, the JSON and the window pass the first test and keep the columns even
  // when no pair has one.
  return (output != Output::Reading && output != Output::Manuscript) ||
         std::any_of(pairs.begin(), pairs.end(), [](const PairComparison& p) { return p.effect.has_value(); });
}

// The spread of each group needs its observations, or summaries with SDs;
// the table for reading leaves it out for summaries alone.
bool SpreadShown(const Analysis& analysis, Output output) {
  return output != Output::Reading || analysis.oneWay.descriptivesMissing != Missing::NeedsObservations;
}

template <std::optional<double> Descriptive::*field>
Value Spread(const Analysis& analysis, std::size_t g) {
  // Goes through the `std::optional` overload of `Number`, so a missing spread becomes NaN, unlike
  // a missing effect size in `EffectPart`, which stays absent.
  return Number(GroupAt(analysis, g).*field);
}

// The rank methods have no interval of the difference in means; the files
// and the table for reading keep the columns, empty.
bool IntervalsShown(const Analysis& analysis, Output output) {
  return analysis.method->columns.intervals || (output != Output::Window && output != Output::Manuscript);
}

// The degrees of freedom the pairs of a pooled-variance method share, as a
// manuscript writes them: an F on a - 1 and N - a.
std::string SharedDf(const Analysis& analysis) {
  const AnalysisResult& result = analysis.comparisons;
  // An empty string tells the caller that the pairs share no degrees of freedom, and that each
  // pair's own number is the one to use.
  if (!result.pooled) return "";
  const std::string within = std::to_string(result.pooled->df);
  if (analysis.method->columns.statistic != Statistic::F) return within;
  // With 3 groups and 27 degrees of freedom within, an F method gives "2, 27", while the other
  // pooled methods have already returned "27".
  return std::to_string(result.groups.Count() - 1) + ", " + within;
}

const std::vector<Column>& GroupsDeclared() {
  static const std::vector<Column> columns = {
      Declare("label", Kind::Text)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "群"))
          .Heading("Group")
          .ShownIn(kFiles | kReading | kWindow)
          .Holding([](const Analysis& a, std::size_t g) { return Text(a.labels[g]); }),
      Declare("n", Kind::Count)
          .Title("n")
          .Heading("n")
          .ShownIn(kFiles | kReading | kWindow)
          .Holding([](const Analysis& a, std::size_t g) { return Number(static_cast<double>(GroupAt(a, g).n)); }),
      // JSON and the table for reading put the mean before the size.
      Declare("mean", Kind::Number)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "平均"))
          .Heading("Mean")
          .ShownIn(kFiles | kReading | kWindow)
          .Holding([](const Analysis& a, std::size_t g) {
            // `GroupTable` numbers its groups from 1 while rows count from 0, so row 0 asks for
            // the mean of group 1.
            return Number(a.comparisons.groups.Mean(static_cast<std::int32_t>(g + 1)));
          })
          .Before("n", In(Output::Json) | kReading),
      // Only data read from a researcher's file count their missing values.
      Declare("missing", Kind::Count)
          .ShownIn(In(Output::Json), [](const Analysis& a, Output) { return !a.missing.empty(); })
          .Holding([](const Analysis& a, std::size_t g) { return Number(static_cast<double>(a.missing[g])); }),
      Declare("sd", Kind::Number)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "標準偏差"))
          .Heading("SD")
          .ShownIn(kFiles | kReading | kWindow, SpreadShown)
          .Holding(Spread<&Descriptive::sd>),
      Declare("se", Kind::Number)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "標準誤差"))
          .Heading("SE")
          .ShownIn(kFiles | kReading | kWindow, SpreadShown)
          .Holding(Spread<&Descriptive::se>),
      Declare("ci_lower", Kind::Number)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "平均の%1 % 区間 下限"))
          .Heading("%1 % CI lower")
          .ShownIn(kFiles | kReading | kWindow, SpreadShown)
          .Holding(Spread<&Descriptive::ciLower>),
      Declare("ci_upper", Kind::Number)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "上限"))
          .Heading("upper")
          .ShownIn(kFiles | kReading | kWindow, SpreadShown)
          .Holding(Spread<&Descriptive::ciUpper>),
      // Letters tell which of all pairs differ, where the method decides
      // them all; the CSV keeps the column, empty, for the others.
      Declare("letters", Kind::Letters)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "文字"))
          .Heading("Letters")
          .ShownIn(
              kFiles | kReading | kWindow,
              [](const Analysis& a, Output o) { return o == Output::Csv || o == Output::Json || a.method->letters; })
          .Holding([](const Analysis& a, std::size_t g) {
            // The letters are read before the method is asked whether it has any, since the CSV
            // and JSON show this column for every method. `letters` therefore needs an entry for
            // each group, even where the method decides none.
            Value value = Text(a.letters[g]);
            value.absent = !a.method->letters;
            return value;
          }),
  };
  return columns;
}

const std::vector<Column>& PairsDeclared() {
  static const std::vector<Column> columns = {
      Declare("comparison", Kind::Pair)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "比較"))
          .Heading("Pair")
          .Manuscript("Comparison", "Comparison")
          .ShownIn(kShown)
          .Holding([](const Analysis& a, std::size_t k) {
            const PairComparison& p = PairAt(a, k);
            // A pair with `i` = 1 and `j` = 3 takes `labels[0]` and `labels[2]`. The labels are
            // kept apart, in `text` and `second`, so that each output can join them its own way.
            Value value = Text(a.labels[p.i - 1]);
            value.second = a.labels[p.j - 1];
            return value;
          }),
      Declare("i", Kind::Count).ShownIn(kFiles).Holding([](const Analysis& a, std::size_t k) {
        // Written as stored, counting from 1, so the first group is 1 in the files.
        return Number(static_cast<double>(PairAt(a, k).i));
      }),
      Declare("j", Kind::Count).ShownIn(kFiles).Holding([](const Analysis& a, std::size_t k) {
        return Number(static_cast<double>(PairAt(a, k).j));
      }),
      Declare("label_i", Kind::Text).ShownIn(kFiles).Holding([](const Analysis& a, std::size_t k) {
        return Text(a.labels[PairAt(a, k).i - 1]);
      }),
      Declare("label_j", Kind::Text).ShownIn(kFiles).Holding([](const Analysis& a, std::size_t k) {
        return Text(a.labels[PairAt(a, k).j - 1]);
      }),
      Declare("mean_i", Kind::Number).ShownIn(kFiles).Holding([](const Analysis& a, std::size_t k) {
        // `Mean` takes the group number counted from 1, so the subtraction used for the labels
        // must not be made here.
        return Number(a.comparisons.groups.Mean(PairAt(a, k).i));
      }),
      Declare("mean_j", Kind::Number).ShownIn(kFiles).Holding([](const Analysis& a, std::size_t k) {
        return Number(a.comparisons.groups.Mean(PairAt(a, k).j));
      }),
      Declare("n_i", Kind::Count).ShownIn(kFiles).Holding([](const Analysis& a, std::size_t k) {
        return Number(static_cast<double>(a.comparisons.groups.Size(PairAt(a, k).i)));
      }),
      Declare("n_j", Kind::Count).ShownIn(kFiles).Holding([](const Analysis& a, std::size_t k) {
        return Number(static_cast<double>(a.comparisons.groups.Size(PairAt(a, k).j)));
      }),
      Declare("diff", Kind::Number)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "差"))
          .Heading("Difference")
          .Manuscript("M diff", "<i>M</i><sub>diff</sub>")
          .Rounded(Rounding::AsDifferences)
          .ShownIn(kEveryOutput)
          .Holding([](const Analysis& a, std::size_t k) { return Number(PairAt(a, k).difference); }),
      Declare("lower", Kind::IntervalEnd)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "下限"))
          .Heading("Lower")
          .Manuscript("%1% CI", "%1% CI")
          .Rounded(Rounding::AsDifferences)
          .ShownIn(kEveryOutput, IntervalsShown)
          .Holding([](const Analysis& a, std::size_t k) { return Number(PairAt(a, k).lower); })
          .Bracketed(kManuscript),
      Declare("upper", Kind::IntervalEnd)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "上限"))
          .Heading("Upper")
          .ShownIn(kEveryOutput, IntervalsShown)
          .Holding([](const Analysis& a, std::size_t k) { return Number(PairAt(a, k).upper); }),
      // The table for reading shows a signed statistic, for the direction,
      // and leaves the others out.
      Declare("statistic", Kind::Number)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "統計量"))
          .Heading("{statistic}")
          .Manuscript("{statistic}", "<i>{statistic}</i>")
          .ShownIn(kEveryOutput,
                   [](const Analysis& a, Output o) { return o != Output::Reading || a.method->columns.statisticShown; })
          .Holding([](const Analysis& a, std::size_t k) { return Number(PairAt(a, k).statistic); }),
      Declare("p_adj", Kind::PValue)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "調整済み p 値"))
          .Heading("p adj")
          .Manuscript("p", "<i>p</i>")
          .Digits(4, 4)
          .ShownIn(kEveryOutput,
                   [](const Analysis& a, Output o) {
                     // A method without p-values loses the column in the window and the
                     // manuscript; the files and the table for reading keep it. Where it is gone,
                     // `df` has no mark to move before and stays in its declared place.
                     return a.method->columns.pValues || (o != Output::Window && o != Output::Manuscript);
                   })
          .Holding([](const Analysis& a, std::size_t k) { return Number(PairAt(a, k).adjustedP); }),
      Declare("significant", Kind::Decision)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "判定"))
          .Heading("Decision")
          .ShownIn(kFiles | kReading | kWindow)
          .Holding([](const Analysis& a, std::size_t k) {
            // Only the flag is set, so `Blank` is true for every decision. A writer has to look at
            // the column's kind before it tests for a blank number.
            Value value;
            value.flag = PairAt(a, k).significant;
            return value;
          }),
      // Each pair's own degrees of freedom, where the method gives them; a
      // manuscript also states those that the pairs share.
      Declare("df", Kind::Number)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "自由度"))
          .Heading("df")
          .Manuscript("df", "<i>df</i>")
          .Digits(4, 4)
          .Rounded(Rounding::WholeOrTwo)
          .ShownIn(kEveryOutput,
                   [](const Analysis& a, Output o) {
                     // For a pooled method without degrees of freedom per pair, this shows the
                     // column in the manuscript alone, where the shared text is what fills it.
                     return a.method->columns.df || (o == Output::Manuscript && a.comparisons.pooled);
                   })
          .Holding([](const Analysis& a, std::size_t k) {
            // Both forms travel in one `Value`: the pair's own number, and the text that is the
            // same on every row and empty when nothing is pooled. The choice between them is left
            // to the output.
            Value value = Number(PairAt(a, k).df);
            value.shared = SharedDf(a);
            return value;
          })
          .Before("p_adj", kShown),
      Declare("{effect}", Kind::Number)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "Hedges の g"),
                 QT_TRANSLATE_NOOP("Statistics::Columns", "順位双列相関 r"))
          .Heading("{effect} [95 % CI, per pair]")
          .Manuscript("{effect}", "<i>{effect}</i>")
          .Digits(3, 4)
          .ShownIn(kEveryOutput, EffectsShown)
          .Holding(EffectPart<&Effect::value>),
      // The effect size's interval is the pair's own, not adjusted for the
      // number of pairs as the decision is.
      Declare("{effect}_lower", Kind::IntervalEnd)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "95 % 区間（組ごと）"))
          .Manuscript("95% CI", "95% CI")
          .Digits(3, 4)
          .ShownIn(kEveryOutput, EffectsShown)
          .Holding(EffectPart<&Effect::lower>)
          .Bracketed(kShown, kReading),
      Declare("{effect}_upper", Kind::IntervalEnd)
          .Digits(3, 4)
          .ShownIn(kEveryOutput, EffectsShown)
          .Holding(EffectPart<&Effect::upper>),
  };
  return columns;
}

// `ms` is optional so that a line can leave the cell absent, as the total does, or pass NaN for a
// mean square that can't be computed. The statistic and p stay absent unless the caller adds them,
// as the between line does.
TermValues Source(std::int32_t df, double ss, std::optional<double> ms) {
  TermValues values;
  values.df = df;
  values.ss = ss;
  values.ms = ms;
  return values;
}

// Effect sizes and the ends of their intervals have no field of their own; they travel in
// `statistic` and so appear in the same column as F and H.
TermValues StatisticValue(const std::optional<double>& value) {
  TermValues values;
  values.statistic = value.value_or(NAN);
  return values;
}

// The member pointer picks the end, so one function serves lower and upper. A missing interval
// passes `nullopt` on and comes out as NaN, not as an absent cell.
TermValues End(const std::optional<Bounds>& bounds, double Bounds::*end) {
  return StatisticValue(bounds ? std::optional<double>((*bounds).*end) : std::nullopt);
}

TermValues FTestValues(const Maybe<FTest>& test) {
  TermValues values;
  if (!test.value) {
    // The numbers stay absent and only the reason is filled in; it reaches the CSV through the
    // `note` column.
    values.missing = test.missing;
    return values;
  }
  values.df = test.value->df1;
  values.df2 = test.value->df2;
  values.statistic = test.value->f;
  values.p = test.value->p;
  return values;
}

TermValues KruskalWallisValues(const OneWayAnalysis& oneWay) {
  const Maybe<KruskalWallis>& kw = oneWay.kruskalWallis;
  TermValues values;
  // Copied whether or not there is a value. `df2` is left absent because the H statistic has a
  // single number of degrees of freedom.
  values.missing = kw.missing;
  if (kw.value) {
    values.df = kw.value->df;
    values.statistic = kw.value->h;
    values.p = kw.value->p;
  }
  return values;
}

// The row number of a one-way column is an index into `OneWayTerms`, so reordering the terms
// reorders the rows. Nothing is cached: each cell computes its whole line again, which costs
// little since the terms only copy finished results.
TermValues ValuesOf(const OneWayAnalysis& oneWay, std::size_t term) { return OneWayTerms()[term].values(oneWay); }

template <std::optional<double> TermValues::*field>
Value TermField(const Analysis& analysis, std::size_t term) {
  Value value;
  // Assigned directly instead of through `Number`, which would turn an absent field into NaN and
  // lose the difference between a column that doesn't apply to the line and a value the data don't
  // give.
  value.number = ValuesOf(analysis.oneWay, term).*field;
  return value;
}

const std::vector<Column>& OneWayDeclared() {
  static const std::vector<Column> columns = {
      Declare("term", Kind::Text).ShownIn(In(Output::Csv)).Holding([](const Analysis&, std::size_t term) {
        return Text(OneWayTerms()[term].key);
      }),
      Declare("df", Kind::Count)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "自由度"))
          .Heading("Df")
          .ShownIn(kEveryOutput)
          .Holding(TermField<&TermValues::df>),
      Declare("df2", Kind::Count).ShownIn(In(Output::Csv)).Holding(TermField<&TermValues::df2>),
      // JSON gives a source's sum of squares before its degrees of freedom.
      Declare("ss", Kind::Number)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "平方和"))
          .Heading("Sum Sq")
          .ShownIn(kEveryOutput)
          .Holding(TermField<&TermValues::ss>)
          .Before("df", In(Output::Json)),
      Declare("ms", Kind::Number)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "平均平方"))
          .Heading("Mean Sq")
          .ShownIn(kEveryOutput)
          .Holding(TermField<&TermValues::ms>),
      Declare("statistic", Kind::Number)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "F 値"))
          .Heading("F value")
          .Digits(5, 5)
          .ShownIn(In(Output::Csv) | kReading | kWindow)
          .Holding(TermField<&TermValues::statistic>),
      Declare("p", Kind::PValue)
          .Title(QT_TRANSLATE_NOOP("Statistics::Columns", "p 値"))
          .Heading("Pr(>F)")
          .Digits(4, 4)
          .ShownIn(In(Output::Csv) | kReading | kWindow)
          .Holding(TermField<&TermValues::p>),
      Declare("note", Kind::Reason).ShownIn(In(Output::Csv)).Holding([](const Analysis& a, std::size_t term) {
        Value value;
        // The column carries the reason itself, not a text or a number, so its wording is up to
        // the output that writes it.
        value.missing = ValuesOf(a.oneWay, term).missing;
        return value;
      }),
  };
  return columns;
}

// The columns of `table` that `output` shows for this analysis, in the
// declared order with those that the output moves put before their mark.
std::vector<const Column*> ColumnsFor(const std::vector<Column>& table, const Analysis& analysis, Output output) {
  std::vector<const Column*> shown;
  for (const Column& column : table) {
    // The bit test comes first, so `present` runs only for outputs the column was declared for; a
    // null `present` counts as yes.
    if ((column.shownIn & In(output)) && (!column.present || column.present(analysis, output))) {
      shown.push_back(&column);
    }
  }
  // Moving is a second pass because a column's mark may be declared before or after it, and both
  // must already be in the list. Moves are applied in declared order, each to the result of the
  // ones before.
  for (const Column& column : table) {
    if (!column.before || !(column.beforeIn & In(output))) continue;
    const auto at = std::find(shown.begin(), shown.end(), &column);
    const auto mark =
        std::find_if(shown.begin(), shown.end(), [&](const Column* c) { return std::string(c->key) == column.before; });
    // When either the column or its mark isn't shown, the declared order stands.
    if (at == shown.end() || mark == shown.end()) continue;
    if (at < mark) {
      // The column is ahead of its mark: the columns between them shift one place left and it
      // lands directly before the mark.
      std::rotate(at, at + 1, mark);
    } else {
      // The column is behind its mark, as in all the present declarations. For pairs in the table
      // for reading, "statistic, p_adj, significant, df" becomes "statistic, df, p_adj,
      // significant"; the columns passed over keep their order.
      std::rotate(mark, at, at + 1);
    }
  }
  return shown;
}

void Replace(std::string& text, const std::string& marker, const std::string& by) {
  // The search resumes after the inserted text, so a replacement that contains the marker isn't
  // replaced again. `marker` must not be empty, as an empty one would be found at every step.
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + by.size())) {
    text.replace(at, marker.size(), by);
  }
}

}  // namespace

std::vector<const Column*> GroupColumns(const Analysis& analysis, Output output) {
  return ColumnsFor(GroupsDeclared(), analysis, output);
}

std::vector<const Column*> PairColumnsOf(const Analysis& analysis, Output output) {
  return ColumnsFor(PairsDeclared(), analysis, output);
}

// The order is part of the meaning: an interval end belongs to the effect size before it, and
// `epsilon_squared` to the test before it. A new term has to go where it doesn't separate such
// lines.
const std::vector<Term>& OneWayTerms() {
  static const std::vector<Term> terms = {
      {"between", TermKind::Source, QT_TRANSLATE_NOOP("Statistics::Columns", "群間"), "Between", nullptr,
       [](const OneWayAnalysis& w) {
         const AnovaTable& t = w.anova;
         TermValues values = Source(t.dfBetween, t.ssBetween, t.msBetween);
         // The F test of the analysis of variance sits on the between line. Where it has no value,
         // F and p are NaN rather than absent, because the columns do apply to this line, and
         // `missing` gives the reason.
         values.statistic = t.f.value ? t.f.value->f : NAN;
         values.p = t.f.value ? t.f.value->p : NAN;
         values.missing = t.f.missing;
         return values;
       }},
      {"within", TermKind::Source, QT_TRANSLATE_NOOP("Statistics::Columns", "群内"), "Within", nullptr,
       [](const OneWayAnalysis& w) {
         return Source(w.anova.dfWithin, w.anova.ssWithin, w.anova.msWithin.value_or(NAN));
       }},
      {"total", TermKind::Source, QT_TRANSLATE_NOOP("Statistics::Columns", "全体"), "Total", nullptr,
       [](const OneWayAnalysis& w) { return Source(w.anova.dfTotal, w.anova.ssTotal, std::nullopt); }},
      {"eta_squared", TermKind::EffectSize, "η²", "eta squared", nullptr,
       [](const OneWayAnalysis& w) { return StatisticValue(w.anova.etaSquared); }},
      {"eta_squared_lower", TermKind::IntervalEnd, nullptr, nullptr, nullptr,
       [](const OneWayAnalysis& w) { return End(w.anova.etaSquaredInterval, &Bounds::lower); }},
      {"eta_squared_upper", TermKind::IntervalEnd, nullptr, nullptr, nullptr,
       [](const OneWayAnalysis& w) { return End(w.anova.etaSquaredInterval, &Bounds::upper); }},
      {"omega_squared", TermKind::EffectSize, "ω²", "omega squared", nullptr,
       [](const OneWayAnalysis& w) { return StatisticValue(w.anova.omegaSquared); }},
      {"omega_squared_lower", TermKind::IntervalEnd, nullptr, nullptr, nullptr,
       [](const OneWayAnalysis& w) { return End(w.anova.omegaSquaredInterval, &Bounds::lower); }},
      {"omega_squared_upper", TermKind::IntervalEnd, nullptr, nullptr, nullptr,
       [](const OneWayAnalysis& w) { return End(w.anova.omegaSquaredInterval, &Bounds::upper); }},
      {"welch", TermKind::Test, QT_TRANSLATE_NOOP("Statistics::Columns", "Welch の検定"), "Welch's test", "F",
       [](const OneWayAnalysis& w) { return FTestValues(w.welch); }},
      {"levene", TermKind::Test, QT_TRANSLATE_NOOP("Statistics::Columns", "Levene の検定（平均）"),
       "Levene's test (mean)", "F", [](const OneWayAnalysis& w) { return FTestValues(w.levene); }},
      {"brown_forsythe", TermKind::Test, QT_TRANSLATE_NOOP("Statistics::Columns", "Brown–Forsythe の検定（中央値）"),
       "Brown-Forsythe (median)", "F", [](const OneWayAnalysis& w) { return FTestValues(w.brownForsythe); }},
      {"kruskal_wallis", TermKind::Test, QT_TRANSLATE_NOOP("Statistics::Columns", "Kruskal–Wallis の検定（順位）"),
       "Kruskal-Wallis (ranks)", "H", KruskalWallisValues},
      {"epsilon_squared", TermKind::TestEffect, "ε²", "epsilon squared", nullptr,
       [](const OneWayAnalysis& w) {
         // Without a Kruskal-Wallis result this line is wholly absent and carries no reason of its
         // own; the reason is on the test's line just before.
         return w.kruskalWallis.value ? StatisticValue(w.kruskalWallis.value->epsilonSquared) : TermValues{};
       }},
  };
  return terms;
}

// The only one of the three lists without a row-count function beside it: the rows number
// `OneWayTerms().size()`, whatever the analysis.
std::vector<const Column*> OneWayColumns(const Analysis& analysis, Output output) {
  return ColumnsFor(OneWayDeclared(), analysis, output);
}

// The labels set the number of rows, so the other per-group vectors that the columns index, such
// as `oneWay.groups`, must be at least as long.
std::size_t GroupRows(const Analysis& analysis) { return analysis.labels.size(); }

std::size_t PairRows(const Analysis& analysis) { return analysis.comparisons.pairs.size(); }

const char* EffectSymbol(const Analysis& analysis) {
  // Every effect kind other than the rank-biserial falls to "g". `KeyOf` makes the same test, so
  // the symbol in a heading and the key in a file agree.
  return analysis.method->columns.effect == Effects::RankBiserial ? "r" : "g";
}

std::string KeyOf(const Column& column, const Analysis& analysis) {
  std::string key = column.key;
  // The marker may be just part of a key: "{effect}_lower" becomes "hedges_g_lower" or
  // "rank_biserial_lower". Keys without it come back unchanged.
  Replace(key, "{effect}", analysis.method->columns.effect == Effects::RankBiserial ? "rank_biserial" : "hedges_g");
  return key;
}

std::string Heading(const char* heading, const Analysis& analysis, const std::string& level) {
  // A column with no heading for an output has a null pointer here and gives an empty text, so
  // callers needn't test for it.
  std::string text = heading ? heading : "";
  // Only the marker is replaced, so the percent sign and its spacing come from the declaration:
  // with level "95", "%1 % CI lower" becomes "95 % CI lower" and "%1% CI" becomes "95% CI". The
  // effect size's headings spell out 95 and don't follow `level`.
  Replace(text, "%1", level);
  Replace(text, "{statistic}", StatisticName(analysis.method->columns.statistic));
  Replace(text, "{effect}", EffectSymbol(analysis));
  return text;
}

}  // namespace Schema
