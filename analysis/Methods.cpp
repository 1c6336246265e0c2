#include "Methods.h"

#include <algorithm>

#include "Analysis.h"

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace Statistics {

// One entry a method, its fields in the order of MethodEntry.
const std::vector<MethodEntry>& MethodTable() {
  static const std::vector<MethodEntry> table = {
      {Method::TukeyKramer,
       "tukey-kramer",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Tukey-Kramer"),
       " (the default)",
       Needs::Summaries,
       Compares::AllPairs,
       false,                           // alternatives
       false,                           // adjustable
       true,                            // searched
       {true, false, "q", false, "q"},  // intervals, df, statistic, shown, critical
       true,                            // letters
       TukeyKramerOf},
      {Method::GamesHowell,
       "games-howell",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Games-Howell"),
       " for groups whose variances differ: each pair with its own standard error and degrees of freedom (raw "
       "data; table, csv, json)",
       Needs::Observations,
       Compares::AllPairs,
       false,                              // alternatives
       false,                              // adjustable
       false,                              // searched
       {true, true, "q", false, nullptr},  // intervals, df, statistic, shown, critical
       true,                               // letters
       GamesHowellOf},
      {Method::Dunnett,
       "dunnett",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Dunnett"),
       ": every group against one control, exact (table, csv, json)",
       Needs::Summaries,
       Compares::AgainstControl,
       true,                           // alternatives
       false,                          // adjustable
       false,                          // searched
       {true, false, "t", true, "c"},  // intervals, df, statistic, shown, critical
       false,                          // letters
       DunnettOf},
      {Method::SteelDwass,
       "steel-dwass",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Steel-Dwass"),
       ": all pairs by their ranks, each pair ranked on its own, exact at the normal limit (raw data; table, "
       "csv, json)",
       Needs::Observations,
       Compares::AllPairs,
       false,                                // alternatives
       false,                                // adjustable
       false,                                // searched
       {false, false, "q", false, nullptr},  // intervals, df, statistic, shown, critical
       true,                                 // letters
       SteelDwassOf},
      {Method::Steel,
       "steel",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Steel"),
       ": every group against one control by their ranks, exact at the normal limit (raw data; table, csv, "
       "json)",
       Needs::Observations,
       Compares::AgainstControl,
       true,                                // alternatives
       false,                               // adjustable
       false,                               // searched
       {false, false, "z", true, nullptr},  // intervals, df, statistic, shown, critical
       false,                               // letters
       SteelOf},
      {Method::Dunn,
       "dunn",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Dunn"),
       ": all pairs by the ranks of all groups together, two-sided p-values adjusted as --adjust says (raw "
       "data; table, csv, json)",
       Needs::Observations,
       Compares::AllPairs,
       false,                               // alternatives
       true,                                // adjustable
       false,                               // searched
       {false, false, "z", true, nullptr},  // intervals, df, statistic, shown, critical
       true,                                // letters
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

std::string MethodKeys(bool (*which)(const MethodEntry&)) {
  std::vector<const char*> keys;
  for (const MethodEntry& entry : MethodTable()) {
    if (which == nullptr || which(entry)) keys.push_back(entry.key);
  }
  std::string text;
  for (std::size_t m = 0; m < keys.size(); ++m) {
    text += std::string(m == 0 ? "" : m + 1 == keys.size() ? " or " : ", ") + keys[m];
  }
  return text;
}

std::string MethodName(Method method) { return EntryOf(method).name; }

std::string MethodKey(Method method) { return EntryOf(method).key; }

}  // namespace Statistics
