#include "GroupingLetters.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <numeric>

namespace Statistics {
namespace {

// A set of groups, by their positions in descending order of the means.
class GroupSet {
 public:
  explicit GroupSet(std::size_t count) : words_((count + 63) / 64, 0) {}

  void Add(std::size_t g) { words_[g / 64] |= Bit(g); }
  bool Holds(std::size_t g) const { return (words_[g / 64] & Bit(g)) != 0; }
  void Keep(const GroupSet& other) {
    for (std::size_t w = 0; w < words_.size(); ++w) words_[w] &= other.words_[w];
  }
  void Remove(const GroupSet& other) {
    for (std::size_t w = 0; w < words_.size(); ++w) words_[w] &= ~other.words_[w];
  }
  // The first group of the set, or `none` for an empty set.
  std::size_t First(std::size_t none) const {
    for (std::size_t w = 0; w < words_.size(); ++w) {
      if (words_[w] != 0) return w * 64 + static_cast<std::size_t>(__builtin_ctzll(words_[w]));
    }
    return none;
  }
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (std::size_t w = 0; w < words_.size(); ++w) {
      for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1) {
        visit(w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits)));
      }
    }
  }
  // Sets in the order of the first group that one holds and the other not:
  // the set with the higher mean first.
  friend bool operator<(const GroupSet& x, const GroupSet& y) {
    for (std::size_t w = 0; w < x.words_.size(); ++w) {
      const std::uint64_t differ = x.words_[w] ^ y.words_[w];
      if (differ != 0) return (x.words_[w] & (differ & (~differ + 1))) != 0;
    }
    return false;
  }

 private:
  static std::uint64_t Bit(std::size_t g) { return std::uint64_t{1} << (g % 64); }
  std::vector<std::uint64_t> words_;
};

// The letter grown from the pair (first, second), which do not differ: each
// group, from the top, that differs from none in it joins it.
GroupSet GrowLetter(std::size_t first, std::size_t second, const std::vector<GroupSet>& together, std::size_t count) {
  GroupSet letter(count);
  letter.Add(first);
  letter.Add(second);
  GroupSet candidates = together[first];
  candidates.Keep(together[second]);
  for (std::size_t g = candidates.First(count); g != count; g = candidates.First(count)) {
    letter.Add(g);
    candidates.Keep(together[g]);
  }
  return letter;
}

// The letters over positions in descending order of the means, given for
// each position the positions that do not differ from it.
std::vector<GroupSet> CoverWithLetters(const std::vector<GroupSet>& together) {
  const std::size_t count = together.size();
  std::vector<GroupSet> uncovered = together;
  std::vector<GroupSet> letters;
  for (std::size_t g = 0; g < count; ++g) {
    bool lettered = false;
    for (const GroupSet& letter : letters) lettered = lettered || letter.Holds(g);
    for (std::size_t partner = uncovered[g].First(count); partner != count; partner = uncovered[g].First(count)) {
      GroupSet letter = GrowLetter(g, partner, together, count);
      letter.ForEach([&](std::size_t member) { uncovered[member].Remove(letter); });
      letters.push_back(std::move(letter));
      lettered = true;
    }
    if (!lettered) {
      letters.emplace_back(count);
      letters.back().Add(g);
    }
  }
  return letters;
}

// Whether a character ends a letter's name: digits number the rounds.
bool IsRound(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string LetterName(std::size_t index) {
  static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  constexpr std::size_t kLetters = sizeof kAlphabet - 1;
  std::string name(1, kAlphabet[index % kLetters]);
  if (index >= kLetters) name += std::to_string(index / kLetters);
  return name;
}

std::vector<std::string> LetterNames(const std::string& letters) {
  std::vector<std::string> names;
  for (char c : letters) {
    if (IsRound(c) && !names.empty()) {
      names.back() += c;
    } else {
      names.emplace_back(1, c);
    }
  }
  return names;
}

bool NumberedLetters(const std::vector<std::string>& letters) {
  return std::any_of(letters.begin(), letters.end(),
                     [](const std::string& l) { return std::any_of(l.begin(), l.end(), IsRound); });
}

std::vector<std::string> GroupingLetters(const std::vector<Extended>& means,
                                         const std::vector<std::pair<int, int>>& significant) {
  const std::size_t count = means.size();
  // rank[g]: the position of group g when the means are in descending order.
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return means[a] > means[b]; });
  std::vector<std::size_t> rank(count);
  for (std::size_t r = 0; r < count; ++r) rank[order[r]] = r;

  std::vector<GroupSet> differ(count, GroupSet(count));
  for (const auto& [i, j] : significant) {
    differ[rank[static_cast<std::size_t>(i)]].Add(rank[static_cast<std::size_t>(j)]);
    differ[rank[static_cast<std::size_t>(j)]].Add(rank[static_cast<std::size_t>(i)]);
  }
  std::vector<GroupSet> together(count, GroupSet(count));
  for (std::size_t r = 0; r < count; ++r) {
    for (std::size_t s = 0; s < count; ++s) {
      if (s != r) together[r].Add(s);
    }
    together[r].Remove(differ[r]);
  }

  std::vector<GroupSet> letters = CoverWithLetters(together);
  std::sort(letters.begin(), letters.end());
  std::vector<std::string> result(count);
  for (std::size_t l = 0; l < letters.size(); ++l) {
    const std::string name = LetterName(l);
    letters[l].ForEach([&](std::size_t r) { result[order[r]] += name; });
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
