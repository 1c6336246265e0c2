#include "GroupingLetters.h"

#include <algorithm>
#include <numeric>

namespace Statistics {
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
      absorbed = letters[i] != letters[j] || j < i;
    }
    if (!absorbed) kept.push_back(letters[i]);
  }
  letters = std::move(kept);
}

// a ... z, aa ... az, ba ...: the letter names of a spreadsheet's columns,
// in lower case.
std::string LetterName(std::size_t index) {
  std::string name;
  for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('a' + (n - 1) % 26));
  }
  return name;
}

}  // namespace

std::vector<std::string> GroupingLetters(const std::vector<Extended>& means,
                                         const std::vector<std::pair<int, int>>& significant) {
  const std::size_t count = means.size();
  // rank[g]: the position of group g when the means are in descending order.
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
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
    if (split) Absorb(letters);
  }

  // Letters in the order of the first group (by descending mean) they hold,
  // then of the next, so that a goes to the largest mean.
  std::sort(letters.begin(), letters.end(), [](const Letter& x, const Letter& y) {
    for (std::size_t g = 0; g < x.size(); ++g) {
      if (x[g] != y[g]) return static_cast<bool>(x[g]);
    }
    return false;
  });
  std::vector<std::string> result(count);
  for (std::size_t l = 0; l < letters.size(); ++l) {
    for (std::size_t r = 0; r < count; ++r) {
      if (letters[l][r]) result[order[r]] += LetterName(l);
    }
  }
  return result;
}

std::vector<std::string> GroupingLetters(const AnalysisResult& result) {
  std::vector<Extended> means;
  std::vector<std::pair<int, int>> significant;
  for (std::int32_t g = 1; g <= result.groups.Count(); ++g) means.push_back(result.groups.Mean(g));
  for (const PairComparison& pair : result.pairs) {
    if (pair.significant) significant.emplace_back(pair.i - 1, pair.j - 1);
  }
  return GroupingLetters(means, significant);
}

}  // namespace Statistics
