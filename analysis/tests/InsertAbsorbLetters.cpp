/*
 * Computes a letter display by brute force, as a reference for tests. Groups are first ranked by
 * descending mean, and each letter is a bit per rank, so splitting, absorbing and sorting all work
 * on ranks. Only the last loop turns ranks back into the caller's group indices.
 */
#include "InsertAbsorbLetters.h"

#include <algorithm>
#include <numeric>

#include "GroupingLetters.h"

namespace {

// One letter's groups, as positions in descending order of the means.
using Letter = std::vector<bool>;

bool Holds(const Letter& outer, const Letter& inner) {
  for (std::size_t g = 0; g < inner.size(); ++g) {
    if (inner[g] && !outer[g]) return false;
  }
  return true;
}

// Drops every letter whose groups another letter holds too (of two equal
// letters, the later one).
void Absorb(std::vector<Letter>& letters) {
  std::vector<Letter> kept;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    bool absorbed = false;
    for (std::size_t j = 0; j < letters.size() && !absorbed; ++j) {
      if (i == j || !Holds(letters[j], letters[i])) continue;
      // Of two equal letters only the later is dropped; without the index test each would absorb
      // the other and both would vanish.
      absorbed = letters[i] != letters[j] || j < i;
    }
    if (!absorbed) kept.push_back(letters[i]);
  }
  letters = std::move(kept);
}

}  // namespace

std::vector<std::string> InsertAbsorbLetters(const std::vector<Extended>& means,
                                             const std::vector<std::pair<int, int>>& significant) {
  const std::size_t count = means.size();
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps groups of equal means in the caller's order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return means[a] > means[b]; });
  std::vector<std::size_t> rank(count);
  for (std::size_t r = 0; r < count; ++r) rank[order[r]] = r;

  std::vector<Letter> letters;
  if (count > 0) letters.push_back(Letter(count, true));
  for (const auto& [i, j] : significant) {
    const std::size_t a = rank[static_cast<std::size_t>(i)];
    const std::size_t b = rank[static_cast<std::size_t>(j)];
    std::vector<Letter> next;
    bool split = false;
    for (const Letter& letter : letters) {
      if (letter[a] && letter[b]) {
        Letter withoutA = letter;
        Letter withoutB = letter;
        withoutA[a] = false;
        withoutB[b] = false;
        next.push_back(withoutA);
        next.push_back(withoutB);
        split = true;
      } else {
        next.push_back(letter);
      }
    }
    letters = std::move(next);
    // Without a split the letters are unchanged and none holds another, so the quadratic pass can
    // be skipped.
    if (split) Absorb(letters);
  }

  // Letters holding the higher means come first: with three groups whose extremes differ, 110
  // sorts before 011, giving "a", "ab", "b".
  std::sort(letters.begin(), letters.end(), [](const Letter& x, const Letter& y) {
    for (std::size_t g = 0; g < x.size(); ++g) {
      if (x[g] != y[g]) return static_cast<bool>(x[g]);
    }
    return false;
  });
  std::vector<std::string> result(count);
  // Taking letters in sorted order also appends each group's names in order.
  for (std::size_t l = 0; l < letters.size(); ++l) {
    for (std::size_t r = 0; r < count; ++r) {
      if (letters[l][r]) result[order[r]] += Statistics::LetterName(l);
    }
  }
  return result;
}
