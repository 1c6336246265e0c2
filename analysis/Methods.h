#pragma once

#include <string>
#include <vector>

// The methods of comparison, one entry each in one table: what a front end
// needs to offer a method, to check a request for it and to lay out its
// results. The command line's --method, the results window's method box and
// the formats read the table; a new method is one entry here and the
// function that computes it.
namespace Statistics {

// Tukey-Kramer assumes one variance for all groups; Games-Howell gives each
// pair its own standard error and degrees of freedom, for unequal variances.
// Dunnett compares every other group with one control, from the pooled
// variance.
enum class Method { TukeyKramer, GamesHowell, Dunnett };

// What a method takes from the data set: the summaries (label, mean, size
// and MSWG) suffice, or it needs each group's observations.
enum class Needs { Summaries, Observations };

// Which pairs a method compares: all of them, or each group with a control.
enum class Compares { AllPairs, AgainstControl };

struct MethodEntry {
  Method method;
  const char* key;   // on the command line and in JSON: lower case, hyphenated
  const char* name;  // in titles: "Games-Howell" (the window and the plot set an en dash)
  Needs needs;
  Compares compares;
  // One-sided alternatives can be chosen beside the two-sided test.
  bool alternatives;
  // The critical value comes from the critical-value search, whose log
  // and report the method has.
  bool searched;
  // Each pair has its own degrees of freedom, a column of its own.
  bool ownDf;
  // Grouping letters apply: the method decides every pair.
  bool letters;
};

// Every method, in the order the front ends offer them; the first is the
// default.
const std::vector<MethodEntry>& MethodTable();

const MethodEntry& EntryOf(Method method);

// The method of a key, or nullptr for a key that names none.
const MethodEntry* EntryOfKey(const std::string& key);

// The keys in the table's order, for a message: "a, b or c".
std::string MethodKeys();

// "Tukey-Kramer", "Games-Howell" or "Dunnett", and its key.
std::string MethodName(Method method);
std::string MethodKey(Method method);

}  // namespace Statistics
