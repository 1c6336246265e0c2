#include "Methods.h"

#include <algorithm>

#include "Analysis.h"

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace Statistics {

// One entry a method, its fields in the order of MethodEntry; its columns
// in the order of PairColumns.
const std::vector<MethodEntry>& MethodTable() {
  static const std::vector<MethodEntry> table = {
      {Method::TukeyKramer,
       "tukey-kramer",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Tukey-Kramer"),
       " (the default)",
       Needs::Summaries,
       Compares::AllPairs,
       false,                                                                  // alternatives
       false,                                                                  // adjustable
       true,                                                                   // searched
       {true, false, "q", false, "q", true, nullptr, Effects::PooledHedgesG},  // columns
       true,                                                                   // letters
       TukeyKramerOf},
      {Method::GamesHowell,
       "games-howell",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Games-Howell"),
       " for groups whose variances differ: each pair with its own standard error and degrees of freedom (raw data or "
       "summaries with SDs; table, csv, json)",
       Needs::Variances,
       Compares::AllPairs,
       false,  // alternatives
       false,  // adjustable
       false,  // searched
       {true, true, "q", false, nullptr, true, "each pair with its own standard error and degrees of freedom",
        Effects::AverageHedgesG},  // columns
       true,                       // letters
       GamesHowellOf},
      {Method::Dunnett,
       "dunnett",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Dunnett"),
       ": every group against one control, exact (table, csv, json)",
       Needs::Summaries,
       Compares::AgainstControl,
       true,                                                                  // alternatives
       false,                                                                 // adjustable
       false,                                                                 // searched
       {true, false, "t", true, "c", true, nullptr, Effects::PooledHedgesG},  // columns
       false,                                                                 // letters
       DunnettOf},
      {Method::SteelDwass,
       "steel-dwass",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Steel-Dwass"),
       ": all pairs by their ranks, each pair ranked on its own, exact at the normal limit (raw data; table, csv, "
       "json)",
       Needs::Observations,
       Compares::AllPairs,
       false,  // alternatives
       false,  // adjustable
       false,  // searched
       {false, false, "q", false, nullptr, true,
        "each pair by its ranks, without an interval of its difference in means", Effects::RankBiserial},  // columns
       true,                                                                                               // letters
       SteelDwassOf},
      {Method::Steel,
       "steel",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Steel"),
       ": every group against one control by their ranks, exact at the normal limit (raw data; table, csv, json)",
       Needs::Observations,
       Compares::AgainstControl,
       true,   // alternatives
       false,  // adjustable
       false,  // searched
       {false, false, "z", true, nullptr, true,
        "each pair by its ranks, without an interval of its difference in means", Effects::RankBiserial},  // columns
       false,                                                                                              // letters
       SteelOf},
      {Method::Dunn,
       "dunn",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Dunn"),
       ": all pairs by the ranks of all groups together, two-sided p-values adjusted as --adjust says (raw data; "
       "table, csv, json)",
       Needs::Observations,
       Compares::AllPairs,
       false,  // alternatives
       true,   // adjustable
       false,  // searched
       {false, false, "z", true, nullptr, true,
        "each pair by its ranks, without an interval of its difference in means", Effects::RankBiserial},  // columns
       true,                                                                                               // letters
       DunnOf},
      {Method::TamhaneT2,
       "tamhane-t2",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Tamhane's T2"),
       ": all pairs by Welch's t, Sidak-adjusted, for unequal variances (raw data or summaries with SDs; table, csv, "
       "json)",
       Needs::Variances,
       Compares::AllPairs,
       false,  // alternatives
       false,  // adjustable
       false,  // searched
       {true, true, "t", true, nullptr, true, "each pair by Welch's t on its own df, Sidak-adjusted",
        Effects::AverageHedgesG},  // columns
       true,                       // letters
       TamhaneT2Of},
      {Method::DunnettT3,
       "dunnett-t3",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Dunnett's T3"),
       ": all pairs by Welch's t against the studentized maximum modulus, for unequal variances (raw data or summaries "
       "with SDs; table, csv, json)",
       Needs::Variances,
       Compares::AllPairs,
       false,  // alternatives
       false,  // adjustable
       false,  // searched
       {true, true, "t", true, nullptr, true, "each pair by Welch's t on its own df, against the maximum modulus",
        Effects::AverageHedgesG},  // columns
       true,                       // letters
       DunnettT3Of},
      {Method::DunnettC,
       "dunnett-c",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Dunnett's C"),
       ": all pairs' intervals from the studentized range on each group's own degrees of freedom, for unequal "
       "variances; no p-values (raw data or summaries with SDs; table, csv, json)",
       Needs::Variances,
       Compares::AllPairs,
       false,  // alternatives
       false,  // adjustable
       false,  // searched
       {true, false, "t", true, nullptr, false, "each pair's interval from the range on each group's df, no p-value",
        Effects::AverageHedgesG},  // columns
       true,                       // letters
       DunnettCOf},
      {Method::Scheffe,
       "scheffe",
       QT_TRANSLATE_NOOP("Statistics::Methods", "Scheffe"),
       ": all pairs as contrasts of the pooled variance against F (table, csv, json)",
       Needs::Summaries,
       Compares::AllPairs,
       false,                                                                 // alternatives
       false,                                                                 // adjustable
       false,                                                                 // searched
       {true, false, "F", true, "F", true, nullptr, Effects::PooledHedgesG},  // columns
       true,                                                                  // letters
       ScheffeOf},
      {Method::PairwiseT,
       "pairwise-t",
       QT_TRANSLATE_NOOP("Statistics::Methods", "pairwise t"),
       ": each pair by Student's t from the pooled SD, two-sided, adjusted as --adjust says; no intervals (table, csv, "
       "json)",
       Needs::Summaries,
       Compares::AllPairs,
       false,                                                                     // alternatives
       true,                                                                      // adjustable
       false,                                                                     // searched
       {false, true, "t", true, nullptr, true, nullptr, Effects::PooledHedgesG},  // columns
       true,                                                                      // letters
       PairwiseTOf},
      {Method::PairwiseWelch,
       "pairwise-welch",
       QT_TRANSLATE_NOOP("Statistics::Methods", "pairwise Welch"),
       ": each pair by Welch's t, two-sided, adjusted as --adjust says; no intervals (raw data or summaries with SDs; "
       "table, csv, json)",
       Needs::Variances,
       Compares::AllPairs,
       false,  // alternatives
       true,   // adjustable
       false,  // searched
       {false, true, "t", true, nullptr, true, "each pair by Welch's t on its own df",
        Effects::AverageHedgesG},  // columns
       true,                       // letters
       PairwiseWelchOf},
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

const char* EffectKey(Effects effects) {
  switch (effects) {
    case Effects::PooledHedgesG:
    case Effects::AverageHedgesG: return "hedges_g";
    case Effects::RankBiserial: return "rank_biserial";
  }
  return "hedges_g";
}

std::string MethodName(Method method) { return EntryOf(method).name; }

std::string MethodKey(Method method) { return EntryOf(method).key; }

}  // namespace Statistics
