// The grouping letters of a set of comparisons, timed for the comparison
// with R's multcompView::multcompLetters (bench/peers.py): reads the pairs
// as tukey's CSV gives them (the means and the decision of each pair) and
// prints the median time of one display in seconds and its number of
// letters.
//   letters_peers PAIRS.csv
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GroupingLetters.h"
#include "MedianTime.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: letters_peers PAIRS.csv\n";
    return 2;
  }
  std::ifstream file(argv[1]);
  std::string line;
  std::getline(file, line);  // i,j,label_i,label_j,mean_i,mean_j,...,significant
  std::vector<Extended> means;
  std::vector<std::pair<int, int>> significant;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    const int i = std::stoi(fields[0]) - 1;
    const int j = std::stoi(fields[1]) - 1;
    if (static_cast<int>(means.size()) <= j) means.resize(j + 1);
    means[i] = std::stold(fields[4]);
    means[j] = std::stold(fields[5]);
    if (fields.back() == "true") significant.emplace_back(i, j);
  }
  std::vector<std::string> letters;
  const double micros = MedianMicroseconds([&] { letters = Statistics::GroupingLetters(means, significant); });
  std::set<std::string> names;
  for (const std::string& l : letters) {
    for (const std::string& name : Statistics::LetterNames(l)) names.insert(name);
  }
  std::cout << micros / 1e6 << ' ' << names.size() << '\n';
}
