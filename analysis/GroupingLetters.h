#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Comparisons.h"
#include "Extended.h"

// The compact letter display of a set of pairwise comparisons: groups that
// share a letter do not differ significantly. Built by Piepho's insert-and-
// absorb method (Piepho 2004, J. Comput. Graph. Stat. 13, 456-466): start
// with one letter for all groups; for each significant pair, split every
// letter that holds both into one without the first and one without the
// second; drop each letter whose groups another letter holds as well.
// Letters a, b, ..., z, aa, ab, ... follow the means in descending order: a
// belongs to the group with the largest mean.
namespace Statistics {

// The letters of each group, in the groups' order. `means` holds the group
// means; `significant` the pairs (0-based indices) that differ.
std::vector<std::string> GroupingLetters(const std::vector<Extended>& means,
                                         const std::vector<std::pair<int, int>>& significant);

// The letters of each group of a result, from its means and its significant
// pairs.
std::vector<std::string> GroupingLetters(const AnalysisResult& result);

}  // namespace Statistics
