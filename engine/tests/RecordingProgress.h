#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "Extended.h"
#include "SearchProgress.h"

// Records what a search shows: the window opened and closed, the log lines,
// the bracket reports.
class RecordingProgress : public USeekQNEq::SearchProgress {
 public:
  void Open() override { ++opened; }
  void Close() override { ++closed; }
  void LogLine(const std::string& text) override { lines.push_back(text); }
  void ReportUnsuitableBracket(const Runtime::Message& message) override { reports.push_back(message.Japanese()); }

  int opened = 0;
  int closed = 0;
  std::vector<std::string> lines;
  std::vector<std::string> reports;
};

// The 80 bits of two extended values are the same.
inline bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }
