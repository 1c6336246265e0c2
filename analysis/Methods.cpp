#include "Methods.h"

#include <algorithm>

#include "Analysis.h"

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace Statistics {

// Each entry's fields in the order of MethodEntry: method, key, name, usage,
// needs, compares, alternatives, adjustable, searched, the pairs' columns
// {intervals, df, statistic, statistic shown, critical value}, letters,
// function.
const std::vector<MethodEntry>& MethodTable() {
  static const std::vector<MethodEntry> table = {
      {Method::TukeyKramer,
       "tukey-kramer",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Tukey-Kramer"),
       " (the default)",  //
       Needs::Summaries,
       Compares::AllPairs,
       false,
       false,
       true,
       {true, false, "q", false, "q"},
       true,
       TukeyKramerOf},
      {Method::GamesHowell,
       "games-howell",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Games-Howell"),
       " for groups whose variances differ: each pair with its own standard error and degrees of freedom (raw "
       "data; table, csv, json)",
       Needs::Observations,
       Compares::AllPairs,
       false,
       false,
       false,
       {true, true, "q", false, nullptr},
       true,
       GamesHowellOf},
      {Method::Dunnett,
       "dunnett",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Dunnett"),
       ": every group against one control, exact (table, csv, json)",  //
       Needs::Summaries,
       Compares::AgainstControl,
       true,
       false,
       false,
       {true, false, "t", true, "c"},
       false,
       DunnettOf},
      {Method::SteelDwass,
       "steel-dwass",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Steel-Dwass"),
       ": all pairs by their ranks, each pair ranked on its own, exact at the normal limit (raw data; table, csv, "
       "json)",
       Needs::Observations,
       Compares::AllPairs,
       false,
       false,
       false,
       {false, false, "q", false, nullptr},
       true,
       SteelDwassOf},
      {Method::Dunn,
       "dunn",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Dunn"),
       ": all pairs by the ranks of all groups together, two-sided p-values adjusted as --adjust says (raw data; "
       "table, csv, json)",
       Needs::Observations,
       Compares::AllPairs,
       false,
       true,
       false,
       {false, false, "z", true, nullptr},
       true,
       DunnOf},
  };
  return table;
}

const MethodEntry& EntryOf(Method method) {
  const auto& table = MethodTable();
  return *std::find_if(table.begin(), table.end(), [&](const MethodEntry& e) { return e.method == method; });
}

const MethodEntry* EntryOfKey(const std::string& key) {
  const auto& table = MethodTable();
  const auto found = std::find_if(table.begin(), table.end(), [&](const MethodEntry& e) { return e.key == key; });
  return found == table.end() ? nullptr : &*found;
}

std::string MethodKeys() {
  const auto& table = MethodTable();
  std::string keys;
  for (std::size_t m = 0; m < table.size(); ++m) {
    keys += std::string(m == 0 ? "" : m + 1 == table.size() ? " or " : ", ") + table[m].key;
  }
  return keys;
}

std::string MethodName(Method method) { return EntryOf(method).name; }

std::string MethodKey(Method method) { return EntryOf(method).key; }

}  // namespace Statistics
