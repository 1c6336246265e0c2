/*
 * Builds the one table that describes the comparison methods and answers lookups in it by enum
 * value or by key. Entry is a builder that starts from MethodEntry's defaults, takes the settings
 * in which a method differs, and converts to the finished MethodEntry. The lookups, the key list
 * and the name functions all read the table through MethodTable(), which fills it on its first
 * call and never changes it, so references and pointers into it stay valid while the program runs.
 */
#include "Methods.h"

#include <algorithm>

#include "Analysis.h"

#ifndef QT_TRANSLATE_NOOP
// Without Qt's headers the macro yields its text alone, so the table compiles without Qt. Under Qt
// it also leaves the text as it is and merely marks it for the translation tools, so entries hold
// the untranslated name either way.
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace Statistics {

namespace {

// A method's entry as the table declares it: what differs from the defaults
// of MethodEntry, each by its name.
class Entry {
 public:
  // The four arguments are what no method can leave to a default. The strings are kept as
  // pointers, not copied, so they must outlive the table, as string literals do.
  Entry(Method method, const char* key, const char* name, CompareFunction compare) {
    entry_.method = method;
    entry_.key = key;
    entry_.name = name;
    entry_.compare = compare;
  }
  Entry& Usage(const char* text) { return Set(entry_.usage, text); }
  Entry& Needing(Needs needs) { return Set(entry_.needs, needs); }
  Entry& AgainstControl() { return Set(entry_.compares, Compares::AgainstControl); }
  Entry& Alternatives() { return Set(entry_.alternatives, true); }
  Entry& Adjustable() { return Set(entry_.adjustable, true); }
  Entry& Searched() { return Set(entry_.searched, true); }
  Entry& NoIntervals() { return Set(entry_.columns.intervals, false); }
  Entry& OwnDf() { return Set(entry_.columns.df, true); }
  // The parameter's type is qualified because inside the class the plain name Statistic finds this
  // method, not the enum.
  Entry& Statistic(Statistics::Statistic statistic) { return Set(entry_.columns.statistic, statistic); }
  Entry& StatisticShown() { return Set(entry_.columns.statisticShown, true); }
  Entry& Critical(const char* name) { return Set(entry_.columns.critical, name); }
  Entry& NoPValues() { return Set(entry_.columns.pValues, false); }
  Entry& Note(const char* text) { return Set(entry_.columns.note, text); }
  Entry& Effect(Effects effect) { return Set(entry_.columns.effect, effect); }
  Entry& NoLetters() { return Set(entry_.letters, false); }
  // Lets a chain of setters stand directly in the table's initializer list. The setters return a
  // reference to a temporary that lives until the full initialization ends, and this conversion
  // copies the entry out of it before then.
  operator MethodEntry() const { return entry_; }

 private:
  // Field and Value are separate types so that one helper serves literals, enums and flags alike.
  // Returning *this is what lets the calls be chained in any order.
  template <class Field, class Value>
  Entry& Set(Field& field, Value value) {
    field = value;
    return *this;
  }
  MethodEntry entry_;
};

// Shared by the three rank methods, each of which also calls NoIntervals, so the note and the
// columns agree.
constexpr const char* kByRanks = "each pair by its ranks, without an interval of its difference in means";

}  // namespace

// The settings of an entry must agree with each other. Methods that need variances take the
// average-variance Hedges' g, and those that need observations the rank-biserial correlation. The
// two methods against a control drop the letters, because they leave the pairs among the other
// groups undecided. Whatever an entry does not mention keeps its default: Tukey-Kramer names no
// needs, so summaries suffice for it, and its pairs show intervals and p-values.
const std::vector<MethodEntry>& MethodTable() {
  static const std::vector<MethodEntry> table = {
      Entry(Method::TukeyKramer, "tukey-kramer", QT_TRANSLATE_NOOP("Statistics::Methods", "Tukey-Kramer"),
            TukeyKramerOf)
          .Usage(" (the default)")
          .Searched()
          .Critical("q"),
      Entry(Method::GamesHowell, "games-howell", QT_TRANSLATE_NOOP("Statistics::Methods", "Games-Howell"),
            GamesHowellOf)
          .Usage(" for groups whose variances differ: each pair with its own standard error and degrees of freedom "
                 "(raw data or summaries with SDs; table, csv, json)")
          .Needing(Needs::Variances)
          .OwnDf()
          .Note("each pair with its own standard error and degrees of freedom")
          .Effect(Effects::AverageHedgesG),
      Entry(Method::Dunnett, "dunnett", QT_TRANSLATE_NOOP("Statistics::Methods", "Dunnett"), DunnettOf)
          .Usage(": every group against one control, exact (table, csv, json)")
          .AgainstControl()
          .Alternatives()
          .Statistic(Statistic::T)
          .StatisticShown()
          .Critical("c")
          .NoLetters(),
      Entry(Method::SteelDwass, "steel-dwass", QT_TRANSLATE_NOOP("Statistics::Methods", "Steel-Dwass"), SteelDwassOf)
          .Usage(": all pairs by their ranks, each pair ranked on its own, exact at the normal limit (raw data; table, "
                 "csv, json)")
          .Needing(Needs::Observations)
          .NoIntervals()
          .Note(kByRanks)
          .Effect(Effects::RankBiserial),
      Entry(Method::Steel, "steel", QT_TRANSLATE_NOOP("Statistics::Methods", "Steel"), SteelOf)
          .Usage(": every group against one control by their ranks, exact at the normal limit (raw data; table, csv, "
                 "json)")
          .Needing(Needs::Observations)
          .AgainstControl()
          .Alternatives()
          .NoIntervals()
          .Statistic(Statistic::Z)
          .StatisticShown()
          .Note(kByRanks)
          .Effect(Effects::RankBiserial)
          .NoLetters(),
      Entry(Method::Dunn, "dunn", QT_TRANSLATE_NOOP("Statistics::Methods", "Dunn"), DunnOf)
          .Usage(": all pairs by the ranks of all groups together, two-sided p-values adjusted as --adjust says (raw "
                 "data; table, csv, json)")
          .Needing(Needs::Observations)
          .Adjustable()
          .NoIntervals()
          .Statistic(Statistic::Z)
          .StatisticShown()
          .Note(kByRanks)
          .Effect(Effects::RankBiserial),
      Entry(Method::TamhaneT2, "tamhane-t2", QT_TRANSLATE_NOOP("Statistics::Methods", "Tamhane's T2"), TamhaneT2Of)
          .Usage(": all pairs by Welch's t, Sidak-adjusted, for unequal variances (raw data or summaries with SDs; "
                 "table, csv, json)")
          .Needing(Needs::Variances)
          .OwnDf()
          .Statistic(Statistic::T)
          .StatisticShown()
          .Note("each pair by Welch's t on its own df, Sidak-adjusted")
          .Effect(Effects::AverageHedgesG),
      Entry(Method::DunnettT3, "dunnett-t3", QT_TRANSLATE_NOOP("Statistics::Methods", "Dunnett's T3"), DunnettT3Of)
          .Usage(": all pairs by Welch's t against the studentized maximum modulus, for unequal variances (raw data or "
                 "summaries with SDs; table, csv, json)")
          .Needing(Needs::Variances)
          .OwnDf()
          .Statistic(Statistic::T)
          .StatisticShown()
          .Note("each pair by Welch's t on its own df, against the maximum modulus")
          .Effect(Effects::AverageHedgesG),
      Entry(Method::DunnettC, "dunnett-c", QT_TRANSLATE_NOOP("Statistics::Methods", "Dunnett's C"), DunnettCOf)
          .Usage(": all pairs' intervals from the studentized range on each group's own degrees of freedom, for "
                 "unequal variances; no p-values (raw data or summaries with SDs; table, csv, json)")
          .Needing(Needs::Variances)
          .Statistic(Statistic::T)
          .StatisticShown()
          .NoPValues()
          .Note("each pair's interval from the range on each group's df, no p-value")
          .Effect(Effects::AverageHedgesG),
      Entry(Method::Scheffe, "scheffe", QT_TRANSLATE_NOOP("Statistics::Methods", "Scheffe"), ScheffeOf)
          .Usage(": all pairs as contrasts of the pooled variance against F (table, csv, json)")
          .Statistic(Statistic::F)
          .StatisticShown()
          .Critical("F"),
      Entry(Method::PairwiseT, "pairwise-t", QT_TRANSLATE_NOOP("Statistics::Methods", "pairwise t"), PairwiseTOf)
          .Usage(": each pair by Student's t from the pooled SD, two-sided, adjusted as --adjust says; no intervals "
                 "(table, csv, json)")
          .Adjustable()
          .NoIntervals()
          .OwnDf()
          .Statistic(Statistic::T)
          .StatisticShown(),
      Entry(Method::PairwiseWelch, "pairwise-welch", QT_TRANSLATE_NOOP("Statistics::Methods", "pairwise Welch"),
            PairwiseWelchOf)
          .Usage(": each pair by Welch's t, two-sided, adjusted as --adjust says; no intervals (raw data or summaries "
                 "with SDs; table, csv, json)")
          .Needing(Needs::Variances)
          .Adjustable()
          .NoIntervals()
          .OwnDf()
          .Statistic(Statistic::T)
          .StatisticShown()
          .Note("each pair by Welch's t on its own df")
          .Effect(Effects::AverageHedgesG),
  };
  return table;
}

// Dereferences the search result directly, so it relies on each Method value having an entry in
// the table; a new enumerator must be added together with its entry.
const MethodEntry& EntryOf(Method method) {
  const auto& table = MethodTable();
  return *std::find_if(table.begin(), table.end(), [&](const MethodEntry& e) { return e.method == method; });
}

// Compares the characters exactly, case included: "dunn" finds its entry, "Dunn" gives nullptr.
// The caller must test for nullptr before using the result, which points into the table and is not
// to be freed.
const MethodEntry* EntryOfKey(const std::string& key) {
  const auto& table = MethodTable();
  const auto found = std::find_if(table.begin(), table.end(), [&](const MethodEntry& e) { return e.key == key; });
  return found == table.end() ? nullptr : &*found;
}

std::string MethodKeys(bool (*which)(const MethodEntry&)) {
  // The chosen keys are gathered first, because the word before the last one can be placed only
  // once it is known which key is last.
  std::vector<const char*> keys;
  for (const MethodEntry& entry : MethodTable()) {
    if (which == nullptr || which(entry)) keys.push_back(entry.key);
  }
  std::string text;
  for (std::size_t m = 0; m < keys.size(); ++m) {
    // The test for the first key comes before the test for the last, so a single key gets no
    // separator. With the adjustable methods picked, the three keys give "dunn, pairwise-t or
    // pairwise-welch"; two keys give "a or b", and none gives an empty string.
    text += std::string(m == 0 ? "" : m + 1 == keys.size() ? " or " : ", ") + keys[m];
  }
  return text;
}

// The switch has no default, so that a compiler can warn when a new enumerator lacks a case; the
// return after it serves only values outside the enumeration.
const char* StatisticName(Statistic statistic) {
  switch (statistic) {
    case Statistic::StudentizedRange: return "q";
    case Statistic::T: return "t";
    case Statistic::F: return "F";
    case Statistic::Z: return "z";
  }
  return "q";
}

std::string MethodName(Method method) { return EntryOf(method).name; }

std::string MethodKey(Method method) { return EntryOf(method).key; }

}  // namespace Statistics
