#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Comparisons.h"
#include "Extended.h"

// The compact letter display of a set of pairwise comparisons: groups that
// share a letter do not differ significantly, groups that differ share none,
// and every group has at least one letter.
//
// Each letter is a set of groups of which no two differ: a clique of the
// graph whose edges are the pairs that do not differ. The letters cover
// that graph's edges greedily, in the order of the means: for the first
// group (by descending mean) with a pair not yet under a common letter,
// and that pair's partner nearest the top, a letter starts with the two and
// grows by the groups, again from the top, that differ from none in it,
// until none is left; a group that differs from every other has a letter of
// its own. Every letter is thus a maximal clique that covers a pair no
// earlier letter covers, so there are never more letters than Piepho's
// insert-and-absorb method gives (Piepho 2004, J. Comput. Graph. Stat. 13,
// 456-466), which finds every maximal clique; where the pairs that do not
// differ form runs of the means, as Tukey-Kramer's nearly always do, every
// maximal clique holds a pair no other holds, and the letters are the same.
// The work grows with the number of letters times the square of the number
// of groups, over bitsets of the groups: a thousand groups take
// milliseconds, where insert-and-absorb splits and absorbs the whole set of
// letters at each significant pair.
//
// Letters follow the means in descending order: a belongs to the group with
// the largest mean. They are named a ... z, then A ... Z, as R's displays
// name them; past 52 letters the names go round again with a number, a1 ...
// Z1, a2 ..., so that a group's letters written one after another ("ab1c":
// a, b1 and c) still read one way.
namespace Statistics {

// The letters of each group, in the groups' order, each group's names
// written one after another. `means` holds the group means; `significant`
// the pairs (0-based indices) that differ.
std::vector<std::string> GroupingLetters(const std::vector<Extended>& means,
                                         const std::vector<std::pair<int, int>>& significant);

// The letters of each group of a result, from its means and its significant
// pairs.
std::vector<std::string> GroupingLetters(const AnalysisResult& result);

// The name of the letter numbered `index` from 0: a, b, ..., Z, a1, ...
std::string LetterName(std::size_t index);

// A group's letters as the names they are made of: "ab1c" gives a, b1, c.
std::vector<std::string> LetterNames(const std::string& letters);

// Whether a display needs more than 52 letters, so that some names carry a
// number and a group's letters are better given as a list of names.
bool NumberedLetters(const std::vector<std::string>& letters);

}  // namespace Statistics
