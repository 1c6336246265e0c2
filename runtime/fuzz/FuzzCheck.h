#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

// The body of every fuzz target: a check of one input that returns the first
// difference between what the code did and what it must do, or nothing. The
// test command replays each check on its seed files and its findings.
namespace Fuzzing {

using Check = std::function<std::optional<std::string>(const std::string& bytes)>;

// Runs the check and ends the process with the difference, which makes the
// input a finding.
inline int RunCheck(const Check& check, const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (const std::optional<std::string> difference = check(bytes)) {
    std::fprintf(stderr, "check failed: %s\n", difference->c_str());
    std::abort();
  }
  return 0;
}

// Bytes as a message shows them: printable ASCII as it is, the rest escaped.
inline std::string Shown(const std::string& text) {
  std::string shown = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte >= 127 || c == '"' || c == '\\') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      shown += escape;
    } else {
      shown += c;
    }
  }
  return shown + "\"";
}

}  // namespace Fuzzing
