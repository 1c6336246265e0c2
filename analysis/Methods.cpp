#include "Methods.h"

#include <algorithm>

namespace Statistics {

const std::vector<MethodEntry>& MethodTable() {
  static const std::vector<MethodEntry> table = {
      {Method::TukeyKramer, "tukey-kramer", "Tukey-Kramer", Needs::Summaries, Compares::AllPairs, false, true, false,
       true},
      {Method::GamesHowell, "games-howell", "Games-Howell", Needs::Observations, Compares::AllPairs, false, false, true,
       true},
      {Method::Dunnett, "dunnett", "Dunnett", Needs::Summaries, Compares::AgainstControl, true, false, false, false},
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
