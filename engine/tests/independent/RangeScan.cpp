// Compares the engine's critical value with the independent evaluation for
// one case: range_scan ALPHA A DF prints "a df alpha q_engine q_independent
// relative_error". A shell loop with a time limit drives it over a grid.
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
  void ReportUnsuitableBracket(const Runtime::Message&) override {}
};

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
  const long double independent = IndependentRange::CriticalQNear(groups, df, alpha, engine);
  std::printf("%d %d %Lg %.12Lg %.12Lg %.3Le\n", groups, df, alpha, engine, independent,
              std::fabs(engine - independent) / independent);
  return 0;
}
