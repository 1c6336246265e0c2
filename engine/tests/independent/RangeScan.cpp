// Compares the engine's critical value with the independent evaluation for
// one case: range_scan ALPHA A DF prints "a df alpha q_engine q_independent
// relative_error". A shell loop with a time limit drives it over a grid.
//
// The independent tail is evaluated just below and just above the engine's
// q. Where the level lies between the two, the independent q is found by
// interpolating ln(tail) in ln q over that short step; only otherwise is it
// searched for from scratch, which takes a dozen or more evaluations.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "IndependentRange.h"
#include "SeekQ.h"

namespace {

class QuietProgress : public USeekQNEq::SearchProgress {
 public:
  void LogLine(const std::string&) override {}
  void ReportUnsuitableBracket(const std::string&) override {}
};

constexpr long double kStep = 1e-6L;

long double IndependentQ(int groups, int df, long double alpha, long double near) {
  const long double below = near * (1 - kStep);
  const long double above = near * (1 + kStep);
  const long double tailBelow = IndependentRange::UpperTail(groups, df, below);
  const long double tailAbove = IndependentRange::UpperTail(groups, df, above);
  if (!(tailBelow >= alpha && alpha >= tailAbove && tailBelow > tailAbove)) {
    return IndependentRange::CriticalQ(groups, df, alpha);
  }
  const long double share = (std::log(tailBelow) - std::log(alpha)) /
                            (std::log(tailBelow) - std::log(tailAbove));
  return std::exp(std::log(below) + share * (std::log(above) - std::log(below)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: range_scan ALPHA A DF\n");
    return 2;
  }
  const long double alpha = std::strtold(argv[1], nullptr);
  const int groups = std::atoi(argv[2]);
  const int df = std::atoi(argv[3]);
  QuietProgress progress;
  const long double engine = USeekQNEq::SeekQ(groups, df, alpha, progress);
  const long double independent = IndependentQ(groups, df, alpha, engine);
  std::printf("%d %d %Lg %.12Lg %.12Lg %.3Le\n", groups, df, alpha, engine, independent,
              std::fabs(engine - independent) / independent);
  return 0;
}
