#pragma once

#include <string>

#include "Messages.h"

// What a critical-value search shows while it runs. The windows implement it
// with the progress window; the command-line program with standard error.
namespace USeekQNEq {

class SearchProgress {
 public:
  virtual ~SearchProgress() = default;

  // Called when a search starts and when it ends, on every way out of it.
  virtual void Open() {}
  virtual void Close() {}

  // One line of the search's log.
  virtual void LogLine(const std::string& text) = 0;

  // The bisection was given two ends on the same side of the target. Shows
  // the message and asks the program to quit; the search then stops.
  virtual void ReportUnsuitableBracket(const Runtime::Message& message) = 0;
};

// The text view of the progress window, which keeps only the newest lines.
class LogMemo {
 public:
  virtual ~LogMemo() = default;
  virtual int LineCount() const = 0;
  virtual void DeleteLine(int index) = 0;
  virtual void AppendLine(const std::string& text) = 0;
};

// The memo never holds more than 21 lines: older lines are dropped first.
inline constexpr int LogMemoKeptLines = 21;

void AppendToMemo(LogMemo& memo, const std::string& text);

}  // namespace USeekQNEq
