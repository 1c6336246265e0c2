#pragma once

#include <string>
#include <vector>

// The methods of comparison, one entry each in one table: what a front end
// needs to offer a method, to check a request for it, to compute it and to
// lay out its results. The command line's --method and its usage text, the
// results window's method box and controls, Analyze and the formats read
// the table; a new method is one entry here and the function that computes
// it.
namespace Statistics {

class DataSet;
struct AnalysisRequest;
struct AnalysisResult;

// Tukey-Kramer assumes one variance for all groups; Games-Howell gives each
// pair its own standard error and degrees of freedom, for unequal variances.
// Dunnett compares every other group with one control, from the pooled
// variance. Steel-Dwass and Dunn compare all pairs by their ranks, and
// Steel every group with a control, for data that are not normal or have
// outliers. Tamhane's T2, Dunnett's T3 and C and the pairwise Welch tests
// are the other methods for unequal variances; Scheffe's and the pairwise
// t-tests the classical ones from the pooled variance.
enum class Method {
  TukeyKramer,
  GamesHowell,
  Dunnett,
  SteelDwass,
  Steel,
  Dunn,
  TamhaneT2,
  DunnettT3,
  DunnettC,
  Scheffe,
  PairwiseT,
  PairwiseWelch
};

// What a method takes from the data set: the summaries (label, mean, size
// and MSWG) suffice; it needs each group's variance, from summaries with
// standard deviations or from the observations; or it needs each group's
// observations.
enum class Needs { Summaries, Variances, Observations };

// Which pairs a method compares: all of them, or each group with a control.
enum class Compares { AllPairs, AgainstControl };

// The effect size of a method's pairs: Hedges' g with the pair's pooled SD
// (the methods of one variance), with the average variance's SD (the methods
// for unequal variances), or the rank-biserial correlation (the rank
// methods).
enum class Effects { PooledHedgesG, AverageHedgesG, RankBiserial };

// The family of a method's statistic, which names it ("q", "t", "F", "z")
// and tells its degrees of freedom.
enum class Statistic { StudentizedRange, T, F, Z };

// "q", "t", "F" or "z".
const char* StatisticName(Statistic statistic);

// What the pairs of a method carry beside the difference, its interval, the
// statistic, the adjusted p-value and the decision, so that every output
// lays them out alike without guessing from the numbers.
struct PairColumns {
  // The pairs have intervals of their difference in means; the rank
  // methods have none.
  bool intervals = true;
  // Each pair has its own degrees of freedom, a column of its own.
  bool df = false;
  // The statistic, and whether the table for reading shows it: a signed
  // statistic tells the direction of a one-sided comparison.
  Statistic statistic = Statistic::StudentizedRange;
  bool statisticShown = false;
  // The critical value the pairs share, by name, or nullptr where each
  // pair has its own or there is none.
  const char* critical = nullptr;
  // The pairs have p-values; Dunnett's C decides by its intervals alone.
  bool pValues = true;
  // What the table for reading says of the pairs where they share no
  // variance: how each is tested.
  const char* note = nullptr;
  Effects effect = Effects::PooledHedgesG;
};

// The pairs of a data set compared as a request asks, with their adjusted
// p-values; raises the method's own errors.
using CompareFunction = AnalysisResult (*)(const DataSet& data, const AnalysisRequest& request);

struct MethodEntry {
  Method method = Method::TukeyKramer;
  const char* key = nullptr;  // on the command line and in JSON: lower case, hyphenated
  // In titles: "Games-Howell"; the window shows it through its translation
  // catalogue (context "Statistics::Methods"), where the dash is the
  // typographer's, as the plot sets it.
  const char* name = nullptr;
  // tukey's usage text of --method: what the method is for and what it
  // needs, in a line or two of 50 columns.
  const char* usage = "";
  Needs needs = Needs::Summaries;
  Compares compares = Compares::AllPairs;
  // One-sided alternatives can be chosen beside the two-sided test.
  bool alternatives = false;
  // The adjustment of the pairs' p-values for their number can be chosen.
  bool adjustable = false;
  // The critical value comes from the critical-value search, whose log
  // and report the method has.
  bool searched = false;
  PairColumns columns;
  // Grouping letters apply: the method decides every pair.
  bool letters = true;
  CompareFunction compare = nullptr;
};

// Every method, in the order the front ends offer them; the first is the
// default.
const std::vector<MethodEntry>& MethodTable();

const MethodEntry& EntryOf(Method method);

// The method of a key, or nullptr for a key that names none.
const MethodEntry* EntryOfKey(const std::string& key);

// The keys in the table's order, for a message: "a, b or c"; or those of
// the methods `which` picks.
std::string MethodKeys(bool (*which)(const MethodEntry&) = nullptr);

// The method's name, "Tukey-Kramer", and its key, "tukey-kramer".
std::string MethodName(Method method);
std::string MethodKey(Method method);

}  // namespace Statistics
