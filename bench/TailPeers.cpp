// Times the direct tail and its inverse on the cases read from standard input
// ("p Q A DF" or "q ALPHA A DF" per line, # for comments) and writes one
// tab-separated line per case: the case, the value and the median time of one
// evaluation in microseconds. bench/peers.py times R and SciPy the same way.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "StudentizedRange.h"

namespace {

// The median over five batches of the time of one call, each batch long
// enough (50 ms) for the clock's resolution not to matter.
template <class F>
double MedianMicroseconds(const F& evaluate) {
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  const auto start = Clock::now();
  evaluate();
  const double once = seconds(Clock::now() - start);
  const int calls = std::max(1, static_cast<int>(0.05 / std::max(once, 1e-9)));
  std::vector<double> perCall;
  for (int batch = 0; batch < 5; ++batch) {
    const auto from = Clock::now();
    for (int i = 0; i < calls; ++i) evaluate();
    perCall.push_back(seconds(Clock::now() - from) / calls);
  }
  std::sort(perCall.begin(), perCall.end());
  return perCall[2] * 1e6;
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    std::string kind;
    double x = 0;
    int k = 0;
    double nu = 0;
    if (!(fields >> kind >> x >> k >> nu) || kind[0] == '#') continue;
    double value = 0;
    const auto evaluate = [&] {
      value = kind == "p" ? StudentizedRange::UpperTail(x, k, nu) : StudentizedRange::Quantile(x, k, nu);
    };
    const double micros = MedianMicroseconds(evaluate);
    std::printf("%s %g %d %g\t%.10g\t%.2f\n", kind.c_str(), x, k, nu, value, micros);
  }
}
