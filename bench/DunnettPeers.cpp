// Times Dunnett's comparisons on the cases read from standard input (see
// bench/dunnett_cases.txt) and writes one tab-separated line per case: its
// name and alternative, the critical value at 5 %, the p-values separated by
// spaces and the median time of one whole analysis (critical value and every
// p-value) in microseconds. bench/dunnett_peers.R times multcomp the same way.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "Comparisons.h"
#include "MedianTime.h"

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, alternative;
    int df = 0;
    double mswg = 0;
    fields >> name >> alternative >> df >> mswg;
    Statistics::GroupTable groups;
    for (std::string group; fields >> group;) {
      const std::size_t colon = group.find(':');
      groups.Add(std::to_string(groups.Count() + 1), std::stold(group.substr(0, colon)),
                 std::stoi(group.substr(colon + 1)));
    }
    const Statistics::Alternative side = alternative == "greater" ? Statistics::Alternative::Greater
                                         : alternative == "less"  ? Statistics::Alternative::Less
                                                                  : Statistics::Alternative::TwoSided;
    Statistics::AnalysisResult result;
    const double micros = MedianMicroseconds([&] {
      result = Statistics::DunnettComparisons(groups, mswg, df, {1, side}, 0.05L);
    });
    std::printf("%s %s\t%.10g\t", name.c_str(), alternative.c_str(), static_cast<double>(result.pooled->critical));
    for (const Statistics::PairComparison& pair : result.pairs) std::printf("%.6g ", *pair.adjustedP);
    std::printf("\t%.2f\n", micros);
  }
}
