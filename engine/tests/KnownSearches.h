#pragma once

#include <string>
#include <vector>

// The progress log of the search for 3 groups, 30 degrees of freedom and
// alpha = 0.05: six Newton steps rising to the root, no safeguard and no
// bisection. Every front end must pass on exactly these lines.
inline const std::vector<std::string> kLogK3Df30Alpha05 = {
    "Calculation Started",  "x = 1.9930727724653",  "x = 2.32014788131446", "x = 2.44733516404858",
    "x = 2.46496494345674", "x = 2.46527117903987", "x = 2.46527126981797",
};

inline std::string JoinedLog(const std::vector<std::string>& lines, const std::string& separator) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : separator) + line;
  return text;
}
