#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// The median over five batches of the time of one call, in microseconds,
// each batch long enough (50 ms) for the clock's resolution not to matter.
// The peers' scripts time themselves the same way.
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
