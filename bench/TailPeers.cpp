// Times the direct tail and its inverse on the cases read from standard input
// ("p Q A DF" or "q ALPHA A DF" per line, # for comments) and writes one
// tab-separated line per case: the case, the value and the median time of one
// evaluation in microseconds. bench/peers.py times R and SciPy the same way.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "MedianTime.h"
#include "StudentizedRange.h"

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
