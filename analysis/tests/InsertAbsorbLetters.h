#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Extended.h"

// Piepho's insert-and-absorb letter display (Piepho 2004, J. Comput. Graph.
// Stat. 13, 456-466), kept as the yardstick of the letters' compactness:
// start with one letter for all groups; for each significant pair, split
// every letter that holds both into one without the first and one without
// the second; drop each letter whose groups another letter holds as well.
// It ends with every maximal set of groups of which no two differ, and its
// work grows with the square of the number of letters at every split, so it
// serves small cases only. Letters are named and ordered as the display's.
std::vector<std::string> InsertAbsorbLetters(const std::vector<Extended>& means,
                                             const std::vector<std::pair<int, int>>& significant);
